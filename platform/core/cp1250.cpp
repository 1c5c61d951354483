/*
 * Converts text between code page 1250 and UTF-8 through one table of the upper 128 byte values,
 * indexed directly when decoding and searched in order when encoding. ASCII passes through
 * unchanged both ways. The length-prefixed field functions build on these conversions, so a length
 * byte counts cp1250 bytes, not UTF-8 ones.
 */
#include "cp1250.h"

#include <algorithm>

namespace tarvo {

namespace {

// Unicode code points of bytes 0x80..0xFF; 0 marks a byte with no character.
constexpr char16_t kHighHalf[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Three bytes are the longest form needed, since the table holds 16-bit values. For example,
// 0x0141 becomes C5 81.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte yields U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = (b0 >= 0xF0) ? 3 : (b0 >= 0xE0) ? 2 : (b0 >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    // i stays on the offending byte, so the next call reads it as the start of a new sequence and
    // no following character is lost.
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

// U+FFFD is not in the table, so malformed input also ends as '?'.
unsigned char toCp1250(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 128; ++k)
    if (kHighHalf[k] != 0 && kHighHalf[k] == cp) return static_cast<unsigned char>(0x80 + k);
  return '?';
}

}  // namespace

std::string cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size());
  for (char c : cp1250) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      const char16_t cp = kHighHalf[b - 0x80];
      appendUtf8(out, cp != 0 ? cp : u'?');
    }
  }
  return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // The loop needs no increment: nextCodePoint moves i on by at least one byte, even on malformed
  // input.
  for (std::size_t i = 0; i < utf8.size();) out.push_back(static_cast<char>(toCp1250(nextCodePoint(utf8, i))));
  return out;
}

std::string decodeShortString(const std::uint8_t* field, std::size_t fieldSize) {
  // fieldSize must be at least 1, or the subtraction wraps.
  const std::size_t length = std::min<std::size_t>(field[0], fieldSize - 1);
  return cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(field + 1), length));
}

void encodeShortString(std::uint8_t* field, std::size_t fieldSize, std::string_view utf8) {
  std::string bytes = utf8ToCp1250(utf8);
  // The cut comes after the conversion, when each character is one byte, so it cannot split one.
  if (bytes.size() > fieldSize - 1) bytes.resize(fieldSize - 1);
  field[0] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), field + 1);
}

}  // namespace tarvo
