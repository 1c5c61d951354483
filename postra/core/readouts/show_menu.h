#pragma once
// `PrepareShowMenu`: what the show menu ("Pokaż") offers each time it opens,
// from the job's files, its header and the state: one row per item of the
// menu that the preparation touches, in the order of its steps.

#include <optional>
#include <string>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

struct ShowMenuItem {
  const char* objectName;  // the item's row of kPopupMenuPokaz and its submenus
  bool visible = true;
  std::optional<bool> checked;  // left as it is when empty
  std::string caption;          // left as it is when empty
};

// Also forgets the "Pokaż wsp." tick without coordinate read-outs and keeps
// the visibility of "Gabaryty", which "Wymiary" follows at the next opening.
std::vector<ShowMenuItem> PrepareShowMenu(ResultsState& state);

}  // namespace tarvo
