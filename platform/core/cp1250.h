#pragma once
// Text inside job files is code page 1250 with a length byte in front; the
// programs work in UTF-8. Characters that cp1250 cannot hold become '?'.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

std::string cp1250ToUtf8(std::string_view cp1250);
std::string utf8ToCp1250(std::string_view utf8);

// A string field of `fieldSize` bytes: one length byte, then up to
// fieldSize - 1 characters. A length byte beyond the field is clamped to it.
std::string decodeShortString(const std::uint8_t* field, std::size_t fieldSize);
// Writes the length byte and the characters (cut to the field); the bytes of
// the field after the characters are left as they are.
void encodeShortString(std::uint8_t* field, std::size_t fieldSize, std::string_view utf8);

}  // namespace tarvo
