// The editor's prompter file against the table of the names the editor asks
// for.

#include <gtest/gtest.h>

#include "common/ui/prompter_file.h"
#include "tests/support/prompter_table_check.h"
#include "vavez/core/prompter_topics.h"

namespace tarvo::test {
namespace {

TEST(EditorPrompterFile, HoldsATextForEveryNameOfTheTableAndNoOther) {
  expectPrompterFileMatchesTable(std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kEditorPrompterFile),
                                 editorPrompterTips(), editorPrompterTopics());
}

}  // namespace
}  // namespace tarvo::test
