// What the results core draws on the picture by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "platform/widgets/canvas.h"
#include "postra/picture/picture_services.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

// One state runs through all the steps and is changed between them, so their order matters: the
// prompt without the tool comes before ShowToolInPrompt is set. Each drawing gets its own canvas,
// which keeps the recorded calls of one step out of the counts of the next.
TEST(ResultsPicture, BackgroundLoadingMessageAndPrompt) {
  ResultsState state;
  // The blue byte is the highest: 0x800000 is expected below as QColor(0, 0, 128).
  state.BackgroundColour = 0x800000;  // navy
  RecordingCanvas canvas;
  DrawResultsPicture(state, canvas, 300, 200);
  // The background fills the picture without a frame of another colour.
  const auto& calls = canvas.calls();
  const auto fill = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == Kind::Rectangle; });
  ASSERT_NE(fill, calls.end());
  EXPECT_EQ(std::tie(fill->x1, fill->y1, fill->x2, fill->y2), std::make_tuple(0, 0, 300, 200));
  // Searches backwards from the call just before the fill, so it finds the brush or pen in force
  // when the rectangle was drawn, not one set later.
  auto lastBefore = [&](Kind kind) {
    return std::find_if(std::make_reverse_iterator(fill), calls.rend(), [&](const auto& c) { return c.kind == kind; });
  };
  EXPECT_EQ(lastBefore(Kind::Brush)->colour, QColor(0, 0, 128));
  EXPECT_EQ(lastBefore(Kind::Pen)->colour, QColor(0, 0, 128));

  RecordingCanvas loading;
  DrawLoadingMessage(state, loading, 300, 200);
  const auto text = loading.callsOf(Kind::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, kLoadingText);
  const int width = loading.textWidth(kLoadingText);
  // The width comes from the recording canvas itself, so the expected place holds whatever its
  // text metrics are; 150 is half of the 300 wide picture.
  EXPECT_EQ(text[0].x1, 150 - width / 2);
  EXPECT_EQ(text[0].y1, 90);
  EXPECT_EQ(loading.callsOf(Kind::Font).back().x2, 1);  // bold

  RecordingCanvas noTool;
  // The tool stays chosen for the next prompt, where it appears as "Odcinek", ending 5 pixels from
  // the right edge.
  state.later.selectionTool = 2;
  ShowPrompt(state, noTool, 300, "Wybierz węzeł", 200);
  EXPECT_EQ(noTool.callsOf(Kind::Text).size(), 1u);  // the tool only when the command names it

  RecordingCanvas prompt;
  state.later.ShowToolInPrompt = true;
  ShowPrompt(state, prompt, 300, "Wybierz węzeł", 200);
  const auto lines = prompt.callsOf(Kind::Text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Wybierz węzeł");
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1), std::make_tuple(150 - prompt.textWidth("Wybierz węzeł") / 2, 2));
  EXPECT_EQ(lines[1].text, "Odcinek");
  EXPECT_EQ(lines[1].x1, 300 - prompt.textWidth("Odcinek") - 5);

  // An empty prompt writes the old one over in the background colour.
  RecordingCanvas cleared;
  // Set by hand, so the text to be written over does not depend on the earlier calls.
  state.pick.CurrentPrompt = "Wybierz węzeł";
  ShowPrompt(state, cleared, 300, "", 200);
  ASSERT_FALSE(cleared.callsOf(Kind::Text).empty());
  EXPECT_EQ(cleared.callsOf(Kind::Text)[0].text, "Wybierz węzeł");
  EXPECT_EQ(cleared.callsOf(Kind::FontColour).back().colour, QColor(0, 0, 128));
}

TEST(WorkingField, TheRectangleIsCentredAtRoundedCorners) {
  ResultsState s;
  s.JobHeader.fillFactor = 0.85f;
  RecordingCanvas canvas;
  // Sizes chosen to tell rounding from truncation: 59.93 and 925.93 must give 60 and 926, not 59
  // and 925.
  drawWorkingField(s, canvas, 1001, 799);
  // left 0.15 * 1001 / 2 = 75.08, top 0.15 * 799 / 2 = 59.93,
  // right 1.85 * 1001 / 2 = 925.93, bottom 1.85 * 799 / 2 = 739.08.
  const auto lines = canvas.callsOf(RecordingCanvas::Call::Kind::Line);
  ASSERT_EQ(lines.size(), 4u);
  // The sides are expected in drawing order: top, right, bottom, left, the last ending where the
  // first began. After the first, only end points are compared.
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(75, 60, 926, 60));
  EXPECT_EQ(std::tie(lines[1].x2, lines[1].y2), std::make_tuple(926, 739));
  EXPECT_EQ(std::tie(lines[2].x2, lines[2].y2), std::make_tuple(75, 739));
  EXPECT_EQ(std::tie(lines[3].x2, lines[3].y2), std::make_tuple(75, 60));
}

}  // namespace
}  // namespace tarvo::test
