// Preloaded into a program of the build by a test (LD_PRELOAD), holds it in
// the middle of committing a file set, so that the test can run another
// program against the folder meanwhile. With TARVO_HOLD_AT_SET_STEP=<n> in
// its environment, the program stops itself (SIGSTOP, so its parent sees it
// stopped and it is still a live process to anyone who looks) just before
// the n-th step it takes while a set's record is in the folder: a rename
// into that folder, or the removal of the record. SIGCONT lets it go on.
// Without the variable nothing changes.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int wantedStep() {
  static const int wanted = [] {
    const char* value = std::getenv("TARVO_HOLD_AT_SET_STEP");
    return value ? std::atoi(value) : 0;
  }();
  return wanted;
}

std::atomic<int> stepsTaken{0};

// ".zestaw.tmp<pid>-<serial>-<machine>"; a second ".tmp" is the rewrite of
// a record, not a record.
bool isRecordName(const char* name) {
  static constexpr char kHead[] = ".zestaw.tmp";
  return std::strncmp(name, kHead, sizeof kHead - 1) == 0 && std::strstr(name + sizeof kHead - 1, ".tmp") == nullptr;
}

const char* bareName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool recordBeside(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const std::string folder = slash ? std::string(path, slash == path ? 1 : static_cast<std::size_t>(slash - path)) : ".";
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(listing))
    if (isRecordName(entry->d_name)) {
      found = true;
      break;
    }
  ::closedir(listing);
  return found;
}

void holdBefore(const char* path) {
  if (wantedStep() <= 0 || !recordBeside(path)) return;
  if (stepsTaken.fetch_add(1) + 1 == wantedStep()) ::raise(SIGSTOP);
}

// The reader's hold: after the open, so the file it holds open is the one
// it read before the hold.
void holdAfterOpening(const char* path, int fd) {
  static const char* ending = std::getenv("TARVO_HOLD_AFTER_OPENING");
  static std::atomic<bool> held{false};
  if (fd < 0 || !ending || !*ending) return;
  const std::size_t length = std::strlen(path), endingLength = std::strlen(ending);
  if (length < endingLength || std::strcmp(path + length - endingLength, ending) != 0) return;
  if (!held.exchange(true)) ::raise(SIGSTOP);
}

mode_t modeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char*, int, ...);

int openAndHold(OpenFunction real, const char* path, int flags, va_list arguments) {
  const int fd = real(path, flags, modeOf(flags, arguments));
  holdAfterOpening(path, fd);
  return fd;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  holdBefore(to);
  return real(from, to);
}

extern "C" int remove(const char* path) {
  static const auto real = next<int (*)(const char*)>("remove");
  if (isRecordName(bareName(path))) holdBefore(path);
  return real(path);
}

extern "C" int unlink(const char* path) {
  static const auto real = next<int (*)(const char*)>("unlink");
  if (isRecordName(bareName(path))) holdBefore(path);
  return real(path);
}

extern "C" int open(const char* path, int flags, ...) {
  static const auto real = next<OpenFunction>("open");
  va_list arguments;
  va_start(arguments, flags);
  const int fd = openAndHold(real, path, flags, arguments);
  va_end(arguments);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  static const auto real = next<OpenFunction>("open64");
  va_list arguments;
  va_start(arguments, flags);
  const int fd = openAndHold(real, path, flags, arguments);
  va_end(arguments);
  return fd;
}
