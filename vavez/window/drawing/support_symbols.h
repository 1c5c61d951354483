#pragma once
// The supports on the sketch: one line per fixed component along the
// support's axes, silver where the current scheme switches the component
// off, the marks of the supports the model check found faulty, and the
// stiffness read-out of picked support nodes.

#include <cstdint>
#include <vector>

#include "common/geometry/mat3.h"
#include "common/picture/label_placement.h"
#include "jobfiles/support_records.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// Screen axes of symbols at a node (column k holds the screen direction of
// axis k, row 0 screen x, row 1 screen y up).
struct ScreenAxes {
  Mat3 m;
  bool ok = false;  // built from a system or a turn, not the global axes
};

// The nodal systems the drawing uses: the model's, or <job>.KIW when the
// model holds none yet (a missing file: none).
std::vector<TNodalSystemRec> nodalSystemsForDrawing(const EditorState& s);
// Node n's 1-based place of its last record in `systems` (0: none), per node.
std::vector<std::int32_t> nodeSystemMap(const std::vector<TNodalSystemRec>& systems, std::int32_t nodeCount);

// The axes of a support: turned about Z, or in the node's nodal system
// (`systemNumber`, its 1-based place in `systems`, 0 for none), else the view's.
ScreenAxes GetSupportAxes(const EditorState& s, const std::vector<TNodalSystemRec>& systems,
                          std::int32_t systemNumber, const TSupportRec& support);

void DrawSupportIcons(DrawContext& c);
// What DrawSupportIcons draws at the nodes, for numbers to keep clear of.
void addSupportIconExtents(const DrawContext& c, LabelObstacles& into);
void DrawSupportReadout(DrawContext& c);

}  // namespace tarvo
