#pragma once
// The calculation model as the element, support, subsoil, correction and
// load routines see it: plain tables filled once per run from the node tables
// already in memory and the active bars of .BES (calc_model_builder.h). The
// routines take these tables instead of reading the files themselves, so
// they are tested on small models built in code.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry/bar_transformation.h"
#include "jobfiles/codes.h"
#include "jobfiles/geometry_records.h"
#include "kalkor/engine/elements/default_axes_rule.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

using EquationSix = std::array<std::int32_t, 6>;  // UX, UY, UZ, RX, RY, RZ; 0 = no equation

// One active bar: its place in the extended bar table and its bar record,
// whose first and second node fields hold calculation node numbers.
struct CalcBar {
  std::int32_t number = 0;     // bar number in the extended bar table
  double lengthRatio = 1;      // uncut / shortened length of a model bar, 1 for a segment bar
  TBarRec bar;
};

// Own axes of a calculation node.
struct CalcNodeAxes {
  std::optional<Mat3> axes;  // rows = node axes in global components; empty = global axes
  // A system the user gave the node; false for systems generated for the
  // solver, which fix the axes of the results but do not turn loads given
  // at the node.
  bool userSystem = false;
};

struct CalcModel {
  ModelKind kind = ModelKind::PlaneFrame;
  bool planeInXZ = false;                    // header byte 242
  std::vector<std::int32_t> nodeMap;         // model node n at n - 1: calculation node, 0 = none
  std::vector<Vec3> coords;                  // calculation node k at k - 1 [m]
  std::vector<EquationSix> equations;        // calculation node k at k - 1
  std::vector<CalcNodeAxes> nodeAxes;        // per calculation node; empty when no node has own axes
  std::vector<CalcBar> bars;                 // active bars in .BES order
  std::vector<std::int32_t> barMap;          // bar b at b - 1: 1-based .BES position, 0 = not active
  std::vector<Vec3> directionPoints;         // .KIE point p at p - 1 [m]

  std::size_t calcNodeCount() const { return coords.size(); }
  // 0 for a node that is no calculation node or out of range.
  std::int32_t calcNode(std::int32_t modelNode) const;
  // 0 for a bar that is not active or out of range.
  std::int32_t barPosition(std::int32_t barNumber) const;
  const Vec3& coord(std::int32_t calcNode) const { return coords[static_cast<std::size_t>(calcNode - 1)]; }
  const EquationSix& equationsOf(std::int32_t calcNode) const {
    return equations[static_cast<std::size_t>(calcNode - 1)];
  }
  // Own axes of a node, empty for a node in global axes.
  std::optional<Mat3> ownAxes(std::int32_t calcNode) const;
  bool anyNodeAxes() const;
  bool isTruss() const { return kind == ModelKind::PlaneTruss || kind == ModelKind::SpaceTruss; }
  DefaultAxesRule axesRule() const { return {kind, planeInXZ}; }

  // Bar end nodes and the vector from the first to the second.
  Vec3 barAxis(const CalcBar& b) const { return coord(b.bar.secondNode) - coord(b.bar.firstNode); }
  // The local axes the element phase gives the bar: axis code 1..6, else its
  // direction point, else the model kind's default.
  Mat3 barAxes(const CalcBar& b) const;
  // The model kind's default axes, whatever the bar's code or point.
  Mat3 defaultBarAxes(const CalcBar& b) const;
};

}  // namespace tarvo
