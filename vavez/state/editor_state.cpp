#include "vavez/state/editor_state.h"

namespace tarvo {

std::array<std::string, 6> componentNamesFor(int modelKind) {
  std::array<std::string, 6> names{"X", "Y", "Z", "Xx", "Yy", "Zz"};
  if (modelKind == 7) names[0] = "R";
  return names;
}

std::array<bool, 3> coordinateEditMaskFor(int modelKind) {
  std::array<bool, 3> mask{true, true, true};
  if (modelKind == 3 || modelKind == 5 || modelKind == 7 || modelKind == 8 || modelKind == 9) mask[2] = false;
  if (modelKind == 1 || modelKind == 4) mask[1] = false;
  return mask;
}

}  // namespace tarvo
