// The vector symbol, the axes icon and the grid, against positions worked
// out by hand.

#include <set>

#include "common/picture/view_math.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo::test {
namespace {

using Symbols = DrawingTest;
using Box = std::array<int, 4>;

Box boxOf(const RecordingCanvas::Call& call) { return {call.x1, call.y1, call.x2, call.y2}; }

std::vector<Box> boxesOf(const std::vector<RecordingCanvas::Call>& calls) {
  std::vector<Box> out;
  for (const auto& c : calls) out.push_back(boxOf(c));
  return out;
}

TEST_F(Symbols, VectorSymbolForms) {
  struct Case {
    const char* name;
    double size, dx, dy;
    int heads;
    VectorSymbolForm form;
    int penWidth;
    OutputTarget target;
    int projection;
    // Every line, the erasing shaft of each head included (base to apex).
    std::vector<Box> lines;
    std::vector<Box> arcs;  // start and end points of the ray
    std::size_t texts;
  };
  const Case cases[] = {
      {"at the viewer: a cross", 10, 0, 0, 1, {}, 1, OutputTarget::Screen, 3,
       {{97, 97, 103, 103}, {103, 97, 97, 103}}, {}, 0},
      {"at the viewer, large heads", 10, 0, 0, 1, {.largeHeads = true}, 1, OutputTarget::Screen, 3,
       {{95, 95, 105, 105}, {105, 95, 95, 105}}, {}, 0},
      {"size 0.3 is one pixel", 0.3, 1, 0, 0, {}, 1, OutputTarget::Screen, 3, {{100, 100, 101, 100}}, {}, 1},
      {"size -0.3 is one pixel back", -0.3, 1, 0, 0, {}, 1, OutputTarget::Screen, 3, {{100, 100, 99, 100}}, {}, 1},
      {"two large heads, thin pen", 20, 1, 0, 2, {.largeHeads = true}, 1, OutputTarget::Screen, 3,
       {{100, 100, 120, 100}, {120, 100, 126, 100}, {126, 100, 132, 100}}, {}, 1},
      {"two large heads, pen 2", 20, 1, 0, 2, {.largeHeads = true}, 2, OutputTarget::Screen, 3,
       {{100, 100, 120, 100}, {121, 100, 127, 100}, {127, 100, 133, 100}}, {}, 1},
      {"upwards on paper: head 2 mm", 20, 0, 1, 1, {}, 1, OutputTarget::Printer, 3,
       {{100, 100, 100, 80}, {100, 80, 100, 60}}, {}, 1},
      {"turning arc", 8, 0, 0, 0, {.turningArc = true}, 1, OutputTarget::Screen, 3,
       {{106, 106, 100, 100}}, {{108, 108, 92, 92}}, 0},
      {"turning arc mirrored in projection 2", 8, 0, 0, 0, {.turningArc = true}, 1, OutputTarget::Screen, 2,
       {{94, 106, 100, 100}}, {{108, 92, 92, 108}}, 0},
      {"turning arc backwards in projection 2", -8, 0, 0, 0, {.turningArc = true}, 1, OutputTarget::Screen, 2,
       {{106, 106, 100, 100}}, {{108, 108, 92, 92}}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    canvas = RecordingCanvas();
    state.output.target = k.target;
    state.output.OutputPixelsPerMm = 10;
    state.store.header.viewProjection = static_cast<std::uint8_t>(k.projection);
    DrawContext c = context();
    c.canvas.setPen(clBlack, k.penWidth);
    c.penWidth = k.penWidth;
    DrawVectorSymbol(c, 100, 100, k.size, k.dx, k.dy, k.heads, "P", k.form);
    EXPECT_EQ(boxesOf(lines()), k.lines);
    std::vector<Box> arcs;
    for (const auto& a : canvas.callsOf(Kind::Arc))
      arcs.push_back({a.points[0].x(), a.points[0].y(), a.points[1].x(), a.points[1].y()});
    EXPECT_EQ(arcs, k.arcs);
    EXPECT_EQ(texts().size(), k.texts);
  }
}

TEST_F(Symbols, ArrowHeadOutlineAndTextBeyondIt) {
  DrawContext c = context();
  DrawVectorSymbol(c, 100, 100, 20, 1, 0, 1, "x`");
  const auto heads = canvas.callsOf(Kind::Polyline);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].points, (std::vector<QPoint>{{120, 98}, {126, 100}, {120, 102}, {120, 98}}));
  // The shaft under the head is erased in the background colour.
  EXPECT_EQ(canvas.callsOf(Kind::Pen)[0].colour, clWhite);
  // 7 pixels beyond the apex at 26, centred: "x`" is 12 wide, 12 high.
  const auto text = canvas.callsOf(Kind::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ((std::array{text[0].x1, text[0].y1}), (std::array{133 - 6, 100 - 6}));
}

TEST_F(Symbols, TurningArcHeadKeepsScreenPixelsOnPaper) {
  state.output.target = OutputTarget::Printer;
  state.output.OutputPixelsPerMm = 10;
  DrawContext c = context();
  DrawVectorSymbol(c, 100, 100, 8, 0, 0, 0, {}, {.turningArc = true});
  const auto heads = canvas.callsOf(Kind::Polyline);
  ASSERT_EQ(heads.size(), 1u);
  // E = (100 - rnd(0.707 * 8), 100 - rnd(0.707 * 8)).
  EXPECT_EQ(heads[0].points, (std::vector<QPoint>{{94, 94}, {91, 91}, {86, 102}, {97, 97}, {94, 94}}));
}

TEST_F(Symbols, AxesIconAlongZShowsZAsACross) {
  for (int kind : {4, 7}) {
    SCOPED_TRACE(kind);
    canvas = RecordingCanvas();
    state.store.header.modelKind = static_cast<std::uint8_t>(kind);
    storeViewMatrix(state.store.header, Mat3::identity());
    DrawContext c = context();
    DrawAxesIcon(c);
    // Origin at (400 - 50, 300 - 50 - 5); axes 28 pixels long.
    EXPECT_EQ(boxesOf(lines()), (std::vector<Box>{{350, 245, 378, 245},
                                                   {350, 245, 350, 217},
                                                   {345, 240, 355, 250},
                                                   {355, 240, 345, 250}}));
    EXPECT_EQ(texts(), (std::vector<std::string>{kind == 7 ? "R" : "X", "Y"}));
  }
}

TEST_F(Symbols, GridDotsReachOneStepBeyondEachEdge) {
  state.view.FitScale = 20;
  state.view.OffsetX = -30;  // origin at x 30
  state.view.OffsetY = 50;
  state.store.header.gridStepH = 1;
  state.store.header.gridStepV = 1;
  state.data.StartAreaPixels = {100, 60};
  DrawContext c = context();
  DrawGrid(c);
  EXPECT_EQ(boxesOf(lines()),
            (std::vector<Box>{{30, 0, 30, 300}, {0, 50, 400, 50}, {130, 0, 130, 300}, {0, -10, 400, -10}}));
  EXPECT_EQ(texts(), std::vector<std::string>{"0 0"});
  std::set<std::pair<int, int>> pixels;
  for (const auto& p : canvas.callsOf(Kind::Pixel)) {
    EXPECT_EQ(p.colour, clBlack);
    pixels.insert({p.x1, p.y1});
  }
  // Columns 30, 50, ..., 410 and 10, -10; rows 50, 30, 10, -10 and 70, ..., 310.
  EXPECT_EQ(pixels.size(), 22u * 17u * 4u);
  for (auto [x, y] : {std::pair{30, 50}, {410, 50}, {-10, 50}, {30, -10}, {30, 310}, {390, 290}})
    for (auto [px, py] : {std::pair{x, y}, {x - 1, y}, {x - 1, y - 1}, {x, y - 1}})
      EXPECT_TRUE(pixels.count({px, py})) << px << "," << py;
  EXPECT_FALSE(pixels.count({430, 50}));
  EXPECT_FALSE(pixels.count({30, 330}));
}

TEST_F(Symbols, GridWithoutAUsableStepDrawsOnlyItsLines) {
  struct Case {
    const char* name;
    float stepH, stepV;
    double scale;
  };
  const Case cases[] = {{"zero horizontal step", 0, 1, 20}, {"zero vertical step", 1, 0, 20},
                        {"steps of a pixel on the screen", 1, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    canvas = RecordingCanvas();
    state.view.FitScale = k.scale;
    state.store.header.gridStepH = k.stepH;
    state.store.header.gridStepV = k.stepV;
    DrawContext c = context();
    DrawGrid(c);
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_TRUE(canvas.callsOf(Kind::Pixel).empty());
  }
}

}  // namespace
}  // namespace tarvo::test
