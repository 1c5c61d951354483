/*
 * Turns the weight of bars and concentrated masses into node loads, load sums and span loads. The
 * property tables are built first, and their numbers from 1 match those the bars carry.
 * ApplySelfWeight then works out half of each bar's weight and either puts it straight on the end
 * nodes or forms a uniform load with fixed-end forces in the bar's axes. Masses go directly to
 * their nodes.
 */
#include "kalkor/engine/loads/self_weight.h"

#include <algorithm>

namespace tarvo {

namespace {

// Slot 0 is a placeholder, so three materials make a table of four with valid numbers 1 to 3;
// other numbers give 0 and so no weight.
double at(const std::vector<double>& table, int index) {
  return index >= 1 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

double SelfWeightProperties::unitWeight(int material) const { return at(unitWeights, material); }
double SelfWeightProperties::area(int section) const { return at(areas, section); }

SelfWeightProperties MakeSelfWeightProperties(const std::vector<TMaterialRec>& materials,
                                              const std::vector<TSectionRec>& sections) {
  SelfWeightProperties p;
  p.unitWeights.push_back(0);
  for (const TMaterialRec& m : materials) p.unitWeights.push_back(m.unitWeight);
  p.areas.push_back(0);
  for (const TSectionRec& s : sections) p.areas.push_back(s.area / 1e4);
  return p;
}

void ApplySelfWeight(const CalcModel& model, const LoadRules& rules, const SelfWeightProperties& properties,
                     const Vec3& g, CaseLoads& loads, std::size_t first, std::size_t last) {
  const double f = rules.factor;
  // The min lets the default last, the largest size_t, mean up to the final bar.
  for (std::size_t i = first; i < std::min(last, model.bars.size()); ++i) {
    const CalcBar& bar = model.bars[i];
    const TBarRec& r = bar.bar;
    const double L = norm(model.barAxis(bar));
    // Zero length would divide by zero in the span load below.
    if (!(L > 0)) continue;
    double A = properties.area(r.section);
    // Replaces the area of the first layer; the second layer keeps its table value.
    if (properties.varyingArea)
      if (std::optional<double> varying = properties.varyingArea(bar)) A = *varying;
    // Half the bar's weight [kN].
    double G = f * L * properties.unitWeight(r.material) * A / 2;
    if (r.secondMaterial != 0 && r.secondSection != 0)
      G += f * L * properties.unitWeight(r.secondMaterial) * properties.area(r.secondSection) / 2;
    // G is half the weight: factor 1.1, L = 6 m, 25 kN/m³ and 0.12 m² give G = 9.9 kN, so 19.8 kN
    // enters the sum.
    loads.addSumForce(2 * G * g);

    if (TakesLoadsAsTruss(model, bar)) {
      loads.addNodeForce(r.firstNode, G * g);
      loads.addNodeForce(r.secondNode, G * g);
      continue;
    }
    const Mat3 T = model.barAxes(bar);
    // Weight per metre in bar axes; with the numbers above 19.8 / 6 = 3.3 kN/m, and a horizontal
    // bar gets end moments of 36 x 3.3 / 12 = 9.9 kNm.
    const Vec3 p = T * (2 * G / L * g);
    const std::array<double, 12> s = {L * p.x / 2,       L * p.y / 2,       L * p.z / 2,  0,
                                      -L * L * p.z / 12, L * L * p.y / 12,  L * p.x / 2,  L * p.y / 2,
                                      L * p.z / 2,       0,                 L * L * p.z / 12, -L * L * p.y / 12};
    loads.addNodeForce(r.firstNode, transposeTimes(T, {s[0], s[1], s[2]}));
    loads.addNodeMoment(r.firstNode, transposeTimes(T, {s[3], s[4], s[5]}));
    loads.addNodeForce(r.secondNode, transposeTimes(T, {s[6], s[7], s[8]}));
    loads.addNodeMoment(r.secondNode, transposeTimes(T, {s[9], s[10], s[11]}));
    if (i < loads.spans.size()) {
      // The record is assigned, not added to, so loads put in it earlier would be lost.
      BarSpanLoads& span = loads.spans[i];
      span.intensities[0] = span.intensities[3] = p.x;
      span.intensities[1] = span.intensities[4] = p.y;
      span.intensities[2] = span.intensities[5] = p.z;
      // Bar-end forces are the node loads with the sign reversed, in bar axes.
      for (std::size_t j = 0; j < 12; ++j) span.endForces[j] = -s[j];
    }
  }
}

void ApplyMassWeight(const CalcModel& model, const LoadRules& rules, const std::vector<TMassRec>& masses,
                     const Vec3& g, CaseLoads& loads) {
  for (const TMassRec& m : masses) {
    const std::int32_t c = model.calcNode(m.node);
    if (c == 0) continue;
    const Vec3 d = rules.factor * m.mass * 9.81 / 1000 * g;
    loads.addSumForce(d);
    loads.addNodeForce(c, d);
  }
}

}  // namespace tarvo
