#include "platform/core/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace tarvo {

namespace {

std::string systemError(int error) { return std::strerror(error); }

Status ioFailure(const char* what, const std::filesystem::path& path, int error) {
  return Status::ioError(std::string(what) + " " + path.string() + ": " + systemError(error));
}

class PosixFile final : public OpenFile {
 public:
  PosixFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  const std::filesystem::path& path() const override { return path_; }

  Result<std::uint64_t> size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return ioFailure("Nie można odczytać pliku", path_, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

  Status readAt(std::uint64_t offset, MutableBytes out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        return ioFailure("Błąd odczytu pliku", path_, errno);
      }
      if (got == 0)
        return Status::damaged("Plik " + path_.string() + " za krótki: brak " + std::to_string(out.size() - done) +
                               " B od bajtu " + std::to_string(offset + done));
      done += static_cast<std::size_t>(got);
    }
    return Status::ok();
  }

  Status writeAt(std::uint64_t offset, Bytes data) override {
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t put = ::pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return ioFailure("Błąd zapisu pliku", path_, errno);
      }
      done += static_cast<std::size_t>(put);
    }
    return Status::ok();
  }

  Status append(Bytes data) override {
    auto end = size();
    if (!end) return end.status();
    return writeAt(*end, data);
  }

  Status sync() override {
    if (::fsync(fd_) != 0) return ioFailure("Błąd zapisu pliku", path_, errno);
    return Status::ok();
  }

  Status close() override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return ioFailure("Błąd zapisu pliku", path_, errno);
    return Status::ok();
  }

 private:
  std::filesystem::path path_;
  int fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::Read: flags |= O_RDONLY; break;
      case OpenMode::ReadOwn: flags |= O_RDONLY | O_NOFOLLOW; break;
      case OpenMode::Update: flags |= O_RDWR | O_CREAT; break;
      case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
      case OpenMode::Truncate: flags |= O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW; break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
      const int error = errno;
      const bool reading = mode == OpenMode::Read || mode == OpenMode::ReadOwn;
      if (error == ENOENT && reading) return Status::notFound("Brak pliku " + path.string());
      return ioFailure(reading ? "Nie można otworzyć pliku" : "Nie można zapisać pliku", path, error);
    }
    return std::unique_ptr<OpenFile>(new PosixFile(path, fd));
  }

  bool isFile(const std::filesystem::path& path) override {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
  }

  bool isFolder(const std::filesystem::path& path) override {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
  }

  Result<std::uint64_t> fileSize(const std::filesystem::path& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return Status::notFound("Brak pliku " + path.string());
      return ioFailure("Nie można odczytać pliku", path, errno);
    }
    return static_cast<std::uint64_t>(st.st_size);
  }

  Result<FileStamp> stamp(const std::filesystem::path& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return Status::notFound("Brak pliku " + path.string());
      return ioFailure("Nie można odczytać pliku", path, errno);
    }
    auto nanoseconds = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
  }

  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return ioFailure("Nie można zastąpić pliku", to, errno);
    return Status::ok();
  }

  Status remove(const std::filesystem::path& path) override {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return Status::ioError("Nie można usunąć pliku " + path.string() + ": " + ec.message());
    return Status::ok();
  }

  Status removeAll(const std::filesystem::path& path) override {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) return Status::ioError("Nie można usunąć folderu " + path.string() + ": " + ec.message());
    return Status::ok();
  }

  Status createFolders(const std::filesystem::path& path) override {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return Status::ioError("Nie można utworzyć folderu " + path.string() + ": " + ec.message());
    return Status::ok();
  }

  Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& folder) override {
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      entries.push_back(it->path());
    if (ec) {
      if (ec == std::errc::no_such_file_or_directory) return Status::notFound("Brak folderu " + folder.string());
      return Status::ioError("Nie można przeczytać folderu " + folder.string() + ": " + ec.message());
    }
    return entries;
  }

  bool canWriteIn(const std::filesystem::path& folder) override { return ::access(folder.c_str(), W_OK) == 0; }

  Result<std::uint64_t> freeSpace(const std::filesystem::path& folder) override {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0) return ioFailure("Nie można odczytać wolnego miejsca na dysku", folder, errno);
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
  }
};

FileSystem* current = nullptr;

}  // namespace

FileSystem& posixFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

FileSystem& fileSystem() { return current ? *current : posixFileSystem(); }

ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(current) { current = &fs; }
ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path) {
  auto file = fileSystem().open(path, OpenMode::Read);
  if (!file) return file.status();
  auto size = (*file)->size();
  if (!size) return size.status();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  if (Status s = (*file)->readAt(0, bytes); !s) return s;
  return bytes;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

bool allDigits(std::string_view text) {
  return !text.empty() && text.size() <= 18 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id of a name temporaryPathFor made, or 0 for any other name.
pid_t temporaryOwner(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view tail = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos || !allDigits(tail.substr(0, dash)) || !allDigits(tail.substr(dash + 1)))
    return 0;
  const long long pid = std::stoll(std::string(tail.substr(0, dash)));
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

bool processRuns(std::int64_t pid) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temp = path;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  return temp;
}

Result<std::size_t> removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
  FileSystem& fs = fileSystem();
  auto entries = fs.list(folder.empty() ? std::filesystem::path(".") : folder);
  if (!entries) return entries.status();
  std::size_t removed = 0;
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = entry.filename().string();
    if (!startsWithIgnoringCase(name, prefix)) continue;
    const pid_t owner = temporaryOwner(name);
    if (owner == 0 || processRuns(owner)) continue;
    if (Status s = fs.remove(entry); !s) return s;
    ++removed;
  }
  return removed;
}

namespace {

// Fills a new temporary beside `path` through `fill`, flushes it and renames
// it over `path`; the temporary is removed when any step fails.
template <typename Fill>
Status replaceThroughTemporary(const std::filesystem::path& path, Fill fill) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path temp = temporaryPathFor(path);
  auto written = [&]() -> Status {
    auto file = fs.open(temp, OpenMode::CreateNew);
    if (!file) return file.status();
    if (Status s = fill(**file); !s) return s;
    if (Status s = (*file)->sync(); !s) return s;
    return (*file)->close();
  }();
  if (written) written = fs.rename(temp, path);
  if (!written) {
    (void)fs.remove(temp);  // the first error is the one to report
    return Status::error(written.kind(), "Nie można zapisać pliku " + path.string() + ": " + written.message());
  }
  return Status::ok();
}

}  // namespace

Status writeFileAtomically(const std::filesystem::path& path, Bytes content) {
  return replaceThroughTemporary(path, [&](OpenFile& file) {
    return content.empty() ? Status::ok() : file.writeAt(0, content);
  });
}

Status copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t blockBytes,
                LinkedSource links) {
  auto source = fileSystem().open(from, links == LinkedSource::Refuse ? OpenMode::ReadOwn : OpenMode::Read);
  if (!source) return source.status();
  auto size = (*source)->size();
  if (!size) return size.status();
  std::vector<std::uint8_t> block(std::max<std::size_t>(blockBytes, 1));
  return replaceThroughTemporary(to, [&](OpenFile& target) {
    for (std::uint64_t at = 0; at < *size; at += block.size()) {
      const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), *size - at));
      const MutableBytes part(block.data(), length);
      if (Status s = (*source)->readAt(at, part); !s) return s;
      if (Status s = target.writeAt(at, part); !s) return s;
    }
    return Status::ok();
  });
}

Status writeFreshFile(const std::filesystem::path& path, Bytes content) {
  FileSystem& fs = fileSystem();
  if (Status s = fs.remove(path); !s) return s;
  auto file = fs.open(path, OpenMode::CreateNew);
  if (!file) return file.status();
  if (!content.empty())
    if (Status s = (*file)->writeAt(0, content); !s) return s;
  return (*file)->close();
}

}  // namespace tarvo
