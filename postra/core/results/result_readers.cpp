/*
 * Turns the stored results of a calculation (displacements, bar forces, support and subgrade
 * reactions) into the values to be shown, either for one variant or as the maxima and minima over
 * the variants. Functions that begin with Load fill whole tables in s.shown, the Get functions
 * answer for one item, and the two samplers read one bar once and then evaluate it at many places.
 * The envelope branches share one path: read the item in the variants, prepare a CombinationEngine
 * with a scale of the whole model, write one PointValues row per variant, then combine. Envelope
 * tables hold the maxima in their first half and the minima in the second. The Load functions take
 * the shown variant from s.blocks, so those blocks must be filled before the call, and a block
 * that is too short is reported as damaged. Design values are applied to results of a single
 * variant, not to envelopes.
 */
#include "postra/core/results/result_readers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/geometry/bar_transformation.h"
#include "postra/core/model/bar_axes.h"
#include "postra/core/results/bar_chunks.h"
#include "postra/core/results/bar_exact_values.h"
#include "postra/core/results/envelope_kinks.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/results/bar_stiffness.h"
#include "postra/core/results/model_scale.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/subgrade_resultant.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

constexpr double kToMm = 1000;
constexpr double kToDegrees = 180 / std::numbers::pi;

// Each count is the number of records one variant has of its kind, so it is also the stride from
// one variant to the next in what readAllVariants returns.
std::size_t nodeCount(const ResultsState& s) { return countOf(s.JobHeader.calcNodeCount); }
std::size_t barCount(const ResultsState& s) { return countOf(s.JobHeader.activeBarCount); }
std::size_t reactionCount(const ResultsState& s) { return countOf(s.JobHeader.elasticSupportCount); }
std::size_t subsoilCount(const ResultsState& s) { return countOf(s.JobHeader.subsoilElementCount); }
bool truss(const ResultsState& s) { return isTruss(s.JobHeader.kind()); }

// Mode shapes come from kPRD. As soon as an envelope is shown the static file kPRS is used, even
// with s.dynamics set, because the envelope branches read their variants from kPRS.
const JobFile<TNodeDisplacementRec>& displacementFile(const ResultsState& s) {
  return s.dynamics && !envelopeShown(s) ? files::kPRD : files::kPRS;
}

// The whole row is cleared first, so that values beyond n left by an earlier point or a longer row
// cannot enter the combination. The caller keeps v below PointValues.size(), as there is no check
// here.
void setPointValues(CombinationEngine& e, std::size_t v, const double* values, int n) {
  PointRow& row = e.PointValues[v];
  row.fill(0);
  for (int c = 0; c < n; ++c) row[static_cast<std::size_t>(c)] = values[c];
}

// The scales of the quantities for a read-out: the kept one, or one taken
// from every variant's records.
Result<PointRow> displacementScaleOf(const ResultsState& s) {
  // The scale covers the nodes of the whole model even when one node is asked for, so a single
  // read-out is combined with the same scale as the table of LoadNodeDisplacements.
  return scaleOf(s, ScaledQuantity::Displacements, [&]() -> Result<PointRow> {
    auto all = readAllVariants(s, files::kPRS, nodeCount(s));
    if (!all) return all.status();
    return displacementScale(s.variants, *all, nodeCount(s));
  });
}

Result<PointRow> reactionScaleOf(const ResultsState& s) {
  return scaleOf(s, ScaledQuantity::Reactions, [&]() -> Result<PointRow> {
    auto all = readAllVariants(s, files::kSWR, reactionCount(s));
    if (!all) return all.status();
    return reactionScale(s.variants, *all, reactionCount(s));
  });
}

// Combines the rows already in PointValues; zeros when nothing governs.
// The contributor tables go to `governing` when asked for.
void combine(CombinationEngine& e, int n, int lead, PointRow& max, PointRow& min,
             GoverningTables* governing = nullptr) {
  const bool combined = e.CombineAtPoint(n, lead, max, min);
  // Zeroing here lets callers copy max and min without asking whether anything governed.
  if (!combined) max.fill(0), min.fill(0);
  if (!governing) return;
  *governing = {};
  // The tables were emptied just above, so a caller that reuses them sees no contributors of an
  // earlier point when nothing governs this time.
  if (combined) governing->max = e.MaxContributors, governing->min = e.MinContributors;
}

// Readers call this before their first check, so a return with an error also leaves the tables
// empty.
void clearGoverning(GoverningTables* governing) {
  if (governing) *governing = {};
}

// How the displacements of a bar are interpolated between its end nodes.
struct BarInterpolation {
  bool globalLinear = false;  // trusses: the translations alone, in global axes
  Interpolation mode = Interpolation::Cubic;
  // For trusses these axes stay the identity, since their translations are interpolated directly
  // in global axes.
  Mat3 axes = Mat3::identity();
  std::size_t first = 0, second = 0;  // 0-based calculation nodes
  double length = 0;
  // The bar's bending under its own loads with both ends held; empty for
  // mode shapes, trusses, cables and bars that cannot bend. The loads are
  // in the solver's local axes (rows of loadAxes), which for a bar without
  // direction point or axis code need not be the picture's.
  std::optional<BarLoadDeflection> load;
  Mat3 loadAxes = Mat3::identity();
};

// Static results hold every bar's loads of each variant in .SWB; without
// the file (or for a truss) the bars take the end-value interpolation.
bool barLoadsKnown(const ResultsState& s) { return !truss(s) && s.job.exists("SWB"); }

// `stiffnesses` given (and outliving the result): the bar's own loads bend
// it between its ends.
BarInterpolation interpolationOf(const ResultsState& s, std::size_t bar, const BarStiffnesses* stiffnesses = nullptr) {
  const ResultsModel& m = s.model;
  BarInterpolation b;
  const TBarRec& r = m.CalcBars[bar];
  // Node numbers in the bar record start at 1, the indices here at 0: a bar from node 3 to node 7
  // gets first = 2 and second = 6. The parameter bar is 0-based too, which is why GetBarLocalAxes
  // below is given bar + 1.
  b.first = static_cast<std::size_t>(r.firstNodeNumber() - 1);
  b.second = static_cast<std::size_t>(r.secondNode - 1);
  b.length = barLength(m, bar);
  b.globalLinear = truss(s);
  const bool cable = r.kind == static_cast<std::uint8_t>(BarKind::CableEuler) ||
                     r.kind == static_cast<std::uint8_t>(BarKind::CableLimited);
  // Cables take a straight line between their ends. The test of mode further down therefore also
  // keeps them from getting a load deflection.
  b.mode = cable ? Interpolation::Linear : Interpolation::Cubic;
  if (!b.globalLinear) GetBarLocalAxes(m, bar + 1, b.axes);
  if (stiffnesses && !b.globalLinear && b.mode == Interpolation::Cubic) {
    // When this leaves b.load empty, the functions below fall back to the interpolation of the end
    // values, so callers need no case of their own for it.
    b.load = stiffnesses->loadDeflectionOf(s, bar);
    b.loadAxes = solverBarAxes(s, bar);
  }
  return b;
}

// The weights depend on the bar and on x but not on the variant, so a caller works them out once
// per point and reuses them for every variant.
BarLoadDeflection::Weights weightsOf(const BarInterpolation& b, double x) {
  return b.load ? b.load->weightsAt(x) : BarLoadDeflection::Weights{};
}

// The end-value interpolation `d` plus the deflection of the bar's own
// loads `q` at distance x, whose weights are `w`, in global axes.
Values3 withLoads(const BarInterpolation& b, const Values3& d, double x, const BarLoadDeflection::Weights& w,
                  const BarLoads& q, const BarLoadDeflection::ForceSums* sums = nullptr) {
  if (!b.load) return d;
  // The deflection comes in the solver's local axes. Multiplying each component by its row of
  // loadAxes and adding the products turns it into global axes, where it can be added to d.
  const auto local = b.load->deflectionAt(x, w, q, sums);
  const Vec3 g = local[0] * b.loadAxes.row(0) + local[1] * b.loadAxes.row(1) + local[2] * b.loadAxes.row(2);
  return {d[0] + g.x, d[1] + g.y, d[2] + g.z};
}

Values3 interpolate(const BarInterpolation& b, const TNodeDisplacementRec& a, const TNodeDisplacementRec& c,
                    double x) {
  const auto& u = a.values;
  const auto& w = c.values;
  // A bar without length gives t = 0, that is the values of its start, instead of a division by
  // zero.
  const double t = b.length > 0 ? x / b.length : 0;
  // For a length of 4 and x = 1, t is 0.25, so a component of 2 at the start and 6 at the end
  // gives 2 + 0.25 * 4 = 3.
  if (b.globalLinear) return {u[0] + t * (w[0] - u[0]), u[1] + t * (w[1] - u[1]), u[2] + t * (w[2] - u[2])};
  EndDisplacements ends;
  // The order fixes the layout of ends: start translation in 0..2, start rotation in 3..5, end
  // translation in 6..8, end rotation in 9..11. Each vector is turned into the bar's axes, because
  // bending and stretching are interpolated differently.
  const Vec3 parts[4] = {toLocal(b.axes, {u[0], u[1], u[2]}), toLocal(b.axes, {u[3], u[4], u[5]}),
                         toLocal(b.axes, {w[0], w[1], w[2]}), toLocal(b.axes, {w[3], w[4], w[5]})};
  for (std::size_t p = 0; p < 4; ++p) {
    ends[3 * p] = parts[p].x;
    ends[3 * p + 1] = parts[p].y;
    ends[3 * p + 2] = parts[p].z;
  }
  const auto local = InterpolateBarDisplacement(b.mode, ends, x, b.length);
  // The result is turned back to global axes, so the values of differently oriented bars and of
  // the nodes can share one table and one scale.
  const Vec3 g = toGlobal(b.axes, {local[0], local[1], local[2]});
  return {g.x, g.y, g.z};
}

// The translations at x of a bar whose ends moved as the records `a` and
// `c` say, bent by its own loads `q` with the start's forces `f1` (the
// weights `w` those of x). In a second-order bar the axis leaves the chord
// of its ends by the beam-column's deflection, which already holds the
// loads; the ends' rotations do not enter: the beam-column's moments
// between the listed end moments turn the ends as the solver did.
Values3 translationsAt(const BarInterpolation& b, const TNodeDisplacementRec& a, const TNodeDisplacementRec& c,
                       double x, const BarLoadDeflection::Weights& w, const BarLoads& q, const BarForces& f1,
                       const BarLoadDeflection::ForceSums* sums = nullptr) {
  // The beam-column path needs a load deflection, q.farEnd and a positive q.bending in at least
  // one direction. Otherwise the deflection of the bar's loads is simply added to the
  // interpolation of its end displacements.
  const bool beamColumn = b.load && q.farEnd && (q.bending[0] > 0 || q.bending[1] > 0);
  if (!beamColumn) return withLoads(b, interpolate(b, a, c, x), x, w, q, sums);
  const double t = b.length > 0 ? x / b.length : 0;
  const auto& u1 = a.values;
  const auto& u2 = c.values;
  // Only the component along the bar is taken from the load deflection. The two across it come
  // from BeamColumnDeflection, which holds the loads already, so taking them here as well would
  // count the loads twice.
  const double along = b.load->deflectionAt(x, w, q, sums)[0];
  const auto across = BeamColumnDeflection(f1, q, x, b.length);
  const Vec3 g = along * b.loadAxes.row(0) + across[0] * b.loadAxes.row(1) + across[1] * b.loadAxes.row(2);
  // The chord is the straight line between the moved ends, from their translations alone; the
  // deflection g is measured from it.
  return {u1[0] + t * (u2[0] - u1[0]) + g.x, u1[1] + t * (u2[1] - u1[1]) + g.y, u1[2] + t * (u2[2] - u1[2]) + g.z};
}

// Distances of the intermediate points of a bar: k L / (n + 1).
double pointDistance(double length, std::int32_t count, std::int32_t k) { return k * length / (count + 1); }

void storeDisplacement(std::array<float, 6>& row, const double* v, int n) {
  // The first three columns are multiplied by 1000 and the others by 180 / pi: 0.002 is stored as
  // 2, and a rotation of 0.01 as about 0.573. With n = 3 the rotation columns keep what the row
  // held, which is zero after the assign in the callers.
  for (int c = 0; c < n; ++c)
    row[static_cast<std::size_t>(c)] = static_cast<float>(v[c] * (c < 3 ? kToMm : kToDegrees));
}

// The projection of a record's vectors on the columns of nodal axes.
void toAxes(const Mat3& a, Values6& v) {
  // Both projections are finished before v is overwritten, since each needs the original
  // components of its vector.
  const Vec3 u = toLocal(a, {v[0], v[1], v[2]}), r = toLocal(a, {v[3], v[4], v[5]});
  v = {u.x, u.y, u.z, r.x, r.y, r.z};
}

}  // namespace

// Without an envelope `first` gets the values of the shown variant and `second` stays zero; with
// one they get the maxima and the minima. The values keep the units of the records, unlike the
// table of LoadNodeDisplacements, which converts them.
Status GetNodeDisplacements(const ResultsState& s, NodalAxes nodal, std::int32_t modelNode, Values6& first,
                            Values6& second, GoverningTables* governing) {
  first = {}, second = {};
  clearGoverning(governing);
  const int node = s.model.calcNodeOf(modelNode);
  // calcNodeOf gives a negative index for a model node that has no calculation node, and this must
  // be caught before the index is cast to an unsigned type.
  if (node < 0) return Status::invalid("węzeł " + std::to_string(modelNode));
  Mat3 axes = Mat3::identity();
  bool turn = false;
  if (nodal == NodalAxes::Nodal)
    for (const TNodalSystemRec& system : s.model.NodalSystems)
      if (system.node == modelNode) {
        // The first system that names the node decides; later ones for the same node are not
        // looked at. A node without a system keeps turn = false and is reported in the axes of the
        // records.
        BuildNodalSystemAxes(s.model, system, axes);
        turn = true;
        break;
      }
  const std::size_t N = nodeCount(s);
  if (!envelopeShown(s)) {
    auto r = readItemInShownVariant(s, displacementFile(s), N, static_cast<std::size_t>(node));
    if (!r) return r.status();
    first = r->values;
    if (turn) toAxes(axes, first);
    for (double& x : first) x = designValue(s, x);
    return Status::ok();
  }
  auto records = readItemInVariants(s, files::kPRS, N, static_cast<std::size_t>(node));
  if (!records) return records.status();
  auto scale = displacementScaleOf(s);
  if (!scale) return scale.status();
  CombinationEngine engine;
  // Turning mixes the components of a vector, so a scale kept per global direction no longer fits
  // them and is adapted first.
  prepareEnvelope(engine, s, turn ? scaleInOtherAxes(*scale) : *scale);
  for (std::size_t v = 0; v < records->size() && v < engine.PointValues.size(); ++v) {
    Values6 x = (*records)[v].values;
    // Each variant is turned before the combination. The maxima of different components may come
    // from different variants, so the combined row is no longer one vector that could be turned
    // afterwards.
    if (turn) toAxes(axes, x);
    setPointValues(engine, v, x.data(), 6);
  }
  PointRow max, min;
  combine(engine, 6, s.JobHeader.displacementEnvelopeLead, max, min, governing);
  std::copy_n(max.begin(), 6, first.begin());
  std::copy_n(min.begin(), 6, second.begin());
  return Status::ok();
}

// Gives one entry per variant for which both end records were read, in global axes and without
// design values. The bar number starts at 1 and x is the fraction of the length. Whether a bar is
// switched off in a variant is left to the caller.
Result<std::vector<Values3>> BarTranslationsInVariants(const ResultsState& s, std::size_t bar, double x) {
  if (bar < 1 || bar > s.model.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  // Declared before b and in the same scope, because b.load depends on it for as long as b is
  // used.
  BarStiffnesses stiffnesses;
  const bool loads = barLoadsKnown(s);
  if (loads)
    if (Status st = stiffnesses.load(s); !st) return st;
  const BarInterpolation b = interpolationOf(s, bar - 1, loads ? &stiffnesses : nullptr);
  const std::size_t N = nodeCount(s);
  auto a = readItemInVariants(s, files::kPRS, N, b.first);
  if (!a) return a.status();
  auto c = readItemInVariants(s, files::kPRS, N, b.second);
  if (!c) return c.status();
  std::vector<BarRecordLoads> records;
  if (b.load) {
    auto r = readBarInVariants(s, bar);
    if (!r) return r.status();
    records = std::move(*r);
  }
  // From here on the place is a distance: x = 0.25 on a bar of length 8 gives 2.
  const double at = x * b.length;
  const auto w = weightsOf(b, at);
  std::vector<Values3> out;
  for (std::size_t v = 0; v < a->size() && v < c->size(); ++v) {
    // records is empty when the bar has no load deflection, so every variant then takes the plain
    // interpolation of its end values.
    out.push_back(v < records.size() ? translationsAt(b, (*a)[v], (*c)[v], at, w, records[v].loads, records[v].f1)
                                     : interpolate(b, (*a)[v], (*c)[v], at));
  }
  return out;
}

// The bar number starts at 1 and x is the fraction of the bar's length. The envelope branch
// returns early, so the code after it deals with the shown variant alone.
Status GetBarPointDisplacements(const ResultsState& s, std::size_t bar, Values3& first, Values3& second, double x,
                                GoverningTables* governing) {
  first = {}, second = {};
  clearGoverning(governing);
  if (bar < 1 || bar > s.model.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  if (envelopeShown(s)) {
    auto values = BarTranslationsInVariants(s, bar, x);
    if (!values) return values.status();
    SwitchedBars switched;
    if (Status st = switched.load(s); !st) return st;
    auto scale = displacementScaleOf(s);
    if (!scale) return scale.status();
    // Interpolated translations are in global axes, as the scale's are.
    CombinationEngine engine;
    prepareEnvelope(engine, s, *scale);
    for (std::size_t v = 0; v < engine.PointValues.size() && v < values->size(); ++v) {
      Values3 d{};
      // A variant in which the bar is switched off still gets a row, of zeros, so that row v keeps
      // belonging to variant v + 1. The variant numbers of SwitchedBars start at 1.
      if (!switched.off(bar - 1, static_cast<std::int32_t>(v + 1))) d = (*values)[v];
      setPointValues(engine, v, d.data(), 3);
    }
    PointRow max, min;
    combine(engine, 3, s.JobHeader.displacementEnvelopeLead, max, min, governing);
    std::copy_n(max.begin(), 3, first.begin());
    std::copy_n(min.begin(), 3, second.begin());
    return Status::ok();
  }
  // A mode shape has no load of its own.
  const bool modeShape = s.dynamics;
  BarStiffnesses stiffnesses;
  const bool loads = !modeShape && barLoadsKnown(s);
  if (loads)
    if (Status st = stiffnesses.load(s); !st) return st;
  const BarInterpolation b = interpolationOf(s, bar - 1, loads ? &stiffnesses : nullptr);
  const std::size_t N = nodeCount(s);
  const double at = x * b.length;
  const auto w = weightsOf(b, at);
  auto a = readItemInShownVariant(s, displacementFile(s), N, b.first);
  if (!a) return a.status();
  auto c = readItemInShownVariant(s, displacementFile(s), N, b.second);
  if (!c) return c.status();
  first = interpolate(b, *a, *c, at);
  if (b.load) {
    auto r = readBarInShownVariant(s, bar);
    if (!r) return r.status();
    // This replaces the interpolated value rather than adding to it, as translationsAt starts from
    // the end displacements itself.
    first = translationsAt(b, *a, *c, at, w, r->loads, r->f1);
  }
  for (double& v : first) v = designValue(s, v);
  return Status::ok();
}

// The nested type only wraps BarInterpolation, which is local to this source, so the sampler can
// hold it through a pointer without its members being known elsewhere.
struct BarDisplacementSampler::Interpolation : BarInterpolation {};

// Reads and decodes all that at() needs for one bar, so that sampling does no further file access.
// The sampler keeps the address of s, and its load deflection relies on `stiffnesses`, so both
// must outlive it. After an error for an unknown bar start_ is empty and at() gives zeros.
Status BarDisplacementSampler::open(const ResultsState& s, std::size_t bar, const BarStiffnesses* stiffnesses,
                                    const BarPointForces* forces) {
  state_ = &s;
  start_.clear(), end_.clear(), loads_.clear(), startForces_.clear(), forceSums_.clear(), off_.clear();
  if (bar < 1 || bar > s.model.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  envelope_ = envelopeShown(s);
  // A mode shape, a null `stiffnesses` or unknown bar loads all lead to the interpolation of the
  // end values alone.
  const bool loads = !(s.dynamics && !envelope_) && stiffnesses && barLoadsKnown(s);
  auto b = std::make_shared<Interpolation>();
  static_cast<BarInterpolation&>(*b) = interpolationOf(s, bar - 1, loads ? stiffnesses : nullptr);
  bar_ = b;
  const std::size_t N = nodeCount(s);
  std::vector<TBarForcesRec> records;
  if (!envelope_) {
    // The shown variant's blocks, when read, are its records.
    const auto& nodes = s.blocks.displacements;
    // The block is used only if it holds all N nodes and both ends lie within it; otherwise the
    // two records are read from the file.
    if (nodes.size() >= N && b->first < N && b->second < N) {
      start_ = {nodes[b->first]}, end_ = {nodes[b->second]};
    } else {
      auto a = readItemInShownVariant(s, displacementFile(s), N, b->first);
      if (!a) return a.status();
      auto c = readItemInShownVariant(s, displacementFile(s), N, b->second);
      if (!c) return c.status();
      start_ = {*a}, end_ = {*c};
    }
    if (b->load) {
      if (s.blocks.barForces.size() >= barCount(s) && bar <= barCount(s)) {
        records = {s.blocks.barForces[bar - 1]};
      } else {
        auto r = readItemInShownVariant(s, files::kSWB, barCount(s), bar - 1);
        if (!r) return r.status();
        records = {*r};
      }
    }
  } else {
    auto a = readItemInVariants(s, files::kPRS, N, b->first);
    if (!a) return a.status();
    auto c = readItemInVariants(s, files::kPRS, N, b->second);
    if (!c) return c.status();
    start_ = std::move(*a), end_ = std::move(*c);
    if (b->load) {
      auto r = readItemInVariants(s, files::kSWB, barCount(s), bar - 1);
      if (!r) return r.status();
      records = std::move(*r);
    }
    SwitchedBars switched;
    if (Status st = switched.load(s); !st) return st;
    auto scale = displacementScaleOf(s);
    if (!scale) return scale.status();
    prepareEnvelope(engine_, s, *scale);
    // V is limited by the engine's rows as well as by the records, because at() writes one row for
    // each entry of start_ without a further check. off_ gets the same length, so the three
    // vectors share one index.
    const std::size_t V = std::min({start_.size(), end_.size(), engine_.PointValues.size()});
    start_.resize(V), end_.resize(V);
    for (std::size_t v = 0; v < V; ++v) off_.push_back(switched.off(bar - 1, static_cast<std::int32_t>(v + 1)) ? 1 : 0);
  }
  for (std::size_t v = 0; v < records.size(); ++v) {
    BarLoads q;
    BarForces f1, f2;
    ReadBarResultRecord(records[v], q, f1, f2);
    // In an envelope record v belongs to variant v + 1; otherwise the single record belongs to the
    // shown variant. With the wrong number the bar would get the point forces of another variant.
    if (forces) forces->addTo(q, bar - 1, envelope_ ? v + 1 : shownVariant(s), f2);
    // The sums are gathered after addTo, so they describe q as it is kept, and before q is moved
    // away on the next line. loads_, forceSums_ and startForces_ grow together, so index v means
    // the same variant in each.
    forceSums_.push_back(b->load ? b->load->gatherForces(q) : BarLoadDeflection::ForceSums{});
    loads_.push_back(std::move(q));
    startForces_.push_back(f1);
  }
  return Status::ok();
}

double BarDisplacementSampler::length() const { return bar_ ? bar_->length : 0; }

// Here x is a distance from the start of the bar, not a fraction as in GetBarPointDisplacements.
// In an envelope each call overwrites the rows of engine_, so one sampler must not be used by two
// threads at once.
void BarDisplacementSampler::at(double x, Values3& first, Values3& second) {
  first = {}, second = {};
  if (!bar_ || start_.empty()) return;
  const BarInterpolation& b = *bar_;
  const auto w = weightsOf(b, x);
  auto in = [&](std::size_t v) {
    return v < loads_.size() ? translationsAt(b, start_[v], end_[v], x, w, loads_[v], startForces_[v], &forceSums_[v])
                             : interpolate(b, start_[v], end_[v], x);
  };
  if (!envelope_) {
    // Without an envelope open() stored exactly one pair of end records, at index 0.
    first = in(0);
    for (double& v : first) v = designValue(*state_, v);
    return;
  }
  for (std::size_t v = 0; v < start_.size(); ++v) {
    const Values3 d = off_[v] != 0 ? Values3{} : in(v);
    setPointValues(engine_, v, d.data(), 3);
  }
  PointRow max, min;
  combine(engine_, 3, state_->JobHeader.displacementEnvelopeLead, max, min);
  std::copy_n(max.begin(), 3, first.begin());
  std::copy_n(min.begin(), 3, second.begin());
}

// Fills the displacement table with one row per calculation node, followed by the rows of the
// intermediate points, bar after bar. Node rows have six columns filled, point rows the three
// translations.
Status LoadNodeDisplacements(ResultsState& s) {
  const ResultsModel& m = s.model;
  const std::size_t N = std::min(nodeCount(s), m.calcNodeCount());
  const std::size_t rows = m.CalcNodes.size();
  auto& table = s.shown.ShownDisplacements;
  if (!envelopeShown(s)) {
    const auto& block = s.blocks.displacements;
    // The message names the first record that is absent: with 40 records read and more needed it
    // says 41.
    if (block.size() < N) return Status::damaged(s.job.path("PRS").string() + ": brak rekordu " + std::to_string(block.size() + 1));
    BarStiffnesses stiffnesses;
    const bool loads = barLoadsKnown(s);
    if (loads)
      if (Status st = stiffnesses.load(s); !st) return st;
    // The variant's bar records as LoadVariantResults read them.
    const auto& barRecords = s.blocks.barForces;
    if (loads && barRecords.size() < barCount(s))
      return Status::damaged(s.job.path("SWB").string() + ": brak rekordu " + std::to_string(barRecords.size() + 1));
    BarPointForces forces;
    if (loads)
      if (Status st = forces.load(s); !st) return st;
    table.assign(rows, {});
    for (std::size_t i = 0; i < N; ++i) storeDisplacement(table[i], block[i].values.data(), 6);
    // The point rows start behind all calculation nodes of the model, even if the header counts
    // fewer nodes and N is smaller.
    std::size_t row = m.calcNodeCount();
    for (std::size_t k = 0; k < m.CalcBars.size() && k < m.IntermediatePointCounts.size(); ++k) {
      const std::int32_t n = m.IntermediatePointCounts[k];
      if (n > 0 && IsBarShown(m, k + 1)) {
        const BarInterpolation b = interpolationOf(s, k, loads ? &stiffnesses : nullptr);
        // The bar's loads and their forces gathered once for all its points.
        BarRecordLoads r;
        BarLoadDeflection::ForceSums sums;
        if (b.load && k < barRecords.size()) {
          // The record is decoded through the helper that also takes the point forces, so the
          // deflection and the start forces belong to the same set of loads.
          r = barInShownVariant(s, forces, k, barRecords[k]);
          sums = b.load->gatherForces(r.loads);
        }
        for (std::int32_t j = 1; j <= n; ++j) {
          // The ends are not among these points, as they have their node rows: a bar of length 6
          // with n = 2 has its points at 2 and 4.
          const double x = pointDistance(b.length, n, j);
          // For a bar without a load deflection r and sums stay empty and are not used, because
          // translationsAt then returns the interpolation of the end values.
          const Values3 d = k < barRecords.size() ? translationsAt(b, block[b.first], block[b.second], x,
                                                                   weightsOf(b, x), r.loads, r.f1, &sums)
                                                  : interpolate(b, block[b.first], block[b.second], x);
          storeDisplacement(table[row + static_cast<std::size_t>(j - 1)], d.data(), 3);
        }
      }
      // The row moves on for a bar that is not shown too. Its rows stay zero but keep their place;
      // otherwise the points of all later bars would land in the wrong rows.
      row += static_cast<std::size_t>(std::max(n, 0));
    }
    // Applied once at the end to the whole table, so nodes and intermediate points are treated
    // alike.
    if (s.options.designValues)
      for (auto& r : table)
        for (float& v : r) v = static_cast<float>(designValue(s, v));
    return Status::ok();
  }

  auto all = readAllVariants(s, files::kPRS, nodeCount(s));
  if (!all) return all.status();
  SwitchedBars switched;
  if (Status st = switched.load(s); !st) return st;
  BarStiffnesses stiffnesses;
  BarRecordsOfVariants barRecords;
  const bool loads = barLoadsKnown(s);
  if (loads) {
    if (Status st = stiffnesses.load(s); !st) return st;
    if (Status st = barRecords.read(s); !st) return st;
  }
  // The records are in memory already, so the scale needs no second reading. It is filed under the
  // same quantity that displacementScaleOf asks for, and the single read-outs then agree with this
  // table.
  const PointRow scale = *keptScale(s, ScaledQuantity::Displacements,
                                    [&] { return Result<PointRow>(displacementScale(s.variants, *all, nodeCount(s))); });
  CombinationEngine& engine = s.combination;
  prepareEnvelope(engine, s, scale);
  const std::size_t V = std::min(engine.PointValues.size(), variantTotal(s));
  const int lead = s.JobHeader.displacementEnvelopeLead;
  // A row r has its maximum at r and its minimum at rows + r: with 100 rows the node at index 6
  // uses rows 6 and 106.
  table.assign(2 * rows, {});
  PointRow max, min;
  // The stride must be the full node count of a variant and not N, which may be smaller. With a
  // stride of 50, variant index 2 and node index 3 lead to record 103.
  const std::size_t stride = nodeCount(s);
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t v = 0; v < V; ++v) setPointValues(engine, v, (*all)[v * stride + i].values.data(), 6);
    combine(engine, 6, lead, max, min);
    storeDisplacement(table[i], max.data(), 6);
    storeDisplacement(table[rows + i], min.data(), 6);
  }
  const std::size_t bars = std::min(m.CalcBars.size(), m.IntermediatePointCounts.size());
  // Each chunk has its own engine and buffers and writes only the rows of its own bars, so the
  // chunks depend neither on each other nor on their order. This rests on chunk.firstPoint being
  // the number of intermediate points of all bars before the chunk.
  runChunks(splitBars(m, bars), [&](std::size_t, const BarChunk& chunk) {
    CombinationEngine local;
    prepareEnvelope(local, s, scale);
    PointRow high, low;
    std::vector<BarLoads> q(V);
    std::vector<BarForces> starts(V);
    std::vector<BarLoadDeflection::ForceSums> sums(V);
    std::size_t row = m.calcNodeCount() + chunk.firstPoint;
    for (std::size_t k = chunk.firstBar; k < chunk.endBar; ++k) {
      const std::int32_t n = m.IntermediatePointCounts[k];
      if (n > 0) {
        const BarInterpolation b = interpolationOf(s, k, loads ? &stiffnesses : nullptr);
        // Each variant's loads of the bar and their forces, gathered once
        // for all its points.
        const bool loaded = b.load && k < barCount(s);
        // Variants from `taken` on have no bar record to decode, so they get the interpolation of
        // the end values. For a bar without a load deflection that holds for all variants.
        const std::size_t taken = loaded ? std::min(V, barRecords.variants()) : 0;
        // take() delivers the forces at the far end as well; the deflection is built from the
        // start forces and the loads and does not need them.
        BarForces f2;
        for (std::size_t v = 0; v < taken; ++v) {
          barRecords.take(v, k, q[v], starts[v], f2);
          sums[v] = b.load->gatherForces(q[v]);
        }
        for (std::int32_t j = 1; j <= n; ++j) {
          const double x = pointDistance(b.length, n, j);
          const auto w = weightsOf(b, x);
          for (std::size_t v = 0; v < V; ++v) {
            Values3 d{};
            if (!switched.off(k, static_cast<std::int32_t>(v + 1))) {
              // The reference to the start node's record and the one below pick the same variant
              // v, so the interpolation does not mix the ends of different variants.
              const TNodeDisplacementRec& first = (*all)[v * stride + b.first];
              const TNodeDisplacementRec& second = (*all)[v * stride + b.second];
              d = v < taken ? translationsAt(b, first, second, x, w, q[v], starts[v], &sums[v])
                            : interpolate(b, first, second, x);
            }
            setPointValues(local, v, d.data(), 3);
          }
          combine(local, 3, lead, high, low);
          const std::size_t r = row + static_cast<std::size_t>(j - 1);
          storeDisplacement(table[r], high.data(), 3);
          storeDisplacement(table[rows + r], low.data(), 3);
        }
      }
      row += static_cast<std::size_t>(std::max(n, 0));
    }
  });
  return Status::ok();
}

// Fills the same table for a mode shape, but with the translations as they stand in the records:
// no conversion of units and no design values. The rotation columns stay zero.
Status LoadDynamicDisplacements(ResultsState& s) {
  const ResultsModel& m = s.model;
  const std::size_t N = std::min(nodeCount(s), m.calcNodeCount());
  const auto& block = s.blocks.displacements;
  if (block.size() < N) return Status::damaged(s.job.path("PRD").string() + ": brak rekordu " + std::to_string(block.size() + 1));
  auto& table = s.shown.ShownDisplacements;
  table.assign(m.CalcNodes.size(), {});
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t c = 0; c < 3; ++c) table[i][c] = static_cast<float>(block[i].values[c]);
  auto& map = s.shown.dynamicMapValues;
  // Cleared before the test, so that no values of an earlier component or mode remain when neither
  // the colour map nor the isolines are on.
  map.clear();
  if (s.modes.deflectionColourMap || s.modes.deflectionIsolines) {
    // The component counts from 1 and is held within 1..5 before it becomes an index: 4 gives
    // index 3, the first rotation, and 9 is taken as 5 and gives index 4.
    const auto c = static_cast<std::size_t>(std::clamp(s.modes.dynamicMapComponent, 1, 5) - 1);
    map.resize(N);
    for (std::size_t i = 0; i < N; ++i) map[i] = block[i].values[c];
  }
  std::size_t row = m.calcNodeCount();
  for (std::size_t k = 0; k < m.CalcBars.size() && k < m.IntermediatePointCounts.size(); ++k) {
    const std::int32_t n = m.IntermediatePointCounts[k];
    if (n > 0) {
      // Called without stiffnesses, so b.load stays empty and the shape follows from the end
      // displacements alone.
      const BarInterpolation b = interpolationOf(s, k);
      for (std::int32_t j = 1; j <= n; ++j) {
        const Values3 d = interpolate(b, block[b.first], block[b.second], pointDistance(b.length, n, j));
        for (std::size_t c = 0; c < 3; ++c) table[row + static_cast<std::size_t>(j - 1)][c] = static_cast<float>(d[c]);
      }
    }
    row += static_cast<std::size_t>(std::max(n, 0));
  }
  return Status::ok();
}

// Fills four tables: the end values (columns 0..5 for the start of the bar, 6..11 for its end),
// the values at the intermediate points, the peaks between them and the vertices. With an envelope
// each table is twice as long, and the minima of bar k stand at M + k, those of point p at P + p.
Status LoadBarForces(ResultsState& s) {
  const ResultsModel& m = s.model;
  const std::size_t M = std::min(barCount(s), m.CalcBars.size());
  const std::size_t P = static_cast<std::size_t>(std::max(m.IntermediatePointTotal, 0));
  auto& ends = s.shown.ShownBarEndValues;
  auto& points = s.shown.ShownBarPointValues;
  auto& peaks = s.shown.ShownBarPeaks;
  auto& vertices = s.shown.ShownBarVertices;
  BarLoads loads;
  BarForces f1, f2;
  if (!envelopeShown(s)) {
    const auto& block = s.blocks.barForces;
    if (block.size() < M) return Status::damaged(s.job.path("SWB").string() + ": brak rekordu " + std::to_string(block.size() + 1));
    BarPointForces forces;
    if (Status st = forces.load(s); !st) return st;
    ends.assign(M, {});
    points.assign(P, {});
    peaks.assign(M, {});
    vertices.assign(M, {});
    std::size_t p = 0;
    for (std::size_t k = 0; k < M; ++k) {
      ReadBarResultRecord(block[k], loads, f1, f2);
      // Must come between the decoding and the first use of the loads, because the end values,
      // points and peaks below are all computed from loads and f2 as this call leaves them.
      forces.addTo(loads, k, shownVariant(s), f2);
      for (std::size_t c = 0; c < 6; ++c) {
        ends[k][c] = static_cast<float>(designValue(s, f1[c]));
        ends[k][6 + c] = static_cast<float>(designValue(s, f2[c]));
      }
      const std::int32_t n = k < m.IntermediatePointCounts.size() ? m.IntermediatePointCounts[k] : 0;
      const double L = barLength(m, k);
      const std::size_t firstPoint = p;
      // p runs on over all bars instead of starting anew for each, which makes it the row in the
      // points table. The limit P guards the table if the counts per bar add up to more than the
      // total.
      for (std::int32_t j = 1; j <= n && p < P; ++j, ++p) {
        const BarForces f = ComputeForcesAtPoint(f1, loads, pointDistance(L, n, j), L);
        for (std::size_t c = 0; c < 6; ++c) points[p][c] = static_cast<float>(designValue(s, f[c]));
      }
      // Trusses and bars without load between their ends keep the default peaks and vertices. p
      // has already moved past the bar's points here, so leaving early does not shift the next
      // bar.
      if (truss(s) || !loadedInside(loads)) continue;
      // Gives design values, as the samples taken from the tables are design values too; otherwise
      // the peak search would compare unlike numbers.
      auto at = [&](double x) {
        BarForces f = ComputeForcesAtPoint(f1, loads, x, L);
        for (double& v : f) v = designValue(s, v);
        return f;
      };
      const std::vector<double> places = forcePlaces({&loads, 1}, L);
      for (std::size_t c = 0; c < 6; ++c) {
        // The samples are the value at the start, those at the intermediate points and the one at
        // the end, evenly spaced along the bar. The search starts from them, once with sign 1 for
        // the highest value and once with -1 for the lowest.
        const auto samples = rowSamples(ends[k], points, firstPoint, p - firstPoint, c, 6);
        refinePeak([&](double x) { return at(x)[c]; }, samples, L, 1, peaks[k][c].high, peaks[k][c].highAt, places);
        refinePeak([&](double x) { return at(x)[c]; }, samples, L, -1, peaks[k][c].low, peaks[k][c].lowAt, places);
      }
      vertices[k] = rowVertices(at, places, peaks[k], L);
    }
    return Status::ok();
  }

  BarRecordsOfVariants all;
  if (Status st = all.read(s); !st) return st;
  const PointRow scale =
      *keptScale(s, ScaledQuantity::BarForces, [&] { return Result<PointRow>(modelBarForceScale(s, all)); });
  prepareEnvelope(s.combination, s, scale);
  const std::size_t V = std::min(s.combination.PointValues.size(), variantTotal(s));
  // At the ends of a truss bar only the first component is combined; the rest of each row is zero
  // from setPointValues.
  const int n6 = truss(s) ? 1 : 6;
  const int lead = s.JobHeader.forceEnvelopeLead;
  ends.assign(2 * M, {});
  points.assign(2 * P, {});
  peaks.assign(2 * M, {});
  vertices.assign(2 * M, {});
  runChunks(splitBars(m, M), [&](std::size_t, const BarChunk& chunk) {
    CombinationEngine engine;
    prepareEnvelope(engine, s, scale);
    // Sized once: each variant's decoded record of the bar at hand.
    std::vector<BarLoads> barLoads(V);
    std::vector<BarForces> start(V), far(V);
    PointRow max, min;
    // The governing variants at the samples of the bar at hand (its start,
    // its points, its end), of the maxima and of the minima.
    std::vector<std::uint64_t> maxKeys, minKeys;
    // Must be called right after combine, because the contributor tables of the engine describe
    // the last point combined and the next call replaces them.
    auto keep = [&](std::size_t at) {
      maxKeys[at] = contributorKey(engine.MaxContributors);
      minKeys[at] = contributorKey(engine.MinContributors);
    };
    std::size_t p = chunk.firstPoint;
    for (std::size_t k = chunk.firstBar; k < chunk.endBar; ++k) {
      const std::int32_t n = k < m.IntermediatePointCounts.size() ? m.IntermediatePointCounts[k] : 0;
      // Index 0 is the start, 1..n are the points and n + 1 is the end, so n = 3 gives 5 samples.
      // The keys use the same indices as the values rowSamples collects.
      const std::size_t sampleCount = static_cast<std::size_t>(std::max(n, 0)) + 2;
      maxKeys.assign(sampleCount, 0);
      minKeys.assign(sampleCount, 0);
      // The vectors are reused from bar to bar; all V entries are overwritten here before anything
      // reads them.
      for (std::size_t v = 0; v < V; ++v) all.take(v, k, barLoads[v], start[v], far[v]);
      for (std::size_t v = 0; v < V; ++v) setPointValues(engine, v, far[v].data(), n6);
      combine(engine, n6, lead, max, min);
      // The end is combined before the start, yet its key belongs to the last sample.
      keep(sampleCount - 1);
      for (std::size_t c = 0; c < 6; ++c) ends[k][6 + c] = static_cast<float>(max[c]), ends[M + k][6 + c] = static_cast<float>(min[c]);
      for (std::size_t v = 0; v < V; ++v) setPointValues(engine, v, start[v].data(), n6);
      combine(engine, n6, lead, max, min);
      keep(0);
      for (std::size_t c = 0; c < 6; ++c) ends[k][c] = static_cast<float>(max[c]), ends[M + k][c] = static_cast<float>(min[c]);
      const double L = barLength(m, k);
      const std::size_t firstPoint = p;
      for (std::int32_t j = 1; j <= n && p < P; ++j, ++p) {
        const double x = pointDistance(L, n, j);
        for (std::size_t v = 0; v < V; ++v) {
          const BarForces f = ComputeForcesAtPoint(start[v], barLoads[v], x, L);
          setPointValues(engine, v, f.data(), 6);
        }
        combine(engine, 6, lead, max, min);
        keep(static_cast<std::size_t>(j));
        for (std::size_t c = 0; c < 6; ++c) points[p][c] = static_cast<float>(max[c]), points[P + p][c] = static_cast<float>(min[c]);
      }
      // One variant with load inside the bar is enough to search for peaks, since that variant may
      // govern between the points.
      if (truss(s) || std::none_of(barLoads.begin(), barLoads.end(), loadedInside)) continue;
      // The maxima's highs and the minima's lows between the value points.
      auto at = [&](double x, bool maximum) {
        // Each call computes all variants at x and combines them anew. It thereby also leaves the
        // contributors at x in the engine, which `key` further down relies on.
        for (std::size_t v = 0; v < V; ++v) {
          const BarForces f = ComputeForcesAtPoint(start[v], barLoads[v], x, L);
          setPointValues(engine, v, f.data(), 6);
        }
        combine(engine, 6, lead, max, min);
        BarForces out;
        std::copy_n((maximum ? max : min).begin(), 6, out.begin());
        return out;
      };
      auto highs = [&](double x) { return at(x, true); };
      auto lows = [&](double x) { return at(x, false); };
      const std::size_t count = p - firstPoint;
      const std::vector<double> places = forcePlaces(barLoads, L);
      // Around the best sample the peak search of a single variant, unless
      // the governing variants change there: then the pieces between the
      // changes one by one.
      auto refine = [&](std::size_t c, double sign, const std::vector<double>& samples,
                        const std::vector<std::uint64_t>& keys, double& value, double& place) {
        const bool maximum = sign > 0;
        auto f = [&](double x) { return at(x, maximum)[c]; };
        // Multiplying by sign turns the search for a minimum into one for a maximum. The strict
        // comparison keeps the first of several equal samples.
        std::size_t best = 0;
        for (std::size_t j = 1; j < samples.size(); ++j)
          if (sign * samples[j] > sign * samples[best]) best = j;
        // Compares the governing variants at the best sample with those at its neighbours. With
        // keys 5, 5, 9 and the best sample in the middle the right neighbour differs, so the curve
        // has a kink in between and a search that expects one smooth piece would not fit.
        const bool kinked = keys.size() == samples.size() && samples.size() >= 2 &&
                            ((best > 0 && keys[best - 1] != keys[best]) ||
                             (best + 1 < keys.size() && keys[best + 1] != keys[best]));
        if (!kinked) {
          refinePeak(f, samples, L, sign, value, place, places);
          return;
        }
        const double h = L / static_cast<double>(samples.size() - 1), tolerance = 1e-7 * L;
        auto key = [&](double x) {
          (void)at(x, maximum);
          return contributorKey(maximum ? engine.MaxContributors : engine.MinContributors);
        };
        std::vector<double> knots;
        // The search is limited to the spans next to the best sample, or to one span at an end of
        // the bar. With L = 8, five samples and best = 2, h is 2 and the first knots are 2, 4 and
        // 6.
        const std::size_t first = best > 0 ? best - 1 : best, last = std::min(best + 1, samples.size() - 1);
        for (std::size_t j = first; j <= last; ++j) knots.push_back(static_cast<double>(j) * h);
        // Where the key differs between two neighbouring samples, keySwitch narrows down the place
        // at which the governing variants change, and that place becomes a further knot.
        for (std::size_t j = first; j < last; ++j)
          if (keys[j] != keys[j + 1])
            knots.push_back(keySwitch(key, static_cast<double>(j) * h, static_cast<double>(j + 1) * h, keys[j], tolerance));
        // A place inside the window adds two knots, x itself and the next larger double, so the
        // forces just before and just after a jump fall into separate pieces. Insertion is at the
        // end, which keeps knots.front() the start of the window throughout the loop.
        for (double x : places)
          if (x > knots.front() && x < static_cast<double>(last) * h) knots.insert(knots.end(), {x, std::nextafter(x, L)});
        const auto [x, v] = peakBetweenKinks([&](double y) { return sign * f(y); }, knots, tolerance);
        // A place of -1 says that nothing between the samples exceeds them. A peak is recorded
        // only if it beats the best sample by more than rounding noise: for a sample of 200 the
        // margin is 2e-7, and for values below 1 in size it is 1e-9. The value found carries sign,
        // so it is multiplied by sign again to get the real one.
        place = -1;
        if (v > sign * samples[best] + 1e-9 * std::max(1.0, std::fabs(samples[best]))) value = sign * v, place = x;
      };
      for (std::size_t c = 0; c < 6; ++c) {
        // In an envelope the row k of the peaks gets only its high side and the row M + k only its
        // low side, each searched on its own curve and with its own keys.
        refine(c, 1, rowSamples(ends[k], points, firstPoint, count, c, 6), maxKeys, peaks[k][c].high,
               peaks[k][c].highAt);
        refine(c, -1, rowSamples(ends[M + k], points, P + firstPoint, count, c, 6), minKeys, peaks[M + k][c].low,
               peaks[M + k][c].lowAt);
      }
      vertices[k] = rowVertices(highs, places, peaks[k], L);
      vertices[M + k] = rowVertices(lows, places, peaks[M + k], L);
    }
  });
  return Status::ok();
}

namespace {

// Forces of one bar at distance x (m) in every variant, or in the shown one.
template <typename Pick>
Status barForcesGetter(const ResultsState& s, std::size_t bar, Values6& first, Values6& second, int n, Pick pick,
                       GoverningTables* governing) {
  // Shared by the two read-outs of bar forces. `pick` chooses the six values from the loads and
  // end forces of one variant, and n says how many of them are combined. The range check comes
  // before any reading, so `pick` is not called for an unknown bar.
  first = {}, second = {};
  clearGoverning(governing);
  if (bar < 1 || bar > s.model.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  if (!envelopeShown(s)) {
    auto r = readBarInShownVariant(s, bar);
    if (!r) return r.status();
    first = pick(r->loads, r->f1, r->f2);
    for (double& v : first) v = designValue(s, v);
    return Status::ok();
  }
  auto records = readBarInVariants(s, bar);
  if (!records) return records.status();
  // The scale must come from all bars, not from the one being read, to agree with the table of
  // LoadBarForces. That is why the whole file may have to be read for a single bar.
  auto scale = scaleOf(s, ScaledQuantity::BarForces, [&]() -> Result<PointRow> {
    BarRecordsOfVariants all;
    if (Status st = all.read(s); !st) return st;
    return modelBarForceScale(s, all);
  });
  if (!scale) return scale.status();
  CombinationEngine engine;
  prepareEnvelope(engine, s, *scale);
  for (std::size_t v = 0; v < records->size() && v < engine.PointValues.size(); ++v) {
    const BarRecordLoads& r = (*records)[v];
    const Values6 f = pick(r.loads, r.f1, r.f2);
    setPointValues(engine, v, f.data(), n);
  }
  PointRow max, min;
  combine(engine, n, s.JobHeader.forceEnvelopeLead, max, min, governing);
  std::copy_n(max.begin(), 6, first.begin());
  std::copy_n(min.begin(), 6, second.begin());
  return Status::ok();
}

}  // namespace

Status GetBarEndForces(const ResultsState& s, std::size_t bar, BarSide end, Values6& first, Values6& second,
                       GoverningTables* governing) {
  // For trusses one component is combined, the same limit LoadBarForces uses at the ends.
  return barForcesGetter(
      s, bar, first, second, truss(s) ? 1 : 6,
      [end](const BarLoads&, const BarForces& f1, const BarForces& f2) { return end == BarSide::Start ? f1 : f2; },
      governing);
}

Status GetBarForcesAtPoint(const ResultsState& s, std::size_t bar, Values6& first, Values6& second, double x,
                           GoverningTables* governing) {
  // Length 0 merely stands in for a bar number out of range, which barForcesGetter rejects before
  // the lambda below can use it. The number has to be tested here as well, because barLength reads
  // the bar at once.
  const double L = bar >= 1 && bar <= s.model.CalcBars.size() ? barLength(s.model, bar - 1) : 0;
  return barForcesGetter(
      s, bar, first, second, 6,
      [&](const BarLoads& q, const BarForces& f1, const BarForces&) { return ComputeForcesAtPoint(f1, q, x * L, L); },
      governing);
}

// Prepares one bar for repeated sampling: open() once, then place() for a position, then combine()
// for its values. The address of s is kept, so s must outlive the sampler.
Status BarForceSampler::open(const ResultsState& s, std::size_t bar) {
  state_ = &s;
  loads_.clear(), start_.clear(), end_.clear();
  if (bar < 1 || bar > s.model.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  length_ = barLength(s.model, bar - 1);
  envelope_ = envelopeShown(s);
  std::vector<BarRecordLoads> records;
  if (!envelope_) {
    auto r = readBarInShownVariant(s, bar);
    if (!r) return r.status();
    records.push_back(std::move(*r));
  } else {
    auto r = readBarInVariants(s, bar);
    if (!r) return r.status();
    records = std::move(*r);
    auto scale = scaleOf(s, ScaledQuantity::BarForces, [&]() -> Result<PointRow> {
      BarRecordsOfVariants all;
      if (Status st = all.read(s); !st) return st;
      return modelBarForceScale(s, all);
    });
    if (!scale) return scale.status();
    prepareEnvelope(engine_, s, *scale);
    // Cut to the rows of the engine, because combine() writes one row per record without a check.
    records.resize(std::min(records.size(), engine_.PointValues.size()));
  }
  for (BarRecordLoads& r : records) loads_.push_back(std::move(r.loads)), start_.push_back(r.f1), end_.push_back(r.f2);
  // Before the first place() the forces are zero in every variant. Moving the loads out above did
  // not change records.size().
  at_.assign(records.size(), BarForces{});
  return Status::ok();
}

// x is a distance from the start. The forces are computed once per position and kept, so combine()
// can be called several times with different leads without working them out again.
void BarForceSampler::place(double x) {
  for (std::size_t v = 0; v < at_.size(); ++v) {
    // Within 1e-6 of an end the stored end forces are taken instead of computed ones, so the
    // sampler gives there the same forces per variant as GetBarEndForces starts from.
    if (std::fabs(x) < 1e-6) at_[v] = start_[v];
    else if (std::fabs(x - length_) < 1e-6) at_[v] = end_[v];
    else at_[v] = ComputeForcesAtPoint(start_[v], loads_[v], x, length_);
  }
}

void BarForceSampler::combine(int lead, Values6& first, Values6& second) {
  first = {}, second = {};
  if (at_.empty()) return;
  if (!envelope_) {
    // With a single variant there is nothing to combine, and lead has no effect.
    for (std::size_t c = 0; c < 6; ++c) first[c] = designValue(*state_, at_[0][c]);
    return;
  }
  for (std::size_t v = 0; v < at_.size(); ++v) setPointValues(engine_, v, at_[v].data(), 6);
  PointRow max, min;
  // The qualified name is needed: inside the class plain `combine` finds this member function and
  // hides the free one.
  tarvo::combine(engine_, 6, lead, max, min);
  std::copy_n(max.begin(), 6, first.begin());
  std::copy_n(min.begin(), 6, second.begin());
}

Status LoadReactions(ResultsState& s) {
  const std::size_t R = reactionCount(s);
  auto& table = s.shown.ShownReactions;
  const double minimum = s.JobHeader.minimumNumber;
  if (!envelopeShown(s)) {
    const auto& block = s.blocks.reactions;
    if (block.size() < R) return Status::damaged(s.job.path("SWR").string() + ": brak rekordu " + std::to_string(block.size() + 1));
    // Whole records are copied, so the fields beside the reactions reach the table unchanged.
    table.assign(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(R));
    for (TReactionRec& r : table)
      for (double& x : r.reactions) {
        x = designValue(s, x);
        // The limit is compared with the design value, not with the stored one, so the order of
        // these two steps matters.
        if (std::fabs(x) < minimum) x = 0;
      }
    return Status::ok();
  }
  auto all = readAllVariants(s, files::kSWR, R);
  if (!all) return all.status();
  CombinationEngine& engine = s.combination;
  prepareEnvelope(engine, s, *keptScale(s, ScaledQuantity::Reactions, [&] {
    return Result<PointRow>(reactionScale(s.variants, *all, R));
  }));
  const std::size_t V = std::min(engine.PointValues.size(), variantTotal(s));
  table.assign(2 * R, TReactionRec{});
  PointRow max, min;
  for (std::size_t i = 0; i < R; ++i) {
    // The first variant's record supplies the fields that are not combined; the reactions are
    // replaced further down.
    TReactionRec top = V > 0 ? (*all)[i] : TReactionRec{};
    // Copied before the states of top are cleared, so bottom keeps the states of the first
    // variant, while those of top are collected from all variants: one variant with a nonzero
    // state in a column is enough to set it to 1.
    TReactionRec bottom = top;
    top.states = {};
    for (std::size_t v = 0; v < V; ++v) {
      const TReactionRec& r = (*all)[v * R + i];
      for (std::size_t c = 0; c < 6; ++c)
        if (r.states[c] != 0) top.states[c] = 1;
      setPointValues(engine, v, r.reactions.data(), 6);
    }
    combine(engine, 6, s.JobHeader.reactionEnvelopeLead, max, min);
    std::copy_n(max.begin(), 6, top.reactions.begin());
    std::copy_n(min.begin(), 6, bottom.reactions.begin());
    table[i] = top;
    table[R + i] = bottom;
  }
  return Status::ok();
}

// The index starts at 0, though the error message counts from 1. A null `axes` leaves the
// reactions in the axes of the records.
Status GetNodeReactions(const ResultsState& s, const Mat3* axes, std::size_t index, Values6& first, Values6& second,
                        GoverningTables* governing) {
  first = {}, second = {};
  clearGoverning(governing);
  const std::size_t R = reactionCount(s);
  if (index >= R) return Status::invalid("reakcja " + std::to_string(index + 1));
  if (!envelopeShown(s)) {
    auto r = readItemInShownVariant(s, files::kSWR, R, index);
    if (!r) return r.status();
    first = r->reactions;
    if (axes) toAxes(*axes, first);
    for (double& x : first) x = designValue(s, x);
    return Status::ok();
  }
  auto records = readItemInVariants(s, files::kSWR, R, index);
  if (!records) return records.status();
  auto scale = reactionScaleOf(s);
  if (!scale) return scale.status();
  CombinationEngine engine;
  prepareEnvelope(engine, s, axes ? scaleInOtherAxes(*scale) : *scale);
  for (std::size_t v = 0; v < records->size() && v < engine.PointValues.size(); ++v) {
    Values6 x = (*records)[v].reactions;
    // As with the displacements, each variant is turned on its own before the combination, and the
    // scale above is adapted to the turned axes.
    if (axes) toAxes(*axes, x);
    setPointValues(engine, v, x.data(), 6);
  }
  PointRow max, min;
  combine(engine, 6, s.JobHeader.reactionEnvelopeLead, max, min, governing);
  std::copy_n(max.begin(), 6, first.begin());
  std::copy_n(min.begin(), 6, second.begin());
  return Status::ok();
}

namespace {

// Force over tributary area; an end without area has no reaction.
double perArea(double force, double area) { return area != 0 ? force / area : 0; }

// The forces of a record hold three components for the first end and then three for the second,
// each end with its own area. Normally the middle component is used. For the tangential reaction
// of a space frame the other two are joined: 3 and 4 over an area of 2 give 5 / 2 = 2.5.
std::array<double, 2> subgradeValues(const ResultsState& s, const TFoundationResultRec& r) {
  const auto& f = r.forces;
  if (!s.options.tangentialSubgrade) return {perArea(f[1], r.areas[0]), perArea(f[4], r.areas[1])};
  if (s.JobHeader.kind() == ModelKind::SpaceFrame)
    return {perArea(std::hypot(f[0], f[2]), r.areas[0]), perArea(std::hypot(f[3], f[5]), r.areas[1])};
  return {perArea(f[0], r.areas[0]), perArea(f[3], r.areas[1])};
}

// The scale of subgradeValues, both ends alike, from that of the
// directions 1..3 of the elements.
PointRow subgradeValuesScale(const ResultsState& s, const PointRow& directions) {
  // Follows the same choice of components as subgradeValues, so the two must be changed together.
  // Both ends get one scale, as the scale of the elements is kept per direction and not per end.
  double largest = directions[1];
  if (s.options.tangentialSubgrade)
    largest = s.JobHeader.kind() == ModelKind::SpaceFrame ? std::hypot(directions[0], directions[2]) : directions[0];
  return {largest, largest};
}

Result<PointRow> subgradeScaleOf(const ResultsState& s) {
  return scaleOf(s, ScaledQuantity::Subgrade, [&]() -> Result<PointRow> {
    auto all = readAllVariants(s, files::kSWG, subsoilCount(s));
    if (!all) return all.status();
    return subgradeScale(s.variants, *all, subsoilCount(s));
  });
}

}  // namespace

Values3 subgradeEndValues(const TFoundationResultRec& r, std::size_t end) {
  Values3 out{};
  // end is 0 or 1: for 1 the components 3..5 are divided by the second area.
  for (std::size_t c = 0; c < 3; ++c) out[c] = perArea(r.forces[3 * end + c], r.areas[end]);
  return out;
}

Status LoadSubgradeReactions(ResultsState& s) {
  const std::size_t E = subsoilCount(s);
  auto& table = s.shown.ShownSubgrade;
  if (!envelopeShown(s)) {
    const auto& block = s.blocks.subgrade;
    if (block.size() < E) return Status::damaged(s.job.path("SWG").string() + ": brak rekordu " + std::to_string(block.size() + 1));
    table.assign(E, {});
    // The resultants are summed up element by element, so they must start from zero each time the
    // table is loaded.
    s.shown.subgradeResultantMax = s.shown.subgradeResultantMin = {};
    for (std::size_t i = 0; i < E; ++i) {
      const auto v = subgradeValues(s, block[i]);
      table[i] = {block[i].element, designValue(s, v[0]), designValue(s, v[1])};
      // Uses the record itself rather than the values in the table, which are already divided by
      // area.
      addSubgradeResultant(s.shown, subgradeEndForces(s.model, block[i]));
    }
    return Status::ok();
  }
  auto all = readAllVariants(s, files::kSWG, E);
  if (!all) return all.status();
  const PointRow scale =
      *keptScale(s, ScaledQuantity::Subgrade, [&] { return Result<PointRow>(subgradeScale(s.variants, *all, E)); });
  CombinationEngine& engine = s.combination;
  prepareEnvelope(engine, s, subgradeValuesScale(s, scale));
  const std::size_t V = std::min(engine.PointValues.size(), variantTotal(s));
  table.assign(2 * E, {});
  s.shown.subgradeResultantMax = s.shown.subgradeResultantMin = {};
  std::vector<SubgradeEndForces> ends(V);
  PointRow max, min;
  for (std::size_t i = 0; i < E; ++i) {
    for (std::size_t v = 0; v < V; ++v) {
      const auto x = subgradeValues(s, (*all)[v * E + i]);
      setPointValues(engine, v, x.data(), 2);
      // The end forces are kept for every variant, because which of them count is known only after
      // the combination.
      ends[v] = subgradeEndForces(s.model, (*all)[v * E + i]);
    }
    combine(engine, 2, 0, max, min);
    // Gets the engine as combine left it for this element, so it has to run before the rows of the
    // next element are written.
    addSubgradeResultant(s.shown, s.variants, engine, ends);
    const std::int32_t element = V > 0 ? (*all)[i].element : 0;
    table[i] = {element, max[0], max[1]};
    table[E + i] = {element, min[0], min[1]};
  }
  return Status::ok();
}

// A node of 0 asks for the reaction at the fraction x between the ends; any other number asks for
// the end at that node, and x is then replaced if the element's bar is found. The element index
// starts at 0.
Status GetSubgradeReaction(const ResultsState& s, std::size_t element, std::int32_t node, Values3& first,
                           Values3& second, const std::array<std::uint8_t, 40>& shownMask, double x,
                           GoverningTables* governing) {
  first = {}, second = {};
  clearGoverning(governing);
  const std::size_t E = subsoilCount(s);
  if (element >= E) return Status::invalid("element " + std::to_string(element + 1));
  // Which end a node names: the element's bar gives its two nodes.
  double t = x;
  auto at = [&](const TFoundationResultRec& r) {
    Values3 out;
    for (std::size_t c = 0; c < 3; ++c) {
      const double a = perArea(r.forces[c], r.areas[0]), b = perArea(r.forces[3 + c], r.areas[1]);
      // Linear between the ends: 10 at the first, 30 at the second and t = 0.25 give 15. The
      // forces are divided by area before the interpolation, since each end has its own area.
      out[c] = a + t * (b - a);
    }
    return out;
  };
  auto endOf = [&](const TFoundationResultRec& r) {
    if (node == 0) return;
    const int bar = s.model.calcBarOf(r.element);
    // Without a bar for the element t keeps the x that was passed in.
    if (bar < 0) return;
    const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(bar)];
    const int calc = s.model.calcNodeOf(node);
    // calcNodeOf counts from 0 and secondNode from 1, hence the + 1. A node that is not the second
    // one is treated as the first.
    t = calc + 1 == b.secondNode ? 1.0 : 0.0;
  };
  // The comparison with Plate depends on the order of the ModelKind values: the kinds from Plate
  // onward share the lead 3 with the grillage, the others use 2.
  const int lead = (s.JobHeader.kind() == ModelKind::Grillage || s.JobHeader.kind() >= ModelKind::Plate) ? 3 : 2;
  if (!envelopeShown(s)) {
    auto r = readItemInShownVariant(s, files::kSWG, E, element);
    if (!r) return r.status();
    // Must come before at(), which reads t through its reference capture.
    endOf(*r);
    first = at(*r);
    for (double& v : first) v = designValue(s, v);
  } else {
    auto records = readItemInVariants(s, files::kSWG, E, element);
    if (!records) return records.status();
    // One record is enough to settle the end, as the records are those of the same element in the
    // different variants.
    if (!records->empty()) endOf((*records)[0]);
    auto scale = subgradeScaleOf(s);
    if (!scale) return scale.status();
    CombinationEngine engine;
    prepareEnvelope(engine, s, *scale);
    for (std::size_t v = 0; v < records->size() && v < engine.PointValues.size(); ++v) {
      const Values3 d = at((*records)[v]);
      setPointValues(engine, v, d.data(), 3);
    }
    PointRow max, min;
    combine(engine, 3, lead, max, min, governing);
    std::copy_n(max.begin(), 3, first.begin());
    std::copy_n(min.begin(), 3, second.begin());
  }
  for (std::size_t c = 0; c < 3; ++c)
    if (shownMask[c] == 0) first[c] = second[c] = 0;
  return Status::ok();
}

}  // namespace tarvo
