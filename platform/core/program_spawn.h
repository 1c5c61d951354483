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

}  // namespace tarvo
