#pragma once
// The composition of a read-only job derived from a load variant: the
// variant it came from, the multipliers of the primary schemes, the load
// kinds of its scheme and the X, Y, Z sums of its loads by kind (kN).

#include <array>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

enum class CompositionRow { SelfWeight, NodalForces, LineLoads, SurfaceLoads };

struct SchemeComposition {
  std::string variantLine;               // "Był to wariant bazowy: 3", "Był to war.dodany: 2 złożony z:"
  bool listShown = false;                // an added variant: the multiplier list is shown
  std::vector<std::string> factorLines;  // "k/multiplier" for every multiplier that is not 0
  std::string schemeName;                // scheme 1
  // The kinds scheme 1 holds, in the dialog's order: self weight, forces,
  // line loads, surface loads, thermal, shrinkage, tensioning, initial
  // displacements.
  std::array<bool, 8> kinds{};
  // Sums per row of CompositionRow, X Y Z in kN; empty when none are shown
  // (a section file could not be read, or an added variant lacks .DEF).
  std::vector<std::array<double, 3>> sums;
};

// Reads what the dialog shows. A file that cannot be read is reported
// through `ui` and leaves the sums out.
SchemeComposition composeSchemeLoads(const EditorState& s, UserInterface& ui, const NumberFormat& format);

// A sum as the dialog shows it: four decimals and " kN", empty for 0.
std::string compositionSumText(double value, const NumberFormat& format);

}  // namespace tarvo
