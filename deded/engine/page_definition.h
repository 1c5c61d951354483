#pragma once
// The definition a page's controls give: the window gathers the values of
// the page's controls by their names and these tables turn them into
// `CurrentDefinition`, so the rules live in one place without widgets.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "deded/engine/section_state.h"

namespace tarvo::deded {

// Values of a page's controls by control name ("RadioGroupWalc",
// "ComboBoxWalc", "EditH"); a name not given reads as 0, empty or unchecked.
// On the composite and arbitrary pages the pending mirror and Enter commands
// are given as the ticks "MirrorX", "MirrorY" and "ForceRebuild".
struct PageControls {
  std::map<std::string, int, std::less<>> index;         // radio groups and item indices
  std::map<std::string, std::string, std::less<>> text;  // edits and list texts
  std::map<std::string, bool, std::less<>> checked;      // check boxes and commands
  std::set<std::string, std::less<>> available;          // controls shown and enabled, where a rule asks

  int indexOf(std::string_view name) const;
  std::string textOf(std::string_view name) const;
  bool isChecked(std::string_view name) const;
  bool isAvailable(std::string_view name) const;
};

struct PageDefinition {
  TSectionDefRec definition;
  // The rolled page's round tube sets "RadioGroupCienki" to this item.
  std::optional<int> roundTubeWallItem;
};

// The definition of page `pageState` from its controls. `current` is kept
// (and only its page set) on the sets page and while "Wzory ścisłe" is
// shown; otherwise the definition starts empty. The ribbed-plate page's
// own fields are filled by that page.
PageDefinition definitionFromPage(std::int32_t pageState, const PageControls& controls, const TSectionDefRec& current,
                                  bool exactFormulasShown);

}  // namespace tarvo::deded
