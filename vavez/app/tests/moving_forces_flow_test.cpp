// Single moving forces in the running editor: the menu of "Obroty" on a
// scheme with moving forces, "Dodaj siłę.." with the dialog answered by the
// driver, window picks that edit, delete and list forces, and .SRU after
// the scheme is saved.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/installed_prompter_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/lists/t_form_listy.h"

namespace tarvo {
namespace {

TMovingForceRec downwards(double kN, double x, double z) {
  TMovingForceRec f;
  f.force = {0, 0, -kN};
  f.point = {x, 0, z};
  return f;
}

class MovingForcesFlow : public test::LoadFlowTest {
 protected:
  // A portal frame in XZ, 6 m wide and 4 m high, whose scheme 1 holds
  // `forces` on its beam; no moving-load set is stored.
  void open(const std::vector<TMovingForceRec>& forces, const std::vector<TMovingForceRec>& fromFile = {}) {
    JobBuilder b(folder.path(), "BELKA", ModelKind::PlaneFrame);
    b.header().planeInXZ = 1;
    b.header().viewProjection = 2;
    b.material();
    b.section("HEB", 78.1, 5696);
    b.portalFrame(6, 4);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
    TLoadSchemeRec record;
    record.name = "Ruchome";
    record.forcesFromFile = fromFile.empty() ? 0 : 1;
    const int scheme = b.scheme(record);
    for (const TMovingForceRec& f : forces) b.load(kMovingForceFile, scheme, f);
    for (const TMovingForceRec& f : fromFile) b.load(kFileForceFile, scheme, f);
    // The prompter file installed, for the lists' "?".
    std::filesystem::copy_file(test::editorPrompterFile(), install.path() / std::string(kEditorPrompterFile));
    settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
    startShown(b);
    ui.addAnswer(true);  // "Schemat obciążeń ruchomych" / "Edytować?"
    openScheme(1);
    ASSERT_EQ(ui.messages().size(), 1u);
    messagesBefore = 1;
  }
  std::size_t messagesBefore = 0;
  test::TempFolder install;
  // The list's "?" pressed: the help window's caption and text, read by the
  // script's next answer.
  static void pressQuestionMark(QDialog& list) {
    auto* question = list.findChild<QAbstractButton*>("SpeedButtonHelp");
    ASSERT_TRUE(question && question->isVisibleTo(&list));
    question->click();
  }
  static DialogAnswer expectHelp(const char* topic) {
    return [topic](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Porada: " + QString::fromUtf8(topic));
      auto* help = dynamic_cast<TFormHelp*>(&d);
      ASSERT_NE(help, nullptr);
      QStringList lines;
      for (int i = 0; i < help->ListBoxHelp->count(); ++i) lines << help->ListBoxHelp->item(i)->text();
      const QStringList text = test::prompterTopicText(test::editorPrompterFile(), topic);
      EXPECT_FALSE(text.isEmpty());
      EXPECT_EQ(lines, text);
      help->ButtonOk->click();
    };
  }
  std::vector<TMovingForceRec>& forces() { return state().scheme.SchemeMovingForces; }
  QPoint screenAt(double x, double z) {
    const ScreenPoint p = ProjectPointToScreen(state().view, viewMatrixOf(state().store.header), {x, 0, z});
    return {p.x, p.y};
  }
  // A small window dragged around the point (x, z).
  void pickAround(double x, double z) { windowPick(screenAt(x, z) - QPoint(6, 6), screenAt(x, z) + QPoint(6, 6)); }
  void openMenu() {
    panel().SpeedButtonObroty->click();
    window().popupMenu("PopupMenuRuchome")->hide();
  }
  static bool shown(QDialog& d, const char* name) {
    const QWidget* w = d.findChild<QWidget*>(name);
    return w && w->isVisibleTo(&d);
  }
  static QString text(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name)->text(); }
  // "Dodaj siłę.." answered with a vertical force at (x, z).
  void add(const char* kN, const char* x, const char* z) {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      setEditText(d, "EditZs", kN);
      setEditText(d, "EditX", x);
      setEditText(d, "EditZ", z);
      pressButton(d, "ButtonOK");
    });
    item("DodajRuch")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  // The messages since the scheme was opened.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (std::size_t i = messagesBefore; i < ui.messages().size(); ++i)
      out.push_back(ui.messages()[i].title + " " + ui.messages()[i].text);
    return out;
  }
};

// In a new session, with no set stored, a force on the beam at z = 4 is
// taken: the dialog of a plane frame in XZ offers its height as "Z".
TEST_F(MovingForcesFlow, APlaneFrameTakesAForceOnItsBeamTypedInXAndZ) {
  open({downwards(5, 1, 4)});
  ASSERT_FALSE(files().exists("DRU"));
  // While schemes are browsed the forces are only read out and listed.
  state().scheme.BrowseMode = true;
  openMenu();
  for (const char* name : {"DodajRuch", "EdytujRuch", "UsunRuch"}) EXPECT_FALSE(item(name)->isVisible()) << name;
  EXPECT_TRUE(item("OdczytSilRuch")->isVisible());
  state().scheme.BrowseMode = false;
  openMenu();
  EXPECT_TRUE(item("DodajRuch")->isVisible());
  EXPECT_TRUE(item("EdytujRuch")->isVisible());
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Siła ruchoma"));
      for (const char* name : {"EditZs", "EditXs", "EditX", "EditZ", "LabelZs", "LabelXs1", "LabelXs2", "LabelZ"})
        EXPECT_TRUE(shown(d, name)) << name;
      for (const char* name : {"EditYs", "LabelYs1", "EditY", "LabelY", "UpDownY"})
        EXPECT_FALSE(shown(d, name)) << name;
      EXPECT_EQ(d.findChild<QLabel*>("LabelZs")->text(), QString::fromUtf8("Pionowa"));
      EXPECT_EQ(d.findChild<QLabel*>("LabelXs1")->text(), QString::fromUtf8("Pozioma w"));
      EXPECT_EQ(d.findChild<QLabel*>("LabelXs2")->text(), QString::fromUtf8("kier.jazdy"));
      EXPECT_EQ(text(d, "EditZs"), "10 kN");
      setEditText(d, "EditX", "3");
      setEditText(d, "EditZ", "4");
      pressButton(d, "ButtonOK");
    });
    item("DodajRuch")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(messages(), std::vector<std::string>{});
  ASSERT_EQ(forces().size(), 2u);
  EXPECT_EQ(forces()[1].scheme, 1);
  EXPECT_EQ(forces()[1].force, (std::array<double, 3>{0, 0, -10}));
  EXPECT_EQ(forces()[1].point, (std::array<double, 3>{3, 0, 4}));

  grab("moving_forces_added");

  // Off the beam: refused, the list as it was.
  add("10", "3", "3");
  EXPECT_EQ(messages(), std::vector<std::string>{"INFORMACJA Siła działa poza modelem"});
  EXPECT_EQ(forces().size(), 2u);

  // Saved with the scheme, and found again when it is opened.
  panel().ButtonKoniecObc->click();
  const auto sru = files().typed(files::kSRU).readAll();
  ASSERT_TRUE(sru);
  ASSERT_EQ(sru->size(), 2u);
  EXPECT_EQ((*sru)[1].force[2], -10);
  ui.addAnswer(true);
  openScheme(1);
  openMenu();
  ASSERT_EQ(forces().size(), 2u);
  EXPECT_EQ(forces()[1].point, (std::array<double, 3>{3, 0, 4}));
}

TEST_F(MovingForcesFlow, AForceAddedWhereOneStandsReplacesItWhenAsked) {
  open({downwards(5, 3, 4)});
  openMenu();
  ui.addAnswer(true);
  add("8", "3,005", "4");
  EXPECT_EQ(messages(), std::vector<std::string>{"PYTANIE W tym miejscu siła już jest"});
  ASSERT_EQ(forces().size(), 1u);
  EXPECT_EQ(forces()[0].force[2], -8);
}

// "Edytuj siłę.." shows the picked force as it was typed and keeps the pick
// armed for the next one; "Zakończ" ends it.
TEST_F(MovingForcesFlow, EditingAPickedForceShowsItDownwardsAndStoresItBack) {
  open({downwards(10, 2, 4), downwards(10, 4, 4)});
  openMenu();
  item("EdytujRuch")->trigger();
  ASSERT_TRUE(state().flags.EditMovingForcePending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz siły");
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      EXPECT_EQ(text(d, "EditZs"), "10 kN");
      EXPECT_EQ(text(d, "EditX"), "4 m");
      EXPECT_EQ(text(d, "EditZ"), "4 m");
      setEditText(d, "EditZs", "20");
      setEditText(d, "EditX", "5");
      pressButton(d, "ButtonOK");
    });
    pickAround(4, 4);
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(forces()[1].force[2], -20);
  EXPECT_EQ(forces()[1].point[0], 5);
  EXPECT_EQ(forces()[0].force[2], -10);
  EXPECT_TRUE(state().flags.EditMovingForcePending);
  {
    // Moved off the beam: refused, the force stays.
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      setEditText(d, "EditX", "7");
      pressButton(d, "ButtonOK");
    });
    pickAround(5, 4);
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(forces()[1].point[0], 5);
  EXPECT_EQ(messages(), std::vector<std::string>{"INFORMACJA Siła działa poza modelem"});
  window().SpeedButtonZakoncz->click();
  EXPECT_FALSE(state().flags.EditMovingForcePending);
}

// The only force deleted by the pick: after "Zakończ" and "Koniec obc."
// .SRU is gone and the scheme no longer says it holds moving forces.
TEST_F(MovingForcesFlow, TheOnlyForceDeletedLeavesNoMovingForceFile) {
  open({downwards(10, 3, 4)});
  ASSERT_TRUE(files().exists("SRU"));
  openMenu();
  item("UsunRuch")->trigger();
  ASSERT_TRUE(state().flags.DeleteMovingForcesPending);
  pickAround(1, 4);  // holds no force
  EXPECT_EQ(forces()[0].scheme, 1);
  EXPECT_FALSE(state().scheme.SchemeChanged);
  pickAround(3, 4);
  EXPECT_EQ(forces()[0].scheme, 0);
  EXPECT_TRUE(state().flags.DeleteMovingForcesPending);
  window().SpeedButtonZakoncz->click();
  panel().ButtonKoniecObc->click();
  EXPECT_FALSE(files().exists("SRU"));
  EXPECT_FALSE(files().typed(files::kWAR).read(0)->hasLoadKind(LoadKind::MovingForces));
}

// The list shows the forces of the window, explains itself on "?" and ends
// the pick.
TEST_F(MovingForcesFlow, TheListShowsTheForcesOfTheWindowAndEndsThePick) {
  open({downwards(10, 1, 4), downwards(20, 3, 4), downwards(30, 5, 4)});
  openMenu();
  item("ListaSilRuch")->trigger();
  ASSERT_TRUE(state().flags.MovingForceListPending);
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Siły ruchome"));
      EXPECT_FALSE(d.findChild<QCheckBox*>("CheckBoxNumery")->isVisibleTo(&d));
      const auto& lines = dynamic_cast<TFormListy&>(d).list().lines;
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_NE(lines[0].find("-10"), std::string::npos);
      EXPECT_NE(lines[1].find("-20"), std::string::npos);
      pressQuestionMark(d);
      pressButton(d, "ButtonOK");
    });
    script.then(expectHelp("Siły ruchome/Lista"));
    windowPick(screenAt(1, 4) - QPoint(0, 6), screenAt(3, 4) + QPoint(0, 6));  // borders through two forces
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_FALSE(state().flags.MovingForceListPending);
  EXPECT_FALSE(state().pick.PickActive);
}

// A scheme with field forces only: they are listed and deleted, never
// edited, and the last one deleted takes .SPR and the scheme's flag along.
TEST_F(MovingForcesFlow, FieldForcesAreListedAndDeletedButNotEdited) {
  open({}, {downwards(7, 2, 4)});
  openMenu();
  EXPECT_TRUE(item("DodajRuch")->isVisible());
  EXPECT_FALSE(item("EdytujRuch")->isVisible());
  EXPECT_TRUE(item("UsunRuch")->isVisible());

  item("ListaSilRuch")->trigger();
  ASSERT_TRUE(state().flags.FieldForceListPending);
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Siły z pliku"));
      EXPECT_EQ(dynamic_cast<TFormListy&>(d).list().lines.size(), 1u);
      pressQuestionMark(d);
      pressButton(d, "ButtonOK");
    });
    script.then(expectHelp("Siły z pliku/Lista"));
    pickAround(2, 4);
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_FALSE(state().pick.PickActive);

  item("UsunRuch")->trigger();
  ASSERT_TRUE(state().flags.DeleteFieldForcesPending);
  pickAround(2, 4);
  ASSERT_EQ(state().scheme.SchemeFieldForces.size(), 1u);
  EXPECT_EQ(state().scheme.SchemeFieldForces[0].scheme, 0);
  window().SpeedButtonZakoncz->click();
  panel().ButtonKoniecObc->click();
  EXPECT_FALSE(files().exists("SPR"));
  EXPECT_EQ(files().typed(files::kWAR).read(0)->forcesFromFile, 0);
}

}  // namespace
}  // namespace tarvo
