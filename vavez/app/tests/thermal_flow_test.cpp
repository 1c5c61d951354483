// Temperatures, increments, shrinkage and tensioning in the running editor:
// the buttons "Termika", "Skurcz" and "Montażowe", their dialogs, window
// picks on the sketch, read-outs, lists and deletions, with the kind files
// checked after "Koniec obc.".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"

namespace tarvo {
namespace {

// Plays a user's session on a three-bar beam through the real widgets and compares the editor's
// state with the job's files. A button or menu item opens a dialog, an accepted dialog leaves a
// pick pending, and clicks or a window on the sketch apply the typed values to nodes or bars. The
// picked loads are first checked in the open scheme's lists in `state().scheme`, and the files are
// read once the loads panel is closed. Modal dialogs block the call that opens them, so their
// answers have to be queued in a `ModalDialogScript` beforehand.
class ThermalFlow : public test::LoadFlowTest {
 protected:
  // A beam along X of three 5 m bars in XZ, clamped at both ends; scheme 2
  // holds shrinkage on bar 1 and tensioning of bar 3.
  void open() {
    JobBuilder b = clampedBeam();
    b.scheme("S1");
    b.scheme("S2");
    // Only scheme 2 starts with loads. Scheme 1 is empty, so its menus and dialogs behave as for a
    // first load, and the rows of scheme 2 show whether work on scheme 1 spills over into another
    // scheme.
    b.load(kBarShrinkageFile, 2, TShrinkageRec{1, 2, 0.02f});
    TTensioningRec t;
    t.bar = 3;
    t.scheme = 2;
    t.kind = TTensioningRec::kForce;
    t.value = 9;
    b.load(kTensioningFile, 2, t);
    startShown(b);
  }
  // The click prepares and shows the menu; hiding it again leaves its items ready to be checked
  // and triggered directly.
  void popup(QToolButton* button, const char* menu) {
    button->click();
    window().popupMenu(menu)->hide();
  }
  // A window over the whole beam.
  void pickAll() { windowPick(screenOf(1) + QPoint(-10, -10), screenOf(4) + QPoint(10, 10)); }
  void finish() { window().SpeedButtonZakoncz->click(); }
  // Packs each record into scheme * 10 + bar, in file order, so one comparison covers both: 23 is
  // bar 3 in scheme 2. This stays unambiguous only while bar numbers are below 10.
  std::vector<int> schemesOf(const char* ext) {
    std::vector<int> schemes;
    if (std::string(ext) == "MON")
      for (const auto& r : test::records<TTensioningRec>(files(), ext)) schemes.push_back(r.scheme * 10 + r.bar);
    else
      for (const auto& r : test::records<TShrinkageRec>(files(), ext)) schemes.push_back(r.scheme * 10 + r.bar);
    return schemes;
  }
};

TEST_F(ThermalFlow, NodeTemperaturesAndIncrementsThroughTheTermikaMenu) {
  open();
  openScheme(1);
  popup(panel().SpeedButtonTermika, "PopupMenuTermika");
  EXPECT_TRUE(item("TempWezlow")->isVisible());
  EXPECT_TRUE(item("PrzyrostTemp")->isVisible());
  // Scheme 1 has no thermal loads yet, so there is nothing for the menu to delete.
  EXPECT_FALSE(item("UsunWszedzieT")->isVisible());
  EXPECT_FALSE(item("StronaPlus")->isVisible());
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obciążenia termiczne"));
      EXPECT_EQ(d.findChild<QRadioButton*>("RadioButtonPlaszcz")->text(), QString::fromUtf8("Linia odniesienia"));
      setEditText(d, "EditTp", "20");
      pressButton(d, "ButtonOK");
    });
    item("TempWezlow")->trigger();
    // Zero remaining proves that the dialog really opened; without this check the expectations
    // inside the handler could be skipped unnoticed.
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.NodeTemperaturesPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Stałe pole temperatur (20°C)");
  EXPECT_TRUE(item("CofnijKrok")->isVisible());
  EXPECT_EQ(item("CofnijKrok")->text(), QString::fromUtf8("Nowa temperatura.."));
  pickAll();
  ASSERT_EQ(state().scheme.SchemeNodeTemperatures.size(), 4u);
  for (const auto& r : state().scheme.SchemeNodeTemperatures) EXPECT_EQ(r.temperature, 20);
  grab("thermal_nodes");
  finish();
  EXPECT_FALSE(state().flags.NodeTemperaturesPending);

  // Ticking "Gradient temperatury" and leaving the dialog changes nothing.
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("EditYp")->text(), QString::fromUtf8("20°C"));
      d.findChild<QCheckBox*>("CheckBoxGrad")->click();
      EXPECT_EQ(d.findChild<QLineEdit*>("EditYp")->text(), QString::fromUtf8("20°C/m"));
      pressButton(d, "SpeedButtonAnuluj");
    });
    popup(panel().SpeedButtonTermika, "PopupMenuTermika");
    item("PrzyrostTemp")->trigger();
  }
  EXPECT_EQ(state().store.header.temperatureGradient, 0);
  EXPECT_FALSE(state().flags.TemperatureIncrementsPending);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      // The click toggles the box, so this also relies on the cancelled tick having been
      // forgotten. Had it survived, the click would clear the box and the header would not become
      // 1 below.
      d.findChild<QCheckBox*>("CheckBoxGrad")->click();
      setEditText(d, "EditYp", "15");
      pressButton(d, "ButtonOK");
    });
    popup(panel().SpeedButtonTermika, "PopupMenuTermika");
    item("PrzyrostTemp")->trigger();
  }
  EXPECT_EQ(state().store.header.temperatureGradient, 1);
  // Only the first of the two increments was typed, hence 15/0, and the unit is per metre because
  // the gradient is on.
  EXPECT_EQ(state().pick.CurrentPrompt, "Stały przyrost na wysokości (15/0°C/m)");
  pickAll();
  ASSERT_EQ(state().scheme.SchemeBeamIncrements.size(), 3u);
  grab("thermal_increments");
  finish();

  // Node 1 deleted by picking, then a read-out of node 2.
  popup(panel().SpeedButtonTermika, "PopupMenuTermika");
  EXPECT_TRUE(item("UsunWybraneT")->isVisible());
  EXPECT_TRUE(item("ListadT")->isVisible());
  item("UsunWybraneT")->trigger();
  EXPECT_EQ(state().pick.CurrentPrompt, "Usuwanie temperatur - Wybierz węzły");
  clickNode(1);
  finish();
  // A deleted temperature keeps its place in the open scheme's list with its node set to 0. The
  // record disappears only when the file is written, so code walking this list has to expect such
  // rows.
  EXPECT_EQ(state().scheme.SchemeNodeTemperatures[0].node, 0);
  popup(panel().SpeedButtonTermika, "PopupMenuTermika");
  item("OdczytTemperatur")->trigger();
  EXPECT_TRUE(state().flags.TemperatureReadoutPending);
  clickNode(2);
  EXPECT_FALSE(state().pickData.ReadoutMarks.empty());
  grab("thermal_readout");
  finish();
  {
    ModalDialogScript script;
    // The list opens from inside the window pick, not from the menu item, so the script has to
    // outlive `windowPick`.
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Przyrosty temperatur"));
      d.reject();
    });
    popup(panel().SpeedButtonTermika, "PopupMenuTermika");
    item("ListadT")->trigger();
    EXPECT_TRUE(state().flags.IncrementListPending);
    windowPick(screenOf(1) + QPoint(-10, -10), screenOf(2) + QPoint(10, 10));
    EXPECT_EQ(script.remaining(), 0u);
  }

  // Closing the loads panel brings the scheme's lists into the files, so the records are read only
  // after this click.
  panel().ButtonKoniecObc->click();
  const auto tew = test::records<TNodeTemperatureRec>(files(), "TEW");
  // Four nodes were given a temperature and the row of node 1 was dropped, which leaves three and
  // puts node 2 first.
  ASSERT_EQ(tew.size(), 3u);
  EXPECT_EQ(tew[0].node, 2);
  const auto teb = test::records<TTemperatureIncrementRec>(files(), "TEB");
  ASSERT_EQ(teb.size(), 3u);
  EXPECT_EQ(teb[0].increment1, 15);
  EXPECT_EQ(test::headerOf(files()).temperatureGradient, 1);
}

// The reference line of a plane frame: three clicked nodes, every shown
// node takes the field; "Cofnij" reopens the dialog in that mode with H
// back at 1 m, and leaving it ends the pick.
TEST_F(ThermalFlow, ReferenceLineFieldAndTheDialogReopenedByCofnij) {
  JobBuilder b = clampedBeam();
  b.node(5, 0, 5);  // 5, a post's head above node 2
  b.bar(2, 5);
  b.scheme("S1");
  startShown(b);
  openScheme(1);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      d.findChild<QRadioButton*>("RadioButtonPlaszcz")->setChecked(true);
      setEditText(d, "EditTp", "0");
      setEditText(d, "EditTk", "10");
      setEditText(d, "EditH", "2.5");
      pressButton(d, "ButtonOK");
    });
    popup(panel().SpeedButtonTermika, "PopupMenuTermika");
    item("TempWezlow")->trigger();
  }
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz linię odniesienia i kierunek zmian");
  EXPECT_TRUE(item("LukWybor")->isChecked());
  {
    ModalDialogScript none;  // a click beside a node would ask for a new one
    // The order matters: nodes 1 and 2 set the reference line along the beam, and node 5 above it
    // gives the direction in which the temperature changes.
    clickNode(1);
    clickNode(2);
    clickNode(5);
    EXPECT_TRUE(none.unanswered().isEmpty());
  }
  const auto temperature = [this](std::int32_t node) {
    for (const auto& r : state().scheme.SchemeNodeTemperatures)
      if (r.node == node) return static_cast<double>(r.temperature);
    // A value far from the expected ones, so a node without a temperature fails the comparisons
    // instead of passing for 0 degrees.
    return -1000.0;
  };
  // The field grows by 10 degrees for each 2.5 m from the line: 0 + 10 * 5 / 2.5 = 20. It goes on
  // past H rather than stopping at 10. Node 3 lies on the line itself and keeps the starting 0.
  EXPECT_NEAR(temperature(5), 20, 1e-5);  // 5 m from the line, H = 2.5 m
  EXPECT_NEAR(temperature(3), 0, 1e-5);
  EXPECT_EQ(state().scheme.SchemeNodeTemperatures.size(), 5u);
  grab("thermal_reference");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_TRUE(d.findChild<QRadioButton*>("RadioButtonPlaszcz")->isChecked());
      EXPECT_TRUE(d.findChild<QLineEdit*>("EditTk")->isVisibleTo(&d));
      EXPECT_EQ(d.findChild<QLineEdit*>("EditH")->text(), "1 m");
      pressButton(d, "SpeedButtonAnuluj");
    });
    item("CofnijKrok")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_FALSE(state().flags.NodeTemperaturesPending);
  EXPECT_FALSE(state().pick.PickActive);
}

TEST_F(ThermalFlow, ShrinkageAndTensioningOnPickedBarsDeletedAtOnce) {
  open();
  openScheme(1);
  // Without shrinkage "Skurcz" opens its dialog at once.
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obciążenie skurczem"));
      setEditText(d, "EditTp", "0.03");
      pressButton(d, "ButtonOK");
    });
    // The shrinkage in scheme 2 does not count here: the button looks at the open scheme, which
    // has none.
    panel().SpeedButtonSkurcz->click();
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.ShrinkagePending);
  pickAll();
  ASSERT_EQ(state().scheme.SchemeBeamShrinkage.size(), 3u);
  EXPECT_FLOAT_EQ(state().scheme.SchemeBeamShrinkage[0].strain, 0.03f);
  grab("shrinkage");
  finish();

  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obciążenie montażowe"));
      setEditText(d, "EditS", "50");
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonMont->click();
  }
  ASSERT_TRUE(state().flags.TensioningPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Naciągi (50 kN) - wybierz elementy");
  // The window holds bar 2 whole but only one end of bars 1 and 3, and a bar merely reaching into
  // it is not picked.
  windowPick(screenOf(2) + QPoint(-10, -10), screenOf(3) + QPoint(10, 10));
  ASSERT_EQ(state().scheme.SchemeTensioning.size(), 1u);
  EXPECT_EQ(state().scheme.SchemeTensioning[0].bar, 2);
  grab("tensioning");
  finish();
  panel().ButtonKoniecObc->click();
  // Scheme 1 adds its three bars (11, 12, 13) and its tensioned bar 2 (12), while the rows that
  // scheme 2 started with, 21 and 23, are still there.
  EXPECT_EQ(schemesOf("SKB"), (std::vector<int>{11, 12, 13, 21}));
  EXPECT_EQ(schemesOf("MON"), (std::vector<int>{12, 23}));

  // "Usuń wszystko" answered "Tak" rewrites the files at once.
  openScheme(1);
  popup(panel().SpeedButtonSkurcz, "PopupMenuSkurcz");
  // The question is asked while the item is being triggered, so the answer has to be waiting
  // already.
  ui.addAnswer(true);
  item("UsunAllSkurcz")->trigger();
  // Read with the loads panel still open, unlike the earlier checks. Only the rows of the open
  // scheme are gone; 21 belongs to scheme 2.
  EXPECT_EQ(schemesOf("SKB"), (std::vector<int>{21}));
  popup(panel().SpeedButtonMont, "PopupMenuMont");
  ui.addAnswer(true);
  item("UsunAllNaciag")->trigger();
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie naciągi?");
  EXPECT_EQ(schemesOf("MON"), (std::vector<int>{23}));
  panel().ButtonKoniecObc->click();
  // The scheme records carry a mark for each kind of load they hold. It has to follow the deletion
  // in scheme 1 and stay set in scheme 2, whose tensioning is still filed.
  EXPECT_FALSE(test::records<TLoadSchemeRec>(files(), "WAR")[0].hasLoadKind(LoadKind::Tensioning));
  EXPECT_TRUE(test::records<TLoadSchemeRec>(files(), "WAR")[1].hasLoadKind(LoadKind::Tensioning));
}

}  // namespace
}  // namespace tarvo
