#pragma once
// The side button "Wariant": what PopupMenuWariant shows and the items of
// its added variants and multipliers; the choice of the shown variant
// itself is the results core's.

#include <string>
#include <vector>

#include "postra/core/combination/variant_choice.h"

namespace tarvo {

struct VariantMenuItem {
  std::string caption;
  std::int32_t variant = 0;  // the variant the item stands for; B + A + 1 for ".Nowy"
};

// Visibility of the items of PopupMenuWariant and the two submenus.
struct VariantMenu {
  bool choiceShown = false;          // "Wybór wariantu"
  bool defineShown = false;          // "Definiuj dodany"
  bool componentsShown = false;      // "Lista składników"
  bool deleteCurrentShown = false;   // "Usuń aktualny"
  bool deleteAddedShown = false;     // "Usuń dodane"
  bool factorKindShown = false;      // "Obliczeniowe", "Charakterystyczne"
  bool multiplierShown = false;      // "Mnożnik obc.."
  bool multiplierListShown = false;  // "Lista mnożników"
  std::vector<VariantMenuItem> choices;  // submenu of "Wybór wariantu"
  std::vector<VariantMenuItem> added;    // submenu of "Definiuj dodany"
};

// Leaves the envelope for the variant shown before it (reloading it), then
// describes the menu. Failed when the reload reported a missing or damaged
// file.
VariantLoad ShowVariantMenu(ResultsState& state, ResultsContext& context, VariantMenu& menu);
// An item of "Definiuj dodany": added variant `variant` is to be redefined
// or, for ".Nowy", defined; the window then opens "Wariant dodany".
void AddedVariantItemClick(ResultsState& state, std::int32_t variant);
// "Mnożnik obc..": the dialog of one variant's multipliers and attributes;
// gives its caption. The dialog itself comes with its own command.
std::string ShowMultipliersDialog(ResultsState& state);

}  // namespace tarvo
