#include "vavez/state/editor_state.h"

namespace tarvo {

std::array<std::string, 6> componentNamesFor(ModelKind kind) {
  std::array<std::string, 6> names{"X", "Y", "Z", "Xx", "Yy", "Zz"};
  if (kind == ModelKind::Axisymmetric) names[0] = "R";
  return names;
}

std::array<bool, 3> coordinateEditMaskFor(ModelKind kind) {
  std::array<bool, 3> mask{true, true, true};
  if (liesInXY(kind)) mask[2] = false;
  if (isPlaneBarModel(kind)) mask[1] = false;
  return mask;
}

}  // namespace tarvo
