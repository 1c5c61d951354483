#pragma once
// One correction step of an iterative static analysis, element by element:
// from the displacements of the last solve each bar, nonlinear support and
// subsoil node gets its new correction record (switched on or off, its
// axial, limit or friction force) and, where a switched-off element still
// carries a force, a correction load appended behind the case's node loads.
//
// Sign conventions shared with the assembly and the result writers:
// - a bar's axial force N is tension positive (N = -F1x of its end forces);
// - a support reaction R is the force the support puts on the node, in the
//   node's axes: R = -k u for a spring, so a node pressed against its
//   support (u < 0) has R > 0;
// - a subsoil node's local force F = -K (D u), D the rows of the element's
//   local directions in node-axes components: the soil lies on the negative
//   side of the normal direction, so pressure on the soil is F(normal) > 0.
//   Local forces go back into node axes as D^T F. The correction value of a
//   subsoil direction is that force F, which the result writer shows as the
//   spring force -F.

#include <cstdint>
#include <span>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/result_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/iteration/corrections.h"
#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/elements/foundation_elements.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/elements/support_springs.h"

namespace tarvo {

// The correction loads of one step, each a node load record of the case:
// zero except the components it carries.
class CorrectionLoads {
 public:
  explicit CorrectionLoads(std::int32_t caseNumber) : caseNumber_(caseNumber) {}
  // A record with force `value` on `equation` in slot `slot` (0..5);
  // nothing for an equation 0.
  void add(std::size_t slot, std::int32_t equation, double value);
  // A record with the forces of up to three equations in slots 0..2.
  void add3(const std::array<std::int32_t, 3>& equations, const std::array<double, 3>& values);
  // A record with two forces (slots 0 and 1).
  void add2(std::int32_t equation1, double value1, std::int32_t equation2, double value2);
  const std::vector<TNodeLoadRec>& records() const { return records_; }

 private:
  std::int32_t caseNumber_;
  std::vector<TNodeLoadRec> records_;
};

// 1.0 for x >= 0, else -1.0.
double SignOf(double x);

// The axial force N [kN] of a bar after a solve: its end forces of the
// loads alone (`loads`, as the load phase left them in .SWB) plus the
// elastic forces of the displacements; tension positive.
double BarAxialForce(const TBarForcesRec& loads, const TBarForceMatrixRec& forceMatrix, std::span<const double> x);

// The limit of a cable [kN]: its own limit force for kind 3 (> 0 breaks in
// tension, <= 0 gives way in compression); for kind 2 minus the Euler force
// pi² E J / L² of its length L [m], E [MPa] and smaller moment of inertia J
// [cm⁴].
double CableLimitForce(const TBarRec& bar, double length, double modulusMPa, double inertiaCm4);

// A cable is out of action when a tension limit is exceeded or a
// compression limit undercut; tested afresh every step, so a cable comes
// back as soon as its force is within its limit again.
bool CableSwitchedOff(double axialForce, double limit);

// The support part of a step for one elastic support with an active or
// inactive .NPD record. `reaction` holds the support's .SWR record of the
// case as the file has it; `correction` its correction record of the
// previous step. The reaction of an imposed displacement is in the file;
// a gap component outside its gap also holds its gap force there, which the
// previous correction's value keeps, so that term is taken off first and
// the other components never gather the spring force of earlier steps.
// Returns true when a gap component's reaction was put back into
// `reaction` (only gap components are changed there): the caller writes the
// record back.
bool CorrectSupport(const TSupportSpringRec& spring, const TNonlinearSupportRec& support, const ComponentFlags& acting,
                    std::span<const double> x, TReactionRec& reaction, TCorrectionRec& correction,
                    CorrectionLoads& loads);

// The subsoil part of a step for one foundation element whose type is
// `type`; `normal` is the 0-based local direction of the soil's normal
// (subsoilNormalDirection). The node's three components of `correction`
// are set anew.
void CorrectFoundation(const TFoundationElementRec& element, const TSubsoilTypeRec& type, std::size_t normal,
                       std::span<const double> x, TCorrectionRec& correction, CorrectionLoads& loads);

// True when two correction records switch something differently (flags
// only; values change from step to step without changing the structure).
bool SwitchesDiffer(const TCorrectionRec& a, const TCorrectionRec& b);

}  // namespace tarvo
