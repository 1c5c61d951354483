#pragma once
// What the switching and nonlinear-support commands share of their node
// picks: the supports they work on, the nodes a pick gave, and which nodes
// may be picked.

#include <cstdint>
#include <vector>

#include "vavez/properties/boundary_context.h"

namespace tarvo {

// The supports of .POD as the header counts them; none, after telling the
// user, when the file cannot be read.
std::vector<TSupportRec> filedSupports(BoundaryContext& c);
// The selection tool applied; the picked nodes within the model, each once,
// in pick order.
std::vector<std::int32_t> pickedNodes(BoundaryContext& c);
void setPickableNodes(ModelStore& store, std::vector<std::uint8_t> nodes);

}  // namespace tarvo
