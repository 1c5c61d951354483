#include "vavez/window/drawing/load_readouts.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "vavez/state/scheme_state.h"
#include "vavez/window/drawing/readout_labels.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/support_symbols.h"

namespace tarvo {

namespace {

constexpr char kGrave = '`';

const std::array<const char*, 6> kGlobalNames{"X/", "Y/", "Z/", "Xx/", "Yy/", "Zz"};
const std::array<const char*, 6> kNodalNames{"x/", "y/", "z/", "xx/", "yy/", "zz"};

std::optional<ScreenPoint> nodePoint(const EditorState& s, std::int32_t n) {
  if (n < 1 || static_cast<std::size_t>(n) > s.view.NodeScreenPoints.size()) return std::nullopt;
  return s.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)];
}

std::optional<ScreenPoint> barPoint(const EditorState& s, std::int32_t b) {
  if (b < 1 || static_cast<std::size_t>(b) > s.view.BarMidPoints.size()) return std::nullopt;
  return s.view.BarMidPoints[static_cast<std::size_t>(b - 1)];
}

bool nodeVisible(const EditorState& s, std::int32_t n) {
  const auto& v = s.store.NodeVisible();
  return n >= 1 && static_cast<std::size_t>(n) <= v.size() && v[static_cast<std::size_t>(n - 1)] != 0;
}

bool hasNodalSystem(const std::vector<TNodalSystemRec>& systems, std::int32_t n) {
  for (const TNodalSystemRec& r : systems)
    if (r.node == n) return true;
  return false;
}

// The names of the flagged components joined by "/", nodal names when the
// node has a system of its own.
template <typename Flags>
std::string componentList(const Flags& flags, bool nodal) {
  std::string text;
  for (std::size_t i = 0; i < 6; ++i)
    if (flags[i]) text += nodal ? kNodalNames[i] : kGlobalNames[i];
  if (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

template <typename F>
void forEachMark(const EditorState& s, F f) {
  for (const ReadoutMark& m : s.pickData.ReadoutMarks) f(m.item);
}

const TLineLoadTypeRec* typeOf(const std::vector<TLineLoadTypeRec>& types, std::int32_t number) {
  return number >= 1 && static_cast<std::size_t>(number) <= types.size() ? &types[static_cast<std::size_t>(number - 1)]
                                                                         : nullptr;
}

std::string kindTitle(const TLineLoadTypeRec& t, const char* word) {
  return t.name.empty() || t.name.find(word) != std::string::npos ? std::string(word) : t.name;
}

double valueAt(float start, float end, double xi) { return start + (end - start) * xi; }

void lineLoadComponents(const EditorState& s, LabelLines& label, const TLineLoadTypeRec& t, double xi,
                        const std::array<std::string, 6>& names) {
  for (std::size_t k = 0; k < 3; ++k)
    if (t.startForce[k] != 0 || t.endForce[k] != 0)
      label.addValue(s, names[k], valueAt(t.startForce[k], t.endForce[k], xi), "kN/m");
  for (std::size_t k = 0; k < 3; ++k)
    if (t.startMoment[k] != 0 || t.endMoment[k] != 0)
      label.addValue(s, names[k + 3], valueAt(t.startMoment[k], t.endMoment[k], xi), "kNm/m");
}

float f32At(const std::array<std::uint8_t, TSubsoilTypeRec::kSize>& raw, std::size_t offset) {
  return decodeF32(raw.data() + offset);
}

}  // namespace

void DrawMassReadout(DrawContext& c) {
  EditorState& s = c.state;
  if (s.scheme.ConcentratedMasses.empty() && s.store.job.exists(files::kMAS.extension()))
    if (auto masses = s.store.job.readAll(files::kMAS)) s.scheme.ConcentratedMasses = std::move(*masses);
  LabelLines label;
  forEachMark(s, [&](std::int32_t n) {
    const auto p = nodePoint(s, n);
    if (!p) return;
    for (const TMassRec& m : s.scheme.ConcentratedMasses) {
      if (m.node != n) continue;
      label.addValue(s, "M=", m.mass, " kg");
      drawLabel(c, p->x, p->y, label);
    }
  });
}

void DrawNodalForceReadout(DrawContext& c) {
  EditorState& s = c.state;
  static const char* kNames[6] = {"PX=", "PY=", "PZ=", "MX=", "MY=", "MZ="};
  LabelLines label;
  forEachMark(s, [&](std::int32_t n) {
    const auto p = nodePoint(s, n);
    if (!p) return;
    for (const TNodalForceRec& f : s.scheme.SchemeNodalForces) {
      if (f.node != n) continue;
      const float values[6] = {f.px, f.py, f.pz, f.mx, f.my, f.mz};
      for (int i = 0; i < 6; ++i)
        if (values[i] != 0) label.addValue(s, kNames[i], values[i], i < 3 ? " kN" : " kNm");
      drawLabel(c, p->x, p->y, label);
    }
  });
}

void DrawLineLoadReadout(DrawContext& c) {
  EditorState& s = c.state;
  const auto read = s.store.job.readAll(files::kTYL);
  const std::vector<TLineLoadTypeRec> types = read ? *read : std::vector<TLineLoadTypeRec>{};
  const ModelKind kind = s.store.header.kind();
  LabelLines label;
  if (!s.scheme.SchemeBeamLineLoads.empty())
    forEachMark(s, [&](std::int32_t bar) {
      const TLineLoadRec* load = nullptr;
      for (const TLineLoadRec& r : s.scheme.SchemeBeamLineLoads)
        if (r.bar == bar) {
          load = &r;
          break;
        }
      const auto mid = barPoint(s, bar);
      if (!load || !mid) return;
      const TLineLoadTypeRec* t = typeOf(types, load->type);
      if (!t) return;
      const std::string number = std::to_string(load->type) + ".";
      if (t->kind == 3) {
        std::string title;
        if (t->name.empty() || t->name.find("Lód") != std::string::npos) {
          title = number + "Lód ";
          if (t->startForce[0] != 0) title += "X/";
          if (t->startForce[1] != 0) title += "Y/";
          if (t->startForce[2] != 0) title += "Z";
          if (!title.empty() && title.back() == '/') title.pop_back();
        } else {
          title = number + t->name;
        }
        label.add(title);
        label.add("t=" + variableValue(s, t->endForce[0], 2) + "m");
        label.add("g=" + variableValue(s, t->endForce[1], 2) + "kN/m^3");
        drawLabel(c, mid->x, mid->y, label);
        return;
      }
      std::optional<std::string> title;
      if (t->kind == 1) title = number + kindTitle(*t, "Ciężar");
      if (t->kind == 2) title = number + kindTitle(*t, "Śnieg");
      if (t->kind == 4) title = number + kindTitle(*t, kind == ModelKind::Grillage ? "Ciężar" : "Wiatr");
      const bool wind = t->kind == 4;
      auto windName = [](const char* n) { return std::string(n) + kGrave + "="; };
      if (load->a != load->b) {
        const std::array<std::string, 6> names =
            wind ? std::array<std::string, 6>{windName("px"), windName("py"), windName("pz"), windName("pXx"),
                                              windName("pYy"), windName("pZz")}
                 : std::array<std::string, 6>{"pX=", "pY=", "pZ=", "pXx=", "pYy=", "pZz="};
        const TBarRec& b = s.store.BarTable()[static_cast<std::size_t>(bar - 1)];
        const std::int32_t endNodes[2] = {std::abs(b.firstNode), b.secondNode};
        const double xis[2] = {load->a, load->b};
        for (int e = 0; e < 2; ++e) {
          const auto p = nodePoint(s, endNodes[e]);
          if (!p) continue;
          if (title) label.add(*title);
          lineLoadComponents(s, label, *t, xis[e], names);
          drawLabel(c, p->x, p->y, label);
        }
        return;
      }
      const bool grillage = kind == ModelKind::Grillage;
      const std::array<std::string, 6> names =
          wind ? std::array<std::string, 6>{windName("px"), grillage ? "pZ=" : windName("py"),
                                            grillage ? "pZ=" : windName("pz"), windName("pxx"), windName("pyy"),
                                            windName("pzz")}
               : std::array<std::string, 6>{"pX=", grillage ? "pZ=" : "pY=", "pZ=", "pXx=", "pYy=", "pZz="};
      if (title) label.add(*title);
      for (std::size_t k = 0; k < 3; ++k)
        if (t->startForce[k] != 0) label.addValue(s, names[k], t->startForce[k], "kN/m");
      for (std::size_t k = 0; k < 3; ++k)
        if (t->startMoment[k] != 0) label.addValue(s, names[k + 3], t->startMoment[k], "kNm/m");
      drawLabel(c, mid->x, mid->y, label);
    });
  if (!s.scheme.SchemePlateLineLoads.empty())
    forEachMark(s, [&](std::int32_t n) {
      const auto p = nodePoint(s, n);
      if (!p) return;
      for (const TLineLoadRec& r : s.scheme.SchemePlateLineLoads) {
        const bool first = r.edge[0] > 0 && r.edge[0] == n;
        if (!first && r.edge[1] != n) continue;
        const TLineLoadTypeRec* t = typeOf(types, r.type);
        if (!t) return;
        static const char* kWords[6] = {"", "Ciężar", "Śnieg", "", "Wiatr", "Liniowe"};
        const char* word = t->kind <= 5 ? kWords[t->kind] : "";
        label.add(!t->name.empty() ? t->name : std::to_string(r.type) + "." + word);
        lineLoadComponents(s, label, *t, first ? r.a : r.b, {"pX=", "pY=", "pZ=", "pXx=", "pYy=", "pZz="});
        drawLabel(c, p->x, p->y, label);
        return;
      }
    });
}

void DrawTemperatureReadout(DrawContext& c) {
  EditorState& s = c.state;
  const TLoadSchemeRec& scheme = s.scheme.CurrentSchemeRecord;
  const std::string unit = s.store.header.temperatureGradient ? "°C/m" : "°C";
  LabelLines label;
  // The command that started the read-out decides what the marks are.
  if (s.scheme.temperatureReadout == TemperatureReadoutKind::NodeTemperatures) {
    if (!scheme.hasLoadKind(LoadKind::NodeTemperatures)) return;
    forEachMark(s, [&](std::int32_t n) {
      const auto p = nodePoint(s, n);
      if (!p) return;
      for (const auto& r : s.scheme.SchemeNodeTemperatures)
        if (r.node == n) {
          label.addValue(s, "T=", r.temperature, "°C");
          drawLabel(c, p->x, p->y, label);
          return;
        }
    });
    return;
  }
  const std::int32_t barCount = s.store.header.barCount;
  const ModelKind kind = s.store.header.kind();
  if (scheme.hasLoadKind(LoadKind::BarTemperatureIncrements))
    forEachMark(s, [&](std::int32_t bar) {
      if (bar > barCount) return;
      const auto p = barPoint(s, bar);
      if (!p) return;
      for (const auto& r : s.scheme.SchemeBeamIncrements) {
        if (r.bar != bar) continue;
        const std::string n1 = kind == ModelKind::StraightBeam ? "dTY=" : kind == ModelKind::Grillage ? "dTZ=" : "dTy=";
        if (r.increment1 != 0 && r.increment2 != 0) {
          label.addValue(s, n1, r.increment1, unit);
          label.addValue(s, "dTz=", r.increment2, unit);
        } else if (r.increment1 != 0) {
          label.addValue(s, n1, r.increment1, unit);
        } else {
          label.addValue(s, "dTz=", r.increment2, unit);
        }
        drawLabel(c, p->x, p->y, label);
        return;
      }
    });
}

void DrawShrinkageReadout(DrawContext& c) {
  EditorState& s = c.state;
  if (!s.scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::BarShrinkage)) return;
  LabelLines label;
  forEachMark(s, [&](std::int32_t bar) {
    const auto p = barPoint(s, bar);
    if (!p) return;
    for (const auto& r : s.scheme.SchemeBeamShrinkage)
      if (r.bar == bar) {
        label.addValue(s, "", r.strain, " %");
        drawLabel(c, p->x, p->y, label);
        return;
      }
  });
}

void DrawTensioningReadout(DrawContext& c) {
  EditorState& s = c.state;
  LabelLines label;
  forEachMark(s, [&](std::int32_t bar) {
    const auto p = barPoint(s, bar);
    if (!p) return;
    for (const auto& r : s.scheme.SchemeTensioning)
      if (r.bar == bar) {
        label.addValue(s, "", r.value, r.kind ? "kN" : "mm");
        drawLabel(c, p->x, p->y, label);
        return;
      }
  });
}

void DrawDisplacementReadout(DrawContext& c) {
  EditorState& s = c.state;
  const auto names = componentNamesFor(s.store.header.kind());
  LabelLines label;
  forEachMark(s, [&](std::int32_t n) {
    const auto p = nodePoint(s, n);
    if (!p) return;
    for (const auto& r : s.scheme.SchemeInitialDisplacements)
      if (r.node == n) {
        const float values[6] = {r.ux, r.uy, r.uz, r.rx, r.ry, r.rz};
        for (std::size_t i = 0; i < 6; ++i)
          if (values[i] != 0) label.addValue(s, names[i] + "=", values[i], i < 3 ? " mm" : "°");
        drawLabel(c, p->x, p->y, label);
        return;
      }
  });
}

void DrawCableReadout(DrawContext& c) {
  EditorState& s = c.state;
  const auto materials = s.store.job.readFirst(files::kMAT, s.store.header.materialCount);
  const auto sections = s.store.job.readFirst(files::kPRZ, s.store.header.sectionCount);
  const auto& bars = s.store.BarTable();
  const auto& nodes = s.store.NodeTable();
  LabelLines label;
  forEachMark(s, [&](std::int32_t bar) {
    const auto p = barPoint(s, bar);
    if (!p || bar > static_cast<std::int32_t>(bars.size())) return;
    const TBarRec& b = bars[static_cast<std::size_t>(bar - 1)];
    if (b.kind == static_cast<std::uint8_t>(BarKind::CableEuler)) {
      if (!materials || !sections || b.material < 1 || b.material > materials->size() || b.section < 1 ||
          b.section > sections->size())
        return;
      const TNodeRec& a = nodes[static_cast<std::size_t>(std::abs(b.firstNode) - 1)];
      const TNodeRec& e = nodes[static_cast<std::size_t>(b.secondNode - 1)];
      const double length = std::hypot(e.x - a.x, e.y - a.y, e.z - a.z);
      if (length <= 0) return;
      const double modulus = (*materials)[b.material - 1u].elasticModulus;
      const TSectionRec& section = (*sections)[b.section - 1u];
      const double factor = std::numbers::pi * std::numbers::pi * modulus / (length * length) * 1e-5;
      const double force = std::min(factor * section.inertiaY, factor * section.inertiaZ);
      label.add("Skr=" + variableValue(s, force, 4) + "kN");
    } else {
      const double limit = b.designLengthOrLimit;
      label.add((limit > 0 ? "Sgr=" : "Sgc=") + variableValue(s, limit, 4) + "kN");
    }
    drawLabel(c, p->x, p->y, label);
  });
}

void DrawRemovedDofReadout(DrawContext& c) {
  EditorState& s = c.state;
  const auto systems = nodalSystemsForDrawing(s);
  LabelLines label;
  forEachMark(s, [&](std::int32_t n) {
    const auto p = nodePoint(s, n);
    if (!p || !nodeVisible(s, n)) return;
    for (const TRemovedDofRec& r : recordsOf(s.boundary.RemovedDofs))
      if (r.node == n) {
        label.add(componentList(r.removed, hasNodalSystem(systems, n)));
        drawLabel(c, p->x, p->y, label);
        return;
      }
  });
}

void DrawDependentNodeReadout(DrawContext& c) {
  EditorState& s = c.state;
  const auto systems = nodalSystemsForDrawing(s);
  LabelLines label;
  forEachMark(s, [&](std::int32_t n) {
    for (const TDependentNodesRec& r : recordsOf(s.boundary.DependentNodePairs)) {
      if (r.nodeA != n && r.nodeB != n) continue;
      const auto a = nodePoint(s, r.nodeA), b = nodePoint(s, r.nodeB), p = nodePoint(s, n);
      if (a && b && p && nodeVisible(s, r.nodeA) && nodeVisible(s, r.nodeB)) {
        setSlotPen(c, 2, 2);
        c.canvas.line(a->x, a->y, b->x, b->y);
        label.add(componentList(r.common, hasNodalSystem(systems, n)));
        drawLabel(c, p->x, p->y, label);
      }
      return;
    }
  });
}

void DrawSubsoilReadout(DrawContext& c) {
  EditorState& s = c.state;
  const ModelKind kind = s.store.header.kind();
  LabelLines label;
  if (s.store.job.exists(files::kWGR.extension())) {
    forEachMark(s, [&](std::int32_t n) {
      const auto p = nodePoint(s, n);
      if (!p) return;
      const auto& k = s.boundary.NodeSpringStiffness;
      const double value = n >= 1 && static_cast<std::size_t>(n) <= k.size() ? k[static_cast<std::size_t>(n - 1)] : 0;
      label.add(variableValue(s, value, 2) + "MPa/m");
      drawLabel(c, p->x, p->y, label, LabelSide::BelowRight);
    });
    return;
  }
  // Records repeating the type number of the one before describe the same
  // type; the k-th kept record is type k.
  std::vector<TSubsoilTypeRec> types;
  if (auto read = s.store.job.readAll(files::kTGR)) {
    int last = -1;
    for (const TSubsoilTypeRec& t : *read) {
      const int number = t.typeNumber;
      if (number == last) continue;
      last = number;
      types.push_back(t);
    }
  }
  const int model = s.store.header.subsoilKind;
  forEachMark(s, [&](std::int32_t element) {
    if (!s.boundary.SubsoilElements) return;
    for (const TSubsoilElementRec& r : *s.boundary.SubsoilElements) {
      if (r.bar != element) continue;
      const int number = r.subsoilType;
      if (number < 1 || static_cast<std::size_t>(number) > types.size()) return;
      const TSubsoilTypeRec& t = types[static_cast<std::size_t>(number - 1)];
      if (model == 1) label.add("Nr=" + std::to_string(number) + "(" + t.description + ")");
      if (model == 2) {
        label.add("E=" + variableValue(s, t.bedding, 2) + "MPa");
        label.add("ni=" + variableValue(s, t.tangentialBedding, 2));
        label.add("ga=" + variableValue(s, f32At(t.raw, 60), 2) + "kN/m3");
        // The fourth line only where it says something: in 3D-object models.
        if (kind == ModelKind::Solid) {
          std::string line = "styczne=" + variableValue(s, t.maxElementLength, 2);
          if (t.friction > 0) line += "Tarcie:" + variableValue(s, t.friction, 4);
          label.add(line);
        }
      }
      if (model == 3) {
        label.add("C=" + variableValue(s, t.bedding, 2) + "MPa/m");
        if (t.tangential) {
          label.add("Styczne:" + variableValue(s, t.tangentialBedding, 4) + "MPa/m");
          if (t.friction > 0) label.add("Tarcie:" + variableValue(s, t.friction, 4));
        }
      }
      if (t.oneSided) label.add("Jstr:" + variableValue(s, t.upperLimit, 4) + "kPa");
      if (t.limited)
        label.add("Gran:" + variableValue(s, t.upperLimit, 4) + "/" + variableValue(s, t.lowerLimit, 4) + "kPa");
      std::optional<ScreenPoint> p;
      if (!hasSurfaceElements(kind)) p = barPoint(s, element);
      else if (isInPlaneSurfaceModel(kind)) {
        const auto a = nodePoint(s, r.nodeA), b = nodePoint(s, r.nodeB);
        if (a && b) p = ScreenPoint{(a->x + b->x) / 2, (a->y + b->y) / 2};
      }
      if (p) drawLabel(c, p->x, p->y, label, LabelSide::BelowRight);
      label.lines.clear();
      if (!isInPlaneSurfaceModel(kind)) return;
    }
  });
}

}  // namespace tarvo
