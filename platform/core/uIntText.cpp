/*
 * Parses the integers typed into the SID and PID fields. TextToInt32 reads the blanks, the sign,
 * an optional hexadecimal prefix and the digits in one pass, using the two helpers for the prefix
 * and for each hex digit. Hexadecimal texts give a raw 32-bit pattern, while decimal texts are
 * checked against the signed range.
 */
#include "uIntText.h"

namespace {

int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The length of a hexadecimal prefix at `pos`, 0 when there is none ("0" without an
// "x" after it is a decimal digit).
qsizetype HexPrefixLength(QStringView text, qsizetype pos) {
    if (pos >= text.size())
        return 0;
    char16_t c = text[pos].unicode();
    // A lone "x" or "X" also counts as a prefix, so "x1F" reads as 31.
    if (c == u'$' || c == u'x' || c == u'X')
        return 1;
    if (c == u'0' && pos + 1 < text.size()) {
        char16_t next = text[pos + 1].unicode();
        if (next == u'x' || next == u'X')
            return 2;
    }
    return 0;
}

} // namespace

std::optional<int32_t> TextToInt32(QStringView text) {
    qsizetype pos = 0;
    const qsizetype end = text.size();
    while (pos < end && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < end && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    if (qsizetype prefix = HexPrefixLength(text, pos); prefix > 0) {
        pos += prefix;
        if (pos >= end)
            return std::nullopt;
        uint32_t value = 0;
        // Leading zeros are not counted: "0x000000FF" is valid, while "$100000000" has nine
        // significant digits and is refused, so the shift never drops bits.
        int significant = 0;
        for (; pos < end; ++pos) {
            int digit = HexDigitValue(text[pos].unicode());
            if (digit < 0)
                return std::nullopt;
            if (significant > 0 || digit != 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            value = (value << 4) | uint32_t(digit);
        }
        // The negation wraps: "-$1" gives 0xFFFFFFFF, that is -1, and "-$80000000" gives
        // INT32_MIN.
        if (negative)
            value = 0u - value;
        return int32_t(value);
    }

    if (pos >= end)
        return std::nullopt;
    // Accumulate the magnitude in 64 bits; the limit depends on the sign.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (; pos < end; ++pos) {
        char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // With the bound chosen by the sign, "-2147483648" passes and "2147483648" fails; checking
        // after each digit also stops very long texts early.
        if (magnitude > limit)
            return std::nullopt;
    }
    return int32_t(negative ? -magnitude : magnitude);
}
