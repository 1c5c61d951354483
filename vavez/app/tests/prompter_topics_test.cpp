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
  const auto tips = editorPrompterTips();
  const auto topics = editorPrompterTopics();
  const auto known = [&](const std::string& name) {
    return std::find(topics.begin(), topics.end(), name) != topics.end() ||
           std::find(tips.begin(), tips.end(), name) != tips.end();
  };
  const std::vector<SourceTopic> found =
      topicsInSources(std::filesystem::path(TARVO_DATA_FOLDER).parent_path(), "vavez");
  for (const SourceTopic& t : found) EXPECT_TRUE(known(t.name)) << t.file << ":" << t.line << " " << t.name;
  // The scan finds the names where they are written (a sample of the ways).
  const auto foundAt = [&](std::string_view name, std::string_view file) {
    return std::any_of(found.begin(), found.end(), [&](const SourceTopic& t) {
      return t.name == name && t.file.find(file) != std::string::npos;
    });
  };
  EXPECT_TRUE(foundAt("Pokaż", "show_menu.cpp"));
  EXPECT_TRUE(foundAt("Masy skupione/Odczyt", "mass_commands.cpp"));
  EXPECT_TRUE(foundAt("Podpory/Sztywne", "support_dialogs.cpp"));
  EXPECT_TRUE(foundAt("Pokaż/Węzły/Lista", "list_build.cpp"));
  EXPECT_TRUE(foundAt("Drukowanie tabeli", "table_dialog.h"));
  EXPECT_TRUE(foundAt("Elementy/Podział belek", "bar_division_dialog.cpp"));
}

}  // namespace
}  // namespace tarvo::test
