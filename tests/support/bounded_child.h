#pragma once
// Runs a piece of work in a child process and tells how it ended and how
// much memory it took above what it started with, for tests of damaged
// inputs: an abort or a table sized by a damaged count then fails the one
// test instead of ending the whole test program, and the peak is measured
// without the memory the test program had taken before.

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace tarvo::test {

struct ChildOutcome {
  bool endedNormally = false;  // returned from the work, no signal, no abort
  std::string output;          // what the work returned
  double peakGrowthMegabytes = 0;
};

inline ChildOutcome runInChild(const std::function<std::string()>& work) {
  int pipeEnds[2];
  ChildOutcome outcome;
  if (::pipe(pipeEnds) != 0) return outcome;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long before = usage.ru_maxrss;
    const std::string out = work();
    ::getrusage(RUSAGE_SELF, &usage);
    // The peak in kilobytes, a newline, then the work's answer.
    const std::string message = std::to_string(usage.ru_maxrss - before) + "\n" + out;
    for (std::size_t at = 0; at < message.size();) {
      const ssize_t n = ::write(pipeEnds[1], message.data() + at, message.size() - at);
      if (n <= 0) ::_exit(3);
      at += static_cast<std::size_t>(n);
    }
    // No exit handlers: the child leaves the parent's objects alone.
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  if (child < 0) {
    ::close(pipeEnds[0]);
    return outcome;
  }
  std::string message;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::size_t line = message.find('\n');
  outcome.endedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0 && line != std::string::npos;
  if (outcome.endedNormally) {
    outcome.peakGrowthMegabytes = std::stod(message.substr(0, line)) / 1024;
    outcome.output = message.substr(line + 1);
  }
  return outcome;
}

}  // namespace tarvo::test
