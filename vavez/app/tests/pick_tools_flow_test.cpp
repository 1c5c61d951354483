// Every selection tool chosen from the sketch's right-button menu inside a
// load command: its points are picked, the forces go on the nodes the tool
// finds, the command ends by "Zakończ" or the right button, and "Koniec
// obc." saves the forces. Closing the window or Esc during a pick asks and
// saves what the pick gave.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo::test {
namespace {

enum class Ending {
  FinishButton,  // "Zakończ" of the side
  FinishItem,    // "Zakończ" of the right-button menu
  RightButton,   // the right button ends the polyline itself
};

struct ToolCase {
  const char* item;
  std::vector<int> clickedNodes;     // nodes clicked in turn
  std::vector<QPoint> polygonShift;  // polygon corners as shifts from node 2 (polygon only)
  bool rightButtonPicks;             // the right button ends the step (polyline, polygon)
  Ending ending;
  std::vector<int> loadedNodes;      // what the tool finds
};

class PickToolsFlow : public LoadFlowTest {
 protected:
  // A portal in XZ (feet 1 and 4, heads 2 and 3) of a space truss, with a
  // strut from head 2 to node 5 off the portal's plane; one empty scheme.
  // "M" down, so every tool is offered.
  void open() {
    JobBuilder b(folder.path(), "BELKA", ModelKind::SpaceTruss);
    b.header().viewProjection = 2;
    b.material();
    b.section("IPE", 50, 3000);
    b.portalFrame(6, 4);
    b.node(3, 4, 2);
    b.bar(2, 5);
    b.rigidSupport(1, {1, 1, 1, 0, 0, 0});
    b.rigidSupport(4, {1, 1, 1, 0, 0, 0});
    b.scheme("S1");
    startShown(b);
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    openScheme(1);
  }
  // "Siły węzłowe" with PZ = -10 kN: the pick of nodes begins.
  void startForces() {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      setEditText(d, "EditPZ", "-10");
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonSilyS->click();
    ASSERT_EQ(script.remaining(), 0u);
    ASSERT_TRUE(state().flags.NodalForcesPending);
  }
  QMenu* pickMenu() { return window().popupMenu("PopupMenuWybor"); }
  // The right button on empty sketch, away from every node.
  void rightButton() { QTest::mousePress(box(), Qt::RightButton, {}, screenOf(2) + QPoint(40, 40)); }
  // The tool chosen as the user does: right button, the menu's item.
  void chooseTool(const char* name) {
    rightButton();
    ASSERT_TRUE(pickMenu()->isVisible());
    item(name)->trigger();
    pickMenu()->hide();
  }
  std::vector<int> loadedNodes() {
    std::vector<int> nodes;
    for (const auto& f : state().scheme.SchemeNodalForces) nodes.push_back(f.node);
    std::sort(nodes.begin(), nodes.end());
    return nodes;
  }
  std::vector<int> savedNodes() {
    std::vector<int> nodes;
    for (const auto& f : records<TNodalForceRec>(files(), "SKU")) {
      EXPECT_EQ(f.pz, -10);
      nodes.push_back(f.node);
    }
    std::sort(nodes.begin(), nodes.end());
    return nodes;
  }
  // "Zakończ" on the side and, for the tools whose right button opens the
  // menu, in the menu.
  bool finishVisible(bool inMenu) {
    if (inMenu) {
      rightButton();
      const bool shown = pickMenu()->isVisible() && item("ZakonczWybor")->isVisible();
      pickMenu()->hide();
      if (!shown) return false;
    }
    return window().SpeedButtonZakoncz->isVisible();
  }
};

TEST_F(PickToolsFlow, EveryToolPicksEndsAndSavesItsForces) {
  const ToolCase cases[] = {
      {"OdcinekWybor", {1, 2}, {}, false, Ending::FinishItem, {1, 2}},
      {"LukWybor", {1, 2, 3}, {}, false, Ending::FinishButton, {1, 2, 3}},
      {"PlaszczWybor", {1, 2, 3}, {}, false, Ending::FinishItem, {1, 2, 3, 4}},
      {"LamanaWybor", {1, 2, 3}, {}, true, Ending::RightButton, {1, 2, 3}},
      {"WielokatWybor", {}, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, true, Ending::FinishButton, {2}},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.item);
    program.reset();
    std::filesystem::remove_all(folder.path() / "BELKA.SKU");
    open();
    startForces();
    chooseTool(c.item);
    ASSERT_TRUE(item(c.item)->isChecked());
    EXPECT_TRUE(window().SpeedButtonZakoncz->isVisible()) << "the command can be ended";
    grab((std::string("pick_") + c.item).c_str());

    for (int node : c.clickedNodes) clickNode(node);
    for (QPoint shift : c.polygonShift) QTest::mouseClick(box(), Qt::LeftButton, {}, screenOf(2) + shift);
    if (c.rightButtonPicks) rightButton();
    EXPECT_EQ(loadedNodes(), c.loadedNodes);

    switch (c.ending) {
      case Ending::FinishButton:
        ASSERT_TRUE(window().SpeedButtonZakoncz->isVisible());
        window().SpeedButtonZakoncz->click();
        break;
      case Ending::FinishItem:
        rightButton();
        ASSERT_TRUE(pickMenu()->isVisible()) << "the right button opens the menu after the tool's points";
        ASSERT_TRUE(item("ZakonczWybor")->isVisible());
        item("ZakonczWybor")->trigger();
        pickMenu()->hide();
        break;
      case Ending::RightButton:
        break;
    }
    EXPECT_FALSE(state().pick.PickActive);
    EXPECT_FALSE(state().flags.NodalForcesPending);
    ASSERT_TRUE(panel().ButtonKoniecObc->isEnabled());
    panel().ButtonKoniecObc->click();
    EXPECT_TRUE(window().SpeedButtonZamknij->isEnabled());
    EXPECT_EQ(savedNodes(), c.loadedNodes);
  }
}

// The tool stays fixed for the pick, but "Zakończ" stays with the command,
// on the side and in the menu, for every tool the menu offers.
TEST_F(PickToolsFlow, FinishStaysWithTheCommandAfterAToolIsChosen) {
  open();
  struct Tool {
    const char* item;
    bool rightButtonOpensMenu;  // the polyline and polygon take it as the end of a step
  };
  for (Tool tool : {Tool{"OdcinekWybor", true}, Tool{"LukWybor", true}, Tool{"PlaszczWybor", true},
                    Tool{"LamanaWybor", false}, Tool{"WielokatWybor", false}}) {
    SCOPED_TRACE(tool.item);
    startForces();
    chooseTool(tool.item);
    EXPECT_TRUE(finishVisible(tool.rightButtonOpensMenu));
    // The polyline's button waits for the mouse, which ends it.
    if (std::string_view(tool.item) == "LamanaWybor") {
      EXPECT_FALSE(window().SpeedButtonZakoncz->isEnabled());
      rightButton();
    } else {
      window().SpeedButtonZakoncz->click();
    }
    EXPECT_FALSE(state().pick.PickActive);
    EXPECT_TRUE(window().SpeedButtonZakoncz->isEnabled()) << "the polyline's pick left the button disabled";
  }
}

struct CloseCase {
  const char* name;
  bool escape;  // Esc rather than the window's close box
};

TEST_F(PickToolsFlow, ClosingDuringAPickAsksAndSavesTheForcesPicked) {
  for (CloseCase c : {CloseCase{"close box", false}, CloseCase{"Esc", true}}) {
    SCOPED_TRACE(c.name);
    program.reset();
    std::filesystem::remove_all(folder.path() / "BELKA.SKU");
    open();
    startForces();
    chooseTool("OdcinekWybor");
    clickNode(1);
    clickNode(2);
    ASSERT_EQ(loadedNodes(), (std::vector<int>{1, 2}));
    auto closeNow = [&] {
      if (c.escape) {
        // The key goes where the focus is, as the user's would.
        QWidget* focus = window().focusWidget();
        QTest::keyClick(focus ? focus : &window(), Qt::Key_Escape);
      } else {
        window().close();
      }
    };

    const std::size_t asked = ui.messages().size();
    ui.addAnswer(false);
    closeNow();
    ASSERT_EQ(ui.messages().size(), asked + 1);
    EXPECT_EQ(ui.messages().back().text, "Zamknąć moduł DANE?");
    EXPECT_TRUE(window().isVisible()) << "\"Nie\" keeps the editor";
    EXPECT_TRUE(state().pick.PickActive) << "and its pick";

    ui.addAnswer(true);
    closeNow();
    EXPECT_TRUE(window().closed());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(savedNodes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(records<TLoadSchemeRec>(files(), "WAR").size(), 1u);
  }
}

}  // namespace
}  // namespace tarvo::test
