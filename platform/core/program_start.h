#pragma once
// Starting another program of the suite: by path, with an argument list and a
// working folder, detached (the starter never waits), never through a shell,
// so nothing in a job name can change what runs.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

struct ProgramStart {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::filesystem::path workingFolder;
};

// Starts the program and returns at once. A missing or non-executable
// program, or a failed start, is an error naming the program.
Status startDetached(const ProgramStart& start);

// A failed start as a message shows it: the reason as the text, and the
// program's path for a line of its own, where a long path can be shortened
// in its middle without losing the program's name.
struct StartFailureMessage {
  std::string text;
  std::string path;
};
StartFailureMessage startFailureMessage(const Status& failure, const ProgramStart& start);

// The program file of one of the suite's programs ("kalkor", "postra", ...)
// in the installation folder, as an absolute path.
std::filesystem::path suiteProgram(const std::filesystem::path& installationFolder, const std::string& name);

// The folder of the running executable: the default installation folder.
std::filesystem::path executableFolder();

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
