#include "platform/core/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "platform/core/program_spawn.h"

namespace tarvo {

namespace {

constexpr int kPollMs = 20;
constexpr auto kEndAfterRequest = std::chrono::seconds(2);

bool namesUtf8(std::string_view locale) {
  std::string lower(locale);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// This process's environment, with LC_ALL=C.UTF-8 unless the variable that
// decides the character set already names UTF-8: LC_ALL wins over LC_CTYPE,
// which wins over LANG; the first one set decides.
std::vector<std::string> utf8Environment() {
  std::vector<std::string> env = currentEnvironment();
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    if (namesUtf8(value)) return env;
    break;
  }
  std::erase_if(env, [](const std::string& e) { return e.starts_with("LC_ALL="); });
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

bool isExecutableFile(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

// The program's output pipe, drained without blocking.
void drain(int fd, std::string& output) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

}  // namespace

bool PatientWait::waitUntil(const std::function<bool()>& ended) {
  while (!ended()) {
  }
  return true;
}

std::filesystem::path resolveProgram(const std::filesystem::path& program) {
  const std::string text = program.string();
  if (text.empty()) return {};
  if (text.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (true) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry is not taken as the current folder: a job folder
    // must not decide which program runs.
    if (!folder.empty()) {
      std::error_code ec;
      const std::filesystem::path candidate = std::filesystem::absolute(std::filesystem::path(folder) / text, ec);
      if (!ec && isExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

RunOutcome runProgram(const ProgramRun& run, ProgramWait& wait) {
  RunOutcome outcome;
  const std::filesystem::path program = resolveProgram(run.program);
  if (program.empty()) return outcome;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return outcome;
  SpawnRequest request;
  request.program = program.string();
  request.arguments = run.arguments;
  request.workingFolder = run.workingFolder;
  request.environment = utf8Environment();
  request.output = SpawnOutput::Pipe;
  request.outputFd = pipe[1];
  const SpawnedProgram spawned = spawnProgram(request);
  ::close(pipe[1]);
  if (!spawned.started()) {
    ::close(pipe[0]);
    return outcome;
  }
  ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);

  std::string output;
  int status = 0;
  bool reaped = false;
  // The output is drained at every poll, so a talkative program never
  // blocks on a full pipe.
  const auto ended = [&] {
    pollfd p{pipe[0], POLLIN, 0};
    ::poll(&p, 1, kPollMs);
    drain(pipe[0], output);
    if (!reaped) reaped = ::waitpid(spawned.pid, &status, WNOHANG) == spawned.pid;
    return reaped;
  };
  if (!wait.waitUntil(ended)) {
    // A cancelled program is asked to end, so its own clean-up runs (an
    // archiver removes what it had half written), and is waited for until
    // it has ended; it is never killed. Each further cancel asks again.
    while (!reaped) {
      ::kill(spawned.pid, SIGTERM);
      // Most programs end within moments of being asked; only one that
      // takes longer is waited for through the wait again.
      const auto asked = std::chrono::steady_clock::now();
      while (!ended() && std::chrono::steady_clock::now() - asked < kEndAfterRequest) {
      }
      if (reaped || wait.waitUntil(ended)) break;
    }
    ::close(pipe[0]);
    outcome.output = std::move(output);
    outcome.end = RunOutcome::End::Cancelled;
    return outcome;
  }
  // What the program wrote just before it ended; a child it left running
  // may hold the pipe open, so this reads what is there and does not wait.
  drain(pipe[0], output);
  ::close(pipe[0]);
  outcome.output = std::move(output);
  outcome.end = RunOutcome::End::Finished;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace tarvo
