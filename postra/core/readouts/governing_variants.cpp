/*
 * Finds which load variants produce the extremes at the last read-out place, and lists their
 * numbers or their values there. governingPlaceOf reads the place again with readers that also
 * fill contributor tables, one column per component. ComponentChoice settles the column, stores it
 * in `s.later` and enables the buttons that make sense for it. The lists and newGoverningVariant
 * take the column from that shared field, so it must be set before they run. The value list keeps
 * its rows in `s.lists` in step with the variant numbers in PickedItems.
 */
#include "postra/core/readouts/governing_variants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "postra/core/lists/table_columns.h"
#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/finish_selection.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/results/model_scale.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

// Displacements are read in metres and listed in millimetres: 0.0125 becomes 12.5.
constexpr double kToMm = 1000;
// Rotations are read in radians: 0.01 becomes about 0.573 degrees.
constexpr double kToDegrees = 180 / std::numbers::pi;

bool spaceNames(const ResultsState& s) {
  return s.JobHeader.kind() == ModelKind::SpaceFrame || s.JobHeader.kind() == ModelKind::Solid;
}

// Gives null for a number outside the model, including the bar 0 of a place that names only a
// node, so callers must test the result.
const TBarRec* barOf(const ResultsState& s, std::int32_t bar) {
  if (bar < 1 || static_cast<std::size_t>(bar) > s.model.CalcBars.size()) return nullptr;
  return &s.model.CalcBars[static_cast<std::size_t>(bar) - 1];
}

// The support record (0-based) of a calculation node (1-based).
std::optional<std::size_t> supportRecordOf(const ResultsState& s, std::int32_t node) {
  const auto& table = s.shown.ShownReactions;
  // The smaller of the header's count and the table's size bounds the search, so neither can lead
  // past the records. The model's lookup gives 0-based nodes, hence the comparison with `node -
  // 1`.
  const std::size_t count = std::min(countOf(s.JobHeader.elasticSupportCount), table.size());
  for (std::size_t r = 0; r < count; ++r)
    if (s.model.calcNodeOf(table[r].node) == node - 1) return r;
  return std::nullopt;
}

// The subsoil element of a place: for a node the last whose bar starts or
// ends at it, else the first on the place's bar.
std::optional<std::size_t> subsoilElementOf(const ResultsState& s, const TReadoutPlaceRec& p) {
  const auto& table = s.shown.ShownSubgrade;
  const std::size_t count = std::min(countOf(s.JobHeader.subsoilElementCount), table.size());
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < count; ++i) {
    const int bar = s.model.calcBarOf(table[i].bar);
    // An element whose bar is not in the calculation model is passed over.
    if (bar < 0) continue;
    const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(bar)];
    if (p.node > 0) {
      // The first node is compared without its sign, so -12 still matches node 12. The loop runs
      // on after a hit, which is why the last match wins.
      if (std::abs(b.firstNode) == p.node || b.secondNode == p.node) found = i;
    } else if (bar + 1 == p.bar) {
      return i;
    }
  }
  return found;
}

// The place along its bar: the distance from the bar's first node in m,
// exactly 0 or the length at an end node.
double placeDistance(const ResultsState& s, const TReadoutPlaceRec& p) {
  const TBarRec* b = barOf(s, p.bar);
  if (!b) return 0;
  const double L = barLength(s.model, static_cast<std::size_t>(p.bar) - 1);
  // A node that is not the bar's second one is read at the start. An unknown bar has already given
  // 0.
  if (p.node != 0) return p.node == b->secondNode ? L : 0;
  return p.position * L;
}

// A lead of 0 means that no single component governs, and ComponentChoice then lets one be chosen;
// any other value fixes the column. Subgrade always has a fixed lead: 1 for a plate, 2 for the
// other kinds.
int leadOf(const ResultsState& s, ReadoutKind kind) {
  const TJobHeaderRec& h = s.JobHeader;
  switch (kind) {
    case ReadoutKind::Displacements: return h.displacementEnvelopeLead;
    case ReadoutKind::Forces: return h.forceEnvelopeLead;
    case ReadoutKind::Stresses: return h.trussEnvelopeByN;
    case ReadoutKind::Reactions: return h.reactionEnvelopeLead;
    case ReadoutKind::Subgrade: return h.kind() == ModelKind::Plate ? 1 : 2;
  }
  return 0;
}

const std::vector<ContributorRow>& tableOf(const GoverningPlace& place, Extreme extreme) {
  return extreme == Extreme::Maximum ? place.tables.max : place.tables.min;
}

// The variants of column `choice` (1-based) of a contributor table, in row
// order, up to the entry that ends it.
std::vector<std::int32_t> columnOf(const std::vector<ContributorRow>& table, int choice) {
  std::vector<std::int32_t> out;
  // A choice of 0, meaning no component, gives an empty column and not an access outside the row.
  if (choice < 1 || choice > kPointComponents) return out;
  for (const ContributorRow& row : table) {
    const std::int32_t v = row[static_cast<std::size_t>(choice - 1)];
    // The column ends at the first entry that is not a variant number: 3, 7, 0, 5 gives 3 and 7.
    if (v <= 0) break;
    out.push_back(v);
  }
  return out;
}

bool permanent(const ResultsState& s, std::int32_t v) {
  const auto& a = s.variants.VariantAttributes;
  // A number without an attribute record counts as not permanent.
  return v >= 1 && static_cast<std::size_t>(v) <= a.size() &&
         a[static_cast<std::size_t>(v - 1)] == static_cast<std::uint8_t>(SchemeAttribute::Permanent);
}

// The factor of variant v in a list of one extreme.
double factorOf(const ResultsState& s, std::int32_t v, Extreme extreme) {
  const VariantInputs& in = s.variants;
  const auto i = static_cast<std::size_t>(v - 1);
  // A missing factor counts as 1 and leaves the value as it is.
  auto at = [&](const std::vector<double>& f) { return i < f.size() ? f[i] : 1.0; };
  const double multiplier = at(in.LoadMultipliers);
  if (s.options.envelopeMode == EnvelopeMode::Characteristic) return multiplier;
  // With multiplier 2 and plus factor 1.35 a maximum is scaled by 2.7, while a characteristic
  // envelope uses the multiplier 2 alone.
  return multiplier * (extreme == Extreme::Maximum ? at(in.PlusFactors) : at(in.MinusFactors));
}

// The raw values of every variant at the place (row v - 1 for variant v),
// in the units of the lists.
Result<std::vector<ListValues>> rawValues(const ResultsState& s, UserInterface& ui, ReadoutKind kind,
                                          const GoverningPlace& g, Extreme extreme) {
  const TReadoutPlaceRec& p = g.place;
  std::vector<ListValues> rows;
  const std::size_t V = variantTotal(s);
  const bool truss = isTruss(s.JobHeader.kind());
  // Shared by forces and by the stresses of trusses, and appends straight to `rows`. An unknown
  // bar is no error: it leaves the rows empty, and governingValueRows then lists nothing.
  auto forces = [&]() -> Status {
    const TBarRec* b = barOf(s, p.bar);
    if (!b) return Status::ok();
    auto records = readBarInVariants(s, static_cast<std::size_t>(p.bar));
    if (!records) return records.status();
    const double L = barLength(s.model, static_cast<std::size_t>(p.bar) - 1);
    for (const BarRecordLoads& r : *records) {
      const BarLoads& loads = r.loads;
      const BarForces &f1 = r.f1, &f2 = r.f2;
      ListValues row{};
      if (truss) {
        row[0] = f1[0];
      } else {
        // At an end node the stored end forces are used directly; elsewhere they are computed from
        // the start forces and the loads at the fraction `position` of the length.
        const BarForces f = p.node != 0 && p.node == std::abs(b->firstNode) ? f1
                            : p.node != 0 && p.node == b->secondNode       ? f2
                                                                            : ComputeForcesAtPoint(f1, loads, p.position * L, L);
        std::copy_n(f.begin(), 6, row.begin());
      }
      rows.push_back(row);
    }
    return Status::ok();
  };
  switch (kind) {
    case ReadoutKind::Displacements: {
      const std::size_t N = countOf(s.JobHeader.calcNodeCount);
      // A node with bar 0 is a node's own displacement with three translations and three
      // rotations. A place with a bar is read along that bar and has translations only.
      if (p.node > 0 && p.bar == 0) {
        auto records = readItemInVariants(s, files::kPRS, N, static_cast<std::size_t>(p.node) - 1);
        if (!records) return records.status();
        const TNodalSystemRec* system = s.later.readoutOptions.deflections.nodalAxes
                                            ? nodalSystemOfNode(s.model.NodalSystems, ownNodeNumber(s, p.node))
                                            : nullptr;
        Mat3 axes;
        // The values are turned only if the node has a system of its own and its axes can be
        // built; otherwise they stay in the axes they were read in.
        const bool turn = system && system->kind != 0 && BuildNodalSystemAxes(s.model, *system, axes);
        for (const TNodeDisplacementRec& r : *records) {
          auto v = r.values;
          if (turn) {
            // Translations and rotations are two separate vectors, so each group of three is
            // turned by itself.
            const Vec3 u = toLocal(axes, {v[0], v[1], v[2]}), w = toLocal(axes, {v[3], v[4], v[5]});
            v = {u.x, u.y, u.z, w.x, w.y, w.z};
          }
          ListValues row{};
          for (std::size_t c = 0; c < 6; ++c) row[c] = v[c] * (c < 3 ? kToMm : kToDegrees);
          rows.push_back(row);
        }
      } else if (barOf(s, p.bar)) {
        auto translations = BarTranslationsInVariants(s, static_cast<std::size_t>(p.bar), p.position);
        if (!translations) return translations.status();
        for (const Values3& d : *translations) rows.push_back({d[0] * kToMm, d[1] * kToMm, d[2] * kToMm});
      }
      break;
    }
    case ReadoutKind::Forces:
      if (Status st = forces(); !st) return st;
      break;
    case ReadoutKind::Stresses: {
      if (truss) {
        if (Status st = forces(); !st) return st;
        break;
      }
      std::vector<SectionStresses> perVariant;
      if (Status st = GetBarStressesInVariants(s, ui, static_cast<std::size_t>(p.bar), placeDistance(s, p), perVariant);
          !st)
        return st;
      // Each variant is read at the one section point that governs this extreme, as found by
      // stressPlace, and not at the point where that variant is worst; only stresses at the same
      // point can be added up. A point the section lacks gives 0.
      const int point = extreme == Extreme::Maximum ? g.maxPoint : g.minPoint;
      for (const SectionStresses& st : perVariant) {
        ListValues row{};
        row[0] = point >= 0 && point < st.count ? st.atPoint[static_cast<std::size_t>(point)] : 0;
        for (std::size_t c = 0; c < 3; ++c) row[1 + c] = st.shear[c];
        rows.push_back(row);
      }
      break;
    }
    case ReadoutKind::Reactions: {
      // A node without a support record gives no rows and no error.
      if (!g.supportRecord) break;
      auto records = readItemInVariants(s, files::kSWR, countOf(s.JobHeader.elasticSupportCount), *g.supportRecord);
      if (!records) return records.status();
      for (const TReactionRec& r : *records) {
        ListValues row{};
        std::copy_n(r.reactions.begin(), 6, row.begin());
        rows.push_back(row);
      }
      break;
    }
    case ReadoutKind::Subgrade: {
      if (static_cast<int>(s.JobHeader.kind()) >= 7) break;
      const auto element = subsoilElementOf(s, p);
      if (!element) break;
      auto records = readItemInVariants(s, files::kSWG, countOf(s.JobHeader.subsoilElementCount), *element);
      if (!records) return records.status();
      for (const TFoundationResultRec& r : *records) {
        double t = p.position;
        // At a node the fraction is 1 if the element's bar ends there and 0 otherwise; a point
        // keeps its own position.
        if (p.node > 0) {
          const int bar = s.model.calcBarOf(r.element);
          t = bar >= 0 && s.model.CalcBars[static_cast<std::size_t>(bar)].secondNode == p.node ? 1 : 0;
        }
        // An end with no area gives a pressure of 0 instead of a division by zero.
        auto perArea = [](double force, double area) { return area != 0 ? force / area : 0; };
        ListValues row{};
        for (std::size_t c = 0; c < 3; ++c) {
          const double a = perArea(r.forces[c], r.areas[0]), b = perArea(r.forces[3 + c], r.areas[1]);
          // The pressure varies linearly between the ends: 30 over an area of 2 gives 15, 50 over
          // 2 gives 25, and a quarter of the way along the value is 17.5.
          row[c] = a + t * (b - a);
        }
        rows.push_back(row);
      }
      break;
    }
  }
  // Caps the list at the number of variants, so each row still stands for a variant number.
  if (rows.size() > V) rows.resize(V);
  return rows;
}

// The stress points governing the read-out's extremes and the contributor
// tables of the normal stress at them (columns 1 and 2) and of the shear
// stresses (columns 3 to 5).
Status stressPlace(const ResultsState& s, UserInterface& ui, GoverningPlace& g) {
  const TReadoutPlaceRec& p = g.place;
  BarPointStresses at;
  const std::int32_t node = p.node != 0 ? ownNodeNumber(s, p.node) : 0;
  if (Status st = GetBarStressesAtPoint(s, ui, static_cast<std::size_t>(p.bar), node, at, p.position); !st) return st;
  // The two points are kept in the place because rawValues needs them later to read the same
  // points in each variant.
  g.maxPoint = at.maxPoint, g.minPoint = at.minPoint;
  std::vector<SectionStresses> perVariant;
  if (Status st = GetBarStressesInVariants(s, ui, static_cast<std::size_t>(p.bar), placeDistance(s, p), perVariant);
      !st)
    return st;
  // Without values per variant there is nothing to combine, and the tables stay empty.
  if (perVariant.empty()) return Status::ok();
  CombinationEngine engine;
  prepareEnvelope(engine, s, PointRow{});
  // Overwrites the engine's point values with this place's stresses, one row per variant. The
  // bounds of both arrays are observed, so a variant without stresses keeps the row it had.
  for (std::size_t v = 0; v < engine.PointValues.size() && v < perVariant.size(); ++v) {
    const SectionStresses& st = perVariant[v];
    PointRow& row = engine.PointValues[v];
    row.fill(0);
    auto stressAt = [&](int k) { return k >= 0 && k < st.count ? st.atPoint[static_cast<std::size_t>(k)] : 0; };
    row[0] = stressAt(g.maxPoint);
    row[1] = stressAt(g.minPoint);
    // Negative shear values enter the combination as 0.
    for (std::size_t c = 0; c < 3; ++c) row[2 + c] = std::max(st.shear[c], 0.0);
  }
  PointRow max, min;
  // The tables are taken over only when the combination succeeds; otherwise they stay empty and no
  // contributors are listed.
  if (engine.CombineAtPoint(5, 0, max, min)) g.tables = {engine.MaxContributors, engine.MinContributors};
  return Status::ok();
}

}  // namespace

std::optional<ReadoutKind> activeReadoutKind(const ResultsState& state) {
  const auto pending = pendingReadout(state);
  if (!pending) return std::nullopt;
  switch (*pending) {
    case PendingAction::DeflectionReadout: return ReadoutKind::Displacements;
    case PendingAction::ForceReadout: return ReadoutKind::Forces;
    case PendingAction::StressReadout: return ReadoutKind::Stresses;
    case PendingAction::ReactionReadout: return ReadoutKind::Reactions;
    case PendingAction::SubgradeReadout: return ReadoutKind::Subgrade;
    default: return std::nullopt;
  }
}

std::optional<GoverningPlace> governingPlaceOf(const ResultsState& s, UserInterface& ui, ReadoutKind kind) {
  if (s.later.ReadoutPlaces.empty()) return std::nullopt;
  GoverningPlace g;
  // Only the place added last is examined, whatever number of places the read-out has kept.
  g.place = s.later.ReadoutPlaces.back();
  const TReadoutPlaceRec& p = g.place;
  Status st = Status::ok();
  switch (kind) {
    case ReadoutKind::Displacements: {
      if (p.node > 0 && p.bar == 0) {
        const std::int32_t own = ownNodeNumber(s, p.node);
        // The nodal axes are used under the same option as in rawValues, so the contributors and
        // the listed values refer to the same directions.
        const TNodalSystemRec* system =
            s.later.readoutOptions.deflections.nodalAxes ? nodalSystemOfNode(s.model.NodalSystems, own) : nullptr;
        Values6 max, min;
        st = GetNodeDisplacements(s, system && system->kind != 0 ? NodalAxes::Nodal : NodalAxes::Global, own, max, min,
                                  &g.tables);
      } else {
        // The extremes themselves are discarded in this function; the call is made for the
        // contributor tables.
        Values3 max, min;
        st = GetBarPointDisplacements(s, static_cast<std::size_t>(p.bar), max, min, p.position, &g.tables);
      }
      break;
    }
    case ReadoutKind::Forces: {
      const TBarRec* b = barOf(s, p.bar);
      if (!b) return std::nullopt;
      Values6 max, min;
      if (isTruss(s.JobHeader.kind()) || p.node != 0) {
        // Any place that is not at the bar's second node, a truss place without a node included,
        // is read at the start.
        const BarSide side = p.node != 0 && p.node == b->secondNode ? BarSide::Far : BarSide::Start;
        st = GetBarEndForces(s, static_cast<std::size_t>(p.bar), side, max, min, &g.tables);
      } else {
        st = GetBarForcesAtPoint(s, static_cast<std::size_t>(p.bar), max, min, p.position, &g.tables);
      }
      break;
    }
    case ReadoutKind::Stresses:
      if (!barOf(s, p.bar)) return std::nullopt;
      if (isTruss(s.JobHeader.kind())) {
        Values6 max, min;
        st = GetBarEndForces(s, static_cast<std::size_t>(p.bar), BarSide::Start, max, min, &g.tables);
      } else {
        st = stressPlace(s, ui, g);
      }
      break;
    case ReadoutKind::Reactions: {
      // The record is kept in the place for ComponentChoice and rawValues. A node without support
      // still returns a place, but with empty tables.
      g.supportRecord = supportRecordOf(s, p.node);
      if (!g.supportRecord) break;
      const SupportAxes support = supportAxesOf(s, s.shown.ShownReactions[*g.supportRecord]);
      const bool nodal = s.later.readoutOptions.reactions.nodalAxes;
      // The transpose of a rotation is its inverse, so it leads from the support's own axes back
      // to the global ones. It is passed on only if the support has its own axes and nodal axes
      // were not asked for.
      const Mat3 toGlobal = transpose(support.axes);
      Values6 max, min;
      st = GetNodeReactions(s, support.own && !nodal ? &toGlobal : nullptr, *g.supportRecord, max, min, &g.tables);
      break;
    }
    case ReadoutKind::Subgrade: {
      const auto element = subsoilElementOf(s, p);
      if (!element) break;
      std::array<std::uint8_t, 40> all;
      all.fill(1);
      Values3 max, min;
      const std::int32_t node = p.node > 0 ? ownNodeNumber(s, p.node) : 0;
      st = GetSubgradeReaction(s, *element, node, max, min, all, p.position, &g.tables);
      break;
    }
  }
  // A failed read gives no place and shows no message here; the cause is not passed on.
  if (!st) return std::nullopt;
  return g;
}

GoverningForm ComponentChoice(ResultsState& s, ReadoutKind kind, const GoverningPlace& place) {
  GoverningForm form;
  form.captions = {"f X", "f Y", "f Z", "k X", "k Y", "k Z"};
  const ReadoutOptionsSet& o = s.later.readoutOptions;
  const bool space = spaceNames(s);
  std::array<bool, 6> components{};
  switch (kind) {
    case ReadoutKind::Displacements: components = o.deflections.components; break;
    case ReadoutKind::Forces:
      components = o.forces.components;
      form.captions = {"N", space ? "Ty" : "T", space ? "Tz" : "T", "Ms", space ? "My" : "Mg", space ? "Mz" : "Mg"};
      break;
    case ReadoutKind::Stresses:
      components = o.stresses.components;
      // The second component is never offered for stresses. The choices 3 to 5 then fall on the
      // shear columns that stressPlace fills.
      components[1] = false;
      form.captions[0] = "N";
      form.captions[2] = space ? "Sy" : "S";
      form.captions[3] = space ? "Sz" : "S";
      form.captions[4] = "Ss";
      break;
    case ReadoutKind::Reactions:
      form.captions = {"RX", "RY", "RZ", "MuX", "MuY", "MuZ"};
      // A reaction is offered only if the options ask for it and the support's state for that
      // direction is not zero. Without a support no component can be chosen.
      if (place.supportRecord)
        for (std::size_t j = 0; j < 6; ++j)
          components[j] = o.reactions.components[j] && s.shown.ShownReactions[*place.supportRecord].states[j] != 0;
      break;
    case ReadoutKind::Subgrade: break;
  }
  int choice = leadOf(s, kind);
  // With no fixed lead the first available component is preselected: if only the third and fifth
  // are on, the choice is 3 and the group is shown. A single component needs no group, and none at
  // all gives 0.
  if (choice == 0) {
    form.shown = components;
    const auto first = std::find(components.begin(), components.end(), true);
    choice = first == components.end() ? 0 : static_cast<int>(first - components.begin()) + 1;
    form.groupShown = std::count(components.begin(), components.end(), true) > 1;
  }
  // Must be stored before the buttons are set, because enableGoverningButtons reads the choice
  // from the state.
  s.later.ComponentChoice = static_cast<std::uint8_t>(choice);
  enableGoverningButtons(s, place, form);
  return form;
}

void enableGoverningButtons(const ResultsState& s, const GoverningPlace& place, GoverningForm& form) {
  const int choice = s.later.ComponentChoice;
  const EnvelopeExtent e = s.options.envelopeExtent;
  // Without a chosen column there is nothing to list or to define.
  const bool chosen = choice != 0;
  // The extent limits the lists: a shown minimum alone offers no list of maxima, and the other way
  // round.
  form.listsMax = chosen && e != EnvelopeExtent::OnlyMinimum;
  form.listsMin = chosen && e != EnvelopeExtent::OnlyMaximum;
  auto allBase = [&](Extreme x) {
    const auto column = columnOf(tableOf(place, x), choice);
    // A new variant can be built only from base schemes, so one contributor numbered above the
    // scheme count rules it out. An empty column passes the test.
    return std::all_of(column.begin(), column.end(), [&](std::int32_t v) { return v <= s.schemeCount(); });
  };
  form.newMax = form.listsMax && allBase(Extreme::Maximum);
  form.newMin = form.listsMin && allBase(Extreme::Minimum);
}

std::vector<std::int32_t> governingVariantNumbers(const ResultsState& s, const GoverningPlace& place,
                                                  Extreme extreme) {
  std::vector<std::int32_t> out;
  // Permanent variants come first in number order and the contributors follow in table order:
  // permanent 1 and 2 with a column of 5, 3 give 1, 2, 5, 3.
  for (std::int32_t v = 1; v <= s.variantCount(); ++v)
    if (permanent(s, v)) out.push_back(v);
  const auto column = columnOf(tableOf(place, extreme), s.later.ComponentChoice);
  out.insert(out.end(), column.begin(), column.end());
  return out;
}

void ListGoverningVariants(ResultsState& s, ResultsContext& context, const GoverningPlace& place, Extreme extreme) {
  ListState& l = s.lists;
  l.freeBuffers();
  // The window's numbers travel in PickedItems, so they must be in place before the call. They are
  // cleared only if the window reports success.
  s.pick.PickedItems = governingVariantNumbers(s, place, extreme);
  l.setFlag(ListKind::GoverningVariants, true);
  const bool ok = context.view.showResultList(
      {extreme == Extreme::Maximum ? "Warianty dla MAX" : "Warianty dla MIN", false, 0});
  l.setFlag(ListKind::GoverningVariants, false);
  if (ok) s.pick.PickedItems.clear();
}

void governingValueRows(ResultsState& s, UserInterface& ui, ReadoutKind kind, const GoverningPlace& place,
                        Extreme extreme) {
  ListState& l = s.lists;
  // Rows and numbers are cleared together and later added in pairs, so entry i of both belongs to
  // the same variant.
  l.ListRowsMax.clear();
  s.pick.PickedItems.clear();
  auto raw = rawValues(s, ui, kind, place, extreme);
  // A failed read and an empty one end alike, with both lists empty and no message.
  if (!raw || raw->empty()) return;
  for (const std::int32_t v : governingVariantNumbers(s, place, extreme)) {
    if (static_cast<std::size_t>(v) > raw->size()) continue;
    ListValues row = (*raw)[static_cast<std::size_t>(v - 1)];
    // The rows are raw values; each is scaled by its variant's factor for this extreme, so the
    // listed rows are the parts that variant contributes.
    const double f = factorOf(s, v, extreme);
    for (double& x : row) x *= f;
    l.ListRowsMax.push_back(row);
    s.pick.PickedItems.push_back(v);
  }
}

std::string governingValuesTitle(const ResultsState& s, ReadoutKind kind, Extreme extreme) {
  const int lead = leadOf(s, kind);
  const bool space = spaceNames(s);
  std::string title;
  switch (kind) {
    case ReadoutKind::Displacements: {
      static constexpr const char* kLeads[] = {"Ugięcia dla ", "Ugięcia wg fX dla ", "Ugięcia wg fY dla ",
                                               "Ugięcia wg fZ dla "};
      if (lead >= 0 && lead <= 3) title = kLeads[lead];
      break;
    }
    case ReadoutKind::Forces: {
      static constexpr const char* kPlane[] = {"N", "T", "T", "Ms", "Mg", "Mg"};
      static constexpr const char* kSpace[] = {"N", "Ty", "Tz", "Ms", "My", "Mz"};
      if (lead >= 1 && lead <= 6)
        title = std::string("Sily wewnętrzne wg ") + (space ? kSpace : kPlane)[lead - 1] + " dla ";
      else
        title = "Siły wewnętrzne dla ";
      break;
    }
    case ReadoutKind::Stresses: title = "Naprężenia dla "; break;
    case ReadoutKind::Reactions: {
      static constexpr const char* kNames[] = {"RX", "RY", "RZ", "MX", "MY", "MZ"};
      title = lead >= 1 && lead <= 6 ? std::string("Reakcje wg ") + kNames[lead - 1] + " dla " : "Reakcje dla ";
      break;
    }
    // Subgrade has a plain title and returns at once, without the MAX or MIN that the other kinds
    // get.
    case ReadoutKind::Subgrade: return "Odpory";
  }
  return title + (extreme == Extreme::Maximum ? "MAX" : "MIN");
}

void ListGoverningValues(ResultsState& s, ResultsContext& context, ReadoutKind kind, const GoverningPlace& place,
                         Extreme extreme) {
  ListState& l = s.lists;
  l.freeBuffers();
  governingValueRows(s, context.ui, kind, place, extreme);
  l.setFlag(ListKind::VariableVariantValues, true);
  // The tag is 1 for a point along a bar and 0 for a place at a node.
  const int tag = place.place.node == 0 && place.place.bar > 0 ? 1 : 0;
  const bool ok = context.view.showResultList({governingValuesTitle(s, kind, extreme), false, tag});
  l.setFlag(ListKind::VariableVariantValues, false);
  if (ok) {
    s.pick.PickedItems.clear();
    l.ListRowsMax.clear();
  }
}

NewGoverningVariant newGoverningVariant(const ResultsState& s, ReadoutKind kind, const GoverningPlace& place,
                                        Extreme extreme) {
  NewGoverningVariant out;
  const auto column = columnOf(tableOf(place, extreme), s.later.ComponentChoice);
  // Walking the scheme numbers gives an ascending list without repeats: with 6 schemes, permanent
  // 1 and a column of 5, 3, 1, the result is 1, 3, 5. Contributors above the scheme count drop
  // out, which is why enableGoverningButtons tests for them beforehand.
  for (std::int32_t n = 1; n <= s.schemeCount(); ++n)
    if (permanent(s, n) || std::find(column.begin(), column.end(), n) != column.end()) out.components.push_back(n);
  if (kind == ReadoutKind::Displacements) {
    out.factors = NewVariantFactors::Characteristic;
    // A plate's minimum deflection is the one displacement case with its own factors and a ready
    // description; the other displacements take characteristic factors.
    if (extreme == Extreme::Minimum && s.JobHeader.kind() == ModelKind::Plate) {
      out.factors = NewVariantFactors::PlateDeflections;
      out.description = "Do ugięć";
    }
  } else {
    // The other kinds take the design factors that match the extreme, plus for the maximum and
    // minus for the minimum.
    out.factors = extreme == Extreme::Maximum ? NewVariantFactors::DesignPlus : NewVariantFactors::DesignMinus;
  }
  return out;
}

std::string governingVariantsCaption(const ResultsState& s) {
  std::string caption = "Numery zmiennych";
  // Only forces add the bar, by its own number rather than its calculation number, and it is the
  // bar of the last place, the same one governingPlaceOf examines.
  if (activeReadoutKind(s) == ReadoutKind::Forces && !s.later.ReadoutPlaces.empty())
    caption += " (" + std::to_string(ownBarNumber(s, s.later.ReadoutPlaces.back().bar)) + ")";
  return caption;
}

void ShowGoverningVariants(ResultsState& state, ResultsContext& context) {
  context.view.showGoverningVariants(governingVariantsCaption(state));
}

}  // namespace tarvo
