// Concentrated forces in the running editor: "Siły węzłowe" and its menu,
// the dialog, window picks on the sketch, "Nowa siła..", "Zakończ" and
// "Koniec obc." with .SKU written as the solver reads it.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

class NodalForcesFlow : public test::LoadFlowTest {
 protected:
  // A continuous beam along X, nodes every 5 m, two schemes; scheme 2 holds
  // a moment alone at node 2 and a force at node 4, scheme 1 with
  // `firstLoaded` a force at node 1.
  void open(bool firstLoaded = false) {
    JobBuilder b = clampedBeam();
    b.scheme("S1");
    b.scheme("S2");
    b.nodalForce(2, 2, 0, 0, 0, 0, 5, 0);
    b.nodalForce(2, 4, 0, 0, -7);
    if (firstLoaded) b.nodalForce(1, 1, 0, 0, -3);
    startShown(b);
  }
  // The dialog "Obciążenia skupione" answered with one value.
  void enterForce(const char* edit, const char* value) {
    ModalDialogScript script;
    script.then([edit, value](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obciążenia skupione"));
      setEditText(d, edit, value);
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonSilyS->click();
    // A scheme with forces opens the menu first.
    if (QMenu* menu = window().popupMenu("PopupMenuSilyS"); menu->isVisible()) {
      menu->hide();
      item("ZadajSilyS")->trigger();
    }
    EXPECT_EQ(script.remaining(), 0u);
  }
  std::vector<TNodalForceRec> sku() { return test::records<TNodalForceRec>(files(), "SKU"); }
  // "Siły węzłowe" with PZ = -10 kN to go 2 m along a bar.
  void enterForceAtTwoMetres() {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      setEditText(d, "EditPZ", "-10");
      setEditText(d, "EditOdl", "2");
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonSilyS->click();
    ASSERT_EQ(script.remaining(), 0u);
  }
};

TEST_F(NodalForcesFlow, WindowPickNewForceEditAndEnd) {
  open();
  openScheme(1);
  ASSERT_TRUE(panel().SpeedButtonSilyS->isEnabled());
  enterForce("EditPZ", "-10");
  EXPECT_TRUE(state().flags.NodalForcesPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Obc.skupione (PZ=-10) - Wybierz węzły");
  EXPECT_EQ(item("CofnijKrok")->text(), QString::fromUtf8("Nowa siła.."));

  const QPoint left = screenOf(1) + QPoint(-10, -10), right = screenOf(3) + QPoint(10, 10);
  windowPick(left, right);
  ASSERT_EQ(state().scheme.SchemeNodalForces.size(), 3u);
  grab("forces_three");

  // "Nowa siła.." during the pick: node 2 gets the new force whole.
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      setEditText(d, "EditPZ", "0");
      setEditText(d, "EditPX", "4");
      pressButton(d, "ButtonOK");
    });
    item("CofnijKrok")->trigger();
  }
  clickNode(2);
  EXPECT_EQ(state().scheme.SchemeNodalForces[1].px, 4);
  EXPECT_EQ(state().scheme.SchemeNodalForces[1].pz, 0);
  window().SpeedButtonZakoncz->click();
  EXPECT_FALSE(state().flags.NodalForcesPending);
  EXPECT_EQ(panel().SpeedButtonSilyS->palette().color(QPalette::ButtonText), QColor(0x80, 0, 0x80));

  // "Edycja siły.." of node 3 to six zeros: offered in the menu of a
  // scheme opened for editing.
  panel().SpeedButtonSilyS->click();
  window().popupMenu("PopupMenuSilyS")->hide();
  ASSERT_TRUE(item("EdytujSilyS")->isVisible());
  item("EdytujSilyS")->trigger();
  EXPECT_EQ(state().pick.CurrentPrompt, "Edycja sił - wybierz węzeł");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_FALSE(d.findChild<QWidget*>("GroupBox1")->isVisibleTo(&d));
      setEditText(d, "EditPZ", "0");
      pressButton(d, "ButtonOK");
    });
    clickNode(3);
    EXPECT_EQ(script.remaining(), 0u);
  }
  window().SpeedButtonZakoncz->click();

  panel().ButtonKoniecObc->click();
  std::vector<int> keys;
  for (const auto& f : sku()) keys.push_back(f.scheme * 10 + f.node);
  EXPECT_EQ(keys, (std::vector<int>{11, 12, 22, 24}));
  EXPECT_EQ(sku()[0].pz, -10);
  EXPECT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[0].loadKinds[1], 1);
  EXPECT_EQ(test::headerOf(files()).modelChanged, 1);
}

TEST_F(NodalForcesFlow, AForceAtADistanceDividesTheBarAndGoesOnTheNewNode) {
  open();
  openScheme(1);
  enterForceAtTwoMetres();
  ASSERT_TRUE(state().flags.NodalForcesPending);
  EXPECT_EQ(state().display.tool, SelectionTool::Segment);

  // A segment along the first bar from node 1: the force 2 m from it.
  clickNode(1);
  clickNode(2);
  ModelStore& store = state().store;
  ASSERT_EQ(store.header.nodeCount, 5);
  EXPECT_NEAR(store.node(5).x, 2, 1e-6);
  EXPECT_NEAR(store.node(5).z, 0, 1e-6);
  ASSERT_EQ(store.header.barCount, 4);
  const TBarRec& first = store.BarTable()[0];
  const TBarRec& part = store.BarTable()[3];
  EXPECT_EQ(std::pair(first.firstNode, first.secondNode), std::pair(1, 5));
  EXPECT_EQ(std::pair(part.firstNode, part.secondNode), std::pair(5, 2));
  EXPECT_EQ(test::records<TBarRec>(files(), "BEL").size(), 4u) << "the division is written";
  ASSERT_EQ(state().scheme.SchemeNodalForces.size(), 1u);
  EXPECT_EQ(state().scheme.SchemeNodalForces[0].node, 5);
  EXPECT_EQ(state().scheme.SchemeNodalForces[0].pz, -10);
}

TEST_F(NodalForcesFlow, OneUndoStepTakesTheForceRunsDivisionBackWithItsLineLoads) {
  // Scheme 2 loads bar 1, which the force of scheme 1 divides: the part
  // made gets a copy of the load, and "Cofnij o krok" must take it away
  // with the part.
  JobBuilder b = clampedBeam();
  b.scheme("S1");
  b.scheme("S2");
  b.barLineLoad(2, 1, b.lineLoadType("q", 0, 0, -1));
  startShown(b);
  const ModelStore& store = state().store;
  const auto lib = test::records<TLineLoadRec>(files(), "LIB");
  const std::vector<TBarRec> bars = store.BarTable();
  const std::vector<TNodeRec> nodes = store.NodeTable();
  openScheme(1);
  enterForceAtTwoMetres();
  clickNode(1);
  clickNode(2);
  ASSERT_EQ(store.header.barCount, 4);
  ASSERT_EQ(test::records<TLineLoadRec>(files(), "LIB").size(), lib.size() + 1);
  window().SpeedButtonZakoncz->click();
  panel().ButtonKoniecObc->click();

  window().mainButton(MainButton::Elements)->click();
  item("CofnijBelki")->trigger();
  window().popupMenu("PopupMenuPrety")->hide();
  EXPECT_EQ(encodeRecords(store.BarTable()), encodeRecords(bars));
  EXPECT_EQ(encodeRecords(store.NodeTable()), encodeRecords(nodes));
  EXPECT_EQ(encodeRecords(test::records<TLineLoadRec>(files(), "LIB")), encodeRecords(lib));
}

TEST_F(NodalForcesFlow, ListOfEverySchemeReadOutAndDeleteAll) {
  open(true);
  openScheme(2);
  panel().SpeedButtonSilyS->click();
  QMenu* menu = window().popupMenu("PopupMenuSilyS");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  EXPECT_EQ(window().Label1->text(), QString::fromUtf8("Siły[kN]"));
  ASSERT_EQ(window().ListBox1->count(), 3);
  EXPECT_EQ(window().ListBox1->item(0)->text(), "1.Z-3,");
  EXPECT_EQ(window().ListBox1->item(1)->text(), "2.");
  EXPECT_EQ(window().ListBox1->item(2)->text(), "3.Z-7,");
  EXPECT_TRUE(window().Panel1->isVisible());
  EXPECT_TRUE(item("SkalujSilyS")->isEnabled());

  // The read-out labels the picked nodes.
  item("OdczytSilS")->trigger();
  EXPECT_TRUE(state().pending.ReadoutMode);
  windowPick(screenOf(1) + QPoint(-10, -10), screenOf(4) + QPoint(10, 10));
  EXPECT_FALSE(state().pickData.ReadoutMarks.empty());
  grab("forces_readout");
  window().SpeedButtonZakoncz->click();

  // The second item, double-clicked, is the template of a pick.
  panel().SpeedButtonSilyS->click();
  window().popupMenu("PopupMenuSilyS")->hide();
  window().ListBox1->setCurrentRow(2);
  emit window().ListBox1->itemDoubleClicked(window().ListBox1->item(2));
  EXPECT_EQ(state().pick.CurrentPrompt, "Obc.skupione (PZ=-7) - Wybierz węzły");
  clickNode(3);
  window().SpeedButtonZakoncz->click();
  EXPECT_EQ(state().scheme.SchemeNodalForces.size(), 3u);

  ui.addAnswer(true);
  panel().SpeedButtonSilyS->click();
  window().popupMenu("PopupMenuSilyS")->hide();
  item("UsunSilySAll")->trigger();
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie siły skupione?");
  ASSERT_EQ(sku().size(), 1u);
  EXPECT_EQ(sku()[0].scheme, 1);
  panel().ButtonKoniecObc->click();
  EXPECT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[1].loadKinds[1], 0);
}

TEST_F(NodalForcesFlow, ReplaceTheChosenValueAndBrowseTheSums) {
  open(true);
  openScheme(1);
  enterForce("EditPX", "12,34567");
  clickNode(2);
  clickNode(3);
  window().SpeedButtonZakoncz->click();
  ASSERT_EQ(state().scheme.SchemeNodalForces.size(), 3u);

  panel().SpeedButtonSilyS->click();
  window().popupMenu("PopupMenuSilyS")->hide();
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Zamiana wartości składowej"));
      auto* list = d.findChild<QListWidget*>("ListBoxWar");
      ASSERT_EQ(list->count(), 2);  // the first entry's 0 and the new value
      EXPECT_EQ(list->item(1)->text(), "12,35 kN");
      list->setCurrentRow(1);
      emit list->itemClicked(list->item(1));
      setEditText(d, "EditNowa", "20");
      pressButton(d, "SpeedButtonZamien");
      pressButton(d, "ButtonKoniec");
    });
    item("ZamienSilyS")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(state().scheme.SchemeNodalForces[1].px, 20);
  EXPECT_EQ(state().scheme.SchemeNodalForces[2].px, 20);
  panel().ButtonKoniecObc->click();

  // Browsing the schemes shows each scheme's sums in the prompt line.
  window().mainButton(MainButton::Loads)->click();
  window().popupMenu("PopupMenuObc")->hide();
  for (QAction* a : item("PokazObc")->menu()->actions())
    if (a->data().toInt() == 1) a->trigger();
  ASSERT_TRUE(state().scheme.BrowseMode);
  EXPECT_EQ(state().pick.CurrentPrompt, "Sumy: PX=40kN/PZ=-3kN");
  window().UpDownNrObc->stepBy(1);
  EXPECT_EQ(state().data.CurrentScheme, 2);
  EXPECT_EQ(state().pick.CurrentPrompt, "Sumy: PZ=-7kN/MY=5kNm");
  grab("forces_sums");
  panel().ButtonKoniecObc->click();
}

}  // namespace
}  // namespace tarvo
