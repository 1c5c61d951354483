/*
 * Puts the kept read-out marks and the support reactions on the picture. The five read-out
 * routines share drawMarks, which takes the marks from the state and asks anchorPoint for the
 * pixel of those kept by anchor, leaving out a mark that has none. DrawReactionLayer does not use
 * these marks: it reads the shown reaction table, scales its arrows to the largest absolute value
 * of the shown range and leaves the sums in the context. Both set the drawing style anew before
 * each kind of mark.
 */
#include "postra/picture/readout_layers.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/results/bar_values.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/section_box.h"
#include "postra/picture/title_block.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

bool shownDisplaced(const ResultsDrawContext& c, const ReadoutAnchor& at) {
  // A mark that asks for the displaced place still gets the undeformed one when the view is not
  // displaced or a course is drawn on the picture.
  return at.displaced && displacedView(c.state) && !c.state.drawing.modes.CourseOnPicture;
}

void textStyle(ResultsDrawContext& c) {
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background, BrushStyle::Solid);
}

void drawMarks(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  // The list of places is the switch: once it is empty, marks still kept are not drawn.
  if (s.later.ReadoutPlaces.empty()) return;
  const ReadoutMarks& m = s.later.readouts.marks;
  const auto& mids = s.picture.view.BarMidPoints;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.purple, {}, c.colours.background,
               BrushStyle::Solid);
  for (const std::int32_t bar : m.numberedBars) {
    // The kept bars count from 0, while the number lookup is given bar + 1. A bar without a
    // midpoint in the present view is skipped.
    if (bar < 0 || static_cast<std::size_t>(bar) >= mids.size()) continue;
    const std::string text = " " + std::to_string(firstModelNumber(s.model.BarIndexOfNumber, bar + 1)) + " ";
    c.canvas.text(mids[static_cast<std::size_t>(bar)].x - c.canvas.textWidth(text) / 2,
                  mids[static_cast<std::size_t>(bar)].y - c.canvas.textHeight(text) / 2, text);
  }
  textStyle(c);
  // A read-out's box keeps off the axes triad drawn over the picture.
  c.covered.push_back(axesTriadBox(c));
  for (const ReadoutLabel& label : m.labels)
    if (const auto p = anchorPoint(c, label.at))
      DrawValueLabel(c, p->x, p->y, label.lines, label.highlight, label.right, label.below);
  // pop_back takes off whatever stands last, so it must stay paired with the push above; otherwise
  // layers drawn later from this context would go on avoiding the triad's box.
  c.covered.pop_back();
  for (const NodalAxesMark& axes : m.nodalAxes) {
    SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 8, c.colours.highlight, {}, c.colours.background,
                 BrushStyle::Solid);
    static constexpr const char* kNames[] = {"x`", "y`", "z`"};
    // The axes ask for the displaced place, so they move with the node in a displaced view.
    const auto p = anchorPoint(c, {AnchorKind::Node, axes.node, 0, true});
    if (!p) continue;
    for (std::size_t a = 0; a < 3; ++a) {
      const ScreenDirection d = screenDirectionOf(s, axes.axes[a]);
      // Every axis starts from its own copy of the node's pixel, so a change DrawArrow makes to x
      // and y cannot shift the next axis.
      int x = p->x, y = p->y;
      DrawArrow(c, x, y, 20, d.x, d.y, 1, kNames[a]);
    }
  }
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.lime, BrushStyle::Solid);
  for (const ReadoutAnchor& at : m.squares)
    if (const auto p = anchorPoint(c, at)) c.canvas.rectangle(p->x - 4, p->y - 4, p->x + 4, p->y + 4);
  for (const SectionSketch& sketch : m.sections)
    if (const auto p = anchorPoint(c, sketch.at)) DrawSectionStresses(c, sketch, p->x, p->y);
  if (!m.sumText.empty()) {
    SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.highlight, {}, c.colours.background,
                 BrushStyle::Solid);
    // Two line heights are left free above the sum: with lines of 16 pixels it starts 35 pixels
    // below the top.
    c.canvas.text(c.left() + 3, c.top() + 3 + 2 * lineHeight(c), m.sumText);
  }
}

// The top of a reaction's value label: 14 pixels above the node, or, when
// a turning arrow of `arcRadius` around `arcCentre` would cross the label
// there, clear above that arrow.
int labelTop(ScreenPoint node, ScreenPoint arcCentre, int width, int height, int arcRadius) {
  constexpr int kAbove = 14, kGap = 2;
  const int top = node.y - kAbove;
  // A negative radius means that no turning arrow was drawn at the node.
  if (arcRadius < 0) return top;
  // A label wholly inside the arrow's circle leaves the arc clear.
  const double dx = std::abs(node.x - arcCentre.x) + width / 2.0;
  // Together with dx this is the label's farthest corner from the arc's centre. With node and
  // centre at (100, 100) and a 40 x 12 label, top is 86, dx 20 and dy 14, so the corner is about
  // 24.4 away. A radius of 30 holds the label and top stays 86; a radius of 20 does not, and the
  // label moves up to 66.
  const double dy = std::max(std::abs(arcCentre.y - top), std::abs(arcCentre.y - (top + height)));
  if (std::hypot(dx, dy) + kGap < arcRadius) return top;
  // The smaller y wins, so an arc centred far below the node never pulls the label down from its
  // usual place.
  return std::min(top, arcCentre.y - arcRadius - kGap - height);
}

}  // namespace

std::optional<ScreenPoint> anchorPoint(const ResultsDrawContext& c, const ReadoutAnchor& at) {
  const ResultsState& s = c.state;
  // Must come before the cast, which would turn a negative index into a huge one.
  if (at.index < 0) return std::nullopt;
  const auto index = static_cast<std::size_t>(at.index);
  const bool displaced = shownDisplaced(c, at);
  switch (at.kind) {
    case AnchorKind::Node: return shownNodePoint(s, index, displaced);
    case AnchorKind::BarMidpoint: {
      // BarMidPoints serves the undisplaced view only; the displaced midpoint is worked out from
      // the two displaced ends.
      if (displaced) {
        const auto ends = barEnds(s, index, true);
        if (!ends) return std::nullopt;
        return ScreenPoint{(ends->a.x + ends->b.x) / 2, (ends->a.y + ends->b.y) / 2};
      }
      const auto& mids = s.picture.view.BarMidPoints;
      if (index >= mids.size()) return std::nullopt;
      return mids[index];
    }
    case AnchorKind::BarPoint: {
      const auto ends = barEnds(s, index, displaced);
      if (!ends) return std::nullopt;
      // The position is the fraction of the way from end a to end b: 0.25 between x = 100 and x =
      // 300 gives 150.
      return ScreenPoint{ends->a.x + roundToScreen(at.position * (ends->b.x - ends->a.x)),
                         ends->a.y + roundToScreen(at.position * (ends->b.y - ends->a.y))};
    }
  }
  return std::nullopt;
}

// The five routines differ in name only. What appears depends on the marks kept in the state, and
// the layer table decides which routine is called.
void DrawDeflectionReadouts(ResultsDrawContext& c) { drawMarks(c); }
void DrawForceReadouts(ResultsDrawContext& c) { drawMarks(c); }
void DrawStressReadouts(ResultsDrawContext& c) { drawMarks(c); }
void DrawReactionReadouts(ResultsDrawContext& c) { drawMarks(c); }
void DrawSubgradeReadouts(ResultsDrawContext& c) { drawMarks(c); }

void DrawReactionLayer(ResultsDrawContext& c) {
  DrawModelOutline(c);
  const ResultsState& s = c.state;
  // On paper the icon size counts in thirds of a millimetre: size 30 at 12 pixels per mm gives 120
  // pixels. On the screen it is taken as pixels.
  const int L = c.onPaper() ? roundToScreen(s.settings.resultIconSize * c.output.PixelsPerMm / 3)
                            : s.settings.resultIconSize;
  const ValueSpan range = shownRangeOf(s);
  const double R = std::max(std::fabs(range.maximum), std::fabs(range.minimum));
  // Cleared before the early return, so a picture of zero values does not keep earlier sums.
  c.ReactionSums = {};
  // R divides every value below, so a range that does not exceed minimumNumber stops here. Written
  // as a negation, the test also stops when R is not a number.
  if (!(R > s.JobHeader.minimumNumber)) {
    DrawCentredMessage(c, kZeroValues);
    return;
  }
  c.ReactionSums = reactionSums(s);
  const auto& table = s.shown.ShownReactions;
  const std::size_t count = std::min<std::size_t>(countOf(s.JobHeader.elasticSupportCount), table.size());
  const bool envelope = s.variants.CurrentVariant[0] <= 0;
  std::vector<std::size_t> blocks;
  // In an envelope the table holds the maxima in its first count rows and the minima in the next
  // count rows. With 4 supports, support row 1 has its maximum in row 1 and its minimum in row 5.
  // A single variant uses the first block only.
  if (!envelope || s.options.envelopeExtent != EnvelopeExtent::OnlyMinimum) blocks.push_back(0);
  if (envelope && s.options.envelopeExtent != EnvelopeExtent::OnlyMaximum) blocks.push_back(count);
  const NumberFormat format = resultsNumberFormat(s);
  const auto& mask = s.model.ReactionComponentMask;
  const bool numbers = ticked(s, ResultMenu::Reactions, ModeItem::Liczby);
  ExtremePlaces extremes;
  for (std::size_t r = 0; r < count; ++r) {
    const int node = s.model.calcNodeOf(table[r].node);
    if (node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) continue;
    // The arrows start at the node as the view shows it, displaced or not, while the numbers are
    // written at the undeformed node.
    const auto start = shownNodePoint(s, static_cast<std::size_t>(node), displacedView(s));
    const auto undeformed = nodePoint(s, static_cast<std::size_t>(node));
    if (!start || !undeformed) continue;
    const SupportAxes axes = supportAxesOf(s, table[r]);
    std::string text;
    int arcRadius = -1;  // of the largest turning arrow drawn at the node
    for (const std::size_t offset : blocks) {
      if (offset + r >= table.size()) continue;
      const TReactionRec& rec = table[offset + r];
      for (std::size_t c3 = 0; c3 < 6; ++c3) {
        const bool moment = c3 >= 3;
        if (moment ? !s.options.reactionMoments : !s.options.reactionForces) continue;
        const double v = rec.reactions[c3];
        // Components outside the mask, exact zeros and values beyond the shown range get neither
        // arrow nor number, and do not count as extremes.
        if (!mask[c3] || v == 0 || v < range.minimum || v > range.maximum) continue;
        SetDrawStyle(c, c.output.ThickPenWidth, v > 0 ? c.colours.highlight : c.colours.text, PenStyle::Solid, 8,
                     c.colours.model, {}, c.colours.background, BrushStyle::Solid);
        // Components 0 to 2 are forces and 3 to 5 moments about the same axes, so component 4
        // takes axis 1.
        const ScreenDirection d = screenDirectionOf(s, axes.axes.column(static_cast<int>(c3 % 3)));
        int x = start->x, y = start->y;
        ArrowForm form{true, !moment, moment};
        // An axis with no length on the screen points along the line of sight. Its moment is the
        // turning arrow the label must clear, and the largest radius at the node counts.
        if (moment && std::fabs(d.x) <= 1e-6 && std::fabs(d.y) <= 1e-6)
          arcRadius = std::max(arcRadius, turningArrowRadius(v / R * L));
        // The length keeps the sign of the value: v = -50 with R = 200 and L = 40 gives -10.
        DrawArrow(c, x, y, v / R * L, d.x, d.y, moment ? 2 : 1, {}, form);
        if (!text.empty()) text += "/";
        text += FormatResultValue(format.decimals, v, format);
        UpdateExtremePlaces(extremes, *start, v);
      }
    }
    if (numbers && !text.empty()) {
      SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
                   BrushStyle::Clear);
      const int w = c.canvas.textWidth(text), h = c.canvas.textHeight(text);
      c.canvas.text(undeformed->x - w / 2, labelTop(*undeformed, *start, w, h, arcRadius), text);
    }
  }
  int shownComponents = 0;
  for (std::size_t k = 0; k < 6; ++k) shownComponents += mask[k] != 0;
  // With the reactions shown together, extremes are labelled only if the mask leaves a single
  // component, as one pair of extremes would otherwise mix several.
  if (s.options.maxPlaces && (!s.options.reactionsTogether || shownComponents == 1))
    labelExtremes(c, extremes, s.options.reactionMoments && !s.options.reactionForces ? "kNm" : "kN", true);
}

}  // namespace tarvo
