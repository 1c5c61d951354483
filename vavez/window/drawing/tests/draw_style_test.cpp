// Drawing style, colour tables and the ends of bars on the sketch.

#include "platform/widgets/colours.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using DrawStyle = DrawingTest;

TEST_F(DrawStyle, ScreenKeepsTheGivenStylePaperTakesThePrinterSettings) {
  struct Case {
    const char* name;
    OutputTarget target;
    const char* lineFactor;  // "GrLini", nullptr: missing
    bool colourPrinter;
    int penWidth, fontSize;
    QColor pen, font;
  };
  const Case cases[] = {
      {"screen ignores the printer", OutputTarget::Screen, "2", false, 3, 10, clRed, clBlue},
      {"picture ignores the printer", OutputTarget::Bitmap, "2", false, 3, 10, clRed, clBlue},
      {"paper without GrLini, black", OutputTarget::Printer, nullptr, false, 3, 8, clBlack, clBlack},
      {"paper GrLini 2 doubles, black", OutputTarget::Printer, "2", false, 6, 8, clBlack, clBlack},
      {"paper GrLini 2abc is not a number", OutputTarget::Printer, "2abc", false, 3, 8, clBlack, clBlack},
      {"paper in colour", OutputTarget::Printer, "1", true, 3, 8, clRed, clBlue},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MemorySettings printer;
    if (k.lineFactor) {
      ASSERT_TRUE(printer.RegWriteString("DRUKARKA", "GrLini", k.lineFactor));
    }
    ASSERT_TRUE(printer.RegWriteBool("DRUKARKA", "Kolorowa", k.colourPrinter));
    RecordingCanvas rec;
    state.output.target = k.target;
    state.output.DrawingFontSize = 0;
    DrawContext c = makeDrawContext(rec, state, &printer, 100, 100);
    SetDrawStyle(c, 3, clRed, PenStyle::Dot, 10, clBlue, {.bold = true}, clYellow, BrushStyle::Clear);
    const auto pen = rec.callsOf(Kind::Pen).at(0);
    EXPECT_EQ(pen.x1, k.penWidth);
    EXPECT_EQ(pen.colour, k.pen);
    EXPECT_EQ(rec.callsOf(Kind::FontColour).at(0).colour, k.font);
    const auto font = rec.callsOf(Kind::Font).at(0);
    EXPECT_EQ(font.y1, k.fontSize);
    EXPECT_EQ(font.x2, 1);  // bold
    EXPECT_EQ(rec.callsOf(Kind::PenStyle).at(0).x1, static_cast<int>(PenStyle::Dot));
    EXPECT_EQ(rec.callsOf(Kind::Brush).at(0).colour, clYellow);
    EXPECT_EQ(rec.callsOf(Kind::BrushStyle).at(0).x1, static_cast<int>(BrushStyle::Clear));
  }
}

TEST(DrawColours, OutsideTheTablesTakeTheDefaults) {
  EXPECT_EQ(backgroundColourOf(7), clBlack);
  EXPECT_EQ(backgroundColourOf(8), clWhite);
  EXPECT_EQ(backgroundColourOf(-1), clWhite);
  EXPECT_EQ(crossHairColourOf(5), clPurple);
  EXPECT_EQ(crossHairColourOf(9), clBlack);
  EXPECT_EQ(cadColourOf(16), clWhite);
  EXPECT_FALSE(cadColourOf(17));
  EXPECT_FALSE(cadColourOf(0));
}

using BarEnds = DrawingTest;

TEST_F(BarEnds, ShrunkBarsStandApartFromTheirNodesByTheHingeRadius) {
  model({{0, 0}, {100, 0}, {30, 40}}, {{1, 2}, {3, 1}});
  state.symbols.IkonaPrg = 2;
  DrawContext c = context();
  auto plain = GetBarScreenEnds(c, 1);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->p1, (ScreenPoint{0, 0}));
  EXPECT_EQ(plain->p2, (ScreenPoint{100, 0}));
  state.display.Skurczone = true;
  auto shrunk = GetBarScreenEnds(c, 1);
  EXPECT_EQ(shrunk->p1, (ScreenPoint{2, 0}));
  EXPECT_EQ(shrunk->p2, (ScreenPoint{98, 0}));
  // From (30, 40) to (0, 0): a 3-4-5 triangle, 2 px along it is (1.2, 1.6).
  auto slanted = GetBarScreenEnds(c, 2);
  EXPECT_EQ(slanted->p1, (ScreenPoint{29, 38}));
  EXPECT_EQ(slanted->p2, (ScreenPoint{1, 2}));
  // On paper at 10 px/mm the radius is rnd(2 × 10 / 4) = 5.
  state.output.target = OutputTarget::Printer;
  state.output.OutputPixelsPerMm = 10;
  DrawContext paper = context();
  EXPECT_EQ(GetBarScreenEnds(paper, 1)->p1, (ScreenPoint{5, 0}));
}

TEST_F(BarEnds, AreMissingForHiddenBarsAndNodesOutsideTheTable) {
  model({{0, 0}, {100, 0}}, {{1, 2}, {1, 2}});
  state.store.hideBar(2);
  DrawContext c = context();
  EXPECT_TRUE(GetBarScreenEnds(c, 1));
  EXPECT_FALSE(GetBarScreenEnds(c, 2));  // hidden
  EXPECT_FALSE(GetBarScreenEnds(c, 3));  // no such bar
  EXPECT_FALSE(GetBarScreenEnds(c, 0));
  state.store.editableBars()[0].secondNode = 0;
  EXPECT_FALSE(GetBarScreenEnds(c, 1));
  state.store.editableBars()[0].secondNode = 5;
  EXPECT_FALSE(GetBarScreenEnds(c, 1));
}

}  // namespace
}  // namespace tarvo::test
