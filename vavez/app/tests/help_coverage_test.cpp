// The editor's help file held to the walks of its texts and of the
// commands' opening topics, when each walk ran in a process of its own.

#include <gtest/gtest.h>

#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

TEST(EditorHelpCoverage, EveryTopicOfTheHelpFileIsMetByAWalk) {
  static_cast<const HelpFileCoverage*>(editorHelpCoverage)->checkRecords();
}

}  // namespace
}  // namespace tarvo::test
