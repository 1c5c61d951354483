/*
 * Carries out file operations through POSIX calls and std::filesystem, and builds whole-file
 * reads, atomic writes and the clean-up of leftover temporaries on top of them. The helpers reach
 * the disk through fileSystem(), which follows the shared pointer `current`, so a ScopedFileSystem
 * redirects them all at once. An atomic write fills a temporary whose name carries process, serial
 * and machine tag, then renames it over the target. The clean-up parses such names back and weighs
 * process, boot and age to decide whether the maker is gone. Facts about the machine and its
 * processes are read straight from the system, past that pointer.
 */
#include "platform/core/file_system.h"

#include "platform/core/file_set_records.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace tarvo {

namespace {

std::string systemError(int error) { return std::strerror(error); }

// The error number comes in as an argument, so it is fixed before the strings built here can
// disturb errno.
Status ioFailure(const char* what, const std::filesystem::path& path, int error) {
  return Status::ioError(std::string(what) + " " + path.string() + ": " + systemError(error));
}

// Owns one descriptor, with -1 meaning already closed. Reads and writes pass their offset to pread
// and pwrite, so no file position is kept between calls.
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

  // A single pread may return less than asked, so the loop goes on until `out` is full. Reading 8
  // bytes at offset 6 of a 10-byte file gets 4, then 0, and reports 4 bytes missing from byte 10.
  Status readAt(std::uint64_t offset, MutableBytes out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        // A signal interrupted the call before anything was transferred, so the same part is asked
        // for again.
        if (errno == EINTR) continue;
        return ioFailure("Błąd odczytu pliku", path_, errno);
      }
      // Zero means the end of the file while bytes are still wanted. Without this case the loop
      // would never end on a short file.
      if (got == 0)
        return Status::damaged("Plik " + path_.string() + " za krótki: brak " + std::to_string(out.size() - done) +
                               " B od bajtu " + std::to_string(offset + done));
      done += static_cast<std::size_t>(got);
    }
    return Status::ok();
  }

  // Loops like readAt, because pwrite may take only part of the data. After an error the part
  // already written stays in the file.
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

  // The end is asked for afresh at each call, so the data lands after whatever earlier writes
  // through any offset have left.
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
    // Cleared before the result is known, so the destructor does not close the same number again,
    // which by then may belong to another file.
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
    // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::Read: flags |= O_RDONLY; break;
      // O_NOFOLLOW concerns the last part of the path only; links among its folders are still
      // followed. O_NONBLOCK lets the opening of a FIFO return at once and changes nothing for a
      // regular file.
      case OpenMode::ReadOwn: flags |= O_RDONLY | O_NOFOLLOW | O_NONBLOCK; break;
      case OpenMode::Update: flags |= O_RDWR | O_CREAT; break;
      case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
      case OpenMode::Truncate: flags |= O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW; break;
    }
    // The mode 0666 matters only when a file is created, and the process's umask takes its bits
    // away from it.
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
      const int error = errno;
      const bool reading = mode == OpenMode::Read || mode == OpenMode::ReadOwn;
      // Only the reading modes turn ENOENT into NotFound. The others create the file, so there it
      // points at the path leading to it, and an I/O error is reported.
      if (error == ENOENT && reading) return Status::notFound("Brak pliku " + path.string());
      return ioFailure(reading ? "Nie można otworzyć pliku" : "Nie można zapisać pliku", path, error);
    }
    return std::unique_ptr<OpenFile>(new PosixFile(path, fd));
  }

  // A failed look-up, such as a folder that may not be searched, gives false just as a missing
  // file does.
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
    // Seconds and nanoseconds become one number: 1700000000 s and 5 ns give 1700000000000000005.
    // The seconds are widened to 64 bits before the multiplication.
    auto nanoseconds = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
  }

  // Uses lstat where stamp and fileSize use stat, so a link is reported as a link and its own time
  // is given, even when its target is missing.
  Result<EntryInfo> entry(const std::filesystem::path& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return Status::notFound("Brak pliku " + path.string());
      return ioFailure("Nie można odczytać pliku", path, errno);
    }
    EntryInfo info;
    info.kind = S_ISREG(st.st_mode)   ? EntryKind::File
                : S_ISDIR(st.st_mode) ? EntryKind::Folder
                : S_ISLNK(st.st_mode) ? EntryKind::Link
                                      : EntryKind::Other;
    info.modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    return info;
  }

  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return ioFailure("Nie można zastąpić pliku", to, errno);
    return Status::ok();
  }

  Result<bool> renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // The kernel checks and renames in one step, so no other program can slip a file in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // EINVAL comes from a file system that does not know the flag and ENOSYS from a kernel without
    // the call. Only these two go on to the fallback below; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return ioFailure("Nie można przenieść pliku", to, errno);
    // A file system without the refusing rename: a second name made only
    // when none is there, then the first one dropped.
    if (::link(from.c_str(), to.c_str()) != 0) {
      if (errno == EEXIST) return false;
      return ioFailure("Nie można przenieść pliku", to, errno);
    }
    // The new name exists before the old one goes, so the content has a name at every moment. A
    // stop between the two steps leaves it with both.
    if (::unlink(from.c_str()) != 0) return ioFailure("Nie można usunąć pliku", from, errno);
    return true;
  }

  Status hardLink(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // With flags 0 a link given as `from` gets the second name itself, not the file it points to.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) return Status::ok();
    const int error = errno;
    // These errors say that a second name cannot be had here (another disk, too many names, no
    // support), so they become Invalid, which tells the caller to copy. An existing `to` is not
    // among them and ends as an I/O error.
    if (error == EPERM || error == EXDEV || error == EMLINK || error == ENOSYS || error == EOPNOTSUPP)
      return Status::invalid("Brak drugiej nazwy pliku " + from.string() + ": " + systemError(error));
    return ioFailure("Nie można zapisać pliku", to, error);
  }

  bool makesSecondNames(const std::filesystem::path& file) override {
    // The probe bears a temporary's name, so it does not collide with a job file, and one left by
    // a killed process can be recognised by removeStaleTemporaries.
    const std::filesystem::path probe = temporaryPathFor(file);
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, probe.c_str(), 0) != 0) return false;
    ::unlink(probe.c_str());
    return true;
  }

  Status syncFolder(const std::filesystem::path& folder) override {
    // The folder of a bare name is the working folder, never "".
    const int fd = ::open(folderToList(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ioFailure("Nie można otworzyć folderu", folder, errno);
    const int synced = ::fsync(fd);
    // Kept before the descriptor is closed, since that call may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (synced != 0) return ioFailure("Błąd zapisu folderu", folder, error);
    return Status::ok();
  }

  Status remove(const std::filesystem::path& path) override {
    std::error_code ec;
    // A missing path gives false without setting `ec`, which is why it counts as success here.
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
    // Both the constructor and increment report through `ec` instead of throwing. The loop also
    // ends on an error, so `ec` must be looked at afterwards; entries gathered before a failure
    // are dropped.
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
    // f_bavail leaves out the blocks reserved for the superuser and counts in units of f_frsize:
    // 1000 blocks of 4096 bytes give 4096000. The cast makes the product 64 bits wide.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
  }
};

// The installed file system, not owned; null selects the POSIX one. It is a plain pointer shared
// by all threads, so it is to be swapped only while no other thread uses the file layer.
FileSystem* current = nullptr;

}  // namespace

// Looks through entry(), so a link whose target is missing still counts as there. An error other
// than NotFound leaves the question open, and nothing is renamed then.
Result<bool> FileSystem::renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) {
  auto there = entry(to);
  if (there) return false;
  if (there.status().kind() != StatusKind::NotFound) return there.status();
  if (Status s = rename(from, to); !s) return s;
  return true;
}

Status FileSystem::hardLink(const std::filesystem::path& from, const std::filesystem::path&) {
  return Status::invalid("Brak drugiej nazwy pliku " + from.string());
}

bool FileSystem::makesSecondNames(const std::filesystem::path&) { return false; }

Status FileSystem::syncFolder(const std::filesystem::path&) { return Status::ok(); }

FileSystem& posixFileSystem() {
  // Made at the first call and kept until the program ends, so references to it stay valid across
  // scopes.
  static PosixFileSystem fs;
  return fs;
}

FileSystem& fileSystem() { return current ? *current : posixFileSystem(); }

// Remembers what was installed before, possibly null, and the destructor puts it back. Nested
// scopes must therefore end in the reverse order of their start, and `fs` must outlive its scope.
ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(current) { current = &fs; }
ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

// The size is taken once, before reading. A file that shrinks in between comes back as Damaged,
// and bytes added in between are not read.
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
// A tag is the machine's eight digits followed by its boot's eight; names of
// older versions carry eight digits that stood for the boot alone.
constexpr std::size_t kMachinePartLength = 8;
constexpr std::size_t kMachineTagLength = 2 * kMachinePartLength;
constexpr std::size_t kOlderMachineTagLength = 8;

// The limit of 18 digits keeps std::stoll in temporaryOwner from overflowing, as any 18-digit
// number fits in 64 bits.
bool allDigits(std::string_view text) {
  return !text.empty() && text.size() <= 18 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isMachineTag(std::string_view text) {
  return (text.size() == kMachineTagLength || text.size() == kOlderMachineTagLength) &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<name>.tmp<pid>-<serial>" (older versions) or "<name>.tmp<pid>-<serial>-<machine>".
TemporaryOwner temporaryOwner(std::string_view name) {
  // The last mark is the one that counts, so a base name may itself contain ".tmp". A mark at the
  // very start leaves no base name and is refused.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return {};
  std::string_view tail = name.substr(mark + kTemporaryMark.size());
  TemporaryOwner owner;
  const std::size_t lastDash = tail.rfind('-');
  // Told by length and digits alone. In "a.dat.tmp412-7-0123456789abcdef" the last part is a tag
  // and "412-7" remains; in "a.dat.tmp412-7" the "7" is too short for a tag and stays as the
  // serial.
  if (lastDash != std::string_view::npos && isMachineTag(tail.substr(lastDash + 1))) {
    owner.machine = std::string(tail.substr(lastDash + 1));
    tail = tail.substr(0, lastDash);
  }
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos || !allDigits(tail.substr(0, dash)) || !allDigits(tail.substr(dash + 1)))
    return {};
  const long long pid = std::stoll(std::string(tail.substr(0, dash)));
  // Keeps the number within what a process id can hold, so callers may cast it and may use 0 for
  // "no owner".
  if (pid <= 0 || pid > INT32_MAX) return {};
  owner.pid = pid;
  owner.base = std::string(name.substr(0, mark));
  return owner;
}

// Folds only the ASCII letters, independent of the locale; other bytes must match exactly. An
// empty prefix matches every name.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

// The first line of a file of the system, read directly: these describe the
// machine, not a job, and are no business of the suite's file layer.
std::string systemText(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[256];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  // A file that cannot be opened or read gives an empty string, which callers take as "not known".
  // At most the first 256 bytes are seen.
  if (got > 0) text.assign(buffer, static_cast<std::size_t>(got));
  return text.substr(0, text.find('\n'));
}

std::string linkText(const char* path) {
  char buffer[4096];
  // readlink adds no closing zero, so the string is built from the returned length.
  const ssize_t got = ::readlink(path, buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

std::string hex8(std::string_view identity) {
  std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a
  // The unsigned product wraps at 32 bits, which the hash relies on. The result is part of file
  // names seen by other machines and later runs, so changing it would make existing tags
  // unrecognisable.
  for (unsigned char c : identity) hash = (hash ^ c) * 16777619u;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits(kMachinePartLength, '0');
  // Fills the digits from the right, the lowest four bits last in the text: a hash of 0x2a gives
  // "0000002a".
  for (std::size_t i = 0; i < kMachinePartLength; ++i) digits[kMachinePartLength - 1 - i] = kHex[(hash >> (4 * i)) & 0xF];
  return digits;
}

std::string computeMachineTag() {
  // The machine: its lasting identity, which a restart keeps, and the
  // process name space (the first one's is the same at every boot; a
  // container's is its own). The host name stands in when neither is known.
  std::string machine = systemText("/etc/machine-id");
  // A text shorter than 8 characters counts as no identity, so the next source is tried.
  if (machine.size() < 8) machine = systemText("/var/lib/dbus/machine-id");
  if (machine.size() < 8) {
    char host[256] = {};
    // One byte less than the buffer is offered, so the zeroed array always ends the name.
    if (::gethostname(host, sizeof host - 1) == 0) machine += host;
  }
  machine += "|" + linkText("/proc/self/ns/pid");
  // The boot: a process number means something only within one.
  std::string boot = systemText("/proc/sys/kernel/random/boot_id");
  // Without a boot identity the second half is derived from the machine, so a tag of full length
  // still comes out.
  if (boot.size() < 8) boot = "?" + machine;
  return hex8(machine) + hex8(boot);
}

// Uses the wall clock because the result is compared with file times, which count from the epoch
// too.
std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

TemporaryOwner temporaryOwnerOf(std::string_view fileName) { return temporaryOwner(fileName); }

bool processRuns(std::int64_t pid) {
  // Zero and negative numbers address process groups in kill, so they must not reach it.
  if (pid <= 0 || pid > INT32_MAX) return false;
  // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
  // belongs to another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool processStartedAfter(std::int64_t pid, std::int64_t timeNs) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (got <= 0) return false;
  const std::string stat(buffer, static_cast<std::size_t>(got));
  // The name in parentheses may hold spaces; the start time is the 20th
  // field after it, in clock ticks since the boot.
  std::size_t at = stat.rfind(')');
  if (at == std::string::npos) return false;
  // Each turn moves to the next space, so after 20 turns `at` stands on the space just before the
  // start time.
  for (int field = 0; field < 20 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
  if (at == std::string::npos) return false;
  const long long ticks = std::atoll(stat.c_str() + at + 1);
  long long bootSeconds = 0;
  {
    const int sfd = ::open("/proc/stat", O_RDONLY | O_CLOEXEC);
    if (sfd < 0) return false;
    std::string text(1 << 16, '\0');
    const ssize_t n = ::read(sfd, text.data(), text.size());
    ::close(sfd);
    if (n <= 0) return false;
    text.resize(static_cast<std::size_t>(n));
    const std::size_t b = text.find("\nbtime ");
    if (b == std::string::npos) return false;
    // The 7 skips the newline, "btime" and the space, leaving the boot's second since the epoch.
    bootSeconds = std::atoll(text.c_str() + b + 7);
  }
  const long hz = ::sysconf(_SC_CLK_TCK);
  if (ticks <= 0 || bootSeconds <= 0 || hz <= 0) return false;
  // With 100 ticks a second one tick is 10000000 ns, so 12345 ticks place the start 123.45 s after
  // the boot.
  const std::int64_t startNs = bootSeconds * std::int64_t{1000000000} + ticks * (std::int64_t{1000000000} / hz);
  // The boot time is known to the second only.
  return startNs > timeNs + 2 * std::int64_t{1000000000};
}

const std::string& thisMachineTag() {
  // Worked out once, at the first call, and the same for the rest of the process, so names made
  // early and late agree.
  static const std::string tag = computeMachineTag();
  return tag;
}

std::filesystem::path temporaryPathOf(const std::filesystem::path& path, std::int64_t pid, std::uint32_t serial) {
  std::filesystem::path temp = path;
  // Appends to the file name itself without a separator: "job.dat", process 412 and serial 7 give
  // "job.dat.tmp412-7-" and the tag. temporaryOwner reads this form back, so the two must change
  // together.
  temp += std::string(kTemporaryMark) + std::to_string(pid) + "-" + std::to_string(serial) + "-" + thisMachineTag();
  return temp;
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
  // Atomic, so threads writing the same file at once get different temporaries.
  static std::atomic<std::uint32_t> serial{0};
  return temporaryPathOf(path, ::getpid(), serial++);
}

namespace {

constexpr std::int64_t kSecondNs = 1000000000;
// Clocks of machines sharing a folder differ a little; a time further ahead
// than this is no writer's.
constexpr std::int64_t kClockAheadNs = 3600 * kSecondNs;

// The programs of the suite, and the test programs that write sets as they
// do (named "<target>_tests"), by the name of their executable file.
constexpr std::string_view kSuitePrograms[] = {"hubra",    "vavez",       "kalkor",    "postra",       "deded",
                                               "prepare_job", "solve_job", "show_job", "show_results", "postra_logged"};

// Drops the kernel's mark first and the folders second: "/opt/bin/hubra (deleted)" gives "hubra".
// A text without a slash is returned whole.
std::string baseName(std::string path) {
  constexpr std::string_view kReplaced = " (deleted)";  // the file was rebuilt under it
  if (path.ends_with(kReplaced)) path.resize(path.size() - kReplaced.size());
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool isSuiteProgram(std::int64_t pid) {
  if (pid <= 1 || pid > INT32_MAX) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  // The link is unreadable for another user's process, and then the command line serves. Its
  // arguments are separated by zero bytes, so going through c_str() keeps the program's path
  // alone.
  std::string program = linkText((proc + "/exe").c_str());
  // Another user's process shows its command line only.
  if (program.empty()) program = systemText((proc + "/cmdline").c_str()).c_str();
  const std::string name = baseName(program);
  // Nothing could be read, as when the process has just ended, so it is not taken for a program of
  // the suite.
  if (name.empty()) return false;
  if (name.ends_with("_tests")) return true;
  for (std::string_view known : kSuitePrograms)
    if (name == known) return true;
  return false;
}

// All tests must hold, because a number may have passed to a new process: the process must run,
// belong to the suite and not have started after the file last changed. When the start cannot be
// told, processStartedAfter says false and the file counts as still being written.
bool liveWriterHere(std::int64_t pid, std::int64_t modifiedNs) {
  if (pid <= 1 || !processRuns(pid)) return false;
  if (modifiedNs - nowNs() > kClockAheadNs) return false;
  return isSuiteProgram(pid) && !processStartedAfter(pid, modifiedNs);
}

bool leftoverAbandoned(std::int64_t pid, std::string_view machine, std::int64_t modifiedNs) {
  const std::string& here = thisMachineTag();
  // Only within this boot can the number be checked against running processes, so this case is
  // settled first and age plays no part in it.
  if (pid != 0 && machine == here) return !liveWriterHere(pid, modifiedNs);
  // This computer before its last start: no process of that boot runs.
  if (pid != 0 && machine.size() == kMachineTagLength &&
      machine.substr(0, kMachinePartLength) == std::string_view(here).substr(0, kMachinePartLength))
    return true;
  // Another computer, or a maker not known: its process numbers mean
  // nothing here, so only the age tells.
  constexpr std::int64_t kAbandonedNs = kAbandonedTemporaryHours * 3600 * kSecondNs;
  // Negative when the file's time lies ahead of this clock. A file 10 minutes ahead stays, one 2
  // hours ahead counts as abandoned, and one in the past must reach 12 hours.
  const std::int64_t age = nowNs() - modifiedNs;
  return age >= kAbandonedNs || -age > kClockAheadNs;
}

bool temporaryAbandoned(const std::filesystem::path& path, std::int64_t modifiedNs) {
  const TemporaryOwner owner = temporaryOwner(path.filename().string());
  // Must stop here: leftoverAbandoned judges pid 0 by age, so any ordinary file older than 12
  // hours would otherwise count as a leftover.
  if (owner.pid == 0) return false;
  return leftoverAbandoned(owner.pid, owner.machine, modifiedNs);
}

bool temporaryOfThisProcess(const std::filesystem::path& path) {
  const TemporaryOwner owner = temporaryOwner(path.filename().string());
  // The process number alone could match a temporary made on another machine or in an earlier
  // boot, so the tag must agree too. A name of another kind gives pid 0, which is never this
  // process.
  return owner.pid == ::getpid() && owner.machine == thisMachineTag();
}

Result<TemporaryCleanup> removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path listed = folderToList(folder);
  auto entries = fs.list(listed);
  if (!entries) return entries.status();
  // What an unfinished, damaged or set-aside set may still need stays until
  // the set is finished or the user decides. Every temporary and old copy of
  // a set carries its record's process and machine, so the names tell it
  // without reading a record, which may be anything a job folder holds.
  std::vector<std::pair<std::int64_t, std::string>> setOwners;
  // This pass over all names must finish before anything is deleted, because the listing has no
  // order and a record may come after its temporaries. The prefix is not applied, so records of
  // any name protect their owner's files.
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = entry.filename().string();
    if (!holdsFileSetTemporaries(name)) continue;
    const TemporaryOwner owner = temporaryOwner(name);
    if (owner.pid != 0) setOwners.emplace_back(owner.pid, owner.machine);
  }
  TemporaryCleanup cleanup;
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = entry.filename().string();
    if (!startsWithIgnoringCase(name, prefix)) continue;
    const TemporaryOwner owner = temporaryOwner(name);
    if (owner.pid == 0 || holdsFileSetTemporaries(name)) continue;
    // Number and tag are compared together, so a record from one machine does not hold back the
    // temporaries of an equal process number on another.
    if (std::find(setOwners.begin(), setOwners.end(), std::make_pair(owner.pid, owner.machine)) != setOwners.end())
      continue;
    auto info = fs.entry(entry);
    if (!info) {
      // An entry gone since the listing, perhaps through another clean-up, is no trouble and is
      // not reported.
      if (info.status().kind() != StatusKind::NotFound) cleanup.passedOver.push_back(info.message());
      continue;
    }
    if (info->kind != EntryKind::File) {
      cleanup.passedOver.push_back(entry.string() + ": nie jest zwykłym plikiem");
      continue;
    }
    // A temporary that may still be in use is left without a note; passedOver names only entries
    // that could not be examined or removed.
    if (!temporaryAbandoned(entry, info->modifiedNs)) continue;
    if (Status s = fs.remove(entry); !s) {
      cleanup.passedOver.push_back(s.message());
      continue;
    }
    ++cleanup.removed;
  }
  return cleanup;
}

namespace {

// Fills a new temporary beside `path` through `fill`, flushes it and renames
// it over `path`; the temporary is removed when any step fails.
template <typename Fill>
Status replaceThroughTemporary(const std::filesystem::path& path, Fill fill) {
  // Taken once, so the open, the rename and the removal go to the same file system.
  FileSystem& fs = fileSystem();
  const std::filesystem::path temp = temporaryPathFor(path);
  // Run at once as a function of its own, so any early return closes the file before the rename or
  // the removal below.
  auto written = [&]() -> Status {
    auto file = fs.open(temp, OpenMode::CreateNew);
    if (!file) return file.status();
    if (Status s = fill(**file); !s) return s;
    // The data must be on the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing content.
    if (Status s = (*file)->sync(); !s) return s;
    return (*file)->close();
  }();
  if (written) written = fs.rename(temp, path);
  if (!written) {
    (void)fs.remove(temp);  // the first error is the one to report
    // The kind of the first error is kept, so callers can still tell a damaged source from a
    // refused write.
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
  // Opened and measured before any temporary is made, so a missing or refused source leaves the
  // target's folder untouched.
  auto source = fileSystem().open(from, links == LinkedSource::Refuse ? OpenMode::ReadOwn : OpenMode::Read);
  if (!source) return source.status();
  auto size = (*source)->size();
  if (!size) return size.status();
  // At least one byte, since a block of size 0 would never move the copying loop forward.
  std::vector<std::uint8_t> block(std::max<std::size_t>(blockBytes, 1));
  return replaceThroughTemporary(to, [&](OpenFile& target) {
    for (std::uint64_t at = 0; at < *size; at += block.size()) {
      // The last block is cut to what remains: 2500 bytes in blocks of 1000 go as 1000, 1000 and
      // 500. An empty source skips the loop and gives an empty target.
      const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), *size - at));
      const MutableBytes part(block.data(), length);
      if (Status s = (*source)->readAt(at, part); !s) return s;
      if (Status s = target.writeAt(at, part); !s) return s;
    }
    return Status::ok();
  });
}

// Works on the final name directly, without a temporary or a flush, so a failure midway leaves the
// old file gone and the new one incomplete. That suits content that can be made again.
Status writeFreshFile(const std::filesystem::path& path, Bytes content) {
  FileSystem& fs = fileSystem();
  if (Status s = fs.remove(path); !s) return s;
  auto file = fs.open(path, OpenMode::CreateNew);
  if (!file) return file.status();
  if (!content.empty())
    if (Status s = (*file)->writeAt(0, content); !s) return s;
  // Closed explicitly so that an error reported only at closing reaches the caller; the destructor
  // would drop it.
  return (*file)->close();
}

}  // namespace tarvo
