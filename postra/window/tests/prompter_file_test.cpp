#include <gtest/gtest.h>

#include <algorithm>

#include "common/ui/prompter_file.h"
#include "postra/core/state/prompter_topics.h"
#include "postra/core/state/result_modes.h"
#include "tests/support/prompter_source_scan.h"
#include "tests/support/prompter_table_check.h"

namespace tarvo::test {
namespace {

// The results program's table of tips and topics and its prompter file hold
// the same names, each with a text.
TEST(ResultsPrompterFile, HoldsATextForEveryNameOfTheTableAndNoOther) {
  expectPrompterFileMatchesTable(std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kResultsPrompterFile),
                                 resultsPrompterTips(), resultsPrompterTopics());
}

// The topics the mode buttons and their items show are in the table.
TEST(ResultsPrompterFile, HoldsTheTopicOfEveryModeItemAndButton) {
  const auto topics = resultsPrompterTopics();
  const auto known = [&](std::string_view topic) { return std::find(topics.begin(), topics.end(), topic) != topics.end(); };
  for (int m = 0; m < static_cast<int>(ResultMenu::Count); ++m) {
    const auto menu = static_cast<ResultMenu>(m);
    for (const ResultMenuRow& row : resultMenuRows(menu)) {
      if (const std::string_view topic = resultItemTopic(menu, row.id); !topic.empty()) {
        EXPECT_TRUE(known(topic)) << row.caption << ": " << topic;
      }
    }
    if (const std::string_view topic = modeButtonTopic(menu); !topic.empty()) {
      EXPECT_TRUE(known(topic)) << topic;
    }
  }
  EXPECT_EQ(resultItemTopic(ResultMenu::Reactions, ModeItem::MomUtwier), "Reakcje/Momenty utwierdzenia");
  EXPECT_EQ(resultItemTopic(ResultMenu::Forces, ModeItem::UsunZmiany), "");
}

// Every topic name written in the results program's sources, and in the
// dialogs it shares, is in its table: a name shown only when a command
// starts stays silent when the file lacks it, so only its spelling in the
// sources shows the fault.
TEST(ResultsPrompterFile, EveryTopicNamedInTheSourcesIsInTheTable) {
  const std::vector<SourceTopic> found = expectSourceTopicsInTable(
      std::filesystem::path(TARVO_DATA_FOLDER).parent_path(), "postra", resultsPrompterTips(), resultsPrompterTopics());
  // The scan finds the names where they are written (a sample of the ways).
  EXPECT_TRUE(foundIn(found, "Pokaż", "panel_commands.cpp"));
  EXPECT_TRUE(foundIn(found, "Wybierz wymiary", "panel_commands.cpp"));
  EXPECT_TRUE(foundIn(found, "Strona z rysunkami", "figure_page_dialog.h"));
  EXPECT_TRUE(foundIn(found, "Wariant/Charakterystyczne", "panel_commands.cpp"));
  EXPECT_TRUE(foundIn(found, "Tabele wykluczeń", "t_form_warunek.cpp"));
  EXPECT_TRUE(foundIn(found, "Wybór/Płaszczyzna", "pick_tools.cpp"));
  EXPECT_TRUE(foundIn(found, "Odległość robocza", "t_form_skala_u.cpp"));
}

}  // namespace
}  // namespace tarvo::test
