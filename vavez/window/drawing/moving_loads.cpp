#include "vavez/window/drawing/moving_loads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "vavez/state/scheme_state.h"
#include "vavez/window/drawing/readout_labels.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

constexpr int kArcChords = 36;

Vec3 toVec(const TMovingLoadRec::Point& p) { return {p[0], p[1], p[2]}; }
Vec3 toVec(const std::array<double, 3>& p, double dx, double dy) { return {p[0] + dx, p[1] + dy, p[2]}; }

QPoint screenOf(const DrawContext& c, const Mat3& v, const Vec3& p) {
  const ScreenPoint s = ProjectPointToScreen(c.state.view, v, p);
  return {s.x, s.y};
}

double largestComponent(const std::vector<TMovingForceRec>& forces, bool deletedCount) {
  double m = 0;
  for (const TMovingForceRec& f : forces)
    if (deletedCount || f.scheme > 0)
      for (double v : f.force) m = std::max(m, std::fabs(v));
  return m;
}

struct ForceLayer {
  const std::vector<TMovingForceRec>& forces;
  double largest;
  QColor colour;
  bool footprint;
  bool numbered;
};

void drawForces(DrawContext& c, const ForceLayer& layer) {
  EditorState& s = c.state;
  const Mat3 v = viewMatrixOf(s.store.header);
  const ScreenPoint o = s.output.PaperOffset;
  const int length = c.onPaper() ? static_cast<int>(std::nearbyint(s.symbols.IkonaSS * s.output.OutputPixelsPerMm / 3))
                                 : s.symbols.IkonaSS;
  const ModelKind kind = s.store.header.kind();
  const auto& picked = s.pick.PickedItems;
  for (std::size_t i = 0; i < layer.forces.size(); ++i) {
    const TMovingForceRec& f = layer.forces[i];
    if (f.scheme <= 0) continue;
    const QPoint p = screenOf(c, v, toVec(f.point, 0, 0));
    if (!(o.x < p.x() && p.x() < o.x + c.width && o.y < p.y() && p.y() < o.y + c.height)) continue;
    if (layer.footprint && s.scheme.ForceSpreadMode != 0) {
      const double h = s.scheme.ForceAreaSide / 2;
      if (kind == ModelKind::Plate || kind == ModelKind::Solid) {
        SetDrawStyle(c, 1, clPurple, PenStyle::Solid, 8, c.slot(1), {}, c.background, BrushStyle::Solid);
        const std::vector<QPoint> square{screenOf(c, v, toVec(f.point, h, -h)), screenOf(c, v, toVec(f.point, h, h)),
                                         screenOf(c, v, toVec(f.point, -h, h)), screenOf(c, v, toVec(f.point, -h, -h)),
                                         screenOf(c, v, toVec(f.point, h, -h))};
        c.canvas.polyline(square);
      } else {
        SetDrawStyle(c, 3, clPurple, PenStyle::Solid, 8, c.slot(1), {}, c.background, BrushStyle::Solid);
        const QPoint a = screenOf(c, v, toVec(f.point, h, 0)), b = screenOf(c, v, toVec(f.point, -h, 0));
        c.canvas.line(a.x(), a.y(), b.x(), b.y());
      }
    }
    SetDrawStyle(c, s.output.SymbolPenWidth, layer.colour, PenStyle::Solid, 8, c.slot(1), {}, c.background,
                 BrushStyle::Solid);
    for (int k = 0; k < 3; ++k) {
      const double value = f.force[static_cast<std::size_t>(k)];
      if (value == 0) continue;
      DrawVectorSymbol(c, p.x(), p.y(), value / layer.largest * length, v(0, k), v(1, k), 1, {}, {.largeHeads = true});
    }
    if (layer.numbered)
      for (std::size_t j = 0; j < picked.size(); ++j)
        if (picked[j] == static_cast<std::int32_t>(i + 1))
          c.canvas.text(p.x(), p.y() - 14, joined({" ", std::to_string(j + 1), " "}));
  }
}

void collectReadout(EditorState& s, const std::vector<TMovingForceRec>& forces) {
  ScreenRect& r = s.view.PickRect;
  if (r.left == r.right) return;
  // The window may have been dragged in any direction.
  const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
  const Mat3 v = viewMatrixOf(s.store.header);
  for (std::size_t i = 0; i < forces.size(); ++i) {
    if (forces[i].scheme <= 0) continue;
    const ScreenPoint p = ProjectPointToScreen(s.view, v, toVec(forces[i].point, 0, 0));
    if (left <= p.x && p.x <= right && top <= p.y && p.y <= bottom)
      s.pickData.ReadoutMarks.push_back({static_cast<std::int32_t>(i + 1), 0, 0, {}});
  }
  r.left = r.right;
}

// The position line of a moving force names the axes a point label of the
// model kind shows, so a plane frame lying in XZ gives its height as Z.
std::string movingForcePosition(const EditorState& s, const TMovingForceRec& f) {
  std::string line;
  for (int a : labelAxes(s.store.header)) {
    if (!line.empty()) line.push_back('/');
    line.append(s.ComponentNames[static_cast<std::size_t>(a)]);
    line.push_back('=');
    line.append(resultValue(s, f.point[static_cast<std::size_t>(a)]));
  }
  return line;
}

std::string fieldForcePosition(const EditorState& s, const TMovingForceRec& f) {
  return joined({"XYZ=", resultValue(s, f.point[0]), "/", resultValue(s, f.point[1]), "/",
                 resultValue(s, f.point[2])});
}

void drawReadout(DrawContext& c, const std::vector<TMovingForceRec>& forces,
                 std::string (*position)(const EditorState&, const TMovingForceRec&)) {
  EditorState& s = c.state;
  static const char* kNames[3] = {"PX=", "PY=", "PZ="};
  const Mat3 v = viewMatrixOf(s.store.header);
  LabelLines label;
  for (const ReadoutMark& m : s.pickData.ReadoutMarks) {
    if (m.item < 1 || static_cast<std::size_t>(m.item) > forces.size()) continue;
    const TMovingForceRec& f = forces[static_cast<std::size_t>(m.item - 1)];
    for (std::size_t k = 0; k < 3; ++k)
      if (f.force[k] != 0) label.addValue(s, kNames[k], f.force[k], "kN");
    std::string line = position(s, f);
    // The unit only while the line has room for it.
    if (line.size() < kLabelLineLength) line.push_back('m');
    label.add(std::move(line));
    const QPoint p = screenOf(c, v, toVec(f.point, 0, 0));
    drawLabel(c, p.x(), p.y(), label, LabelSide::AboveRight);
  }
}

}  // namespace

void DrawTracks(DrawContext& c) {
  EditorState& s = c.state;
  if (!s.store.job.exists(files::kDRU.extension())) return;
  const auto sets = s.store.job.readAll(files::kDRU);
  if (!sets) return;
  SetDrawStyle(c, 3, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  const Mat3 v = viewMatrixOf(s.store.header);
  for (const TMovingLoadRec& set : *sets) {
    const std::size_t n = std::min<std::size_t>(set.trackCount, TMovingLoadRec::kMaxTracks);
    for (std::size_t k = 0; k < n; ++k) {
      const auto& points = set.trackPoints[k];
      // An arc keeps start, a point of the arc and end in this order; a
      // straight track its start and end.
      const Vec3 start = toVec(points[0]);
      if (set.straightTracks[k] != 0) {
        const QPoint a = screenOf(c, v, start), b = screenOf(c, v, toVec(points[1]));
        c.canvas.line(a.x(), a.y(), b.x(), b.y());
        continue;
      }
      const Vec3 middle = toVec(points[1]);
      const auto arc = ComputeArcTrack(start, toVec(points[2]), middle);
      Mat3 axes;
      if (!arc || !BuildAxesFromPoints(arc->centre, start, middle, axes)) continue;
      const Vec3 x = axes.column(0), y = axes.column(1);
      auto at = [&](int i) {
        const double theta = i * arc->sweep / kArcChords;
        const double cx = arc->radius * std::cos(theta), cy = arc->radius * std::sin(theta);
        return screenOf(c, v, {arc->centre.x + cx * x.x + cy * y.x, arc->centre.y + cx * x.y + cy * y.y,
                               arc->centre.z + cx * x.z + cy * y.z});
      };
      for (int i = 1; i <= kArcChords; ++i) {
        const QPoint a = at(i - 1), b = at(i);
        c.canvas.line(a.x(), a.y(), b.x(), b.y());
      }
    }
  }
}

void DrawMovingForces(DrawContext& c) {
  EditorState& s = c.state;
  // A missing .SRU leaves the list empty: nothing of the layer is drawn.
  (void)fillSchemeList(s.store.job, files::kSRU, s.data.CurrentScheme, s.scheme.SchemeMovingForces);
  const auto& forces = s.scheme.SchemeMovingForces;
  if (forces.empty()) return;
  // Deleted forces still count until the scheme is saved, so the arrows keep
  // their lengths meanwhile.
  drawForces(c, {forces, largestComponent(forces, true), clPurple, true, s.flags.MovingForceListPending});
}

void DrawTrackFileForces(DrawContext& c) {
  EditorState& s = c.state;
  (void)fillSchemeList(s.store.job, files::kSPR, s.data.CurrentScheme, s.scheme.SchemeFieldForces);
  const auto& forces = s.scheme.SchemeFieldForces;
  if (forces.empty()) return;
  drawForces(c, {forces, largestComponent(forces, false), clMaroon, false, s.flags.FieldForceListPending});
}

void CollectMovingForceReadout(EditorState& s) {
  (void)fillSchemeList(s.store.job, files::kSRU, s.data.CurrentScheme, s.scheme.SchemeMovingForces);
  collectReadout(s, s.scheme.SchemeMovingForces);
}

void CollectFieldForceReadout(EditorState& s) {
  (void)fillSchemeList(s.store.job, files::kSPR, s.data.CurrentScheme, s.scheme.SchemeFieldForces);
  collectReadout(s, s.scheme.SchemeFieldForces);
}

void DrawMovingForceReadout(DrawContext& c) {
  drawReadout(c, c.state.scheme.SchemeMovingForces, movingForcePosition);
}

void DrawFieldForceReadout(DrawContext& c) { drawReadout(c, c.state.scheme.SchemeFieldForces, fieldForcePosition); }

}  // namespace tarvo
