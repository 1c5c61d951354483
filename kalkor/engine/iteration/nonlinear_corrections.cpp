#include "kalkor/engine/iteration/nonlinear_corrections.h"

#include <cmath>
#include <numbers>

#include "kalkor/engine/results/internal_forces.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kOff = TCorrectionRec::kSwitchedOff;
constexpr std::uint8_t kGap = TCorrectionRec::kOutsideGap;

// Gap ends are given in mm and degrees.
double gapUnit(std::size_t component) { return component < 3 ? 0.001 : std::numbers::pi / 180; }

}  // namespace

void CorrectionLoads::add(std::size_t slot, std::int32_t equation, double value) {
  if (equation <= 0 || slot >= 6) return;
  TNodeLoadRec r;
  r.caseNumber = caseNumber_;
  r.loads[slot] = value;
  r.equations[slot] = equation;
  records_.push_back(r);
}

void CorrectionLoads::add3(const std::array<std::int32_t, 3>& equations, const std::array<double, 3>& values) {
  TNodeLoadRec r;
  r.caseNumber = caseNumber_;
  for (std::size_t m = 0; m < 3; ++m) {
    if (equations[m] <= 0) continue;
    r.loads[m] = values[m];
    r.equations[m] = equations[m];
  }
  records_.push_back(r);
}

void CorrectionLoads::add2(std::int32_t equation1, double value1, std::int32_t equation2, double value2) {
  TNodeLoadRec r;
  r.caseNumber = caseNumber_;
  if (equation1 > 0) r.loads[0] = value1, r.equations[0] = equation1;
  if (equation2 > 0) r.loads[1] = value2, r.equations[1] = equation2;
  records_.push_back(r);
}

double SignOf(double x) { return x >= 0 ? 1.0 : -1.0; }

double BarAxialForce(const TBarForcesRec& loads, const TBarForceMatrixRec& forceMatrix, std::span<const double> x) {
  TBarForcesRec r = loads;
  addElasticEndForces(r, forceMatrix, x);
  return -r.endForces[0];
}

double CableLimitForce(const TBarRec& bar, double length, double modulusMPa, double inertiaCm4) {
  if (bar.kind == static_cast<std::uint8_t>(BarKind::CableLimited)) return bar.designLengthOrLimit;
  if (!(length > 0)) return 0;
  // E [MPa] x J [cm⁴] = 1e-5 kNm².
  return -std::numbers::pi * std::numbers::pi * modulusMPa * inertiaCm4 / (length * length) * 1e-5;
}

bool CableSwitchedOff(double N, double P) { return P > 0 ? N > P : N < P; }

bool CorrectSupport(const TSupportSpringRec& spring, const TNonlinearSupportRec& support, const ComponentFlags& acting,
                    std::span<const double> x, TReactionRec& reaction, TCorrectionRec& c, CorrectionLoads& loads) {
  std::array<double, 6> u{}, R{}, imposed{};
  for (std::size_t j = 0; j < 6; ++j) {
    // The file's value less the gap force the previous step put there.
    imposed[j] = reaction.reactions[j] - (c.flags[j] == kGap ? c.values[j] : 0.0);
    if (acting[j] == 0 || spring.equations[j] <= 0) continue;
    u[j] = displacementOf(x, spring.equations[j]);
    R[j] = imposed[j] - spring.stiffness[j] * u[j];
  }
  if (support.active == 0) return false;

  bool gapWritten = false;
  for (std::size_t j = 0; j < 6; ++j) {
    const NonlinearComponent& nc = support.components[j];
    if (nc.active == 0) {
      R[j] = 0;
      continue;
    }
    if (nc.oneSided != 0) {
      if (c.flags[j] != kOff || u[j] >= 0) {
        if (R[j] < nc.threshold) c.flags[j] = kOff;
      } else {
        c.flags[j] = TCorrectionRec::kActs;  // pressed against its support again
      }
    }
    if (nc.limited != 0) {
      if (R[j] >= nc.lowerLimit && R[j] <= nc.upperLimit) {
        c.flags[j] = TCorrectionRec::kActs;
      } else {
        const double limit = R[j] > nc.upperLimit ? nc.upperLimit : nc.lowerLimit;
        c.flags[j] = kOff;
        c.values[j] = limit;
        R[j] = limit;
        loads.add(j, spring.equations[j], limit);
      }
    }
    if (nc.gap != 0) {
      const double f = gapUnit(j);
      const double start = f * nc.gapStart, end = f * nc.gapEnd;
      if (u[j] < start || u[j] > end) {
        // In contact: the spring acts from the end of the gap on.
        const double F = spring.stiffness[j] * (u[j] < start ? start : end);
        c.flags[j] = kGap;
        c.values[j] = F;
        loads.add(j, spring.equations[j], F);
        R[j] = F;
        reaction.reactions[j] = imposed[j] + F;
      } else {
        c.flags[j] = kOff;
        c.values[j] = 0;
        R[j] = 0;
        reaction.reactions[j] = imposed[j];
      }
      gapWritten = true;
    }
  }

  const double mu = support.friction;
  if (support.frictionKind == 2 && std::fabs(R[0]) > mu * std::fabs(R[1])) {
    const double force = SignOf(R[0]) * mu * std::fabs(R[1]);
    loads.add(0, spring.equations[0], force);
    c.flags[0] = TCorrectionRec::kFriction;
    c.values[0] = force;
  } else if (support.frictionKind == 3) {
    const double T = std::hypot(R[0], R[1]);
    if (T > mu * std::fabs(R[2])) {
      const double f1 = R[0] / T * mu * std::fabs(R[2]), f2 = R[1] / T * mu * std::fabs(R[2]);
      loads.add2(spring.equations[0], f1, spring.equations[1], f2);
      c.flags[0] = c.flags[1] = TCorrectionRec::kFriction;
      c.values[0] = f1;
      c.values[1] = f2;
    }
  }
  return gapWritten;
}

void CorrectFoundation(const TFoundationElementRec& e, const TSubsoilTypeRec& type, std::size_t normal,
                       std::span<const double> x, TCorrectionRec& c, CorrectionLoads& loads) {
  const std::size_t tangential = normal == 2 ? 1 : 2;
  const std::size_t nodes = std::min<std::size_t>(e.nodeCount, TFoundationElementRec::kMaxNodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    const Mat3& D = e.directions[n];
    std::array<double, 3> u{}, F{};
    for (std::size_t j = 0; j < 3; ++j) u[j] = displacementOf(x, e.equations[n][j]);
    for (std::size_t k = 0; k < 3; ++k) {
      const int r = static_cast<int>(k);
      F[k] = -e.stiffness[n][k] * (D(r, 0) * u[0] + D(r, 1) * u[1] + D(r, 2) * u[2]);
    }
    // Local forces into node axes: D^T t.
    auto intoNodeAxes = [&D](const std::array<double, 3>& t) {
      std::array<double, 3> g{};
      for (int m = 0; m < 3; ++m) g[static_cast<std::size_t>(m)] = D(0, m) * t[0] + D(1, m) * t[1] + D(2, m) * t[2];
      return g;
    };
    const std::size_t base = 3 * n;
    for (std::size_t i = 0; i < 3; ++i) c.flags[base + i] = 0, c.values[base + i] = 0;
    // The type's first limit (offset 72) bounds the pressure from below (a
    // one-sided soil lets go under it), the second (offset 76) from above;
    // kPa over the node's area.
    const double A = e.areas[n];

    if ((type.oneSided != 0 || type.limited != 0) && F[normal] < A * type.upperLimit) {
      // Lifted off the soil: no spring in any direction.
      for (std::size_t i = 0; i < 3; ++i) c.flags[base + i] = TCorrectionRec::kSwitchedOff;
      F = {0, 0, 0};
    }
    if (type.limited != 0 && F[normal] > A * type.lowerLimit) {
      // The soil yields: it carries its limit pressure and no more.
      std::array<double, 3> t{};
      t[normal] = A * type.lowerLimit;
      loads.add3(e.equations[n], intoNodeAxes(t));
      c.flags[base + normal] = TCorrectionRec::kSwitchedOff;
      c.values[base + normal] = t[normal];
      F[normal] = t[normal];
    }
    const double mu = type.friction;
    if (mu > 0) {
      const double T = std::hypot(F[tangential], F[0]);
      const double resistance = mu * std::fabs(F[normal]);
      if (T > resistance) {
        c.flags[base] = c.flags[base + tangential] = TCorrectionRec::kSwitchedOff;
        c.values[base] = c.values[base + tangential] = 0;
        if (F[normal] != 0) {
          std::array<double, 3> t{};
          t[0] = F[0] / T * resistance;
          t[tangential] = F[tangential] / T * resistance;
          loads.add3(e.equations[n], intoNodeAxes(t));
          c.values[base] = t[0];
          c.values[base + tangential] = t[tangential];
        }
      }
    }
  }
}

bool SwitchesDiffer(const TCorrectionRec& a, const TCorrectionRec& b) { return a.flags != b.flags; }

}  // namespace tarvo
