#include "vavez/window/drawing/distributed_loads.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

constexpr int kIceKind = 3;
constexpr int kWindKind = 4;

bool barOnScreen(const DrawContext& c, std::int32_t bar) {
  const EditorState& s = c.state;
  return bar >= 1 && bar <= s.store.header.barCount && IsBarOnScreen(s.view, tablesOf(s), c.width, c.height, bar);
}

bool switchedOff(const EditorState& s, std::int32_t bar) {
  const auto& off = s.data.BarSwitchedOffInScheme;
  return bar >= 1 && static_cast<std::size_t>(bar) <= off.size() && off[static_cast<std::size_t>(bar - 1)] != 0;
}

const TBarRec& barOf(const EditorState& s, std::int32_t bar) { return s.store.BarTable()[static_cast<std::size_t>(bar - 1)]; }

std::pair<ScreenPoint, ScreenPoint> ends(const EditorState& s, std::int32_t bar) {
  const TBarRec& b = barOf(s, bar);
  return {s.view.NodeScreenPoints[static_cast<std::size_t>(b.firstNode - 1)],
          s.view.NodeScreenPoints[static_cast<std::size_t>(b.secondNode - 1)]};
}

// V × B, or V when the bar's axes cannot be formed.
Mat3 barScreenAxes(const EditorState& s, std::int32_t bar, bool* formed = nullptr) {
  const Mat3 v = viewMatrixOf(s.store.header);
  Mat3 b;
  const bool ok = GetBarLocalAxes(barOf(s, bar), s.store.NodeTable(), s.store.DirectionPoints(), b);
  if (formed) *formed = ok;
  return ok ? v * b : v;
}

int ordinateStep(const DrawContext& c) {
  return c.onPaper() ? roundToScreen(1.5 * c.state.output.OutputPixelsPerMm) : 4;
}
int temperatureLength(const DrawContext& c) {
  return c.onPaper() ? roundToScreen(8 * c.state.output.OutputPixelsPerMm) : 20;
}

void ordinate(DrawContext& c, ScreenPoint p, const Mat3& m, int column, double length) {
  if (length == 0) return;
  DrawVectorSymbol(c, p.x, p.y, length, m(0, column), m(1, column), 0, {});
}

int lineLoadPen(int typeKind, ModelKind modelKind) {
  switch (typeKind) {
    case 1: return 3;
    case 2: return 5;
    case kIceKind: return 6;
    case kWindKind: return modelKind == ModelKind::Grillage ? 3 : 7;
    default: return 7;  // general line loads and unknown kinds
  }
}

double at(float start, float end, double xi) { return start + (end - start) * xi; }

// Types of <job>.TYL read on first use and kept for the call; one that
// cannot be read counts as all zeros.
class TypeCache {
 public:
  explicit TypeCache(const JobFiles& job) {
    auto read = job.readAll(files::kTYL);
    if (read) types_ = std::move(*read);
  }
  const TLineLoadTypeRec& operator()(std::int32_t number) const {
    if (number < 1 || static_cast<std::size_t>(number) > types_.size()) return zero_;
    return types_[static_cast<std::size_t>(number - 1)];
  }

 private:
  std::vector<TLineLoadTypeRec> types_;
  TLineLoadTypeRec zero_;
};

}  // namespace

void stepAlongBar(ScreenPoint a, ScreenPoint b, int step, const std::function<void(ScreenPoint, double)>& symbol) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const int p = roundToScreen(std::hypot(dx, dy));
  if (p == 0 || step <= 0) return;
  for (int s = 0; s <= p; s += step)
    symbol({a.x + roundToScreen(s * dx / p), a.y + roundToScreen(s * dy / p)}, static_cast<double>(s) / p);
}

void DrawLineLoads(DrawContext& c) {
  EditorState& s = c.state;
  const JobFiles& job = s.store.job;
  auto& loads = s.scheme.SchemeBeamLineLoads;
  if (!job.exists(files::kTYL.extension())) return;
  if (loads.empty()) {
    if (!job.exists(files::kLIB.extension())) return;
    (void)fillSchemeList(job, files::kLIB, s.data.CurrentScheme, loads);
    const auto typeCount = job.typed(files::kTYL).count();
    if (typeCount)
      std::erase_if(loads, [&](const TLineLoadRec& r) { return r.type < 1 || static_cast<std::size_t>(r.type) > *typeCount; });
  }
  if (loads.empty()) return;
  std::vector<double> perimeter;
  if (s.store.header.sectionCount > 0)
    if (auto sections = job.readFirst(files::kPRZ, s.store.header.sectionCount))
      for (const TSectionRec& p : *sections) perimeter.push_back(p.perimeter);
  const TypeCache type(job);
  auto iceWeight = [&](const TLineLoadRec& r) -> std::optional<double> {
    const int section = barOf(s, r.bar).section;
    if (perimeter.empty() || section < 1 || static_cast<std::size_t>(section) > perimeter.size()) return std::nullopt;
    const TLineLoadTypeRec& t = type(r.type);
    return perimeter[static_cast<std::size_t>(section - 1)] / 100 * t.endForce[0] * t.endForce[1];
  };
  auto drawn = [&](const TLineLoadRec& r) { return !switchedOff(s, r.bar) && barOnScreen(c, r.bar); };
  // Every type but ice is scaled by the largest value the drawn loads reach
  // at their bars' ends, so no arrow is longer than the reference length.
  double fmax = 0, mmax = 0;
  for (const TLineLoadRec& r : loads) {
    if (!drawn(r)) continue;
    const TLineLoadTypeRec& t = type(r.type);
    if (t.kind == kIceKind) {
      if (auto q = iceWeight(r))
        for (float factor : t.startForce) fmax = std::max(fmax, std::fabs(*q * factor));
      continue;
    }
    for (double xi : {static_cast<double>(r.a), static_cast<double>(r.b)})
      for (std::size_t k = 0; k < 3; ++k) {
        fmax = std::max(fmax, std::fabs(at(t.startForce[k], t.endForce[k], xi)));
        mmax = std::max(mmax, std::fabs(at(t.startMoment[k], t.endMoment[k], xi)));
      }
  }
  const int ll = lineLoadSymbolLength(c);
  const int step = c.onPaper() ? roundToScreen(1.5 * s.output.OutputPixelsPerMm) : 6;
  const Mat3 v = viewMatrixOf(s.store.header);
  for (const TLineLoadRec& r : loads) {
    if (!drawn(r)) continue;
    const TLineLoadTypeRec& t = type(r.type);
    SetDrawStyle(c, 1, c.slot(lineLoadPen(t.kind, s.store.header.kind())), PenStyle::Solid, 8, c.slot(2), {},
                 c.background, BrushStyle::Solid);
    const Mat3 m = t.kind == kWindKind ? barScreenAxes(s, r.bar) : v;
    const auto [a, b] = ends(s, r.bar);
    if (t.kind == kIceKind) {
      const auto q = iceWeight(r);
      if (q && fmax > 0)
        stepAlongBar(a, b, step, [&](ScreenPoint p, double) {
          for (int k = 0; k < 3; ++k) {
            const double factor = t.startForce[static_cast<std::size_t>(k)];
            if (factor != 0) DrawVectorSymbol(c, p.x, p.y, factor * *q / fmax * ll, m(0, k), m(1, k), 1, {});
          }
        });
    } else {
      stepAlongBar(a, b, step, [&](ScreenPoint p, double f) {
        const double xi = r.a + (r.b - r.a) * f;
        for (int k = 0; k < 3; ++k) {
          const auto i = static_cast<std::size_t>(k);
          if (fmax > 0 && (t.startForce[i] != 0 || t.endForce[i] != 0))
            DrawVectorSymbol(c, p.x, p.y, at(t.startForce[i], t.endForce[i], xi) / fmax * ll, m(0, k), m(1, k), 1, {});
        }
        for (int k = 0; k < 3; ++k) {
          const auto i = static_cast<std::size_t>(k);
          if (mmax > 0 && (t.startMoment[i] != 0 || t.endMoment[i] != 0))
            DrawVectorSymbol(c, p.x, p.y, at(t.startMoment[i], t.endMoment[i], xi) / mmax * ll, m(0, k), m(1, k), 2, {});
        }
      });
    }
    if (r.type == s.scheme.ChosenTypeNumber) {
      ++s.scheme.ShownTypeBarCount;
      setSlotPen(c, 3, 3);
      c.canvas.line(a.x, a.y, b.x, b.y);
    }
  }
}

void DrawNodeTemperatures(DrawContext& c) {
  EditorState& s = c.state;
  auto& list = s.scheme.SchemeNodeTemperatures;
  if (s.store.header.kind() == ModelKind::Solid) {
    // Model kind 10 edits its pairs (.TEO); the first temperature of each is
    // drawn, and read out and listed from this copy.
    auto& pairs = s.scheme.SchemeNodeTemperaturePairs;
    (void)fillSchemeList(s.store.job, files::kTEO, s.data.CurrentScheme, pairs);
    list.clear();
    for (const auto& p : pairs) list.push_back({p.node, p.scheme, p.temperature1});
  } else {
    (void)fillSchemeList(s.store.job, files::kTEW, s.data.CurrentScheme, list);
  }
  if (list.empty()) return;
  const std::int32_t nodeCount = s.store.header.nodeCount;
  std::vector<double> t(static_cast<std::size_t>(std::max(nodeCount, 0)), 0.0);
  double tmax = 0;
  const auto& visible = s.store.NodeVisible();
  for (const auto& r : list) {
    if (r.node < 1 || r.node > nodeCount) continue;
    t[r.node - 1u] = r.temperature;
    if (static_cast<std::size_t>(r.node) <= visible.size() && visible[r.node - 1u])
      tmax = std::max(tmax, std::fabs(static_cast<double>(r.temperature)));
  }
  if (tmax == 0) return;
  const int lt = temperatureLength(c), step = ordinateStep(c);
  for (std::int32_t bar = 1; bar <= static_cast<std::int32_t>(s.store.BarTable().size()); ++bar) {
    if (switchedOff(s, bar) || !barOnScreen(c, bar)) continue;
    const TBarRec& b = barOf(s, bar);
    const double t1 = t[b.firstNode - 1u], t2 = t[b.secondNode - 1u];
    if (t1 == 0 && t2 == 0) continue;
    const Mat3 m = barScreenAxes(s, bar);
    const auto [a, e] = ends(s, bar);
    stepAlongBar(a, e, step, [&](ScreenPoint p, double f) {
      const double value = t1 + (t2 - t1) * f;
      setSlotPen(c, value > 0 ? 3 : 2, 1);
      ordinate(c, p, m, 1, value / tmax * lt);
    });
  }
}

void DrawTemperatureIncrements(DrawContext& c) {
  EditorState& s = c.state;
  auto& list = s.scheme.SchemeBeamIncrements;
  (void)fillSchemeList(s.store.job, files::kTEB, s.data.CurrentScheme, list);
  std::map<std::int32_t, std::pair<double, double>> byBar;
  for (const auto& r : list)
    if (barOnScreen(c, r.bar)) byBar[r.bar] = {r.increment1, r.increment2};
  double dmax = 0;
  for (const auto& [bar, d] : byBar) dmax = std::max({dmax, std::fabs(d.first), std::fabs(d.second)});
  if (dmax == 0) return;
  const int lt = temperatureLength(c), step = ordinateStep(c);
  for (const auto& [bar, d] : byBar) {
    const Mat3 m = barScreenAxes(s, bar);
    const auto [a, e] = ends(s, bar);
    stepAlongBar(a, e, step, [&](ScreenPoint p, double) {
      const double values[2] = {d.first, d.second};
      for (int k = 0; k < 2; ++k) {
        if (values[k] == 0) continue;
        setSlotPen(c, values[k] > 0 ? 6 : 7, 1);
        ordinate(c, p, m, k + 1, -values[k] / dmax * lt);
      }
    });
  }
}

namespace {

// Shrinkage and tensioning: one ordinate along y' per step, drawn also on
// bars the scheme switches off.
template <typename Record, typename Value>
void drawBarOrdinates(DrawContext& c, const std::vector<Record>& list, int slot, Value value) {
  double vmax = 0;
  for (const Record& r : list)
    if (barOnScreen(c, r.bar)) vmax = std::max(vmax, std::fabs(static_cast<double>(value(r))));
  if (vmax == 0) return;
  const int ll = lineLoadSymbolLength(c), step = ordinateStep(c);
  for (const Record& r : list) {
    if (!barOnScreen(c, r.bar)) continue;
    setSlotPen(c, slot, 1);
    const Mat3 m = barScreenAxes(c.state, r.bar);
    const auto [a, e] = ends(c.state, r.bar);
    stepAlongBar(a, e, step, [&](ScreenPoint p, double) { ordinate(c, p, m, 1, value(r) / vmax * ll); });
  }
}

}  // namespace

void DrawShrinkage(DrawContext& c) {
  EditorState& s = c.state;
  (void)fillSchemeList(s.store.job, files::kSKB, s.data.CurrentScheme, s.scheme.SchemeBeamShrinkage);
  drawBarOrdinates(c, s.scheme.SchemeBeamShrinkage, 7, [](const TShrinkageRec& r) { return r.strain; });
}

void DrawTensioning(DrawContext& c) {
  EditorState& s = c.state;
  (void)fillSchemeList(s.store.job, files::kMON, s.data.CurrentScheme, s.scheme.SchemeTensioning);
  drawBarOrdinates(c, s.scheme.SchemeTensioning, 6, [](const TTensioningRec& r) { return r.value; });
}

}  // namespace tarvo
