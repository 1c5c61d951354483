/*
 * Moves doubles between memory and scratch files as 10-byte reals. ScratchStream does the file
 * work: it gathers small writes and serves small reads through one large buffer, and a stream is
 * opened either for writing from the start or for reading. BandRowFile, ValueFile and
 * DisplacementFileWriter encode or decode on top of it and differ in padding: band rows and
 * displacement columns fill whole records, single values follow each other without gaps. A written
 * file is complete only after close() has succeeded, because the last bytes wait in the buffer
 * until then. ReadDisplacementVector opens its file itself, without a stream.
 */
#include "kalkor/engine/scratch/banded_scratch_files.h"

#include <algorithm>
#include <cstring>

#include "platform/core/byte_codec.h"

namespace tarvo {

namespace {

constexpr std::size_t kStreamBuffer = std::size_t{1} << 20;

Status tooShort(const std::filesystem::path& path, std::uint64_t offset) {
  return Status::damaged("Plik " + path.string() + " za krótki: brak danych od bajtu " + std::to_string(offset));
}

}  // namespace

ScratchStream::ScratchStream(std::filesystem::path path, std::unique_ptr<OpenFile> file, Mode mode,
                             std::uint64_t size)
    : path_(std::move(path)), file_(std::move(file)), mode_(mode), buffer_(kStreamBuffer), size_(size) {}

Result<ScratchStream> ScratchStream::open(const std::filesystem::path& path, Mode mode) {
  FileSystem& fs = fileSystem();
  if (mode == Mode::Create) {
    // A file or a link left under this name goes first, so the new file is
    // never one a link points to.
    if (Status s = fs.remove(path); !s) return s;
    auto file = fs.open(path, OpenMode::CreateNew);
    if (!file) return file.status();
    return ScratchStream(path, std::move(*file), mode, 0);
  }
  auto file = fs.open(path, OpenMode::Read);
  if (!file) return file.status();
  auto size = (*file)->size();
  if (!size) return size.status();
  return ScratchStream(path, std::move(*file), mode, *size);
}

Status ScratchStream::closed() const {
  return Status::invalid("Plik " + path_.string() + " jest zamknięty");
}

// bufferStart_ moves on only after the write succeeded, so on an error the bytes stay buffered and
// a later flush writes them at the same offset.
Status ScratchStream::flush() {
  if (filled_ == 0) return Status::ok();
  if (Status s = file_->writeAt(bufferStart_, {buffer_.data(), filled_}); !s) return s;
  bufferStart_ += filled_;
  filled_ = 0;
  return Status::ok();
}

Status ScratchStream::write(const std::uint8_t* bytes, std::size_t count) {
  if (!file_ || mode_ != Mode::Create) return closed();
  // With 3000-byte rows and the 1048576-byte buffer, 349 rows fill 1047000 bytes; the 350th would
  // not fit, so those go out first and it starts the emptied buffer.
  if (filled_ + count > buffer_.size())
    if (Status s = flush(); !s) return s;
  // Nothing is buffered at this point: if bytes were waiting, a block this large has just had them
  // flushed. It can go straight to the file and still land in order.
  if (count >= buffer_.size()) {
    if (Status s = file_->writeAt(bufferStart_, {bytes, count}); !s) return s;
    bufferStart_ += count;
    return Status::ok();
  }
  std::memcpy(buffer_.data() + filled_, bytes, count);
  filled_ += count;
  return Status::ok();
}

Status ScratchStream::read(std::uint8_t* bytes, std::size_t count) {
  if (!file_ || mode_ != Mode::Read) return closed();
  // Checked before a byte is copied, so a short file leaves `bytes` untouched and the loop below
  // cannot run into the file's end. The offset reported is the file's size, or the position when a
  // seek went past it.
  if (position_ + count > size_) return tooShort(path_, std::max(position_, size_));
  while (count > 0) {
    if (position_ >= bufferStart_ && position_ < bufferStart_ + filled_) {
      const std::size_t at = static_cast<std::size_t>(position_ - bufferStart_);
      const std::size_t n = std::min(count, filled_ - at);
      std::memcpy(bytes, buffer_.data() + at, n);
      bytes += n;
      count -= n;
      position_ += n;
    } else if (count >= buffer_.size()) {
      if (Status s = file_->readAt(position_, {bytes, count}); !s) return s;
      position_ += count;
      count = 0;
    } else {
      bufferStart_ = position_;
      filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), size_ - position_));
      if (Status s = file_->readAt(bufferStart_, {buffer_.data(), filled_}); !s) {
        // After a failed read the buffer's content is uncertain; an empty range keeps the next
        // read from using it.
        filled_ = 0;
        return s;
      }
    }
  }
  return Status::ok();
}

Status ScratchStream::seek(std::int64_t offset) {
  if (!file_ || mode_ != Mode::Read) return closed();
  // The buffer is kept, so seeking to bytes it already holds costs no file read. An offset past
  // the end is reported by the next read, not here.
  position_ = static_cast<std::uint64_t>(offset);
  return Status::ok();
}

Status ScratchStream::close() {
  if (!file_) return Status::ok();
  // The file is closed and dropped even when the flush fails, and the flush error is then the one
  // returned. With file_ null, a second close does nothing and further reads or writes are
  // refused.
  Status written = mode_ == Mode::Create ? flush() : Status::ok();
  Status closedFile = file_->close();
  file_.reset();
  buffer_ = {};
  if (!written) return written;
  return closedFile;
}

// The row buffer is rounded up to whole records and zeroed once. 250 values take 3 records: 2500
// bytes of values, then 500 bytes that WriteBlockRow leaves alone and so writes as zeros.
BandRowFile::BandRowFile(ScratchStream stream, std::int32_t valuesPerRow)
    : stream_(std::move(stream)), values_(valuesPerRow),
      bytes_(static_cast<std::size_t>(recordsPerRow(valuesPerRow) * kBlockRecordSize), 0) {}

Result<BandRowFile> BandRowFile::create(const std::filesystem::path& path, std::int32_t valuesPerRow) {
  auto stream = ScratchStream::open(path, ScratchStream::Mode::Create);
  if (!stream) return stream.status();
  return BandRowFile(std::move(*stream), valuesPerRow);
}

Result<BandRowFile> BandRowFile::open(const std::filesystem::path& path, std::int32_t valuesPerRow) {
  auto stream = ScratchStream::open(path, ScratchStream::Mode::Read);
  if (!stream) return stream.status();
  return BandRowFile(std::move(*stream), valuesPerRow);
}

Status BandRowFile::WriteBlockRow(const double* row) {
  for (std::int32_t v = 0; v < values_; ++v)
    encodeExtended(bytes_.data() + static_cast<std::size_t>(v) * kExtendedValueSize, row[v]);
  return stream_.write(bytes_.data(), bytes_.size());
}

Status BandRowFile::ReadBlockRow(double* row) {
  if (Status s = stream_.read(bytes_.data(), bytes_.size()); !s) return s;
  for (std::int32_t v = 0; v < values_; ++v)
    row[v] = decodeExtended(bytes_.data() + static_cast<std::size_t>(v) * kExtendedValueSize);
  return Status::ok();
}

// Rows share one padded size, so with 250 values row 4 starts at byte 4 * 3000 = 12000.
Status BandRowFile::seekRow(std::int64_t index) {
  return stream_.seek(index * static_cast<std::int64_t>(bytes_.size()));
}

Result<ValueFile> ValueFile::create(const std::filesystem::path& path) {
  auto stream = ScratchStream::open(path, ScratchStream::Mode::Create);
  if (!stream) return stream.status();
  return ValueFile(std::move(*stream));
}

Result<ValueFile> ValueFile::open(const std::filesystem::path& path) {
  auto stream = ScratchStream::open(path, ScratchStream::Mode::Read);
  if (!stream) return stream.status();
  return ValueFile(std::move(*stream));
}

Status ValueFile::append(std::span<const double> values) {
  bytes_.resize(values.size() * kExtendedValueSize);
  for (std::size_t v = 0; v < values.size(); ++v) encodeExtended(bytes_.data() + v * kExtendedValueSize, values[v]);
  return stream_.write(bytes_.data(), bytes_.size());
}

Status ValueFile::read(std::span<double> values) {
  bytes_.resize(values.size() * kExtendedValueSize);
  if (Status s = stream_.read(bytes_.data(), bytes_.size()); !s) return s;
  for (std::size_t v = 0; v < values.size(); ++v) values[v] = decodeExtended(bytes_.data() + v * kExtendedValueSize);
  return Status::ok();
}

Result<DisplacementFileWriter> DisplacementFileWriter::create(const std::filesystem::path& path,
                                                              std::int64_t equations) {
  auto stream = ScratchStream::open(path, ScratchStream::Mode::Create);
  if (!stream) return stream.status();
  return DisplacementFileWriter(std::move(*stream), equations);
}

Status DisplacementFileWriter::appendColumn(const double* values, std::int64_t stride) {
  std::vector<std::uint8_t> record(kBlockRecordSize);
  for (std::int64_t first = 0; first < equations_; first += kValuesPerBlockRecord) {
    // Clears what the record before left behind: 230 equations give records of 100, 100 and 30
    // values, and the third must end in 700 zero bytes.
    std::fill(record.begin(), record.end(), 0);
    const std::int64_t last = std::min(equations_, first + kValuesPerBlockRecord);
    for (std::int64_t e = first; e < last; ++e)
      encodeExtended(record.data() + (e - first) * kExtendedValueSize, values[e * stride]);
    if (Status s = stream_.write(record.data(), record.size()); !s) return s;
  }
  return Status::ok();
}

Result<std::vector<double>> ReadDisplacementVector(const std::filesystem::path& dispFile, std::int64_t equations,
                                                   std::int32_t column) {
  auto file = fileSystem().open(dispFile, OpenMode::Read);
  if (!file) return file.status();
  const std::int64_t records = recordsPerRow(equations);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records * kBlockRecordSize));
  // Each earlier column takes `records` whole records: with 230 equations, column 2 starts at (2 -
  // 1) * 3 * 1000 = 3000.
  const auto offset = static_cast<std::uint64_t>((column - 1) * records * kBlockRecordSize);
  if (Status s = (*file)->readAt(offset, bytes); !s) return s;
  std::vector<double> values(static_cast<std::size_t>(equations));
  for (std::int64_t e = 0; e < equations; ++e) values[e] = decodeExtended(bytes.data() + e * kExtendedValueSize);
  return values;
}

}  // namespace tarvo
