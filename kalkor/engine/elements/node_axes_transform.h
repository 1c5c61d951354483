#pragma once
// Turning a bar's element matrices from its local axes into the axes of its
// end nodes. The node axes are inputs: who reads the nodal systems decides
// them, this routine only applies them.

#include <optional>

#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// Axes of the two end nodes (rows = node axes in global components); empty
// means the node uses the global axes.
struct EndNodeAxes {
  std::optional<Mat3> first;
  std::optional<Mat3> second;
};

// With T the block-diagonal matrix of (freedoms per node / 3) copies of
// barAxes x transpose(first node axes), then as many of the second node's,
// the stiffness becomes transpose(T) K T and the force matrix F T. Only the
// leading 2 x dofPerNode part of each matrix is touched.
void TransformToNodeAxes(BarElement& element, const Mat3& barAxes, const EndNodeAxes& nodeAxes);

}  // namespace tarvo
