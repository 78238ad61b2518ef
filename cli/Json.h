// Small helpers for the JSON that `dump` writes.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// 8-bit name bytes as UTF-8, reading bytes 128 to 255 as Windows-1252; the five bytes
// that code page leaves undefined map to the C1 control of the same number.
std::string Windows1252ToUtf8(const std::string& bytes);

// A JSON string literal, quotes included.
std::string JsonString(const std::string& utf8);

// Bytes as lower-case hexadecimal digits.
std::string HexString(const uint8_t* data, size_t size);

} // namespace cli
