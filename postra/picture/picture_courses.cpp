/*
 * Turns picked chains of nodes into rows of ordinates on the picture. DrawCoursesOnPicture cuts
 * the flat node list into chains by their counts, finds the screen points and gives each chain to
 * walkCourse, which interpolates values at even steps and keeps the largest entry. Lengths are
 * scaled by one maximum over the whole value list, so chains can be compared with each other. A
 * second series, when present, follows the first in the same list and is walked two pixels further
 * on. The title is drawn last.
 */
#include "postra/picture/picture_courses.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "postra/core/results/course_values.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/bar_diagrams.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

// A positive current variant rules out the second series, whatever the envelope option says.
bool together(const ResultsState& s) {
  return s.variants.CurrentVariant[0] <= 0 && s.options.envelopeExtent == EnvelopeExtent::Together;
}

// The text after the course's largest value.
std::string courseUnit(const ResultsState& s) {
  // Outside deflection mode the unit comes ready from the state; within it, components up to 3 are
  // lengths and the higher ones angles.
  if (!s.modes.DeflectionMode) return s.later.CourseValueUnit;
  return courseDisplacementComponent(s) <= 3 ? " mm" : "°";
}

}  // namespace

CourseWalk walkCourse(std::span<const ScreenPoint> points, std::span<const double> values, int step, int shift) {
  CourseWalk out;
  // Spans of unequal length are cut to the shorter. Under two points or a step below 1 gives an
  // empty walk, since a zero step would never end the loop.
  const std::size_t n = std::min(points.size(), values.size());
  if (n < 2 || step <= 0) return out;
  const ScreenPoint first = points.front(), last = points[n - 1];
  // Stepping along the longer extent keeps the slope between -1 and 1, so neighbouring ordinates
  // stay close together on steep lines too.
  const bool alongX = std::abs(last.x - first.x) >= std::abs(last.y - first.y);
  auto along = [&](ScreenPoint p) { return alongX ? p.x : p.y; };
  auto across = [&](ScreenPoint p) { return alongX ? p.y : p.x; };
  const int a = along(first), b = along(last);
  const int direction = b >= a ? 1 : -1;
  const double slope = b != a ? static_cast<double>(across(last) - across(first)) / (b - a) : 0;
  std::size_t reached = 0;  // entries passed so far
  bool any = false;
  // The strict comparison keeps the first of equal magnitudes, and the flag lets a first value of
  // 0 still record its place.
  auto consider = [&](double value, ScreenPoint place) {
    if (!any || std::fabs(value) > std::fabs(out.largest.value)) out.largest = {place, value};
    any = true;
  };
  // From 100 to 89 with step 4 the places are 100, 96 and 92; 88 lies past the end and stops the
  // loop.
  for (int t = a + direction * shift; direction * (b - t) >= 0; t += direction * step) {
    const int other = across(first) + roundToScreen(slope * (t - a));
    const ScreenPoint place = alongX ? ScreenPoint{t, other} : ScreenPoint{other, t};
    // The two entries whose screen coordinates enclose the place.
    double value = 0;
    // The first enclosing pair wins. With 10 at 100 and 30 at 120, place 105 gets 10 + 20 * 5 / 20
    // = 15. A pair with equal coordinates gives 0 instead of dividing by zero.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const int p = along(points[i]), q = along(points[i + 1]);
      if (std::min(p, q) > t || std::max(p, q) < t) continue;
      value = p == q ? 0 : values[i] + (values[i + 1] - values[i]) * (t - p) / (q - p);
      break;
    }
    while (reached < n && direction * (t - along(points[reached])) >= 0) consider(values[reached++], place);
    out.samples.push_back({place, value});
  }
  // The steps may stop short of the last point, so its entry is considered here at its own place.
  // If the loop already took it, the equal magnitude changes nothing.
  consider(values[n - 1], last);
  return out;
}

void DrawCoursesOnPicture(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const LaterSubsystemValues& l = s.later;
  if (l.CourseNodes.empty()) return;
  const CourseSettings& settings = l.courseSettings;
  const bool outOfPlane = settings.outOfPlane && s.JobHeader.viewProjection == 0;
  const int step = c.offScreen() ? roundToScreen(c.output.PixelsPerMm) : 4;
  const int unit = c.offScreen() ? roundToScreen(10 * c.output.PixelsPerMm) : 20;
  DrawModelOutline(c);
  const std::vector<double>& values = l.CourseEntryValues;
  double R = 0;
  for (double v : values) R = std::max(R, std::fabs(v));
  // Leaving here also keeps the division by R below from meeting zero; the outline stays, but no
  // title is drawn.
  if (R == 0) {
    DrawCentredMessage(c, kZeroValues);
    return;
  }
  const std::size_t entries = l.CourseNodes.size();
  // The size check makes sure that a whole second series is there before it is read.
  const bool minima = together(s) && values.size() >= 2 * entries;
  const NumberFormat format = resultsNumberFormat(s);
  std::size_t first = 0;
  for (const std::int32_t count : l.CourseChainCounts) {
    const std::size_t end = std::min(entries, first + static_cast<std::size_t>(std::max(count, 0)));
    const std::size_t begin = first;
    // Moved on before any skip below, so that a chain left out does not shift the nodes and values
    // of the next ones.
    first = end;
    if (end - begin < 2) continue;
    std::vector<ScreenPoint> points;
    std::vector<Vec3> places;
    for (std::size_t i = begin; i < end; ++i) {
      const auto node = static_cast<std::size_t>(l.CourseNodes[i] - 1);
      const auto p = nodePoint(s, node);
      if (!p || node >= s.model.CalcNodes.size()) break;
      points.push_back(*p);
      places.push_back(s.model.CalcNodes[node]);
    }
    // A node without a screen point ended the loop early; the whole chain is then left out, as its
    // values would no longer match its points.
    if (points.size() != end - begin) continue;
    // The last node with its z set to 1 serves as the third point for the axes; when no axes can
    // be built, the chain is skipped.
    Vec3 inXY = places.back();
    inXY.z = 1.0;
    Mat3 axes;
    if (!BuildAxesFromPoints(places.front(), places.back(), inXY, axes)) continue;
    const ScreenDirection dir = screenDirectionOf(s, axes.column(outOfPlane ? 1 : 2));
    c.setPen(c.colours.model, 1);
    c.canvas.line(points.front().x, points.front().y, points.back().x, points.back().y);
    CourseSample largest;
    bool any = false;
    for (int series = 0; series < (minima ? 2 : 1); ++series) {
      // With 12 entries in all, a chain beginning at 5 reads its second series from value 17.
      const std::span<const double> own(values.data() + series * entries + begin, end - begin);
      const CourseWalk walk = walkCourse(points, own, step, series * 2);
      for (const CourseSample& sample : walk.samples) {
        const int length =
            roundToScreen(settings.scaleFactor * unit * settings.secondFactor * sample.value / R);
        // With unit 20, both factors 1 and R = 8, a value of 4 gives length 10 in the highlight
        // colour; -4 gives -10 and, being below 1, the model colour.
        c.setPen(length < 1 ? c.colours.model : c.colours.highlight, 1);
        int x = sample.place.x, y = sample.place.y;
        DrawArrow(c, x, y, length, dir.x, dir.y, 0, {});
      }
      if (!any || std::fabs(walk.largest.value) > std::fabs(largest.value)) largest = walk.largest;
      any = true;
    }
    if (settings.labels) {
      SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
                   BrushStyle::Solid);
      const std::vector<std::string> line{FormatReal(RealMode::Variable, 4, largest.value, 4, format) + courseUnit(s)};
      DrawValueLabel(c, largest.place.x, largest.place.y, line, false, false, false);
    }
  }
  if (s.modes.DeflectionMode) DrawCourseTitle(c);
  else if (s.modes.ReactionMode) DrawDiagramTitle(c);
}

std::string courseTitle(const ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  // Components 1 to 3 index the names directly and 4 to 6 index "XYZ" after taking off 4, so 5 is
  // the rotation about Y. The lookups check no range.
  const int component = courseDisplacementComponent(s);
  const char* names[] = {c.kind() == ModelKind::Axisymmetric ? "R" : "X", "Y", "Z"};
  std::string text;
  if (component <= 3) {
    text = c.label(s.dynamics ? "Składowe" : "Przemieszczenie", " ") + names[component - 1];
    if (!s.dynamics) text += " [mm]";
  } else {
    text = c.label("Kąt obrotu wokół osi", " ") + "XYZ"[component - 4];
    if (!s.dynamics) text += " [°]";
  }
  const std::int32_t v = s.variants.CurrentVariant[0];
  const int analysis = s.JobHeader.analysisKind;
  // The error text is added only for a positive variant of analysis kind 2 or 3 with a non-zero
  // deflection scale.
  if (v > 0 && (analysis == 2 || analysis == 3) && s.DeflectionScale != 0 && !s.drawing.iterationError.empty())
    text += "  -  " + c.label("Błąd", ": ") + s.drawing.iterationError + "%";
  return text;
}

void DrawCourseTitle(ResultsDrawContext& c) {
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  c.canvas.text(c.left() + 3, c.top() + 3, courseTitle(c));
}

}  // namespace tarvo
