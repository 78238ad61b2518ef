// Small text helpers the list readers share.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TListReadResult;

namespace listtext {

std::string_view Trim(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);

// An unsigned decimal integer, digits only; saturates at UINT64_MAX. False when the text
// is empty or holds anything but digits.
bool ParseUnsigned(std::string_view s, uint64_t& value);
// A decimal number with an optional fraction ("10714", "10714.5") times 1000, the
// fraction cut after three digits; saturates. False when it is not such a number.
bool ParseThousandths(std::string_view s, uint64_t& value);

// Whether the bytes hold a zero byte (binary data, or UTF-16 text).
bool HasZeroByte(std::span<const uint8_t> data);

// The lines of a text (CR LF, LF or CR), without their line ends.
std::vector<std::string_view> SplitLines(std::string_view text);

// Whether the bytes are valid UTF-8 holding at least one character beyond ASCII (text
// that an 8-bit code page would read as two or three characters where one is meant).
bool IsUtf8BeyondAscii(std::string_view bytes);

// Bytes of a text file: UTF-8 when they are valid UTF-8 (a byte order mark is dropped),
// otherwise Windows-1252.
QString DecodeText(std::string_view bytes);

// The text of a text list: the bytes as they are, or (for UTF-16, told by its byte order
// mark or a zero byte beside the first character) their UTF-8 in `converted`. Gives the
// refusal when the list is too large or no text at all.
std::optional<TListReadResult> ListText(std::span<const uint8_t> data, std::string& converted,
                                        std::string_view& text);

} // namespace listtext
