#pragma once
// The scratch files of the banded solution, in the job folder:
//   "A.$$$"    assembled band rows of equations 1..N in order (only when the
//              rows are solved in more than one block)
//   "B.$$$"    eliminated band rows moved out of the window, in equation order
//   "D.$$$"    one 10-byte real per record: displacements in descending
//              equation order, for each equation its c values in case order
//   "Disp.$$$" for case column 1, then 2 .. c: ceil(N / 100) records holding
//              the displacements of equations 1..N, 100 per record
// A, B and Disp are made of TRealBlockRec records (1000 bytes: 100 x
// 10-byte x87 extended reals, value n at 10 (n - 1)). A band row of b + c
// values occupies ceil((b + c) / 100) whole records; the slots after its
// last value are zero. Values are doubles in memory; a double survives the
// 10-byte format exactly, so data read back equal data written.
//
// Each file is made anew (an old file or a link of that name is deleted
// first, never followed) and is read and written through the file system in
// large blocks.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr const char* kAssembledRowsFileName = "A.$$$";
inline constexpr const char* kEliminatedRowsFileName = "B.$$$";
inline constexpr const char* kBackSubstitutedFileName = "D.$$$";
inline constexpr const char* kDisplacementFileName = "Disp.$$$";
inline constexpr std::int64_t kValuesPerBlockRecord = 100;
inline constexpr std::int64_t kBlockRecordSize = 1000;
inline constexpr std::int64_t kExtendedValueSize = 10;

// Records a band row of `values` values occupies.
inline std::int64_t recordsPerRow(std::int64_t values) {
  return (values + kValuesPerBlockRecord - 1) / kValuesPerBlockRecord;
}

// One scratch file kept open for a whole solve, written from its start on
// (Create) or read from any place (Read), through a buffer of its own so
// the file system sees large blocks only.
class ScratchStream {
 public:
  enum class Mode { Create, Read };
  static Result<ScratchStream> open(const std::filesystem::path& path, Mode mode);

  const std::filesystem::path& path() const { return path_; }
  // Create: the bytes go after those written before.
  Status write(const std::uint8_t* bytes, std::size_t count);
  // Read: the next `count` bytes; a file that ends sooner is damaged.
  Status read(std::uint8_t* bytes, std::size_t count);
  // Read: the next read starts at byte `offset`.
  Status seek(std::int64_t offset);
  // Writes what the buffer holds and closes the file.
  Status close();

 private:
  ScratchStream(std::filesystem::path path, std::unique_ptr<OpenFile> file, Mode mode, std::uint64_t size);
  Status flush();
  Status closed() const;

  std::filesystem::path path_;
  std::unique_ptr<OpenFile> file_;
  Mode mode_;
  RecordBuffer buffer_;  // only the bytes up to filled_ are ever read
  std::size_t filled_ = 0;          // bytes of buffer_ in use
  std::uint64_t bufferStart_ = 0;   // file offset of buffer_[0]
  std::uint64_t position_ = 0;      // Read: offset of the next read
  std::uint64_t size_ = 0;          // Read: the file's size
};

// "A.$$$" and "B.$$$": band rows of a fixed number of values.
class BandRowFile {
 public:
  static Result<BandRowFile> create(const std::filesystem::path& path, std::int32_t valuesPerRow);
  static Result<BandRowFile> open(const std::filesystem::path& path, std::int32_t valuesPerRow);

  // Appends one row (WriteBlockRow) / reads the next row (ReadBlockRow).
  Status WriteBlockRow(const double* row);
  Status ReadBlockRow(double* row);
  // The next ReadBlockRow gives row `index` (from 0).
  Status seekRow(std::int64_t index);
  Status close() { return stream_.close(); }

 private:
  BandRowFile(ScratchStream stream, std::int32_t valuesPerRow);
  ScratchStream stream_;
  std::int32_t values_;
  std::vector<std::uint8_t> bytes_;
};

// "D.$$$": a stream of single 10-byte values.
class ValueFile {
 public:
  static Result<ValueFile> create(const std::filesystem::path& path);
  static Result<ValueFile> open(const std::filesystem::path& path);
  Status append(std::span<const double> values);
  Status read(std::span<double> values);
  Status close() { return stream_.close(); }

 private:
  explicit ValueFile(ScratchStream stream) : stream_(std::move(stream)) {}
  ScratchStream stream_;
  std::vector<std::uint8_t> bytes_;
};

// "Disp.$$$" written column after column.
class DisplacementFileWriter {
 public:
  static Result<DisplacementFileWriter> create(const std::filesystem::path& path, std::int64_t equations);
  // The N displacements of the next case column; `stride` apart in `values`.
  Status appendColumn(const double* values, std::int64_t stride);
  Status close() { return stream_.close(); }

 private:
  DisplacementFileWriter(ScratchStream stream, std::int64_t equations)
      : stream_(std::move(stream)), equations_(equations) {}
  ScratchStream stream_;
  std::int64_t equations_;
};

// The displacements of equations 1..N (at 0..N-1) of case column `column`
// (1-based) of the last solve; a file without that column is damaged.
Result<std::vector<double>> ReadDisplacementVector(const std::filesystem::path& dispFile, std::int64_t equations,
                                                   std::int32_t column);

}  // namespace tarvo
