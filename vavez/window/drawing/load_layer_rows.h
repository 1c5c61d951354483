#pragma once
// The read-outs of supports, masses, loads and boundary conditions as rows
// (dispatcher row, pending flag, its slot in its family, routine): the pick dispatcher calls
// a row's slot at each pick step while its flag is on, and the redraw draws
// the routine at every repaint while that flag is on, so the slot only has to
// repaint.

#include <functional>
#include <vector>

#include "vavez/state/pick_flags.h"
#include "vavez/state/editor_state.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

struct ReadoutRow {
  const char* id;  // the dispatcher's row, "R4"
  bool PickFlags::*flag;
  std::function<void()>& (*slot)(EditorState&);
  void (*layer)(DrawContext&);
};

// Rows R4, R6 and R9 to R19, in that order.
const std::vector<ReadoutRow>& loadReadoutRows();

// Fills each row's slot with `repaint`.
void registerLoadReadouts(EditorState& state, const std::function<void()>& repaint);

}  // namespace tarvo
