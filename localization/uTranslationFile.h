// Translation files (*.lng), the format of shared/notes/translation-files.md: read from
// a byte buffer or a file, and written for our own tools.
//
// Reading:
// - Encoding by the first bytes: FF FE UTF-16 LE, FE FF UTF-16 BE, EF BB BF UTF-8;
//   UTF-16 without the mark when every second byte of the first lines is zero and the
//   others are not (the byte order told by which); otherwise 8-bit text in the ANSI code page of
//   the file's LANGID (1252 when the LANGID is missing or its code page is not supported). The
//   LANGID line is ASCII, so it is found before the text is decoded.
// - Lines end in CR LF, LF or CR; each is trimmed of surrounding blanks (characters up
//   to U+0020). Empty lines and lines starting with ';' are skipped. "[Name]" (at least
//   three characters) starts a section, the name trimmed. Other lines are key=value,
//   split at the first '=', both trimmed; an empty key and a line without '=' are
//   ignored.
// - Entries before the first section are header parameters (values taken as written).
//   LANGID: a decimal number, optionally signed, in the 32-bit range; anything else
//   (or no LANGID) counts as 0; only the low 16 bits count (66591 gives 1055). Header
//   keys are compared without regard to case; a later LANGID replaces an earlier one.
// - [$CONSTANTS] (any case): ConstantName=text. Any other section is a window, keyed by
//   the section name without regard to case; keys are decimal IDs (usually eight
//   digits); a key that is not a number from 1 to 2147483647 is ignored (and listed in
//   Ignored). Sections of the same name add up; a repeated key keeps the last value.
// - Values of constants and window entries are unescaped: \\ a backslash, \n CR LF,
//   \t a tab, \ and two decimal digits the character of that code (00 to 99), and a
//   backslash followed by anything else is kept as it stands (backslash included).
//
// Errors (TTranslationError): a file that cannot be opened or read; UTF-16 text with an
// odd number of bytes; UTF-8 or UTF-16 that is not valid (broken sequences, unpaired
// surrogates); zero bytes in text without a mark that is not UTF-16 as above. The message names the
// file (when there is one) and what is wrong.
//
// Writing: UTF-16 LE with the mark, CR LF line ends, the header, then the windows'
// sections, then [$CONSTANTS]. Window IDs are written with eight digits. In values a
// line break (CR LF, LF or CR) becomes \n, a tab \t, a backslash \\, any other character
// below 32 a backslash and two digits; a blank at the start or end of a value is written
// \32 so that the reader's trimming keeps it ("Satellite " stays "Satellite ").
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

class TTranslationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The file could not be opened, read or written (as opposed to content that is refused).
class TTranslationIoError : public TTranslationError {
public:
    using TTranslationError::TTranslationError;
};

// The largest translation file taken (the shipped ones have some 30 KB); a larger one
// is refused unread, so that a stray huge *.lng costs nothing at start.
constexpr size_t TranslationFileLimit = 1024 * 1024;

struct TTranslationSection {
    QString Name;                 // as first written in the file
    std::map<int, QString> Texts; // ID -> text (unescaped)
};

struct TTranslationConstant {
    QString Name; // as first written in the file
    QString Text; // unescaped
};

// A key the reader ignored: a window entry whose key is not an ID (shown by lng-check).
struct TIgnoredEntry {
    QString Section;
    QString Key;
};

class TTranslationFile {
public:
    // Comment lines the writer puts first (without the ';'); the reader skips comments.
    std::vector<QString> LeadingComments;
    // Header entries before the first section, in file order, values as written.
    std::vector<std::pair<QString, QString>> Header;
    bool HasLangID = false; // a LANGID entry was there
    uint16_t LangID = 0;    // 0 when missing or not a number

    // Window sections in the order of their first appearance, and the constants.
    std::vector<TTranslationSection> Windows;
    std::vector<TTranslationConstant> Constants;
    std::vector<TIgnoredEntry> Ignored;

    // The section of a window, compared without regard to case; nullptr when absent.
    const TTranslationSection* Window(const QString& name) const;
    // The text of a window's ID; nullptr when the file has none.
    const QString* WindowText(const QString& window, int id) const;
    // The text of a constant, the name compared without regard to case; nullptr when absent.
    const QString* Constant(const QString& name) const;

    // Building (used by the reader, the tools and the tests).
    TTranslationSection& AddWindow(const QString& name); // or the existing one
    void SetWindowText(const QString& window, int id, const QString& text);
    void SetConstant(const QString& name, const QString& text);
    void SetHeader(const QString& key, const QString& value); // LANGID also sets LangID

private:
    QHash<QString, size_t> HeaderIndex;   // case-folded key -> position in Header
    QHash<QString, size_t> WindowIndex;   // case-folded name -> position in Windows
    QHash<QString, size_t> ConstantIndex; // case-folded name -> position in Constants
};

// Reading: `sourceName` only names the source in error messages (may be empty).
TTranslationFile ReadTranslation(std::span<const uint8_t> bytes,
                                 const QString& sourceName = QString());
// From a file: TTranslationIoError when it cannot be opened or read, TTranslationError
// for content that is refused (and for a file larger than TranslationFileLimit). The
// std::string form takes the name's bytes as they are.
TTranslationFile ReadTranslationFile(const QString& path);
TTranslationFile ReadTranslationFile(const std::string& path);

// The LANGID rule of the header: a decimal number in the 32-bit range, else 0; the low
// 16 bits. Exposed for the tests.
uint16_t ParseLangID(const QString& value);

// Writing.
QString EscapeTranslationValue(const QString& text);
QString UnescapeTranslationValue(const QString& text);
std::vector<uint8_t> WriteTranslation(const TTranslationFile& file);
// Through the safe writer (uSafeFile.h); a failure raises TTranslationIoError with the
// run-time library's text ("Disk full", "File access denied", ...).
void WriteTranslationFile(const TTranslationFile& file, const QString& path);
void WriteTranslationFile(const TTranslationFile& file, const std::string& path);

// What a translation lacks or holds beyond the catalogue and the constants table:
// - missing: a catalogue ID of a window, or a constant, that the file does not give, or
//   gives as an empty text while the designed or built-in text is not empty (an empty
//   value counts as untranslated: the designed text shows);
// - unknown: an ID that the window's catalogue does not hold (the IDs without user text
//   excepted), a key of a window section that is not an ID, any entry of a section
//   that is no window of the catalogue, a constant the table does not hold;
// - places: a constant whose text lacks a place of a value ("%1" to "%9") that the
//   built-in text has, or has one the built-in text does not (the value would be lost,
//   or the place shown as it stands).
// Order: the windows in catalogue order (missing, then unknown, by ID), other sections,
// then the constants (missing and places in table order, then unknown in file order).
struct TTranslationProblem {
    enum TKind { Missing, Unknown, Places } Kind;
    QString Section; // the catalogue's spelling for the six windows; "$CONSTANTS"
    QString Key;     // the decimal ID, the key as written, or the constant's name
};
std::vector<TTranslationProblem> CheckTranslation(const TTranslationFile& file);
// "missing", "unknown" or "places": the kind as lng-check prints it.
const char* TranslationProblemWord(TTranslationProblem::TKind kind);

// A complete file of the built-in texts: every catalogue ID of the six windows with its
// designed text and every constant with its built-in text; LANGID=1033. The starting
// point for a translator.
TTranslationFile BuiltInTranslation();
