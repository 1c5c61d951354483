#include "vavez/window/drawing/nodal_systems.h"

#include <array>
#include <string>
#include <vector>

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "vavez/window/drawing/layer_style.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

Vec3 toVec3(const std::array<double, 3>& p) { return {p[0], p[1], p[2]}; }

bool nodeShown(const EditorState& s, std::int32_t node) {
  const auto& visible = s.store.NodeVisible();
  const auto& points = s.view.NodeScreenPoints;
  return node >= 1 && static_cast<std::size_t>(node) <= visible.size() &&
         static_cast<std::size_t>(node) <= points.size() && visible[static_cast<std::size_t>(node - 1)] != 0;
}

ScreenPoint nodePoint(const EditorState& s, std::int32_t node) {
  return s.view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
}

// "X=1,5m" and the like for each coordinate of a point.
void addPointLines(std::vector<std::string>& lines, const EditorState& s, const std::array<double, 3>& point,
                   std::string_view mark) {
  const NumberFormat format = labelFormatOf(s);
  for (std::size_t k = 0; k < 3; ++k)
    AddLabelLine(lines, s.ComponentNames[k] + std::string(mark), "m", point[k], format);
}

void drawDirectionPoint(DrawContext& c, const std::array<double, 3>& point) {
  const EditorState& s = c.state;
  std::vector<std::string> lines;
  addPointLines(lines, s, point, "=");
  const ScreenPoint p = ProjectPointToScreen(s.view, viewMatrixOf(s.store.header), toVec3(point));
  slotStyle(c, 1, 2, 3, c.slot(2));
  c.canvas.rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
  drawLabel(c, p.x, p.y, lines, {.right = false, .below = true});
}

std::vector<std::string> readoutLines(const DrawContext& c, const TNodalSystemRec& system) {
  const EditorState& s = c.state;
  std::vector<std::string> lines;
  switch (system.kind) {
    case 1:
      lines.push_back("Do pkt.");
      addPointLines(lines, s, system.axisPoint, "=");
      break;
    case 2:
      lines.push_back(translatedLabel(c, "Do pkt.", ""));
      addPointLines(lines, s, system.axisPoint, "i=");
      addPointLines(lines, s, system.planePoint, "j=");
      break;
    case 3: {
      lines.push_back(translatedLabel(c, "Wokół osi", ""));
      const std::array<float, 3> angles{system.angleX, system.angleY, system.angleZ};
      std::size_t k = 0;
      while (k < 3 && angles[k] == 0) ++k;
      if (k < 3)
        AddLabelLine(lines, s.ComponentNames[k] + " kąt=", "°", angles[k], labelFormatOf(s));
      else
        lines.emplace_back();
      break;
    }
    default:
      break;
  }
  return lines;
}

}  // namespace

bool GetNodalSystemAxes(const EditorState& s, const TNodalSystemRec& system, Mat3& m) {
  const Mat3 view = viewMatrixOf(s.store.header);
  m = view;
  if (system.kind == 3) {
    const std::array<float, 3> angles{system.angleX, system.angleY, system.angleZ};
    for (int k = 0; k < 3; ++k)
      if (angles[static_cast<std::size_t>(k)] != 0) {
        RotateView(k + 1, m, angles[static_cast<std::size_t>(k)]);
        break;
      }
    return true;
  }
  const auto& nodes = s.store.NodeTable();
  if (system.node < 1 || static_cast<std::size_t>(system.node) > nodes.size()) return false;
  const TNodeRec& n = nodes[static_cast<std::size_t>(system.node - 1)];
  Mat3 axes;
  if (!BuildAxesFromPoints({n.x, n.y, n.z}, toVec3(system.axisPoint), toVec3(system.planePoint), axes)) return false;
  m = view * axes;
  return true;
}

void DrawNodalSystems(DrawContext& c) {
  const EditorState& s = c.state;
  const auto& systems = s.store.NodalSystems();
  if (systems.empty()) return;
  const int length = axisArrowLength(c);
  for (const TNodalSystemRec& system : systems) {
    if (system.kind == 0 || !nodeShown(s, system.node)) continue;
    Mat3 m;
    if (!GetNodalSystemAxes(s, system, m)) continue;
    if (s.display.UkladyWezlowe && (system.kind == 1 || system.kind == 2)) {
      drawDirectionPoint(c, system.axisPoint);
      if (system.kind == 2) drawDirectionPoint(c, system.planePoint);
    }
    slotStyle(c, 1, 3, 3, c.background);
    const ScreenPoint p = nodePoint(s, system.node);
    for (int k = 0; k < 3; ++k)
      DrawVectorSymbol(c, p.x, p.y, length, m(0, k), m(1, k), 1, kAxisNames[static_cast<std::size_t>(k)]);
  }
}

void DrawNodalSystemReadout(DrawContext& c) {
  const EditorState& s = c.state;
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    const std::int32_t node = mark.item;
    const TNodalSystemRec* found = nullptr;
    for (const TNodalSystemRec& system : s.store.NodalSystems())
      if (system.node == node && system.kind != 0) {
        found = &system;
        break;
      }
    if (!found || !nodeShown(s, node)) continue;
    slotStyle(c, 1, 3, 3, c.background);
    const ScreenPoint p = nodePoint(s, node);
    c.canvas.text(p.x, p.y - 10, std::to_string(node));
    drawLabel(c, p.x, p.y, readoutLines(c, *found), {.right = false, .below = true});
  }
}

void DrawDirectionPointMarks(DrawContext& c) {
  const EditorState& s = c.state;
  const TNodalSystemRec& t = s.data.NodalSystemTemplate;
  if (t.kind != 1 && t.kind != 2) return;
  const Mat3 view = viewMatrixOf(s.store.header);
  auto mark = [&](const std::array<double, 3>& point, const char* name) {
    const ScreenPoint p = ProjectPointToScreen(s.view, view, toVec3(point));
    slotStyle(c, 1, 2, 2, c.background);
    c.canvas.rectangle(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
    c.canvas.text(p.x + 4, p.y - 12, name);
  };
  mark(t.axisPoint, "x`");
  if (t.kind == 2) mark(t.planePoint, "y`");
}

}  // namespace tarvo
