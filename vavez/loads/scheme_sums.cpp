/*
 * Adds up the forces and moments of the open scheme along the global axes and formats the six
 * totals as a prompt. A scheme that may have a resultant gets one Summation object, which first
 * marks the bars and nodes in use and then lets each kind of load add to the same totals. For
 * another scheme the switched-off bars are exchanged for the time of the sum. A summation that has
 * to stop yields zeros and sets LoadSumsStopped, which tells it from a scheme with nothing to sum.
 */
#include "vavez/loads/scheme_sums.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "common/geometry/point_routines.h"
#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/section_file.h"
#include "vavez/core/tapered_bar_area.h"
#include "vavez/loads/bar_weights.h"
#include "vavez/loads/scheme_files.h"

namespace tarvo {

namespace {


Vec3 pointOf(const TNodeRec& n) { return {n.x, n.y, n.z}; }

// The resultant of an intensity running from s to e over a length ℓ, the
// bar's ends standing at the fractions t1 and t2 of the run.
double resultant(float s, float e, double length, const TLineLoadRec& l) {
  if (s == e) return length * s;
  // The mean intensity is the value at the middle of the bar: with s = 0, e = 10, a = 0.5 and b =
  // 1 it is 7.5, so a length of 4 gives 30.
  return length * (s + (l.a + l.b) / 2.0 * (e - s));
}

// Meant for one run per object, since the totals only grow. It refers to the editor's tables and
// record instead of copying them, so flags cleared during the sum are cleared in the open scheme.
class Summation {
 public:
  Summation(EditorState& s, UserInterface& ui)
      : s_(s), ui_(ui), r_(s.scheme.CurrentSchemeRecord), nodes_(s.store.NodeTable()), bars_(s.store.BarTable()),
        weights_(s, ui) {}

  // False when the summation stopped.
  bool run() {
    // Every later step but the moving and field forces relies on these marks.
    markActive();
    // Without gravity the weight tables are not read at this point.
    const bool gravity = r_.gravity != std::array<float, 3>{};
    if (gravity && !selfWeight()) return false;
    // Entries with scheme number 0 or below are passed over; the others add their force and no
    // moment, whether or not their bars are switched off.
    for (const auto* list : {&s_.scheme.SchemeMovingForces, &s_.scheme.SchemeFieldForces})
      for (const TMovingForceRec& f : *list)
        if (f.scheme > 0) add(Vec3{f.force[0], f.force[1], f.force[2]}, 0);
    nodalForces();
    if (r_.hasLoadKind(LoadKind::BarLineLoads)) barLineLoads();
    if (r_.hasLoadKind(LoadKind::PlateLineLoads)) edgeLineLoads();
    if ((r_.rotationSpeed > 0 || r_.angularAcceleration > 0) && !rotation()) return false;
    // Bad types do not stop the sum. They are reported once at the end, and the totals then lack
    // the loads concerned.
    if (typeFailed_) showError(ui_, "Błędy w opisie obciążenia");
    return true;
  }
  const LoadTotals& totals() const { return t_; }

 private:
  // first is 0 for forces and 3 for moments.
  void add(const Vec3& v, std::size_t first) {
    t_[first] += v.x, t_[first + 1] += v.y, t_[first + 2] += v.z;
  }
  std::size_t nodeCount() const { return nodes_.size(); }
  // Includes the range check, so node numbers read from loads and masses can be passed in
  // directly.
  bool nodeUsed(std::int32_t n) const {
    return n >= 1 && static_cast<std::size_t>(n) <= used_.size() && used_[static_cast<std::size_t>(n - 1)];
  }
  // A bar with both ends among the nodes, not hidden.
  bool drawnBar(const TBarRec& b) const {
    return b.firstNode > 0 && static_cast<std::size_t>(b.firstNode) <= nodeCount() && b.secondNode >= 1 &&
           static_cast<std::size_t>(b.secondNode) <= nodeCount();
  }
  // Indexes without a check: the number must have passed drawnBar or nodeUsed first.
  Vec3 at(std::int32_t n) const { return pointOf(nodes_[static_cast<std::size_t>(n - 1)]); }
  double length(const TBarRec& b) const { return norm(at(b.secondNode) - at(b.firstNode)); }

  // A bar beyond the end of the switched-off list counts as active, so an empty list leaves all of
  // them on. A node is in use only when an active bar ends in it; loads at other nodes are left
  // out.
  void markActive() {
    const auto& off = s_.data.BarSwitchedOffInScheme;
    active_.assign(bars_.size(), 1);
    for (std::size_t b = 0; b < bars_.size() && b < off.size(); ++b)
      if (off[b]) active_[b] = 0;
    used_.assign(nodeCount(), 0);
    for (std::size_t b = 0; b < bars_.size(); ++b)
      if (active_[b] && drawnBar(bars_[b])) {
        used_[static_cast<std::size_t>(bars_[b].firstNode - 1)] = 1;
        used_[static_cast<std::size_t>(bars_[b].secondNode - 1)] = 1;
      }
  }

  // Remembers success and failure alike, so the steps that need the weights share a single attempt
  // to read them.
  bool readWeights() {
    if (!weightsRead_) weightsRead_ = weights_.read() ? 1 : -1;
    return weightsRead_ > 0;
  }

  // The mass (t, or the weight in kN with γ) of bar b: first layer, then the
  // second material and section when both are set.
  std::optional<double> barLoad(const TBarRec& b, double perUnitWeight) {
    const double L = length(b);
    const auto area = weights_.barArea(b);
    if (!area) return std::nullopt;
    double w = L * weights_.unitWeight(b.material) * *area;
    if (b.secondMaterial != 0 && b.secondSection != 0)
      w += L * weights_.unitWeight(b.secondMaterial) * weights_.area(b.secondSection);
    return w * perUnitWeight;
  }

  bool selfWeight() {
    if (!readWeights()) return false;
    const Vec3 g{r_.gravity[0], r_.gravity[1], r_.gravity[2]};
    for (std::size_t k = 0; k < bars_.size(); ++k) {
      const TBarRec& b = bars_[k];
      if (!active_[k] || !drawnBar(b)) continue;
      double W = 0;
      // A section with its own mass per metre takes precedence over area times unit weight: 6 m at
      // 20 kg/m is 120 kg, hence 0.12 * kGravity kN.
      if (const double m = weights_.massPerMetre(b.section); m > 0) {
        W = length(b) * m * kGravity / 1000;
      } else {
        const auto w = barLoad(b, 1.0);
        if (!w) return false;
        W = *w;
      }
      // The gravity components act as multipliers of the weight, so (0, 0, -1) puts all of it into
      // PZ with a minus sign.
      add(W * g, 0);
    }
    // A missing mass file withdraws the option from the record. One that cannot be read is
    // reported, and the sum goes on with the bars alone, whereas rotation stops in that case.
    if (r_.addMassWeight != 0) {
      const JobFiles& job = s_.store.job;
      if (!job.exists(files::kMAS.extension())) {
        r_.addMassWeight = 0;
      } else if (auto masses = job.readAll(files::kMAS)) {
        for (const TMassRec& m : *masses)
          if (nodeUsed(m.node)) add(m.mass * kGravity / 1000 * g, 0);
      } else {
        showError(ui_, masses.message());
      }
    }
    return true;
  }

  void nodalForces() {
    // Gives the position in the list of nodal systems for each node number, -1 for none. Entry 0
    // stays unused, and when a node has two systems the later one wins.
    std::vector<std::int32_t> systemOf(nodeCount() + 1, -1);
    const auto& systems = s_.store.NodalSystems();
    for (std::size_t i = 0; i < systems.size(); ++i)
      if (systems[i].node >= 1 && static_cast<std::size_t>(systems[i].node) <= nodeCount())
        systemOf[static_cast<std::size_t>(systems[i].node)] = static_cast<std::int32_t>(i);
    for (const TNodalForceRec& f : s_.scheme.SchemeNodalForces) {
      // Has to precede the lookup below, which relies on a valid node number.
      if (!nodeUsed(f.node)) continue;
      const std::int32_t system = systemOf[static_cast<std::size_t>(f.node)];
      // Forces at a node with its own system are given along its axes and must be turned to the
      // global ones before they can be added up.
      const Mat3 T = system >= 0 ? BuildNodalSystemAxes(systems[static_cast<std::size_t>(system)], nodes_)
                                 : Mat3::identity();
      add(T * Vec3{f.px, f.py, f.pz}, 0);
      // Only applied moments are added; forces contribute no moment from their distance to any
      // point.
      add(T * Vec3{f.mx, f.my, f.mz}, 3);
    }
  }

  // The types of .TYL; nullopt (and the flag cleared) when there are none.
  std::optional<std::vector<TLineLoadTypeRec>> types(LoadKind kind) {
    const JobFiles& job = s_.store.job;
    // An absent file is turned into a failed result, so the test below handles it like an
    // unreadable one. An empty file clears the flag too but is not reported as an error.
    auto read = job.exists(files::kTYL.extension()) ? job.readAll(files::kTYL)
                                                   : Result<std::vector<TLineLoadTypeRec>>(Status::notFound("TYL"));
    if (!read || read->empty()) {
      if (!read) typeFailed_ = true;
      r_.setLoadKind(kind, false);
      return std::nullopt;
    }
    return std::move(*read);
  }
  // Numbers start at 1. One outside the table marks the error reported at the end of the run, and
  // the caller skips that load.
  const TLineLoadTypeRec* typeOf(const std::vector<TLineLoadTypeRec>& types, std::int32_t number) {
    if (number >= 1 && static_cast<std::size_t>(number) <= types.size())
      return &types[static_cast<std::size_t>(number - 1)];
    typeFailed_ = true;
    return nullptr;
  }
  // Projected lengths: on the plane normal to X (for PX, MX), Y and Z.
  static Vec3 projected(const Vec3& d) {
    return {std::hypot(d.y, d.z), std::hypot(d.x, d.z), std::hypot(d.x, d.y)};
  }
  // The three force (first = 0) or moment (first = 3) resultants of a type
  // over lengths per global axis.
  static Vec3 resultants(const TLineLoadTypeRec& t, const TLineLoadRec& l, const Vec3& lengths, bool moments) {
    const auto& s = moments ? t.startMoment : t.startForce;
    const auto& e = moments ? t.endMoment : t.endForce;
    return {resultant(s[0], e[0], lengths.x, l), resultant(s[1], e[1], lengths.y, l),
            resultant(s[2], e[2], lengths.z, l)};
  }

  void barLineLoads() {
    const auto all = types(LoadKind::BarLineLoads);
    if (!all) return;
    // The icing case takes its section from these tables, so they are read before the loop.
    if (!readWeights()) return;
    for (const TLineLoadRec& l : s_.scheme.SchemeBeamLineLoads) {
      if (l.bar < 1 || static_cast<std::size_t>(l.bar) > bars_.size()) continue;
      const TBarRec& b = bars_[static_cast<std::size_t>(l.bar - 1)];
      if (!active_[static_cast<std::size_t>(l.bar - 1)] || !drawnBar(b)) continue;
      const TLineLoadTypeRec* t = typeOf(*all, l.type);
      if (!t) continue;
      const Vec3 d = at(b.secondNode) - at(b.firstNode);
      const double L = norm(d);
      const Vec3 whole{L, L, L};
      switch (t->kind) {
        case TLineLoadTypeRec::kPerLength:
          add(resultants(*t, l, whole, false), 0);
          add(resultants(*t, l, whole, true), 3);
          break;
        case TLineLoadTypeRec::kPerProjectedLength:
          add(resultants(*t, l, projected(d), false), 0);
          add(resultants(*t, l, projected(d), true), 3);
          break;
        // Here the type's fields have another meaning: the first two end forces are factors and
        // the start force is the direction. With L = 5, perimeter 80 and factors 0.02 and 7 the
        // load is 0.02 * 4 * 7 = 0.56 times that direction. A bar without a known section gets
        // none.
        case TLineLoadTypeRec::kIcing: {
          const TSectionRec* p = weights_.section(b.section);
          const double W = t->endForce[0] * (L * (p ? p->perimeter : 0.0) / 100) * t->endForce[1];
          add(W * Vec3{t->startForce[0], t->startForce[1], t->startForce[2]}, 0);
          break;
        }
        case TLineLoadTypeRec::kPerLengthLocal: {
          Mat3 axes;
          // A bar whose axes cannot be found adds nothing; the break leaves only the switch, and
          // the loop goes on.
          if (!GetBarLocalAxes(b, nodes_, s_.store.DirectionPoints(), axes)) break;
          add(axes * resultants(*t, l, whole, false), 0);
          add(axes * resultants(*t, l, whole, true), 3);
          break;
        }
        default: break;
      }
    }
  }

  void edgeLineLoads() {
    const auto all = types(LoadKind::PlateLineLoads);
    if (!all) return;
    for (const TLineLoadRec& l : s_.scheme.SchemePlateLineLoads) {
      const std::int32_t n1 = l.edge[0], n2 = l.edge[1];
      // Both ends must be in use, which also guarantees that at() can be called for them.
      if (n1 <= 0 || !nodeUsed(n1) || !nodeUsed(n2)) continue;
      const TLineLoadTypeRec* t = typeOf(*all, l.type);
      if (!t) continue;
      const Vec3 d = at(n2) - at(n1);
      const double L = norm(d);
      const Vec3 whole{L, L, L};
      Mat3 axes;
      const bool local = t->kind == TLineLoadTypeRec::kPerLengthLocal || t->kind == 5;
      // An edge has just two points, so a third one beside it fixes the axes. They are built only
      // for the kinds that need them, so a failure here cannot drop a load given in global axes.
      if (local && !BuildAxesFromPoints(at(n1), at(n2), OffsetPointSideways(at(n1), at(n2)), axes)) continue;
      switch (t->kind) {
        case TLineLoadTypeRec::kPerLength: add(resultants(*t, l, whole, false), 0); break;
        case TLineLoadTypeRec::kPerProjectedLength: add(resultants(*t, l, projected(d), false), 0); break;
        case TLineLoadTypeRec::kPerLengthLocal: add(axes * resultants(*t, l, whole, false), 0); break;
        // The force acts along global Z, and the moment turns about the edge, so it is split by
        // the edge's direction: an edge along Y with a moment of 6 adds 6 to MY alone.
        case 5: {
          const Vec3 x = axes.column(0);
          const double m = resultant(t->startMoment[0], t->endMoment[0], L, l);
          t_[2] += resultant(t->startForce[2], t->endForce[2], L, l);
          t_[3] += x.x * m;
          t_[4] += x.y * m;
          break;
        }
        default: break;
      }
    }
  }

  // Gathers the masses in the nodes, half a bar's mass to each end, and then adds the inertia
  // force of every node that has mass.
  bool rotation() {
    if (!readWeights()) return false;
    std::vector<double> mass(nodeCount(), 0.0);  // t
    // Bars switched off in the scheme keep their mass here.
    for (const TBarRec& b : bars_) {
      if (!drawnBar(b)) continue;
      const auto m = barLoad(b, 1 / kGravity);
      if (!m) return false;
      mass[static_cast<std::size_t>(b.firstNode - 1)] += *m / 2;
      mass[static_cast<std::size_t>(b.secondNode - 1)] += *m / 2;
    }
    const JobFiles& job = s_.store.job;
    if (job.exists(files::kMAS.extension())) {
      auto masses = job.readAll(files::kMAS);
      // Unlike in the self-weight, an unreadable mass file stops the sum.
      if (!masses) {
        showError(ui_, masses.message());
        return false;
      }
      // Stored in kg, as the solver takes them: in tonnes beside the bars.
      for (const TMassRec& m : *masses)
        if (nodeUsed(m.node)) mass[static_cast<std::size_t>(m.node - 1)] += m.mass / 1000.0;
    }
    // Revolutions per minute to radians per second: 30 becomes about 3.14.
    const double omega = r_.rotationSpeed * std::numbers::pi / 30;
    const double omega2 = r_.rotationSpeed > 0 ? omega * omega : 0.0;
    const double eps = r_.angularAcceleration;
    const Vec3 p1{r_.rotationAxisPoint1[0], r_.rotationAxisPoint1[1], r_.rotationAxisPoint1[2]};
    const Vec3 p2{r_.rotationAxisPoint2[0], r_.rotationAxisPoint2[1], r_.rotationAxisPoint2[2]};
    // These models lie in the XZ plane, so the tangential force about a single point has to stay
    // in it; the others turn in XY.
    const bool planeXZ = s_.store.header.kind() == ModelKind::PlaneTruss || s_.store.header.kind() == ModelKind::PlaneFrame;
    for (std::size_t n = 0; n < mass.size(); ++n) {
      const double m = mass[n];
      if (m <= 0) continue;
      const Vec3 p = pointOf(nodes_[n]);
      if (r_.rotationAxisPointCount == 1) {
        const Vec3 r = p - p1;
        const double a = norm(r);
        // A node at the centre has no radial direction, and the tangential branch divides by this
        // distance.
        if (a <= 1e-6) continue;
        if (omega2 > 0) {
          // Tonnes times metres per second squared give kN: 2 t at 3 m and 30 rpm make about 59.2
          // kN outwards. The acceleration is used only when there is no positive speed.
          add(omega2 * m * r, 0);
        } else {
          // The force is perpendicular to r: for r = (2, 0, 0), 1 t and an acceleration of 3 it is
          // 6 kN along Z in the XZ plane, along Y otherwise.
          const double F = a * m * eps;
          if (planeXZ) add(Vec3{-F * r.z / a, 0, F * r.x / a}, 0);
          else add(Vec3{-F * r.y / a, F * r.x / a, 0}, 0);
        }
      } else {
        // With an axis through two points, y is the direction from the axis to the node and z the
        // normal to both. A node for which no axes can be built adds nothing.
        Mat3 axes;
        if (!BuildAxesFromPoints(p1, p2, p, axes)) continue;
        const Vec3 y = axes.column(1), z = axes.column(2);
        const double a = dot(p - p1, y);
        if (omega2 > 0) add(omega2 * m * a * y, 0);
        else add(m * a * eps * z, 0);
      }
    }
    return true;
  }

  EditorState& s_;
  UserInterface& ui_;
  TLoadSchemeRec& r_;
  const std::vector<TNodeRec>& nodes_;
  const std::vector<TBarRec>& bars_;
  BarWeights weights_;
  int weightsRead_ = 0;  // 0 not yet, 1 read, -1 failed
  std::vector<std::uint8_t> active_, used_;
  bool typeFailed_ = false;
  LoadTotals t_{};
};

}  // namespace

// Looks at every kind flag, and speed and acceleration count with either sign.
bool schemeHoldsLoads(const TLoadSchemeRec& r) {
  for (std::uint8_t flag : r.loadKinds)
    if (flag != 0) return true;
  return r.gravity != std::array<float, 3>{} || r.rotationSpeed != 0 || r.angularAcceleration != 0;
}

LoadTotals SumSchemeLoads(EditorState& s, UserInterface& ui) {
  s.scheme.LoadSumsStopped = false;
  const TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
  // Only loads that may have a resultant start a summation. A scheme with, say, temperatures alone
  // returns zeros without LoadSumsStopped.
  bool summed = r.gravity != std::array<float, 3>{} || r.forcesFromFile != 0 || r.rotationSpeed != 0 ||
                r.angularAcceleration != 0;
  for (LoadKind k : {LoadKind::MovingForces, LoadKind::NodalForces, LoadKind::BarLineLoads, LoadKind::PlateLineLoads,
                     LoadKind::PressureLoads})
    summed = summed || r.hasLoadKind(k);
  if (!summed) return {};
  Summation sum(s, ui);
  // Partial totals are discarded, so a stopped sum is not shown as a complete one.
  if (!sum.run()) {
    s.scheme.LoadSumsStopped = true;
    return {};
  }
  return sum.totals();
}

// Only the switched-off bars are exchanged here. The record and the load lists are taken from
// s.scheme as they stand, so the caller must have put those of `scheme` there first.
LoadTotals SumLoadsOfScheme(EditorState& s, UserInterface& ui, std::int32_t scheme) {
  if (scheme == s.data.CurrentScheme) return SumSchemeLoads(s, ui);
  auto structure = readSchemeStructure(s.store.job, s.store.header, scheme);
  if (!structure) {
    showError(ui, structure.message());
    s.scheme.LoadSumsStopped = true;
    return {};
  }
  // The open scheme's list is kept aside and put back after the sum, also when the summation
  // stopped, so editing continues with its own structure.
  std::vector<std::uint8_t> open = std::exchange(s.data.BarSwitchedOffInScheme, std::move(structure->barsOff));
  const LoadTotals totals = SumSchemeLoads(s, ui);
  s.data.BarSwitchedOffInScheme = std::move(open);
  return totals;
}

std::string loadSumsPrompt(const LoadTotals& totals, float minimumNumber, const NumberFormat& format) {
  if (totals == LoadTotals{}) return {};
  static const char* kNames[6] = {"PX=", "PY=", "PZ=", "MX=", "MY=", "MZ="};
  std::string text = "Sumy: ";
  for (std::size_t i = 0; i < 6; ++i) {
    // Totals within the threshold are left out, so small rounding remainders do not appear.
    if (std::fabs(totals[i]) <= minimumNumber) continue;
    text += kNames[i] + FormatResultValue(format.decimals, totals[i], format) + (i < 3 ? "kN/" : "kNm/");
  }
  // Each value ends with a slash as separator, and the last one is removed. The text begins with a
  // fixed prefix, so back() is valid even when every total was left out.
  if (text.back() == '/') text.pop_back();
  return text;
}

}  // namespace tarvo
