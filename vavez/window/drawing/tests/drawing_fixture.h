#pragma once
// An editor state with nodes placed on the screen by hand, so every drawn
// coordinate can be checked against the points given.

#include <gtest/gtest.h>

#include "common/picture/view_math.h"
#include "platform/core/settings.h"
#include "platform/widgets/canvas.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo::test {

using Kind = RecordingCanvas::Call::Kind;

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() : state(JobFiles(folder.path(), "RYS")) { state.store.header.modelKind = 4; }

  // Nodes at the given screen points (the model coordinates are the screen
  // point in metres, y up) and bars between them.
  void model(std::vector<ScreenPoint> points, std::vector<std::pair<int, int>> bars) {
    std::vector<TNodeRec> nodes;
    for (ScreenPoint p : points) nodes.push_back({static_cast<double>(p.x), 0, static_cast<double>(-p.y)});
    std::vector<TBarRec> records;
    for (auto [a, b] : bars) {
      TBarRec r;
      r.firstNode = a, r.secondNode = b;
      records.push_back(r);
    }
    state.store.replaceGeometry(std::move(nodes), std::move(records));
    state.view.NodeScreenPoints = points;
    state.view.BarMidPoints.clear();
    for (const TBarRec& r : state.store.BarTable()) {
      const ScreenPoint a = points[static_cast<std::size_t>(std::abs(r.firstNode) - 1)];
      const ScreenPoint b = points[static_cast<std::size_t>(r.secondNode - 1)];
      state.view.BarMidPoints.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
  }
  // A turned view in which every global axis shows and X stays across, so
  // bars along X keep the screen points given: per 20 pixels X is (16, 0),
  // Y (-7.2, 16) and Z (9.6, 12) on the screen (u right, v up). The rows
  // are orthonormal with determinant +1, as every view the editor stores.
  void showEveryAxis() {
    storeViewMatrix(state.store.header, Mat3::fromRows({0.8, -0.36, 0.48}, {0, 0.8, 0.6}, {-0.6, -0.48, 0.64}));
  }
  DrawContext context() { return makeDrawContext(canvas, state, &settings, 400, 300); }
  // One layer alone on a fresh recording.
  void draw(void (*layer)(DrawContext&)) {
    canvas = RecordingCanvas();
    DrawContext c = context();
    layer(c);
  }

  std::vector<RecordingCanvas::Call> lines() const { return canvas.callsOf(Kind::Line); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : canvas.callsOf(Kind::Text)) out.push_back(c.text);
    return out;
  }

  TempFolder folder;
  EditorState state;
  MemorySettings settings;
  RecordingCanvas canvas;
};

}  // namespace tarvo::test
