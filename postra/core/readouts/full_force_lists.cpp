// The full lists of the force and stress read-out places: every chosen lead
// component's maximum and minimum of the envelope, and the values of every
// variant.

#include <algorithm>

#include "jobfiles/load_scheme_record.h"
#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/readouts/force_lists.h"
#include "postra/core/readouts/pick_tables.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

// Bar numbers are 1-based. This test has to come before barOf and distanceOf, which index the bar
// table without checking.
bool validBar(const ResultsState& s, std::int32_t bar) {
  return bar >= 1 && static_cast<std::size_t>(bar) <= s.model.CalcBars.size();
}

const TBarRec& barOf(const ResultsState& s, std::int32_t bar) {
  return s.model.CalcBars[static_cast<std::size_t>(bar) - 1];
}

// Where a place is read, in m from its bar's start: a node entry at the
// bar end it names (a truss's at the start), a point at its position.
double distanceOf(const ResultsState& s, const TReadoutPlaceRec& p) {
  const double L = barLength(s.model, static_cast<std::size_t>(p.bar) - 1);
  if (isTruss(s.JobHeader.kind())) return 0;
  // Any node other than the bar's first is taken as its far end. The start is returned as an exact
  // 0, which FullForceList relies on when it picks the end forces.
  if (p.node != 0) return p.node == barOf(s, p.bar).firstNode ? 0 : L;
  // The position is a fraction of the length: 0.25 on a bar of 8 m is 2 m.
  return L * p.position;
}

// A truss place counts as a node entry even without a node, in line with distanceOf, which reads
// it at the start.
bool nodeEntry(const ResultsState& s, const TReadoutPlaceRec& p) {
  return isTruss(s.JobHeader.kind()) || p.node != 0;
}

// Design values are listed only when no permanent variant has two
// different factors.
bool uniformFactors(const VariantInputs& v) {
  // Only variants that have both factors are compared; a missing factor does not count as a
  // difference, and with no variants the answer is true.
  for (std::size_t k = 0; k < v.VariantAttributes.size(); ++k)
    if (v.VariantAttributes[k] == static_cast<std::uint8_t>(SchemeAttribute::Permanent) && k < v.PlusFactors.size() &&
        k < v.MinusFactors.size() && v.PlusFactors[k] != v.MinusFactors[k])
      return false;
  return true;
}

bool designForcesListed(const ResultsState& s) {
  if (!uniformFactors(s.variants)) return false;
  // With an envelope shown its mode decides, otherwise the separate option for design values does.
  return envelopeShown(s) ? s.options.envelopeMode == EnvelopeMode::Design : s.options.designValues;
}

// The first place alone settles the tag: 1 for a point along a bar, 0 for a node entry or when
// there are no places.
int firstEntryTag(const ResultsState& s) {
  const auto& places = s.later.ReadoutPlaces;
  return !places.empty() && !nodeEntry(s, places.front()) ? 1 : 0;
}

// Drops the partly built rows before the message. The read-out places stay as they were.
void failed(ResultsState& s, ResultsContext& c, const Status& st) {
  s.lists.freeBuffers();
  showError(c.ui, st.message());
}

}  // namespace

void FullForceReadout(ResultsState& state, ResultsContext& context) {
  ListState& l = state.lists;
  l.freeBuffers();
  const auto& leads = state.later.readoutOptions.forces.components;
  BarForceSampler sampler;
  // Each kept place adds one number and then one pair of rows per chosen lead. Two places with
  // three leads give 2 numbers, 6 maxima and 6 minima, so a skipped place must add neither a
  // number nor rows.
  for (const TReadoutPlaceRec& p : state.later.ReadoutPlaces) {
    if (!validBar(state, p.bar)) continue;
    if (p.node != 0) {
      // A node place needs its node visible and a point place its bar shown, so hidden parts of
      // the model stay out of the list.
      if (p.node < 1 || !pick_tables::nodeVisible(state, static_cast<std::size_t>(p.node - 1))) continue;
    } else if (!IsBarShown(state.model, static_cast<std::size_t>(p.bar))) {
      continue;
    }
    if (Status st = sampler.open(state, static_cast<std::size_t>(p.bar)); !st) return failed(state, context, st);
    // The order is fixed: open the bar, set the place, then combine once per lead. The place holds
    // for all six leads.
    sampler.place(distanceOf(state, p));
    // The table labels the row pairs by the places kept here.
    l.ListNumbers.push_back(p.bar);
    for (std::size_t k = 0; k < 6; ++k) {
      if (!leads[k]) continue;
      Values6 max, min;
      sampler.combine(static_cast<int>(k + 1), max, min);
      ListValues high{}, low{};
      std::copy_n(max.begin(), 6, high.begin());
      std::copy_n(min.begin(), 6, low.begin());
      l.ListRowsMax.push_back(high);
      l.ListRowsMin.push_back(low);
    }
  }
  state.later.FullReadoutListShown = true;
  l.ListPairMode = true;
  l.setFlag(ListKind::FullForceReadout, true);
  const bool ok = context.view.showResultList({"Pełny odczyt sił wewnętrznych (Max/Min)", false, 0});
  l.setFlag(ListKind::FullForceReadout, false);
  // Only a window that reports success ends the read-out. Otherwise the rows, the places and the
  // shown flag remain.
  if (ok) {
    l.ListRowsMax.clear();
    l.ListRowsMin.clear();
    state.later.ReadoutPlaces.clear();
    state.later.FullReadoutListShown = false;
  }
}

void FullForceList(ResultsState& state, ResultsContext& context) {
  const auto& places = state.later.ReadoutPlaces;
  if (places.empty()) return;
  ListState& l = state.lists;
  l.freeBuffers();
  const bool design = designForcesListed(state);
  for (const TReadoutPlaceRec& p : places) {
    if (!validBar(state, p.bar)) continue;
    l.ListNumbers.push_back(p.bar);
    auto records = readBarInVariants(state, static_cast<std::size_t>(p.bar));
    if (!records) return failed(state, context, records.status());
    const double L = barLength(state.model, static_cast<std::size_t>(p.bar) - 1);
    const double x = distanceOf(state, p);
    for (std::size_t v = 0; v < records->size(); ++v) {
      const BarLoads& loads = (*records)[v].loads;
      const BarForces &f1 = (*records)[v].f1, &f2 = (*records)[v].f2;
      // The end forces are taken as stored, and only a point within the bar is computed from the
      // start forces and the loads. Comparing with 0 exactly works because distanceOf returns a
      // literal 0 for the start.
      const BarForces f = !nodeEntry(state, p) ? ComputeForcesAtPoint(f1, loads, x, L) : x == 0 ? f1 : f2;
      ListValues row{};
      for (std::size_t c = 0; c < 6; ++c) row[c] = design ? scaledForVariant(state, f[c], v) : f[c];
      l.ListRowsMax.push_back(row);
    }
  }
  // A truss gets its first component switched on whatever the options held, and it stays on after
  // the list is closed.
  if (isTruss(state.JobHeader.kind())) state.later.readoutOptions.forces.components[0] = true;
  state.later.FullForceListShown = true;
  l.setFlag(ListKind::AllForces, true);
  const std::string caption = std::string("Siły wewnętrzne") + (design ? " (Obliczeniowe)" : " (Charakter.)");
  const bool ok = context.view.showResultList({caption, false, firstEntryTag(state)});
  l.setFlag(ListKind::AllForces, false);
  if (ok) {
    l.ListRowsMax.clear();
    state.later.ReadoutPlaces.clear();
    state.later.FullForceListShown = false;
  }
}

void FullStressList(ResultsState& state, ResultsContext& context) {
  const auto& places = state.later.ReadoutPlaces;
  if (places.empty()) return;
  ListState& l = state.lists;
  l.freeBuffers();
  const std::size_t V = variantTotal(state);
  for (const TReadoutPlaceRec& p : places) {
    if (!validBar(state, p.bar)) continue;
    l.ListNumbers.push_back(p.bar);
    std::vector<SectionStresses> rows;
    if (Status st = GetBarStressesInVariants(state, context.ui, static_cast<std::size_t>(p.bar), distanceOf(state, p), rows);
        !st)
      return failed(state, context, st);
    // Each kept place takes exactly V rows, with zeros where no stresses came back, so a row can
    // be found by counting: with 12 variants the third place begins at row 24.
    for (std::size_t v = 0; v < V; ++v) {
      ListValues row{};
      if (v < rows.size()) {
        const SectionStresses& s = rows[v];
        const double values[5] = {s.sigmaMax, s.sigmaMin, s.shear[0], s.shear[1], s.shear[2]};
        // Stress rows go through scaledForVariant in each case, while the force list does so only
        // for design values.
        for (std::size_t c = 0; c < 5; ++c) row[c] = scaledForVariant(state, values[c], v);
      }
      l.ListRowsMax.push_back(row);
    }
  }
  if (isTruss(state.JobHeader.kind())) state.later.readoutOptions.forces.components[0] = true;
  state.later.FullStressListShown = true;
  l.setFlag(ListKind::AllStresses, true);
  const bool ok = context.view.showResultList({"Lista naprężeń", false, firstEntryTag(state)});
  l.setFlag(ListKind::AllStresses, false);
  if (ok) {
    l.ListRowsMax.clear();
    state.later.ReadoutPlaces.clear();
    state.later.FullStressListShown = false;
  }
}

}  // namespace tarvo
