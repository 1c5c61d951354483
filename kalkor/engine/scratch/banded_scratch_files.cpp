#include "kalkor/engine/scratch/banded_scratch_files.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/core/byte_codec.h"

namespace tarvo {

namespace {

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr std::size_t kStreamBuffer = 1 << 20;

Status ioError(const std::filesystem::path& path, const char* what) {
  return Status::ioError(path.filename().string() + ": " + what + " (" + std::strerror(errno) + ")");
}

}  // namespace

void encodeExtendedDouble(std::uint8_t* bytes, double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t mantissa = 0;
  int biased = 0;
  if (exponent == 0x7FF) {
    encodeExtended(bytes, value);  // infinity or NaN: the portable codec's forms
    return;
  }
  if (exponent != 0) {
    mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    biased = exponent - kDoubleBias + kExtendedBias;
  } else if (fraction != 0) {
    // A subnormal double is a normal extended real.
    const int shift = std::countl_zero(fraction);
    mantissa = fraction << shift;
    biased = -1074 + 63 - shift + kExtendedBias;
  }
  encodeU64(bytes, mantissa);
  encodeU16(bytes + 8, static_cast<std::uint16_t>(sign | biased));
}

double decodeExtendedDouble(const std::uint8_t* bytes) {
  const std::uint64_t mantissa = decodeU64(bytes);
  const std::uint16_t signExp = decodeU16(bytes + 8);
  const int biased = signExp & 0x7FFF;
  const std::uint64_t sign = (signExp & 0x8000) != 0 ? std::uint64_t{1} << 63 : 0;
  if (biased == 0 && mantissa == 0) return std::bit_cast<double>(sign);
  const int exponent = biased - kExtendedBias + kDoubleBias;
  if (exponent >= 1 && exponent <= 2046 && (mantissa >> 63) != 0 && (mantissa & 0x7FF) == 0)
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(exponent) << 52) | ((mantissa << 1) >> 12));
  return static_cast<double>(decodeExtended(bytes));
}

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
    encodeExtendedDouble(bytes_.data() + static_cast<std::size_t>(v) * kExtendedValueSize, row[v]);
  return stream_.write(bytes_.data(), bytes_.size());
}

Status BandRowFile::ReadBlockRow(double* row) {
  if (Status s = stream_.read(bytes_.data(), bytes_.size()); !s) return s;
  for (std::int32_t v = 0; v < values_; ++v)
    row[v] = decodeExtendedDouble(bytes_.data() + static_cast<std::size_t>(v) * kExtendedValueSize);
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
  for (std::size_t v = 0; v < values.size(); ++v) encodeExtendedDouble(bytes_.data() + v * kExtendedValueSize, values[v]);
  return stream_.write(bytes_.data(), bytes_.size());
}

Status ValueFile::read(std::span<double> values) {
  bytes_.resize(values.size() * kExtendedValueSize);
  if (Status s = stream_.read(bytes_.data(), bytes_.size()); !s) return s;
  for (std::size_t v = 0; v < values.size(); ++v) values[v] = decodeExtendedDouble(bytes_.data() + v * kExtendedValueSize);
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
      encodeExtendedDouble(record.data() + (e - first) * kExtendedValueSize, values[e * stride]);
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
  for (std::int64_t e = 0; e < equations; ++e) values[e] = decodeExtendedDouble(bytes.data() + e * kExtendedValueSize);
  return values;
}

}  // namespace tarvo
