// The results program's help file held to the walks of its texts and of
// the commands' opening topics, when each walk ran in a process of its own.

#include <gtest/gtest.h>

#include "postra/window/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

TEST(ResultsHelpCoverage, EveryTopicOfTheHelpFileIsMetByAWalk) {
  static_cast<const HelpFileCoverage*>(resultsHelpCoverage)->checkRecords();
}

}  // namespace
}  // namespace tarvo::test
