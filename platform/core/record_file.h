#pragma once
// A typed file: a sequence of equal fixed-size records with no header, so the
// record count is the file size divided by the record size. A missing file
// and an empty file both mean "no records". A file is opened, read or written
// and closed within one call; nothing stays open between calls.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "byte_codec.h"
#include "large_blocks.h"
#include "status.h"

namespace tarvo {

class OpenFile;

// Leaves new elements uninitialised, so a buffer that a read fills at once
// is not first cleared: for blocks of many megabytes the clearing costs as
// much as the read. Blocks of many megabytes come in huge pages.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes) return static_cast<T*>(allocateLargeBlock(bytes));
    return std::allocator<T>::allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kLargeBlockBytes) return freeLargeBlock(p, bytes);
    std::allocator<T>::deallocate(p, n);
  }
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// Bytes of records read into memory a caller keeps between reads.
using RecordBuffer = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

class RecordFile {
 public:
  RecordFile(std::filesystem::path path, std::size_t recordSize);

  const std::filesystem::path& path() const { return path_; }
  std::size_t recordSize() const { return recordSize_; }
  bool exists() const;

  // Number of whole records; a partial last record is an error naming the file.
  Result<std::size_t> count() const;
  // Every record, back to back. Missing file: empty.
  Result<std::vector<std::uint8_t>> readAll() const;
  // Record `index` (from 0).
  Result<std::vector<std::uint8_t>> read(std::size_t index) const;
  // Records first .. first + count - 1 (from 0), back to back. A file that
  // ends sooner is damaged, and the message names the file and the record.
  Result<std::vector<std::uint8_t>> readRange(std::size_t first, std::size_t count) const;
  // The same into `into`, which ends holding exactly those records; its
  // memory is reused when large enough. Empty after a failure.
  Status readRangeInto(std::size_t first, std::size_t count, RecordBuffer& into) const;

  // Replaces the whole file by `records` (a multiple of the record size): the
  // new content goes to a temporary file in the same folder that is renamed
  // over the old one, so a crash leaves either the old or the new file.
  Status rewrite(Bytes records) const;
  // As rewrite, with `count` records of zero bytes.
  Status rewriteBlank(std::size_t count) const;
  // As rewrite, but an empty content deletes the file instead.
  Status rewriteOrDelete(Bytes records) const;
  // Makes the file anew with `records`: an old file or a link of that name is
  // deleted and the new one created exclusively, never through a link. No
  // temporary and no flush to the disk: for scratch files, which no crash
  // needs to keep.
  Status writeFresh(Bytes records) const;
  // Writes one record at `index` (from 0, at most the current count).
  Status write(std::size_t index, Bytes record) const;
  // Writes whole records in place from record `first` (at most the current
  // count), growing the file when they run past its end.
  Status writeRange(std::size_t first, Bytes records) const;
  Status append(Bytes record) const;
  // Deletes the file; a missing file is not an error.
  Status remove() const;

 private:
  Status checkSize(std::size_t bytes, const char* what) const;
  // The file opened and checked to hold the records first .. first + count - 1.
  Result<std::unique_ptr<OpenFile>> openRange(std::size_t first, std::size_t count) const;
  std::filesystem::path path_;
  std::size_t recordSize_;
};

// A record type T for TypedFile has `static constexpr std::size_t kSize`,
// `static T decode(const std::uint8_t*)` and `void encode(std::uint8_t*) const`.
template <typename T>
class TypedFile {
 public:
  explicit TypedFile(std::filesystem::path path) : file_(std::move(path), T::kSize) {}

  const std::filesystem::path& path() const { return file_.path(); }
  bool exists() const { return file_.exists(); }
  Result<std::size_t> count() const { return file_.count(); }

  Result<std::vector<T>> readAll() const {
    auto bytes = file_.readAll();
    if (!bytes) return bytes.status();
    return decodeAll(*bytes);
  }
  Result<T> read(std::size_t index) const {
    auto bytes = file_.read(index);
    if (!bytes) return bytes.status();
    return T::decode(bytes->data());
  }
  Result<std::vector<T>> readRange(std::size_t first, std::size_t count) const {
    auto bytes = file_.readRange(first, count);
    if (!bytes) return bytes.status();
    return decodeAll(*bytes);
  }
  Status rewrite(const std::vector<T>& records) const { return file_.rewrite(encodeAll(records)); }
  // `count` records as T{} writes them, for a T whose every field is zero
  // there: no record is built or encoded.
  Status rewriteBlank(std::size_t count) const { return file_.rewriteBlank(count); }
  Status rewriteOrDelete(const std::vector<T>& records) const {
    return file_.rewriteOrDelete(encodeAll(records));
  }
  Status writeFresh(const std::vector<T>& records) const { return file_.writeFresh(encodeAll(records)); }
  Status write(std::size_t index, const T& record) const {
    std::vector<std::uint8_t> bytes(T::kSize);
    record.encode(bytes.data());
    return file_.write(index, bytes);
  }
  Status writeRange(std::size_t first, const std::vector<T>& records) const {
    return file_.writeRange(first, encodeAll(records));
  }
  Status append(const T& record) const {
    std::vector<std::uint8_t> bytes(T::kSize);
    record.encode(bytes.data());
    return file_.append(bytes);
  }
  Status remove() const { return file_.remove(); }

 private:
  static std::vector<T> decodeAll(const std::vector<std::uint8_t>& bytes) {
    std::vector<T> records;
    records.reserve(bytes.size() / T::kSize);
    for (std::size_t at = 0; at < bytes.size(); at += T::kSize) records.push_back(T::decode(bytes.data() + at));
    return records;
  }
  static std::vector<std::uint8_t> encodeAll(const std::vector<T>& records) {
    std::vector<std::uint8_t> bytes(records.size() * T::kSize);
    for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * T::kSize);
    return bytes;
  }
  RecordFile file_;
};

}  // namespace tarvo
