#pragma once
// A program of the suite started to be waited for by polling, as the editor
// waits for the section program while the user works in the section
// program's window: the starter asks now and then whether it has ended. The
// starter never ends it; a program still running when its WatchedProgram is
// dropped runs on, and a thread collects its end.

#include <sys/types.h>

#include "platform/core/program_start.h"
#include "platform/core/status.h"

namespace tarvo {

class WatchedProgram {
 public:
  WatchedProgram() = default;
  ~WatchedProgram();
  WatchedProgram(const WatchedProgram&) = delete;
  WatchedProgram& operator=(const WatchedProgram&) = delete;

  // Starts the program by path with its arguments in its working folder, in
  // a session of its own (it outlives the starter), its output thrown away.
  // A missing program or a failed start is an error naming the program.
  Status start(const ProgramStart& start);
  // True once the started program has ended (false before a start).
  bool hasEnded();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

}  // namespace tarvo
