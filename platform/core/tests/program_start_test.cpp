#include "platform/core/program_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

std::string waitForFile(const std::filesystem::path& path) {
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ProgramStart, StubReceivesTheArgumentListAndWorkingFolder) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "job folder");
  const auto stub = dir / "stub";
  {
    std::ofstream out(stub);
    out << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" << (dir / "out.txt").string()
        << ".part\"\nmv \"" << (dir / "out.txt").string() << ".part\" \"" << (dir / "out.txt").string() << "\"\n";
  }
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  // A name with shell syntax arrives as one untouched argument.
  ASSERT_TRUE(startDetached({stub, {"Rama; rm -rf x", "$HOME"}, dir / "job folder"}).isOk());
  EXPECT_EQ(waitForFile(dir / "out.txt"),
            (dir / "job folder").string() + "\n[Rama; rm -rf x]\n[$HOME]\n");
}

TEST(ProgramStart, MissingProgramIsReported) {
  TempFolder dir;
  const Status s = startDetached({dir / "kalkor", {"job"}, dir.path()});
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("kalkor"), std::string::npos);
  EXPECT_FALSE(startDetached({{}, {}, {}}).isOk());
}

}  // namespace
}  // namespace tarvo
