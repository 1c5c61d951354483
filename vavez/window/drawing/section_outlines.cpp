#include "vavez/window/drawing/section_outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "common/picture/view_math.h"
#include "common/picture/view_section_outline.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/section_file.h"
#include "platform/core/file_system.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

constexpr std::int32_t kCircularPage = 4;
constexpr double kOnAxis = 0.001;  // mm: a point this near an axis does not grow

void thickBar(DrawContext& c, const BarScreenEnds& e) {
  const int width = c.state.store.header.kind() == ModelKind::StraightBeam ? 4 : 2;
  SetDrawStyle(c, width, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  c.canvas.line(e.p1.x, e.p1.y, e.p2.x, e.p2.y);
}

std::optional<SectionFileData> sectionFileOf(const EditorState& s, std::int32_t section) {
  const auto file = MakeSectionFileName(s.store.job.base(), section);
  if (!fileSystem().isFile(file)) return std::nullopt;
  auto data = readSectionFile(file);
  if (!data) return std::nullopt;
  return std::move(*data);
}

Mat3 turnAboutBarAxis(double phi) {
  Mat3 r = Mat3::identity();
  r(1, 1) = std::cos(phi), r(1, 2) = -std::sin(phi);
  r(2, 1) = std::sin(phi), r(2, 2) = std::cos(phi);
  return r;
}

double grown(double c, double g) {
  if (c > kOnAxis) return c + g;
  if (c < -kOnAxis) return c - g;
  return 0;
}

std::vector<SectionPoint> onCircle(std::size_t n, double radius) {
  std::vector<SectionPoint> out;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

struct EndShape {
  double g = 0, h = 0;  // growth along y′ and along z′, mm
};

// One contour at both ends: each end closed, then point j of one end joined
// to point j of the other.
void drawExtruded(DrawContext& c, const std::array<std::vector<SectionPoint>, 2>& ends, const BarScreenEnds& e,
                  double scale, const Vec3& ys, const Vec3& zs) {
  std::array<std::vector<QPoint>, 2> screen;
  for (int k = 0; k < 2; ++k) {
    const ScreenPoint p = k == 0 ? e.p1 : e.p2;
    for (const SectionPoint& q : ends[static_cast<std::size_t>(k)])
      screen[static_cast<std::size_t>(k)].emplace_back(
          p.x + roundToScreen(scale * (q.y * ys.x + q.x * zs.x)), p.y - roundToScreen(scale * (q.y * ys.y + q.x * zs.y)));
  }
  if (screen[0].empty()) return;
  for (auto& polygon : screen) {
    polygon.push_back(polygon.front());
    c.canvas.polyline(polygon);
    polygon.pop_back();
  }
  for (std::size_t j = 0; j < screen[0].size() && j < screen[1].size(); ++j)
    c.canvas.line(screen[0][j].x(), screen[0][j].y(), screen[1][j].x(), screen[1][j].y());
}

}  // namespace

void reportUnreadableSectionFiles(EditorState& s, UserInterface& ui) {
  if (!s.display.PokazPrz || s.data.ShownSection <= 0) return;
  std::vector<std::int32_t> bars = s.data.SectionBars;
  if (s.flags.SectionPending) bars.insert(bars.end(), s.pick.PickedItems.begin(), s.pick.PickedItems.end());
  std::vector<std::int32_t> sections;
  const auto& table = s.store.BarTable();
  for (std::int32_t b : bars) {
    if (b < 1 || static_cast<std::size_t>(b) > table.size()) continue;
    const std::int32_t section = s.flags.SectionPending ? s.data.ShownSection : table[static_cast<std::size_t>(b - 1)].section;
    if (section > 0 && std::find(sections.begin(), sections.end(), section) == sections.end()) sections.push_back(section);
  }
  auto& reported = s.data.reportedSectionFiles;
  for (std::int32_t section : sections) {
    const auto file = MakeSectionFileName(s.store.job.base(), section);
    if (!fileSystem().isFile(file)) continue;
    const auto known = std::find(reported.begin(), reported.end(), section);
    if (readSectionFile(file)) {
      // Mended since: a later fault is news again.
      if (known != reported.end()) reported.erase(known);
      continue;
    }
    if (known != reported.end()) continue;
    reported.push_back(section);
    showError(ui, "Brak pliku: " + file.filename().string(), "Zadaj na nowo przekrój");
  }
}

void DrawSectionsOnBars(DrawContext& c, const std::vector<std::int32_t>& bars, bool ownColours) {
  EditorState& s = c.state;
  if (!s.store.job.exists(files::kPRZ.extension())) return;
  // A damaged table draws its bars as thick lines rather than nothing.
  const auto records = s.store.job.readAll(files::kPRZ);
  const std::vector<TSectionRec> none;
  const std::vector<TSectionRec>& sections = records ? *records : none;
  const int axisLength = c.onPaper() ? roundToScreen(5 * s.output.OutputPixelsPerMm) : 20;
  const Mat3 v = viewMatrixOf(s.store.header);
  const auto& table = s.store.BarTable();
  const auto& nodes = s.store.NodeTable();
  const bool pending = s.flags.SectionPending;

  std::int32_t readSection = -1;
  std::optional<SectionFileData> file;
  SectionContours contours;
  for (std::int32_t b : bars) {
    if (b < 1 || static_cast<std::size_t>(b) > table.size()) continue;
    const auto ends = GetBarScreenEnds(c, b);
    if (!ends) continue;
    const TBarRec& bar = table[static_cast<std::size_t>(b - 1)];
    const std::int32_t section = pending ? s.data.ShownSection : bar.section;
    if (!pending) s.data.ShownSection = section;
    if (section != readSection) {
      readSection = section;
      file = section > 0 ? sectionFileOf(s, section) : std::nullopt;
      contours = file ? sectionContoursOf(*file, 0) : SectionContours{};
      if (pending) s.data.OutlinePoints = FitSectionOutline(contours, kSectionPreviewSize);
    }
    const TSectionRec* record =
        section > 0 && static_cast<std::size_t>(section) <= sections.size() ? &sections[static_cast<std::size_t>(section - 1)] : nullptr;
    if (isTruss(s.store.header.kind())) {
      thickBar(c, *ends);
      continue;
    }
    Mat3 axes;
    if (!GetBarLocalAxes(bar, nodes, s.store.DirectionPoints(), axes)) {
      thickBar(c, *ends);
      continue;
    }
    const Mat3 va = v * axes;
    if (s.data.SectionMagnification > 0 && !contours.empty() && record) {
      SetDrawStyle(c, 1, ownColours ? c.slot(7) : clSilver, PenStyle::Solid, 8, c.slot(2), {}, c.background,
                   BrushStyle::Solid);
      const double scale = s.view.scale() * s.data.SectionMagnification / 1000;
      const int quarter = s.flags.SectionReadoutPending || bar.quarterTurns > 3 ? 0 : bar.quarterTurns;
      const Mat3 m = va * turnAboutBarAxis(quarter * std::numbers::pi / 2);
      const Vec3 ys{m(0, 1), m(1, 1), 0}, zs{m(0, 2), m(1, 2), 0};

      const double taper = record->isVarying() ? record->slope : 0;
      EndShape e1, e2;
      const auto& taperPoints = s.store.TaperPoints();
      if (taper != 0 && bar.taperPoint > 0 && static_cast<std::size_t>(bar.taperPoint) <= taperPoints.size()) {
        const TDirectionPointRec& q = taperPoints[static_cast<std::size_t>(bar.taperPoint - 1)];
        auto distance = [&](std::int32_t n) {
          const TNodeRec& r = nodes[static_cast<std::size_t>(std::abs(n) - 1)];
          return std::hypot(r.x - q.x, r.y - q.y, r.z - q.z);
        };
        e1.g = distance(bar.firstNode) * taper / 2;
        e2.g = distance(bar.secondNode) * taper / 2;
      }
      const bool circularPage = file->page == kCircularPage;
      if (circularPage && file->choice1 == 2 && file->choice2 == 2) e1.h = e1.g, e2.h = e2.g;
      const bool roundOutline = circularPage && (file->choice1 == 1 || (file->choice1 == 2 && file->choice2 == 0));
      const bool roundHole = circularPage && file->choice1 == 2 && file->choice2 == 0;
      const double radius = file->dimensions[0] / 2, wall = file->dimensions[2];
      for (const SectionContour& figure : contours) {
        std::array<std::vector<SectionPoint>, 2> outer, inner;
        for (int k = 0; k < 2; ++k) {
          const EndShape& g = k == 0 ? e1 : e2;
          auto growAll = [&](const std::vector<SectionPoint>& points) {
            std::vector<SectionPoint> out;
            for (const SectionPoint& p : points) out.push_back({grown(p.x, g.h), grown(p.y, g.g)});
            return out;
          };
          outer[static_cast<std::size_t>(k)] =
              roundOutline ? onCircle(figure.outline.size(), radius + g.g) : growAll(figure.outline);
          inner[static_cast<std::size_t>(k)] =
              roundHole ? onCircle(figure.hole.size(), radius - wall + g.g) : growAll(figure.hole);
        }
        drawExtruded(c, outer, *ends, scale, ys, zs);
        drawExtruded(c, inner, *ends, scale, ys, zs);
      }
    } else {
      thickBar(c, *ends);
    }
    if (s.data.SectionAxesShown && static_cast<std::size_t>(b) <= s.view.BarMidPoints.size()) {
      SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
      const ScreenPoint p = s.view.BarMidPoints[static_cast<std::size_t>(b - 1)];
      for (int k = 0; k < 3; ++k)
        DrawVectorSymbol(c, p.x, p.y, axisLength, va(0, k), va(1, k), 1, kAxisNames[static_cast<std::size_t>(k)]);
    }
  }
}

void DrawSectionContours(DrawContext& c, const std::vector<ScreenPoint>& points, int top, int left) {
  std::size_t next = 1;
  auto closed = [&](std::size_t count) {
    std::vector<QPoint> polygon;
    for (std::size_t i = 0; i < count && next < points.size(); ++i, ++next)
      polygon.emplace_back(left + points[next].x, top + points[next].y);
    if (polygon.empty()) return;
    polygon.push_back(polygon.front());
    c.canvas.polyline(polygon);
  };
  for (const SectionContour& figure : c.state.data.SectionContours) {
    closed(figure.outline.size());
    closed(figure.hole.size());
  }
}

void DrawSectionOutline(DrawContext& c, int width, int height, int left, int top) {
  EditorState& s = c.state;
  const auto& points = s.data.OutlinePoints;
  const double e = c.onPaper() ? s.output.OutputPixelsPerMm / 5 : 1;
  auto r = [e](double k) { return roundToScreen(k * e); };
  const QColor brush = c.offScreen() ? c.background : clAqua;
  SetDrawStyle(c, 1, clNavy, PenStyle::Solid, 8, clBlue, {}, c.background, BrushStyle::Clear);
  if (c.offScreen()) c.canvas.rectangle(left, top, left + width, top + height);
  SetDrawStyle(c, 1, clBlack, PenStyle::Solid, 8, clBlue, {}, c.background, BrushStyle::Clear);
  DrawSectionContours(c, points, top, left);
  SetDrawStyle(c, 1, clBlue, PenStyle::Solid, 8, clBlue, {}, brush, BrushStyle::Solid);
  if (points.empty()) return;
  const ScreenPoint o = points[0];
  if (s.flags.SectionReadoutPending || c.offScreen()) {
    const int x = left + o.x, y = top + o.y;
    c.canvas.line(x, top + height - r(5), x, top + r(10));
    const std::vector<QPoint> up{{x, top + r(10)}, {x - r(2), top + r(10)}, {x, top + r(2)}, {x + r(2), top + r(10)},
                                 {x, top + r(10)}};
    c.canvas.polyline(up);
    c.canvas.text(x + r(5), top + 1, "y`");
    const int tip = left + width - r(10);
    c.canvas.line(left + r(5), y, tip, y);
    const std::vector<QPoint> right{{tip, y}, {tip, y - r(2)}, {left + width - r(2), y}, {tip, y + r(2)}, {tip, y}};
    c.canvas.polyline(right);
    c.canvas.text(left + width - c.canvas.textWidth("z`") - 1, y - c.canvas.textHeight("z`") - r(1.2), "z`");
  } else {
    c.canvas.line(o.x, top + height - 5, o.x, 5);
    c.canvas.text(o.x + 5, -3, "y");
    c.canvas.text(o.x + 5, height - 13, "y");
    c.canvas.line(5, o.y, width - 5, o.y);
    c.canvas.text(width - 8, o.y - 14, "z");
    c.canvas.text(3, o.y - 14, "z");
  }
  if (!c.offScreen() && s.data.SectionBars.empty() && width == 125) {
    SetDrawStyle(c, 1, clBlue, PenStyle::Solid, 12, clRed, {.bold = true}, brush, BrushStyle::Clear);
    const std::string text = "Nie używany";
    c.canvas.text(width / 2 - c.canvas.textWidth(text) / 2, height / 2 - 18, text);
  }
}

void drawShownSections(DrawContext& c) {
  EditorState& s = c.state;
  const bool pending = s.flags.SectionPending;
  DrawSectionsOnBars(c, s.data.SectionBars, !pending);
  if (pending && !s.pick.PickedItems.empty()) DrawSectionsOnBars(c, s.pick.PickedItems, true);
}

}  // namespace tarvo
