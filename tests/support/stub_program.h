#pragma once
// A stand-in for a program that a test starts: a shell script that writes its
// working folder and then each argument in brackets, one a line, to a record
// file. The record is written beside and renamed into place, so once it
// exists it is whole.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {

// The stub at `program`, recording into `record`.
inline void writeStubProgram(const std::filesystem::path& program, const std::filesystem::path& record) {
  std::ofstream s(program);
  s << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" << record.string() << ".part\"\nmv \""
    << record.string() << ".part\" \"" << record.string() << "\"\n";
  s.close();
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// The lines of the record: the working folder, then "[argument]" for each
// argument. None when the stub has not run within five seconds.
inline std::vector<std::string> waitForStubRecord(const std::filesystem::path& record) {
  for (int i = 0; i < 250 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tarvo::test
