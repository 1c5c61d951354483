/*
 * Converts restrained strains of bars into self-equilibrated end loads: a mean temperature gives
 * an axial pair, a difference across the section gives end moments. Both routines first collect
 * their records per node or per bar, then walk the bars and combine the collected value with
 * stiffness and geometry. Node loads are in global axes, while the span record's end forces are in
 * bar axes and carry the opposite sign, so a change of sign has to be made in both.
 * AddAxialEndPair holds that rule for the axial loads.
 */
#include "kalkor/engine/loads/temperature_loads.h"

#include <algorithm>

#include "kalkor/engine/results/internal_forces.h"

namespace tarvo {

namespace {

// Index of the span record's end forces.
constexpr std::size_t kMy1 = 4, kMz1 = 5, kMy2 = 10, kMz2 = 11;

// Number 0 and numbers past the table give a value-initialised entry, so a bar without a valid
// material or section ends up with zero force.
template <typename T>
T entry(const std::vector<T>& table, int number) {
  return number >= 1 && static_cast<std::size_t>(number) < table.size() ? table[static_cast<std::size_t>(number)]
                                                                          : T{};
}

// Extents of the stored outline points [m]; 0 for a section without points,
// whose height is unknown.
void outlineHeights(const TSectionRec& s, double& h1, double& h2) {
  const int n = s.usableOutlinePoints();
  // Leaves h1 and h2 at the caller's zeros, which the gradient routine takes as no height.
  if (n <= 0) return;
  double xmin = s.outline[0].x, xmax = xmin, ymin = s.outline[0].y, ymax = ymin;
  for (int i = 1; i < n; ++i) {
    const OutlinePoint& p = s.outline[static_cast<std::size_t>(i)];
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  // Outline points from y = -200 to 200 give h1 = 0.4 m.
  h1 = (ymax - ymin) / 1000;
  h2 = (xmax - xmin) / 1000;
}

// The factor of a record without the load factor: 1 or 0 in an ordinary
// job, the scheme's multiplier in a derived one.
double recordMultiplier(const LoadRules& rules, std::int32_t scheme, std::int32_t caseNumber) {
  // Works on a copy with factor 1, because the temperature routine multiplies by rules.factor
  // itself later; otherwise the load factor would count twice.
  LoadRules plain = rules;
  plain.factor = 1;
  return plain.recordFactor(scheme, caseNumber);
}

}  // namespace

BarStrainProperties::Material BarStrainProperties::material(int number) const { return entry(materials, number); }
BarStrainProperties::Section BarStrainProperties::section(int number) const { return entry(sections, number); }

BarStrainProperties MakeBarStrainProperties(const std::vector<TMaterialRec>& materials,
                                            const std::vector<TSectionRec>& sections) {
  BarStrainProperties p;
  p.materials.push_back({});
  for (const TMaterialRec& m : materials)
    p.materials.push_back({static_cast<double>(m.elasticModulus) * 1000, static_cast<double>(m.thermalExpansion)});
  p.sections.push_back({});
  for (const TSectionRec& s : sections) {
    BarStrainProperties::Section v;
    v.A = s.area / 1e4;
    v.I1 = s.inertiaZ / 1e8;
    v.I2 = s.inertiaY / 1e8;
    outlineHeights(s, v.h1, v.h2);
    p.sections.push_back(v);
  }
  return p;
}

bool HasSecondLayer(const CalcBar& bar) { return bar.bar.secondMaterial != 0 && bar.bar.secondSection != 0; }

void AddAxialNodePair(const CalcModel& model, std::size_t index, double force, CaseLoads& loads) {
  const CalcBar& bar = model.bars[index];
  const Vec3 axis = model.barAxis(bar);
  const double L = norm(axis);
  // Protects the division that makes the axis a unit vector.
  if (!(L > 0)) return;
  const Vec3 pair = force / L * axis;
  loads.addNodeForce(bar.bar.firstNode, -pair);
  loads.addNodeForce(bar.bar.secondNode, pair);
}

void AddAxialEndPair(const CalcModel& model, std::size_t index, const LayerAxialForces& forces, CaseLoads& loads) {
  const CalcBar& bar = model.bars[index];
  if (!(norm(model.barAxis(bar)) > 0)) return;
  AddAxialNodePair(model, index, forces.first + forces.second, loads);
  // The node forces above stand even when the case has no span record for this bar.
  if (index >= loads.spans.size()) return;
  // A frame bar's force matrix holds the stiffness of both layers, so its
  // end forces take both; a truss or cable bar reports its first layer's
  // share only.
  addAxialEndForces(loads.spans[index], forces.first, TakesLoadsAsTruss(model, bar) ? 0.0 : forces.second);
}

void ApplyTemperatureLoads(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                           const BarStrainProperties& properties,
                           const std::vector<TNodeTemperatureCalcRec>& temperatures, CaseLoads& loads,
                           UserInterface& ui) {
  if (!rules.schemeLoadsUsable(ui)) return;
  // Indexed by calculation node number minus 1; nodes without a record stay at 0.
  std::vector<double> t1(model.calcNodeCount(), 0.0);
  for (const TNodeTemperatureCalcRec& r : temperatures) {
    const double m = recordMultiplier(rules, r.scheme, loads.caseNumber);
    if (m == 0) continue;
    const std::int32_t c = model.calcNode(r.node);
    if (c == 0) continue;
    double& t = t1[static_cast<std::size_t>(c - 1)];
    // Records of 20 and then 30 degrees at one node give 30 in an ordinary job; in a derived job
    // with multipliers 1 and 0.5 they give 20 + 15 = 35.
    t = rules.derivedJob ? t + m * r.temperature1 : r.temperature1;
  }

  for (std::size_t i = 0; i < model.bars.size(); ++i) {
    const TBarRec& b = model.bars[i].bar;
    // A bar left out of the case has no length to keep, even when its end
    // nodes still belong to other bars.
    if (switches.isBarSwitchedOff(static_cast<std::int32_t>(i + 1))) continue;
    const double ts = t1[static_cast<std::size_t>(b.firstNode - 1)];
    const double te = t1[static_cast<std::size_t>(b.secondNode - 1)];
    // Skips only when both ends are zero; one heated end still loads the bar through the mean.
    if (ts == 0 && te == 0) continue;
    if (!switches.isNodeActive(b.firstNode) || !switches.isNodeActive(b.secondNode)) continue;
    const double t = (ts + te) / 2;
    auto part = [&](int material, int section) {
      const auto m = properties.material(material);
      // With factor 1, E = 210e6 kPa, A = 0.005 m², alpha = 1.2e-5 and ends at 10 and 30 degrees,
      // t is 20 and the force 252 kN.
      return rules.factor * m.E * properties.section(section).A * m.alpha * t;
    };
    LayerAxialForces p{part(b.material, b.section), 0};
    if (HasSecondLayer(model.bars[i])) p.second = part(b.secondMaterial, b.secondSection);
    AddAxialEndPair(model, i, p, loads);
  }
}

void ApplyTemperatureGradients(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                               const BarStrainProperties& properties, GradientInput input,
                               const std::vector<TTemperatureIncrementRec>& increments, CaseLoads& loads,
                               UserInterface& ui) {
  if (!rules.schemeLoadsUsable(ui)) return;
  struct Difference {
    double dT1 = 0, dT2 = 0;
  };
  // Collected per bar before any load is added, so that in an ordinary job a later record can
  // still replace an earlier one.
  std::vector<Difference> dT(model.bars.size());
  for (const TTemperatureIncrementRec& r : increments) {
    // This factor already includes the load factor, so the moments below must not be multiplied by
    // rules.factor again.
    const double g = rules.recordFactor(r.scheme, loads.caseNumber);
    if (g == 0) continue;
    const std::int32_t position = model.barPosition(r.bar);
    if (position == 0 || switches.isBarSwitchedOff(position)) continue;
    Difference& d = dT[static_cast<std::size_t>(position - 1)];
    if (rules.derivedJob) {
      d.dT1 += g * r.increment1;
      d.dT2 += g * r.increment2;
    } else {
      d = {g * r.increment1, g * r.increment2};
    }
  }

  for (std::size_t i = 0; i < model.bars.size(); ++i) {
    const Difference& d = dT[i];
    // Also passes over bars whose records were dropped above, since their differences stay at
    // zero.
    if (d.dT1 == 0 && d.dT2 == 0) continue;
    const CalcBar& bar = model.bars[i];
    // A bar that takes loads as a truss has no bending stiffness to restrain.
    if (TakesLoadsAsTruss(model, bar)) continue;
    if (!(norm(model.barAxis(bar)) > 0)) continue;
    const auto m = properties.material(bar.bar.material);
    const auto s = properties.section(bar.bar.section);
    const bool perMetre = input == GradientInput::PerMetre;
    // A height of 1 m turns the division below into a no-op, as the input is already a gradient.
    const double h1 = perMetre ? 1 : s.h1, h2 = perMetre ? 1 : s.h2;
    // A quarter turn of the section swaps which of its axes lies along z'.
    const bool turned = bar.bar.quarterTurns != 0 && bar.bar.quarterTurns != 2;
    // Inertia and height are swapped together so that each stays with its own section axis, while
    // dT1 keeps producing Mz and dT2 My.
    const double Ia = turned ? s.I2 : s.I1, ha = turned ? h2 : h1;
    const double Ib = turned ? s.I1 : s.I2, hb = turned ? h1 : h2;
    // E = 30e6 kPa, alpha = 1e-5, Ia = 0.0016 m⁴, dT1 = 15 and ha = 0.4 m give Mz = -18 kNm; the
    // same 15 given per metre gives -7.2. A height of 0 drops this moment alone.
    const double Mz = ha > 0 ? -m.E * m.alpha * Ia * d.dT1 / ha : 0;
    const double My = hb > 0 ? m.E * m.alpha * Ib * d.dT2 / hb : 0;
    // The moments are in bar axes, the node loads in global ones. The two ends get opposite
    // moments, so the bar adds no resultant.
    const Vec3 moment = transposeTimes(model.barAxes(bar), {0, My, Mz});
    loads.addNodeMoment(bar.bar.firstNode, -moment);
    loads.addNodeMoment(bar.bar.secondNode, moment);
    if (i < loads.spans.size()) {
      std::array<double, 12>& e = loads.spans[i].endForces;
      // Added to what the record holds, so end forces of earlier loads are kept.
      e[kMy1] += My;
      e[kMz1] += Mz;
      e[kMy2] -= My;
      e[kMz2] -= Mz;
    }
  }
}

}  // namespace tarvo
