// What the results core draws on the picture by itself.

#include <gtest/gtest.h>

#include "platform/widgets/canvas.h"
#include "postra/core/picture_services.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

TEST(ResultsPicture, BackgroundLoadingMessageAndPrompt) {
  ResultsState state;
  state.BackgroundColour = 0x800000;  // navy
  RecordingCanvas canvas;
  DrawResultsPicture(state, canvas, 300, 200);
  auto fill = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(std::tie(fill[0].x1, fill[0].y1, fill[0].x2, fill[0].y2), std::make_tuple(0, 0, 300, 200));
  // The state keeps blue in the colour's high byte, so 0x800000 must reach the brush as red 0,
  // green 0, blue 128.
  EXPECT_EQ(canvas.callsOf(Kind::Brush).back().colour, QColor(0, 0, 128));

  RecordingCanvas loading;
  DrawLoadingMessage(loading, 300, 200);
  const auto text = loading.callsOf(Kind::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, kLoadingText);
  // The width is measured on the canvas that drew the text, so the centring check follows that
  // canvas's font metrics.
  const int width = loading.textWidth(kLoadingText);
  EXPECT_EQ(text[0].x1, (300 - width) / 2);
  EXPECT_EQ(text[0].y1, 100);

  RecordingCanvas prompt;
  state.later.selectionTool = 2;
  ShowPrompt(state, prompt, 300, "Wybierz węzeł", 200);
  const auto lines = prompt.callsOf(Kind::Text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Wybierz węzeł");
  EXPECT_EQ(lines[1].text, "Odcinek");
  // The second text names the selection tool set above and ends 4 units short of the right edge at
  // 300.
  EXPECT_EQ(lines[1].x1, 300 - prompt.textWidth("Odcinek") - 4);

  RecordingCanvas cleared;
  // An empty prompt still paints one rectangle over the strip, and the tool's name goes too,
  // although selectionTool is still 2.
  ShowPrompt(state, cleared, 300, "", 200);
  EXPECT_TRUE(cleared.callsOf(Kind::Text).empty());
  EXPECT_EQ(cleared.callsOf(Kind::Rectangle).size(), 1u);
}

}  // namespace
}  // namespace tarvo::test
