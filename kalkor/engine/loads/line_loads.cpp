/*
 * Turns line load records into node forces, span loads and load sums. For each record that counts
 * in the case, ApplyLineLoads takes the intensities at the bar's ends from the load type and then
 * goes one of two ways: truss bars get plain end forces, other bars get fixed-end forces worked
 * out in bar axes and turned to global ones. Results are added to what the case already holds, so
 * the order of the records does not matter beyond rounding.
 */
#include "kalkor/engine/loads/line_loads.h"

#include <cmath>

namespace tarvo {

namespace {

Vec3 lerp(const Vec3& a, const Vec3& b, double t) { return a + t * (b - a); }

// Intensities at the bar's ends in the type's own directions.
LocalLineLoad endIntensities(const TLineLoadTypeRec& type, const TLineLoadRec& record, double perimeterCm) {
  LocalLineLoad l;
  if (type.kind == TLineLoadTypeRec::kIcing) {
    // Ice of the given thickness and unit weight around the section's perimeter.
    const double w = perimeterCm / 100 * type.iceThickness() * type.iceUnitWeight();
    // Uniform along the bar: the start force scales the weight and the end force is not used. A
    // perimeter of 80 cm, thickness 0.02 and unit weight 9 give w = 0.144.
    l.qa = l.qb = w * toVec3(type.startForce);
    return l;
  }
  // The record's a and b pick points on the type's profile: from 2 to 6, a = 0.25 and b = 0.75
  // give 3 and 5.
  l.qa = lerp(toVec3(type.startForce), toVec3(type.endForce), record.a);
  l.qb = lerp(toVec3(type.startForce), toVec3(type.endForce), record.b);
  l.ma = lerp(toVec3(type.startMoment), toVec3(type.endMoment), record.a);
  l.mb = lerp(toVec3(type.startMoment), toVec3(type.endMoment), record.b);
  return l;
}

// Truss and cable bars: end-node forces only, no span record.
void applyAsTruss(const CalcModel& model, const CalcBar& bar, std::uint8_t kind, const LocalLineLoad& l, double f,
                  CaseLoads& loads) {
  const Vec3 d = model.barAxis(bar);
  const double L = norm(d);
  Vec3 start, end, sum;
  switch (kind) {
    case TLineLoadTypeRec::kPerLength:
    case TLineLoadTypeRec::kPerProjectedLength: {
      // A load along one global axis acts on the length seen across that axis. For d = (3, 0, 4)
      // the lengths are 4, 5 and 3.
      const double projected[3] = {std::hypot(d.y, d.z), std::hypot(d.z, d.x), std::hypot(d.x, d.y)};
      double s[3], e[3], t[3];
      for (int i = 0; i < 3; ++i) {
        const double Li = kind == TLineLoadTypeRec::kPerLength ? L : projected[i];
        const double qa = l.qa[i], qb = l.qb[i];
        // Each node takes the load on its own half of the bar. With L = 8, f = 1, qa = 2 and qb =
        // 4 the ends get 10 and 14, together the total of 24.
        s[i] = f * Li / 8 * (3 * qa + qb);
        e[i] = f * Li / 8 * (3 * qb + qa);
        t[i] = f * (qa + qb) / 2 * Li;
      }
      start = {s[0], s[1], s[2]};
      end = {e[0], e[1], e[2]};
      sum = {t[0], t[1], t[2]};
      break;
    }
    case TLineLoadTypeRec::kIcing:
      start = end = f * L / 4 * (l.qa + l.qb);
      sum = f * L / 2 * (l.qa + l.qb);
      break;
    case TLineLoadTypeRec::kPerLengthLocal: {
      const Mat3 T = model.defaultBarAxes(bar);
      start = f * transposeTimes(T, L / 8 * (3 * l.qa + l.qb));
      end = f * transposeTimes(T, L / 8 * (3 * l.qb + l.qa));
      sum = start + end;
      break;
    }
    // An unknown kind leaves before any load or sum is touched.
    default:
      return;
  }
  loads.addNodeForce(bar.bar.firstNode, start);
  loads.addNodeForce(bar.bar.secondNode, end);
  loads.addSumForce(sum);
}

// Global intensities of a per-projected-length load act on the projection
// of the bar: component i is scaled by sqrt(1 - e_i²).
Vec3 onProjection(const Vec3& q, const Vec3& e) {
  // The lower limit of 0 keeps a component that rounding has pushed just above 1 from giving the
  // root of a negative number. A component of 0.6 scales by 0.8.
  return {q.x * std::sqrt(std::max(0.0, 1 - e.x * e.x)), q.y * std::sqrt(std::max(0.0, 1 - e.y * e.y)),
          q.z * std::sqrt(std::max(0.0, 1 - e.z * e.z))};
}

void applyToBeam(const CalcModel& model, std::size_t index, std::uint8_t kind, LocalLineLoad l, double f,
                 CaseLoads& loads) {
  const CalcBar& bar = model.bars[index];
  const double L = norm(model.barAxis(bar));
  const Mat3 T = model.barAxes(bar);
  if (kind == TLineLoadTypeRec::kPerLength || kind == TLineLoadTypeRec::kIcing ||
      kind == TLineLoadTypeRec::kPerProjectedLength) {
    // Must come before the turn into bar axes, as the scaling goes by global component; e, the
    // first row of T, is the bar's direction.
    if (kind == TLineLoadTypeRec::kPerProjectedLength) {
      const Vec3 e{T(0, 0), T(0, 1), T(0, 2)};
      l = {onProjection(l.qa, e), onProjection(l.qb, e), onProjection(l.ma, e), onProjection(l.mb, e)};
    }
    l = {T * l.qa, T * l.qb, T * l.ma, T * l.mb};
  }
  // Scaled ahead of the fixed-end forces, so that node loads, sums and span loads all carry the
  // ratio. A ratio of 0 or less leaves the load unchanged.
  if (bar.lengthRatio > 0)
    l = {bar.lengthRatio * l.qa, bar.lengthRatio * l.qb, bar.lengthRatio * l.ma, bar.lengthRatio * l.mb};

  const std::array<double, 12> s = ComputeLineLoadFixedEndForces(L, l);
  // Up to here s is in bar axes and without the factor f; both are settled in this step.
  const Vec3 parts[4] = {
      f * transposeTimes(T, {s[0], s[1], s[2]}),
      f * transposeTimes(T, {s[3], s[4], s[5]}),
      f * transposeTimes(T, {s[6], s[7], s[8]}),
      f * transposeTimes(T, {s[9], s[10], s[11]}),
  };
  loads.addNodeForce(bar.bar.firstNode, parts[0]);
  loads.addNodeMoment(bar.bar.firstNode, parts[1]);
  loads.addNodeForce(bar.bar.secondNode, parts[2]);
  loads.addNodeMoment(bar.bar.secondNode, parts[3]);
  loads.addSumForce(parts[0] + parts[2]);
  loads.addSumMoment(parts[1] + parts[3]);

  if (index < loads.spans.size()) {
    BarSpanLoads& span = loads.spans[index];
    const Vec3 values[4] = {l.qa, l.qb, l.ma, l.mb};
    for (std::size_t v = 0; v < 4; ++v)
      for (int i = 0; i < 3; ++i) span.intensities[3 * v + i] += f * values[v][i];
    // The bar's end forces take the opposite sign to the forces its nodes receive, and stay in bar
    // axes.
    for (std::size_t j = 0; j < 12; ++j) span.endForces[j] -= f * s[j];
  }
}

}  // namespace

// Splits the load into a uniform part qa and a triangle rising to dq at the end, and adds the
// clamped-beam values of both. For L = 6 and a uniform qz = 10 the end forces are 30 each and the
// moments My are -30 and 30.
std::array<double, 12> ComputeLineLoadFixedEndForces(double L, const LocalLineLoad& q) {
  const Vec3 dq = q.qb - q.qa, dm = q.mb - q.ma;
  const double L2 = L * L;
  return {
      L * (dq.x / 6 + q.qa.x / 2),
      L * (dq.y * 3 / 20 + q.qa.y / 2),
      L * (dq.z * 3 / 20 + q.qa.z / 2),
      L * (dm.x / 6 + q.ma.x / 2),
      -L2 * (dq.z / 30 + q.qa.z / 12) + L * (dm.y * 3 / 20 + q.ma.y / 2),
      L2 * (dq.y / 30 + q.qa.y / 12) + L * (dm.z * 3 / 20 + q.ma.z / 2),
      L * (dq.x / 3 + q.qa.x / 2),
      L * (dq.y * 7 / 20 + q.qa.y / 2),
      L * (dq.z * 7 / 20 + q.qa.z / 2),
      L * (dm.x / 3 + q.ma.x / 2),
      L2 * (dq.z / 20 + q.qa.z / 12) + L * (dm.y * 7 / 20 + q.ma.y / 2),
      -L2 * (dq.y / 20 + q.qa.y / 12) + L * (dm.z * 7 / 20 + q.ma.z / 2),
  };
}

void ApplyLineLoads(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                    const std::vector<TLineLoadTypeRec>& types, const std::vector<double>& perimeters,
                    const std::vector<TLineLoadRec>& lineLoads, CaseLoads& loads, UserInterface& ui) {
  if (!rules.schemeLoadsUsable(ui)) return;
  for (const TLineLoadRec& r : lineLoads) {
    const double f = rules.recordFactor(r.scheme, loads.caseNumber);
    if (f == 0) continue;
    if (r.type < 1 || static_cast<std::size_t>(r.type) > types.size()) continue;
    const std::int32_t position = model.barPosition(r.bar);
    if (position == 0 || switches.isBarSwitchedOff(position)) continue;
    const std::size_t index = static_cast<std::size_t>(position - 1);
    const CalcBar& bar = model.bars[index];
    // Written as a negation so that a length that is not a number is skipped along with zero; the
    // bar's direction would be undefined.
    if (!(norm(model.barAxis(bar)) > 0)) continue;
    const TLineLoadTypeRec& type = types[static_cast<std::size_t>(r.type - 1)];
    const std::uint8_t s = bar.bar.section;
    // A section without an entry counts as perimeter 0, so icing adds nothing to its bars.
    const double perimeter = s < perimeters.size() ? perimeters[s] : 0;
    const LocalLineLoad l = endIntensities(type, r, perimeter);
    if (TakesLoadsAsTruss(model, bar))
      applyAsTruss(model, bar, type.kind, l, f, loads);
    else
      applyToBeam(model, index, type.kind, l, f, loads);
  }
}

}  // namespace tarvo
