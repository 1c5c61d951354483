#pragma once
// The programs of the build run as separate processes by the end-to-end
// tests, their output (standard output and errors) to a file.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tarvo::test {

// Starts a program of the build with its output to `output`.
inline pid_t startProgram(const char* program, const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program, argv.data());
    ::_exit(127);
  }
  return child;
}

// Exit status, or -signal for a killed process.
inline int waitProgram(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

inline int runProgram(const char* program, const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  return waitProgram(startProgram(program, arguments, output));
}

inline std::string textOf(const std::filesystem::path& file) {
  const auto bytes = readBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tarvo::test
