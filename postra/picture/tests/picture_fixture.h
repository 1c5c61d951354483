#pragma once
// A portal frame in the XZ plane held in memory with its screen points set
// by hand, so a layer's marks can be checked against coordinates worked out
// on paper: node n of (0,0,0), (0,0,3), (4,0,3), (4,0,0) stands at
// x = 100 + 50 X, y = 300 - 50 Z in a 400 x 400 picture; bars 1-2, 2-3,
// 3-4; both feet clamped.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <string>
#include <vector>

#include "common/picture/view_math.h"
#include "platform/widgets/canvas.h"
#include "postra/core/state/results_state.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo::test {

inline constexpr int kPictureSize = 400;

inline ResultsState portalInMemory() {
  ResultsState s;
  TJobHeaderRec& h = s.JobHeader;
  h.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
  SetViewDirection(h, ViewDirectionKind::Projection, 2);
  h.nodeCount = 4;
  h.calcNodeCount = 4;
  h.barCount = 3;
  h.activeBarCount = 3;
  h.supportCount = 2;
  h.elasticSupportCount = 2;
  h.schemeCount = 2;
  h.screenDecimals = 255;
  h.fillFactor = 0.85f;
  s.settings.DecimalPoint = true;
  ResultsModel& m = s.model;
  m.CalcNodes = {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}};
  m.NodeIndexOfNumber = {0, 1, 2, 3, 4};
  m.BarIndexOfNumber = {0, 1, 2, 3};
  m.CalcBarNumbers = {1, 2, 3};
  for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}}) {
    TBarRec bar;
    bar.firstNode = a;
    bar.secondNode = b;
    m.CalcBars.push_back(bar);
  }
  m.NodeVisible.assign(4, 1);
  m.NodePickable.assign(4, 1);
  m.BarVisible.assign(3, 1);
  m.BarPickable.assign(3, 1);
  for (std::int32_t node : {1, 4}) {
    TSupportRec support;
    support.node = node;
    support.fixed = {1, 1, 1, 1, 1, 1};
    m.Supports.push_back(support);
  }
  ViewState& v = s.picture.view;
  for (const Vec3& p : m.CalcNodes)
    v.NodeScreenPoints.push_back({100 + static_cast<int>(50 * p.x), 300 - static_cast<int>(50 * p.z)});
  v.BarMidPoints = {{100, 225}, {200, 150}, {300, 225}};
  s.variants.VariantNames = {"Wiatr", "Ciężar"};
  s.variants.PlusFactors = {1.2, 1.35};
  s.variants.MinusFactors = {0.9, 1.35};
  return s;
}

inline ResultsDrawContext contextOn(Canvas& canvas, const ResultsState& s,
                                    OutputTarget target = OutputTarget::Screen) {
  PictureOutput output;
  output.target = target;
  return makeResultsDrawContext(canvas, s, output, nullptr, kPictureSize, kPictureSize);
}

// What one layer draws of the state on the output.
inline RecordingCanvas drawnBy(const ResultsState& s, void (*layer)(ResultsDrawContext&),
                               OutputTarget target = OutputTarget::Screen) {
  RecordingCanvas canvas;
  ResultsDrawContext c = contextOn(canvas, s, target);
  layer(c);
  return canvas;
}

inline std::vector<std::string> textsOf(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const auto& call : canvas.callsOf(RecordingCanvas::Call::Kind::Text)) out.push_back(call.text);
  return out;
}

inline bool hasText(const RecordingCanvas& canvas, const std::string& text) {
  const auto texts = textsOf(canvas);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Pixels of `area` whose colour is not `background`: something was drawn.
inline int markedPixels(const QImage& image, QRect area, QRgb background) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background) ++n;
  return n;
}

}  // namespace tarvo::test
