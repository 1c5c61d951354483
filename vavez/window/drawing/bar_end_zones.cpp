#include "vavez/window/drawing/bar_end_zones.h"

#include <cmath>
#include <optional>
#include <utility>

#include "jobfiles/bound_files.h"
#include "vavez/window/drawing/bar_ends.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kFirstZoneCode = 101;

// The zone an end code names; a record beyond the file's end reads as the
// first. Nothing without records.
std::optional<TBarEndRec> zoneOf(const std::vector<TBarEndRec>& zones, std::uint8_t code) {
  if (zones.empty()) return std::nullopt;
  const std::size_t n = static_cast<std::size_t>(code - 100);
  return zones[n <= zones.size() ? n - 1 : 0];
}

bool tooLong(double zone, double barLength) { return zone != 0 && zone >= barLength / 4; }

std::vector<TBarEndRec> readZones(const EditorState& s) {
  if (!s.store.job.exists(files::kKON.extension())) return {};
  auto read = s.store.job.readAll(files::kKON);
  return read ? *read : std::vector<TBarEndRec>{};
}

// Calls `visit` with each shown bar on the screen and the zones at its ends.
template <typename F>
void forEachZone(const EditorState& s, int width, int height, F visit) {
  const auto& bars = s.store.BarTable();
  const ViewTables tables = tablesOf(s);
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.firstNode <= 0 || !IsBarOnScreen(s.view, tables, width, height, b)) continue;
    for (int end = 0; end < 2; ++end)
      if ((end == 0 ? bar.firstEndCode : bar.secondEndCode) >= kFirstZoneCode) visit(b, bar, end);
  }
}

}  // namespace

void DrawBarEnds(DrawContext& c) {
  EditorState& s = c.state;
  const std::vector<TBarEndRec> zones = readZones(s);
  if (zones.empty()) return;
  const int half = c.onPaper() ? roundToScreen(s.symbols.IkonaPrg * s.output.OutputPixelsPerMm / 2)
                               : 2 * s.symbols.IkonaPrg;
  // A zone of no length stands at the shortened end, whatever "Skurczone" says.
  const bool shortened = std::exchange(s.display.Skurczone, true);
  const auto& points = s.view.NodeScreenPoints;
  forEachZone(s, c.width, c.height, [&](std::int32_t b, const TBarRec& bar, int end) {
    const auto zone = zoneOf(zones, end == 0 ? bar.firstEndCode : bar.secondEndCode);
    if (!zone) return;
    ScreenPoint mark;
    if (zone->length != 0) {
      const double length = barLength(s, bar);
      if (tooLong(zone->length, length)) return;
      const ScreenPoint p1 = points[static_cast<std::size_t>(bar.firstNode - 1)];
      const ScreenPoint p2 = points[static_cast<std::size_t>(bar.secondNode - 1)];
      const ScreenPoint mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
      const ScreenPoint node = end == 0 ? p1 : p2;
      const double f = (length / 2 - zone->length) / (length / 2);
      mark = {mid.x + roundToScreen(f * (node.x - mid.x)), mid.y + roundToScreen(f * (node.y - mid.y))};
    } else {
      const auto ends = GetBarScreenEnds(c, b);
      if (!ends) return;
      mark = end == 0 ? ends->p1 : ends->p2;
    }
    SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.slot(3), {}, c.slot(8), BrushStyle::Solid);
    c.canvas.rectangle(mark.x - half, mark.y - half, mark.x + half, mark.y + half);
  });
  s.display.Skurczone = shortened;
}

std::vector<std::int32_t> removeEndZonesInShortBars(EditorState& s, UserInterface& ui, int width, int height) {
  std::vector<std::int32_t> changed;
  if (!s.display.PokazKonce || s.view.NodeScreenPoints.empty()) return changed;
  const std::vector<TBarEndRec> zones = readZones(s);
  if (zones.empty()) return changed;
  std::vector<std::pair<std::int32_t, int>> cleared;
  forEachZone(s, width, height, [&](std::int32_t b, const TBarRec& bar, int end) {
    const auto zone = zoneOf(zones, end == 0 ? bar.firstEndCode : bar.secondEndCode);
    if (zone && tooLong(zone->length, barLength(s, bar))) cleared.push_back({b, end});
  });
  if (cleared.empty()) return changed;
  auto bars = s.store.editableBars();
  for (auto [b, end] : cleared) {
    TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    (end == 0 ? bar.firstEndCode : bar.secondEndCode) = 0;
    if (changed.empty() || changed.back() != b) changed.push_back(b);
  }
  s.store.setModelChanged();
  showError(ui, "Końce w zbyt krótkich elementach", "zostały usunięte");
  return changed;
}

}  // namespace tarvo
