#include "postra/picture/course_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QRect>

#include "common/core/number_format.h"
#include "platform/widgets/colours.h"
#include "postra/core/results/chart_axes.h"
#include "postra/core/results/course_data.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/chart_picture.h"
#include "postra/picture/value_label.h"

namespace tarvo {

namespace {

int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

std::size_t halfCount(const ResultsState& s) {
  return s.later.CoursePositions.size() / (s.later.chart.courseHalves ? 2 : 1);
}

// The value of component `c` at walking distance `d` between course points
// i - 1 and i of a half starting at `first`.
double interpolated(const ResultsState& s, std::size_t i, int component, double d) {
  const auto k = static_cast<std::size_t>(component - 1);
  const double a = s.later.CoursePositions[i - 1], b = s.later.CoursePositions[i];
  const double va = s.later.CourseValues[i - 1][k], vb = s.later.CourseValues[i][k];
  return b > a ? va + (vb - va) * (d - a) / (b - a) : vb;
}

// The largest and smallest point values of a row over both halves, with
// the index of the first point that has each.
struct RowExtremes {
  double largest = -1e10, smallest = 1e10;
  std::size_t maxPoint = 0, minPoint = 0;
};
RowExtremes rowExtremes(const ResultsState& s, int component) {
  RowExtremes e;
  const auto k = static_cast<std::size_t>(component - 1);
  for (std::size_t i = 0; i < s.later.CourseValues.size(); ++i) {
    const double v = s.later.CourseValues[i][k];
    if (v > e.largest) e.largest = v, e.maxPoint = i;
    if (v < e.smallest) e.smallest = v, e.minPoint = i;
  }
  return e;
}

// A text written over what is drawn under it, on a box of the background;
// `away` is the side of the row's base line it stands on (-1 above, 1
// below), the way it moves off the line when it must.
struct CourseLabel {
  int x = 0, y = 0;
  std::string text;
  QColor colour;
  bool bold = false;
  int away = -1;
};

// What the course draws, kept as boxes of pixels, so that a label is put
// where it strikes none of it: the base lines, the ordinates, the frame,
// the texts and the labels already placed. The dotted grid is drawn after
// the labels are placed, broken where they stand; a label still keeps off
// it where it can.
class DrawnBoxes {
 public:
  // A line of `width` pixels; lines here run along the axes, and any other
  // takes the box around it.
  void line(int x1, int y1, int x2, int y2, int width = 1) { add(lineBox(x1, y1, x2, y2, width)); }
  void add(const QRect& box) { boxes_.push_back(box); }
  // A vertical dotted grid line from y1 down to y2.
  void gridLine(int x, int y1, int y2) { grid_.push_back(lineBox(x, y1, x, y2, 1)); }
  bool free(const QRect& box) const { return none(boxes_, box); }
  bool offGrid(const QRect& box) const { return none(grid_, box); }
  const std::vector<QRect>& grid() const { return grid_; }

 private:
  static QRect lineBox(int x1, int y1, int x2, int y2, int width) {
    const int grow = width > 1 ? width / 2 + 1 : 0;
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
        .adjusted(-grow, -grow, grow, grow);
  }
  static bool none(const std::vector<QRect>& boxes, const QRect& box) {
    return std::none_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return b.intersects(box); });
  }
  std::vector<QRect> boxes_;
  std::vector<QRect> grid_;
};

// The box a label covers at (x, y): its background one pixel wider each
// side than the text.
QRect labelBox(int x, int y, int w, int h) { return QRect(QPoint(x - 1, y), QPoint(x + w + 1, y + h)); }

// The label moved to the nearest place inside `bounds` where its box
// strikes nothing drawn, off the grid where it can: along the row first,
// then off its base line, and across the line last. Where nothing is free
// it stays where the layout put it. Its box is taken.
QRect placeClear(ResultsDrawContext& c, CourseLabel& label, DrawnBoxes& drawn, const QRect& bounds) {
  setChartFont(c, 8, label.bold, label.colour);
  const int w = c.canvas.textWidth(label.text), h = c.canvas.textHeight(label.text);
  const int step = std::max(1, h / 6);
  const int reachX = 8 * h, reachY = 2 * h;
  struct Candidate {
    int cost, dx, dy;
  };
  std::vector<Candidate> candidates;
  for (int dx = -reachX; dx <= reachX; dx += step)
    for (int dy = -reachY; dy <= reachY; dy += step) {
      // Moving towards the base line costs more than moving away from it.
      const int vertical = dy * label.away >= 0 ? 2 * std::abs(dy) : 6 * std::abs(dy);
      candidates.push_back({std::abs(dx) + vertical, dx, dy});
    }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  const Candidate* best = nullptr;
  for (const Candidate& k : candidates) {
    const QRect box = labelBox(label.x + k.dx, label.y + k.dy, w, h);
    if (!bounds.contains(box) || !drawn.free(box)) continue;
    if (drawn.offGrid(box)) {
      best = &k;
      break;
    }
    if (!best) best = &k;
  }
  if (best) label.x += best->dx, label.y += best->dy;
  const QRect box = labelBox(label.x, label.y, w, h);
  drawn.add(box);
  return box;
}

void writeClear(ResultsDrawContext& c, const CourseLabel& label, const QColor& background) {
  setChartFont(c, 8, label.bold, label.colour);
  const int w = c.canvas.textWidth(label.text), h = c.canvas.textHeight(label.text);
  c.canvas.setBrush(background);
  c.canvas.setBrushStyle(BrushStyle::Solid);
  c.canvas.fill(label.x - 1, label.y, label.x + w + 1, label.y + h);
  c.canvas.text(label.x, label.y, label.text);
}

// The dotted grid, broken around the labels' boxes, then the labels: each
// put clear of what is drawn and of the labels before it.
void writeLabels(ResultsDrawContext& c, std::vector<CourseLabel>& labels, DrawnBoxes& drawn, const QRect& bounds,
                 const QColor& background, const QColor& gridColour) {
  std::vector<QRect> boxes;
  for (CourseLabel& label : labels) boxes.push_back(placeClear(c, label, drawn, bounds));
  c.setPen(gridColour, 1);
  c.canvas.setPenStyle(PenStyle::Dot);
  for (const QRect& line : drawn.grid()) {
    int from = line.top();
    std::vector<QRect> across;
    for (const QRect& b : boxes)
      if (b.left() <= line.left() && line.left() <= b.right()) across.push_back(b);
    std::sort(across.begin(), across.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    for (const QRect& b : across) {
      if (b.top() - 2 >= from) c.canvas.line(line.left(), from, line.left(), b.top() - 2);
      from = std::max(from, b.bottom() + 2);
    }
    if (from <= line.bottom()) c.canvas.line(line.left(), from, line.left(), line.bottom());
  }
  c.canvas.setPenStyle(PenStyle::Solid);
  for (const CourseLabel& label : labels) writeClear(c, label, background);
}

}  // namespace

double CourseWindowPlaces::placeAt(int x) const {
  return start + (end - start) * (std::clamp(x, 10, width - 22) - 10) / std::max(width - 32, 1);
}

int CourseWindowPlaces::columnOf(double place) const {
  return end > start ? nearest((place - start) / (end - start) * (width - 32)) + 10 : 10;
}

std::string courseValueText(const ResultsDrawContext& c, double value, int component) {
  const NumberFormat f = resultsNumberFormat(c.state);
  std::string text = FormatResultValue(f.decimals, value, f);
  if (!c.state.later.chart.courseStresses) {
    text += "kN";
    if (component > 3) text += "m";
    if (c.state.JobHeader.kind() == ModelKind::Axisymmetric) text += "/m";
  }
  return text;
}

namespace {

// One row of the course window; its texts go to `labels`, written once
// every row is drawn.
bool drawCourseRow(ResultsDrawContext& c, int row, const CourseRow& course, bool sameScale,
                   std::vector<CourseLabel>& labels, DrawnBoxes& drawn) {
  const ResultsState& s = c.state;
  const int W = c.width;
  const int y0 = 45 * row - 5;
  const double S = courseRowScale(s, course.component, sameScale);
  c.setPen(clNavy, 2);
  c.canvas.line(10, 45 * (row - 1) + 40, W - 22, y0);
  drawn.line(10, 45 * (row - 1) + 40, W - 22, y0, 2);
  const bool spatial = s.JobHeader.kind() == ModelKind::SpaceFrame || s.JobHeader.kind() == ModelKind::Solid;
  setChartFont(c, 8, true, clNavy);
  const int nameX = spatial ? W - 20 : W - 15, nameY = 45 * (row - 1) + 32;
  c.canvas.text(nameX, nameY, course.name);
  drawn.add(QRect(nameX, nameY, c.canvas.textWidth(course.name), c.canvas.textHeight(course.name)));
  if (courseMagnitude(s, course.component) < std::max<double>(s.JobHeader.minimumNumber, 1e-12)) {
    // Above the base line, which would strike it through.
    setChartFont(c, 8, true, Qt::blue);
    labels.push_back({W / 2 - c.canvas.textWidth(kZeroValues) / 2, y0 - 2 - c.canvas.textHeight(kZeroValues),
                      std::string(kZeroValues), Qt::blue, true, -1});
    return true;
  }
  const std::size_t n = halfCount(s);
  if (n < 2) return true;
  const double p0 = s.later.CoursePositions.front(), pN = s.later.CoursePositions[n - 1];
  const int columns = W - 30;
  c.setPen(clNavy, 1);
  // A box too narrow for one column of every 4 pixels has no room.
  auto drawHalf = [&](std::size_t first, int shift) {
    if (columns < 4) return false;
    std::size_t i = first + 1;
    for (int g = 0; g <= columns; g += 4) {
      const double d = p0 + (pN - p0) * g / columns;
      while (i + 1 < first + n && s.later.CoursePositions[i] < d) ++i;
      const double v = interpolated(s, i, course.component, d);
      const int h = nearest(v * 22 / S);
      c.setPen(h >= 1 ? clNavy : QColor(Qt::blue), 1);
      c.canvas.line(shift + g, y0, shift + g, y0 + h);
      drawn.line(shift + g, y0, shift + g, y0 + h);
    }
    return true;
  };
  if (!drawHalf(0, 10) || (s.later.chart.courseHalves && !drawHalf(n, 12))) {
    setChartFont(c, 10, true, Qt::red);
    const std::string a = "Zwiększ krok analizy", b = "lub zwiększ szerokość okna";
    c.canvas.text(W / 2 - c.canvas.textWidth(a) / 2, c.height / 2 - 12, a);
    c.canvas.text(W / 2 - c.canvas.textWidth(b) / 2, c.height / 2 + 2, b);
    return false;
  }
  const RowExtremes e = rowExtremes(s, course.component);
  setChartFont(c, 8, false, clNavy);
  for (const auto& [value, point] : {std::pair{e.largest, e.maxPoint}, std::pair{e.smallest, e.minPoint}}) {
    const std::string text = courseValueText(c, value, course.component);
    const double d = s.later.CoursePositions[point];
    int x = 10 + (pN > p0 ? nearest((d - p0) / (pN - p0) * columns) : 0) - c.canvas.textWidth(text) / 2;
    x = std::clamp(x, 10, std::max(10, W - 20 - c.canvas.textWidth(text)));
    // Clear of the baseline (2 pixels wide) on the side away from the
    // value's ordinates: above it when positive, below it otherwise.
    labels.push_back({x, value > 0 ? y0 - 3 - c.canvas.textHeight(text) : y0 + 3, text,
                      value > 0 ? clNavy : QColor(Qt::blue), false, value > 0 ? -1 : 1});
    if (e.largest == e.smallest) break;
  }
  return true;
}

}  // namespace

namespace {

// The labels of the course window stay below its distance axis and inside
// its paint box.
QRect courseWindowBounds(const ResultsDrawContext& c) { return QRect(QPoint(0, 20), QPoint(c.width - 1, c.height - 1)); }

}  // namespace

bool DrawCourseRow(ResultsDrawContext& c, int row, const CourseRow& course, bool sameScale) {
  std::vector<CourseLabel> labels;
  DrawnBoxes drawn;
  const bool done = drawCourseRow(c, row, course, sameScale, labels, drawn);
  writeLabels(c, labels, drawn, courseWindowBounds(c), Qt::cyan, clSilver);
  return done;
}

bool paintCourseRows(ResultsDrawContext& c, const std::vector<CourseRow>& rows, bool sameScale) {
  const ResultsState& s = c.state;
  const int W = c.width;
  c.setPen(Qt::cyan, 1);
  c.canvas.setBrush(Qt::cyan);
  c.canvas.rectangle(0, 0, W, c.height);
  DrawnBoxes drawn;
  c.setPen(clNavy, 1);
  c.canvas.line(10, 16, W - 20, 16);
  const double total = courseEnd(s);
  const NumberFormat f = resultsNumberFormat(s);
  setChartFont(c, 8, false, clNavy);
  const std::string length = FormatResultValue(f.decimals, total, f) + "m";
  c.canvas.text(W - c.canvas.textWidth(length) - 12, 0, length);
  c.canvas.line(W - 20, 12, W - 20, 19);
  for (double tick : courseWindowTicks(total)) {
    const int x = nearest(tick * (W - 30) / total) + 10;
    const std::string label = FormatReal(RealMode::Fixed, 0, tick, 2, f);
    c.setPen(clNavy, 1);
    c.canvas.text(x - c.canvas.textWidth(label) / 2, 0, label);
    c.canvas.line(x, 12, x, 19);
    // The dotted line down from the tick, drawn with the labels.
    drawn.gridLine(x, 19, 300);
  }
  c.setPen(Qt::blue, 1);
  c.canvas.setBrush(Qt::yellow);
  c.canvas.rectangle(6, 13, 14, 21);
  if (courseStart(s) > 0) c.canvas.text(1, 0, variableText(s, courseStart(s)));
  // The texts of every row go over the ordinates of every row.
  std::vector<CourseLabel> labels;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!drawCourseRow(c, static_cast<int>(r) + 1, rows[r], sameScale, labels, drawn)) return false;
  writeLabels(c, labels, drawn, courseWindowBounds(c), Qt::cyan, clSilver);
  return true;
}

void ShowCourseReadout(ResultsDrawContext& c, const std::vector<CourseRow>& rows, int x, double place) {
  const ResultsState& s = c.state;
  const int W = c.width;
  c.setPen(clNavy, 1);
  c.canvas.line(x, 0, x, W);
  setChartFont(c, 8, false, clNavy);
  auto put = [&](const std::string& text, int y) {
    const int w = c.canvas.textWidth(text);
    writeClear(c, {x + 1 + w > W ? W - w : x + 1, y, text, clNavy, false}, Qt::cyan);
  };
  put(variableText(s, place), 0);
  const NumberFormat f = resultsNumberFormat(s);
  for (std::size_t r = 0; r < rows.size(); ++r)
    put(FormatResultValue(f.decimals, courseValueAt(s, place, rows[r].component), f),
        45 * static_cast<int>(r) + 41);
}

void DrawCourseInset(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const CourseInsetSettings& inset = s.later.chart.CourseInset;
  const std::size_t n = halfCount(s);
  if (n < 2 || inset.rows.empty()) return;
  setChartFont(c, 8, false, Qt::black);
  const double f = static_cast<double>(c.width) / std::max(inset.panelWidth, 1);
  const int cw = c.canvas.textWidth("0"), ch = c.canvas.textHeight("0");
  const int rowsCount = static_cast<int>(inset.rows.size());
  const int r = nearest(inset.left * f) + c.left();
  int t = nearest(inset.top * f) + c.top();
  const int w = nearest(inset.width * f);
  const int h = c.height * rowsCount / 12 + 5 * ch / 2;
  if (c.height < t + h) t = c.height - h - 1;
  c.setPen(c.colours.model, 1);
  c.canvas.setBrush(c.colours.background);
  c.canvas.rectangle(r, t, r + w, t + h);
  const int L = w - 4 * cw;
  const int axisY = t + nearest(1.5 * ch);
  const int x0 = r + cw;
  c.canvas.line(x0, axisY, x0 + L, axisY);
  DrawnBoxes drawn;
  drawn.line(x0, axisY, x0 + L, axisY);

  const double first = s.later.CoursePositions.front(), length = s.later.CoursePositions[n - 1];
  const double g = courseTickSpacing(length);
  const int ticks = static_cast<int>(std::trunc(length / g));
  const NumberFormat nf = resultsNumberFormat(s);
  for (int i = 0; i <= ticks; ++i) {
    const int x = x0 + (i == ticks ? L : nearest(i * L * g / length));
    std::string label;
    int lx = 0;
    if (i == 0) {
      if (first > 0) {
        label = FormatReal(RealMode::Fixed, 0, first, 2, nf);
        lx = x0;
      } else {
        const std::int32_t start = courseStartNode(s);
        const std::int32_t node = start > 0 ? modelNodeNumber(s, static_cast<std::size_t>(start - 1)) : 0;
        label = "(" + std::to_string(node) + ")";
        lx = x - cw / 2;
      }
    } else {
      label = i == ticks ? FormatReal(RealMode::Fixed, 0, length, 2, nf) + "m" : variableText(s, i * g);
      lx = x - c.canvas.textWidth(label) / 2;
    }
    c.canvas.setFontColour(c.colours.text);
    c.canvas.text(lx, t + 1, label);
    drawn.add(QRect(lx, t + 1, c.canvas.textWidth(label), c.canvas.textHeight(label)));
    drawn.gridLine(x, t + ch + ch / 4, t + h - ch / 2);
  }
  c.setPen(c.colours.model, 1);
  c.canvas.setBrush(Qt::yellow);
  c.canvas.rectangle(x0 - cw / 2, axisY - cw / 2, x0 + cw / 2, axisY + cw / 2);
  drawn.add(QRect(QPoint(x0 - cw / 2, axisY - cw / 2), QPoint(x0 + cw / 2, axisY + cw / 2)));

  // `DrawInsetRow` for every row.
  const int step = c.onPaper() ? 8 : 4;
  const int amplitude = c.height / 25;
  // The texts go over the ordinates of every row, and stop short of the
  // rows' names at the right.
  std::vector<CourseLabel> labels;
  for (int R = 1; R <= rowsCount; ++R) {
    const CourseRow& row = inset.rows[static_cast<std::size_t>(R - 1)];
    const int y = c.height * (R - 1) / 12 + 2 * ch + t + c.height / 24;
    double scale = courseRowScale(s, row.component, inset.sameScale);
    c.setPen(c.colours.model, 2);
    c.canvas.line(x0, y, x0 + L, y);
    drawn.line(x0, y, x0 + L, y, 2);
    c.canvas.setFontColour(c.colours.text);
    c.canvas.text(x0 + L + cw / 2, y - ch / 2, row.name);
    drawn.add(QRect(x0 + L + cw / 2, y - ch / 2, c.canvas.textWidth(row.name), c.canvas.textHeight(row.name)));
    if (courseMagnitude(s, row.component) < std::max<double>(s.JobHeader.minimumNumber, 1e-12)) {
      setChartFont(c, 8, true, c.colours.text);
      labels.push_back({x0 + L / 2 - c.canvas.textWidth(kZeroValues) / 2, y - 2 - c.canvas.textHeight(kZeroValues),
                        std::string(kZeroValues), c.colours.text, true, -1});
      setChartFont(c, 8, false, Qt::black);
      continue;
    }
    auto walk = [&](std::size_t firstPoint, int shift) {
      std::size_t i = firstPoint + 1;
      for (int m = 0; m <= L; m += step) {
        const double d = first + (length - first) * m / std::max(L, 1);
        while (i + 1 < firstPoint + n && s.later.CoursePositions[i] < d) ++i;
        const int F = nearest(interpolated(s, i, row.component, d) * amplitude / scale);
        c.setPen(F > 0 ? clNavy : QColor(Qt::blue), 1);
        c.canvas.line(x0 + m + shift, y, x0 + m + shift, y + F);
        drawn.line(x0 + m + shift, y, x0 + m + shift, y + F);
      }
    };
    walk(0, 0);
    if (s.later.chart.courseHalves) walk(n, step / 2);
    const RowExtremes e = rowExtremes(s, row.component);
    for (const auto& [value, point] : {std::pair{e.largest, e.maxPoint}, std::pair{e.smallest, e.minPoint}}) {
      const std::string text = courseValueText(c, value, row.component);
      const double d = s.later.CoursePositions[point];
      const int at = x0 + (length > first ? nearest((d - first) / (length - first) * L) : 0) +
                     (value == e.smallest && value != e.largest ? 10 : 0);
      const int tw = c.canvas.textWidth(text);
      const int x = std::clamp(at - tw / 2, x0 + 1, std::max(x0 + 1, x0 + L - tw));
      labels.push_back({x, value > 0 ? y - 2 - ch : y + 2, text, value > 0 ? clNavy : QColor(Qt::blue), false,
                        value > 0 ? -1 : 1});
      if (e.largest == e.smallest) break;
    }
  }
  // Inside the frame, clear of its lines.
  writeLabels(c, labels, drawn, QRect(QPoint(r + 1, t + 1), QPoint(r + w - 1, t + h - 1)), c.colours.background,
              c.colours.silver);
}

}  // namespace tarvo
