#include "vavez/window/drawing/hinge_layers.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/layer_style.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

constexpr int kZoneCodeBase = 100;

bool isHingeCode(int code) { return code >= 1 && code <= 99; }

// One record of a job file, read again only when another number is asked
// for. A failed read is not kept, so a later call reports it again.
template <typename T>
class LastRecord {
 public:
  explicit LastRecord(TypedFile<T> file) : file_(std::move(file)) {}
  const TypedFile<T>& file() const { return file_; }
  std::optional<T> get(std::int32_t number) {
    if (number != number_) {
      auto read = file_.read(static_cast<std::size_t>(number - 1));
      if (!read) return std::nullopt;
      record_ = *read;
      number_ = number;
    }
    return record_;
  }

 private:
  TypedFile<T> file_;
  std::int32_t number_ = 0;
  T record_{};
};

// "Skurczone" as the layer needs it, given back as it was.
class ShortenedView {
 public:
  explicit ShortenedView(EditorState& s) : s_(s), was_(s.display.Skurczone) {}
  ~ShortenedView() { s_.display.Skurczone = was_; }
  void set(bool on) { s_.display.Skurczone = on; }

 private:
  EditorState& s_;
  bool was_;
};

bool tooShortFor(double length, double distance) { return distance != 0 && length / 4 <= distance; }

// The hinge types of the job as DrawHinges reads them: a number beyond the
// file's end reads as type 1.
class HingeTypes {
 public:
  explicit HingeTypes(const EditorState& s) : last_(s.store.job.typed(files::kTYG)) {
    if (!last_.file().exists()) return;
    auto count = last_.file().count();
    if (count) count_ = static_cast<std::int32_t>(*count);
  }
  bool present() const { return count_ > 0; }
  std::optional<THingeTypeRec> get(int code) { return last_.get(code > count_ ? 1 : code); }

 private:
  LastRecord<THingeTypeRec> last_;
  std::int32_t count_ = 0;
};

std::optional<ScreenPoint> screenPointOf(const EditorState& s, std::int32_t node) {
  const auto& points = s.view.NodeScreenPoints;
  const std::int32_t n = std::abs(node);
  if (n < 1 || static_cast<std::size_t>(n) > points.size()) return std::nullopt;
  return points[static_cast<std::size_t>(n - 1)];
}

void drawAxisArrows(DrawContext& c, ScreenPoint p, const Mat3& m, const std::array<bool, 3>& shown) {
  static const std::array<const char*, 3> kNames{"x`", "y`", "z`"};
  const int length = axisArrowLength(c);
  for (int k = 0; k < 3; ++k)
    if (shown[static_cast<std::size_t>(k)])
      DrawVectorSymbol(c, p.x, p.y, length, m(0, k), m(1, k), 1, kNames[static_cast<std::size_t>(k)]);
}

std::optional<Mat3> screenAxesOf(const EditorState& s, std::int32_t bar) {
  Mat3 axes;
  const TBarRec& b = s.store.BarTable()[static_cast<std::size_t>(bar - 1)];
  if (!GetBarLocalAxes(b, s.store.NodeTable(), s.store.DirectionPoints(), axes)) return std::nullopt;
  return viewMatrixOf(s.store.header) * axes;
}

std::string hingeTitle(const DrawContext& c, int code, const THingeTypeRec& type) {
  static const std::map<int, const char*> kNamed{
      {1, "Belkowy"}, {2, "Kulowy"}, {3, "Teleskopowy"}, {5, "Ślizgowy"}, {6, "Płytowy"}};
  const std::string number = std::to_string(code) + ".";
  if (auto named = kNamed.find(type.hingeKind); named != kNamed.end())
    return number + translatedLabel(c, named->second, "");
  if (type.hingeKind != 7 && type.hingeKind != 8) return {};
  static const std::array<const char*, 6> kLocal{"x/", "y/", "z/", "xx/", "yy/", "zz/"};
  static const std::array<const char*, 6> kGlobal{"X/", "Y/", "Z/", "Xx/", "Yy/", "Zz/"};
  std::string s = type.hingeKind == 7 ? "Def(" : translatedLabel(c, "Obiektowy", "(");
  int released = 0;
  for (std::size_t k = 0; k < 6; ++k)
    if (type.releases[k] != 0) {
      s += type.hingeKind == 7 ? kLocal[k] : kGlobal[k];
      ++released;
    }
  if (released == 0)
    s = "Sztywny";
  else if (released == 6)
    s = "Przerwa";
  else
    s.pop_back();
  return number + s + ")";
}

std::vector<std::string> hingeLines(const DrawContext& c, int code, const THingeTypeRec& type) {
  const EditorState& s = c.state;
  const NumberFormat format = labelFormatOf(s);
  std::vector<std::string> lines{hingeTitle(c, code, type)};
  if (type.distance > 0) AddLabelLine(lines, "D=", "m", type.distance, format);
  for (std::size_t k = 0; k < 3; ++k)
    if (type.capacities[k] > 0) AddLabelLine(lines, s.ComponentNames[k] + "=", "kN", type.capacities[k], format);
  for (std::size_t k = 3; k < 6; ++k)
    if (type.capacities[k] > 0) AddLabelLine(lines, s.ComponentNames[k] + "=", "kNm", type.capacities[k], format);
  return lines;
}

void drawEndZones(DrawContext& c, ShortenedView& shortened) {
  EditorState& s = c.state;
  shortened.set(true);
  LastRecord<TBarEndRec> zones(s.store.job.typed(files::kKON));
  NumberFormat format = labelFormatOf(s);
  auto variable = [&](double v) { return FormatReal(RealMode::Variable, 0, v, 4, format); };
  const auto& bars = s.store.BarTable();
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    const std::int32_t bar = mark.item;
    if (bar < 1 || static_cast<std::size_t>(bar) > bars.size()) continue;
    const TBarRec& b = bars[static_cast<std::size_t>(bar - 1)];
    const std::array<int, 2> codes{b.firstEndCode, b.secondEndCode};
    for (std::size_t j = 0; j < 2; ++j) {
      if (codes[j] <= kZoneCodeBase) continue;
      slotStyle(c, 1, 2, 2, c.background);
      const auto& mids = s.view.BarMidPoints;
      if (auto m = screenAxesOf(s, bar); m && static_cast<std::size_t>(bar) <= mids.size())
        drawAxisArrows(c, mids[static_cast<std::size_t>(bar - 1)], *m, {false, true, true});
      const auto zone = zones.get(codes[j] - kZoneCodeBase);
      const auto ends = GetBarScreenEnds(c, bar);
      if (!zone || !ends) continue;
      std::vector<std::string> lines{translatedLabel(c, "Odległość", ": ") + variable(zone->length) + "m"};
      if (zone->multiplierY != 0) lines.push_back(translatedLabel(c, "Wokół y`", ": ") + variable(zone->multiplierY) + "x");
      if (zone->multiplierZ != 0) lines.push_back(translatedLabel(c, "Wokół z`", ": ") + variable(zone->multiplierZ) + "x");
      const ScreenPoint p = j == 0 ? ends->p1 : ends->p2;
      drawLabel(c, p.x, p.y, lines, {.right = true, .below = false});
    }
  }
}

// Up to four labels at one node go to its four corners in turn; the fifth
// and later ones stay above right.
LabelPlacement cornerFor(int count) {
  switch (count) {
    case 0: return {.right = false, .below = true};
    case 1: return {.right = true, .below = true};
    case 2: return {.right = false, .below = false};
    default: return {.right = true, .below = false};
  }
}

void drawHingeLabels(DrawContext& c, ShortenedView& shortened) {
  EditorState& s = c.state;
  std::map<std::int32_t, int> perNode;
  LastRecord<THingeTypeRec> types(s.store.job.typed(files::kTYG));
  const auto& bars = s.store.BarTable();
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    const std::int32_t bar = mark.item;
    if (bar < 1 || static_cast<std::size_t>(bar) > bars.size()) continue;
    const TBarRec b = bars[static_cast<std::size_t>(bar - 1)];
    const std::array<int, 2> codes{b.firstEndCode, b.secondEndCode};
    const std::array<std::int32_t, 2> nodes{std::abs(b.firstNode), b.secondNode};
    for (std::size_t j = 0; j < 2; ++j) {
      if (!isHingeCode(codes[j])) continue;
      const auto type = types.get(codes[j]);
      if (!type) continue;
      s.data.hingeTypeTemplate = *type;
      if (type->hingeKind < 8) {
        shortened.set(true);
        const auto ends = GetBarScreenEnds(c, bar);
        const auto m = screenAxesOf(s, bar);
        slotStyle(c, 1, 2, 2, c.background);
        const auto& r = type->releases;
        if (ends && m)
          drawAxisArrows(c, j == 0 ? ends->p1 : ends->p2, *m,
                         {r[0] != 0 || r[3] != 0, r[1] != 0 || r[4] != 0, r[2] != 0 || r[5] != 0});
      }
      const auto p = screenPointOf(s, nodes[j]);
      if (!p) continue;
      int& count = perNode[nodes[j]];
      drawLabel(c, p->x, p->y, hingeLines(c, codes[j], *type), cornerFor(count));
      ++count;
    }
  }
}

}  // namespace

void DrawHinges(DrawContext& c) {
  EditorState& s = c.state;
  const int r = symbolSize(c, s.symbols.IkonaPrg, 4);
  slotStyle(c, 1, 1, 3, c.slot(8));
  const auto& bars = s.store.BarTable();
  if (!bars.empty()) {
    const ViewTables tables = tablesOf(s);
    ShortenedView shortened(s);
    shortened.set(false);
    for (std::int32_t b : s.pick.WorkingNodes)
      if (IsBarOnScreen(s.view, tables, c.width, c.height, b))
        if (auto e = GetBarScreenEnds(c, b)) c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
    shortened.set(true);
    auto hingeStyle = [&] { slotStyle(c, 1, 7, 3, c.slot(8)); };
    hingeStyle();
    HingeTypes types(s);
    for (std::int32_t b = 1; types.present() && b <= static_cast<std::int32_t>(bars.size()); ++b) {
      const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
      if (bar.firstNode <= 0 || !IsBarOnScreen(s.view, tables, c.width, c.height, b)) continue;
      const auto ends = GetBarScreenEnds(c, b);
      const auto n1 = screenPointOf(s, bar.firstNode), n2 = screenPointOf(s, bar.secondNode);
      if (!ends || !n1 || !n2) continue;
      const std::array<int, 2> codes{bar.firstEndCode, bar.secondEndCode};
      for (std::size_t j = 0; j < 2; ++j) {
        if (!isHingeCode(codes[j])) continue;
        const auto type = types.get(codes[j]);
        if (!type) continue;
        const double d = type->distance;
        ScreenPoint at = j == 0 ? ends->p1 : ends->p2;
        if (d != 0) {
          const double length = barLength(s, bar);
          if (tooShortFor(length, d)) continue;
          const ScreenPoint mid{(n1->x + n2->x) / 2, (n1->y + n2->y) / 2};
          const ScreenPoint node = j == 0 ? *n1 : *n2;
          const double f = (length / 2 - d) / (length / 2);
          at = {mid.x + roundToScreen(f * (node.x - mid.x)), mid.y + roundToScreen(f * (node.y - mid.y))};
        }
        if (s.data.HingeTypeHighlight && s.data.CurrentHingeType > 0 && codes[j] == s.data.CurrentHingeType) {
          slotStyle(c, 1, 3, 3, c.slot(8));
          c.canvas.rectangle(at.x - 5, at.y - 5, at.x + 5, at.y + 5);
          hingeStyle();
        } else {
          c.canvas.ellipse(at.x - r, at.y - r, at.x + r, at.y + r);
        }
      }
    }
  }
  if (s.data.NodalHinges.empty()) return;
  slotStyle(c, 1, 2, 3, c.background);
  const auto& visible = s.store.NodeVisible();
  const auto used = std::min<std::size_t>(s.data.NodalHinges.size(),
                                          static_cast<std::size_t>(std::max(0, s.store.header.oldNodeHingeCount)));
  for (std::size_t i = 0; i < used; ++i) {
    const std::int32_t node = s.data.NodalHinges[i];
    if (node < 1 || static_cast<std::size_t>(node) > visible.size() || !visible[static_cast<std::size_t>(node - 1)])
      continue;
    if (auto p = screenPointOf(s, node)) c.canvas.rectangle(p->x - r, p->y - r, p->x + r, p->y + r);
  }
}

void DrawHingeReadout(DrawContext& c) {
  EditorState& s = c.state;
  if (s.pickData.ReadoutMarks.empty()) return;
  ShortenedView shortened(s);
  if (s.display.PokazKonce) drawEndZones(c, shortened);
  drawHingeLabels(c, shortened);
}

std::vector<std::int32_t> removeHingesInShortBars(EditorState& s, UserInterface& ui, int width, int height) {
  std::vector<std::int32_t> changed;
  if (!s.display.PrzegubyPokaz || s.view.NodeScreenPoints.empty()) return changed;
  HingeTypes types(s);
  if (!types.present()) return changed;
  const ViewTables tables = tablesOf(s);
  auto bars = s.store.editableBars();
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.firstNode <= 0 || !IsBarOnScreen(s.view, tables, width, height, b)) continue;
    const double length = barLength(s, bar);
    bool cleared = false;
    for (std::uint8_t* code : {&bar.firstEndCode, &bar.secondEndCode}) {
      if (!isHingeCode(*code)) continue;
      const auto type = types.get(*code);
      if (type && tooShortFor(length, type->distance)) {
        *code = 0;
        cleared = true;
      }
    }
    if (cleared) changed.push_back(b);
  }
  if (changed.empty()) return changed;
  s.store.setModelChanged();
  showError(ui, "Przeguby w zbyt krótkich elementach", "zostały usunięte");
  return changed;
}

}  // namespace tarvo
