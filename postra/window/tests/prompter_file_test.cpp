#include <gtest/gtest.h>

#include "common/ui/prompter_file.h"
#include "postra/core/state/result_modes.h"

namespace tarvo::test {
namespace {

// Every topic the results program's commands and dialogs show in the
// prompter is an entry of its prompter file.
TEST(ResultsPrompterFile, HoldsEveryTopicTheResultsProgramShows) {
  const auto file = PrompterFile::read(std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kResultsPrompterFile));
  ASSERT_TRUE(file);
  const char* topics[] = {
      "Wyniki statyki",
      "Wyniki dynamiki",
      "Masy skupione",
      "Pokaż/Odległości",
      "Pokaż/Wymiary",
      "Pokaż/Numery węzłów",
      "Pokaż/Numery elementów",
      "Pokaż/Układy belkowe",
      "Pokaż/Układy węzłowe",
      "Pokaż/Ikony podpór",
      "Pokaż/Miejsca max",
      "Wariant/Obliczeniowe",
      "Wariant/Charakterystyczne",
      "Obwiednia/Razem",
      "Obwiednia/Minimum",
      "Obwiednia/Maksimum",
      "Obwiednia/Charakterystyczne",
      "Obwiednia/Obliczeniowe",
      "Obwiednia/Wsp.jednoczesności",
      "Obwiednia/Sumowanie",
      "Obwiednia/Wybór ze stałych",
      "Reakcje",
      "Odpory",
      "Ugięcia/Widok modelu",
      "Animacja",
      "Pokaż/Zarys modelu",
      "Ugięcia/Składowe/Razem",
      "Ugięcia/Składowe/Dwie",
      "Ugięcia/Składowe/Jedna",
      "Ugięcia/Obwiednia/Wiodąca",
      "Ugięcia/Stare odczyty",
      "Ugięcia/Stara lista",
      "Ugięcia",
      "Wektory",
      "Ugięcia/Odczyt",
      "Ugięcia/Lista",
      "Ugięcia/Lista/Profil",
      "Siły wewnętrzne/Lista/Profil",
      "Naprężenia/Lista/Profil",
      "Odczyt sił wewnętrznych",
      "Odczyt naprężeń",
      "Ugięcia/Strzałka ugięcia",
      "Ugięcia/Wykres",
      "Podpis rysunku",
      "Przedział",
      "Ugięcia/Dodaj wektor",
      "Siły wewnętrzne/Składowa",
      "Siły wewnętrzne/Rozkład kolorów",
      "Siły wewnętrzne/Model ugięty",
      "Siły wewnętrzne/Skala rzędnych",
      "Siły wewnętrzne/Zmiana strony",
      "Siły wewnętrzne/Dwie strony",
      "Siły wewnętrzne/Odczyt",
      "Siły wewnętrzne/Stare odczyty",
      "Siły wewnętrzne/Przebieg",
      "Siły wewnętrzne/Lista",
      "Siły wewnętrzne/Stara lista",
      "Naprężenia/Normalne",
      "Naprężenia/Tnące",
      "Naprężenia/Rozkład kolorów",
      "Naprężenia/Skala rzędnych",
      "Naprężenia/Zmiana strony",
      "Naprężenia/Odczyt",
      "Naprężenia/Przebieg",
      "Naprężenia/Lista",
      "Naprężenia/Stara lista",
      "Reakcje/Reakcje",
      "Reakcje/Momenty utwierdzenia",
      "Reakcje/Wartości liczbowe",
      "Reakcje/Razem",
      "Reakcje/Składowa",
      "Reakcje/Model ugięty",
      "Reakcje/Odczyt",
      "Reakcje/Stare odczyty",
      "Reakcje/Lista",
      "Reakcje/Stara lista",
      "Odpór styczny",
      "Pokaż/Cięgna",
      "Pokaż/Nieczynne podpory",
      "Pokaż/Podpory z tarciem",
      "Pokaż/Nieczynne podłoże",
      "Pokaż/Podłoże nieliniowe",
      "Pokaż/Podłoże z tarciem",
      "Siły wewnętrzne",
      "Wariant",
      "Obwiednia",
      "Wariant dodany/Definicja",
      "Wariant dodany/Usuń wszystkie",
      "Wariant dodany/Usuń aktualny",
      "Tabele wykluczeń",
      "Atrybuty i mnożniki",
      "Odległość robocza",
      "Ugięcia/Skala",
      "Widok/Skala",
      "Mnożnik obciążenia",
      "Fragment/Wybór",
      "Wybór/Okno",
      "Wybór/Płaszczyzna",
      "Naprężenia/Pręty",
      "Naprężenia/Belki",
      "Powiększ",
      "Pokaż/Suflera",
      "Odpory/Skala rzędnych",
      "Drukowanie tabeli",
      "Strona z tabelami",
      "Wariant dodany/Składniki",
      "Ugięcia/Strzałka/Lista",
      "Przebieg/Lista",
      "Lista/Atrybuty",
      "Obwiednia/Pełny odczyt",
      "Odczyt/Pełna lista",
      "Obwiednia/Lista wartości",
  };
  for (const char* topic : topics) EXPECT_TRUE(file->find(PrompterMode::Automatic, topic)) << topic;
  EXPECT_FALSE(file->tipTitles().empty());
  EXPECT_FALSE(file->find(PrompterMode::Automatic, "Nie ma takiego"));
}

// The topics the mode buttons and their items show come from one table;
// each of them is in the file.
TEST(ResultsPrompterFile, HoldsTheTopicOfEveryModeItemAndButton) {
  const auto file = PrompterFile::read(std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kResultsPrompterFile));
  ASSERT_TRUE(file);
  for (int m = 0; m < static_cast<int>(ResultMenu::Count); ++m) {
    const auto menu = static_cast<ResultMenu>(m);
    for (const ResultMenuRow& row : resultMenuRows(menu)) {
      if (const std::string_view topic = resultItemTopic(menu, row.id); !topic.empty()) {
        EXPECT_TRUE(file->find(PrompterMode::Automatic, std::string(topic))) << row.caption << ": " << topic;
      }
    }
    if (const std::string_view topic = modeButtonTopic(menu); !topic.empty()) {
      EXPECT_TRUE(file->find(PrompterMode::Automatic, std::string(topic))) << topic;
    }
  }
  EXPECT_EQ(resultItemTopic(ResultMenu::Reactions, ModeItem::MomUtwier), "Reakcje/Momenty utwierdzenia");
  EXPECT_EQ(resultItemTopic(ResultMenu::Forces, ModeItem::UsunZmiany), "");
}

}  // namespace
}  // namespace tarvo::test
