#pragma once
// What the text import holds between reading its files and "OK": the
// imported nodes, direction points and bars, the checks on them, the
// transformations of their coordinates, and their appending to the model.

#include <optional>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"
#include "vavez/core/text_model_files.h"

namespace tarvo {

struct TextImport {
  TextNodes geometry;
  TextBars bars;
};

// "Węzły muszą być w płaszczyźnie XZ" (kinds 1, 4: Y extent above 1 mm) or
// "... XY" (kinds 5, 7, 9: Z extent); nothing when the nodes fit the plane.
std::optional<std::string> planeTestMessage(ModelKind kind, const std::vector<TNodeRec>& nodes);

// Nodes read against the highest node the bars name.
enum class NodeBarFit { Enough, TooFew, TooMany };
NodeBarFit checkNodesAgainstBars(const TextImport& import);

// The range labels of the " Model " group: "X - (min / max)m"; `end` says
// whether ")m" or ")" closes it.
enum class RangeEnd { Metres, Bare };
std::string rangeLabel(char axis, const std::vector<TNodeRec>& nodes, RangeEnd end, const NumberFormat& format);
// After "0,0,0": "X - (0 / extent)m".
std::string originRangeLabel(char axis, const std::vector<TNodeRec>& nodes, RangeEnd end, const NumberFormat& format);

// Transformations acting on nodes and direction points alike; axis 0, 1, 2.
void shiftImport(TextImport& import, int axis, double by);
void divideImportByTen(TextImport& import);
void moveImportToOrigin(TextImport& import);

// Appends the import after the model's nodes, direction points and bars
// (node, point and section offsets; default axis codes from the beam kind
// on; stub sections "Nr: n" in .PRZ up to the new section count) and writes
// .WEZ, .KIE, .BEL, .PRZ and the header as one set. Refused, with the line
// named and nothing changed: a node that no imported node answers, a
// section beyond 255 once offset, and a direction point that no imported
// point answers.
Status appendTextImport(ModelStore& store, const TextImport& import);

}  // namespace tarvo
