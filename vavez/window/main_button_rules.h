#pragma once
// Which main buttons of the model editor are enabled, coloured as holding
// data, and shown, from the job as it stands. The window applies the result;
// the rules are kept apart so they read as one table each.

#include <array>
#include <optional>

#include "vavez/core/main_panel_buttons.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// What the rules read besides the header.
struct JobButtonFacts {
  bool autoPackExists = false;  // "AutoPack.OGL" in the job folder
  bool subsoilElements = false;  // <job>.EGR
  bool subsoilSprings = false;   // <job>.WGR
  bool removedDofs = false;      // <job>.WIE
  bool dependentNodes = false;   // <job>.ZAL
  bool masses = false;           // <job>.MAS
  bool staticResults = false;    // <job>.PRS
  bool dynamicResults = false;   // <job>.PRD
  bool everyBarHasSection = true;
  bool shownBarHasHinge = false;  // a shown bar with an end-hinge code 1..99
};
JobButtonFacts jobButtonFacts(const ModelStore& store);

struct ButtonStates {
  std::array<bool, kMainButtonCount> values{};
  bool operator[](MainButton b) const { return values[static_cast<std::size_t>(b)]; }
  bool& operator[](MainButton b) { return values[static_cast<std::size_t>(b)]; }
};

// The buttons whose enabled state EnableMainButtons sets ("Osie" and
// "Powiększ" follow their own commands).
bool isEnabledByMainRule(MainButton button);

// The enabled state of every main button ("Rysuj" by `drawEnabled`, the
// others by `enabled` and the job).
ButtonStates mainButtonsEnabled(bool enabled, bool drawEnabled, const TJobHeaderRec& header,
                                const JobButtonFacts& facts, bool loadsPanelShown);

struct DataButtonMarks {
  ButtonStates purple;  // buttons whose data exist
  // Visibility set by the marks; nothing where they leave it as it is.
  std::array<std::optional<bool>, kMainButtonCount> visible{};
  const char* menuHint = "";
  std::optional<bool> visibility(MainButton b) const { return visible[static_cast<std::size_t>(b)]; }
};
DataButtonMarks dataButtonMarks(const TJobHeaderRec& header, const JobButtonFacts& facts, bool menuDown);

}  // namespace tarvo
