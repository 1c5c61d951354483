#include "postra/core/state/force_components.h"

#include <array>

namespace tarvo {

namespace {

using I = ModeItem;
struct Component {
  ModeItem item;
  std::string_view name;  // the item's caption
};
using Names = std::array<Component, 6>;  // the items of codes 1..6

// The solver keeps the shear and the bending moment of every planar kind
// at codes 2 and 6, a grillage too (a computed grillage cantilever shows
// them there).
constexpr Names kInPlane = {{{I::N, "N"}, {I::T, "T"}, {I::Tz, "Tz"}, {I::Ms, "Ms"}, {I::My, "My"}, {I::Mg, "Mg"}}};
constexpr Names kSpace = {{{I::N, "N"}, {I::Ty, "Ty"}, {I::Tz, "Tz"}, {I::Ms, "Ms"}, {I::My, "My"}, {I::Mz, "Mz"}}};

const Names& namesOf(ModelKind kind) {
  switch (kind) {
    case ModelKind::StraightBeam:
    case ModelKind::PlaneFrame:
    case ModelKind::Grillage: return kInPlane;
    default: return kSpace;
  }
}

int codeIn(const Names& names, ModeItem item) {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k].item == item) return static_cast<int>(k) + 1;
  return 0;
}

}  // namespace

int forceComponentCode(ModelKind kind, ModeItem item) {
  for (const Names* names : {&namesOf(kind), &kSpace, &kInPlane})
    if (const int code = codeIn(*names, item); code > 0) return code;
  return 0;
}

std::string_view forceComponentName(ModelKind kind, int code) {
  if (code < 1 || code > 6) return {};
  return namesOf(kind)[static_cast<std::size_t>(code - 1)].name;
}

}  // namespace tarvo
