/*
 * Loads the shown variant's results and derives the ranges that the scales and colour legends use.
 * LoadVariantResults first applies the structure switches, then reads one raw block per result
 * file into state.blocks, and each loader turns its block into a table in state.shown.
 * ComputeScaleMaxima afterwards scans those tables, counting visible nodes and bars only, and
 * leaves its results in state.maxima. CurrentVariant[0] steers both: a positive number is a single
 * variant, and zero is the envelope, whose tables hold a half of maximum rows followed by a half
 * of minimum rows. The order matters, since the maxima are taken from tables the loaders must
 * already have filled.
 */
#include "postra/core/results/variant_results.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/bound_files.h"
#include "jobfiles/results_program_records.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/bar_values.h"
#include "postra/core/results/course_values.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/later_routines.h"

namespace tarvo {

// The components of an added variant, kept with the added variants, whose
// header includes this unit's for the outcome of a variant's load.
std::vector<TAddedVariantRec> componentsOf(const ResultsState& state, std::int32_t variant);

namespace {

// The load schemes whose structure the shown variant stands on: a base
// variant its own scheme, an added variant its components, the envelope
// every scheme that takes part in it.
std::vector<std::int32_t> schemesOfShownVariant(const ResultsState& state) {
  const std::int32_t variant = state.variants.CurrentVariant[0];
  const std::int32_t B = state.JobHeader.schemeCount;
  std::vector<std::int32_t> out;
  if (variant >= 1 && variant <= B) {
    out.push_back(variant);
  } else if (variant > B) {
    // A component with factor 0 adds nothing to the variant, so its scheme has no say in which
    // supports act. A scheme that is named twice is kept twice, which does no harm:
    // activeSupportDirections counts it twice on both sides of its comparison.
    for (const TAddedVariantRec& r : componentsOf(state, variant))
      if (r.component >= 1 && r.component <= B && r.factor != 0) out.push_back(r.component);
  } else {
    const auto& attributes = state.variants.VariantAttributes;
    // A scheme beyond the end of the attribute table counts as taking part. The size test has to
    // come first, because it also guards the index v - 1.
    for (std::int32_t v = 1; v <= B; ++v)
      if (static_cast<std::size_t>(v) > attributes.size() ||
          attributes[static_cast<std::size_t>(v - 1)] != static_cast<std::uint8_t>(SchemeAttribute::Excluded))
        out.push_back(v);
  }
  return out;
}

// The support directions that act in the shown variant: a direction is
// idle only when every scheme of the variant switches it off.
std::vector<std::array<std::uint8_t, 6>> activeSupportDirections(const ResultsState& state,
                                                                   const std::vector<TSchemeSupportSwitchRec>& zmp) {
  // With schemes 1 and 3 in the variant, a direction switched off in scheme 1 alone is counted
  // once against two schemes and stays active; switched off in both, it is counted twice and
  // becomes idle.
  const ResultsModel& m = state.model;
  const std::vector<std::int32_t> schemes = schemesOfShownVariant(state);
  std::vector<std::array<std::uint8_t, 6>> active(m.CalcNodes.size(), {1, 1, 1, 1, 1, 1});
  // Without this return the count 0 would equal the number of schemes 0, and every direction would
  // be marked idle.
  if (schemes.empty()) return active;
  // Per node and direction, how many schemes of the variant switch it off.
  std::vector<std::array<std::size_t, 6>> off(m.CalcNodes.size(), std::array<std::size_t, 6>{});
  for (std::int32_t scheme : schemes) {
    // Flags are gathered per scheme before they are added up, so several records for the same node
    // and direction in one scheme still count once. Adding the records directly could reach the
    // number of schemes while one of them keeps the support.
    std::vector<std::array<std::uint8_t, 6>> inScheme(m.CalcNodes.size(), std::array<std::uint8_t, 6>{});
    for (const TSchemeSupportSwitchRec& r : zmp) {
      const int node = m.calcNodeOf(r.node);
      if (r.scheme != scheme || node < 0 || static_cast<std::size_t>(node) >= inScheme.size()) continue;
      for (std::size_t c = 0; c < 6; ++c)
        if (r.components[c] < 0) inScheme[static_cast<std::size_t>(node)][c] = 1;
    }
    for (std::size_t n = 0; n < off.size(); ++n)
      for (std::size_t c = 0; c < 6; ++c) off[n][c] += inScheme[n][c];
  }
  for (std::size_t n = 0; n < off.size(); ++n)
    for (std::size_t c = 0; c < 6; ++c)
      if (off[n][c] == schemes.size()) active[n][c] = 0;
  return active;
}

// The switches of the shown variant: support components, bars and plate
// elements switched off in it.
bool loadSwitches(ResultsState& state, UserInterface& ui) {
  // Gives false only after a read has failed. The support directions are judged over all schemes
  // of the variant, whereas fixity, bars and elements follow just the records whose scheme number
  // equals the variant number.
  ResultsModel& m = state.model;
  const TJobHeaderRec& h = state.JobHeader;
  const std::int32_t variant = state.variants.CurrentVariant[0];
  state.drawing.SupportDirectionActive.clear();
  if (state.job.exists("ZMP")) {
    std::vector<TSupportRec> pod;
    std::vector<TSchemeSupportSwitchRec> zmp;
    if (h.supportCount > 0) {
      auto records = state.job.readFirstRequired(files::kPOD, h.supportCount);
      if (!records) {
        reportDamagedFile(ui, state.job.path("POD"));
        return false;
      }
      pod = std::move(*records);
    }
    if (!readOptional(state, ui, files::kZMP, zmp)) return false;
    if (!state.dynamics) state.drawing.SupportDirectionActive = activeSupportDirections(state, zmp);
    if (!m.NodeFixity.empty()) {
      // Fixity is rebuilt from the support records before the switches are applied. Clearing
      // components in the table left by the previous variant would keep that variant's supports
      // switched off as well.
      for (auto& f : m.NodeFixity) f = {};
      for (const TSupportRec& s : pod)
        if (int node = m.calcNodeOf(s.node); node >= 0) m.NodeFixity[static_cast<std::size_t>(node)] = s.fixed;
      for (const TSchemeSupportSwitchRec& r : zmp) {
        const int node = m.calcNodeOf(r.node);
        if (r.scheme != variant || node < 0) continue;
        for (std::size_t c = 0; c < 6; ++c)
          if (r.components[c] < 0) m.NodeFixity[static_cast<std::size_t>(node)][c] = 0;
      }
    }
  }
  if (state.job.exists("ZMC")) {
    std::vector<TSwitchedBarRec> zmc;
    if (!readOptional(state, ui, files::kZMC, zmc)) return false;
    m.BarsSwitchedOff.assign(m.CalcBars.size(), 0);
    // .ZMC numbers bars of the extended bar table, not calculation bars.
    for (const TSwitchedBarRec& r : zmc)
      if (int bar = m.calcBarOf(r.bar); r.scheme == variant && bar >= 0) m.BarsSwitchedOff[static_cast<std::size_t>(bar)] = 1;
  }
  if (state.job.exists("ZME")) {
    std::vector<TSwitchedElementRec> zme;
    if (!readOptional(state, ui, files::kZME, zme)) return false;
    // One flag per calculation element, with element numbers counted from 1, so element 1 is flag
    // 0. Numbers outside 1 to the element count are skipped.
    m.ElementsSwitchedOff.assign(countOf(h.calcPlaneElementCount), 0);
    for (const TSwitchedElementRec& r : zme)
      if (r.scheme == variant && r.element >= 1 && static_cast<std::size_t>(r.element) <= m.ElementsSwitchedOff.size())
        m.ElementsSwitchedOff[static_cast<std::size_t>(r.element - 1)] = 1;
  }
  return true;
}

// The envelope's values are combined point by point from every variant by
// its own readers; only a single variant has a block of its own, and for
// the envelope the file need only be there.
template <typename T>
bool readBlock(ResultsState& state, UserInterface& ui, const JobFile<T>& file, std::size_t count,
               std::vector<T>& out) {
  // For the envelope `out` is left as it was, so a true result does not mean that a block has been
  // filled.
  if (state.variants.CurrentVariant[0] <= 0) {
    if (state.job.exists(file.extension())) return true;
    reportMissingFile(state, ui, file.extension());
    return false;
  }
  FileFault fault = FileFault::None;
  auto block = readVariantBlock<T>(state, ui, file.extension(), state.variants.CurrentVariant[0], count, fault);
  if (!block) return false;
  // The target is replaced only once the whole block has been read; a failed read leaves the
  // earlier content in place.
  out = std::move(*block);
  return true;
}

// A loader's file fault is reported as a damaged file.
bool loaded(UserInterface& ui, const Status& status) {
  if (status) return true;
  showError(ui, "Uszkodzony plik: " + status.message(), "Powtórz obliczenia");
  return false;
}

}  // namespace

// The displacement table is loaded only when it is empty, so a caller that changes the variant has
// to clear ShownDisplacements first. The tables of forces, stresses, reactions and subgrade are
// loaded on each call for the modes that are on.
VariantLoad LoadVariantResults(ResultsState& state, ResultsContext& context) {
  UserInterface& ui = context.ui;
  const TJobHeaderRec& h = state.JobHeader;
  const ResultModes& modes = state.modes;
  // The variant or its results changed: the envelope's bar records are
  // read again by the first loader that needs them.
  state.blocks.barForcesOfVariants.clear();
  ++state.later.readouts.resultsLoaded;
  context.view.setBusy(true);
  // The destructor ends the busy state on every return path, including the early ones after a
  // failed read.
  struct BusyEnd {
    ResultsView& view;
    ~BusyEnd() { view.setBusy(false); }
  } busyEnd{context.view};

  if (h.analysisKind != 0 && !loadSwitches(state, ui)) return VariantLoad::Failed;
  // The bars' loads bend them between their nodes: static displacements
  // take the variant's bar records, read once for the forces too.
  bool barsRead = false;
  if (state.shown.ShownDisplacements.empty()) {
    if (!readBlock(state, ui, state.dynamics ? files::kPRD : files::kPRS, countOf(h.calcNodeCount),
                   state.blocks.displacements))
      return VariantLoad::Failed;
    // For displacements the bar records are optional and are read only if the file is there; the
    // force and stress modes below require them. They must be in place before
    // LoadNodeDisplacements runs.
    if (!state.dynamics && state.job.exists("SWB")) {
      if (!readBlock(state, ui, files::kSWB, countOf(h.activeBarCount), state.blocks.barForces))
        return VariantLoad::Failed;
      barsRead = true;
    }
    if (!loaded(ui, state.dynamics ? LoadDynamicDisplacements(state) : LoadNodeDisplacements(state)))
      return VariantLoad::Failed;
  }
  if (modes.ForceMode || modes.StressMode) {
    // barsRead is still false when the displacements were already loaded by an earlier call, so
    // the block is then read here for the current variant.
    if (!barsRead && !readBlock(state, ui, files::kSWB, countOf(h.activeBarCount), state.blocks.barForces))
      return VariantLoad::Failed;
    if (modes.ForceMode && !loaded(ui, LoadBarForces(state))) return VariantLoad::Failed;
    if (modes.StressMode && !loaded(ui, LoadBarStresses(state, ui))) return VariantLoad::Failed;
  }
  if (modes.ReactionMode) {
    if (!readBlock(state, ui, files::kSWR, countOf(h.elasticSupportCount), state.blocks.reactions))
      return VariantLoad::Failed;
    if (!loaded(ui, LoadReactions(state))) return VariantLoad::Failed;
  }
  if (modes.SubgradeMode) {
    if (!readBlock(state, ui, files::kSWG, countOf(h.subsoilElementCount), state.blocks.subgrade))
      return VariantLoad::Failed;
    if (!loaded(ui, LoadSubgradeReactions(state))) return VariantLoad::Failed;
  }
  // The masses are drawn on every mode shape: read once with the first.
  if (state.dynamics && state.masses.empty() && state.job.exists("MAS") &&
      !readOptional(state, ui, files::kMAS, state.masses))
    return VariantLoad::Failed;
  if (!state.model.BarsSwitchedOff.empty() || !state.model.ElementsSwitchedOff.empty())
    ShowSchemeStructure(state, context, SchemeStructureCaller::Loading);
  if (!modes.SubgradeMode) ComputeScaleMaxima(state);
  if (state.drawing.modes.CourseOnPicture) ComputeCourseValues(state, ui);
  context.view.setLoadingMessage(false);
  state.options.variantNumberShown =
      state.dynamics ? h.frequencyCount > 1 : state.variantCount() > 1;
  return VariantLoad::Loaded;
}

namespace {

// Both tests are needed, not an else: with the range started at 1e20 and -1e20, the first value,
// say 5, has to set both ends. A NaN fails both comparisons and leaves the range alone.
void widen(ScaleMaxima& m, double value) {
  if (value > m.rangeMax) m.rangeMax = value;
  if (value < m.rangeMin) m.rangeMin = value;
}

// Which halves of an envelope table take part in the scan: the maximum rows, the minimum rows or
// both.
struct Halves {
  bool max = false, min = false;
};

Halves usedHalves(const ResultsState& state) {
  const DisplayOptions& o = state.options;
  // A single variant's values lie in the first half, so `max` here means the first rows of the
  // table and not a choice of largest values.
  if (state.variants.CurrentVariant[0] > 0) return {true, false};
  return {o.envelopeExtent != EnvelopeExtent::OnlyMinimum, o.envelopeExtent != EnvelopeExtent::OnlyMaximum};
}

// The rows of one half are the calculation nodes followed by the intermediate points of the bars.
// With 4 nodes and bars of 3 and 2 points, the points of the first bar are rows 4 to 6 and those
// of the second rows 7 and 8.
void displacementMaxima(ResultsState& state, Halves halves) {
  const ResultsModel& m = state.model;
  const auto& table = state.shown.ShownDisplacements;
  ScaleMaxima& out = state.maxima;
  out.largestScaledDisplacement = 0;
  out.axisMaxima = {};
  const std::size_t rows = m.CalcNodes.size();
  auto take = [&](std::size_t row) {
    if (row >= table.size()) return;
    for (int c = 0; c < 3; ++c) {
      const double u = std::fabs(static_cast<double>(table[row][static_cast<std::size_t>(c)]));
      // The component mask limits only the displacement used for scaling; the axis maxima take all
      // three. A row of 3, -7, 2 with the second component masked out gives 3 for the scale and 3,
      // 7, 2 for the axes.
      if (state.modes.DeflectionComponentMask[static_cast<std::size_t>(c)])
        out.largestScaledDisplacement = std::max(out.largestScaledDisplacement, u);
      out.axisMaxima[static_cast<std::size_t>(c)] = std::max(out.axisMaxima[static_cast<std::size_t>(c)], u);
    }
  };
  auto half = [&](std::size_t offset) {
    for (std::size_t i = 0; i < m.calcNodeCount(); ++i)
      if (i < m.NodeVisible.size() && m.NodeVisible[i] == 1) take(offset + i);
    // The points of the bars follow one another: a running row, not a
    // count from the first bar for each bar.
    std::size_t row = m.calcNodeCount();
    for (std::size_t k = 0; k < m.CalcBars.size() && k < m.IntermediatePointCounts.size(); ++k) {
      if (IsBarShown(m, k + 1))
        for (std::int32_t j = 0; j < m.IntermediatePointCounts[k]; ++j) take(offset + row + static_cast<std::size_t>(j));
      // The row moves on for hidden bars too, otherwise the next shown bar would read the points
      // of the hidden one.
      row += static_cast<std::size_t>(std::max(m.IntermediatePointCounts[k], 0));
    }
  };
  if (halves.max) half(0);
  if (halves.min && table.size() > rows) half(rows);
}

void barMaxima(ResultsState& state, Halves halves) {
  const ResultsModel& m = state.model;
  const int t = state.modes.ForceMode ? state.modes.ForceComponent : state.modes.StressComponent;
  if (t < 1 || t > 10) return;
  // Components are numbered from 1 and columns from 0. An end row holds the start values and then
  // the end values, 6 per end for forces and 5 for stresses: force component 5 is read from
  // columns 4 and 10, stress component 2 from columns 1 and 6.
  const std::size_t c = static_cast<std::size_t>(t - 1);
  const std::size_t perEnd = state.modes.ForceMode ? 6 : 5;
  const bool bothEnds = state.JobHeader.kind() > ModelKind::SpaceTruss;
  const auto& ends = state.shown.ShownBarEndValues;
  const auto& points = state.shown.ShownBarPointValues;
  auto half = [&](std::size_t barOffset, std::size_t pointOffset) {
    for (std::size_t k = 0; k < m.CalcBars.size(); ++k) {
      if (!IsBarShown(m, k + 1) || barOffset + k >= ends.size()) continue;
      const auto& row = ends[barOffset + k];
      if (bothEnds) {
        widen(state.maxima, row[c]);
        if (perEnd + c < row.size()) widen(state.maxima, row[perEnd + c]);
      } else {
        widen(state.maxima, row[0]);
      }
      // The values between the value points (the peaks among them) belong
      // to the range.
      const auto& vertices = state.shown.ShownBarVertices;
      // The vertex table is used only when it has as many rows as the end table; the check of the
      // row number made above then holds for both.
      if (c < 6 && vertices.size() == ends.size())
        for (const BarVertex& v : vertices[barOffset + k]) widen(state.maxima, v.values[c]);
    }
    std::size_t point = 0;
    for (std::size_t k = 0; k < m.CalcBars.size() && k < m.IntermediatePointCounts.size(); ++k) {
      const auto n = static_cast<std::size_t>(m.IntermediatePointCounts[k]);
      if (IsBarShown(m, k + 1))
        for (std::size_t j = 0; j < n; ++j)
          if (pointOffset + point + j < points.size() && c < 10) widen(state.maxima, points[pointOffset + point + j][c]);
      point += n;
    }
  };
  if (halves.max) half(0, 0);
  // The two tables have different lengths per half: the minima start after one row per bar in the
  // end table and after all intermediate points in the point table.
  if (halves.min) half(m.CalcBars.size(), static_cast<std::size_t>(m.IntermediatePointTotal));
}

void reactionMaxima(ResultsState& state, Halves halves) {
  const ResultsModel& m = state.model;
  const auto& table = state.shown.ShownReactions;
  const std::size_t count = countOf(state.JobHeader.elasticSupportCount);
  auto half = [&](std::size_t offset) {
    // The second bound also covers a table without a minimum half: the offset then lies at its end
    // and nothing is read.
    for (std::size_t r = 0; r < count && offset + r < table.size(); ++r) {
      const TReactionRec& rec = table[offset + r];
      const int node = m.calcNodeOf(rec.node);
      if (node < 0 || static_cast<std::size_t>(node) >= m.NodeVisible.size() ||
          m.NodeVisible[static_cast<std::size_t>(node)] != 1)
        continue;
      for (std::size_t c = 0; c < 6; ++c) {
        // Components 0 to 2 follow the option for forces and 3 to 5 the one for moments; the
        // component mask can still leave out single ones.
        const bool wanted = c < 3 ? state.options.reactionForces : state.options.reactionMoments;
        if (wanted && m.ReactionComponentMask[c]) widen(state.maxima, rec.reactions[c]);
      }
    }
  };
  if (halves.max) half(0);
  if (halves.min) half(count);
}

void subgradeMaxima(ResultsState& state, Halves halves) {
  const ResultsModel& m = state.model;
  const auto& table = state.shown.ShownSubgrade;
  const std::size_t count = countOf(state.JobHeader.subsoilElementCount);
  auto half = [&](std::size_t offset) {
    for (std::size_t r = 0; r < count && offset + r < table.size(); ++r) {
      const auto& row = table[offset + r];
      const int bar = m.calcBarOf(row.bar);
      if (bar < 0 || !IsBarShown(m, static_cast<std::size_t>(bar) + 1)) continue;
      widen(state.maxima, row.start);
      widen(state.maxima, row.end);
    }
  };
  if (halves.max) half(0);
  if (halves.min) half(count);
}

}  // namespace

// All active modes widen one common range. The displacement maxima are kept apart from it, so a
// pure deflection display leaves the range at its starting values, with rangeMin above rangeMax.
void ComputeScaleMaxima(ResultsState& state) {
  const Halves halves = usedHalves(state);
  if (!state.shown.ShownDisplacements.empty()) displacementMaxima(state, halves);
  ScaleMaxima& out = state.maxima;
  out.rangeMin = 1e20;
  out.rangeMax = -1e20;
  if (state.modes.ForceMode || state.modes.StressMode) barMaxima(state, halves);
  if (state.modes.ReactionMode) reactionMaxima(state, halves);
  if (state.modes.SubgradeMode && isBarModel(state.JobHeader.kind())) subgradeMaxima(state, halves);
  const double minimum = state.JobHeader.minimumNumber;
  // Values smaller in size than the job's minimum number become exact zeros: with a minimum of
  // 0.001, a range of -0.0004 to 12 turns into 0 to 12. The legend is copied after this and so
  // shows the same limits.
  if (std::fabs(out.rangeMax) < minimum) out.rangeMax = 0;
  if (std::fabs(out.rangeMin) < minimum) out.rangeMin = 0;
  out.legendMin = out.rangeMin;
  out.legendMax = out.rangeMax;
  PrepareBarValueTable(state);
  if (state.modes.DeflectionMode && (state.modes.deflectionColourMap || state.modes.deflectionIsolines))
    PrepareNodeValues(state);
}

}  // namespace tarvo
