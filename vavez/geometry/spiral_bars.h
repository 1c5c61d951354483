#pragma once
// "Dodaj spiralę..": a chain of nodes and bars along a helix or a growing
// spiral about an axis through two picked nodes, starting at a third. The
// same three picks and dialog carry the duplication along a spiral, which
// this command hands to CreateMotifCopies. The arithmetic (spiralPoints,
// totalSpiralAngle, spiralRefusal) takes no model, so it is checked alone.

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/geometry/curve_settings.h"
#include "vavez/geometry/motif_transforms.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The points of the spiral from the picks (start, axis origin, axis end) in
// chain order, and per bar the point 1 m further along the axis from its
// end node. Nothing when the picks lie on one line or a step by length
// has no angle.
struct SpiralChain {
  std::vector<Vec3> points;
  std::vector<Vec3> directions;  // directions[i - 1] for the bar ending at points[i]
};
std::optional<SpiralChain> spiralPoints(const SpiralSettings& settings, const std::array<Vec3, 3>& picks);

// What the total angle edit shows, degrees: the count times the angle, or
// by length the sum of `count` steps from `radius`. Nothing when the
// radius is not above 0 or a step fails.
struct SpiralDivision {
  bool byLength = false;
  double angle = 0;   // degrees per element
  double length = 0;  // m
  double radius = 0;  // start radius, m
  std::int32_t count = 0;
  bool logarithmic = false;
  double growth = 0;  // % or m per turn
};
std::optional<double> totalSpiralAngle(const SpiralDivision& division);

// Why the dialog's "OK" cannot take the values.
enum class SpiralRefusal { None, ZeroRadius, ZeroLength, TooLong };
SpiralRefusal spiralRefusal(const SpiralDivision& division);

// The duplication's values of the dialog's.
SpiralCopy spiralCopyOf(const SpiralSettings& settings);

// What TFormSpirala is opened with.
struct SpiralDialogRequest {
  double pickRadius = 0;     // the first pick's distance from the axis, m
  bool duplication = false;  // the duplication's motif is carried
  bool planeElements = false;  // plane elements of a 3D object are carried
};
// TFormSpirala on the kept settings: true on "OK" with them rewritten.
using SpiralDialog = std::function<bool(SpiralSettings& settings, const SpiralDialogRequest& request)>;

class SpiralBarsCommand {
 public:
  // `duplicate` makes the duplication's copies along the spiral.
  SpiralBarsCommand(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                    SpiralDialog dialog = {}, std::function<void(const SpiralCopy&)> duplicate = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)), duplicate_(std::move(duplicate)) {}

  void StartSpiral();
  // The third point is picked: the dialog, then the spiral or the copies.
  void AddSpiralBars();
  void GenerateSpiralBars();

 private:
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  SpiralDialog dialog_;
  std::function<void(const SpiralCopy&)> duplicate_;
};

}  // namespace tarvo
