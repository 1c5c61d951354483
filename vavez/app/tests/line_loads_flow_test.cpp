// Line loads in the running editor: "Siły liniowe" and its popup, the type
// dialogs, window and segment picks on the sketch, "Pokaż typ", "Zamień
// siły..", the deletions and "Ciśnienia", with .TYL and .LIB written as the
// solver reads them.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/loads/line_load_types.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

// Runs the line-load commands in a live editor and compares both the scheme held in memory and the
// records read back from disk. A test writes and opens a job, opens one scheme, refreshes the
// popup and triggers an item whose modal dialog is answered by a script queued beforehand. Picks
// on the sketch then add or remove loads until SpeedButtonZakoncz ends the pick, and
// ButtonKoniecObc closes the scheme. The loads of the open scheme are checked through state()
// during picking, and through the LIB records mostly after closing.
class LineLoadsFlow : public test::LoadFlowTest {
 protected:
  // A beam along X of three 5 m bars, three schemes; with `loaded` type 1
  // (Z = -1) on bar 3 in schemes 1 and 3.
  void open(ModelKind kind = ModelKind::PlaneFrame, bool loaded = false) {
    JobBuilder b = clampedBeam(kind);
    b.scheme("S1");
    b.scheme("S2");
    b.scheme("S3");
    if (loaded) {
      b.lineLoadType("q", 0, 0, -1);
      // The arguments are scheme, bar and type, so these two give keys 131 and 331 in libKeys().
      // Scheme 2 stays empty between them, which lets a test insert records in the middle of the
      // file.
      b.barLineLoad(1, 3, 1);
      b.barLineLoad(3, 3, 1);
    }
    startShown(b);
  }
  // The popup of "Siły liniowe", refreshed, then closed for an item to be triggered.
  void popup() {
    // The click brings the items' visibility and submenus up to date for the current scheme;
    // hiding the menu afterwards leaves its actions usable.
    panel().SpeedButtonSilyL->click();
    window().popupMenu("PopupMenuSilyL")->hide();
  }
  std::vector<TLineLoadRec> lib() { return test::records<TLineLoadRec>(files(), "LIB"); }
  std::vector<TLineLoadTypeRec> tyl() { return test::records<TLineLoadTypeRec>(files(), "TYL"); }
  // Packs each record into one number in file order: scheme 1, bar 3, type 2 gives 132. Comparing
  // the whole vector therefore checks the order of the records too. The digits stay distinct only
  // while bar and type numbers are below 10.
  std::vector<int> libKeys() {
    std::vector<int> keys;
    for (const auto& r : lib()) keys.push_back(r.scheme * 100 + r.bar * 10 + r.type);
    return keys;
  }
};

TEST_F(LineLoadsFlow, WeightOnTwoBarsByAWindowAndAVaryingTypeAlongASegment) {
  open();
  openScheme(1);
  popup();
  EXPECT_TRUE(item("TypuCiezar")->isVisible());
  // Nothing is loaded in this scheme yet, so there is nothing for the delete item to offer.
  EXPECT_FALSE(item("UsunAllLin")->isVisible());
  {
    // The script must exist before the trigger, which does not return until the dialog is closed.
    // Checking remaining() afterwards proves that the dialog did open; otherwise the expectations
    // inside the lambda would be skipped unnoticed.
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Typu ciężar"));
      // Equal start and end values make a constant load, the kind for which the window pick is
      // offered.
      setEditText(d, "EditPZ", "-5");
      setEditText(d, "EditKZ", "-5");
      pressButton(d, "ButtonOK");
    });
    item("TypuCiezar")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.LineLoadsPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Ciężar pZ=-5kN/m - Wybierz belki");
  EXPECT_TRUE(item("OknoWybor")->isChecked());
  // The window reaches from node 1 to node 3 with 10 pixels to spare, so bars 1 and 2 lie wholly
  // inside. Bar 3 only begins there and is not taken.
  windowPick(screenOf(1) + QPoint(-10, -10), screenOf(3) + QPoint(10, 10));
  ASSERT_EQ(state().scheme.SchemeBeamLineLoads.size(), 2u);
  grab("lines_weight");
  window().SpeedButtonZakoncz->click();
  EXPECT_FALSE(state().flags.LineLoadsPending);

  // A varying type leaves only the segment and spreads along the chain.
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto* start = d.findChild<QLineEdit*>("EditPX");
      // The new dialog starts from the values of the last type, so the Z values have to be zeroed
      // below to leave a load in X alone, from -2 to -4.
      EXPECT_EQ(d.findChild<QLineEdit*>("EditPZ")->text(), "-5 kN/m");
      start->setText("-2");
      setEditText(d, "EditKX", "-4");
      setEditText(d, "EditPZ", "0");
      setEditText(d, "EditKZ", "0");
      pressButton(d, "ButtonOK");
    });
    popup();
    item("TypuCiezar")->trigger();
  }
  EXPECT_FALSE(item("OknoWybor")->isVisible());
  EXPECT_FALSE(item("WielokatWybor")->isVisible());
  EXPECT_TRUE(item("OdcinekWybor")->isChecked());
  EXPECT_EQ(state().display.tool, SelectionTool::Segment);
  // Nodes 3 and 4 are the two ends of bar 3, so the segment covers that one bar completely.
  clickNode(3);
  clickNode(4);
  ASSERT_EQ(state().scheme.SchemeBeamLineLoads.size(), 3u);
  const TLineLoadRec& third = state().scheme.SchemeBeamLineLoads[2];
  EXPECT_EQ(third.bar, 3);
  EXPECT_EQ(third.type, 2);
  // The varying load carries 0 and 1 over its full bar, whereas the constant ones are filed with 1
  // and 1, as checked below.
  EXPECT_EQ((std::array<float, 2>{third.a, third.b}), (std::array<float, 2>{0, 1}));
  grab("lines_varying");
  window().SpeedButtonZakoncz->click();

  panel().ButtonKoniecObc->click();
  ASSERT_EQ(tyl().size(), 2u);
  EXPECT_EQ(tyl()[0].endForce[2], -5);
  EXPECT_EQ(libKeys(), (std::vector<int>{111, 121, 132}));
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ((std::array<float, 2>{lib()[i].a, lib()[i].b}), (std::array<float, 2>{1, 1}));
  // Index 0 is scheme 1. Its line-load entry is set once the scheme is closed with loads in it.
  EXPECT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[0].loadKinds[2], 1);
}

// The dialog offers the last type's name. A name the program gave follows
// the new kind and values, as the prompt line does; a name the user typed,
// now or for the last type, stays.
TEST_F(LineLoadsFlow, ANewTypeIsNamedByItsOwnKindAndValuesUnlessTheUserNamedIt) {
  open();
  openScheme(1);
  // Enters one type and returns the prompt, which is read before the pick is ended. A null `typed`
  // leaves the offered name alone; otherwise the name goes in before the values, so the later
  // value edits must not overwrite it.
  const auto enter = [this](const char* menuItem, const char* offered, const char* typed, const char* start,
                            const char* end) {
    ModalDialogScript script;
    script.then([=](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("EditOpis")->text(), QString::fromUtf8(offered));
      if (typed) setEditText(d, "EditOpis", typed);
      setEditText(d, "EditPZ", start);
      setEditText(d, "EditKZ", end);
      pressButton(d, "ButtonOK");
    });
    popup();
    item(menuItem)->trigger();
    EXPECT_EQ(script.remaining(), 0u);
    const std::string prompt = state().pick.CurrentPrompt;
    window().SpeedButtonZakoncz->click();
    return prompt;
  };
  // No type exists yet, so the offered name is empty.
  enter("TypuCiezar", "", nullptr, "-10", "-10");
  // Snow of -12 offered the weight's name.
  EXPECT_EQ(enter("TypuSnieg", "Ciężar pZ=-10kN/m", nullptr, "-12", "-12"), "Śnieg pZ=-12kN/m - Wybierz belki");
  // A triangular weight 0 -> -12 offered the snow's name.
  enter("TypuCiezar", "Śnieg pZ=-12kN/m", nullptr, "0", "-12");
  // A varying type shows both ends in its name, here 0,0/-12. Typing "Dach" over it turns the name
  // into the user's own, which the next type then keeps despite its new values.
  enter("TypuCiezar", "Ciężar pZ=0,0/-12kN/m", "Dach", "-7", "-7");
  enter("TypuCiezar", "Dach", nullptr, "-9", "-9");
  std::vector<std::string> names;
  // The types are already in the file although the scheme is still open and no bar was picked. Two
  // types may share a name.
  for (const TLineLoadTypeRec& t : tyl()) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ciężar pZ=-10kN/m", "Śnieg pZ=-12kN/m", "Ciężar pZ=0,0/-12kN/m", "Dach",
                                             "Dach"}));
  EXPECT_EQ(tyl()[1].kind, static_cast<std::uint8_t>(LineLoadKind::Snow));
  EXPECT_EQ(tyl()[2].endForce[2], -12);
}

TEST_F(LineLoadsFlow, IceThenWeightShowTypeAndReplaceInTheOpenScheme) {
  open(ModelKind::PlaneFrame, true);
  openScheme(1);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Oblodzenie"));
      EXPECT_EQ(d.findChild<QLineEdit*>("EditZ")->text(), "-1");
      EXPECT_FALSE(d.findChild<QLineEdit*>("EditY")->isVisibleTo(&d));
      pressButton(d, "ButtonOK");
    });
    popup();
    item("TypuLod")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  // Ending the pick without choosing a bar keeps the new type but adds no load that uses it.
  window().SpeedButtonZakoncz->click();
  ASSERT_EQ(tyl().size(), 2u);
  EXPECT_EQ(tyl()[1].name, "Lód Z t=0,01m/g=9kN/m^3");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      // The last type is ice, whose Z of -1 is not carried over as a weight: the field starts from
      // 0. Cancelling must leave the count of types at two.
      EXPECT_EQ(d.findChild<QLineEdit*>("EditPZ")->text(), "0 kN/m");
      pressButton(d, "SpeedButtonAnuluj");
    });
    popup();
    item("TypuCiezar")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }

  // "Pokaż typ" of the ice type: X and Z, only the name changes.
  popup();
  QMenu* shown = item("PokazTypL")->menu();
  // One entry for each type, including the ice type that no bar uses.
  ASSERT_EQ(shown->actions().size(), 2);
  EXPECT_EQ(shown->actions()[1]->text(), QString::fromUtf8("2.Lód Z t=0,01m/g=9kN/m^3"));
  EXPECT_EQ(window().Label1->text(), QString::fromUtf8("Liniowe"));
  EXPECT_EQ(window().ListBox1->item(1)->text(), QString::fromUtf8("L.Z t=0,01m/g=9kN/m^3"));
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obc.liniowe nr: 2 /Oblodzenie"));
      EXPECT_TRUE(d.findChild<QLineEdit*>("EditX")->isVisibleTo(&d));
      EXPECT_TRUE(d.findChild<QLineEdit*>("EditZ")->isVisibleTo(&d));
      EXPECT_FALSE(d.findChild<QLineEdit*>("EditY")->isVisibleTo(&d));
      setEditText(d, "EditOpis", "Szadź");
      pressButton(d, "ButtonOK");
    });
    shown->actions()[1]->trigger();
  }
  ASSERT_EQ(tyl().size(), 2u);
  EXPECT_EQ(tyl()[1].name, "Szadź");
  // Renaming must leave the stored Z component as it was.
  EXPECT_EQ(tyl()[1].startForce[2], -1);

  // "Zamień siły.." type 1 to a new type in this scheme only.
  popup();
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Zamiana obc.liniowych"));
      auto* from = d.findChild<QListWidget*>("ListBoxMat");
      auto* to = d.findChild<QListWidget*>("ListBoxZam");
      // Two existing types plus the entry for a new one, which is why "Nowe" is numbered 3.
      ASSERT_EQ(to->count(), 3);
      EXPECT_EQ(to->item(2)->text(), "3.Nowe");
      EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxAll")->isVisibleTo(&d));
      from->item(0)->setSelected(true);
      to->item(2)->setSelected(true);
      pressButton(d, "Button1");
    });
    // Answers are used in the order they were queued: choosing "3.Nowe" opens the type dialog as a
    // second step. Its name field is empty here, so the program names the type from its values.
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Typu ciężar"));
      EXPECT_EQ(d.findChild<QLineEdit*>("EditOpis")->text(), "");
      setEditText(d, "EditPZ", "-8");
      setEditText(d, "EditKZ", "-8");
      pressButton(d, "ButtonOK");
    });
    item("ZamienL")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_EQ(tyl().size(), 3u);
  EXPECT_EQ(tyl()[2].name, "Ciężar pZ=-8kN/m");
  panel().ButtonKoniecObc->click();
  // CheckBoxAll was left as it stood, so only scheme 1 moves from type 1 to type 3, while scheme 3
  // keeps 331.
  EXPECT_EQ(libKeys(), (std::vector<int>{133, 331}));
}

TEST_F(LineLoadsFlow, DeleteAllInTheMiddleSchemeAndDeletePickedOnAnUnloadedBar) {
  open(ModelKind::PlaneFrame, true);
  openScheme(2);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      setEditText(d, "EditPZ", "-3");
      setEditText(d, "EditKZ", "-3");
      pressButton(d, "ButtonOK");
    });
    popup();
    item("TypuCiezar")->trigger();
  }
  // Nodes 2 and 3 bound bar 2 alone, giving key 222.
  windowPick(screenOf(2) + QPoint(-10, -10), screenOf(3) + QPoint(10, 10));
  window().SpeedButtonZakoncz->click();
  panel().ButtonKoniecObc->click();
  // The new record lands between those of schemes 1 and 3 instead of at the end of the file.
  ASSERT_EQ(libKeys(), (std::vector<int>{131, 222, 331}));

  openScheme(1);
  popup();
  item("UsunWybraneLin")->trigger();
  EXPECT_TRUE(state().flags.DeleteLineLoadsPending);
  // Bars 1 and 2 carry no load in scheme 1, so the deletion finds nothing and the load on bar 3
  // must survive.
  windowPick(screenOf(1) + QPoint(-10, -10), screenOf(2) + QPoint(10, 10));
  ASSERT_EQ(state().scheme.SchemeBeamLineLoads.size(), 1u);
  EXPECT_EQ(state().scheme.SchemeBeamLineLoads[0].bar, 3);
  window().SpeedButtonZakoncz->click();
  panel().ButtonKoniecObc->click();

  openScheme(2);
  // The answer to the confirmation has to be queued before the item is triggered.
  ui.addAnswer(true);
  popup();
  item("UsunAllLin")->trigger();
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie siły liniowe?");
  // The file is already updated at this point, before the scheme is closed; the neighbouring
  // schemes keep their loads.
  EXPECT_EQ(libKeys(), (std::vector<int>{131, 331}));
  panel().ButtonKoniecObc->click();
  EXPECT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[1].loadKinds[2], 0);
}

TEST_F(LineLoadsFlow, PressureWithoutBarsInTheRegionSaysSo) {
  open(ModelKind::SpaceFrame);
  openScheme(1);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ciśnienie w vodezau"));
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonCis->click();
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.PressurePending);
  EXPECT_EQ(state().display.tool, SelectionTool::Arc);
  EXPECT_FALSE(item("OknoWybor")->isVisible());
  // A plane through nodes 1 and 2 and a node beside the beam: the beam's
  // bars lie along I-J, none across it.
  TNodeRec beside;
  beside.y = 5;
  (void)state().store.appendNode(beside);
  window().RedrawModel();
  // The picks are set directly instead of clicked. The beam has four nodes, so the appended one is
  // number 5, at (0, 5, 0). With nodes 1 and 2 at x = 0 and x = 5 it spans the XY plane, in which
  // the whole beam lies.
  state().view.PickPoints = {{1, {}, {}}, {2, {}, {}}, {5, {}, {}}};
  state().loadServices.AssignPressureLoad();
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "UWAGA");
  EXPECT_EQ(ui.messages().back().text, "W wybranym obszarze");
  EXPECT_EQ(ui.messages().back().secondLine, "nie ma elementów");
}

}  // namespace
}  // namespace tarvo
