/*
 * Keeps an INI file as a list of lines, each with its text and its own line end, so Text() gives
 * back the bytes read, apart from the encoding. The constructor reads and decodes the file through
 * SetText, or records in ReadProblem_ and Unreadable_ why it did not. Reads and writes find the
 * section line with FindSection and then the key inside it with FindKey; writes change or insert
 * single lines. Save checks the two read flags before it hands Text() to SafeWriteFile.
 */
#include "uIniFile.h"

#include "uFileIO.h"
#include "uSafeFile.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks; other whitespace stays part of the text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Case folding covers ASCII letters only; the bytes of UTF-8 sequences must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// "[name]" -> name; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    // Text after the first ']' is ignored, so "[Main] ; note" names "Main"; the name between the
    // brackets is trimmed.
    size_t close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Encodes one code point; for U+00E9, 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29, giving the bytes C3
// A9.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte order mark as UTF-8; a broken surrogate becomes U+FFFD, an odd
// last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) {
        const auto a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        return bigEndian ? uint32_t(a << 8 | b) : uint32_t(b << 8 | a);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the second unit is skipped.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// The file's text in its 8-bit form: UTF-16 converted, a UTF-8 mark dropped.
std::string EightBitText(std::string_view bytes) {
    // Only the first two or three bytes decide; a file without a mark is passed on byte for byte.
    if (bytes.starts_with("\xFF\xFE"))
        return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return Utf16ToUtf8(bytes.substr(2), true);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return std::string(bytes);
}

} // namespace

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    // The sign comes before the hex prefix, so "-$10" reads as -16 but "$-10" is no integer.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    bool hex = false;
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        hex = true;
        t.remove_prefix(2);
    } else if (!t.empty() && t.front() == '$') {
        hex = true;
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    if (hex) {
        uint64_t value = 0;
        for (char c : t) {
            int d = HexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + unsigned(d);
            // Checked after each digit, so a long run of digits cannot overflow the 64-bit sum;
            // "$FFFFFFFF" is accepted and becomes -1 as a signed value.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        uint32_t bits = uint32_t(value);
        if (negative)
            bits = 0u - bits;
        return int32_t(bits);
    }
    int64_t value = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound lets 2147483648 through for "-2147483648"; the positive case is rejected by
        // the range check below.
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return int32_t(value);
}

TIniFile::TIniFile(std::string fileName) : FileName_(std::move(fileName)) {
    std::vector<uint8_t> bytes;
    try {
        // A FIFO or device in its place would hold the start up: refused unread.
        bytes = ReadFileStart(FileName_, IniFileLimit + 1, TFileKinds::RegularOnly);
    } catch (const EInOutError& e) {
        if (e.ErrorCode == IOErrNotRegularFile)
            ReadProblem_ = "The file " + FileName_ +
                           " is not a regular file: it is not read, and the window's size, "
                           "place and language are not written to it";
        else if (e.ErrorCode != IOErrFileNotFound) { // a first start has none: no word
            ReadProblem_ = "The file " + FileName_ + " cannot be read (" + e.what() +
                           "): the window's size, place and language are not written to it";
            // Only this case sets Unreadable_; a file refused as not regular or too large has
            // ReadProblem_ alone, which Save() treats as a silent skip.
            Unreadable_ = true;
        }
        return;
    }
    if (bytes.size() > IniFileLimit) {
        ReadProblem_ = "The file " + FileName_ +
                       " is larger than 1 MB: it is not read, and the window's size, place and "
                       "language are not written to it";
        return;
    }
    SetText(EightBitText({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}

TIniFile TIniFile::FromText(std::string_view text) {
    TIniFile ini;
    ini.SetText(text);
    return ini;
}

void TIniFile::SetText(std::string_view text) {
    Lines.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        // Each CR or LF ends a line, and CR LF together count as one end: "a\r\n\nb" gives "a"
        // with CR LF, an empty line with LF, and "b" with no end. An empty text gives no lines.
        const size_t end = text.find_first_of("\r\n", pos);
        TLine line;
        if (end == std::string_view::npos) {
            line.Text = std::string(text.substr(pos));
            pos = text.size();
        } else {
            line.Text = std::string(text.substr(pos, end - pos));
            line.End = text.substr(end, 2) == "\r\n" ? "\r\n" : std::string(1, text[end]);
            pos = end + line.End.size();
        }
        Lines.push_back(std::move(line));
    }
}

std::string TIniFile::Text() const {
    std::string text;
    for (const TLine& line : Lines)
        text += line.Text + line.End;
    return text;
}

std::string TIniFile::NewLineEnd() const {
    // New lines take the file's own line end; a new file gets the Windows one.
    for (const TLine& line : Lines)
        if (!line.End.empty())
            return line.End;
    return "\r\n";
}

int TIniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < Lines.size(); ++i) {
        auto name = SectionName(Lines[i].Text);
        // The section name is trimmed before the comparison; the first match wins, so a repeated
        // section is never reached.
        if (name && SameName(*name, Trim(section)))
            return int(i);
    }
    return -1;
}

int TIniFile::FindKey(int sectionLine, std::string_view key) const {
    for (size_t i = size_t(sectionLine) + 1; i < Lines.size(); ++i) {
        const std::string& text = Lines[i].Text;
        // The search ends at the next section line; comment lines are skipped so that ";KEY=1" is
        // no key, and lines without '=' are passed over.
        if (SectionName(text))
            break;
        if (IsComment(text))
            continue;
        size_t eq = text.find('=');
        if (eq != std::string::npos && SameName(Trim(std::string_view(text).substr(0, eq)), key))
            return int(i);
    }
    return -1;
}

std::optional<std::string> TIniFile::ReadString(std::string_view section,
                                                std::string_view key) const {
    int s = FindSection(section);
    if (s < 0)
        return std::nullopt;
    int k = FindKey(s, Trim(key));
    if (k < 0)
        return std::nullopt;
    const std::string& text = Lines[size_t(k)].Text;
    // Everything after the first '=' is the value, so "A=b=c" gives "b=c".
    std::string_view value = Trim(std::string_view(text).substr(text.find('=') + 1));
    // A value in matching quotes loses them, as with the profile functions.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                              int32_t defaultValue) const {
    auto text = ReadString(section, key);
    if (!text)
        return defaultValue;
    // The value text comes from ReadString, so quotes are dropped before parsing: "'12'" reads as
    // 12.
    return ParseIniInteger(*text).value_or(defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string end = NewLineEnd();
    int s = FindSection(section);
    if (s < 0) {
        // A last line without an end gets one first, or the new header would join its text.
        if (!Lines.empty() && Lines.back().End.empty())
            Lines.back().End = end;
        // A new section goes at the end of the file, with this key as its only line.
        Lines.push_back({"[" + std::string(Trim(section)) + "]", end});
        Lines.push_back({std::string(Trim(key)) + "=" + std::string(value), end});
        return;
    }
    int k = FindKey(s, Trim(key));
    if (k >= 0) {
        std::string& text = Lines[size_t(k)].Text;
        // The key keeps the spelling the file gave it.
        std::string name(Trim(std::string_view(text).substr(0, text.find('='))));
        // Blanks around the '=' are dropped and the value is written unchanged; the line keeps its
        // old end.
        text = name + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last line that is not blank.
    size_t at = size_t(s) + 1;
    // Blank lines at the section's end stay after the new key: in "[A]", "x=1", "", "[B]" the key
    // goes in at index 2, before the blank line.
    for (size_t i = size_t(s) + 1; i < Lines.size() && !SectionName(Lines[i].Text); ++i)
        if (!Trim(Lines[i].Text).empty())
            at = i + 1;
    // Only an insertion after the very last line can meet a line without an end, since every other
    // line was followed by one.
    if (at == Lines.size() && !Lines.empty() && Lines.back().End.empty())
        Lines.back().End = end;
    Lines.insert(Lines.begin() + std::ptrdiff_t(at),
                 TLine{std::string(Trim(key)) + "=" + std::string(value), end});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    // std::to_string gives plain decimal, which ParseIniInteger reads back to the same value.
    WriteString(section, key, std::to_string(value));
}

void TIniFile::Save() const {
    // A file that cannot be read is not replaced by one that lost its content; the save
    // fails as a write there would.
    if (Unreadable_)
        throw EIniWriteError("Unable to write to " + FileName_);
    // A file that was not regular or was too large was reported to the user at start; it is
    // neither written nor reported again.
    if (!ReadProblem_.empty())
        return;
    const std::string text = Text();
    // A file the next start would refuse is not written: the old one stays readable.
    if (text.size() > IniFileLimit)
        throw EIniWriteError("Unable to write to " + FileName_ + ": " + IniTooLargeText);
    try {
        // An empty name, as from FromText, is refused by SafeWriteFile with "File not found",
        // which the catch turns into EIniWriteError.
        SafeWriteFile(FileName_, std::string_view(text));
    } catch (const EInOutError&) {
        throw EIniWriteError("Unable to write to " + FileName_);
    }
}
