#pragma once
// The number of a process that has run and ended, for tests of what is left
// behind by runs that were killed: such leftovers may go, those of running
// processes must stay.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {

// A child that ends at once, reaped; 0 when no child could be made.
inline pid_t endedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  if (child < 0) return 0;
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace tarvo::test
