#pragma once
// What the "Elementy" menu shows each time it opens: which items, which are
// checked and the caption of "Dł.minimum", from the model kind, the header's
// counts, the bars and the "M" button. The window applies it to the rows of
// its table before it pops the menu up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vavez/state/editor_state.h"

namespace tarvo {

struct MenuItemSetting {
  std::string name;                    // the row's object name
  bool visible = true;
  std::optional<bool> checked;         // nullopt: left as it is
  std::optional<std::string> caption;  // nullopt: the row's own
};

struct ElementsMenuInput {
  bool fullOptions = false;  // "M" down
  std::int32_t undoStep = 0, undoStepMax = 0;
  bool hingeTypesExist = false;  // <job>.TYG
};

std::vector<MenuItemSetting> BuildElementsMenu(const EditorState& state, const ElementsMenuInput& input);

}  // namespace tarvo
