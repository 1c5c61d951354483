// Load distribution, scaling and the combined display in the running
// editor: "Rozłoż obciążenie" with window picks and "Zakończ", "Sumuj
// rozłożone", "Skaluj..", "Pokaż rozłożone" with its dialog and labels, and
// the imperfection magnification.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QLineEdit>
#include <QMenu>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/loads/load_composition_dialogs.h"
#include "vavez/window/tests/layer_trace.h"

namespace tarvo {
namespace {

using P = std::pair<std::int32_t, std::int32_t>;

// Splits a load scheme over several new ones, sums it back, scales loads and shows the schemes'
// labels, on a beam of three bars. Most tests write the beam with `open`, reach a numbered item of
// the loads menu and answer the dialog or pick bars on the sketch. `distribute` is the shared
// first half of the tests on split schemes. Results are read back from the job's files, where
// splitting a scheme also renumbers those after it.
class DistributionFlow : public test::LoadFlowTest {
 protected:
  // The beam's three bars loaded with 2 kN/m in scheme 1 "Śnieg"; scheme 2
  // a force at node 2. Opened with the extended menus.
  void open() {
    JobBuilder b = clampedBeam();
    b.scheme("Śnieg");
    b.scheme("Siła");
    b.lineLoadType("q", 0, 0, -2);
    for (int bar = 1; bar <= 3; ++bar) b.barLineLoad(1, bar, 1);
    b.nodalForce(2, 2, 0, 0, -5);
    startShown(b);
    // The menu button is a toggle, so it is clicked only when it is not already down.
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
  // The numbered item `n` of a submenu of the loads menu.
  void loadsMenuItem(const char* submenu, int n) {
    window().mainButton(MainButton::Loads)->click();
    window().popupMenu("PopupMenuObc")->hide();
    ASSERT_TRUE(item(submenu)->isVisible()) << submenu;
    // Items are matched by the number kept in their data, not by position. The first match is
    // triggered and ends the helper, so the failure below is reached only when no item has that
    // number.
    for (QAction* a : item(submenu)->menu()->actions())
      if (a->data().toInt() == n) return a->trigger();
    FAIL() << submenu << " has no item " << n;
  }
  // A window round the bar from node n to node n + 1.
  void pickBar(int n) {
    // The window has to hold both end nodes of the bar; 8 pixels of margin keep them off its edge.
    windowPick(screenOf(n) + QPoint(-8, -8), screenOf(n + 1) + QPoint(8, 8));
    // An open popup would take the next mouse input, so it is closed before the test goes on.
    window().PopupMenuWybor->hide();
  }
  // Scheme 1 split into bars 1, 2 and the rest.
  void distribute() {
    // Each window pick makes a group: bar 1 the first, bar 2 the second, and bar 3, never picked,
    // is left as the rest. The schemes are split when the pick is finished.
    loadsMenuItem("RozlozSchemat", 1);
    ASSERT_TRUE(state().pending.LoadDistributionPending);
    pickBar(1);
    // After the first group there is nothing to choose yet. From the second on, the menu offers
    // the next scheme or the same one, with the next one ticked, so bar 2 gets a scheme of its
    // own.
    EXPECT_FALSE(item("Nastepny")->isVisible());
    pickBar(2);
    EXPECT_EQ(item("Nastepny")->text(), QString::fromUtf8("Następny schemat"));
    EXPECT_EQ(item("CofnijKrok")->text(), QString::fromUtf8("Ten sam schemat"));
    EXPECT_TRUE(item("Nastepny")->isChecked());
    ASSERT_EQ(state().pickData.ReadoutMarks.size(), 2u);
    // The picked groups are numbered on the sketch while the pick lasts, so this has to be checked
    // before it is finished.
    EXPECT_TRUE(test::drewText(test::drawnByLayer(state(), "48"), "2"));
    grab("distribution-groups");
    window().SpeedButtonZakoncz->click();
    ASSERT_FALSE(state().pending.LoadDistributionPending);
  }
  std::vector<P> lineLoads() {
    std::vector<P> out;
    for (const auto& l : test::records<TLineLoadRec>(files(), "LIB")) out.emplace_back(l.scheme, l.bar);
    return out;
  }
};

// Splitting and summing have to undo each other, including the numbers of the schemes that follow.
TEST_F(DistributionFlow, DistributedIntoThreeSchemesAndSummedBack) {
  open();
  distribute();
  EXPECT_EQ(lineLoads(), (std::vector<P>{{1, 1}, {2, 2}, {3, 3}}));
  const auto war = test::records<TLoadSchemeRec>(files(), "WAR");
  // Two schemes become four: "Śnieg" takes numbers 1 to 3, so "Siła" moves from 2 to 4 and its
  // nodal force has to move with it.
  ASSERT_EQ(war.size(), 4u);
  EXPECT_EQ(war[2].group, 1);
  EXPECT_EQ(war[2].name, "Śnieg");
  EXPECT_EQ(war[3].name, "Siła");
  EXPECT_EQ(test::records<TNodalForceRec>(files(), "SKU")[0].scheme, 4);
  EXPECT_EQ(state().data.CurrentScheme, 0);

  loadsMenuItem("SumujRozlozone", 1);
  EXPECT_EQ(lineLoads(), (std::vector<P>{{1, 1}, {1, 2}, {1, 3}}));
  EXPECT_EQ(test::headerOf(files()).schemeCount, 2);
  // With the three parts summed again, "Siła" and its force are back at number 2.
  EXPECT_EQ(test::records<TNodalForceRec>(files(), "SKU")[0].scheme, 2);
}

// Scaling does not alter the existing load type. It adds a scaled one and points the line loads to
// it.
TEST_F(DistributionFlow, ScaledLineLoadsGetAScaledType) {
  open();
  openScheme(1);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Skala");
    // Typed with a decimal comma, the form the dialogs use.
    setEditText(d, "Edit1", "1,5");
    pressButton(d, "ButtonOK");
  });
  panel().SpeedButtonSilyL->click();
  window().popupMenu("PopupMenuSilyL")->hide();
  item("SkalujSilyL")->trigger();
  EXPECT_EQ(script.remaining(), 0u);
  panel().ButtonKoniecObc->click();
  const auto types = test::records<TLineLoadTypeRec>(files(), "TYL");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1].name, "Skalowana");
  // The original -2 in Z times 1.5. Types are numbered from 1, so this second record is type 2,
  // which each line load must now name.
  EXPECT_FLOAT_EQ(types[1].startForce[2], -3);
  for (const auto& l : test::records<TLineLoadRec>(files(), "LIB")) EXPECT_EQ(l.type, 2);
}

TEST_F(DistributionFlow, DistributedSchemesRenamedAndLabelled) {
  open();
  distribute();
  // The same answer serves a cancelled and an accepted run; only the last button differs. It
  // renames the second of the three split schemes and switches the values off.
  const auto rename = [](ModalDialogScript& script, const char* button) {
    script.then([button](QDialog& d) {
      auto& form = dynamic_cast<TFormObcRazem&>(d);
      EXPECT_EQ(form.ListBoxWar->count(), 3);
    if (const char* dir = std::getenv("TARVO_GRAB_DIR")) d.grab().save(QString(dir) + "/variable-schemes.png");
      form.ListBoxWarClick(1);
      form.EditNowy->setText(QString::fromUtf8("Śnieg środek"));
      form.SpeedButtonZmienClick();
      form.CheckBoxWart->setChecked(false);
      pressButton(d, button);
    });
  };
  // The whole scheme file is kept so that a cancelled dialog can be shown to leave it identical,
  // not just the one name.
  const auto war = test::folderContents(folder.path()).at("BELKA.WAR");
  {
    ModalDialogScript script;
    rename(script, "SpeedButtonAnuluj");
    loadsMenuItem("PokazRozlozone", 1);
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(test::folderContents(folder.path()).at("BELKA.WAR"), war);
  EXPECT_FALSE(state().flags.SchemeNumberReadoutPending);
  {
    ModalDialogScript script;
    rename(script, "ButtonOK");
    loadsMenuItem("PokazRozlozone", 1);
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[1].name, "Śnieg środek");
  EXPECT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[0].name, "Śnieg");
  ASSERT_TRUE(state().flags.SchemeNumberReadoutPending);
  // The option is the inverse of the check box: clearing CheckBoxWart sets `withoutValues`.
  EXPECT_TRUE(state().scheme.SchemeLabelOptions.withoutValues);

  window().RedrawModel();
  pickBar(2);
  ASSERT_FALSE(state().pickData.ReadoutMarks.empty());
  EXPECT_TRUE(test::drewText(test::drawnByLayer(state(), "48"), "2.1.Śnieg środek"));
  // The options are changed in place and the layer is drawn again, so the same mark goes from its
  // number and name to the bare number 2 without a new pick.
  state().scheme.SchemeLabelOptions.ordinalNumber = true;
  state().scheme.SchemeLabelOptions.withoutName = true;
  EXPECT_TRUE(test::drewText(test::drawnByLayer(state(), "48"), "2"));
  grab("distribution-labels");
  window().SpeedButtonZakoncz->click();
}

TEST_F(DistributionFlow, ImperfectionMagnificationIsLive) {
  open();
  std::vector<int> seen;
  // Loading and drawing are replaced by functions that do nothing, leaving only the scale under
  // test.
  state().geometryServices.LoadImperfections = [] {};
  state().geometryServices.DrawImperfectionMarks = [] {};
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormSkalaImp&>(d);
    EXPECT_EQ(form.Label2->text(), "imperfekcji");
    // Each step adds 10 and reaches the header at once, so the values are noted while the dialog
    // is still open: 20, then 30.
    form.UpDown1Click(true);
    seen.push_back(state().store.header.imperfectionScale);
    form.UpDown1Click(true);
    seen.push_back(state().store.header.imperfectionScale);
    pressButton(d, "ButtonOK");
  });
  // Set after the script is prepared but before it runs, as the dialog opens only with the trigger
  // below.
  state().store.header.imperfectionScale = 10;
  item("PokazImp")->trigger();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(seen, (std::vector<int>{20, 30}));
  EXPECT_EQ(test::headerOf(files()).imperfectionScale, 30);
}

// "Obciążenia" of a read-only job shows what its load is made of.
TEST_F(DistributionFlow, ReadOnlyJobShowsItsComposition) {
  JobBuilder b = clampedBeam();
  b.header().readOnly = 1;
  b.header().derivedFromVariant = 2;
  b.scheme("Wariant");
  // The forces' numbers 1 and 2 pair with the two factors in DEF in their order, although the job
  // itself has one scheme.
  b.nodalForce(1, 2, 0, 0, -4);
  b.nodalForce(2, 3, 0, 0, -10);
  for (double f : {1.5, 0.5}) b.append("DEF", TDerivedLoadFactorRec{f});
  startShown(b);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormListaObc&>(d);
    EXPECT_EQ(form.Label2->text(), QString::fromUtf8("Był to war.dodany: 2 złożony z:"));
    EXPECT_EQ(form.ListBox1->count(), 2);
    EXPECT_EQ(form.sumEdits[1][2]->text(), "-11,0000 kN");  // -4·1,5 - 10·0,5
    if (const char* dir = std::getenv("TARVO_GRAB_DIR")) d.grab().save(QString(dir) + "/composition.png");
    pressButton(d, "ButtonOK");
  });
  // For this job the button opens the composition dialog directly, with no menu item in between.
  window().mainButton(MainButton::Loads)->click();
  EXPECT_EQ(script.remaining(), 0u);
}

}  // namespace
}  // namespace tarvo
