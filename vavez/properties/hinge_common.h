#pragma once
// What the hinge commands share between their units: the job's number
// format, writing a set of files with the header, and the pick flags.

#include <vector>

#include "platform/core/file_set_commit.h"
#include "vavez/properties/hinges.h"

namespace tarvo::hinges {

NumberFormat formatOf(const HingeContext& c);

// Commits `set` with the header in memory; on failure the header and the
// bar table go back to `header` and `bars`, and the error is shown.
bool commitWithHeader(HingeContext& c, FileSetCommit& set, const TJobHeaderRec& header,
                      const std::vector<TBarRec>& bars);
// The bar file as the table stands, every bar (hidden ones too).
void stageBars(const ModelStore& store, FileSetCommit& set);
void putBars(ModelStore& store, const std::vector<TBarRec>& bars);

void setPickable(ModelStore& store, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars);
void applySelectionTool(EditorState& s);
// Bars on the sketch that carry a hinge.
bool hingedBarOnScreen(const EditorState& s);
void drawMarksOrModel(HingeContext& c);

}  // namespace tarvo::hinges
