#include "uIniFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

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

} // namespace

std::optional<int32_t> ParseIniInteger(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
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
    std::ifstream in(FileName_, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    SetText(text.str());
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
        size_t nl = text.find('\n', pos);
        TLine line;
        if (nl == std::string_view::npos) {
            line.Text = std::string(text.substr(pos));
            pos = text.size();
        } else {
            size_t end = nl;
            if (end > pos && text[end - 1] == '\r') {
                --end;
                line.End = "\r\n";
            } else {
                line.End = "\n";
            }
            line.Text = std::string(text.substr(pos, end - pos));
            pos = nl + 1;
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
        if (name && SameName(*name, Trim(section)))
            return int(i);
    }
    return -1;
}

int TIniFile::FindKey(int sectionLine, std::string_view key) const {
    for (size_t i = size_t(sectionLine) + 1; i < Lines.size(); ++i) {
        const std::string& text = Lines[i].Text;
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
    return ParseIniInteger(*text).value_or(defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string end = NewLineEnd();
    int s = FindSection(section);
    if (s < 0) {
        if (!Lines.empty() && Lines.back().End.empty())
            Lines.back().End = end;
        Lines.push_back({"[" + std::string(Trim(section)) + "]", end});
        Lines.push_back({std::string(Trim(key)) + "=" + std::string(value), end});
        return;
    }
    int k = FindKey(s, Trim(key));
    if (k >= 0) {
        std::string& text = Lines[size_t(k)].Text;
        // The key keeps the spelling the file gave it.
        std::string name(Trim(std::string_view(text).substr(0, text.find('='))));
        text = name + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last line that is not blank.
    size_t at = size_t(s) + 1;
    for (size_t i = size_t(s) + 1; i < Lines.size() && !SectionName(Lines[i].Text); ++i)
        if (!Trim(Lines[i].Text).empty())
            at = i + 1;
    if (at == Lines.size() && !Lines.empty() && Lines.back().End.empty())
        Lines.back().End = end;
    Lines.insert(Lines.begin() + std::ptrdiff_t(at),
                 TLine{std::string(Trim(key)) + "=" + std::string(value), end});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::Save() const {
    namespace fs = std::filesystem;
    const std::string failure = "Unable to write to " + FileName_;
    if (FileName_.empty())
        throw EIniWriteError(failure);
    const std::string temp = FileName_ + ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw EIniWriteError(failure);
        std::string text = Text();
        out.write(text.data(), std::streamsize(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw EIniWriteError(failure);
        }
    }
    std::error_code ec;
    fs::rename(temp, FileName_, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw EIniWriteError(failure);
    }
}
