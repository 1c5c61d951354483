/*
 * Turns the subsoil elements under active bars into spring records, with half of a bar's contact
 * area lumped at each end node. The contact width comes from the section's outline, the bedding
 * from the subsoil type and the directions from the bar's axes. Elements without a bar in the
 * model are skipped, while a section or type number outside its table still gives a record, but
 * without stiffness. Those numbers count from 1, as bar positions do.
 */
#include "kalkor/engine/elements/foundation_elements.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/byte_codec.h"

namespace tarvo {

SectionExtent sectionExtent(const TSectionRec& section) {
  const int n = section.usableOutlinePoints();
  if (n == 0) {
    // An area of 900 becomes 0.09 m² and a side of 0.3 m; the clamp keeps a negative area from
    // giving NaN.
    const double side = std::sqrt(std::max(section.area, 0.0) / 1e4);
    return {side, side};
  }
  double xmin = section.outline[0].x, xmax = xmin, ymin = section.outline[0].y, ymax = ymin;
  for (int i = 1; i < n; ++i) {
    xmin = std::min(xmin, section.outline[i].x);
    xmax = std::max(xmax, section.outline[i].x);
    ymin = std::min(ymin, section.outline[i].y);
    ymax = std::max(ymax, section.outline[i].y);
  }
  return {(xmax - xmin) / 1000, (ymax - ymin) / 1000};
}

std::size_t subsoilNormalDirection(ModelKind kind) {
  return kind == ModelKind::Grillage || kind == ModelKind::Plate || kind == ModelKind::Solid ? 2 : 1;
}

namespace {

// The bar's axes as for a frame bar, except that only the positive axis
// codes give a reference vector.
Mat3 foundationAxes(const CalcModel& model, const CalcBar& bar) {
  CalcBar oriented = bar;
  // Cleared on a copy, so the bar in the model keeps its own code.
  if (oriented.bar.axisCode > 3) oriented.bar.axisCode = 0;
  return model.barAxes(oriented);
}

}  // namespace

std::vector<TFoundationElementRec> BuildFoundationElements(const CalcModel& model, std::uint8_t subsoilKind,
                                                           const std::vector<TSectionRec>& sections,
                                                           const std::vector<TSubsoilElementRec>& elements,
                                                           const std::vector<TSubsoilTypeRec>& types) {
  std::vector<TFoundationElementRec> records;
  if (subsoilKind != kWinklerSubsoilKind || !isBarModel(model.kind)) return records;
  const bool nodeAxes = model.anyNodeAxes();
  for (const TSubsoilElementRec& element : elements) {
    const std::int32_t position = model.barPosition(element.bar);
    if (position == 0) continue;
    const CalcBar& bar = model.bars[static_cast<std::size_t>(position - 1)];
    TFoundationElementRec r;
    r.nodeCount = 2;
    r.subsoilType = element.subsoilType;
    r.element = element.bar;
    const std::int32_t ends[2] = {bar.bar.firstNode, bar.bar.secondNode};
    for (std::size_t n = 0; n < 2; ++n) {
      const EquationSix& eq = model.equationsOf(ends[n]);
      // The springs act on displacements, so the first three of a node's six equations are enough.
      r.equations[n] = {eq[0], eq[1], eq[2]};
      r.directions[n] = Mat3::identity();
    }
    const double L = norm(model.barAxis(bar));
    r.length = L;
    // A bar of zero length has no axis to take directions from, so the identity set above stays.
    if (L > 0) {
      double B = 0;
      const std::uint8_t s = bar.bar.section;
      if (s >= 1 && s <= sections.size()) {
        const SectionExtent extent = sectionExtent(sections[s - 1u]);
        // A quarter turn lays the section on its side: 0.3 m wide and 0.5 m high, it then rests on
        // 0.5 m.
        B = (bar.bar.quarterTurns == 1 || bar.bar.quarterTurns == 3) ? extent.height : extent.width;
      }
      double C = 0;
      bool tangential = false;
      if (element.subsoilType >= 1 && element.subsoilType <= types.size()) {
        const TSubsoilTypeRec& type = types[element.subsoilType - 1u];
        C = type.bedding;
        tangential = type.tangential != 0;
      }
      // C [MPa/m] x 1000 = kN/m³ over the node's half of the contact area.
      const double k = B * C * 1000 * L / 2;
      const Mat3 axes = foundationAxes(model, bar);
      for (std::size_t n = 0; n < 2; ++n) {
        // With B 0.5 m, C 20 and L 4 m each node gets an area of 1 m² and a k of 20000 kN/m.
        r.areas[n] = B * L / 2;
        r.stiffness[n] = {0, 0, 0};
        if (tangential)
          r.stiffness[n] = {k, k, k};
        else
          r.stiffness[n][subsoilNormalDirection(model.kind)] = k;
        // Local directions from node-axes displacements: T transpose(R).
        const std::optional<Mat3> own = nodeAxes ? model.ownAxes(ends[n]) : std::nullopt;
        r.directions[n] = own ? multiplyTransposed(axes, *own) : axes;
      }
    }
    records.push_back(r);
  }
  return records;
}

}  // namespace tarvo
