// Sets of two or four equal-leg or unequal-leg angles. The angle's origin
// is its heel, leg b along +x and leg a along +y.

#include <algorithm>
#include <cmath>
#include <vector>

#include "deded/engine/set_builders.h"
#include "deded/engine/set_flow.h"

namespace tarvo::deded {

namespace {

// The smallest distance an arrangement allows, in terms of the legs.
enum class Minimum { None, Zero, B, TwoA, TwoB, MinusA, MinusB };

double minimumOf(Minimum m, double a, double b) {
  switch (m) {
    case Minimum::Zero: return 0;
    case Minimum::B: return b;
    case Minimum::TwoA: return 2 * a;
    case Minimum::TwoB: return 2 * b;
    case Minimum::MinusA: return -a;
    case Minimum::MinusB: return -b;
    case Minimum::None: break;
  }
  return 0;
}

// A copy turned by `angle` (after negating x when mirrored) and shifted by
// (sx s1/2, sy s2/2).
struct Placement {
  bool mirrored;
  double angle;
  int sx, sy;
};

struct Arrangement {
  Minimum first, second;
  std::vector<Placement> figures;  // empty: the closed box
};

using P = Placement;
// Index = arrangement; 0 unused.
const Arrangement kEqual[] = {
    {},
    {Minimum::None, Minimum::None, {}},
    {Minimum::TwoB, Minimum::None, {P{false, -180, 1, 0}, P{false, -90, -1, 0}}},
    {Minimum::Zero, Minimum::None, {P{false, -180, -1, 0}, P{false, -90, 1, 0}}},
    {Minimum::None, Minimum::None, {P{false, -90, 1, -1}, P{false, 90, -1, 1}}},
    {Minimum::B, Minimum::None, {P{false, 0, -1, 1}, P{false, -180, 1, -1}}},
    {Minimum::TwoB, Minimum::TwoB,
     {P{false, 0, -1, -1}, P{false, 90, 1, -1}, P{false, 180, 1, 1}, P{false, -90, -1, 1}}},
    {Minimum::Zero, Minimum::Zero,
     {P{false, 0, 1, 1}, P{false, 90, -1, 1}, P{false, 180, -1, -1}, P{false, -90, 1, -1}}},
};
const Arrangement kUnequal[] = {
    {},
    {Minimum::None, Minimum::None, {}},
    {Minimum::TwoA, Minimum::None, {P{true, 90, 1, 0}, P{false, -90, -1, 0}}},
    {Minimum::TwoB, Minimum::None, {P{false, -180, 1, 0}, P{true, -180, -1, 0}}},
    {Minimum::Zero, Minimum::None, {P{false, -90, 1, 0}, P{true, 90, -1, 0}}},
    {Minimum::Zero, Minimum::None, {P{true, -180, 1, 0}, P{false, -180, -1, 0}}},
    {Minimum::MinusA, Minimum::MinusB, {P{false, -90, 1, -1}, P{false, 90, -1, 1}}},
    {Minimum::MinusA, Minimum::MinusA, {P{false, -90, 1, -1}, P{true, 0, -1, 1}}},
    {Minimum::MinusA, Minimum::MinusB, {P{true, 90, 1, -1}, P{true, -90, -1, 1}}},
    {Minimum::MinusB, Minimum::MinusA, {P{false, -180, 1, -1}, P{false, 0, -1, 1}}},
    {Minimum::TwoA, Minimum::TwoB,
     {P{true, 90, 1, 1}, P{false, -90, -1, 1}, P{true, -90, -1, -1}, P{false, 90, 1, -1}}},
    {Minimum::Zero, Minimum::Zero,
     {P{false, 0, 1, 1}, P{true, 0, -1, 1}, P{false, 180, -1, -1}, P{true, 180, 1, -1}}},
};

// A change of the angle generator's dimension entries E1 (leg a), E2 (leg
// b), E3 (thickness), or an appended entry measuring s1 or s2.
struct DimOp {
  enum Kind { Exchange, Negate, Offset, First, Both, AppendH, AppendV } kind;
  int entry = 0;  // 1..3
  int p = 0, q = 0, offset = 0;
  int distance = 0;  // 1 or 2 for appended entries
};
constexpr DimOp ex() { return {DimOp::Exchange}; }
constexpr DimOp neg(int e) { return {DimOp::Negate, e}; }
constexpr DimOp off(int e, int o) { return {DimOp::Offset, e, 0, 0, o}; }
constexpr DimOp first(int e, int p) { return {DimOp::First, e, p}; }
constexpr DimOp both(int e, int p, int q) { return {DimOp::Both, e, p, q}; }
constexpr DimOp h(int p, int q, int o, int s) { return {DimOp::AppendH, 0, p, q, o, s}; }
constexpr DimOp v(int p, int q, int o, int s) { return {DimOp::AppendV, 0, p, q, o, s}; }

using Ops = std::vector<DimOp>;
// [arrangement][0 rolled, 1 cold-formed]; arrangement 1 is the box
// adjustment below.
const Ops kEqualDims[][2] = {
    {},
    {},
    {{off(1, 20), off(2, -20), h(12, 15, 15, 1)}, {off(1, 200), h(12, 15, -30, 1)}},
    {{off(1, -200), off(2, -20), h(12, 15, 15, 1)}, {off(1, -200), off(2, -30), h(11, 15, -30, 1)}},
    {{ex(), off(2, -15), h(1, 15, -200, 1), v(1, 25, -200, 2)},
     {ex(), off(2, -15), h(2, 16, -200, 1), v(11, 23, -200, 2)}},
    {{h(12, 14, -20, 1), v(14, 2, 300, 2)}, {h(10, 24, -20, 1), v(3, 15, 300, 2)}},
    {{h(27, 40, -15, 1), v(27, 14, 16, 2)}, {h(37, 41, -100, 1), v(28, 24, 100, 2)}},
    {{neg(1), neg(2), first(1, 2), first(2, 12), off(3, -30), h(38, 41, 200, 1), v(28, 25, -200, 2)},
     {h(36, 42, 200, 1), v(29, 23, -200, 2)}},
};
const Ops kUnequalDims[][2] = {
    {},
    {},
    {{ex(), h(2, 15, 31, 1)}, {ex(), neg(3), h(2, 15, -40, 1)}},
    {{neg(1), neg(2), neg(3), h(12, 25, 30, 1)}, {neg(1), neg(2), h(11, 24, -50, 1)}},
    {{ex(), first(2, 12), h(1, 14, -15, 1)}, {ex(), both(2, 10, 4), neg(3), h(2, 15, -50, 1)}},
    {{first(1, 2), off(1, 15), first(2, 12), off(3, -30), h(1, 14, -15, 1)},
     {both(2, 10, 4), neg(3), h(11, 24, -50, 1)}},
    {{ex(), first(2, 12), h(15, 1, -15, 1), v(25, 1, -15, 2)},
     {ex(), both(2, 10, 4), neg(3), h(16, 2, -15, 1), v(23, 11, -15, 2)}},
    {{ex(), first(2, 12), v(15, 1, -15, 2), h(25, 1, -15, 1)},
     {ex(), both(2, 10, 4), neg(3), v(16, 11, -15, 2), h(23, 2, -15, 1)}},
    {{ex(), v(14, 12, -15, 2), h(15, 1, -15, 1)},
     {ex(), both(2, 10, 4), off(2, 200), neg(3), v(24, 11, -100, 2), h(16, 2, -15, 1)}},
    {{neg(1), neg(2), neg(3), v(14, 2, -15, 2), h(25, 1, -15, 1)},
     {neg(1), neg(2), neg(3), v(16, 3, -100, 2), h(23, 11, -15, 1)}},
    {{ex(), v(14, 27, -15, 2), h(27, 40, 15, 1)},
     {ex(), both(2, 10, 4), off(2, 200), neg(3), v(24, 37, -100, 2), h(28, 41, 100, 1)}},
    {{neg(1), neg(2), first(1, 2), first(2, 12), off(3, -30), h(38, 51, 15, 1), v(28, 15, -15, 2)},
     {both(2, 10, 4), off(2, -15), h(36, 49, 15, 1), v(29, 16, -15, 2)}},
};

void applyDimOps(std::vector<TSectionDimRec>& dims, const Ops& ops, double s1, double s2) {
  const bool generatorEntries = dims.size() >= 3;
  for (const DimOp& op : ops) {
    if (op.kind == DimOp::AppendH || op.kind == DimOp::AppendV) {
      dims.push_back(dimensionEntry(op.kind == DimOp::AppendH, op.p, op.q, op.offset, op.distance == 1 ? s1 : s2));
      continue;
    }
    if (!generatorEntries) continue;
    if (op.kind == DimOp::Exchange) {
      for (int e = 0; e < 3; ++e) dims[static_cast<std::size_t>(e)].Horizontal ^= 1;
      continue;
    }
    TSectionDimRec& entry = dims[static_cast<std::size_t>(op.entry - 1)];
    switch (op.kind) {
      case DimOp::Negate: entry.Offset = -entry.Offset; break;
      case DimOp::Offset: entry.Offset = op.offset; break;
      case DimOp::First: entry.AnchorA1 = op.p; break;
      case DimOp::Both:
        entry.AnchorA1 = op.p;
        entry.AnchorB1 = op.q;
        break;
      default: break;
    }
  }
}

struct AngleLegs {
  double a = 0, b = 0, t = 0;
  double xc = 0, yc = 0;  // centroid of one angle from its heel, mm
};

enum class Legs { Equal, Unequal };

BuildResult buildAngleSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                          const GeneratorSet& profiles, Legs legs) {
  SetFlow flow(def, state);
  const BuildResult profile = flow.buildProfile(inputs, profiles);
  if (!profile.built) return profile;
  const TSectionPropsRec& one = flow.profile();
  AngleLegs g;
  g.b = profile.b > 0 ? profile.b : flow.real(2);
  g.a = legs == Legs::Equal ? g.b : profile.a > 0 ? profile.a : flow.real(1);
  g.t = profile.t > 0 ? profile.t : flow.real(3);
  // The cold-formed unequal angle's catalogue holds its centroid distances
  // in the other order; its generator puts them right in its properties.
  g.xc = flow.coldFormed() ? one.Xc : flow.real(14);
  g.yc = flow.coldFormed() ? one.Yc : flow.real(15);
  const auto [a, b, t, xc, yc] = g;

  const bool equal = legs == Legs::Equal;
  const int count = equal ? 7 : 11;
  const int arrangement = std::clamp(flow.arrangement(), 1, count);
  const Arrangement& chosen = equal ? kEqual[arrangement] : kUnequal[arrangement];
  const bool four = chosen.figures.size() == 4;
  flow.copyProfile(four ? 4 : 2);

  bool q = false, r = false;
  if (chosen.first != Minimum::None) q = flow.correctFirst(minimumOf(chosen.first, a, b));
  if (chosen.second != Minimum::None) r = flow.correctSecond(minimumOf(chosen.second, a, b));
  const bool frame = arrangement == (equal ? 6 : 10);
  const bool closedFrame = frame && q && r;

  std::vector<TSectionDimRec>& dims = state.SectionDimensions;
  std::string name;
  if (chosen.figures.empty()) {
    // Two angles toe to toe; the rolled angle's toe rounding leaves the
    // box 2t/3 beyond the legs.
    const double grow = flow.coldFormed() ? t : 2 * t / 3;
    flow.place(2, 180, b + grow, a + grow);
    if (dims.size() >= 3) {
      dims[0].AnchorB1 = 15;
      dims[0].Value = a + grow;
      if (flow.coldFormed()) {
        dims[0].Offset = 200;
        dims[1].AnchorA1 = 23;
        dims[1].Offset = 200;
      } else {
        dims[1].AnchorB1 = 25;
        dims[2].Offset = -40;
      }
      dims[1].Value = b + grow;
    }
    name = flow.setName("2x", 0);
  } else {
    for (std::size_t k = 0; k < chosen.figures.size(); ++k) {
      const Placement& place = chosen.figures[k];
      flow.place(static_cast<int>(k) + 1, place.angle, place.sx * flow.s1 / 2, place.sy * flow.s2 / 2,
                 place.mirrored ? SetFlow::Mirror::NegateX : SetFlow::Mirror::None);
    }
    const Ops& ops = (equal ? kEqualDims : kUnequalDims)[arrangement][flow.coldFormed() ? 1 : 0];
    applyDimOps(dims, ops, flow.s1, flow.s2);
    const bool twoDistances = four || (equal ? arrangement >= 4 : arrangement >= 6);
    name = flow.setName(four ? "4x" : "2x", twoDistances ? 2 : 1);
  }
  flow.sum(name);

  TSectionPropsRec& p = flow.props();
  const double i1 = 2 * (t * b * b * b / 12 + b * t * std::pow(b / 2 - xc, 2)) / 10000;
  const double i2 = 2 * (t * a * a * a / 12 + a * t * std::pow(a / 2 - yc, 2)) / 10000;
  const double factor = four ? 4 : 2;
  p.Avx = factor * one.Avx;
  p.Avy = factor * one.Avy;
  p.Jt = factor * one.Jt;
  p.Wt = factor * one.Wt;
  if (arrangement == 1) {
    // Bredt's formula on the box through the legs' mid-lines.
    p.Jt = 4 * std::pow(a * b, 2) / (2 * (a + b) / t) / 10000;
    p.Wt = 2 * a * b * t / 1000;
  } else if (closedFrame) {
    const double side1 = 2 * b - t, side2 = 2 * a - t;
    p.Jt = 4 * std::pow(side1 * side2, 2) / (2 * side1 / t + 2 * side2 / t) / 10000;
    p.Wt = 2 * side1 * side2 * t / 1000;
  }

  if (equal) {
    p.Ivx = arrangement == 1 ? 2 * b * b * b * t / 120000 : four ? 2 * i1 : i1;
    p.Ivy = p.Ivx;
    return {.built = true};
  }
  switch (arrangement) {
    case 1:
    case 3:
    case 5:
    case 9:
      p.Ivx = i2;
      p.Ivy = i1;
      break;
    case 7:
      p.Avx = p.Avy = one.Avx + one.Avy;
      p.Ivx = p.Ivy = (i1 + i2) / 2;
      break;
    case 10:
      p.Ivx = 2 * i1;
      p.Ivy = 2 * i2;
      break;
    case 11:
      p.Ivx = 2 * i2;
      p.Ivy = 2 * i1;
      break;
    default:  // 2, 4, 6, 8: the legs b stand upright
      p.Avx = 2 * one.Avy;
      p.Avy = 2 * one.Avx;
      p.Ivx = i1;
      p.Ivy = i2;
      break;
  }
  return {.built = true};
}

}  // namespace

BuildResult BuildEqualAngleSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                               const GeneratorSet& profiles) {
  return buildAngleSet(def, state, inputs, profiles, Legs::Equal);
}

BuildResult BuildUnequalAngleSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                                 const GeneratorSet& profiles) {
  return buildAngleSet(def, state, inputs, profiles, Legs::Unequal);
}

}  // namespace tarvo::deded
