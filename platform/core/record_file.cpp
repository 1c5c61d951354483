#include "record_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace tarvo {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string describe(const std::filesystem::path& path) { return path.string(); }

std::string lastError() { return std::strerror(errno); }

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordSize)
    : path_(std::move(path)), recordSize_(recordSize) {}

bool RecordFile::exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path_, ec);
}

Status RecordFile::checkSize(std::size_t bytes, const char* what) const {
  if (bytes % recordSize_ != 0)
    return Status::damaged("Plik " + describe(path_) + ": " + what + " " + std::to_string(bytes) +
                         " B nie jest wielokrotnością rekordu " + std::to_string(recordSize_) + " B");
  return Status::ok();
}

Result<std::size_t> RecordFile::count() const {
  if (!exists()) return std::size_t{0};
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  if (ec) return Status::ioError("Nie można odczytać pliku " + describe(path_) + ": " + ec.message());
  if (Status s = checkSize(size, "długość"); !s) return s;
  return static_cast<std::size_t>(size / recordSize_);
}

Result<std::vector<std::uint8_t>> RecordFile::readAll() const {
  std::vector<std::uint8_t> bytes;
  if (!exists()) return bytes;
  FilePtr f(std::fopen(path_.c_str(), "rb"));
  if (!f) return Status::ioError("Nie można otworzyć pliku " + describe(path_) + ": " + lastError());
  std::uint8_t buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  if (std::ferror(f.get())) return Status::ioError("Błąd odczytu pliku " + describe(path_));
  if (Status s = checkSize(bytes.size(), "długość"); !s) return s;
  return bytes;
}

Result<std::vector<std::uint8_t>> RecordFile::read(std::size_t index) const {
  FilePtr f(std::fopen(path_.c_str(), "rb"));
  if (!f) return Status::ioError("Nie można otworzyć pliku " + describe(path_) + ": " + lastError());
  std::vector<std::uint8_t> record(recordSize_);
  if (std::fseek(f.get(), static_cast<long>(index * recordSize_), SEEK_SET) != 0 ||
      std::fread(record.data(), 1, recordSize_, f.get()) != recordSize_)
    return Status::damaged("Plik " + describe(path_) + ": brak rekordu " + std::to_string(index + 1));
  return record;
}

Status RecordFile::rewrite(Bytes records) const {
  if (Status s = checkSize(records.size(), "zapis"); !s) return s;
  std::filesystem::path temp = path_;
  temp += ".tmp" + std::to_string(::getpid());
  {
    FilePtr f(std::fopen(temp.c_str(), "wb"));
    if (!f) return Status::ioError("Nie można zapisać pliku " + describe(path_) + ": " + lastError());
    const bool written = records.empty() || std::fwrite(records.data(), 1, records.size(), f.get()) == records.size();
    const bool flushed = std::fflush(f.get()) == 0;
    if (!written || !flushed) {
      const std::string why = lastError();
      f.reset();
      std::filesystem::remove(temp);
      return Status::ioError("Błąd zapisu pliku " + describe(path_) + ": " + why);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    std::filesystem::remove(temp);
    return Status::ioError("Nie można zapisać pliku " + describe(path_) + ": " + ec.message());
  }
  return Status::ok();
}

Status RecordFile::rewriteOrDelete(Bytes records) const {
  if (records.empty()) return remove();
  return rewrite(records);
}

Status RecordFile::write(std::size_t index, Bytes record) const {
  if (record.size() != recordSize_) return checkSize(record.size(), "rekord");
  auto current = count();
  if (!current) return current.status();
  if (index > *current)
    return Status::invalid("Plik " + describe(path_) + ": zapis rekordu " + std::to_string(index + 1) +
                         " za końcem pliku");
  FilePtr f(std::fopen(path_.c_str(), exists() ? "r+b" : "w+b"));
  if (!f) return Status::ioError("Nie można zapisać pliku " + describe(path_) + ": " + lastError());
  if (std::fseek(f.get(), static_cast<long>(index * recordSize_), SEEK_SET) != 0 ||
      std::fwrite(record.data(), 1, recordSize_, f.get()) != recordSize_ || std::fflush(f.get()) != 0)
    return Status::ioError("Błąd zapisu pliku " + describe(path_) + ": " + lastError());
  return Status::ok();
}

Status RecordFile::append(Bytes record) const {
  auto current = count();
  if (!current) return current.status();
  return write(*current, record);
}

Status RecordFile::remove() const {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (ec) return Status::ioError("Nie można usunąć pliku " + describe(path_) + ": " + ec.message());
  return Status::ok();
}

}  // namespace tarvo
