/*
 * Finds how stiffly the rest of the structure holds a buckling member at its flagged degrees of
 * freedom. The bars and supports of the whole model are assembled into one banded global matrix,
 * which is factorised once. Each flagged freedom then gets a unit load along the member's axis,
 * and the inverse of the displacement there becomes its stiffness. A matrix too large for memory,
 * or one that cannot be factorised, ends with a warning and nullopt.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "postra/core/lists/beam_column.h"
#include "postra/core/lists/buckling_lengths.h"
#include "postra/core/model/bar_axes.h"

namespace tarvo {

namespace {

// Six equations per calculation node, in node order.
std::size_t equation(std::int32_t node, int component) {
  // Nodes count from 1 and components from 0: node 3, component 4 is equation 6 * 2 + 4 = 16. Node
  // 0 would wrap to a huge index, so the assembly loops test node numbers first.
  return 6 * static_cast<std::size_t>(node - 1) + static_cast<std::size_t>(component);
}

// The springs of a support at its node in global components: a 3 x 3 block
// for the translations and one for the rotations, turned from the node's
// own system when it has one.
void addSupport(BandMatrix& k, std::int32_t node, const std::array<double, 6>& springs, const Mat3& system) {
  for (int part = 0; part < 2; ++part)
    for (int r = 0; r < 3; ++r)
      for (int c = r; c < 3; ++c) {
        double v = 0;
        // Column i of the system is the direction of spring i. A spring of 100 along an axis at 45
        // degrees between X and Y adds 50 to XX, YY and XY.
        for (int i = 0; i < 3; ++i) v += system(r, i) * springs[static_cast<std::size_t>(3 * part + i)] * system(c, i);
        if (v != 0) k.add(equation(node, 3 * part + r), equation(node, 3 * part + c), v);
      }
}

}  // namespace

std::optional<std::vector<TRestraintPointRec>> ComputeExactRestraints(const ResultsState& s, UserInterface& ui,
                                                                      const BucklingMember& m,
                                                                      std::uint64_t availableBytes) {
  if (s.job.exists("WIE")) showWarning(ui, "Zastąp odebrane stopnie swobody", "podporami");
  std::vector<TRestraintPointRec> points;
  for (const TMemberNodeRec& n : m.nodes) {
    // Components count from 1 here: 2 and 3 are translations along the member's second and third
    // axes, 5 and 6 the rotations about them. The stiffness starts at 0 and stays so unless the
    // solution gives a usable flexibility.
    if (n.stateY == 1) points.push_back({n.node, 0, 2});
    if (n.stateZ == 1) points.push_back({n.node, 0, 3});
    if (n.stateRotY == 1) points.push_back({n.node, 0, 5});
    if (n.stateRotZ == 1) points.push_back({n.node, 0, 6});
  }
  const ResultsModel& model = s.model;
  const auto nodes = static_cast<std::int32_t>(model.calcNodeCount());
  std::size_t band = 6;
  for (const TBarRec& b : model.CalcBars) {
    const std::int32_t a = b.firstNodeNumber(), c = b.secondNode;
    if (a < 1 || c < 1 || a > nodes || c > nodes) continue;
    // A bar between nodes 3 and 7 couples equations up to 6 * (4 + 1) = 30 wide. The start value 6
    // leaves room for the block of a single node.
    band = std::max(band, 6 * static_cast<std::size_t>(std::abs(a - c) + 1));
  }
  const auto n = static_cast<std::size_t>(nodes) * 6;
  // Tested before the matrix is built, so a model that is too large ends here without the
  // allocation.
  if (BandMatrix::bytesNeeded(n, band) > static_cast<double>(availableBytes)) {
    showWarning(ui, "Za duże zadanie", "Zostaje sposób uproszczony");
    return std::nullopt;
  }
  std::vector<TSectionRec> sections;
  std::vector<TMaterialRec> materials;
  std::vector<TSupportTypeRec> types;
  // A failed read leaves its table empty; the range tests below then skip the bars or supports
  // that refer to it.
  if (auto r = s.job.readAll(files::kPRZ)) sections = std::move(*r);
  if (auto r = s.job.readAll(files::kMAT)) materials = std::move(*r);
  if (auto r = s.job.readAll(files::kTYP)) types = std::move(*r);
  BandMatrix k(n, band);
  for (std::size_t bar = 0; bar < model.CalcBars.size(); ++bar) {
    const TBarRec& b = model.CalcBars[bar];
    const std::int32_t ends[2] = {b.firstNodeNumber(), b.secondNode};
    if (ends[0] < 1 || ends[1] < 1 || ends[0] > nodes || ends[1] > nodes) continue;
    if (b.section < 1 || b.section > sections.size() || b.material < 1 || b.material > materials.size()) continue;
    double length = norm(model.CalcNodes[static_cast<std::size_t>(ends[1] - 1)] -
                         model.CalcNodes[static_cast<std::size_t>(ends[0] - 1)]);
    // Coincident ends get a nominal length, since frame stiffness terms divide by it.
    if (length < 1e-6) length = 0.1;
    const bool picked = std::find(m.bars.begin(), m.bars.end(), static_cast<std::int32_t>(bar + 1)) != m.bars.end();
    const BarMatrix local =
        BuildFrameStiffness(picked, b.quarterTurns, sections[b.section - 1u], materials[b.material - 1u], length);
    Mat3 axes;  // columns x', y', z' in global components
    GetBarLocalAxes(model, bar + 1, axes);
    // Global = T^T K T blockwise, T's rows being the local axes.
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c) {
        // Row 7 gives rb = 2 and ri = 1: the second end, translation, global Y. rb / 2 picks the
        // end, rb % 2 translation or rotation.
        const int rb = r / 3, cb = c / 3, ri = r % 3, ci = c % 3;
        double v = 0;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) v += axes(ri, i) * entry(local, 3 * rb + i, 3 * cb + j) * axes(ci, j);
        const std::size_t er = equation(ends[rb / 2], 3 * (rb % 2) + ri), ec = equation(ends[cb / 2], 3 * (cb % 2) + ci);
        // The half to keep is chosen by global equation, not by r and c, because the second node
        // may have the lower number.
        if (v != 0 && er <= ec) k.add(er, ec, v);
      }
  }
  for (const TSupportRec& support : model.Supports) {
    // calcNodeOf counts from 0 and is negative when there is no node, hence the + 1 for addSupport
    // below.
    const int calc = model.calcNodeOf(support.node);
    if (calc < 0 || support.supportType < 1 || support.supportType > types.size()) continue;
    const TSupportTypeRec& type = types[support.supportType - 1u];
    const std::array<double, 6> springs = supportSprings(type, support.fixed);
    Mat3 system = Mat3::identity();
    for (const TNodalSystemRec& r : model.NodalSystems)
      if (model.calcNodeOf(r.node) == calc) BuildNodalSystemAxes(model, r, system);
    addSupport(k, calc + 1, springs, system);
  }
  for (std::size_t i = 0; i < n; ++i)
    if (k.diagonal(i) == 0) k.diagonal(i) = 1;
  BandFactors factors;
  if (!factors.factorise(k)) {
    showWarning(ui, "Nie można wyznaczyć podatności", "Zostaje sposób uproszczony");
    return std::nullopt;
  }
  for (TRestraintPointRec& p : points) {
    // The unit load along the member's own axis: the flexibility there is
    // that of a nodal system aligned with the member.
    const int component = p.component;
    const bool rotation = component >= 4;
    const Vec3 e = m.axes.column(component == 2 || component == 5 ? 1 : 2);
    std::vector<double> load(n, 0.0);
    const std::size_t at = equation(p.node, rotation ? 3 : 0);
    load[at] = e.x, load[at + 1] = e.y, load[at + 2] = e.z;
    const std::vector<double> u = factors.solve(std::move(load));
    const double along = u[at] * e.x + u[at + 1] * e.y + u[at + 2] * e.z;
    // The unit load makes this displacement the flexibility: 0.004 gives a stiffness of 250. A
    // zero, or a value of 10 and more, leaves the stiffness at 0.
    if (along != 0 && std::fabs(along) < 10) p.stiffness = std::fabs(1 / along);
  }
  return points;
}

}  // namespace tarvo
