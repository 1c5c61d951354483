#include "vavez/window/drawing/bar_ends.h"

#include <cmath>

namespace tarvo {

std::optional<BarScreenEnds> GetBarScreenEnds(const DrawContext& c, std::int32_t bar) {
  const auto& bars = c.state.store.BarTable();
  const auto& points = c.state.view.NodeScreenPoints;
  if (bar < 1 || static_cast<std::size_t>(bar) > bars.size()) return std::nullopt;
  const TBarRec& b = bars[static_cast<std::size_t>(bar - 1)];
  auto pointOf = [&](std::int32_t node) -> std::optional<ScreenPoint> {
    if (node < 1 || static_cast<std::size_t>(node) > points.size()) return std::nullopt;
    return points[static_cast<std::size_t>(node - 1)];
  };
  const auto p1 = pointOf(b.firstNode), p2 = pointOf(b.secondNode);
  if (!p1 || !p2) return std::nullopt;
  BarScreenEnds ends{*p1, *p2};
  if (c.state.display.Skurczone) {
    const int s = symbolSize(c, c.state.symbols.IkonaPrg, 4);
    const int dx = ends.p1.x - ends.p2.x, dy = ends.p1.y - ends.p2.y;
    const double length = std::hypot(dx, dy);
    if (length > 0) {
      const int ox = roundToScreen(s * dx / length), oy = roundToScreen(s * dy / length);
      ends.p2 = {ends.p2.x + ox, ends.p2.y + oy};
      ends.p1 = {ends.p1.x - ox, ends.p1.y - oy};
    }
  }
  return ends;
}

}  // namespace tarvo
