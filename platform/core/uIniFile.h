// QM72TR.ini: a Windows-style INI file ("[SECTION]" lines, then "KEY=value" lines).
// Section and key names compare without regard to letter case, as the Windows profile
// functions do. Everything the program does not write (other sections, other keys,
// comments, blank lines, the line ends) is kept byte for byte. Lines may end in CR LF,
// LF or CR alone. A file in UTF-16 (with its byte order mark) is read as well and
// written back in the documented 8-bit form (UTF-8 text, no mark). Plain C++ so that the
// fuzz targets can take it without Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Writing the file failed; the message is "Unable to write to <path>".
class EIniWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An integer as the profile functions read it: optional blanks, an optional sign, then
// decimal digits, or "0x"/"$" and hexadecimal digits (up to 32 bits, taken as a signed
// 32-bit value). Anything else, or a decimal number outside the 32-bit range, is no
// integer.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// The largest file taken: the program's own file has a few dozen bytes.
constexpr size_t IniFileLimit = 1024 * 1024;
// Why a text larger than that is not written; the window says it in its language.
inline constexpr const char* IniTooLargeText =
    "it would be larger than 1 MB, which the program does not read";

class TIniFile {
public:
    // Takes the file's text; a file that does not exist gives an empty file. A file that
    // cannot be read, or is larger than IniFileLimit, gives an empty file too, is never
    // overwritten, and ReadProblem() says why.
    explicit TIniFile(std::string fileName);

    // Works on text in memory (no file); Save() then needs a file name.
    static TIniFile FromText(std::string_view text);

    // The value of a key, or nothing when the section or the key is missing. The first
    // section of that name and its first key of that name count.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // A missing key or a value that is no integer gives `defaultValue`.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);

    // Writes the text to the file through the safe writer (uSafeFile.h); on failure
    // raises EIniWriteError and leaves the old file as it was. A text larger than
    // IniFileLimit is not written (the next start would refuse it): EIniWriteError says
    // so. A file refused at reading is left alone: the user has been told so through
    // ReadProblem(); one that could not be read at all raises EIniWriteError too.
    void Save() const;

    // Why the file was not read: empty, or a message naming the file.
    const std::string& ReadProblem() const { return ReadProblem_; }

    std::string Text() const;
    const std::string& FileName() const { return FileName_; }

private:
    struct TLine {
        std::string Text; // without the line end
        std::string End;  // "\r\n", "\n" or "" for a last line without one
    };
    TIniFile() = default;
    void SetText(std::string_view text);
    // Index of the line "[section]", or -1.
    int FindSection(std::string_view section) const;
    // Index of the key's line inside the section that starts at `sectionLine`, or -1.
    int FindKey(int sectionLine, std::string_view key) const;
    std::string NewLineEnd() const;

    std::string FileName_;
    std::string ReadProblem_;
    bool Unreadable_ = false; // the file is there but could not be read: Save() refuses
    std::vector<TLine> Lines;
};
