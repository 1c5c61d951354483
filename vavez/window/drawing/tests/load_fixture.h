#pragma once
// A drawing state for the support and load layers: a view whose screen
// shows model X to the right and model Z up (a plane frame), the job's files
// written record by record, and the strokes the layers draw, each with the
// pen it was drawn with.

#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {

struct Stroke {
  QColor colour;
  int width = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class LoadDrawingTest : public DrawingTest {
 protected:
  LoadDrawingTest() {
    // Screen x = X, screen y up = Z, depth = -Y; the fixture's nodes stand at
    // (x, 0, -y), so their projection is the screen point itself.
    state.store.header.viewMatrix = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    state.store.header.screenDecimals = 255;  // variable: values as they are
    state.data.CurrentScheme = 1;
    // Model points project one metre to a pixel from the origin.
    state.view.extents = {0, 0, 0, 0, 0, 0};
    state.view.FitScale = 1;
  }
  // View along Z: screen x = X, screen y up = Y.
  void topView() { state.store.header.viewMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

  template <typename T>
  void write(const JobFile<T>& file, const std::vector<T>& records) {
    ASSERT_TRUE(state.store.job.typed(file).rewrite(records).isOk());
  }

  // Lines drawn with a pen other than the background's.
  std::vector<Stroke> strokes() const {
    std::vector<Stroke> out;
    QColor pen;
    int width = 0;
    for (const auto& call : canvas.calls()) {
      if (call.kind == Kind::Pen) pen = call.colour, width = call.x1;
      if (call.kind == Kind::Line && pen != clWhite) out.push_back({pen, width, call.x1, call.y1, call.x2, call.y2});
    }
    return out;
  }
  std::vector<Stroke> strokesFrom(int x, int y) const {
    std::vector<Stroke> out;
    for (const Stroke& s : strokes())
      if (s.x1 == x && s.y1 == y) out.push_back(s);
    return out;
  }
  std::vector<Stroke> strokesIn(const QColor& colour) const {
    std::vector<Stroke> out;
    for (const Stroke& s : strokes())
      if (s.colour == colour) out.push_back(s);
    return out;
  }
  bool anyTextStartsWith(const std::string& prefix) const {
    for (const std::string& t : texts())
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

}  // namespace tarvo::test
