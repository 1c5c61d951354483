#include "file_binding.h"

#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// Bytes that are no UTF-8 stand for themselves, above every code point, so
// they match only the same bytes.
constexpr char32_t kRawByte = 0x110000;

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // The sequence's length, the bits of its first byte and the least code
  // point that needs that many bytes.
  int length = 0;
  char32_t c = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    least = 0x10000;
  }
  bool valid = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
  for (int k = 1; valid && k < length; ++k) {
    const unsigned char next = byte(at + static_cast<std::size_t>(k));
    valid = (next & 0xC0) == 0x80;
    c = (c << 6) | (next & 0x3F);
  }
  if (!valid || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kRawByte + lead;
  }
  at += static_cast<std::size_t>(length);
  return c;
}

// The lower-case partner of a capital of the Latin, Greek and Cyrillic
// alphabets, the letter itself otherwise.
char32_t foldedCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  if (c < 0x100) return c;
  // Latin Extended-A: pairs of capital and small letter, the capital even
  // in the first and third run and odd in the second and fourth.
  if ((c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

}  // namespace

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Job names may hold Polish letters, so case is folded on code points,
  // not on bytes.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (foldedCase(nextCodePoint(a, i)) != foldedCase(nextCodePoint(b, j))) return false;
  return i == a.size() && j == b.size();
}

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path dir = folderToList(folder);
  const std::filesystem::path exact = dir / std::string(name);
  if (fs.isFile(exact) || fs.isFolder(exact)) return folder.empty() ? std::filesystem::path(name) : exact;
  auto entries = fs.list(dir);
  if (!entries) return std::nullopt;
  for (const std::filesystem::path& entry : *entries) {
    const std::string entryName = entry.filename().string();
    if (entryName.size() == name.size() && equalsIgnoringCase(entryName, name))
      return folder.empty() ? std::filesystem::path(entryName) : entry;
  }
  return std::nullopt;
}

std::filesystem::path bindFile(const std::filesystem::path& jobBase, std::string_view extension) {
  const std::string ext =
      extension.empty() || extension.front() != '.' ? std::string(extension) : std::string(extension.substr(1));
  const std::string name = jobBase.filename().string() + "." + ext;
  if (auto found = findFileIgnoringCase(jobBase.parent_path(), name)) return *found;
  return jobBase.parent_path() / (jobBase.filename().string() + "." + toUpperAscii(ext));
}

}  // namespace tarvo
