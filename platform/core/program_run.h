#pragma once
// Running an outside program and waiting for it to end (the archivers): by
// path, with an argument list and a working folder, never through a shell.
// Standard input is the null device, so a program that asks a question reads
// an end of file instead of waiting for an answer nobody gives; its output
// and errors are kept for the caller. The wait goes through ProgramWait, so
// the library runs headless and a window can show the wait with a cancel.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {

struct ProgramRun {
  // A bare name ("zip") is looked up on the PATH; anything with a "/" is a
  // path, relative to the working folder of this process.
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::filesystem::path workingFolder;
};

struct RunOutcome {
  enum class End { Finished, NotStarted, Cancelled };
  End end = End::NotStarted;
  int exitCode = -1;   // meaningful for Finished
  std::string output;  // standard output and errors, merged
};

// Waits for a running program. `ended` polls the program for a short while
// and tells whether it has ended; the wait returns true when it saw the end
// and false when the user cancelled. A cancelled program is asked to end
// (SIGTERM) and waited for again, never killed.
class ProgramWait {
 public:
  virtual ~ProgramWait() = default;
  virtual bool waitUntil(const std::function<bool()>& ended) = 0;
};

// Waits without asking anyone, until the program ends.
class PatientWait : public ProgramWait {
 public:
  bool waitUntil(const std::function<bool()>& ended) override;
};

// The program runs with a UTF-8 locale (C.UTF-8 when the environment names
// none), so that names with Polish letters reach files and archives intact.
RunOutcome runProgram(const ProgramRun& run, ProgramWait& wait);

// The program file a run would start: a bare name found on the PATH, else
// the path as given. Empty for a bare name that is not found.
std::filesystem::path resolveProgram(const std::filesystem::path& program);

}  // namespace tarvo
