/*
 * Turns the kept read-out places into the text boxes and markers drawn over the results picture.
 * PrepareReadouts drives it: it asks which read-out the present mode shows, settles the options,
 * and rebuilds the marks only when a key made of places, options and settings differs from the
 * kept one. The deflection and force builders walk the places, skip hidden nodes and bars, fetch
 * maxima and minima from the result readers and format them as lines. Places count nodes and bars
 * from 1, with 0 for absent, while anchors count from 0, hence the shifts by one.
 */
#include "postra/core/readouts/readout_labels.h"

#include <cmath>
#include <numbers>

#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/readouts/subgrade_commands.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

constexpr double kZeroStep = 0.01;  // m between the values a zero-place walk compares

// Rejects 0, which a node place carries in its bar field, before the number is used; callers rely
// on this check for their own indexing by bar - 1.
bool barShown(const ResultsState& s, std::int32_t bar) {
  return bar >= 1 && static_cast<std::size_t>(bar) <= s.model.CalcBars.size() &&
         IsBarShown(s.model, static_cast<std::size_t>(bar));
}

bool nodeVisible(const ResultsState& s, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= s.model.NodeVisible.size() &&
         s.model.NodeVisible[static_cast<std::size_t>(node - 1)] != 0;
}

// The displacement label of a node (six components) or a bar point (three).
std::vector<std::string> displacementLines(const ResultsState& s, const TReadoutOptionsRec& o, const Values6& max,
                                           const Values6& min, int count, bool nodalNames) {
  static constexpr const char* kNodal[] = {"x`", "y`", "z`", "x`x`", "y`y`", "z`z`"};
  const ReadoutText t(s);
  const bool statics = !s.dynamics;
  std::vector<std::string> lines;
  for (int c = 0; c < count; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (!o.components[k]) continue;
    // Static translations go from metres to millimetres and rotations from radians to degrees:
    // 0.0125 gives 12.5 mm and 0.01 gives about 0.57°. Dynamic translations keep their scale, and
    // dynamic lines carry no unit.
    const double factor = c < 3 ? (statics ? 1000.0 : 1.0) : 180.0 / std::numbers::pi;
    std::string line = (nodalNames ? std::string(kNodal[k]) : s.AxisLabels[k]) + "=" +
                       t.pair(max[k] * factor, min[k] * factor);
    if (statics) line += c < 3 ? "mm" : "°";
    lines.push_back(cut(line));
  }
  return lines;
}

ReadoutLabel numberLabel(ReadoutAnchor at, std::int32_t number) {
  return {at, {std::to_string(number)}, true, false, false};
}

// The component c (1..6) of the maxima, or of the minima for "Tylko minimum".
double shownComponent(const ResultsState& s, const Values6& max, const Values6& min, int c) {
  const auto k = static_cast<std::size_t>(c - 1);
  return onlyMinimum(s) ? min[k] : max[k];
}

void addZeroPlaces(const ResultsState& s, std::size_t bar, ReadoutMarks& marks) {
  const int component = std::clamp(s.modes.ForceComponent, 1, 6);
  const ReadoutText t(s);
  for (const double x : zeroPlacesAlongBar(s, bar, component)) {
    const double L = barLength(s.model, bar);
    ReadoutAnchor at{AnchorKind::BarPoint, static_cast<std::int32_t>(bar), x / L, false};
    marks.labels.push_back({at, {cut("L=" + t.number(x) + "m"), cut("d/L=" + t.number(x / L))}, true, false, true});
    // The square marks the bar's first node, from which the distances in the labels are measured;
    // the sign of firstNode is dropped before it becomes an index.
    marks.squares.push_back({AnchorKind::Node, std::abs(s.model.CalcBars[bar].firstNode) - 1, 0, false});
  }
}

void addFullReadoutMarks(const ResultsState& s, ReadoutMarks& marks) {
  // Overwritten at each usable place, so only the last one gets a square, while a shown bar picked
  // at an end is numbered even if that end node is hidden.
  std::optional<ReadoutAnchor> last;
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces) {
    if (!barShown(s, p.bar)) continue;
    if (p.node != 0) {
      if (nodeVisible(s, p.node)) last = ReadoutAnchor{AnchorKind::Node, p.node - 1, 0, false};
      marks.numberedBars.push_back(p.bar - 1);
    } else {
      last = ReadoutAnchor{AnchorKind::BarPoint, p.bar - 1, p.position, false};
    }
  }
  if (last) marks.squares.push_back(*last);
}

// Whether a read-out with these options adds the line of the variants
// governing a lead component (1..6).
bool leadLineWanted(const ResultsState& s, const TReadoutOptionsRec& o, int lead) {
  return envelopeShown(s) && s.options.envelopeRule == EnvelopeRule::PermanentChoice && o.variableVariants &&
         lead >= 1 && lead <= 6;
}

void addLeadLine(const ResultsState& s, const TReadoutOptionsRec& o, int lead, const GoverningTables& g,
                 std::vector<std::string>& lines) {
  if (!leadLineWanted(s, o, lead)) return;
  if (std::string line = governingVariantLine(s, g, lead); !line.empty()) lines.push_back(cut(line));
}

}  // namespace

std::string governingVariantLine(const ResultsState& s, const GoverningTables& g, int column) {
  if (!envelopeShown(s) || s.options.envelopeRule != EnvelopeRule::PermanentChoice || g.empty()) return {};
  if (column < 1 || column > kPointComponents) return {};
  const auto k = static_cast<std::size_t>(column - 1);
  // Only the first row is used, and an empty table counts as variant 0: column 3 with 4 in the
  // maxima and no minima gives "max:4/min:0" when both are displayed.
  return governingVariantLine(s, g.max.empty() ? 0 : g.max.front()[k], g.min.empty() ? 0 : g.min.front()[k]);
}

std::string governingVariantLine(const ResultsState& s, std::int32_t n, std::int32_t m) {
  if (!envelopeShown(s) || s.options.envelopeRule != EnvelopeRule::PermanentChoice) return {};
  switch (s.options.envelopeExtent) {
    case EnvelopeExtent::Together: return "max:" + std::to_string(n) + "/min:" + std::to_string(m);
    case EnvelopeExtent::OnlyMaximum: return "max:" + std::to_string(n);
    case EnvelopeExtent::OnlyMinimum: return "min:" + std::to_string(m);
  }
  return {};
}

std::optional<PendingAction> shownReadout(const ResultsState& s) {
  const ResultModes& m = s.modes;
  // The modes below are tried in a fixed order and the first one that is on decides: if its
  // read-out is not pending the result is none, and later modes are not looked at.
  auto pending = [&](PendingAction a) { return s.pick.flag(a) ? std::optional(a) : std::nullopt; };
  if (m.DeflectionMode) return pending(PendingAction::DeflectionReadout);
  if (m.ForceMode) return pending(PendingAction::ForceReadout);
  if (m.StressMode) return pending(PendingAction::StressReadout);
  if (m.ReactionMode) return pending(PendingAction::ReactionReadout);
  if (m.SubgradeMode) return pending(PendingAction::SubgradeReadout);
  return std::nullopt;
}

TReadoutOptionsRec effectiveReadoutOptions(const ResultsState& s, PendingAction readout) {
  const ReadoutOptionsSet& set = s.later.readoutOptions;
  TReadoutOptionsRec o;
  switch (readout) {
    case PendingAction::DeflectionReadout:
      if (s.options.fullMenu) return set.deflections;
      for (std::size_t c = 0; c < 3; ++c) o.components[c] = s.modes.DeflectionComponentMask[c];
      return o;
    case PendingAction::ForceReadout:
      if (s.options.fullMenu) return set.forces;
      // Without the full menu just the one component chosen in the menu is ticked; the clamp keeps
      // a stray value inside the six entries. Mode 2 sends forceReadoutMarks to the branch that
      // prints the component's name.
      o.components[static_cast<std::size_t>(std::clamp(s.modes.ForceComponent, 1, 6) - 1)] = true;
      o.mode = 2;
      return o;
    case PendingAction::StressReadout:
      if (s.options.fullMenu) {
        o = set.stresses;
        if (isTruss(s.JobHeader.kind())) o.components[0] = true;
      } else {
        o.components[static_cast<std::size_t>(std::clamp(s.modes.StressComponent, 1, 5) - 1)] = true;
        o.mode = 2;
      }
      if (envelopeShown(s)) o.components[1] = false;  // the envelope has no sigma (-) of its own
      return o;
    case PendingAction::ReactionReadout:
      if (s.options.fullMenu) return set.reactions;
      for (std::size_t c = 0; c < 6; ++c) o.components[c] = s.model.ReactionComponentMask[c] != 0;
      return o;
    case PendingAction::SubgradeReadout: {
      o = set.subgrade;
      // The subgrade options apply with either menu; when none of the three components is ticked
      // the defaults step in, so the read-out does not start from an empty choice.
      if (!o.components[0] && !o.components[1] && !o.components[2]) {
        const auto f = defaultSubgradeComponents(s);
        for (std::size_t c = 0; c < 3; ++c) o.components[c] = f[c];
      }
      return o;
    }
    default: return o;
  }
}

void PrepareReadouts(ResultsState& state, UserInterface& ui) {
  KeptReadouts& kept = state.later.readouts;
  const auto readout = shownReadout(state);
  if (!readout || state.later.ReadoutPlaces.empty()) {
    // Dropping the key forces a rebuild when a read-out is next shown, even at the same places;
    // clearing sectionsSaid lets a section file be reported anew.
    kept.key.reset();
    kept.marks = {};
    kept.sectionsSaid.clear();
    return;
  }
  ReadoutKey key;
  key.readout = static_cast<int>(*readout);
  key.places = state.later.ReadoutPlaces;
  key.options = effectiveReadoutOptions(state, *readout);
  key.variant = state.variants.CurrentVariant[0];
  key.envelopeExtent = static_cast<int>(state.options.envelopeExtent);
  key.envelopeRule = static_cast<int>(state.options.envelopeRule);
  key.envelopeMode = static_cast<int>(state.options.envelopeMode);
  key.designValues = state.options.designValues;
  key.dynamics = state.dynamics;
  key.secondSection = state.options.secondSection;
  key.component = *readout == PendingAction::StressReadout ? state.modes.StressComponent : state.modes.ForceComponent;
  key.results = kept.resultsLoaded;
  if (kept.key && *kept.key == key) return;
  // Must run before the switch, since the stress builder is handed this list, and before the key
  // is replaced. A change of variant or options alone keeps the list, so a bad section file is not
  // reported again for the same places.
  if (!kept.key || kept.key->places != key.places || kept.key->readout != key.readout) kept.sectionsSaid.clear();
  switch (*readout) {
    case PendingAction::DeflectionReadout: kept.marks = deflectionReadoutMarks(state, key.options); break;
    case PendingAction::ForceReadout: kept.marks = forceReadoutMarks(state, key.options); break;
    case PendingAction::StressReadout:
      kept.marks = stressReadoutMarks(state, ui, key.options, kept.sectionsSaid);
      break;
    case PendingAction::SubgradeReadout: kept.marks = subgradeReadoutMarks(state, key.options); break;
    default: kept.marks = reactionReadoutMarks(state, key.options); break;
  }
  // Stored last: the builders read key.options, and if one of them throws, the old key stays and
  // the next call tries again.
  kept.key = std::move(key);
}

ReadoutMarks deflectionReadoutMarks(const ResultsState& s, const TReadoutOptionsRec& o) {
  ReadoutMarks marks;
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces) {
    if (p.node > 0 && p.bar == 0) {
      if (!nodeVisible(s, p.node)) continue;
      const ReadoutAnchor at{AnchorKind::Node, p.node - 1, 0, true};
      // The place holds a calculation node number, but the label, the nodal systems and the
      // displacement reader take the model's number; the anchor and the visibility test stay with
      // the calculation node.
      const std::int32_t modelNode = firstModelNumber(s.model.NodeIndexOfNumber, p.node);
      if (o.fullList) {
        marks.labels.push_back(numberLabel(at, modelNode));
        continue;
      }
      const TNodalSystemRec* system = o.nodalAxes ? nodalSystemOfNode(s.model.NodalSystems, modelNode) : nullptr;
      // A system of kind 0 counts as none, so values and names are global and no axes are drawn.
      if (system && system->kind == 0) system = nullptr;
      Values6 max, min;
      GoverningTables governing;
      if (!GetNodeDisplacements(s, system ? NodalAxes::Nodal : NodalAxes::Global, modelNode, max, min, &governing))
        continue;
      auto lines = displacementLines(s, o, max, min, 6, system != nullptr);
      addLeadLine(s, o, s.JobHeader.displacementEnvelopeLead, governing, lines);
      if (!lines.empty())
        marks.labels.push_back({at, std::move(lines), false, stackedRight(p.stackingIndex), stackedBelow(p.stackingIndex)});
      Mat3 axes;
      if (system && BuildNodalSystemAxes(s.model, *system, axes))
        marks.nodalAxes.push_back({p.node - 1, {axes.column(0), axes.column(1), axes.column(2)}});
    } else if (barShown(s, p.bar)) {
      const ReadoutAnchor at{AnchorKind::BarPoint, p.bar - 1, p.position, true};
      if (o.fullList) {
        marks.labels.push_back(numberLabel(at, firstModelNumber(s.model.BarIndexOfNumber, p.bar)));
        continue;
      }
      Values3 max3, min3;
      GoverningTables governing;
      if (!GetBarPointDisplacements(s, static_cast<std::size_t>(p.bar), max3, min3, p.position, &governing)) continue;
      // A bar point has three translations only; the zero entries fill up the six the formatter
      // takes, and the count of 3 keeps them from being printed.
      const Values6 max{max3[0], max3[1], max3[2]}, min{min3[0], min3[1], min3[2]};
      auto lines = displacementLines(s, o, max, min, 3, false);
      addLeadLine(s, o, s.JobHeader.displacementEnvelopeLead, governing, lines);
      if (!lines.empty())
        marks.labels.push_back({at, std::move(lines), false, stackedRight(p.stackingIndex), stackedBelow(p.stackingIndex)});
    }
  }
  return marks;
}

std::vector<double> zeroPlacesAlongBar(const ResultsState& s, std::size_t bar, int component) {
  std::vector<double> out;
  const std::size_t n = bar + 1;
  const auto k = static_cast<std::size_t>(component - 1);
  const double tiny = s.JobHeader.minimumNumber;
  Values6 max, min;
  if (!GetBarEndForces(s, n, BarSide::Far, max, min)) return out;
  double far = shownComponent(s, max, min, component);
  if (!GetBarEndForces(s, n, BarSide::Start, max, min)) return out;
  double w = shownComponent(s, max, min, component);
  if (std::fabs(far) < tiny) far = 0;
  if (std::fabs(w) < tiny) w = 0;
  // Without this return a component that is zero along the whole bar would meet the test w * v <=
  // 0 at each step, and a 5 m bar would give about 500 places.
  if (far == 0 && w == 0) return out;
  const double L = barLength(s.model, bar);
  for (int step = 1;; ++step) {
    const double x = step * kZeroStep;
    // Written as a negation so that a length of zero or NaN also ends the loop, before x / L is
    // formed.
    if (!(x < L)) break;
    if (!GetBarForcesAtPoint(s, n, max, min, x / L)) break;
    const double v = onlyMinimum(s) ? min[k] : max[k];
    // A place is the first sample at or past the zero, not an interpolated point: 2 at 1.20 m and
    // -1 at 1.21 m gives 1.21. Zero itself passes the test, so a start value of zero yields 0.01
    // as the first place.
    if (w * v <= 0) out.push_back(x);
    w = v;
  }
  return out;
}

ReadoutMarks forceReadoutMarks(const ResultsState& s, const TReadoutOptionsRec& o) {
  ReadoutMarks marks;
  const auto& places = s.later.ReadoutPlaces;
  if (o.mode == kZeroPointMode) {
    for (const TReadoutPlaceRec& p : places)
      if (barShown(s, p.bar)) addZeroPlaces(s, static_cast<std::size_t>(p.bar - 1), marks);
    return marks;
  }
  if (o.mode == kFullReadoutMode) {
    addFullReadoutMarks(s, marks);
    return marks;
  }
  const ModelKind kind = s.JobHeader.kind();
  const bool truss = isTruss(kind);
  const bool space = kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  const ReadoutText t(s);
  // A pass of its own, so a shown bar is numbered even when its forces cannot be read in the loop
  // below.
  if (static_cast<int>(kind) >= 3)
    for (const TReadoutPlaceRec& p : places)
      if (barShown(s, p.bar)) marks.numberedBars.push_back(p.bar - 1);
  const int chosen = std::clamp(s.modes.ForceComponent, 1, 6);
  for (const TReadoutPlaceRec& p : places) {
    if (!barShown(s, p.bar)) continue;
    const auto bar = static_cast<std::size_t>(p.bar);
    std::vector<std::string> lines;
    ReadoutAnchor at;
    Values6 max, min;
    GoverningTables governing;
    if (truss) {
      // A truss bar is read at one end only and anchored at its middle, with the first component
      // as its single value, which is why its variant line asks for column 1.
      at = {AnchorKind::BarMidpoint, p.bar - 1, 0, false};
      if (!GetBarEndForces(s, bar, BarSide::Start, max, min, &governing)) continue;
      lines.push_back(cut(t.pair(max[0], min[0]) + " kN"));
      if (std::string line = governingVariantLine(s, governing, 1); !line.empty()) lines.push_back(cut(line));
    } else {
      const bool atEnd = p.node != 0;
      if (atEnd) {
        if (!nodeVisible(s, p.node)) continue;
        at = {AnchorKind::Node, p.node - 1, 0, false};
        const BarSide side = s.model.CalcBars[bar - 1].firstNode == p.node ? BarSide::Start : BarSide::Far;
        if (!GetBarEndForces(s, bar, side, max, min, &governing)) continue;
        // The label hangs at a node where several bars may end, so its first line tells which bar
        // the forces belong to.
        lines.push_back(cut("ne=" + std::to_string(firstModelNumber(s.model.BarIndexOfNumber, p.bar))));
      } else {
        at = {AnchorKind::BarPoint, p.bar - 1, p.position, false};
        if (!GetBarForcesAtPoint(s, bar, max, min, p.position, &governing)) continue;
      }
      if (o.mode == 1) {
        // chosen counts from 1 and k from 0, so the moments are chosen > 3 here but k >= 3 in the
        // other branch: a choice of 5 reads entry 4 in kNm.
        const auto k = static_cast<std::size_t>(chosen - 1);
        lines.push_back(cut(t.pair(max[k], min[k]) + " kN" + (chosen > 3 ? "m" : "")));
      } else {
        static constexpr const char* kNames[] = {"N=", "T=", "T=", "Ms=", "Mg=", "Mg="};
        static constexpr const char* kSpace[] = {"N=", "Ty=", "Tz=", "Ms=", "My=", "Mz="};
        for (std::size_t k = 0; k < 6; ++k)
          if (o.components[k])
            lines.push_back(cut(std::string(space ? kSpace[k] : kNames[k]) + t.pair(max[k], min[k]) + " kN" +
                                (k >= 3 ? "m" : "")));
      }
      addLeadLine(s, o, s.JobHeader.forceEnvelopeLead, governing, lines);
    }
    // Can be empty only for a point inside the bar with no component ticked; a truss bar has its
    // force and a bar end its "ne=" line.
    if (!lines.empty())
      marks.labels.push_back({at, std::move(lines), false, stackedRight(p.stackingIndex), stackedBelow(p.stackingIndex)});
  }
  return marks;
}

}  // namespace tarvo
