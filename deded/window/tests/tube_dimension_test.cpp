/*
 * Checks where the dimension texts of a round tube land in the section picture. The section is
 * built from a diameter and a wall text, then painted onto an image through a canvas that records
 * the box of each text. The sketch's pixel outlines tell the wall from the hole and the
 * background, and a text fails if even one pixel of its box lies on the wall.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygon>
#include <cstdlib>
#include <string>
#include <vector>

#include "deded/engine/tests/shape_fixtures.h"
#include "deded/window/t_form_lista.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/canvas.h"

namespace tarvo::deded {
namespace {

// Paints as the window does and keeps the box of every text it draws.
class TextBoxCanvas : public ImageCanvas {
 public:
  using ImageCanvas::ImageCanvas;
  // The box is measured with the canvas's own metrics before the call is passed on, so the image
  // is still painted as usual.
  void text(int x, int y, std::string_view utf8) override {
    boxes.push_back({std::string(utf8), QRect(x, y, textWidth(utf8), textHeight(utf8))});
    ImageCanvas::text(x, y, utf8);
  }
  struct Box {
    std::string text;
    QRect rect;
  };
  std::vector<Box> boxes;
};

QPolygon pixelPolygon(const SketchState& sketch, int first, int count) {
  QPolygon polygon;
  for (int k = first; k < first + count; ++k) {
    const PixelPoint p = sketch.SketchPixels[static_cast<std::size_t>(k)];
    polygon << QPoint(p.X, p.Y);
  }
  return polygon;
}

struct Tube {
  const char* name;
  const char* diameter;
  const char* wall;
};

class TubeDimensions : public ::testing::TestWithParam<Tube> {};

// The diameter and the wall of a round tube are read off texts that stand
// clear of the hatched wall, whether the hole is wide or narrow.
TEST_P(TubeDimensions, TextsStandClearOfTheHatchedWall) {
  test::DedededWindow main;
  SectionState& state = main.window().state();
  state = test::shapeState(SectionPage::Rolled, 8, 0, {GetParam().diameter, GetParam().wall});
  ASSERT_TRUE(test::buildShape(state, test::exactFormulas()).result.built);
  ASSERT_EQ(state.SectionDimensions.size(), 2u);
  TFormLista lista(main.window());
  lista.show();

  QImage image(403, 403, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::vector<TextBoxCanvas::Box> boxes;
  {
    TextBoxCanvas canvas(image);
    lista.paintPicture(canvas);
    boxes = canvas.boxes;
  }
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    image.save(QString(pictures) + "/tube_dimensions_" + GetParam().name + ".png");

  const SketchState& sketch = main.window().sketch();
  const SketchRecordSpan& span = sketch.spans.at(0);
  // The outer polygon takes one point fewer than outlineCount, while the hole starts after all of
  // them. With firstPixel 0 and an outlineCount of 37, the outline would use points 0 to 35 and
  // the hole would begin at 37.
  const QPolygon outer = pixelPolygon(sketch, span.firstPixel, span.outlineCount - 1);
  const QPolygon hole = pixelPolygon(sketch, span.firstPixel + span.outlineCount, span.holeCount);
  auto onWall = [&](QPoint p) {
    return outer.containsPoint(p, Qt::OddEvenFill) && !hole.containsPoint(p, Qt::OddEvenFill);
  };
  // The wall is drawn: its hatch darkens pixels inside it.
  int hatched = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) hatched += onWall({x, y}) && qGray(image.pixel(x, y)) < 100;
  // Guards the check below: if the wall were empty or not drawn, no text could meet it and the
  // test would pass for nothing.
  EXPECT_GT(hatched, 100);

  for (const std::string value : {std::string(" ") + GetParam().diameter, std::string(" ") + GetParam().wall}) {
    // The drawn text has no unit and a space on each side: "168,3 mm" is looked up as " 168,3 "
    // and "4 mm" as " 4 ".
    const std::string shown = value.substr(0, value.find(" mm")) + " ";
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.text == shown; });
    ASSERT_NE(box, boxes.end()) << shown;
    EXPECT_TRUE(QRect(0, 0, 403, 403).contains(box->rect)) << shown;
    int met = 0;
    // right() and bottom() of a QRect are the last pixels inside it, hence <= in both loops.
    for (int y = box->rect.top(); y <= box->rect.bottom(); ++y)
      for (int x = box->rect.left(); x <= box->rect.right(); ++x) met += onWall({x, y});
    EXPECT_EQ(met, 0) << shown << " meets the wall";
  }
}

INSTANTIATE_TEST_SUITE_P(ThinAndThick, TubeDimensions,
                         ::testing::Values(Tube{"thin", "168,3 mm", "4 mm"}, Tube{"thick", "100 mm", "30 mm"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo::deded
