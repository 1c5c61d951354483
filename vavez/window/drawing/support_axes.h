#pragma once
// Screen axes of symbols at a node: of its nodal system, or of its support
// (turned about Z, or in the node's nodal system). A matrix's column k holds
// the screen direction of axis k (row 0 screen x, row 1 screen y up).

#include <cstdint>
#include <vector>

#include "common/geometry/mat3.h"
#include "jobfiles/support_records.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

struct ScreenAxes {
  Mat3 m;
  bool ok = false;  // built from a system or a turn, not the global axes
};

// The nodal systems the drawing uses: the model's, or <job>.KIW when the
// model holds none yet (a missing file: none).
std::vector<TNodalSystemRec> nodalSystemsForDrawing(const EditorState& s);
// Node n's 1-based place of its last record in `systems` (0: none), per node.
std::vector<std::int32_t> nodeSystemMap(const std::vector<TNodalSystemRec>& systems, std::int32_t nodeCount);

// The screen axes of a nodal system; the view's axes when they cannot be formed.
ScreenAxes nodalSystemScreenAxes(const EditorState& s, const TNodalSystemRec& system);
// `systemNumber` is the node's 1-based place in `systems`, 0 for none.
ScreenAxes GetSupportAxes(const EditorState& s, const std::vector<TNodalSystemRec>& systems,
                          std::int32_t systemNumber, const TSupportRec& support);

}  // namespace tarvo
