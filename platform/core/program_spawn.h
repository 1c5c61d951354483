#pragma once
// Starting a program by path with an argument list, never through a shell:
// standard input from the null device, the output to a pipe or the null
// device, in a working folder, with a given environment. Shared by the run
// that waits (program_run), the detached start (program_start) and the
// watched one (program_watch).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/program_start.h"
#include "platform/core/status.h"

namespace tarvo {

enum class SpawnOutput {
  Pipe,        // standard output and errors, merged, into outputFd
  NullDevice,  // both thrown away
};

enum class SpawnSession {
  Shared,  // the child stays in the starter's session
  Own,     // the child leads a session of its own and outlives the starter
};

struct SpawnRequest {
  std::string program;  // a path; not looked up on the PATH
  std::vector<std::string> arguments;
  std::filesystem::path workingFolder;   // empty: the starter's
  std::vector<std::string> environment;  // NAME=value entries
  SpawnOutput output = SpawnOutput::NullDevice;
  int outputFd = -1;
  SpawnSession session = SpawnSession::Shared;
};

struct SpawnedProgram {
  pid_t pid = -1;
  int error = 0;  // errno of a start that failed
  bool started() const { return pid > 0; }
};

SpawnedProgram spawnProgram(const SpawnRequest& request);

// This process's environment as NAME=value entries.
std::vector<std::string> currentEnvironment();

// Starts a program of the suite by path in a session of its own, its output
// thrown away, and returns at once with its process id in pid. A missing or
// non-executable program, or a failed start, is an error naming the program.
// The detached start (program_start) and the watched one (program_watch)
// differ only in who collects the program's end.
Status startInOwnSession(const ProgramStart& start, pid_t& pid);

// Collects the end of a started program on a thread of its own, so that it
// leaves no zombie behind while the starter runs on without waiting for it.
void collectEndInBackground(pid_t pid);

}  // namespace tarvo
