#pragma once
// The side button "Obwiednia": what PopupMenuObwiednia shows and ticks and
// the handlers of its envelope options, each ending with the switch to the
// envelope of the results core.

#include <string>
#include <vector>

#include "postra/core/combination/variant_choice.h"

namespace tarvo {

struct EnvelopeSetItem {
  std::string caption;
  int index = 0;  // the set the item stands for
  bool checked = false;
};

// What PopupMenuObwiednia shows and ticks.
struct EnvelopeMenu {
  bool togetherShown = true;        // "Pokaż razem"
  bool modeShown = false;           // "Charakterystyczne", "Obliczeniowe"
  bool ruleShown = false;           // "Sumowanie", "Wybór ze stałych", "Wsp.jednoczesności", "Atrybuty i mnożniki.."
  bool setsShown = false;           // "Zestaw atrybutów"
  bool deleteSetsShown = false;     // "Usuń zestawy"
  bool deleteCurrentSetShown = false;  // "Usuń aktualny"
  std::vector<EnvelopeSetItem> sets;   // submenu of "Zestaw atrybutów"
};

// Whether the shown result is a colour map or isolines, which show one
// extreme only; the picture subsystem tells.
struct EnvelopeMenuContext {
  bool singleExtentPicture = false;
};

// The side button: offers to make the (-) factors of variable, conditional
// and dependent variants equal to their (+) factors (rewriting the current
// set's block in place), then fixes the ticks of the rule and the extent
// and describes the menu.
EnvelopeMenu ShowEnvelopeMenu(ResultsState& state, ResultsContext& context, EnvelopeMenuContext picture = {});

// The handlers of the option items; each ends with the switch.
VariantLoad chooseEnvelopeExtent(ResultsState& state, ResultsContext& context, EnvelopeExtent extent);
VariantLoad chooseEnvelopeMode(ResultsState& state, ResultsContext& context, EnvelopeMode mode);
VariantLoad chooseEnvelopeRule(ResultsState& state, ResultsContext& context, EnvelopeRule rule);
// "Wsp.jednoczesności": kept in the header; the combination does not read it.
void toggleSimultaneity(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
