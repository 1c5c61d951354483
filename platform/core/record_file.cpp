/*
 * Reads and writes files of equal-sized records through fileSystem(), turning a record index into
 * a byte offset by multiplying it by the record size. Range reads pass through openRange, which
 * checks the length before any buffer is made; writes first check that they hold whole records.
 * Content is either replaced as a whole or written in place by writeRange, on which write and
 * append rest. An object keeps only the path and the record size, so each call looks at the file
 * afresh.
 */
#include "record_file.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/core/file_system.h"

namespace tarvo {

namespace {

std::string describe(const std::filesystem::path& path) { return path.string(); }

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordSize)
    : path_(std::move(path)), recordSize_(recordSize) {}

bool RecordFile::exists() const { return fileSystem().isFile(path_); }

// With records of 16 B, 48 passes and 50 is refused for the 2 bytes left over; 0 passes, so empty
// content is valid. The writing methods turn the damaged status into an invalid one, because there
// the caller's bytes are at fault and not the file.
Status RecordFile::checkSize(std::size_t bytes, const char* what) const {
  if (bytes % recordSize_ != 0)
    return Status::damaged("Plik " + describe(path_) + ": " + what + " " + std::to_string(bytes) +
                           " B nie jest wielokrotnością rekordu " + std::to_string(recordSize_) + " B");
  return Status::ok();
}

Result<std::size_t> RecordFile::count() const {
  if (!exists()) return std::size_t{0};
  auto size = fileSystem().fileSize(path_);
  if (!size) return size.status();
  if (Status s = checkSize(*size, "długość"); !s) return s;
  return static_cast<std::size_t>(*size / recordSize_);
}

Result<std::vector<std::uint8_t>> RecordFile::readAll() const {
  if (!exists()) return std::vector<std::uint8_t>{};
  auto bytes = readWholeFile(path_);
  if (!bytes) return bytes.status();
  if (Status s = checkSize(bytes->size(), "długość"); !s) return s;
  return bytes;
}

Result<std::vector<std::uint8_t>> RecordFile::read(std::size_t index) const { return readRange(index, 1); }

// Unlike count and readAll, a missing file is an error here, since a particular record was asked
// for. The size is taken from the opened file, so the check and the read that follows concern the
// same file even if another is renamed over the path in between.
Result<std::unique_ptr<OpenFile>> RecordFile::openRange(std::size_t first, std::size_t count) const {
  auto file = fileSystem().open(path_, OpenMode::Read);
  if (!file) {
    if (file.kind() == StatusKind::NotFound)
      return Status::notFound("Brak pliku " + describe(path_) + " (rekord " + std::to_string(first + 1) + ")");
    return file.status();
  }
  auto size = (*file)->size();
  if (!size) return size.status();
  // The division drops a partial last record, so whole records before it stay readable. A file of
  // 50 B with 16 B records has 3: asking for 2 records from index 2 needs 4, and the message names
  // record 4 as the first one missing.
  const std::uint64_t have = *size / recordSize_;
  if (first + count > have)
    return Status::damaged("Plik " + describe(path_) + ": brak rekordu " + std::to_string(std::max<std::uint64_t>(have, first) + 1) +
                           " (jest " + std::to_string(have) + ", potrzeba " + std::to_string(first + count) + ")");
  return file;
}

Result<std::vector<std::uint8_t>> RecordFile::readRange(std::size_t first, std::size_t count) const {
  auto file = openRange(first, count);
  if (!file) return file.status();
  std::vector<std::uint8_t> records(count * recordSize_);
  if (Status s = (*file)->readAt(first * recordSize_, records); !s) return s;
  return records;
}

Status RecordFile::readRangeInto(std::size_t first, std::size_t count, RecordBuffer& into) const {
  // Checked before the buffer grows, so a count the file cannot hold never
  // asks for its memory.
  auto file = openRange(first, count);
  if (!file) {
    into.clear();
    return file.status();
  }
  // Bytes added by this resize are uninitialised, so a failed read must clear the buffer before
  // the caller can see them.
  into.resize(count * recordSize_);
  Status s = (*file)->readAt(first * recordSize_, into);
  if (!s) into.clear();
  return s;
}

Status RecordFile::rewrite(Bytes records) const {
  if (Status s = checkSize(records.size(), "zapis"); !s) return Status::invalid(s.message());
  return writeFileAtomically(path_, records);
}

Status RecordFile::rewriteBlank(std::size_t count) const {
  const std::size_t bytes = count * recordSize_;
  if (bytes < kLargeBlockBytes) return rewrite(std::vector<std::uint8_t>(bytes));
  // A fresh block reads as zeros without a page of it being made: the write
  // reads the system's one zero page over and over.
  struct Zeros {
    std::uint8_t* block;
    std::size_t bytes;
    ~Zeros() { freeLargeBlock(block, bytes); }
  };
  std::uint8_t* block = nullptr;
  try {
    block = static_cast<std::uint8_t*>(allocateZeroBlock(bytes));
  } catch (const std::bad_alloc&) {
    return Status::ioError("Za mało pamięci na zapis pliku " + describe(path_));
  }
  // Takes over the block only once the allocation has succeeded, and frees it with the same byte
  // count after rewrite has returned, whether that succeeded or not.
  const Zeros zeros{block, bytes};
  return rewrite({zeros.block, bytes});
}

Status RecordFile::rewriteOrDelete(Bytes records) const {
  // rewrite would accept empty content too, as zero is a multiple of the record size, so the
  // deletion has to be chosen here.
  if (records.empty()) return remove();
  return rewrite(records);
}

Status RecordFile::writeFresh(Bytes records) const {
  if (Status s = checkSize(records.size(), "zapis"); !s) return Status::invalid(s.message());
  return writeFreshFile(path_, records);
}

Status RecordFile::write(std::size_t index, Bytes record) const {
  if (record.size() != recordSize_) return Status::invalid(checkSize(record.size(), "rekord").message());
  return writeRange(index, record);
}

Status RecordFile::writeRange(std::size_t first, Bytes records) const {
  if (Status s = checkSize(records.size(), "zapis"); !s) return Status::invalid(s.message());
  // Counting first also refuses a file with a partial last record before anything in it is
  // changed.
  auto current = count();
  if (!current) return current.status();
  // Equality is allowed and extends the file: with 3 records of 16 B, index 3 writes at byte 48,
  // while index 4 would leave a gap and is refused.
  if (first > *current)
    return Status::invalid("Plik " + describe(path_) + ": zapis rekordu " + std::to_string(first + 1) +
                           " za końcem pliku");
  auto file = fileSystem().open(path_, OpenMode::Update);
  if (!file) return file.status();
  if (Status s = (*file)->writeAt(first * recordSize_, records); !s) return s;
  // The result of closing is passed on, so an error that shows only then still reaches the caller.
  return (*file)->close();
}

Status RecordFile::append(Bytes record) const {
  // The count is the index just past the last record, the highest one writeRange accepts.
  auto current = count();
  if (!current) return current.status();
  return write(*current, record);
}

Status RecordFile::remove() const { return fileSystem().remove(path_); }

}  // namespace tarvo
