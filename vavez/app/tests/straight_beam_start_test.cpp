// "vavez <job> Belka": the dialog "Belka prosta" answered through the modal
// driver, and the beam it leaves in the job.

#include <QDialog>
#include <QLabel>
#include <QToolButton>

#include "common/core/number_text.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/geometry/straight_beam_dialog.h"

namespace tarvo::test {
namespace {

using StraightBeamStart = EditorTest;

// One field to fill in: the name setEditText looks it up by, and its UTF-8 text.
struct Edits {
  const char* name;
  const char* text;
};

// The edits are copied into the returned answer because it runs later, when the dialog opens. The
// template button is pressed first, then the texts are set and OK confirms them. A failed ASSERT
// leaves only this lambda, not the test that queued it.
DialogAnswer answer(const char* button, std::vector<Edits> edits) {
  return [button, edits](QDialog& d) {
    ASSERT_TRUE(pressButton(d, button));
    for (const Edits& e : edits) ASSERT_TRUE(setEditText(d, e.name, QString::fromUtf8(e.text)));
    ASSERT_TRUE(pressButton(d, "ButtonOK"));
  };
}

TEST_F(StraightBeamStart, TemplatesBuildTheirBeams) {
  struct Case {
    const char* button;
    std::vector<Edits> edits;
    std::string title;
    int supportCount;
    std::vector<std::pair<int, int>> supports;  // node, type
    // Bars count from 1 here, so 7 is looked up as bars[6].
    int hingeBar;                               // 0: no .TYG
  };
  // Each case must give 10 m in 10 bars, since the node and bar checks below are shared. For
  // SpeedButtonB3 the lengths 3 + 4 + 3 and the divisions 3 + 4 + 3 both add up to 10, which puts
  // the supports at x = 3 and x = 7, nodes 4 and 8.
  const std::vector<Case> cases{
      {"SpeedButtonB1", {}, "Belka prosta L = 10 m", 2, {{1, 2}, {11, 1}}, 0},
      {"SpeedButtonW2", {}, "Wspornik z przegubem L/a = 10 m/7 m", 2, {{1, 2}, {11, 1}}, 7},
      {"SpeedButtonB3",
       {{"EditA", "3 m"}, {"EditB", "4 m"}, {"EditC", "3 m"}, {"EditPa", "3"}, {"EditPb", "4"}, {"EditPc", "3"}},
       "Belka z wysięgnikami L/a/c = 10 m/3 m/3 m", 2, {{4, 2}, {8, 1}}, 0},
      {"SpeedButtonD", {}, "Belka prosta L = 10 m", 0, {}, 0},
  };
  int jobNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ModalDialogScript script;
    script.then(answer(c.button, c.edits));
    // The answer has to be queued before this call, which opens the dialog. Each case gets its own
    // job name, so files left by an earlier one cannot sway the exists() checks.
    ASSERT_TRUE(start({job("BELKA" + std::to_string(++jobNumber)), "Belka"}));
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_FALSE(state().StartCancelled);
    const JobFiles& files = state().store.job;
    const TJobHeaderRec h = headerOf(files);
    EXPECT_EQ(h.title, c.title);
    EXPECT_EQ(h.modelKind, static_cast<std::uint8_t>(ModelKind::StraightBeam));
    EXPECT_EQ(h.supportCount, c.supportCount);
    const auto nodes = records<TNodeRec>(files, "WEZ");
    ASSERT_EQ(nodes.size(), 11u);
    // Bars of 1 m put the node at index i at x = i.
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(nodes[i].x, i, 1e-12);
    const auto bars = records<TBarRec>(files, "BEL");
    ASSERT_EQ(bars.size(), 10u);
    // A beam without supports, as in the last case, has neither of these two files.
    EXPECT_EQ(files.exists("TYP"), !c.supports.empty());
    EXPECT_EQ(files.exists("POD"), !c.supports.empty());
    EXPECT_EQ(files.exists("TYG"), c.hingeBar != 0);
    if (!c.supports.empty()) {
      const auto pod = records<TSupportRec>(files, "POD");
      ASSERT_EQ(pod.size(), c.supports.size());
      for (std::size_t s = 0; s < pod.size(); ++s) {
        EXPECT_EQ(pod[s].node, c.supports[s].first);
        EXPECT_EQ(pod[s].supportType, c.supports[s].second);
      }
    }
    if (c.hingeBar) {
      EXPECT_EQ(bars[c.hingeBar - 1].secondEndCode, 1);
      const auto types = records<TSupportTypeRec>(files, "TYP");
      EXPECT_EQ(types[1].description, "Sztywna X/Y/Zz");
      // The first, second and sixth flags are set, for the three directions in the description.
      EXPECT_EQ(types[1].fixed, (ComponentFlags{1, 1, 0, 0, 0, 1}));
      EXPECT_GE(state().symbols.IkonaPrg, 4);
    }
    EXPECT_EQ(state().store.NodeTable().size(), 11u);
    EXPECT_GT(window().state.windowPick.redrawCount, 0);
    // The editor is dropped before the next case starts another, so references into state() must
    // not outlive this pass.
    program.reset();
  }
}

TEST_F(StraightBeamStart, AnulujCancelsTheStartAndWritesNothing) {
  ModalDialogScript script;
  script.thenPress("SpeedButtonAnuluj");
  // The result of start is left unchecked; the cancelled start is read from StartCancelled.
  start({job("BELKA"), "Belka"});
  EXPECT_TRUE(state().StartCancelled);
  EXPECT_FALSE(state().store.job.exists("WEZ"));
  EXPECT_FALSE(state().store.job.exists("BEL"));
}

class StartBelkiDialog : public ::testing::Test {
 public:
  std::string text(const NumericEdit* e) const { return e->text().toStdString(); }
  // Setting the text alone does not adjust the other fields; the Enter key does.
  void enter(NumericEdit* e, const char* typed) {
    e->setText(QString::fromUtf8(typed));
    e->typeKey(kEnterKey);
  }
  // Members are initialised in the order they are declared, so this line and ui must stay above
  // the dialog, which needs both.
  bool applicationMade = (ensureApplication(), true);  // before the dialog
  ScriptedUserInterface ui;
  TFormStartBelki dialog{ui};
};

// Each step builds on the values left by the last. With L = 12 and b = 5, a is 7, so an L of 8 is
// below the sum and returns to 12; a = 2,5 then gives 2,5 + 5 = 7,5.
TEST_F(StartBelkiDialog, EnterCouplesTheLengths) {
  dialog.templateClick(BeamTemplate::B2);
  // The dialog is never shown, so isVisible() would be false for every field; isVisibleTo tells
  // whether the template hides it.
  EXPECT_TRUE(dialog.EditB->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.EditC->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.LabelPa->text().toStdString(), "Podział odc. a");
  enter(dialog.EditL, "12");
  EXPECT_EQ(text(dialog.EditB), "5 m");  // the last segment takes up the rest
  EXPECT_EQ(text(dialog.EditL), "12 m");
  enter(dialog.EditL, "8");
  EXPECT_EQ(text(dialog.EditL), "12 m");  // back to the sum
  enter(dialog.EditA, "2,5");
  EXPECT_EQ(text(dialog.EditL), "7,5 m");
  // A division is at least 1: a typed 0 becomes 1, and the Down button stops there.
  enter(dialog.EditPa, "0");
  EXPECT_EQ(text(dialog.EditPa), "1");
  dialog.UpDownPa->click(UpDownButton::Down);
  EXPECT_EQ(text(dialog.EditPa), "1");
  dialog.UpDownL->click(UpDownButton::Down);  // cannot go below a + b
  EXPECT_EQ(text(dialog.EditL), "7,5 m");
}

TEST_F(StartBelkiDialog, RefusedTextsKeepTheDialogOpen) {
  struct Case {
    const char* edit;
    const char* text;
    std::string_view message;
  };
  const std::vector<Case> cases{
      {"EditPa", "0", kDivisionRefused},  {"EditPb", "", kDivisionRefused},
      {"EditL", "", kLengthRefused},      {"EditA", "m", kLengthRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " '" + c.text + "'");
    dialog.templateClick(BeamTemplate::B2);
    // The text is set without Enter, which would turn a division of 0 into 1 before OK could
    // refuse it.
    dialog.findChild<NumericEdit*>(c.edit)->setText(QString::fromUtf8(c.text));
    // Messages pile up over the cases, so each case is measured against the count before it.
    const std::size_t before = ui.messages().size();
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    ASSERT_EQ(ui.messages().size(), before + 1);
    EXPECT_EQ(ui.messages().back().title, "UWAGA");
    EXPECT_EQ(ui.messages().back().text, c.message);
  }
}

TEST_F(StartBelkiDialog, SegmentsLongerThanLMakeLTheirSum) {
  dialog.templateClick(BeamTemplate::B2);
  dialog.EditA->setText("8 m");
  dialog.EditB->setText("4 m");  // 12 m against L = 10 m, no Enter
  dialog.ButtonOKClick();
  ASSERT_EQ(dialog.modalResult(), ModalResult::OK);
  EXPECT_EQ(text(dialog.EditL), "12 m");
  const StraightBeamModel m = generateStraightBeam(dialog.input());
  // Strict growth rules out doubled nodes and bars of zero or negative length.
  for (std::size_t i = 1; i < m.nodes.size(); ++i) EXPECT_GT(m.nodes[i].x, m.nodes[i - 1].x);
  EXPECT_DOUBLE_EQ(m.nodes.back().x, 12);
  EXPECT_EQ(straightBeamTitle(dialog.shape(), dialog.texts()), "Belka z wysięgnikiem L/a = 12 m/8 m");
}

}  // namespace
}  // namespace tarvo::test
