#pragma once
// Records to and from the bytes of a typed file, for contents staged in a
// FileSetCommit.

#include <cstdint>
#include <vector>

namespace tarvo {

template <typename T>
std::vector<std::uint8_t> encodeRecords(const std::vector<T>& records) {
  std::vector<std::uint8_t> bytes(records.size() * T::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * T::kSize);
  return bytes;
}

template <typename T>
std::vector<T> decodeRecords(const std::vector<std::uint8_t>& bytes) {
  std::vector<T> records;
  for (std::size_t at = 0; at + T::kSize <= bytes.size(); at += T::kSize) records.push_back(T::decode(bytes.data() + at));
  return records;
}

template <typename T>
std::vector<std::uint8_t> encodeRecord(const T& record) {
  std::vector<std::uint8_t> bytes(T::kSize);
  record.encode(bytes.data());
  return bytes;
}

}  // namespace tarvo
