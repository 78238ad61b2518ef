// Reading and writing translation files; see the header for the rules.
#include "uTranslationFile.h"

#include "uCodePage.h"
#include "uFileIO.h"
#include "uLangCatalogue.h"
#include "uLangConstTable.h"
#include "uLangConsts.h"
#include "uSafeFile.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace {

// The places of values a text has ("%1" to "%9"), one bit each.
unsigned ValuePlaces(const QString& text) {
    // Bit k-1 is set for each %k. Repeats collapse and order is lost, so "%2 and %1" and "%1, %2,
    // %1" both give 3 (binary 11). The character after the digit is not examined: "%12" counts as
    // %1.
    unsigned places = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('%') && text[i + 1] >= QLatin1Char('1') &&
            text[i + 1] <= QLatin1Char('9'))
            places |= 1u << (text[i + 1].unicode() - '1');
    return places;
}

// The name of the constants section, matched without regard to case when the file is read.
const QString ConstantsSection = QStringLiteral("$CONSTANTS");

// Case folding gives the key of every name index in this file, so sections, constants and header
// keys match without regard to case.
QString Folded(const QString& s) {
    return s.toCaseFolded();
}

// The constant of that name without regard to case (as the language switch finds them).
int LangConstIndexNoCase(const QString& name) {
    // Built once, on first use. Names that fold alike share one key, and the later index wins.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> folded;
        for (int i = 0; i < AllLangConstCount; ++i)
            folded.insert(Folded(LangConstName(i)), i);
        return folded;
    }();
    return index.value(Folded(name), -1);
}

bool IsBlank(QChar c) {
    // Every control character counts as blank, not only space and tab, so trimming removes them
    // too.
    return c.unicode() <= 0x20;
}

QString Trimmed(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && IsBlank(s[from]))
        ++from;
    while (to > from && IsBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from).toString();
}

QString Where(const QString& sourceName) {
    return sourceName.isEmpty() ? QString() : sourceName + QStringLiteral(": ");
}

// Every reading error leaves as TTranslationError, prefixed with the source name when one is
// given.
[[noreturn]] void Fail(const QString& sourceName, const QString& what) {
    throw TTranslationError((Where(sourceName) + what).toStdString());
}

// A window entry's key: a decimal number from 1 to 2147483647; 0 otherwise.
int ParseID(const QString& key) {
    // Accepts ASCII digits only, with no sign. Leading zeros are allowed, so the writer's
    // "00000012" reads as 12. "0", "-5" and "2147483648" all give 0, and the reader records such
    // keys as ignored.
    if (key.isEmpty())
        return 0;
    qint64 value = 0;
    for (QChar c : key) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - u'0');
        // The range is checked after each digit, so the value never grows more than one digit past
        // the int range and cannot overflow qint64.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return int(value);
}

QString DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian, const QString& sourceName) {
    if (bytes.size() % 2 != 0)
        Fail(sourceName, QStringLiteral("UTF-16 text with an odd number of bytes"));
    QString out(qsizetype(bytes.size() / 2), Qt::Uninitialized);
    QChar* data = out.data();
    const size_t count = bytes.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
        data[i] = QChar(char16_t(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    // Second pass: a high surrogate must be followed by a low one; any other surrogate is an
    // error.
    for (size_t i = 0; i < count; ++i) {
        const QChar c = data[i];
        const bool paired = c.isHighSurrogate() && i + 1 < count && data[i + 1].isLowSurrogate();
        if (paired) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            Fail(sourceName, QStringLiteral("not valid UTF-16 text: unpaired surrogate at byte %1")
                                 .arg(2 * i + 2)); // counted with the mark
    }
    return out;
}

QString DecodeUtf8(std::span<const uint8_t> bytes, const QString& sourceName) {
    // Validate first (QString::fromUtf8 would replace silently), then convert.
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t b = bytes[i];
        int extra;
        uint32_t min;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // min is the smallest code point this length may encode; a smaller one is overlong.
            // Example: C0 80 decodes to 0, which is below 0x80, and fails.
            extra = 1, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000;
        } else {
            // A continuation byte (80 to BF) or a byte from F8 up cannot start a character.
            extra = -1, min = 0;
        }
        bool ok = extra > 0;
        // The lead byte keeps 5, 4 or 3 payload bits (0x1F, 0x0F, 0x07). Example: C3 A7 gives 0x03
        // from the lead, then (0x03 << 6) | 0x27 = 0xE7.
        uint32_t cp = extra > 0 ? b & (0x3F >> extra) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + size_t(k) >= bytes.size() || (bytes[i + size_t(k)] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (bytes[i + size_t(k)] & 0x3F);
        }
        // A value above 0x10FFFF, or one in the surrogate range D800 to DFFF, is no character
        // either.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok)
            Fail(sourceName,
                 QStringLiteral("not valid UTF-8 text at byte %1").arg(i + 3)); // with the mark
        i += size_t(extra) + 1;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The LANGID of 8-bit text, looked for in the ASCII bytes of the header.
uint16_t LangIDOfBytes(std::span<const uint8_t> bytes) {
    // Only the header before the first section line is searched, and the last LANGID line there
    // wins. The bytes are read as Latin-1, which keeps ASCII keys and digits intact whatever the
    // code page.
    uint16_t langId = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = i;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QString line = Trimmed(QString::fromLatin1(
            reinterpret_cast<const char*>(bytes.data() + i), qsizetype(end - i)));
        if (line.size() >= 3 && line.startsWith(u'[') && line.endsWith(u']'))
            break;
        const qsizetype eq = line.indexOf(u'=');
        if (!line.startsWith(u';') && eq > 0 &&
            Trimmed(QStringView(line).left(eq))
                    .compare(QLatin1String("LANGID"), Qt::CaseInsensitive) == 0)
            langId = ParseLangID(Trimmed(QStringView(line).mid(eq + 1)));
        // A CR LF ends the line at CR; the LF then yields an empty line, which does no harm.
        i = end + 1;
    }
    return langId;
}

// UTF-16 without a byte order mark, told by its first lines (the header, ASCII in every
// translation file): every second byte zero and the others not. 0 none, 1 little-endian,
// 2 big-endian.
int Utf16WithoutMark(std::span<const uint8_t> bytes) {
    // The sample ends with the fourth line feed or at 1024 bytes, whichever comes first.
    constexpr size_t FirstLines = 4, MaxSample = 1024;
    size_t lines = 0, n = 0;
    while (n + 1 < bytes.size() && n < MaxSample && lines < FirstLines) {
        const uint16_t le = uint16_t(bytes[n] | bytes[n + 1] << 8);
        const uint16_t be = uint16_t(bytes[n] << 8 | bytes[n + 1]);
        if (le == u'\n' || be == u'\n')
            ++lines;
        n += 2;
    }
    // Fewer than two code units tell nothing.
    if (n < 4)
        return 0;
    bool little = true, big = true;
    // Every sampled unit must have its zero byte on the same side: 4C 00 41 00 is little-endian
    // and 00 4C 00 41 is big-endian. A single unit with two zero bytes or two non-zero bytes gives
    // 0.
    for (size_t i = 0; i < n; i += 2) {
        little = little && bytes[i] != 0 && bytes[i + 1] == 0;
        big = big && bytes[i] == 0 && bytes[i + 1] != 0;
    }
    return little ? 1 : big ? 2 : 0;
}

QString Decode(std::span<const uint8_t> bytes, const QString& sourceName) {
    // Byte order marks decide first, and the mark's bytes are not passed on to the decoders.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return DecodeUtf16(bytes.subspan(2), false, sourceName);
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return DecodeUtf16(bytes.subspan(2), true, sourceName);
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return DecodeUtf8(bytes.subspan(3), sourceName);
    if (const int utf16 = Utf16WithoutMark(bytes))
        return DecodeUtf16(bytes, utf16 == 2, sourceName);
    // 8-bit text holds no zero bytes: this is UTF-16 whose first lines do not tell its byte
    // order, or no text at all.
    if (std::find(bytes.begin(), bytes.end(), uint8_t(0)) != bytes.end())
        Fail(sourceName, QStringLiteral("not a translation file: zero bytes in text without a "
                                        "byte order mark (UTF-16 needs the mark here)"));
    // Text with no mark and no zero bytes is 8-bit, converted with the ANSI code page of the
    // LANGID found in its header.
    const int codePage = AnsiCodePageOfLanguage(LangIDOfBytes(bytes));
    return BytesToText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       codePage);
}

} // namespace

// ---- TTranslationFile -------------------------------------------------------------

const TTranslationSection* TTranslationFile::Window(const QString& name) const {
    // Sections are found without regard to case. The returned pointer points into Windows and may
    // move when AddWindow appends.
    auto it = WindowIndex.constFind(Folded(name));
    return it == WindowIndex.constEnd() ? nullptr : &Windows[*it];
}

const QString* TTranslationFile::WindowText(const QString& window, int id) const {
    const TTranslationSection* section = Window(window);
    if (!section)
        return nullptr;
    auto it = section->Texts.find(id);
    return it == section->Texts.end() ? nullptr : &it->second;
}

const QString* TTranslationFile::Constant(const QString& name) const {
    auto it = ConstantIndex.constFind(Folded(name));
    // The name is compared case-folded. A null result means the constant is absent; an empty text
    // means it is present but empty.
    return it == ConstantIndex.constEnd() ? nullptr : &Constants[*it].Text;
}

TTranslationSection& TTranslationFile::AddWindow(const QString& name) {
    const QString key = Folded(name);
    auto it = WindowIndex.constFind(key);
    // A repeated section keeps its first spelling and its texts, so a [f_Main] after [F_MAIN] adds
    // to the same section.
    if (it != WindowIndex.constEnd())
        return Windows[*it];
    // The index stores a position, not a pointer, so it stays correct when Windows grows.
    WindowIndex.insert(key, Windows.size());
    Windows.push_back({name, {}});
    return Windows.back();
}

void TTranslationFile::SetWindowText(const QString& window, int id, const QString& text) {
    // Creates the section if needed and replaces any text already held for the ID.
    AddWindow(window).Texts[id] = text;
}

void TTranslationFile::SetConstant(const QString& name, const QString& text) {
    const QString key = Folded(name);
    auto it = ConstantIndex.constFind(key);
    // A repeated name replaces the text but keeps the first spelling and position.
    if (it != ConstantIndex.constEnd()) {
        Constants[*it].Text = text;
        return;
    }
    ConstantIndex.insert(key, Constants.size());
    Constants.push_back({name, text});
}

void TTranslationFile::SetHeader(const QString& key, const QString& value) {
    // Any LANGID key sets HasLangID, even when its value parses to 0.
    if (key.compare(QLatin1String("LANGID"), Qt::CaseInsensitive) == 0) {
        HasLangID = true;
        LangID = ParseLangID(value);
    }
    const QString folded = Folded(key);
    auto it = HeaderIndex.constFind(folded);
    // Header entries keep their first order and spelling; a repeated key changes only the value.
    if (it != HeaderIndex.constEnd()) {
        Header[*it].second = value;
        return;
    }
    HeaderIndex.insert(folded, Header.size());
    Header.emplace_back(key, value);
}

// ---- Reading ------------------------------------------------------------------------

uint16_t ParseLangID(const QString& value) {
    // Parsed as a signed 32-bit decimal and cut to its low 16 bits. Examples: "1055" gives 1055,
    // "66569" (0x10409) gives 1033 and "-1" gives 65535, while "", "+", "0x409" and "2147483648"
    // give 0.
    const QString text = Trimmed(value);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return 0;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        number = number * 10 + (text[i].unicode() - u'0');
        // 2147483648 is let through here so that "-2147483648" can parse; without the minus sign
        // it is refused below.
        if (number > qint64(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    if (negative)
        number = -number;
    if (number > std::numeric_limits<int32_t>::max())
        return 0;
    return uint16_t(uint32_t(int32_t(number)) & 0xFFFF);
}

QString UnescapeTranslationValue(const QString& text) {
    if (!text.contains(u'\\'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 >= n) {
            out.append(c);
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'\\') {
            out.append(u'\\');
            ++i;
        } else if (next == u'n') {
            // \n stands for a Windows line break, CR LF, not for a lone LF.
            out.append(QStringLiteral("\r\n"));
            ++i;
        } else if (next == u't') {
            out.append(u'\t');
            ++i;
        } else if (next >= u'0' && next <= u'9' && i + 2 < n && text[i + 2] >= u'0' &&
                   text[i + 2] <= u'9') {
            // Exactly two decimal digits give a character code from 0 to 99: \32 is a space and
            // \93 is ']'. A \7 followed by a non-digit is no escape.
            out.append(
                QChar(char16_t((next.unicode() - u'0') * 10 + (text[i + 2].unicode() - u'0'))));
            i += 2;
        } else {
            out.append(c); // kept as it stands; the next character follows normally
        }
    }
    return out;
}

TTranslationFile ReadTranslation(std::span<const uint8_t> bytes, const QString& sourceName) {
    const QString text = Decode(bytes, sourceName);
    TTranslationFile file;
    // Lines before the first section are header entries.
    enum class TIn { Header, Constants, Window } in = TIn::Header;
    // A position rather than a reference, because AddWindow may move the sections when it appends.
    size_t window = 0; // position of the current window section in file.Windows

    const qsizetype n = text.size();
    qsizetype start = 0;
    // When the text ends in a line break, start reaches n and one more, empty, line is read and
    // skipped. An empty text gives a single empty line.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = Trimmed(QStringView(text).mid(start, end - start));
        // The next line starts after CR LF, LF or CR.
        qsizetype next = end + 1;
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++next;
        start = next;

        // Blank lines and ';' comment lines are skipped in every part of the file.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        // "[]" is too short to be a section and, having no '=', is dropped. The writer therefore
        // writes an empty name as "[ ]", which trims back to an empty name.
        if (line.size() >= 3 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = Trimmed(QStringView(line).mid(1, line.size() - 2));
            if (name.compare(ConstantsSection, Qt::CaseInsensitive) == 0) {
                in = TIn::Constants;
            } else {
                in = TIn::Window;
                // AddWindow returns the existing section for a repeated name, so their texts
                // merge.
                window = size_t(&file.AddWindow(name) - file.Windows.data());
            }
            continue;
        }
        // Only the first '=' splits the line, so values may contain '='. A line without '=' is
        // dropped without notice.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = Trimmed(QStringView(line).left(eq));
        if (key.isEmpty())
            continue;
        // Trimming removes blanks at both ends of the value; the writer keeps edge spaces as \32
        // for this reason.
        const QString value = Trimmed(QStringView(line).mid(eq + 1));
        switch (in) {
        case TIn::Header:
            // Header values are stored raw, not unescaped.
            file.SetHeader(key, value);
            break;
        case TIn::Constants:
            file.SetConstant(key, UnescapeTranslationValue(value));
            break;
        case TIn::Window:
            // A repeated ID keeps its last value. A key that is not a positive decimal number is
            // kept in Ignored, with its section, for the checker.
            if (const int id = ParseID(key); id > 0)
                file.Windows[window].Texts[id] = UnescapeTranslationValue(value);
            else
                file.Ignored.push_back({file.Windows[window].Name, key});
            break;
        }
    }
    return file;
}

TTranslationFile ReadTranslationFile(const std::string& path) {
    // A regular file too large is refused by its size alone, without reading a byte.
    struct stat st {};
    // When stat fails or the file is not regular (a pipe, for instance), the size is checked on
    // the bytes read below instead.
    const bool tooLarge = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                          uint64_t(st.st_size) > TranslationFileLimit;
    std::vector<uint8_t> data;
    try {
        // A result longer than the limit is refused below; this covers files whose size stat could
        // not give.
        if (!tooLarge)
            data = ReadFileStart(path, TranslationFileLimit + 1, ReadableFileKinds());
    } catch (const EInOutError& e) {
        // Open and read failures become TTranslationIoError; the size refusal and every format
        // error remain TTranslationError.
        throw TTranslationIoError("Cannot open the translation file " + path + ": " + e.what());
    }
    if (tooLarge || data.size() > TranslationFileLimit)
        throw TTranslationError("The translation file " + path +
                                " is larger than 1 MB; it is not read");
    // The path is decoded from the local file name encoding so that error messages can show it.
    return ReadTranslation(data, QFile::decodeName(QByteArray::fromStdString(path)));
}

TTranslationFile ReadTranslationFile(const QString& path) {
    // Converted to the local 8-bit file name encoding for the overload above.
    return ReadTranslationFile(QFile::encodeName(path).toStdString());
}

// ---- Writing ------------------------------------------------------------------------

QString EscapeTranslationValue(const QString& text) {
    // Inverse of UnescapeTranslationValue, except that a lone CR or LF reads back as CR LF.
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            out.append(QStringLiteral("\\\\"));
        } else if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF each become a single \n.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out.append(QStringLiteral("\\n"));
        } else if (c == u'\t') {
            out.append(QStringLiteral("\\t"));
        } else if (c.unicode() < 32) {
            // Other control characters are written as two decimal digits: 0x07 becomes \07 and
            // 0x1B becomes \27.
            out.append(u'\\').append(QString::number(c.unicode()).rightJustified(2, u'0'));
        } else if (c == u' ' && (i == 0 || i == n - 1)) {
            out.append(QStringLiteral("\\32")); // kept through the reader's trimming
        } else {
            out.append(c);
        }
    }
    return out;
}

std::vector<uint8_t> WriteTranslation(const TTranslationFile& file) {
    QString text;
    auto line = [&text](const QString& s) { text.append(s).append(QStringLiteral("\r\n")); };
    // Comments, header entries and names cannot be escaped, so their line breaks become spaces to
    // keep each one on a single line.
    auto plain = [](QString s) { return s.replace(u'\r', u' ').replace(u'\n', u' '); };
    for (const QString& comment : file.LeadingComments)
        line(QStringLiteral("; ") + plain(comment));
    // Header entries come before any section, which is where the reader takes lines as header.
    for (const auto& [key, value] : file.Header)
        line(plain(key) + u'=' + plain(value));
    for (const TTranslationSection& section : file.Windows) {
        line(QString());
        // "[ ]": an empty name still makes a line of three characters, a section.
        line(u'[' + (section.Name.isEmpty() ? QStringLiteral(" ") : plain(section.Name)) + u']');
        // IDs are padded to eight digits, 12 as "00000012"; ParseID reads the zeros back.
        for (const auto& [id, value] : section.Texts)
            line(QString::number(id).rightJustified(8, u'0') + u'=' +
                 EscapeTranslationValue(value));
    }
    if (!file.Constants.empty()) {
        line(QString());
        // Constants come after all window sections; the reader does not depend on the order of
        // sections.
        line(u'[' + ConstantsSection + u']');
        for (const TTranslationConstant& c : file.Constants) {
            // Example: a constant named "[x" with text "y]" is written as "[x=y\93" and reads back
            // as "y]".
            QString value = EscapeTranslationValue(c.Text);
            // "[name=...]" would read as a section: write the last ']' as its code.
            if (c.Name.startsWith(u'[') && value.endsWith(u']'))
                value.replace(value.size() - 1, 1, QStringLiteral("\\93"));
            line(plain(c.Name) + u'=' + value);
        }
    }
    std::vector<uint8_t> bytes;
    // Encoded as UTF-16 little-endian with the FF FE mark, which Decode checks first; each code
    // unit is written low byte, then high byte.
    bytes.reserve(2 + size_t(text.size()) * 2);
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
    for (QChar c : text) {
        bytes.push_back(uint8_t(c.unicode() & 0xFF));
        bytes.push_back(uint8_t(c.unicode() >> 8));
    }
    return bytes;
}

void WriteTranslationFile(const TTranslationFile& file, const std::string& path) {
    try {
        // I/O errors from SafeWriteFile become TTranslationIoError, carrying the path.
        SafeWriteFile(path, WriteTranslation(file));
    } catch (const EInOutError& e) {
        throw TTranslationIoError("Cannot write the translation file " + path + ": " + e.what());
    }
}

void WriteTranslationFile(const TTranslationFile& file, const QString& path) {
    WriteTranslationFile(file, QFile::encodeName(path).toStdString());
}

// The built-in language as a translation file: the catalogue's designed texts for every window and
// the built-in text of every constant, with both language headers set to 1033.
TTranslationFile BuiltInTranslation() {
    TTranslationFile file;
    file.SetHeader(QStringLiteral("TargetApplication"), QStringLiteral("QM72TR PC Software"));
    file.SetHeader(QStringLiteral("SourceLANGID"), QStringLiteral("1033"));
    // Through SetHeader, this also sets LangID and HasLangID.
    file.SetHeader(QStringLiteral("LANGID"), QStringLiteral("1033"));
    for (const TCatalogueWindow& w : CatalogueWindows()) {
        const QString name = QString::fromUtf8(w.Name);
        TTranslationSection& section = file.AddWindow(name);
        for (const TCatalogueEntry& e : w.Entries)
            section.Texts[e.ID] = QString::fromUtf8(e.DesignedText);
    }
    for (int i = 0; i < AllLangConstCount; ++i)
        file.SetConstant(LangConstName(i), LangConstBuiltIn(i));
    return file;
}

// ---- Checking -----------------------------------------------------------------------

const char* TranslationProblemWord(TTranslationProblem::TKind kind) {
    static constexpr const char* Words[] = {"missing", "unknown", "places"};
    // The kind is used directly as an index, so it must be 0, 1 or 2.
    return Words[kind];
}

std::vector<TTranslationProblem> CheckTranslation(const TTranslationFile& file) {
    std::vector<TTranslationProblem> problems;
    auto add = [&problems](TTranslationProblem::TKind kind, const QString& section,
                           const QString& key) {
        problems.push_back({kind, section, key});
    };
    for (const TCatalogueWindow& w : CatalogueWindows()) {
        const QString name = QString::fromUtf8(w.Name);
        const TTranslationSection* section = file.Window(name);
        for (const TCatalogueEntry& e : w.Entries) {
            const QString* text = file.WindowText(name, e.ID);
            // An empty translation counts as missing only when the designed text is not empty. An
            // empty translation of an empty designed text changes nothing at the switch, which
            // shows the designed text for it.
            if (!text || (text->isEmpty() && *e.DesignedText != 0))
                add(TTranslationProblem::Missing, name, QString::number(e.ID));
        }
        if (!section)
            continue;
        // IDs in a known section that the catalogue lacks are unknown, unless IsIgnoredID accepts
        // them for that section.
        for (const auto& [id, text] : section->Texts)
            if (!CatalogueEntry(name, id) && !IsIgnoredID(name, id))
                add(TTranslationProblem::Unknown, name, QString::number(id));
    }
    // A section the catalogue does not name at all has every one of its IDs reported.
    for (const TTranslationSection& section : file.Windows)
        if (!CatalogueWindow(section.Name))
            for (const auto& [id, text] : section.Texts)
                add(TTranslationProblem::Unknown, section.Name, QString::number(id));
    for (const TIgnoredEntry& ignored : file.Ignored) {
        const TCatalogueWindow* w = CatalogueWindow(ignored.Section);
        // Ignored keys are reported under the catalogue's spelling of the section when the
        // catalogue knows it.
        add(TTranslationProblem::Unknown, w ? QString::fromUtf8(w->Name) : ignored.Section,
            ignored.Key);
    }
    // Places compare the sets of %1 to %9 used. Example: a built-in "%1 of %2" gives 3, and a
    // translation "%2 / %1" also gives 3; a translation with only "%1" gives 1 and is reported.
    for (int i = 0; i < AllLangConstCount; ++i) {
        const QString* text = file.Constant(LangConstName(i));
        if (!text || text->isEmpty())
            add(TTranslationProblem::Missing, ConstantsSection, LangConstName(i));
        else if (ValuePlaces(*text) != ValuePlaces(QString::fromUtf8(LangConstDefAt(i).BuiltIn)))
            add(TTranslationProblem::Places, ConstantsSection, LangConstName(i));
    }
    // File constants that match no known name, compared without regard to case, are reported as
    // unknown.
    for (const TTranslationConstant& c : file.Constants)
        if (LangConstIndexNoCase(c.Name) < 0)
            add(TTranslationProblem::Unknown, ConstantsSection, c.Name);
    // Problems come in a fixed order: catalogue windows, then foreign sections, then ignored keys,
    // then the constants by index, then unknown constants.
    return problems;
}
