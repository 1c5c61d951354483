#pragma once
// Figures for the section program's engine and window tests: rectangles,
// polygons and records holding them, in mm.

#include <cmath>
#include <numbers>
#include <vector>

#include "deded/engine/section_state.h"

namespace tarvo::deded::test {

// Counter-clockwise corners of the rectangle [x0, x1] × [y0, y1].
inline std::vector<SectionPoint> rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline std::vector<SectionPoint> reversed(std::vector<SectionPoint> points) {
  return {points.rbegin(), points.rend()};
}

// Regular n-gon of circumradius r about (cx, cy), counter-clockwise.
inline std::vector<SectionPoint> regularPolygon(int n, double r, double cx = 0, double cy = 0) {
  std::vector<SectionPoint> points;
  for (int k = 0; k < n; ++k) {
    const double phi = 2 * std::numbers::pi * k / n;
    points.push_back({cx + r * std::cos(phi), cy + r * std::sin(phi)});
  }
  return points;
}

// A record whose outline slots hold the vertices and then a closing slot
// (a copy of the first vertex unless given), and whose hole holds `hole`.
inline TSectionFileRec figureRecord(const std::vector<SectionPoint>& outline,
                                    const std::vector<SectionPoint>& hole = {}) {
  TSectionFileRec rec;
  for (std::size_t k = 0; k < outline.size(); ++k) rec.Outline[k] = outline[k];
  rec.Outline[outline.size()] = outline.front();
  rec.OutlineCount = static_cast<std::int32_t>(outline.size() + 1);
  for (std::size_t k = 0; k < hole.size(); ++k) rec.Hole[k] = hole[k];
  rec.HoleCount = static_cast<std::int32_t>(hole.size());
  return rec;
}

// A state whose record 0 is the figure, on the given page.
inline SectionState singleFigure(const TSectionFileRec& rec, SectionPage page = SectionPage::Shapes) {
  SectionState state;
  state.SectionFigures[0] = rec;
  state.SectionFigures[0].Page = pageCode(page);
  state.PageState = pageCode(page);
  return state;
}

}  // namespace tarvo::deded::test
