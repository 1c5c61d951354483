#pragma once
// Programs of the build held in the middle of their work by the preloaded
// holding library (tests/support/hold_in_file_set.cpp), so that a test can
// run another program against the folder meanwhile.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarvo::test {

// A program of the build with the holding library preloaded and its
// variable (TARVO_HOLD_AT_SET_STEP or TARVO_HOLD_AFTER_OPENING) set.
inline pid_t startHeld(const char* program, const std::string& variable, const std::string& value,
                       const std::filesystem::path& job, const std::filesystem::path& output) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The preloaded library comes before a sanitizer's runtime.
  const std::string sanitizer = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
  const std::string jobPath = job.string();
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("LD_PRELOAD", TARVO_HOLD_IN_FILE_SET_LIBRARY, 1);
    ::setenv(variable.c_str(), value.c_str(), 1);
    ::setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    const char* argv[] = {program, "--", jobPath.c_str(), nullptr};
    ::execv(program, const_cast<char* const*>(argv));
    ::_exit(127);
  }
  return child;
}

// A stopped program must not outlive a failed assertion.
struct Reaped {
  pid_t pid;
  ~Reaped() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

}  // namespace tarvo::test
