/*
 * Turns the solved displacements into bar end forces, support reactions, spring results and
 * foundation results. Several routines add to values already in the record, so the load part has
 * to be there first and each must run once per solution. Where a correction record applies, its
 * value replaces the elastic one. Foundation forces are worked out per element first and can then
 * be carried over to the bar lying on it.
 */
#include "kalkor/engine/results/internal_forces.h"

#include <cstring>


namespace tarvo {

namespace {

constexpr std::size_t kAxialEnd1 = 0, kAxialEnd2 = 6;

std::array<double, 12> elementDisplacements(const std::array<std::int32_t, 12>& equations, int n,
                                            std::span<const double> x) {
  std::array<double, 12> u{};
  for (int k = 0; k < n; ++k) u[static_cast<std::size_t>(k)] = displacementOf(x, equations[static_cast<std::size_t>(k)]);
  return u;
}

// The byte is read as signed, so values from 128 to 255 count as negative and do not pass as set.
bool flagPositive(std::uint8_t flag) { return static_cast<std::int8_t>(flag) > 0; }

}  // namespace

void addElasticEndForces(TBarForcesRec& rec, const TBarForceMatrixRec& m, std::span<const double> x) {
  const int n = 2 * m.dofPerNode;
  const auto u = elementDisplacements(m.equations, n, x);
  if (m.dofPerNode == 3) {
    double axial = 0;
    for (int k = 0; k < n; ++k) axial += m.forces(0, k) * u[static_cast<std::size_t>(k)];
    // Bars with three freedoms per node carry axial force only. The elastic part is subtracted at
    // the first end and the second end is set to its opposite, replacing what was there: 10 held
    // and 4 elastic give 6 and -6.
    rec.endForces[kAxialEnd1] -= axial;
    rec.endForces[kAxialEnd2] = -rec.endForces[kAxialEnd1];
    return;
  }
  for (int j = 0; j < 12; ++j) {
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += m.forces(j, k) * u[static_cast<std::size_t>(k)];
    // The sum goes on top of what the record holds, so a second call would count the elastic part
    // twice.
    rec.endForces[static_cast<std::size_t>(j)] += sum;
  }
}

// Overwrites both axial entries with an equal and opposite pair, so it must come after
// addElasticEndForces or its value would be altered.
void setCorrectedAxialForce(TBarForcesRec& rec, const TCorrectionRec& correction) {
  rec.endForces[kAxialEnd1] = correction.values[0];
  rec.endForces[kAxialEnd2] = -correction.values[0];
}

void clearBarForces(TBarForcesRec& rec) {
  rec.intensities.fill(0);
  rec.endForces.fill(0);
}

void updateReaction(TReactionRec& rec, const TSupportSpringRec& spring, const ComponentFlags& acting,
                    std::span<const double> x, const TCorrectionRec* correction) {
  for (std::size_t j = 0; j < 6; ++j) {
    const std::int32_t equation = spring.equations[j];
    // A component that does not act, or has no equation, gets a zero reaction while its state is
    // left as it was.
    if (acting[j] == 0 || equation <= 0) {
      rec.reactions[j] = 0;
      continue;
    }
    const std::uint8_t flag = correction ? correction->flags[j] : 0;
    if (correction && flagPositive(flag)) {
      const double value = correction->values[j];
      // The corrected value is final: it replaces the load part too, and the elastic term is
      // skipped.
      rec.reactions[j] = value;
      // A value of exactly 0 is reported as acting whatever the flag says; only a non-zero one is
      // told apart by its flag.
      rec.states[j] = static_cast<std::uint8_t>(value == 0                       ? ReactionState::Acting
                                                : flag == TCorrectionRec::kSwitchedOff ? ReactionState::SwitchedOff
                                                                                       : ReactionState::Friction);
      continue;
    }
    // The spring pushes against the displacement, hence the minus: stiffness 1000 and displacement
    // 0.002 lower the reaction by 2.
    rec.reactions[j] -= spring.stiffness[j] * displacementOf(x, equation);
    rec.states[j] = static_cast<std::uint8_t>(correction && flag == TCorrectionRec::kOutsideGap ? ReactionState::SwitchedOff
                                                                                                : ReactionState::Acting);
  }
}

TSpringResultRec springResult(const TSubsoilSpringRec& spring, const TSupportSpringRec& record,
                              std::span<const double> x) {
  TSpringResultRec out;
  out.node = spring.node;
  out.force = -record.stiffness[2] * displacementOf(x, record.equations[2]);
  out.reactionRatio = spring.reactionRatio;
  return out;
}

TFoundationResultRec foundationResult(const TFoundationElementRec& e, std::span<const double> x,
                                      const FoundationResultInput& in) {
  TFoundationResultRec out;
  out.element = e.element;
  out.plateNodes = e.plateNodes;
  // The node count from the record is capped, so the loops stay within the arrays sized for
  // kMaxNodes.
  const std::size_t nodes = std::min<std::size_t>(e.nodeCount, TFoundationElementRec::kMaxNodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    const Mat3& a = e.directions[n];
    if (!in.switchedOff) {
      std::array<double, 3> u{};
      for (std::size_t i = 0; i < 3; ++i) u[i] = displacementOf(x, e.equations[n][i]);
      for (int i = 0; i < 3; ++i) {
        // Row i of the direction matrix projects the node's displacement onto spring i, whose
        // stiffness then gives the force.
        const double d = a(i, 0) * u[0] + a(i, 1) * u[1] + a(i, 2) * u[2];
        out.forces[3 * n + static_cast<std::size_t>(i)] = static_cast<float>(e.stiffness[n][static_cast<std::size_t>(i)] * d);
      }
    }
    if (in.correction) {
      for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t c = 3 * n + i;
        if (in.correction->flags[c] != TCorrectionRec::kSwitchedOff) continue;
        const double value = in.correction->values[c];
        // Runs after the elastic pass so that it overrides that force, with the sign turned. It
        // also applies when the whole element is switched off.
        out.forces[c] = static_cast<float>(-value);
        if (!in.setStates) continue;
        // The direction that carries the normal pressure; the others carry
        // friction.
        const bool normal = i == in.normalDirection;
        if (normal)
          out.states[c] = value == 0 ? 1 : 2;
        else if (value != 0)
          out.states[c] = 3;
      }
    }
    out.areas[n] = e.areas[n];
    std::memcpy(&out.directions[9 * n], a.v.data(), sizeof(double) * 9);
  }
  out.layerValue = in.layerValue;
  return out;
}

void addFoundationToBarForces(TBarForcesRec& rec, const TFoundationResultRec& r, double L) {
  const double p1 = r.forces[0], p2 = r.forces[1], p3 = r.forces[2];
  const double p4 = r.forces[3], p5 = r.forces[4], p6 = r.forces[5];
  auto& f = rec.endForces;
  f[0] += p1;
  f[1] -= p2;
  f[2] -= p3;
  f[6] += p4;
  f[7] -= p5;
  f[8] -= p6;
  // Without a positive length the end forces above are still added, but no intensities can be
  // formed.
  if (!(L > 0)) return;
  auto& q = rec.intensities;
  // Linear load whose shares under linear shape functions are p1 and p4. With p1 = p4 = 10 and L =
  // 2 both ends change by -10, a total of 20 over the bar.
  q[0] -= (4 * p1 - 2 * p4) / L;
  q[3] -= (4 * p4 - 2 * p1) / L;
  // Linear load whose end shears on a bar fixed at both ends are p2 and p5, from L (7 q1 + 3 q2) /
  // 20 = p2. With p2 = p5 = 10 and L = 2 both ends get 10.
  q[1] += (7 * p2 - 3 * p5) / (2 * L);
  q[4] += (7 * p5 - 3 * p2) / (2 * L);
  q[2] += (7 * p3 - 3 * p6) / (2 * L);
  q[5] += (7 * p6 - 3 * p3) / (2 * L);
}

// Both layers go into one equal and opposite pair, so the span's axial end forces stay in balance.
void addAxialEndForces(BarSpanLoads& span, double firstLayer, double secondLayer) {
  span.endForces[kAxialEnd1] += firstLayer + secondLayer;
  span.endForces[kAxialEnd2] -= firstLayer + secondLayer;
}

}  // namespace tarvo
