/*
 * Turns one active bar into its element record: build() sets aside a bar without length, then
 * takes the truss or frame path by model kind. Each path gathers materials, section values,
 * equation numbers, axial force and node axes into one input for the element routine. The lists of
 * bar positions grow from call to call, while the bending planes belong to the latest build()
 * alone and must be read before the next.
 */
#include "kalkor/engine/elements/bar_matrix_builder.h"

#include "kalkor/engine/elements/frame_bar.h"
#include "kalkor/engine/elements/frame_element.h"
#include "kalkor/engine/elements/truss_element.h"

namespace tarvo {

BarMatrixBuilder::BarMatrixBuilder(DefaultAxesRule rule, std::vector<MaterialValues> materials,
                                   FrameSectionSources sections)
    : rule_(rule), materials_(std::move(materials)), sections_(std::move(sections)) {
  // Guarantees the record 0 that material() falls back on.
  if (materials_.empty()) materials_.emplace_back();
}

bool BarMatrixBuilder::isTruss() const {
  return rule_.kind == ModelKind::PlaneTruss || rule_.kind == ModelKind::SpaceTruss;
}

const MaterialValues& BarMatrixBuilder::material(int number) const {
  // With 3 records, number 2 gives the last one, while 3 and -1 give record 0.
  if (number < 0 || static_cast<std::size_t>(number) >= materials_.size()) return materials_[0];
  return materials_[number];
}

std::optional<BarElement> BarMatrixBuilder::build(const ActiveBar& bar, std::int32_t position) {
  lastBending_ = {};
  // Written as a negation so that a NaN length is caught too.
  if (!(norm(bar.node2 - bar.node1) > 0)) {
    zeroLength_.push_back(position);
    return std::nullopt;
  }
  return isTruss() ? buildTruss(bar) : buildFrame(bar, position);
}

std::optional<BarElement> BarMatrixBuilder::buildTruss(const ActiveBar& bar) {
  const TBarRec& r = bar.bar;
  TrussBarInput in;
  in.axis = bar.node2 - bar.node1;
  in.first = {material(r.material), sections_.entry(r.section).values};
  // A zero in either number means there is no second layer.
  if (r.secondMaterial != 0 && r.secondSection != 0)
    in.second = BarLayer{material(r.secondMaterial), sections_.entry(r.secondSection).values};
  for (int i = 0; i < 3; ++i) {
    in.equations1[i] = bar.equations1[i];
    in.equations2[i] = bar.equations2[i];
  }
  in.axialForce = bar.axialForce;
  in.nodeAxes = bar.nodeAxes;
  return buildTrussElement(in);
}

std::optional<BarElement> BarMatrixBuilder::buildFrame(const ActiveBar& bar, std::int32_t position) {
  const TBarRec& r = bar.bar;
  const Vec3 axis = bar.node2 - bar.node1;
  std::optional<Vec3> point;
  // Taken relative to node 1, like the axis: node 1 at (1,0,0) and a point at (1,0,2) give
  // (0,0,2).
  if (bar.directionPoint) point = *bar.directionPoint - bar.node1;
  const FrameBarAxes axes = frameBarAxes(axis, r.axisCode, point, rule_.axes());
  // The bar is only listed here; it is still built with the axes returned.
  if (!axes.oriented) withoutAxes_.push_back(position);

  const BarSectionChoice first = sections_.firstLayer(
      {r.section, bar.node1, bar.node2, bar.taperPoint, static_cast<double>(r.designLengthOrLimit)});
  if (first.taperFailed) withoutTaper_.push_back(position);

  FrameBarSections sections;
  sections.first = {material(r.material), first.values, first.massArea};
  if (r.secondMaterial != 0 && r.secondSection != 0) {
    const SectionValues& second = sections_.entry(r.secondSection).values;
    sections.second = FrameLayerSource{material(r.secondMaterial), second, second.A};
  }
  sections.rotationCode = r.quarterTurns;
  sections.multipliers = bar.multipliers;
  sections.cable = r.kind == static_cast<std::uint8_t>(BarKind::CableEuler) ||
                   r.kind == static_cast<std::uint8_t>(BarKind::CableLimited);
  const FrameLayers layers = resolveFrameLayers(sections);

  FrameBarInput in;
  in.axis = axis;
  in.axes = axes.axes;
  in.first = layers.first;
  in.second = layers.second;
  in.shearDeformation = r.kind == static_cast<std::uint8_t>(BarKind::ShearDeformation);
  in.massPerLength = layers.massPerLength;
  // Node 2 follows node 1, so its UZ, index 2, lands in slot 8.
  for (int i = 0; i < 6; ++i) {
    in.equations[i] = bar.equations1[i];
    in.equations[6 + i] = bar.equations2[i];
  }
  in.axialForce = bar.axialForce;
  in.nodeAxes = bar.nodeAxes;
  lastBending_ = frameBendingPlanes(in);
  return buildFrameElement(in);
}

}  // namespace tarvo
