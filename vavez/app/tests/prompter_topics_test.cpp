// The editor's prompter file against the table of the names the editor asks
// for.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/ui/prompter_file.h"
#include "tests/support/prompter_source_scan.h"
#include "tests/support/prompter_table_check.h"
#include "vavez/core/prompter_topics.h"

namespace tarvo::test {
namespace {

TEST(EditorPrompterFile, HoldsATextForEveryNameOfTheTableAndNoOther) {
  expectPrompterFileMatchesTable(std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kEditorPrompterFile),
                                 editorPrompterTips(), editorPrompterTopics());
}

// Every topic name written in the editor's sources, and in the dialogs it
// shares, is in its table: a name shown only on opening a command stays
// silent when the file lacks it, so only its spelling in the sources shows
// the fault.
TEST(EditorPrompterFile, EveryTopicNamedInTheSourcesIsInTheTable) {
  const std::vector<SourceTopic> found = expectSourceTopicsInTable(
      std::filesystem::path(TARVO_DATA_FOLDER).parent_path(), "vavez", editorPrompterTips(), editorPrompterTopics());
  // The scan finds the names where they are written (a sample of the ways).
  EXPECT_TRUE(foundIn(found, "Pokaż", "show_menu.cpp"));
  EXPECT_TRUE(foundIn(found, "Masy skupione/Odczyt", "mass_commands.cpp"));
  EXPECT_TRUE(foundIn(found, "Podpory/Sztywne", "support_dialogs.cpp"));
  EXPECT_TRUE(foundIn(found, "Pokaż/Węzły/Lista", "list_build.cpp"));
  EXPECT_TRUE(foundIn(found, "Drukowanie tabeli", "table_dialog.h"));
  EXPECT_TRUE(foundIn(found, "Elementy/Podział belek", "bar_division_dialog.cpp"));
}

}  // namespace
}  // namespace tarvo::test
