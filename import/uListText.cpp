/*
 * Text helpers for reading list files: trimming, case-insensitive comparison, saturating digit
 * parsing, decimal thousandths, line splitting, decoding that tries UTF-8 first, and byte checks.
 * The functions share no state.
 */
#include "uListText.h"

#include "uCodePage.h"

#include <QStringDecoder>

#include <cctype>
#include <limits>

namespace listtext {

// Only spaces and tabs are trimmed; line ends and other blanks stay.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The bytes are compared one by one through toupper, so only single-byte letters fold.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
constexpr uint64_t Max = std::numeric_limits<uint64_t>::max();

// Returns the largest value instead of wrapping. mul must be nonzero, and the callers pass 10 or
// 1000.
uint64_t SaturatingMulAdd(uint64_t v, uint64_t mul, uint64_t add) {
    if (v > (Max - add) / mul)
        return Max;
    return v * mul + add;
}
} // namespace

// Accepts only ASCII digits, with no sign or blanks, and rejects an empty string. Too many digits
// saturate at the largest uint64_t rather than failing.
bool ParseUnsigned(std::string_view s, uint64_t& value) {
    if (s.empty())
        return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = SaturatingMulAdd(v, 10, uint64_t(c - '0'));
    }
    value = v;
    return true;
}

bool ParseThousandths(std::string_view s, uint64_t& value) {
    const size_t dot = s.find('.');
    uint64_t whole = 0;
    if (!ParseUnsigned(s.substr(0, dot), whole))
        return false;
    uint64_t fraction = 0;
    if (dot != std::string_view::npos) {
        std::string_view f = s.substr(dot + 1);
        if (!f.empty() && !ParseUnsigned(f, fraction))
            return false;
        // After the digits are checked, only the first three are used: they are padded with zeros,
        // and later digits are dropped, not rounded. "12.5" gives 12500, "1.2345" gives 1234, and
        // "7." gives 7000.
        fraction = 0;
        for (size_t i = 0; i < 3; ++i)
            fraction = fraction * 10 + (i < f.size() ? uint64_t(f[i] - '0') : 0);
    }
    value = SaturatingMulAdd(whole, 1000, fraction);
    return true;
}

// CR, LF and CRLF each end one line. A terminator at the very end adds no empty line, while
// "a\n\nb" gives "a", "", "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The BOM is removed first. If the strict UTF-8 decode reports any error, the whole remaining text
// is read with code page 1252 instead.
QString DecodeText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    return BytesToText(bytes, 1252);
}

// True only when at least one multi-byte sequence appears and every one is well formed: a valid
// lead byte, continuation bytes, no overlong form, no surrogate and nothing above U+10FFFF. Pure
// ASCII gives false.
bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyond = false;
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto b = uint8_t(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t cp, min;
        if ((b & 0xE0) == 0xC0)
            extra = 1, cp = b & 0x1Fu, min = 0x80;
        else if ((b & 0xF0) == 0xE0)
            extra = 2, cp = b & 0x0Fu, min = 0x800;
        else if ((b & 0xF8) == 0xF0)
            extra = 3, cp = b & 0x07u, min = 0x10000;
        else
            return false;
        if (n - i <= extra) // cut off at the end
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = uint8_t(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3Fu);
        }
        // Example: C3 A9 gives 0xE9 and is accepted, while C0 80 gives 0, below its minimum of
        // 0x80, and is rejected.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        beyond = true;
        i += extra + 1;
    }
    return beyond;
}

bool HasZeroByte(std::span<const uint8_t> data) {
    for (uint8_t b : data)
        if (b == 0)
            return true;
    return false;
}

} // namespace listtext
