#pragma once
// The number of a process that has run and ended, for tests of what is left
// behind by runs that were killed: such leftovers may go, those of running
// processes must stay. And what tells a leftover of this machine from one of
// another machine sharing the folder: the tag in its name, its age.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/file_system.h"

namespace tarvo::test {

// A child that ends at once, reaped; 0 when no child could be made.
inline pid_t endedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  if (child < 0) return 0;
  ::waitpid(child, nullptr, 0);
  return child;
}

// A machine tag that is not this machine's (nor its earlier boot's).
inline std::string anotherMachineTag() {
  const std::string other = thisMachineTag().starts_with("0badcafe") ? "0c0ffee0" : "0badcafe";
  return other + thisMachineTag().substr(8);
}

// The tag this machine had in an earlier boot.
inline std::string earlierBootTag() {
  const std::string& here = thisMachineTag();
  return here.substr(0, 8) + (here.substr(8) == "00000001" ? "00000002" : "00000001");
}

// Moves the last change of an entry an hour past the age after which any
// temporary counts as abandoned.
inline void makeAbandoned(const std::filesystem::path& path) {
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(kAbandonedTemporaryHours + 1));
}

}  // namespace tarvo::test
