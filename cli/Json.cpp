/*
 * Turns the meter's 8-bit names into UTF-8 and wraps UTF-8 text as JSON string literals, and
 * writes raw bytes as hex digits. Windows1252ToUtf8 goes byte by byte: bytes 0x80 to 0x9F are
 * looked up in the table, every other byte is already its own code point, and AppendUtf8 encodes
 * the result. JsonString escapes only the quote, the backslash and bytes below 0x20, copying all
 * other bytes as they are, so UTF-8 from Windows1252ToUtf8 passes through unchanged.
 */
#include "Json.h"

namespace cli {

namespace {
// Unicode of bytes 0x80 to 0x9F in Windows-1252.
const uint16_t High1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Every code point reaching here is at most 0xFFFF (a byte or a table entry), so three bytes are
// enough; e.g. 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}
} // namespace

std::string Windows1252ToUtf8(const std::string& bytes) {
    std::string out;
    // Each input byte yields one to three output bytes, so the input's size is a lower bound.
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        unsigned cp = b;
        // Bytes 0xA0 to 0xFF keep their value as the code point, e.g. 0xE9 becomes C3 A9.
        if (b >= 0x80 && b < 0xA0)
            cp = High1252[b - 0x80];
        AppendUtf8(out, cp);
    }
    return out;
}

std::string JsonString(const std::string& utf8) {
    static const char* const Hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(Hex[c >> 4]);
                out.push_back(Hex[c & 15]);
            } else {
                out.push_back(char(c));
            }
        }
    }
    // C1 controls (from the undefined bytes) arrive as two-byte UTF-8 and stay valid JSON.
    out.push_back('"');
    return out;
}

std::string HexString(const uint8_t* data, size_t size) {
    static const char* const Hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // The high nibble comes first: byte 0x4F gives "4f".
        out.push_back(Hex[data[i] >> 4]);
        out.push_back(Hex[data[i] & 15]);
    }
    return out;
}

} // namespace cli
