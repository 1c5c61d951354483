#pragma once
// The read-out of a load distribution: the beam line loads of every scheme
// of the chosen group at once and, at each picked bar, the number (and, as
// chosen, the name and the load values) of the scheme that loads it; the
// same labels carry the group numbers the distribution command places.

#include <cstddef>
#include <vector>

#include "jobfiles/load_type_records.h"

#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/drawing/readout_labels.h"

namespace tarvo {

void DrawSchemeNumberReadout(DrawContext& c);
void DrawLoadTypeLegend(DrawContext& c);
// Appends the title and value lines of load `index` (0-based) of
// SchemeBeamLineLoads to `label`.
void DescribeBarLineLoad(const EditorState& s, std::size_t index, LabelLines& label);
// The same with the types of <job>.TYL already read.
void describeBarLineLoad(const EditorState& s, const std::vector<TLineLoadTypeRec>& types, std::size_t index,
                         LabelLines& label);

}  // namespace tarvo
