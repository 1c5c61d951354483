#include "vavez/window/drawing/load_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/section_file.h"
#include "vavez/core/tapered_bar_area.h"
#include "vavez/state/scheme_state.h"
#include "vavez/window/drawing/distributed_loads.h"
#include "vavez/window/drawing/moving_loads.h"
#include "vavez/window/drawing/readout_labels.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/support_symbols.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

bool visibleNode(const EditorState& s, std::int32_t n) {
  const auto& v = s.store.NodeVisible();
  return n >= 1 && n <= s.store.header.nodeCount && static_cast<std::size_t>(n) <= v.size() &&
         static_cast<std::size_t>(n) <= s.view.NodeScreenPoints.size() && v[static_cast<std::size_t>(n - 1)] != 0;
}

ScreenPoint screenOf(const EditorState& s, std::int32_t n) { return s.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)]; }

Vec3 nodeAt(const EditorState& s, std::int32_t n) {
  const TNodeRec& r = s.store.NodeTable()[static_cast<std::size_t>(n - 1)];
  return {r.x, r.y, r.z};
}

void vectors(DrawContext& c, ScreenPoint p, const Mat3& m, const std::array<double, 3>& values, double reference,
             int length, int heads, VectorSymbolForm form) {
  for (int k = 0; k < 3; ++k) {
    const double v = values[static_cast<std::size_t>(k)];
    if (v == 0) continue;
    DrawVectorSymbol(c, p.x, p.y, v / reference * length, m(0, k), m(1, k), heads, {}, form);
  }
}

double largest(const std::array<double, 3>& v) {
  return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
}

// The axis is drawn as construction points are; the points of a running
// node-on-line command are put back afterwards.
void drawRotationAxis(DrawContext& c, const TLoadSchemeRec& scheme) {
  std::vector<Vec3> axis;
  axis.push_back({scheme.rotationAxisPoint1[0], scheme.rotationAxisPoint1[1], scheme.rotationAxisPoint1[2]});
  if (scheme.rotationAxisPointCount >= 2)
    axis.push_back({scheme.rotationAxisPoint2[0], scheme.rotationAxisPoint2[1], scheme.rotationAxisPoint2[2]});
  std::vector<Vec3>& points = c.state.pickData.ConstructionPoints;
  std::swap(points, axis);
  const bool onArc = std::exchange(c.state.flags.NodesOnArcPending, false);
  DrawConstructionLine(c);
  c.state.flags.NodesOnArcPending = onArc;
  std::swap(points, axis);
}

}  // namespace

void DrawLoads(DrawContext& c) {
  EditorState& s = c.state;
  const TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
  if (r.gravity[0] != 0 || r.gravity[1] != 0 || r.gravity[2] != 0) DrawSelfWeightSymbol(c);
  s.scheme.ShownTypeBarCount = 0;
  if (r.hasLoadKind(LoadKind::BarLineLoads)) DrawLineLoads(c);
  if (r.forcesFromFile != 0) DrawTrackFileForces(c);
  if (r.hasLoadKind(LoadKind::MovingForces)) DrawMovingForces(c);
  if (r.hasLoadKind(LoadKind::NodalForces)) DrawNodalForces(c);
  if (r.hasLoadKind(LoadKind::NodeTemperatures)) DrawNodeTemperatures(c);
  if (r.hasLoadKind(LoadKind::BarTemperatureIncrements)) DrawTemperatureIncrements(c);
  if (r.hasLoadKind(LoadKind::BarShrinkage)) DrawShrinkage(c);
  if (r.hasLoadKind(LoadKind::Tensioning)) DrawTensioning(c);
  if (r.hasLoadKind(LoadKind::InitialDisplacements)) DrawInitialDisplacements(c);
  if (r.rotationSpeed > 0 || r.angularAcceleration > 0) DrawRotationForces(c);
}

void DrawSelfWeightSymbol(DrawContext& c) {
  EditorState& s = c.state;
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
  const int h = c.onPaper() ? 3 : 1;
  const int d = c.onPaper() ? roundToScreen(5 * s.output.OutputPixelsPerMm) : 20;
  const QPoint t(s.output.PaperOffset.x + d, s.output.PaperOffset.y + c.height - d);
  const std::vector<QPoint> outline{t,
                                    t + QPoint(-10 * h, -10 * h),
                                    t + QPoint(-6 * h, -10 * h),
                                    t + QPoint(-6 * h, -25 * h),
                                    t + QPoint(6 * h, -25 * h),
                                    t + QPoint(6 * h, -10 * h),
                                    t + QPoint(10 * h, -10 * h),
                                    t};
  c.canvas.polyline(outline);
}

void DrawNodalForces(DrawContext& c) {
  EditorState& s = c.state;
  (void)fillSchemeList(s.store.job, files::kSKU, s.data.CurrentScheme, s.scheme.SchemeNodalForces);
  drawNodalForceTable(c, s.scheme.SchemeNodalForces);
}

void drawNodalForceTable(DrawContext& c, const std::vector<TNodalForceRec>& forces) {
  EditorState& s = c.state;
  if (forces.empty()) return;
  const auto systems = nodalSystemsForDrawing(s);
  const auto systemOf = nodeSystemMap(systems, s.store.header.nodeCount);
  double fmax = 0, mmax = 0;
  for (const TNodalForceRec& f : forces) {
    if (!visibleNode(s, f.node)) continue;
    fmax = std::max(fmax, largest({f.px, f.py, f.pz}));
    mmax = std::max(mmax, largest({f.mx, f.my, f.mz}));
  }
  const int lf = forceSymbolLength(c);
  const Mat3 v = viewMatrixOf(s.store.header);
  for (const TNodalForceRec& f : forces) {
    if (!visibleNode(s, f.node)) continue;
    const std::int32_t system = systemOf[static_cast<std::size_t>(f.node - 1)];
    Mat3 m = v;
    if (system > 0) (void)GetNodalSystemAxes(s, systems[static_cast<std::size_t>(system - 1)], m);
    const ScreenPoint p = screenOf(s, f.node);
    if (fmax > 0) {
      SetDrawStyle(c, s.output.SymbolPenWidth, c.slot(3), PenStyle::Solid, 8, c.slot(1), {}, c.background,
                   BrushStyle::Solid);
      vectors(c, p, m, {f.px, f.py, f.pz}, fmax, lf, 1, {.largeHeads = true});
    }
    if (mmax > 0) {
      SetDrawStyle(c, s.output.SymbolPenWidth, c.slot(5), PenStyle::Solid, 8, c.slot(1), {}, c.background,
                   BrushStyle::Solid);
      vectors(c, p, m, {f.mx, f.my, f.mz}, mmax, lf, 2, {.largeHeads = true, .turningArc = true});
    }
  }
}

std::optional<std::vector<double>> nodeMasses(const EditorState& s) {
  const auto& nodes = s.store.NodeTable();
  std::vector<double> mass(nodes.size(), 0.0);
  const auto materials = s.store.job.readFirst(files::kMAT, s.store.header.materialCount);
  const auto sections = s.store.job.readFirst(files::kPRZ, s.store.header.sectionCount);
  std::vector<double> density, area, taper;
  if (materials)
    for (const TMaterialRec& m : *materials) density.push_back(m.unitWeight / kGravity);
  if (sections)
    for (const TSectionRec& p : *sections) {
      area.push_back(p.area / 1e4);
      taper.push_back(p.varying && std::fabs(p.slope) >= 0.1 ? p.slope : 0.0);
    }
  auto at = [](const std::vector<double>& v, int k) {
    return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? v[static_cast<std::size_t>(k - 1)] : 0.0;
  };
  // The contours of the tapered section read last; read again only when the
  // section changes.
  int contourSection = 0;
  SectionFigure contour;
  const auto& taperPoints = s.store.TaperPoints();
  for (const TBarRec& b : s.store.BarTable()) {
    if (b.firstNode <= 0 || b.secondNode < 1 || static_cast<std::size_t>(b.firstNode) > nodes.size() ||
        static_cast<std::size_t>(b.secondNode) > nodes.size())
      continue;
    const Vec3 a{nodes[b.firstNode - 1u].x, nodes[b.firstNode - 1u].y, nodes[b.firstNode - 1u].z};
    const Vec3 e{nodes[b.secondNode - 1u].x, nodes[b.secondNode - 1u].y, nodes[b.secondNode - 1u].z};
    const double length = norm(e - a);
    double a0 = at(area, b.section);
    const double slope = at(taper, b.section);
    if (slope != 0 && b.taperPoint >= 1 && static_cast<std::size_t>(b.taperPoint) <= taperPoints.size()) {
      if (contourSection != b.section) {
        const auto data = readSectionFile(MakeSectionFileName(s.store.job.base(), b.section));
        if (!data || data->figures.empty()) return std::nullopt;
        contour = data->figures.front();
        contourSection = b.section;
      }
      a0 = ComputeTaperedBarArea(nodes[b.firstNode - 1u], nodes[b.secondNode - 1u], slope,
                                 taperPoints[b.taperPoint - 1u], contour);
    }
    double mb = a0 * length * at(density, b.material);
    if (b.secondMaterial != 0 && b.secondSection != 0)
      mb += length * at(density, b.secondMaterial) * at(area, b.secondSection);
    mass[b.firstNode - 1u] += mb / 2;
    mass[b.secondNode - 1u] += mb / 2;
  }
  if (s.store.job.exists(files::kMAS.extension())) {
    const auto masses = s.store.job.readAll(files::kMAS);
    if (masses)
      for (const TMassRec& m : *masses)
        if (m.node >= 1 && static_cast<std::size_t>(m.node) <= mass.size()) mass[m.node - 1u] += m.mass / 1000.0;
  }
  return mass;
}

void DrawRotationForces(DrawContext& c) {
  EditorState& s = c.state;
  const TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
  const auto mass = nodeMasses(s);
  if (!mass) return;
  const double omega = r.rotationSpeed * std::numbers::pi / 30;
  const double omega2 = omega * omega;
  const double eps = r.angularAcceleration;
  const Vec3 p1{r.rotationAxisPoint1[0], r.rotationAxisPoint1[1], r.rotationAxisPoint1[2]};
  const Vec3 p2{r.rotationAxisPoint2[0], r.rotationAxisPoint2[1], r.rotationAxisPoint2[2]};
  const ModelKind kind = s.store.header.kind();
  std::vector<TNodalForceRec> forces;
  for (std::int32_t n = 1; n <= static_cast<std::int32_t>(mass->size()); ++n) {
    if (!visibleNode(s, n)) continue;
    const double m = (*mass)[static_cast<std::size_t>(n - 1)];
    const Vec3 p = nodeAt(s, n);
    Vec3 f{};
    if (r.rotationAxisPointCount < 2) {
      const Vec3 d = p - p1;
      const double radius = norm(d);
      if (radius <= 1e-6) continue;
      if (omega2 > 0) f += omega2 * radius * m * (d / radius);
      if (eps > 0) {
        const double t = eps * radius * m;
        if (isPlaneBarModel(kind)) {
          f.x -= t * d.z / radius;
          f.z += t * d.x / radius;
        } else {
          f.x -= t * d.y / radius;
          f.y += t * d.x / radius;
        }
      }
    } else {
      Mat3 axes;
      if (!BuildAxesFromPoints(p1, p2, p, axes)) continue;
      const Vec3 y = axes.column(1), z = axes.column(2);
      const double radius = dot(p - p1, y);
      if (omega2 > 0) f += omega2 * m * radius * y;
      if (eps > 0) f += eps * radius * m * z;
    }
    TNodalForceRec entry;
    entry.node = n;
    entry.px = static_cast<float>(f.x), entry.py = static_cast<float>(f.y), entry.pz = static_cast<float>(f.z);
    forces.push_back(entry);
  }
  drawNodalForceTable(c, forces);
  drawRotationAxis(c, r);
}

void DrawInitialDisplacements(DrawContext& c) {
  EditorState& s = c.state;
  (void)fillSchemeList(s.store.job, files::kPRW, s.data.CurrentScheme, s.scheme.SchemeInitialDisplacements);
  const auto& list = s.scheme.SchemeInitialDisplacements;
  if (list.empty()) return;
  double tmax = 0, rmax = 0;
  for (const auto& d : list) {
    if (!visibleNode(s, d.node)) continue;
    tmax = std::max(tmax, largest({d.ux, d.uy, d.uz}));
    rmax = std::max(rmax, largest({d.rx, d.ry, d.rz}));
  }
  if (tmax == 0 && rmax == 0) return;
  const auto systems = nodalSystemsForDrawing(s);
  const auto systemOf = nodeSystemMap(systems, s.store.header.nodeCount);
  const auto supportsRead = s.store.job.readFirst(files::kPOD, s.store.header.supportCount);
  std::vector<const TSupportRec*> supportOf(systemOf.size(), nullptr);
  if (supportsRead)
    for (const TSupportRec& r : *supportsRead)
      if (r.node >= 1 && static_cast<std::size_t>(r.node) <= supportOf.size()) supportOf[r.node - 1u] = &r;
  const int lf = forceSymbolLength(c);
  const int l2 = c.onPaper()
                     ? roundToScreen(s.symbols.IkonaSS * 2 * s.output.OutputPixelsPerMm / 9)
                     : s.symbols.IkonaSS * 2 / 3;
  SetDrawStyle(c, s.output.SymbolPenWidth, c.slot(7), PenStyle::Solid, 8, c.slot(2), {}, c.background,
               BrushStyle::Solid);
  for (const auto& d : list) {
    if (!visibleNode(s, d.node) || !supportOf[d.node - 1u]) continue;
    const Mat3 m = GetSupportAxes(s, systems, systemOf[d.node - 1u], *supportOf[d.node - 1u]).m;
    const ScreenPoint p = screenOf(s, d.node);
    if (rmax > 0) vectors(c, p, m, {d.rx, d.ry, d.rz}, rmax, lf, 2, {.largeHeads = true, .plateSquare = true});
    if (tmax > 0) vectors(c, p, m, {d.ux, d.uy, d.uz}, tmax, l2, 1, {.largeHeads = true, .plateSquare = true});
  }
}

}  // namespace tarvo
