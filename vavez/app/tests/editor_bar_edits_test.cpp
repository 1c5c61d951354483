// Bars divided, joined where they cross, extended and reversed in the
// running editor: the item of "Elementy", its dialog, clicks and "Zakończ".

#include <QAction>
#include <QImage>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/sketch_box.h"

namespace tarvo::test {
namespace {

// Divides, extends, joins and reverses bars of a small portal by way of the "Elementy" items and
// clicks on the sketch. A test starts the portal, triggers an item, answers its dialog if it has
// one, clicks nodes or bars and ends the pick. Click positions come from the points the view last
// computed, so they follow the model as it changes. Results are checked in the store, in the bar
// file and, for some edits, in the pixels of the sketch.
class EditorBarEdits : public EditorTest {
 protected:
  // A press and a release at the same point make a click rather than a window drag. The handlers
  // are called directly, without going through the event queue.
  void click(ScreenPoint p) {
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  // The portal with a minimal bar length of 0.1 m (the division dialog
  // refuses none), `more` added, opened with "M" down.
  void startPortal(const std::function<void(JobBuilder&)>& more = {}) {
    writePortal("RAMA", "Portal", [&more](JobBuilder& b) {
      b.header().minBarLength = 0.1f;
      if (more) more(b);
    });
    ASSERT_TRUE(start({job()}));
    window().show();
    window().mainButton(MainButton::Menu)->click();
    ASSERT_TRUE(state().fullOptions);
  }
  // Model numbers start at 1 and the view's arrays at 0, here and in `clickBar`.
  void clickNode(std::int32_t node) { click(state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)]); }
  void clickBar(std::int32_t bar) { click(state().view.BarMidPoints[static_cast<std::size_t>(bar - 1)]); }
  void openItem(const char* name) {
    window().mainButton(MainButton::Elements)->click();
    QAction* a = item(name);
    // Triggering a disabled action does nothing in Qt, so without this check a test would fail
    // later and less clearly.
    ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << name;
    a->trigger();
  }
  Vec3 nodeAt(std::int32_t n) {
    const TNodeRec& r = state().store.node(n);
    return {r.x, r.y, r.z};
  }
  // Whether the picture is drawn around the point a quarter of the way
  // from node a to node b.
  bool drawnNear(const QImage& image, std::int32_t a, std::int32_t b) {
    const ScreenPoint p = state().view.NodeScreenPoints[static_cast<std::size_t>(a - 1)];
    const ScreenPoint q = state().view.NodeScreenPoints[static_cast<std::size_t>(b - 1)];
    // A quarter of the way lies clear of the end nodes and of the midpoint. Integer division may
    // miss the line by a pixel, hence the search over a block of 3 by 3; a lightness under 200
    // counts as drawn.
    const int x = p.x + (q.x - p.x) / 4, y = p.y + (q.y - p.y) / 4;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (QColor(image.pixel(x + dx, y + dy)).lightness() < 200) return true;
    return false;
  }
  // The sketch as a picture, kept beside the test's files for a look.
  QImage picture(const char* name) {
    QImage image = window().PaintBoxSzkic->grab().toImage();
    image.save(QString::fromStdString((folder.path() / name).string()));
    return image;
  }
};

TEST_F(EditorBarEdits, TheBeamDividedInTwoIsWrittenAndDrawn) {
  startPortal();
  EditorState& s = state();
  // Taken before the item is opened, for comparison with the divided beam.
  const QImage before = picture("before.png");
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  openItem("PodzielElem");
  ASSERT_EQ(script.answered(), QStringList{"Podział belek"});
  ASSERT_TRUE(s.pending.DivideBarsPending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz belki do podziału");
  clickBar(2);
  ASSERT_EQ(s.store.header.barCount, 4);
  // Bar 2 is the beam at height 4, so its middle becomes node 5 and the three bars become four.
  EXPECT_EQ(nodeAt(5), (Vec3{3, 0, 4}));
  EXPECT_EQ(records<TBarRec>(s.store.job, "BEL").size(), 4u) << "written at once";
  EXPECT_EQ(headerOf(s.store.job).nodeCount, 5);
  EXPECT_TRUE(tablesInStep(s.store));
  const QImage divided = picture("divided.png");
  EXPECT_NE(divided, before);
  EXPECT_TRUE(drawnNear(divided, 2, 5)) << "both halves of the beam are drawn";
  EXPECT_TRUE(drawnNear(divided, 3, 5));
  window().ZakonczWyborClick();
  EXPECT_FALSE(s.pending.DivideBarsPending);
}

TEST_F(EditorBarEdits, TheColumnIsExtendedUpwardsByTheLengthAsked) {
  startPortal();
  EditorState& s = state();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_TRUE(setEditText(d, "EditOdchylka", "1,5 m"));
    pressButton(d, "ButtonOK");
  });
  openItem("PrzedluzB");
  ASSERT_EQ(script.answered(), QStringList{"Przedłużanie"});
  ASSERT_TRUE(s.pending.ExtendBarsPending);
  // The order of the clicks gives the direction: from node 1 to node 2 and on past it. Node 5
  // therefore lies 1.5 m above node 2, at 4 + 1.5 = 5.5, as the end of a new bar.
  clickNode(1);
  clickNode(2);
  ASSERT_EQ(s.store.header.barCount, 4);
  EXPECT_EQ(nodeAt(5), (Vec3{0, 0, 5.5}));
  EXPECT_EQ(records<TBarRec>(s.store.job, "BEL").size(), 4u);
  window().ZakonczWyborClick();
  picture("extended.png");
  EXPECT_TRUE(tablesInStep(s.store));
}

TEST_F(EditorBarEdits, ABarThroughTheBeamIsJoinedToIt) {
  startPortal([](JobBuilder& b) {
    // These become nodes 5 and 6, joined by an upright bar that crosses the beam at its middle,
    // (3, 0, 4), without sharing a node with it.
    const int low = b.node(3, 0, 3), high = b.node(3, 0, 5);
    b.bar(low, high);
  });
  EditorState& s = state();
  openItem("PolaczBelki");
  ASSERT_TRUE(s.flags.JoinCrossingBarsPending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz belki przecinające się");
  clickBar(2);  // the two bars have one midpoint
  // Both bars are cut at the crossing, so four become six and all four halves meet in the single
  // new node 7.
  ASSERT_EQ(s.store.header.barCount, 6);
  EXPECT_EQ(nodeAt(7), (Vec3{3, 0, 4}));
  EXPECT_EQ(records<TBarRec>(s.store.job, "BEL").size(), 6u);
  const QImage joined = picture("joined.png");
  for (std::int32_t end : {2, 3, 5, 6}) EXPECT_TRUE(drawnNear(joined, 7, end)) << end;
  window().ZakonczWyborClick();
}

TEST_F(EditorBarEdits, TurningASystemInAPlaneFrameReversesTheBar) {
  startPortal();
  EditorState& s = state();
  s.store.editableBars()[0].firstEndCode = 0;
  openItem("ObrocUkladBelki");
  EXPECT_EQ(s.pick.CurrentPrompt, "Obrót układu wsp.belki");
  clickBar(1);
  // The bar is turned in the store by the click itself; the file is read only after the pick has
  // ended and must show both ends swapped.
  EXPECT_EQ(s.store.BarTable()[0].firstNode, 2);
  window().ZakonczWyborClick();
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].firstNode, 2);
  EXPECT_EQ(bars[0].secondNode, 1);
}

}  // namespace
}  // namespace tarvo::test
