#pragma once
// The loads of the current scheme over the model, one layer per load kind
// the scheme holds, each scaled on its own: the largest value of a kind among
// the items drawn gets the reference length of its symbol. This unit draws
// the order and the point loads: the self-weight mark, concentrated forces
// and moments, forces of rotational motion and initial displacements.

#include <optional>
#include <vector>

#include "jobfiles/load_records.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawLoads(DrawContext& c);
void DrawSelfWeightSymbol(DrawContext& c);
void DrawNodalForces(DrawContext& c);
// The forces of a table that is not the scheme's own (the rotation forces).
void drawNodalForceTable(DrawContext& c, const std::vector<TNodalForceRec>& forces);
void DrawRotationForces(DrawContext& c);
void DrawInitialDisplacements(DrawContext& c);

// Node masses in kg from the bars' materials and sections and <job>.MAS;
// none when the contours of a tapered section cannot be read.
std::optional<std::vector<double>> nodeMasses(const EditorState& s);

}  // namespace tarvo
