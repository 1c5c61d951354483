#pragma once
// The editor on a loaded portal frame with a force and a line load, with the
// prompter file of the source tree installed, as the walks of its help texts
// want it.

#include <filesystem>

#include "platform/core/program_start.h"
#include "tests/support/help_walker.h"
#include "vavez/app/tests/editor_fixture.h"

namespace tarvo::test {

// The editor's prompter file of the source tree.
inline std::filesystem::path editorPrompterFile() {
  return std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kEditorPrompterFile);
}

// Quotes a topic may hold though no walked dialog shows them, each as
// topic: "caption": the dialog shows them in a use the walk at hand does not
// reach (another use, or another model kind).
inline const QStringList& editorCaptionsOfOtherUses() {
  static const QStringList accepted = {
      "Przekrój/Parametry: \"M\"",  // a section of the section program
      "Pokaż przekrój/Parametry: \"M\"",
      "Podpis rysunku: \"Plik BMP (kolor)\"",  // a figure to a file
      "Podpis rysunku: \"Plik PCX (czarno biały)\"",
      "Podpis rysunku: \"Miejsce\"",
      "Podpis rysunku: \"Kolor\"",  // to the clipboard
      "Drukowanie tabeli: \"Drukuj z bufora\"",  // lines waiting on the page
      // Shown for another model kind than the one walked.
      "Przeguby/Definiowany: \"Obrót wokół X\"",
      "Przeguby/Definiowany: \"Obrót wokół Y\"",
      "Przeguby/Definiowany: \"Obrót wokół Z\"",
      "Przeguby/Definiowany: \"Obrót wokół z`\"",
      "Przeguby/Definiowany: \"Przesuw Z\"",
      "Przeguby/Definiowany: \"Przesuw po X\"",
      "Przeguby/Definiowany: \"Przesuw po Y\"",
      "Przeguby/Definiowany: \"Przesuw po Z\"",
      "Przeguby/Obiektowy: \"Obrót wokół Z\"",
      "Przeguby/Obiektowy: \"Obrót wokół z`\"",
      "Przeguby/Obiektowy: \"Obrót z`(Y)\"",
      "Przeguby/Obiektowy: \"Przesuw Z\"",
      "Przeguby/Obiektowy: \"Przesuw po X\"",
      "Przeguby/Obiektowy: \"Przesuw po Y\"",
      "Przeguby/Obiektowy: \"Przesuw po x`\"",
      "Przeguby/Obiektowy: \"Przesuw po y`\"",
      "Przeguby/Obiektowy: \"Przesuw po z`\"",
      "Przyrosty temperatury: \"Linia odniesienia\"",
      "Przyrosty temperatury: \"Płaszczyzna odniesienia\"",
      "Siły ruchu obrotowego: \"Równoległa do osi Y\"",
      "Siły ruchu obrotowego: \"Równoległa do osi Z\"",
      "Siły ruchu obrotowego: \"W płaszczyźnie XY\"",
      "Siły ruchu obrotowego: \"W płaszczyźnie XZ\"",
      "Skurcze/Opis: \"Linia odniesienia\"",
      "Skurcze/Opis: \"Płaszczyzna odniesienia\"",
      "Stopnie swobody: \"Względem X\"",
      "Stopnie swobody: \"Względem Y\"",
      "Stopnie swobody: \"Względem Z\"",
      "Stopnie swobody: \"względem XY\"",
      "Stopnie swobody: \"względem XZ\"",
      "Stopnie swobody: \"względem YZ\"",
      "Szkody górnicze: \"Liniowe\"",
      "Szkody górnicze: \"Rozpełzanie\"",
      "Temperatura/Pełny opis: \"Linia odniesienia\"",
      "Temperatura/Pełny opis: \"Płaszczyzna odniesienia\"",
      "Temperatura: \"Linia odniesienia\"",
      "Temperatura: \"Płaszczyzna odniesienia\"",
      "Węzły zależne: \"Przesuw Z\"",
      "Węzły zależne: \"Przesuw po Z\"",
      "Węzły/Układy węzłowe: \"Wezeł kierunkowy\"",
      "Węzły/Układy węzłowe: \"Węzły kierunkowe\"",
  };
  return accepted;
}

// The help file held to the walks of its texts and of the commands' opening
// topics once the run ends: each of its topics met by one of them but these,
// which no command of the editor shows. "Wyniki": its button starts the
// results program or asks which results, showing no topic. "Grubości/Zamień"
// and "Ciśnienia/Zamiana": the replace dialog has them for thicknesses and
// pressures, which the editor never replaces. The ball and telescopic
// hinges' own topics: the prompter shows them with "M" up, and the hinge
// menu offers those kinds only with "M" down (the beam hinge's is shown).
inline const QStringList& editorTopicsNotReached() {
  static const QStringList topics = {
      "Wyniki", "Ciśnienia/Zamiana", "Grubości/Zamień", "Przeguby/Kulowy", "Przeguby/Teleskopowy",
      // No command opens the start area on a model that has bars, the one
      // state in which its "?" shows this topic.
      "Dodaj elementy",
  };
  return topics;
}
inline ::testing::Environment* const editorHelpCoverage = ::testing::AddGlobalTestEnvironment(
    new HelpFileCoverage(editorPrompterFile,
                         {QString("EditorHelpCaptions"), QString("EditorHelpCaptionsOfKind"),
                          QString("EditorHelpCaptionsOfPicks"), QString("EditorHelpWalk"), QString("EditorOpeningTopics")},
                         editorTopicsNotReached()));

class InstalledPrompterEditor : public EditorTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(editorPrompterFile(), install.path() / std::string(kEditorPrompterFile));
    settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
    writePortal("RAMA", "Portal", [](JobBuilder& b) {
      b.nodalForce(1, 2, 10, 0, -20);
      b.barLineLoad(1, 2, b.lineLoadType("Ciężar", 0, 0, -5));
    });
  }
  // The editor started afresh on the frame with its full menus; program
  // starts are not run.
  void restart() {
    ASSERT_TRUE(start({job()}));
    window().startProgram = [](const ProgramStart&) { return Status::ok(); };
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }

  TempFolder install;
};

}  // namespace tarvo::test
