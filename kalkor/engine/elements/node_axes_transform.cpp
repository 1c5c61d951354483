/*
 * Turns a bar's stiffness and force matrices in place from bar axes to the axes of its end nodes.
 * The same list of 3 x 3 blocks serves both: the stiffness is multiplied from both sides, the
 * force matrix from the right only, so its rows remain forces in bar axes while its columns take
 * node displacements.
 */
#include "kalkor/engine/elements/node_axes_transform.h"

#include <vector>

namespace tarvo {

namespace {

// Block b (3 x 3) of the block-diagonal T.
std::vector<Mat3> blocks(const Mat3& barAxes, const EndNodeAxes& nodeAxes, int dofPerNode) {
  // Without node axes the second factor would be the identity, so barAxes is used directly.
  const Mat3 a = nodeAxes.first ? multiplyTransposed(barAxes, *nodeAxes.first) : barAxes;
  const Mat3 b = nodeAxes.second ? multiplyTransposed(barAxes, *nodeAxes.second) : barAxes;
  // With 6 freedoms per node the block appears twice, once for translations and once for
  // rotations.
  const int perNode = dofPerNode / 3;
  std::vector<Mat3> t;
  for (int i = 0; i < perNode; ++i) t.push_back(a);
  for (int i = 0; i < perNode; ++i) t.push_back(b);
  return t;
}

// M T for the leading `rows` rows and the block columns of T.
void multiplyRight(Matrix12& m, int rows, const std::vector<Mat3>& t) {
  for (int r = 0; r < rows; ++r)
    for (std::size_t b = 0; b < t.size(); ++b) {
      const int c0 = static_cast<int>(3 * b);
      // Each result needs all three old entries, so they are overwritten only after the sum is
      // complete.
      double out[3] = {0, 0, 0};
      for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) out[c] += m(r, c0 + k) * t[b](k, c);
      for (int c = 0; c < 3; ++c) m(r, c0 + c) = out[c];
    }
}

// transpose(T) M for the leading `cols` columns.
void multiplyLeftTransposed(Matrix12& m, int cols, const std::vector<Mat3>& t) {
  for (int c = 0; c < cols; ++c)
    for (std::size_t b = 0; b < t.size(); ++b) {
      const int r0 = static_cast<int>(3 * b);
      double out[3] = {0, 0, 0};
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[r] += t[b](k, r) * m(r0 + k, c);
      for (int r = 0; r < 3; ++r) m(r0 + r, c) = out[r];
    }
}

}  // namespace

void TransformToNodeAxes(BarElement& element, const Mat3& barAxes, const EndNodeAxes& nodeAxes) {
  const int d = element.matrices.dofPerNode;
  const auto t = blocks(barAxes, nodeAxes, d);
  multiplyRight(element.matrices.stiffness, 2 * d, t);
  multiplyLeftTransposed(element.matrices.stiffness, 2 * d, t);
  multiplyRight(element.forces.forces, Matrix12::kOrder, t);
}

}  // namespace tarvo
