// The load schemes in the running editor: "Obciążenia" opens a scheme, the
// panel's buttons name, weigh, copy and end it, and the files are written as
// the solver reads them.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <fstream>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

// Each test builds a job on disk, starts the editor on it, works through the window's own buttons
// and menus, and then compares the state in memory with the records read back from the job's
// files. open() has to come first, because the other helpers reach the running editor through
// window() and state().
class SchemesFlow : public test::EditorTest {
 protected:
  // The portal frame with `schemes` schemes; `more` adds loads.
  void open(int schemes, const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b = portalJob();
    for (int n = 1; n <= schemes; ++n) b.scheme("S" + std::to_string(n));
    // Runs after the schemes are added, so the loads it brings can name any scheme from 1 to
    // `schemes`. An empty function tests false and is skipped.
    if (more) more(b);
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job()}));
    window().show();
  }
  LoadCommands& panel() { return *window().loadCommands; }
  const JobFiles& files() { return state().store.job; }
  void pressLoads() { window().mainButton(MainButton::Loads)->click(); }
  QMenu* loadsMenu() { return window().popupMenu("PopupMenuObc"); }
  QAction* item(const char* name) { return window().menuItemNamed(name); }
  // The submenu item of `head` carrying number n.
  QAction* numbered(const char* head, int n) {
    // The number is looked up in the action's data, not in its position or text. An action without
    // data reads as 0, so no scheme number from 1 up can match it by accident. The callers use the
    // result at once, so a missing number must not be asked for.
    for (QAction* a : item(head)->menu()->actions())
      if (a->data().toInt() == n) return a;
    return nullptr;
  }
  // Asks for the panel's state relative to the window, so the answer does not depend on whether
  // the window itself is shown.
  bool panelShown() { return window().PanelObc->isVisibleTo(&window()); }
  QString caption() { return window().windowTitle(); }
};

// With no scheme in the job there is nothing to choose from, so "Obciążenia" skips the menu and
// opens scheme 1 at once.
TEST_F(SchemesFlow, FirstSchemeNamedWeighedAndWritten) {
  open(0);
  // Compared twice: opening a nameless scheme must leave the caption alone, and ending the scheme
  // must bring this caption back.
  const QString start = caption();
  pressLoads();
  EXPECT_FALSE(loadsMenu()->isVisible());
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(state().data.CurrentScheme, 1);
  EXPECT_EQ(caption(), start);
  EXPECT_EQ(panel().LabelNrObc->text(), "Nr: 1");
  EXPECT_TRUE(panel().SpeedButtonNowy->isVisibleTo(&window()));
  EXPECT_TRUE(panel().SpeedButtonSilyS->isEnabled());
  EXPECT_TRUE(panel().SpeedButtonSilyL->isEnabled());

  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      // Fifty characters are entered and forty are expected in the record, so the name passes the
      // limit by ten.
      setEditText(d, "EditOpis", QString(50, 'n'));
      pressButton(d, "ButtonOk");
    });
    panel().SpeedButtonOpisObc->click();
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(state().scheme.CurrentSchemeRecord.name, std::string(40, 'n'));
  EXPECT_TRUE(caption().startsWith("Obciążenie nr: 1 / nnnn"));
  // Emptied by hand so that the own-weight command meets a nameless scheme; the name "Ciężar
  // własny" expected below then comes from that command.
  state().scheme.CurrentSchemeRecord.name.clear();

  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("EditZ")->text(), "-1");
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonCW->click();
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(state().scheme.CurrentSchemeRecord.name, "Ciężar własny");
  EXPECT_EQ(panel().SpeedButtonCW->palette().color(QPalette::ButtonText), QColor(0x80, 0, 0x80));
  EXPECT_TRUE(caption().startsWith("Obciążenie nr: 1 / Ciężar własny (Mnożniki: 1/1/1 ; Atrybut: Stały)"));
  EXPECT_FALSE(window().mainButton(MainButton::Calculation)->isEnabled());
  window().RedrawModel();
  // The open scheme counts before it is written.
  EXPECT_EQ(window().statusPanels[4]->text(), QString::fromUtf8(" Obciążeń:1"));

  // Ending the scheme is what writes it: WAR gets its record, the header's count goes from 0 to 1
  // and the model is marked as changed. The status bar already counted the open scheme, so its
  // number must not grow to 2 here.
  panel().ButtonKoniecObc->click();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(window().statusPanels[4]->text(), QString::fromUtf8(" Obciążeń:1"));
  EXPECT_EQ(caption(), start);
  const auto war = test::records<TLoadSchemeRec>(files(), "WAR");
  ASSERT_EQ(war.size(), 1u);
  EXPECT_FLOAT_EQ(war[0].gravity[2], -1);
  EXPECT_EQ(war[0].name, "Ciężar własny");
  const TJobHeaderRec h = test::headerOf(files());
  EXPECT_EQ(h.schemeCount, 1);
  EXPECT_EQ(h.modelChanged, 1);

  // Reopened from the menu: "Usuń", and the close box keeps the weight.
  pressLoads();
  // Now that a scheme exists, the same button shows the menu instead of opening a scheme.
  ASSERT_TRUE(loadsMenu()->isVisible());
  loadsMenu()->hide();
  numbered("StarySchematObc", 1)->trigger();
  ASSERT_TRUE(panelShown());
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.findChild<QPushButton*>("SpeedButtonAnuluj")->text(), "Usuń");
      d.reject();
    });
    panel().SpeedButtonCW->click();
  }
  EXPECT_FLOAT_EQ(state().scheme.CurrentSchemeRecord.gravity[2], -1);
  panel().ButtonKoniecObc->click();
  EXPECT_FLOAT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[0].gravity[2], -1);
}

TEST_F(SchemesFlow, GroupedSchemeDeclinedClosesThePanel) {
  open(2);
  auto war = test::records<TLoadSchemeRec>(files(), "WAR");
  // Records are in scheme order from 0, so index 1 is scheme 2. The group is put straight into the
  // file of the running editor.
  war[1].group = 1;
  ASSERT_TRUE(files().typed(files::kWAR).rewrite(war));
  pressLoads();
  loadsMenu()->hide();
  // Queued before the trigger, because the question is asked and answered while the trigger is
  // still running.
  ui.addAnswer(false);
  numbered("StarySchematObc", 2)->trigger();
  EXPECT_EQ(ui.messages().back().text, "Schemat obciążeń zmiennych");
  EXPECT_EQ(ui.messages().back().secondLine, "Edytować?");
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(state().data.CurrentScheme, 0);
}

TEST_F(SchemesFlow, NewSchemeDeclinedWithAddedVariantsChangesNothing) {
  open(1);
  auto war = test::records<TLoadSchemeRec>(files(), "WAR");
  war.push_back(TLoadSchemeRec{});
  ASSERT_TRUE(files().typed(files::kWAR).rewrite(war));
  // WAR now holds two records: one ordinary scheme and one added variant, as this count tells. The
  // header is changed in memory and then in its file, so that both agree.
  state().store.header.addedVariantCount = 1;
  ASSERT_TRUE(writeJobHeader(files().path("OGL"), state().store.header));
  // Taken after the preparation above, so any file written by the declined command shows up as a
  // difference.
  const auto before = test::folderContents(folder.path());
  pressLoads();
  loadsMenu()->hide();
  ui.addAnswer(false);
  item("NowySchematObc")->trigger();
  EXPECT_EQ(ui.messages().back().text, "Dodatkowe warianty zostaną usunięte");
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

// Copies scheme 2 into a new scheme 3, then browses four schemes with the arrows. The schemes
// carry different numbers of loads, so the counts tell which one was copied.
TEST_F(SchemesFlow, SameAsAnotherSchemeAndTheArrowsThroughTheSchemes) {
  open(2, [](JobBuilder& b) {
    b.nodalForce(1, 2, 10, 0, 0);
    b.nodalForce(2, 2, 0, 0, -5);
    b.nodalForce(2, 3, 0, 0, -6);
    b.lineLoadType("q", 0, 0, -2);
    b.barLineLoad(2, 2, 1);
  });
  pressLoads();
  loadsMenu()->hide();
  item("NowySchematObc")->trigger();
  ASSERT_EQ(state().data.CurrentScheme, 3);
  ASSERT_FALSE(panel().SpeedButtonObc->isChecked());
  panel().SpeedButtonObc->click();  // "M" down: "Takie samo" is offered
  ASSERT_TRUE(panel().SpeedButtonTakieS->isVisibleTo(&window()));
  EXPECT_EQ(panel().SpeedButtonTakieS->text(), "Takie samo");
  panel().SpeedButtonTakieS->click();
  QMenu* same = window().popupMenu("PopupMenuStareObc");
  ASSERT_EQ(same->actions().size(), 2);
  same->hide();
  // The menu lists the two other schemes, so index 1 is scheme 2, with two nodal forces and one
  // line load.
  same->actions()[1]->trigger();
  EXPECT_EQ(state().scheme.SchemeNodalForces.size(), 2u);
  EXPECT_EQ(state().scheme.SchemeBeamLineLoads.size(), 1u);
  EXPECT_TRUE(panel().SpeedButtonNowy->isEnabled());
  panel().ButtonKoniecObc->click();
  std::vector<int> forces;
  // Packs scheme and node into one number: scheme 3 at node 2 gives 32. The list is not sorted
  // here, so the comparison also checks the order of the records in the file.
  for (const auto& f : test::records<TNodalForceRec>(files(), "SKU")) forces.push_back(f.scheme * 10 + f.node);
  EXPECT_EQ(forces, (std::vector<int>{12, 22, 23, 32, 33}));
  std::vector<int> lines;
  for (const auto& l : test::records<TLineLoadRec>(files(), "LIB")) lines.push_back(l.scheme * 10 + l.bar);
  EXPECT_EQ(lines, (std::vector<int>{22, 32}));
  EXPECT_EQ(test::headerOf(files()).schemeCount, 3);

  // An empty fourth scheme, then the arrows from the last scheme wrap.
  TLoadSchemeRec empty;
  empty.name = "pusty";
  auto war = test::records<TLoadSchemeRec>(files(), "WAR");
  war.push_back(empty);
  ASSERT_TRUE(files().typed(files::kWAR).rewrite(war));
  // Raised by hand together with the WAR file, so that memory and file agree on four schemes.
  state().store.header.schemeCount = 4;
  pressLoads();
  loadsMenu()->hide();
  numbered("PokazObc", 3)->trigger();
  ASSERT_TRUE(state().scheme.BrowseMode);
  EXPECT_EQ(window().UpDownNrObc->value(), 3);
  EXPECT_EQ(panel().SpeedButtonTakieS->text(), "Zmień obc.");
  EXPECT_FALSE(item("ZadajSilyS")->isVisible());
  EXPECT_FALSE(item("EdytujSilyS")->isVisible());
  // From 3 to 4, the scheme without loads, which is reported by a message.
  window().UpDownNrObc->stepBy(1);
  EXPECT_EQ(state().data.CurrentScheme, 4);
  EXPECT_EQ(ui.messages().back().text, "Schemat nr: 4");
  EXPECT_EQ(ui.messages().back().secondLine, "Brak obciążeń");
  const std::size_t messages = ui.messages().size();
  // Up from 4 wraps to 1. That scheme has a force, so the count of messages must stay as it was.
  window().UpDownNrObc->stepBy(1);
  EXPECT_EQ(state().data.CurrentScheme, 1);
  EXPECT_EQ(ui.messages().size(), messages);
  window().UpDownNrObc->stepBy(-1);
  EXPECT_EQ(state().data.CurrentScheme, 4);
  // The arrows show the number they lead to.
  EXPECT_EQ(window().UpDownNrObc->value(), 4);
  panel().ButtonKoniecObc->click();
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(state().scheme.BrowseMode);
}

TEST_F(SchemesFlow, DamagedKindFileIsReportedAndNotWritten) {
  open(1, [](JobBuilder& b) { b.nodalForce(1, 2, 0, 0, -1); });
  {
    // Two bytes after the last whole record leave a tail too short to be a record.
    std::ofstream ragged(files().path("SKU"), std::ios::binary | std::ios::app);
    ragged.write("zz", 2);
  }
  // Taken with the damage already in place, so a repair of the file would be noticed as well as a
  // write.
  const auto before = test::folderContents(folder.path());
  pressLoads();
  loadsMenu()->hide();
  numbered("StarySchematObc", 1)->trigger();
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_NE(ui.messages().back().text.find("SKU"), std::string::npos) << ui.messages().back().text;
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

TEST_F(SchemesFlow, FailedEndKeepsTheSchemeOpen) {
  open(1);
  pressLoads();
  loadsMenu()->hide();
  numbered("StarySchematObc", 1)->trigger();
  {
    ModalDialogScript script;
    script.thenPress("ButtonOK");
    panel().SpeedButtonCW->click();
  }
  {
    // The write fault lasts for this block only. The second press of the button, outside it, meets
    // the ordinary file system and must succeed.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("WAR"));
    panel().ButtonKoniecObc->click();
  }
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_TRUE(panelShown());
  // The mark of unsaved changes has to outlive the failed write, as the weight is still only in
  // memory.
  EXPECT_TRUE(state().scheme.SchemeChanged);
  panel().ButtonKoniecObc->click();
  EXPECT_FALSE(panelShown());
  EXPECT_FLOAT_EQ(test::records<TLoadSchemeRec>(files(), "WAR")[0].gravity[2], -1);
}

TEST_F(SchemesFlow, DeletingSchemesThroughItsDialog) {
  open(3, [](JobBuilder& b) {
    // Each force has the size of its scheme's number, so it can be recognised after the schemes
    // are renumbered.
    for (int n = 1; n <= 3; ++n) b.nodalForce(n, 2, 0, 0, static_cast<float>(-n));
  });
  pressLoads();
  loadsMenu()->hide();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Usuwanie schematów (3)"));
    auto* list = d.findChild<QListWidget*>("CheckListBoxObc");
    list->item(1)->setCheckState(Qt::Checked);
    pressButton(d, "ButtonOK");
  });
  // The dialog's script and this answer are both in place before the trigger, which returns after
  // the dialog has closed.
  ui.addAnswer(true);
  item("UsunObc")->trigger();
  EXPECT_EQ(script.remaining(), 0u);
  std::vector<float> left;
  // With pz = -n the sum shows the new number and then the old one: 11 is scheme 1 unchanged, 23
  // is the former scheme 3, now number 2.
  for (const auto& f : test::records<TNodalForceRec>(files(), "SKU")) left.push_back(f.scheme * 10 - f.pz);
  EXPECT_EQ(left, (std::vector<float>{11, 23}));
  EXPECT_EQ(test::headerOf(files()).schemeCount, 2);
}

}  // namespace
}  // namespace tarvo
