/*
 * Starts a child process with posix_spawn and reports its process id or the errno of the failure.
 * spawnProgram collects the redirections, the working folder and the signal settings, builds the
 * argument and environment arrays, then makes the one call that creates the child. The preparing
 * steps share one error variable: the first failure skips the later ones, yet control still
 * reaches the two destroy calls.
 */
#include "platform/core/program_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tarvo {

namespace {

// The array only borrows the characters of `texts`, so those strings must stay alive and unchanged
// until the spawn returns. The null pointer marks the end of the list: two texts give three
// pointers.
std::vector<char*> pointers(const std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (const std::string& t : texts) out.push_back(const_cast<char*>(t.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

SpawnedProgram spawnProgram(const SpawnRequest& request) {
  SpawnedProgram spawned;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if ((spawned.error = posix_spawn_file_actions_init(&actions)) != 0) return spawned;
  if ((spawned.error = posix_spawnattr_init(&attributes)) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
  }
  int error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (request.output == SpawnOutput::Pipe) {
    // The copies dup2 makes lose the close-on-exec flag, so a pipe opened with O_CLOEXEC reaches
    // the program only as descriptors 1 and 2.
    if (!error) error = posix_spawn_file_actions_adddup2(&actions, request.outputFd, STDOUT_FILENO);
    if (!error) error = posix_spawn_file_actions_adddup2(&actions, request.outputFd, STDERR_FILENO);
  } else {
    if (!error) error = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Actions run in the order they were added, so descriptor 1 is already the null device when it
    // is copied here.
    if (!error) error = posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  if (!error && !request.workingFolder.empty())
    error = posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str());
  // The child starts with the default signal handling and an empty mask,
  // whatever the starter blocked or ignored.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // Without these two flags posix_spawn ignores the mask and the signal set stored below.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (request.session == SpawnSession::Own) flags |= POSIX_SPAWN_SETSID;
  if (!error) error = posix_spawnattr_setsigmask(&attributes, &none);
  if (!error) error = posix_spawnattr_setsigdefault(&attributes, &all);
  if (!error) error = posix_spawnattr_setflags(&attributes, flags);

  std::vector<std::string> argumentTexts;
  argumentTexts.reserve(request.arguments.size() + 1);
  argumentTexts.push_back(request.program);
  argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv = pointers(argumentTexts);
  std::vector<char*> envp = pointers(request.environment);
  pid_t pid = -1;
  if (!error) error = posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  spawned.error = error;
  if (!error) spawned.pid = pid;
  return spawned;
}

}  // namespace tarvo
