#include "platform/core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// Every argument after the program's name is the program's own, whatever it
// looks like; only a "--" standing first is dropped.
TEST(CommandLine, OwnArgumentsKeepEverythingAfterTheProgramName) {
  using Arguments = std::vector<std::string>;
  struct Case {
    Arguments commandLine;
    Arguments own;
  };
  const Case cases[] = {
      {{"kalkor"}, {}},
      {{"kalkor", "RAMA"}, {"RAMA"}},
      {{"kalkor", "-reverse"}, {"-reverse"}},
      {{"kalkor", "--", "-reverse"}, {"-reverse"}},
      {{"kalkor", "--", "--"}, {"--"}},
      {{"kalkor", "-style", "fusion"}, {"-style", "fusion"}},
      {{"kalkor", "RAMA", "--"}, {"RAMA", "--"}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv;
    std::string shown;
    for (const std::string& a : c.commandLine) argv.push_back(a.c_str()), shown += a + " ";
    EXPECT_EQ(ownArguments(static_cast<int>(argv.size()), argv.data()), c.own) << shown;
  }
}

}  // namespace
}  // namespace tarvo
