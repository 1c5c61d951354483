#pragma once
// The block of one load case in a result file (.PRS, .SWB, .SWR, .SWG):
// every case holds the same number of records, so case c's block starts at
// record (c - 1) x that number. The result phase writes the blocks of the
// cases one solve at a time and the iterations read them back in between, so
// a block is read and written in place rather than the file whole.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

// `count` records of `path` from record `first`; records beyond the end of
// the file read as new (zero) records, as those of a case not yet written.
template <typename T>
std::vector<T> readResultBlock(const std::filesystem::path& path, std::size_t first, std::size_t count) {
  std::vector<T> records(count);
  std::ifstream in(path, std::ios::binary);
  if (!in) return records;
  in.seekg(static_cast<std::streamoff>(first * T::kSize));
  std::vector<std::uint8_t> bytes(count * T::kSize);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const auto whole = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)) / T::kSize;
  for (std::size_t i = 0; i < whole; ++i) records[i] = T::decode(bytes.data() + i * T::kSize);
  return records;
}

// Writes records from record `first` on, the file extended as needed.
template <typename T>
Status writeResultBlock(const std::filesystem::path& path, std::size_t first, const std::vector<T>& records) {
  std::vector<std::uint8_t> bytes(records.size() * T::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * T::kSize);
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!f) f.open(path, std::ios::binary | std::ios::out);
  if (!f) return Status::ioError("Nie można zapisać pliku " + path.string());
  f.seekp(0, std::ios::end);
  const auto size = static_cast<std::size_t>(f.tellp());
  if (size < first * T::kSize) {
    const std::vector<char> zeros(first * T::kSize - size, 0);
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  f.seekp(static_cast<std::streamoff>(first * T::kSize));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.flush();
  if (!f) return Status::ioError("Błąd zapisu pliku " + path.string());
  return Status::ok();
}

}  // namespace tarvo
