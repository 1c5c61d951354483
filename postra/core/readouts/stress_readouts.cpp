// The labels of the stress read-out and its section sketches. The section
// file of a sketch is read here, when the read-out is made, so a missing or
// bad file is said once and never from a paint.

#include <cmath>

#include "jobfiles/bound_files.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/readouts/section_sketch.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/results/tapered_section_stresses.h"

namespace tarvo {

namespace {

// Place records count bars from 1, so this range test has to come before anything indexes CalcBars
// with bar - 1. Bar 0 or a number past the model counts as not shown, and its place gets neither
// label nor sketch.
bool barShown(const ResultsState& s, std::int32_t bar) {
  return bar >= 1 && static_cast<std::size_t>(bar) <= s.model.CalcBars.size() &&
         IsBarShown(s.model, static_cast<std::size_t>(bar));
}

// The section of one place: its record (turned, and rebuilt for the depth
// along a tapered bar) and the taper offset of its contours.
struct PlaceSection {
  // Counted from 1. It picks the PRZ record, forms the section file name and is the key under
  // which a fault is reported once.
  std::int32_t number = 0;
  TSectionRec record;
  double taper = 0;  // slope of a tapered section, else 0
  double e = 0;      // mm
};

// Gives nothing when the section number lies outside the table, which is also the case for an
// empty table, or when the stress points of a tapered depth can't be computed. The bar must have
// passed barShown first, since it is used as an index without a check.
std::optional<PlaceSection> sectionOf(const ResultsState& s, const std::vector<TSectionRec>& sections,
                                      const TReadoutPlaceRec& p) {
  const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(p.bar - 1)];
  PlaceSection out;
  out.number = s.options.secondSection ? b.secondSection : b.section;
  if (out.number < 1 || static_cast<std::size_t>(out.number) > sections.size()) return std::nullopt;
  TSectionRec base = sections[static_cast<std::size_t>(out.number - 1)];
  out.taper = base.varying && std::fabs(base.slope) >= TSectionRec::kMinVaryingSlope ? base.slope : 0;
  TSectionShapeRec shape;
  // A tapered section can't be rebuilt without its shape, so a failed read drops the taper and the
  // place uses the unchanged base record.
  if (out.taper != 0 && !ReadSectionFile(shape, s.job.base(), out.number)) out.taper = 0;
  if (out.taper != 0) {
    const ResultsModel& m = s.model;
    Vec3 point;
    if (b.taperPoint >= 1 && static_cast<std::size_t>(b.taperPoint) <= m.BarSecondDirectionPoints.size())
      point = m.BarSecondDirectionPoints[static_cast<std::size_t>(b.taperPoint - 1)];
    // The first node may carry a minus sign, so its absolute value is taken both as an index and
    // when the place's node is compared with it.
    const double d1 = norm(m.CalcNodes[static_cast<std::size_t>(std::abs(b.firstNode) - 1)] - point);
    const double d2 = norm(m.CalcNodes[static_cast<std::size_t>(b.secondNode - 1)] - point);
    // An end uses its own distance from the taper point, any other place a linear mix: distances 2
    // and 6 at position 0.25 give 2 + 4 * 0.25 = 3, and a slope of 10 then gives e = 10 * 3 / 2 =
    // 15.
    const double d = p.node == std::abs(b.firstNode) ? d1 : p.node == b.secondNode ? d2 : d1 + (d2 - d1) * p.position;
    out.e = out.taper * d / 2;
    if (!ComputeSectionStressPoints(shape, base, out.e)) return std::nullopt;
  }
  // The turn comes after the stress points were computed for this depth. The slope is then
  // overwritten, so that one which was too small or had no shape file is 0 in the record too.
  out.record = RotateSectionRecord(base, b.quarterTurns);
  out.record.slope = out.taper;
  return out;
}

// The sketch of one place, or the message that its section file gives.
std::optional<SectionSketch> sketchOf(const ResultsState& s, const PlaceSection& section, const BarPointStresses& st,
                                      const TReadoutPlaceRec& p, ReadoutAnchor at, std::string& message) {
  const auto file = MakeSectionFileName(s.job.base(), section.number);
  auto data = readSectionFile(file);
  if (!data) {
    message = data.status().kind() == StatusKind::NotFound
                  ? kMissingSectionDescription + std::to_string(section.number)
                  : std::string(kBadSectionDescription);
    return std::nullopt;
  }
  SketchContours contours = sectionSketchContours(*data, section.record, section.e);
  if (!contours.error.empty()) {
    message = contours.error;
    return std::nullopt;
  }
  SectionSketch sketch;
  sketch.at = at;
  sketch.above = stackedBelow(p.stackingIndex);
  sketch.left = stackedRight(p.stackingIndex);
  sketch.contours = std::move(contours.contours);
  sketch.barNumber = firstModelNumber(s.model.BarIndexOfNumber, p.bar);
  sketch.horizontalZeroLine = s.JobHeader.kind() == ModelKind::Grillage;
  // The clamp keeps both the outline index and values.begin() + count inside their fixed arrays; a
  // negative count becomes 0 and gives empty series.
  const int count = std::clamp(section.record.usableOutlinePoints(), 0, TSectionRec::kMaxOutlinePoints);
  std::vector<SectionPoint> points;
  for (int i = 0; i < count; ++i) {
    const OutlinePoint& q = section.record.outline[static_cast<std::size_t>(i)];
    points.push_back({q.x, q.y});
  }
  // Point i of the outline belongs to stress i, so both lists are cut to the same count before the
  // zero line is sought between them.
  auto series = [&](const std::array<double, TSectionRec::kMaxOutlinePoints>& values) {
    SketchSeries out;
    out.points = points;
    out.stresses.assign(values.begin(), values.begin() + count);
    if (!sketch.horizontalZeroLine) out.zeroLine = zeroLineCrossings(out.points, out.stresses);
    return out;
  };
  const bool envelope = envelopeShown(s);
  const auto& first = envelope ? st.maxDistribution : st.first.atPoint;
  // The order matters below: with both extremes the maximum is series 0 and the minimum series 1,
  // while with only the minimum that one is series 0.
  if (!onlyMinimum(s)) sketch.series.push_back(series(first));
  if (onlyMinimum(s) || bothExtremes(s)) sketch.series.push_back(series(st.minDistribution));
  const ReadoutText t(s);
  for (std::size_t k = 0; k < sketch.series.size(); ++k) {
    const SketchSeries& one = sketch.series[k];
    double largest = -1e20, smallest = 1e20;
    std::size_t lp = 0, sp = 0;
    for (std::size_t i = 0; i < one.stresses.size(); ++i) {
      // Strict comparisons keep the first of equal points. Stresses -50, 120, 120 give the largest
      // at index 1 and the smallest at index 0.
      if (one.stresses[i] > largest) largest = one.stresses[i], lp = i;
      if (one.stresses[i] < smallest) smallest = one.stresses[i], sp = i;
    }
    if (one.stresses.empty()) continue;
    // The marked points come from series 0 alone; series 1 only adds its numbers after a slash, so
    // its own extremes may lie at other points.
    if (k == 0) {
      sketch.largestAt = one.points[lp], sketch.smallestAt = one.points[sp];
      sketch.largestText = t.number(largest), sketch.smallestText = t.number(smallest);
    } else {
      sketch.largestText += "/" + t.number(largest);
      sketch.smallestText += "/" + t.number(smallest);
    }
  }
  return sketch;
}

}  // namespace

// Section numbers already reported stay in `said`, which belongs to the caller, so a fault is
// repeated only once the caller empties the list. A missing or unreadable PRZ leaves the table
// empty: sketches are then left out, but text labels are still made.
ReadoutMarks stressReadoutMarks(const ResultsState& s, UserInterface& ui, const TReadoutOptionsRec& o,
                                std::vector<std::int32_t>& said) {
  ReadoutMarks marks;
  std::vector<TSectionRec> sections;
  if (s.job.exists("PRZ")) {
    auto read = s.job.readAll(files::kPRZ);
    if (read) sections = std::move(*read);
  }
  const ModelKind kind = s.JobHeader.kind();
  const bool truss = isTruss(kind);
  const ReadoutText t(s);
  const std::size_t bars = s.model.CalcBars.size();
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces)
    if (barShown(s, p.bar)) marks.numberedBars.push_back(p.bar - 1);
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces) {
    if (!barShown(s, p.bar)) continue;
    const auto bar = static_cast<std::size_t>(p.bar - 1);
    // Slots 0 to 4 hold the values shown first and slots 5 to 9 their minima for the same
    // component, so component c pairs with c + 5.
    std::array<double, 10> v{};
    ReadoutAnchor at;
    if (truss) {
      at = {AnchorKind::BarMidpoint, p.bar - 1, 0, false};
      const auto& table = s.shown.ShownBarEndValues;
      const bool minima = onlyMinimum(s);
      // The table holds a row of maxima for each bar, then the minima in the same order: with 10
      // bars, bar number 3 has its maximum in row 2 and its minimum in row 12. A row past the end
      // leaves 0.
      if (const std::size_t row = minima ? bars + bar : bar; row < table.size()) v[0] = table[row][0];
      if (bothExtremes(s) && bars + bar < table.size()) v[5] = table[bars + bar][0];
    } else {
      const bool atEnd = p.node != 0;
      // A hidden or unknown end node drops the whole place, even though its bar is shown.
      if (atEnd && (p.node < 1 || static_cast<std::size_t>(p.node) > s.model.NodeVisible.size() ||
                    !s.model.NodeVisible[static_cast<std::size_t>(p.node - 1)]))
        continue;
      at = atEnd ? ReadoutAnchor{AnchorKind::Node, p.node - 1, 0, true}
                 : ReadoutAnchor{AnchorKind::BarPoint, p.bar - 1, p.position, true};
      const auto section = sectionOf(s, sections, p);
      const std::int32_t modelNode = atEnd ? firstModelNumber(s.model.NodeIndexOfNumber, p.node) : 0;
      BarPointStresses st;
      if (!GetBarStressesAtPoint(s, ui, static_cast<std::size_t>(p.bar), modelNode, st, p.position)) continue;
      if (onlyMinimum(s)) {
        v[0] = st.second.sigmaMin;
        for (std::size_t c = 0; c < 3; ++c) v[2 + c] = st.second.shear[c];
      } else {
        v[0] = st.first.sigmaMax, v[1] = st.first.sigmaMin;
        for (std::size_t c = 0; c < 3; ++c) v[2 + c] = st.first.shear[c];
      }
      if (bothExtremes(s)) {
        v[5] = st.second.sigmaMin;
        for (std::size_t c = 0; c < 3; ++c) v[7 + c] = st.second.shear[c];
      }
      // With the outline option a sketch takes the place of the text label, so this branch ends
      // the place whether or not the sketch succeeded.
      if (o.sectionOutline) {
        if (!section) continue;
        std::string message;
        if (auto sketch = sketchOf(s, *section, st, p, at, message)) {
          marks.sections.push_back(std::move(*sketch));
        } else if (std::find(said.begin(), said.end(), section->number) == said.end()) {
          said.push_back(section->number);
          showError(ui, message);
        }
        continue;
      }
    }
    std::vector<std::string> lines;
    // Several bars can meet at a node, so a label there names its bar.
    if (!truss && p.node != 0) lines.push_back(cut("ne=" + std::to_string(firstModelNumber(s.model.BarIndexOfNumber, p.bar))));
    const char* names[] = {"s=", "s=", kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame ? "t=" : "ty=",
                           kind == ModelKind::Grillage ? "t=" : "tz=", "ts="};
    // Holds the last ticked component plus 1, so 0 can mean none; the governing variant is looked
    // up at last - 1.
    std::size_t last = 0;
    for (std::size_t c = 0; c < 5; ++c) {
      if (!o.components[c]) continue;
      std::string value = t.number(v[c]);
      if (bothExtremes(s)) value += "/" + t.number(v[c + 5]);
      lines.push_back(cut(names[c] + value + " MPa"));
      last = c + 1;
    }
    // One component read out: the variant that governs it under choice
    // among permanent variants.
    if (o.mode == 1 && o.variableVariants && last > 0 && envelopeShown(s) &&
        s.options.envelopeRule == EnvelopeRule::PermanentChoice) {
      BarPointStresses g;
      const std::int32_t modelNode = !truss && p.node != 0 ? firstModelNumber(s.model.NodeIndexOfNumber, p.node) : 0;
      if (GetBarStressesAtPoint(s, ui, static_cast<std::size_t>(p.bar), modelNode, g, truss ? 0 : p.position))
        if (std::string line = governingVariantLine(s, g.governingMax[last - 1], g.governingMin[last - 1]);
            !line.empty())
          lines.push_back(cut(line));
    }
    if (!lines.empty())
      marks.labels.push_back({at, std::move(lines), false, stackedRight(p.stackingIndex), stackedBelow(p.stackingIndex)});
  }
  return marks;
}

}  // namespace tarvo
