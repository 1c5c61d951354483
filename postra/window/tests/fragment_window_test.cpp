// The fragment menu of the results window on the computed portal frame
// (nodes 1 (0,0,0), 2 (0,0,3), 3 (4,0,3), 4 (4,0,0); bars 1-2, 2-3, 3-4):
// the window picked with the mouse and kept, the whole model drawn in
// silver under it, "Pokaż cały", "Cofnij" and the dialog fragments.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstdlib>

#include "common/ui/fragment_choice_dialog.h"
#include "common/ui/fragment_dialogs.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/results_draw_context.h"
#include "postra/window/panel_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

class FragmentWindow : public ShownResultsWindow {
 protected:
  QAction* action(const char* name) { return w->commands().PopupMenuFragment->findChild<QAction*>(name); }
  void grab(const char* name) {
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) w->grab().save(QString::fromUtf8(folder) + "/" + name);
  }
  std::vector<int> shownBars() const {
    std::vector<int> bars;
    for (std::size_t k = 1; k <= state.model.CalcBars.size(); ++k)
      if (IsBarShown(state.model, k)) bars.push_back(static_cast<int>(k));
    return bars;
  }
  ScreenPoint screenOfNode(int n) const { return state.picture.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)]; }
  // The lines the picture draws with the pen of this colour of its palette.
  int linesIn(QColor PicturePalette::*colour = &PicturePalette::silver) {
    RecordingCanvas canvas;
    PictureOutput output;
    ResultsDrawContext c = makeResultsDrawContext(canvas, state, output, nullptr, w->PaintBoxSzkic->width(),
                                                  w->PaintBoxSzkic->height());
    const QColor wanted = c.colours.*colour;
    DrawResultsPicture(c);
    int lines = 0;
    QColor pen;
    for (const auto& call : canvas.calls()) {
      if (call.kind == RecordingCanvas::Call::Kind::Pen) pen = call.colour;
      if (call.kind == RecordingCanvas::Call::Kind::Line && pen == wanted) ++lines;
    }
    return lines;
  }
  bool purple(QToolButton* b) const { return b->styleSheet().contains("purple"); }
};

TEST_F(FragmentWindow, AWindowKeptWithTheMouseAndUndone) {
  // The plane frame offers the window, not the shapes; nothing to undo yet.
  w->SpeedButtonFragment->click();
  EXPECT_TRUE(w->commands().PopupMenuFragment->isVisible());
  EXPECT_EQ(action("WyborObszaru")->text(), QString::fromUtf8("Wybór obszaru"));
  for (const char* hidden : {"Plaszczyzna", "Walec", "Stozek", "CofnijFrag", "PokazCaly", "AktualnyFrag"})
    EXPECT_FALSE(action(hidden)->isVisible()) << hidden;
  w->commands().PopupMenuFragment->close();

  action("WyborObszaru")->trigger();
  EXPECT_TRUE(state.later.PickActive);
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz fragment");
  // A window around the beam's ends.
  const ScreenPoint a = screenOfNode(2), b = screenOfNode(3);
  w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, std::min(a.x, b.x) - 10, std::min(a.y, b.y) - 10);
  w->picks().PaintBoxSzkicMouseMove({}, std::max(a.x, b.x) + 10, std::max(a.y, b.y) + 10);
  w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, std::max(a.x, b.x) + 10, std::max(a.y, b.y) + 10);
  ASSERT_TRUE(w->picks().PopupMenuZosUs->isVisible());
  w->picks().PopupMenuZosUs->findChild<QAction*>("Zostaw")->trigger();
  w->picks().PopupMenuZosUs->close();

  EXPECT_EQ(shownBars(), (std::vector<int>{2}));
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_TRUE(purple(w->SpeedButtonFragment));
  EXPECT_EQ(w->statusPanels[6]->text(), QString("Fragment"));
  // "Zarys modelu": the three bars in silver under the beam.
  ASSERT_TRUE(state.options.modelOutline);
  EXPECT_EQ(linesIn(), 3);
  grab("fragment_window.png");
  action("ZarysModelu")->trigger();
  EXPECT_EQ(linesIn(), 0);

  // "Pokaż cały" shows the whole model and opens the menu again.
  action("PokazCaly")->trigger();
  EXPECT_TRUE(state.options.wholeModel);
  EXPECT_TRUE(w->commands().PopupMenuFragment->isVisible());
  EXPECT_EQ(action("PokazCaly")->text(), QString::fromUtf8("Pokaz fragment"));
  w->commands().PopupMenuFragment->close();
  action("PokazCaly")->trigger();
  EXPECT_FALSE(state.options.wholeModel);
  EXPECT_FALSE(w->commands().PopupMenuFragment->isVisible());

  action("CofnijFrag")->trigger();
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(purple(w->SpeedButtonFragment));
  EXPECT_EQ(w->statusPanels[6]->text(), QString::fromUtf8("Cały"));
  grab("fragment_undone.png");
}

// While levels or groups are chosen, a click in the list draws the bars
// they choose in the highlight colour on the picture behind the dialog: the
// level z = 3 holds the beam's two ends, group 1 the two columns. The end of
// the dialog takes the preview away.
TEST_F(FragmentWindow, TheChosenLevelOrGroupIsPreviewedWhileTheDialogIsOpen) {
  TAxisLevelRec level;
  level.axis = 3;
  level.minimum = level.maximum = 3;
  level.description = "Rygiel";
  ASSERT_TRUE(state.job.typed(files::kOSI).rewrite({level}));
  TElementGroupRec group;
  group.name = "Słupy";
  ASSERT_TRUE(state.job.typed(files::kGRP).rewrite({group}));
  state.model.CalcBars[0].group = state.model.CalcBars[2].group = 1;
  const int before = linesIn(&PicturePalette::highlight);
  std::vector<int> previewed;
  ModalDialogScript script;
  auto checkFirst = [&](const char* picture) {
    return [&, picture](QDialog& d) {
      // The picture behind the dialog shows the outline alone.
      auto& form = static_cast<TFormWyborOsi&>(d);
      EXPECT_TRUE(state.drawing.modes.OutlineOnly);
      const int opened = linesIn(&PicturePalette::highlight);
      form.CheckListBox->item(0)->setCheckState(Qt::Checked);
      previewed.push_back(linesIn(&PicturePalette::highlight) - opened);
      grab(picture);
      form.SpeedButtonAnuluj->click();
    };
  };
  script.then(checkFirst("fragment_level_preview.png")).then(checkFirst("fragment_group_preview.png"));
  action("OsieIPoziomy")->trigger();
  EXPECT_EQ(linesIn(&PicturePalette::highlight), before);
  action("GrupyElementow")->trigger();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(previewed, (std::vector<int>{1, 2}));
  EXPECT_FALSE(state.drawing.modes.OutlineOnly);
  EXPECT_EQ(linesIn(&PicturePalette::highlight), before);
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3}));
}

TEST_F(FragmentWindow, MaterialsOfferOnlyTheFirstAndRefuseAnEmptyChoice) {
  ModalDialogScript script;
  int radios = -1;
  QString warning;
  script
      .then([&](QDialog& d) {
        auto& form = static_cast<TFormFragMat&>(d);
        radios = 0;
        for (QRadioButton* r : form.RadioGroupDrugi->findChildren<QRadioButton*>()) radios += r->isVisibleTo(&form);
        form.CheckListBoxMater->item(0)->setCheckState(Qt::Unchecked);
        form.ButtonOK->click();  // the warning below answers, the dialog stays
        EXPECT_EQ(form.modalResult(), ModalResult::None);
        form.SpeedButtonAnuluj->click();
      })
      .then([&](QDialog& d) {
        for (QLabel* label : d.findChildren<QLabel*>()) warning += label->text();
        pressButton(d, "OK");
      });
  action("MaterialyFrag")->trigger();
  EXPECT_EQ(radios, 1);
  EXPECT_TRUE(warning.contains("Nic nie wybrano"));
  // Cancelled: the code is set, nothing else.
  EXPECT_EQ(state.later.FragmentKind, 7);
  EXPECT_TRUE(state.later.FragmentHistory.empty());
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3}));
}

TEST_F(FragmentWindow, OneSectionKeptShowsItsNumberBesideThePicture) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormFragMat&>(d);
    form.CheckListBoxMater->item(0)->setCheckState(Qt::Checked);
    // The chosen "Zostawić" clicked again stays chosen.
    form.RadioButtonZostaw->click();
    form.RadioButtonZostaw->click();
    form.ButtonOK->click();
  });
  action("PrzekrojeFrag")->trigger();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(state.later.FragmentKind, 8);
  EXPECT_EQ(shownBars(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(w->UpDownPrz->isVisible());
  EXPECT_TRUE(w->LabelPrz->isVisible());
  EXPECT_EQ(w->LabelPrz->text(), QString::fromUtf8("1.Słup"));
  // One section in the job: the up-down wraps onto it.
  w->commands().UpDownPrzClick(StepDirection::Up);
  EXPECT_EQ(state.later.CurrentFragmentSection, 1);
  EXPECT_EQ(w->UpDownPrz->value(), 1);
  action("CalyModelFrag")->trigger();
  EXPECT_FALSE(w->UpDownPrz->isVisible());
}

TEST_F(FragmentWindow, ACoordinateBoxKeepsTheColumnFeet) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormWyborXYZ&>(d);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wybor współrzędnymi"));
    EXPECT_EQ(form.EditOdch[2]->text(), QString("0.01 m"));
    setEditText(d, "EditZmax", "0 m");
    form.ButtonWybierz->click();
  });
  action("Wspolrzedne")->trigger();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(state.later.FragmentKind, 3);
  EXPECT_EQ(shownBars(), std::vector<int>{});
  EXPECT_EQ(state.model.NodeVisible[0] + state.model.NodeVisible[3], 2);
  EXPECT_EQ(state.model.NodeVisible[1] + state.model.NodeVisible[2], 0);
  EXPECT_EQ(state.later.FragmentHistory.size(), 1u);
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// The space frame of the fixtures: columns 1-2 and 3-4 in the plane y = 0,
// the beam 2-3 and the cantilever 2-5 out to (0, 3, 3); a bar of the model
// is hidden and never shown.
class SpaceFrameWindow : public ResultsWindowFixture {
 protected:
  void SetUp() override {
    ensureApplication();
    solved = computedSpaceFrame(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "PRZESTRZEN.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
  }
  QAction* action(const char* name) { return w->commands().PopupMenuFragment->findChild<QAction*>(name); }
  void grab(const char* name) {
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) w->grab().save(QString::fromUtf8(folder) + "/" + name);
  }
  int shownBarCount() const {
    int n = 0;
    for (std::size_t k = 1; k <= state.model.CalcBars.size(); ++k) n += IsBarShown(state.model, k);
    return n;
  }
  bool nodeShown(int modelNode) const {
    return state.model.NodeVisible[static_cast<std::size_t>(state.model.calcNodeOf(modelNode))] != 0;
  }
  void clickNode(int modelNode) {
    const ScreenPoint p = state.picture.view.NodeScreenPoints[static_cast<std::size_t>(state.model.calcNodeOf(modelNode))];
    w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  std::unique_ptr<TFormWyniki> w;
};

TEST_F(SpaceFrameWindow, APlaneKeptThenTheRemovedPartThenBackToTheWholeModel) {
  state.pickTolerance = 0.25;
  w->SpeedButtonFragment->click();
  EXPECT_TRUE(action("Plaszczyzna")->isVisible());
  w->commands().PopupMenuFragment->close();
  ASSERT_EQ(shownBarCount(), 4);

  action("Plaszczyzna")->trigger();
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz trzy punkty płaszczyzny");
  for (int node : {1, 2, 3}) clickNode(node);
  ASSERT_TRUE(w->picks().PopupMenuZosUs->isVisible());
  w->picks().PopupMenuZosUs->findChild<QAction*>("Zostaw")->trigger();
  w->picks().PopupMenuZosUs->close();
  // The plane y = 0: the portal stays, the cantilever's tip goes.
  EXPECT_EQ(state.later.FragmentKind, 3);
  EXPECT_EQ(shownBarCount(), 3);
  EXPECT_TRUE(nodeShown(1) && nodeShown(2) && nodeShown(3) && nodeShown(4));
  EXPECT_FALSE(nodeShown(5));
  grab("fragment_plane.png");

  action("PokazUsuniete")->trigger();
  EXPECT_EQ(shownBarCount(), 1);
  EXPECT_TRUE(nodeShown(5));
  grab("fragment_removed.png");

  action("CofnijFrag")->trigger();
  EXPECT_EQ(shownBarCount(), 4);
  EXPECT_EQ(state.later.FragmentKind, 0);
  grab("fragment_whole.png");
  // Once more: nothing changes, "Cofnij" stays offered.
  action("CofnijFrag")->trigger();
  EXPECT_TRUE(PrepareFragmentMenu(state).undo);
  EXPECT_EQ(shownBarCount(), 4);
}

}  // namespace
}  // namespace tarvo::test
