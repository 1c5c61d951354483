#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/ui/fragment_dialogs.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/main_window.h"

namespace tarvo::test {
namespace {

class EditorFragments : public EditorTest {
 protected:
  QPoint screenOf(int node) {
    const ScreenPoint p = state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
    return {p.x, p.y};
  }
  // "Fragment / Wybór obszaru", a window dragged from `a` to `b`: the
  // keep/remove popup, as it opens.
  QMenu* fragmentWindow(QPoint a, QPoint b) {
    window().mainButton(MainButton::Fragment)->click();
    window().PopupMenuFragment->hide();
    item("FragOkno")->trigger();
    QWidget* box = window().PaintBoxSzkic;
    QTest::mousePress(box, Qt::LeftButton, {}, a);
    QMouseEvent move(QEvent::MouseMove, b, box->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, Qt::LeftButton, {}, b);
    return window().popupMenu("PopupMenuZosUs");
  }
  // The bars the picture draws: shown, with both ends shown.
  std::vector<int> drawnBars() {
    const ModelStore& st = state().store;
    std::vector<int> bars;
    for (std::size_t b = 0; b < st.BarTable().size(); ++b) {
      const TBarRec& bar = st.BarTable()[b];
      if (st.BarVisible()[b] && st.NodeVisible()[static_cast<std::size_t>(bar.firstNode - 1)] &&
          st.NodeVisible()[static_cast<std::size_t>(bar.secondNode - 1)])
        bars.push_back(static_cast<int>(b + 1));
    }
    return bars;
  }
};

// The window holds the left column (bar 1, nodes 1 and 2) of the portal's
// three bars: "Zostaw" keeps only it, "Usuń" only the two others. The popup
// opens where the mouse left the window.
TEST_F(EditorFragments, AWindowKeepsOrRemovesWhatItHoldsWithThePopupAtTheCursor) {
  struct Case {
    const char* item;
    std::vector<int> bars;
  };
  writePortal();
  ASSERT_TRUE(start({job()}));
  window().show();
  for (const Case& c : {Case{"ZostawFrag", {1}}, Case{"UsunFrag", {2, 3}}}) {
    SCOPED_TRACE(c.item);
    state().selectionServices.ShowWholeModel();
    ASSERT_EQ(drawnBars(), (std::vector<int>{1, 2, 3}));
    const QPoint from = screenOf(1) + QPoint(-20, 20), to = screenOf(2) + QPoint(30, -20);
    QMenu* popup = fragmentWindow(from, to);
    ASSERT_TRUE(popup->isVisible());
    const QPoint cursor = window().PaintBoxSzkic->mapToGlobal(to);
    EXPECT_EQ(popup->pos(), cursor);
    EXPECT_EQ(state().fragment.PopupPoint.x, cursor.x());
    EXPECT_EQ(state().fragment.PopupPoint.y, cursor.y());
    item(c.item)->trigger();
    popup->hide();
    EXPECT_EQ(drawnBars(), c.bars);
    EXPECT_FALSE(state().pick.PickActive);
    EXPECT_EQ(window().statusPanels[7]->text(), "Fragment");
    grabSketch(c.item);
  }
}

// The portal lies in XZ, so the box offers Z; Z from 4 to 4 keeps the two
// tops (nodes 2 and 3) of the feet (1, 4) and tops.
TEST_F(EditorFragments, CoordinateBoxOfAPlaneFrameInXZNarrowsByHeight) {
  writePortal();
  settings.RegWriteString(setup_key::kZuzadozo, "Kolor", "2");
  ASSERT_TRUE(start({job()}));
  ASSERT_TRUE(state().selectionServices.FragmentByCoordinates);
  ModalDialogScript script;
  bool zRowShown = false, yRowShown = true;
  QColor colour;
  script.then([&](QDialog& d) {
    auto& form = static_cast<TFormWyborXYZ&>(d);
    colour = form.formColour();
    zRowShown = form.EditMin[2]->isVisibleTo(&form);
    yRowShown = form.EditMin[1]->isVisibleTo(&form);
    form.EditMin[2]->setText("4");
    form.EditMin[2]->typeKey(13);
    pressButton(d, "ButtonWybierz");
  });
  state().selectionServices.FragmentByCoordinates();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_TRUE(zRowShown);
  EXPECT_FALSE(yRowShown);
  EXPECT_EQ(colour, QColor(250, 250, 250));  // "Kolor" 2 without components, not the system face
  EXPECT_EQ(state().store.NodeVisible(), (std::vector<std::uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(state().data.FragmentKind, 3);
  EXPECT_EQ(window().statusPanels[7]->text(), "Fragment");

  state().selectionServices.ShowWholeModel();
  EXPECT_EQ(state().store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 1, 1}));
  EXPECT_EQ(window().statusPanels[7]->text(), QString::fromUtf8("Cały"));
}

// "Współrzędne.." cancelled makes no fragment: its tick goes back to the
// item of what is on view, the whole model, and one made keeps it.
TEST_F(EditorFragments, ACancelledCoordinateBoxLeavesTheTickWhereItWas) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  window().show();
  ASSERT_TRUE(item("CalyModelFrag")->isChecked());
  ModalDialogScript script;
  script.thenPress("Anuluj").thenPress("ButtonWybierz");
  item("FragWspolrzedne")->trigger();
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_TRUE(item("CalyModelFrag")->isChecked());
  EXPECT_FALSE(item("FragWspolrzedne")->isChecked());
  EXPECT_EQ(state().data.FragmentKind, 0);

  item("FragWspolrzedne")->trigger();
  EXPECT_EQ(state().data.FragmentKind, 3);
  EXPECT_TRUE(item("FragWspolrzedne")->isChecked());
  EXPECT_FALSE(item("CalyModelFrag")->isChecked());
}

}  // namespace
}  // namespace tarvo::test
