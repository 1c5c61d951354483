#pragma once
// Runs a piece of work in a child process that "dies" once the n-th write,
// rename or delete of the file system has gone through: from then on the
// fault-injecting file system refuses everything, and the child ends without
// cleaning up. So the disk holds what a kill at that moment leaves, and the
// leftovers carry the number of a process that no longer runs, as after a
// real kill. Threads of the parent are not carried into the child: call it
// before any test thread is started.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/support/fault_injecting_file_system.h"

namespace tarvo::test {

enum class ChildEnd { Killed, Finished, Failed };

inline ChildEnd runKilledAfter(FileOperation operation, int n, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.killAfterNth(operation, n);
    work();
    ::_exit(fs.killed() ? 0 : 1);
  }
  if (child < 0) return ChildEnd::Failed;
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return ChildEnd::Failed;
  return WEXITSTATUS(status) == 0 ? ChildEnd::Killed : ChildEnd::Finished;
}

}  // namespace tarvo::test
