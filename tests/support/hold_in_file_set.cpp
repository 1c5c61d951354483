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
#include <signal.h>
#include <unistd.h>

#include <atomic>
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

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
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
