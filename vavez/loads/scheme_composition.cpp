/*
 * Works out what a derived job's first scheme is made of and sums its loads per axis in kN.
 * composeSchemeLoads turns the header's source variant into one multiplier per primary scheme,
 * reads the first scheme record for its name and load kinds, then hands record, kinds and
 * multipliers to a Composer. The Composer adds forces and line loads, scaled by their scheme's
 * multiplier, into one row per kind; self weight uses the gravity of the scheme record instead. A
 * read failure ends the summing and leaves the sums empty.
 */
#include "vavez/loads/scheme_composition.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/load_type_records.h"
#include "vavez/loads/bar_weights.h"

namespace tarvo {

namespace {

using Sum = std::array<double, 3>;

void addTo(Sum& sum, double x, double y, double z, double factor = 1) {
  sum[0] += x * factor, sum[1] += y * factor, sum[2] += z * factor;
}

// The intensity a bar takes of a run from p1 to p2 whose ends stand at the
// fractions a and b of the run.
double intensity(float p1, float p2, const TLineLoadRec& l) {
  // The mean of the intensities at a and b: a run from 2 to 6 loaded from a = 0 to b = 0.5 has 2
  // and 4 there, and 2 + 0.5 * 4 / 2 gives 3.
  return p1 == p2 ? p1 : p1 + (l.a + l.b) * (p2 - p1) / 2.0;
}

// Holds references into the editor state, so that state must outlive it. Loads that name a missing
// node, bar or type are skipped and do not fail the sum.
class Composer {
 public:
  Composer(const EditorState& s, UserInterface& ui)
      : s_(s), ui_(ui), job_(s.store.job), nodes_(s.store.NodeTable()), bars_(s.store.BarTable()), weights_(s, ui) {}

  // The sums, or nullopt when they are not to be shown.
  std::optional<std::vector<Sum>> run(const TLoadSchemeRec& r, const std::array<bool, 8>& kinds,
                                      std::vector<double> factors) {
    factors_ = std::move(factors);
    std::vector<Sum> sums(4, Sum{});
    // The sections serve the self weight and the ice loads.
    if ((kinds[0] || kinds[2]) && !weights_.read()) return std::nullopt;
    // A false from one step discards all rows, so no partial sums are shown. A missing load file
    // is no failure and just leaves its row at zero.
    if (kinds[0] && !selfWeight(r, sums[0])) return std::nullopt;
    if (kinds[1] && !forces(sums[1])) return std::nullopt;
    if (kinds[2] && !lineLoads(sums[2])) return std::nullopt;
    return sums;
  }

 private:
  // Schemes beyond the list take no part.
  double factor(std::int32_t scheme) const {
    // Scheme numbers start at 1: with multipliers {1.35, 0, 1.5}, scheme 3 gets 1.5 and scheme 4
    // gets 0.
    return scheme >= 1 && static_cast<std::size_t>(scheme) <= factors_.size()
               ? factors_[static_cast<std::size_t>(scheme - 1)]
               : 0.0;
  }
  const TNodeRec* node(std::int32_t n) const {
    // A negative number names the same node as its absolute value.
    n = std::abs(n);
    return n >= 1 && static_cast<std::size_t>(n) <= nodes_.size() ? &nodes_[static_cast<std::size_t>(n - 1)] : nullptr;
  }
  const TBarRec* bar(std::int32_t b) const {
    return b >= 1 && static_cast<std::size_t>(b) <= bars_.size() ? &bars_[static_cast<std::size_t>(b - 1)] : nullptr;
  }
  std::optional<Vec3> extent(const TBarRec& b) const {
    const TNodeRec *p = node(b.firstNode), *q = node(b.secondNode);
    if (!p || !q) return std::nullopt;
    return Vec3{q->x - p->x, q->y - p->y, q->z - p->z};
  }
  bool failed(const Status& st) {
    showError(ui_, st.message());
    return false;
  }

  bool selfWeight(const TLoadSchemeRec& r, Sum& sum) {
    for (const TBarRec& b : bars_) {
      const auto d = extent(b);
      if (!d) continue;
      const double L = norm(*d);
      double W = 0;
      // A section's own mass per metre takes precedence over its area: 5 m at 20 kg/m weighs 5 *
      // 20 * kGravity / 1000, that is 0.1 * kGravity in kN.
      if (const double m = weights_.massPerMetre(b.section); m > 0) {
        W = L * m * kGravity / 1000;
      } else {
        // barArea gets a copy with the node's sign removed, so the bar in the job's table stays
        // unchanged.
        TBarRec shown = b;
        shown.firstNode = std::abs(b.firstNode);
        const auto area = weights_.barArea(shown);
        if (!area) return false;  // reported with the section file's name
        W = L * weights_.unitWeight(b.material) * *area;
        // A second material counts only when a section is given for it as well.
        if (b.secondMaterial != 0 && b.secondSection != 0)
          W += L * weights_.unitWeight(b.secondMaterial) * weights_.area(b.secondSection);
      }
      // The gravity entries act as direction and multiplier: {0, 0, -1} puts -W into the Z sum
      // alone.
      addTo(sum, r.gravity[0], r.gravity[1], r.gravity[2], W);
    }
    if (r.addMassWeight != 0 && job_.exists(files::kMAS.extension())) {
      auto masses = job_.readAll(files::kMAS);
      if (!masses) return failed(masses.status());
      for (const TMassRec& m : *masses) addTo(sum, r.gravity[0], r.gravity[1], r.gravity[2], m.mass * kGravity / 1000);
    }
    return true;
  }

  bool forces(Sum& sum) {
    if (!job_.exists(files::kSKU.extension())) return true;
    auto read = job_.readAll(files::kSKU);
    if (!read) return failed(read.status());
    for (const TNodalForceRec& f : *read) addTo(sum, f.px, f.py, f.pz, factor(f.scheme));
    return true;
  }

  bool lineLoads(Sum& sum) {
    if (!job_.exists(files::kTYL.extension())) return true;
    auto types = job_.readAll(files::kTYL);
    if (!types) return failed(types.status());
    // Types are numbered from 1 in file order; 0 or a number past the end gives null.
    const auto typeOf = [&](std::int32_t t) -> const TLineLoadTypeRec* {
      return t >= 1 && static_cast<std::size_t>(t) <= types->size() ? &(*types)[static_cast<std::size_t>(t - 1)]
                                                                     : nullptr;
    };
    if (job_.exists(files::kLIB.extension())) {
      auto read = job_.readAll(files::kLIB);
      if (!read) return failed(read.status());
      for (const TLineLoadRec& l : *read) {
        const TBarRec* b = bar(l.bar);
        const TLineLoadTypeRec* t = typeOf(l.type);
        const auto d = b ? extent(*b) : std::nullopt;
        if (!t || !d) continue;
        barLoad(*b, *d, *t, l, sum);
      }
    }
    if (job_.exists(files::kLIP.extension())) {
      auto read = job_.readAll(files::kLIP);
      if (!read) return failed(read.status());
      for (const TLineLoadRec& l : *read) {
        const TNodeRec *p = node(l.edge[0]), *q = node(l.edge[1]);
        const TLineLoadTypeRec* t = typeOf(l.type);
        if (!p || !q || !t) continue;
        const double horizontal = std::hypot(q->x - p->x, q->y - p->y);
        // Only the Z intensity of an edge load is summed, over the edge's length in plan: an edge
        // rising 4 over a plan distance of 3 counts as 3, not 5.
        sum[2] += intensity(t->startForce[2], t->endForce[2], l) * horizontal * factor(l.scheme);
      }
    }
    return true;
  }

  void barLoad(const TBarRec& b, const Vec3& d, const TLineLoadTypeRec& t, const TLineLoadRec& l, Sum& sum) {
    const double f = factor(l.scheme), L = norm(d);
    const Vec3 q{intensity(t.startForce[0], t.endForce[0], l), intensity(t.startForce[1], t.endForce[1], l),
                 intensity(t.startForce[2], t.endForce[2], l)};
    switch (t.kind) {
      case TLineLoadTypeRec::kPerLength: addTo(sum, L * q.x, L * q.y, L * q.z, f); break;
      case TLineLoadTypeRec::kPerProjectedLength:
        // Each component acts on the bar's length as seen along its own axis: for d = (3, 0, 4), X
        // uses 4, Y uses 5 and Z uses 3.
        addTo(sum, q.x * std::hypot(d.y, d.z), q.y * std::hypot(d.x, d.z), q.z * std::hypot(d.x, d.y), f);
        break;
      case TLineLoadTypeRec::kIcing: {
        // For this kind the end values are not intensities: the first two multiply with length and
        // perimeter, and the start values spread the product over the axes. q is not used.
        const double W = t.endForce[0] * L * weights_.perimeter(b.section) * t.endForce[1];
        addTo(sum, t.startForce[0] * W, t.startForce[1] * W, t.startForce[2] * W, f);
        break;
      }
      case TLineLoadTypeRec::kPerLengthLocal: {
        TBarRec shown = b;
        shown.firstNode = std::abs(b.firstNode);
        Mat3 axes;
        // The load is given along the bar's own axes and must be turned into global ones before it
        // joins the sum; a bar whose axes cannot be found adds nothing.
        if (!GetBarLocalAxes(shown, nodes_, s_.store.DirectionPoints(), axes)) break;
        const Vec3 g = axes * (L * q);
        addTo(sum, g.x, g.y, g.z, f);
        break;
      }
      default: break;
    }
  }

  const EditorState& s_;
  UserInterface& ui_;
  const JobFiles& job_;
  const std::vector<TNodeRec>& nodes_;
  const std::vector<TBarRec>& bars_;
  BarWeights weights_;
  std::vector<double> factors_;
};

}  // namespace

std::string compositionSumText(double value, const NumberFormat& format) {
  // Only an exact 0 gives an empty text; a sum that merely rounds to 0 is still written out.
  if (value == 0) return {};
  NumberFormat fixed = format;
  return FormatResultValue(4, value, fixed) + " kN";
}

SchemeComposition composeSchemeLoads(const EditorState& s, UserInterface& ui, const NumberFormat& format) {
  SchemeComposition out;
  const TJobHeaderRec& h = s.store.header;
  const JobFiles& job = s.store.job;
  // The sign picks the case: 2 is added variant 2, -3 is base variant 3, and 0 takes the base
  // branch with no multipliers.
  const std::int32_t source = h.derivedFromVariant;
  std::vector<double> factors;
  bool sums = true;
  if (source > 0) {
    out.variantLine = "Był to war.dodany: " + std::to_string(source) + " złożony z:";
    out.listShown = true;
    if (job.exists(files::kDEF.extension())) {
      auto read = job.readAll(files::kDEF);
      if (!read) {
        showError(ui, read.message());
        sums = false;
      } else {
        for (const TDerivedLoadFactorRec& r : *read) factors.push_back(r.multiplier);
      }
    } else {
      sums = false;  // without its multipliers the variant cannot be summed
    }
    NumberFormat listFormat = format;
    listFormat.decimals = NumberFormat::decimalsFromHeaderByte(h.listDecimals);
    // Zero multipliers are left out but keep their place in the numbering: {1.2, 0, 1.5} lists
    // schemes 1 and 3.
    for (std::size_t k = 0; k < factors.size(); ++k)
      if (factors[k] != 0)
        out.factorLines.push_back(std::to_string(k + 1) + "/" + FormatResultValue(listFormat.decimals, factors[k], listFormat));
  } else {
    const std::int32_t base = -source;
    out.variantLine = "Był to wariant bazowy: " + std::to_string(base);
    // Schemes 1 to base count once each, so base 3 gives {1, 1, 1} and scheme 4 gets 0 from
    // factor().
    factors.assign(static_cast<std::size_t>(std::max(base, 0)), 1.0);
  }

  TLoadSchemeRec r;
  if (job.exists(files::kWAR.extension())) {
    auto first = job.typed(files::kWAR).read(0);
    if (!first) {
      showError(ui, first.message());
      return out;
    }
    r = *first;
  }
  out.schemeName = r.name;
  const auto has = [&](LoadKind k) { return r.hasLoadKind(k); };
  // The order must match the header's list, and run() reads entries 0, 1 and 2 by index to choose
  // its steps.
  out.kinds = {r.gravity[2] != 0,
               has(LoadKind::NodalForces),
               has(LoadKind::BarLineLoads) || has(LoadKind::PlateLineLoads),
               has(LoadKind::PressureLoads),
               has(LoadKind::NodeTemperatures) || has(LoadKind::BarTemperatureIncrements) ||
                   has(LoadKind::PlateTemperatureIncrements),
               has(LoadKind::BarShrinkage),
               has(LoadKind::Tensioning),
               has(LoadKind::InitialDisplacements)};
  // Name and kinds are already filled here, so they are still returned when the multipliers could
  // not be read.
  if (!sums) return out;
  Composer composer(s, ui);
  if (auto found = composer.run(r, out.kinds, std::move(factors))) out.sums = std::move(*found);
  return out;
}

}  // namespace tarvo
