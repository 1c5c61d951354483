#include "kalkor/engine/scratch/banded_scratch_files.h"

#include <cerrno>
#include <cstring>

#include "platform/core/byte_codec.h"

namespace tarvo {

namespace {

constexpr std::size_t kStreamBuffer = 1 << 20;

Status ioError(const std::filesystem::path& path, const char* what) {
  return Status::ioError(path.filename().string() + ": " + what + " (" + std::strerror(errno) + ")");
}

}  // namespace

Result<ScratchStream> ScratchStream::open(const std::filesystem::path& path, Mode mode) {
  ScratchStream s;
  s.path_ = path;
  s.file_.reset(std::fopen(path.c_str(), mode == Mode::Create ? "w+b" : "rb"));
  if (!s.file_) return ioError(path, mode == Mode::Create ? "nie można utworzyć pliku" : "nie można otworzyć pliku");
  s.buffer_.resize(kStreamBuffer);
  std::setvbuf(s.file_.get(), s.buffer_.data(), _IOFBF, s.buffer_.size());
  return s;
}

Status ScratchStream::write(const std::uint8_t* bytes, std::size_t count) {
  if (!file_) return Status::invalid(path_.filename().string() + ": plik zamknięty");
  if (std::fwrite(bytes, 1, count, file_.get()) != count) return ioError(path_, "błąd zapisu");
  return Status::ok();
}

Status ScratchStream::read(std::uint8_t* bytes, std::size_t count) {
  if (!file_) return Status::invalid(path_.filename().string() + ": plik zamknięty");
  if (std::fread(bytes, 1, count, file_.get()) != count) {
    if (std::feof(file_.get())) return Status::damaged(path_.filename().string() + ": za krótki plik");
    return ioError(path_, "błąd odczytu");
  }
  return Status::ok();
}

Status ScratchStream::seek(std::int64_t offset) {
  if (!file_) return Status::invalid(path_.filename().string() + ": plik zamknięty");
  if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return ioError(path_, "błąd pozycjonowania");
  return Status::ok();
}

Status ScratchStream::close() {
  if (!file_) return Status::ok();
  std::FILE* f = file_.release();
  if (std::fclose(f) != 0) return ioError(path_, "błąd zapisu");
  return Status::ok();
}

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
  auto stream = ScratchStream::open(dispFile, ScratchStream::Mode::Read);
  if (!stream) return stream.status();
  const std::int64_t records = recordsPerRow(equations);
  if (Status s = stream->seek((column - 1) * records * kBlockRecordSize); !s) return s;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records * kBlockRecordSize));
  if (Status s = stream->read(bytes.data(), bytes.size()); !s) return s;
  std::vector<double> values(static_cast<std::size_t>(equations));
  for (std::int64_t e = 0; e < equations; ++e) values[e] = decodeExtended(bytes.data() + e * kExtendedValueSize);
  return values;
}

}  // namespace tarvo
