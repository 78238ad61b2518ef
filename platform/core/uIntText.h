// Integer texts as the meter's users type them in the channel editor's SID and PID
// fields: decimal, or hexadecimal with one of the prefixes "$", "x", "X", "0x", "0X".
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// The value of an integer text, or nothing when the text is not a valid integer:
// - leading blanks (space characters only) are skipped;
// - then one optional sign, "+" or "-";
// - then decimal digits, or a hexadecimal prefix followed by at least one hex digit;
// - nothing may follow the digits, not even a blank; an empty text is invalid;
// - a decimal number must lie within the signed 32-bit range; a hexadecimal number may
//   have at most 8 significant digits and is taken as a 32-bit two's-complement value.
std::optional<int32_t> TextToInt32(QStringView text);

// What a 16-bit field keeps of such a value: its lower 16 bits (-1 gives 65535).
constexpr uint16_t Lower16Bits(int32_t value) {
    return uint16_t(uint32_t(value) & 0xFFFFu);
}
