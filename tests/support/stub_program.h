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

// A stand-in for the section program: records as above, then follows what
// the files of `control` say. control/section is copied to the section file
// named by the first argument; control/wait makes it wait until control/end
// exists; control/TNZ is then copied to TNZ in the working folder (written
// beside and renamed, as the flag appears whole). Without control/TNZ it ends
// without a flag. A request to end (SIGTERM, SIGHUP) is only noted, in
// control/signalled, and its own end writes control/ended; so a stand-in
// killed never writes control/ended.
inline void writeSectionProgramStub(const std::filesystem::path& program, const std::filesystem::path& record,
                                    const std::filesystem::path& control) {
  const std::string c = control.string();
  std::ofstream s(program);
  s << "#!/bin/sh\ntrap 'echo $$ >> \"" << c << "/signalled\"' TERM HUP\n"
    << "{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" << record.string() << ".part\"\nmv \""
    << record.string() << ".part\" \"" << record.string() << "\"\n"
    << "[ -f \"" << c << "/section\" ] && cp \"" << c << "/section\" \"$1\"\n"
    << "if [ -f \"" << c << "/wait\" ]; then while [ ! -f \"" << c << "/end\" ]; do sleep 0.05; done; fi\n"
    << "if [ -f \"" << c << "/TNZ\" ]; then cp \"" << c << "/TNZ\" TNZ.part && mv TNZ.part TNZ; fi\n"
    << "echo $$ > \"" << c << "/ended\"\n"
    << "exit 0\n";
  s.close();
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

}  // namespace tarvo::test
