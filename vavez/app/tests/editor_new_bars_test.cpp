// New bars drawn in the running editor: "Elementy", "Dodaj pręty..", the
// dialog, clicks on nodes and "Zakończ".

#include <QAction>
#include <QImage>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/sketch_box.h"

namespace tarvo::test {
namespace {

using EditorNewBars = EditorTest;

// The first bar runs from node 1 to node 3 and the second from node 4 to node 2. The second is
// clicked from the higher number to the lower on purpose of the check at the end: the records must
// keep the order of the clicks, 4 then 2.
TEST_F(EditorNewBars, TwoBracesDrawnByClicksAreWrittenAndDrawn) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  EditorState& s = state();
  ASSERT_EQ(s.store.header.barCount, 3);
  // Nodes are numbered from 1 and the screen points from 0, so node 3 reads entry 2.
  const auto click = [&](std::int32_t node) {
    const ScreenPoint p = s.view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
    w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  };

  w.mainButton(MainButton::Elements)->click();
  ASSERT_TRUE(w.menuItem(MenuItem::DodajPret)->isVisible());
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  w.menuItem(MenuItem::DodajPret)->trigger();
  ASSERT_EQ(script.answered(), QStringList{"Dodaj belki"});
  ASSERT_TRUE(s.pending.NewBarsPending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz węzeł początkowy");

  click(1);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz węzeł końcowy");
  click(3);
  // Without this step between the two bars the click on node 4 would not be shown to start a bar
  // of its own; the record 4-2 below proves that it did.
  w.menuItem(MenuItem::CofnijKrok)->trigger();  // "Nowa belka"
  click(4);
  click(2);
  ASSERT_EQ(s.store.header.barCount, 5);
  EXPECT_EQ(headerOf(s.store.job).barCount, 3) << "nothing is written before \"Zakończ\"";

  // While the run lasts its bars are drawn thick in their own colour;
  // "Zakończ" draws them as every other bar.
  const QImage during = w.PaintBoxSzkic->grab().toImage();
  // The ends of the first new bar, nodes 1 and 3.
  const ScreenPoint a = s.view.NodeScreenPoints[0], b = s.view.NodeScreenPoints[2];

  w.ZakonczWyborClick();
  EXPECT_FALSE(s.pending.NewBarsPending);
  const QImage after = w.PaintBoxSzkic->grab().toImage();
  int changed = 0;
  // Steps 5 to 15 of 20 cover the middle half of the bar, away from its ends, where other bars
  // meet it. With ends at x = 100 and x = 300 the samples run from 150 to 250. Three pixels at
  // each of the 11 steps make 33 comparisons, of which more than 10 must differ.
  for (int i = 5; i <= 15; ++i) {
    const int x = a.x + (b.x - a.x) * i / 20, y = a.y + (b.y - a.y) * i / 20;
    for (int d = -1; d <= 1; ++d)
      if (during.pixel(x + d, y) != after.pixel(x + d, y)) ++changed;
  }
  EXPECT_GT(changed, 10) << "the run's bars look the same as after it";
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  ASSERT_EQ(bars.size(), 5u);
  EXPECT_EQ(headerOf(s.store.job).barCount, 5);
  // The portal's own three bars keep entries 0 to 2, so the new ones follow as entries 3 and 4.
  EXPECT_EQ(bars[3].firstNode, 1);
  EXPECT_EQ(bars[3].secondNode, 3);
  EXPECT_EQ(bars[4].firstNode, 4);
  EXPECT_EQ(bars[4].secondNode, 2);
  EXPECT_TRUE(tablesInStep(s.store));

  const QImage picture = w.PaintBoxSzkic->grab().toImage();
  EXPECT_GT(darkAlong(picture, s.view.NodeScreenPoints[0], s.view.NodeScreenPoints[2]), 0.8);
  EXPECT_GT(darkAlong(picture, s.view.NodeScreenPoints[3], s.view.NodeScreenPoints[1]), 0.8);
}

}  // namespace
}  // namespace tarvo::test
