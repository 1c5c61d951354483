// "Wyboczenie" and "Nieliniowe" in the results window on the computed
// portal frame: the questions at the picked nodes, the buckling line on the
// picture, and the derived job handed to the solver.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/window/buckling_dialogs.h"
#include "postra/window/pick_commands.h"
#include "postra/window/t_form_nielin.h"
#include "postra/window/tests/results_window_fixture.h"
#include "tests/support/dialog_fit.h"

namespace tarvo::test {
namespace {

class BucklingWindow : public ShownResultsWindow {
 protected:
  void grab(const char* name) {
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
      w->grab().save(QString::fromUtf8(folder) + "/" + name);
  }
};

// The command's state shows as it starts, before anything is picked: its
// caption purple, "Zakończ" shown, the other result buttons greyed.
TEST_F(BucklingWindow, WyboczenieShowsItsStateAsSoonAsItStarts) {
  ASSERT_TRUE(w->SpeedButtonZakoncz->isHidden());
  ASSERT_TRUE(w->SpeedButtonSily->isEnabled());
  w->SpeedButtonWyboczenie->click();
  EXPECT_EQ(w->SpeedButtonWyboczenie->styleSheet(), "color: purple");
  EXPECT_FALSE(w->SpeedButtonZakoncz->isHidden());
  for (QToolButton* b : {w->SpeedButtonSily, w->SpeedButtonUgiecia, w->SpeedButtonReakcje, w->SpeedButtonWyboczenie})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // The buckling figure can be printed while the command runs: "Rysuj"
  // stays and opens the figure's first dialog.
  EXPECT_TRUE(w->SpeedButtonRysuj->isEnabled());
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { d.reject(); });
    w->SpeedButtonRysuj->click();
    EXPECT_EQ(script.answered().size(), 1);
    EXPECT_EQ(state.pick.flag(PendingAction::CriticalForces), true) << "the command goes on";
  }
  grab("buckling_start.png");
  // "Zakończ" ends it: the buttons come back.
  w->SpeedButtonZakoncz->click();
  EXPECT_TRUE(w->SpeedButtonZakoncz->isHidden());
  EXPECT_TRUE(w->SpeedButtonSily->isEnabled());
}

TEST_F(BucklingWindow, TheLeftColumnAsksItsQuestionsAndShowsItsBucklingLine) {
  setPickTolerance(state, 0.01);
  w->SpeedButtonWyboczenie->click();
  EXPECT_EQ(state.pick.CurrentPrompt, "Siła krytyczna - wybierz miejsca");
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  const QImage before = picture();
  ModalDialogScript script;
  QStringList sway;
  script
      .then([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Sztywność stopy");
        // Asked at the foot, the box stands above it, clear of the status bar.
        if (const auto* bar = w->findChild<QStatusBar*>()) {
          const QRect status(bar->mapToGlobal(QPoint(0, 0)), bar->size());
          EXPECT_FALSE(d.frameGeometry().intersects(status));
        }
        EXPECT_TRUE(test::cutTexts(d).empty()) << ::testing::PrintToString(test::cutTexts(d));
        pressButton(d, "SpeedButtonNie");  // "wg MES"
      })
      .then([&](QDialog& d) {
        auto& form = dynamic_cast<TFormPrzesuw&>(d);
        EXPECT_EQ(d.windowTitle().toStdString(), "Węzeł");
        sway << form.SpeedButtonTak->text() << form.SpeedButtonNie->text();
        EXPECT_FALSE(form.SpeedButtonHelp->isHidden());  // the first question
        EXPECT_TRUE(form.ButtonScisle->isHidden());      // not for a plane frame
        if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
          d.grab().save(QString::fromUtf8(folder) + "/buckling_question.png");
        pressButton(d, "SpeedButtonTak");
      });
  click(at(1));
  click(at(2));
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(sway, (QStringList{"Przesuwny (y)", "Nieprzesuwny (y)"}));
  const BucklingResult& r = state.buckling;
  EXPECT_GT(r.criticalForceX, 0);
  EXPECT_GT(r.coefficientX, 1);  // a sway column clamped at its foot: between 1 and 2
  EXPECT_LT(r.coefficientX, 2);
  EXPECT_EQ(r.line.size(), static_cast<std::size_t>(state.model.IntermediatePointCounts[0] + 2));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Na końcach przyjęto");
  EXPECT_NE(picture(), before);
  EXPECT_TRUE(w->SpeedButtonRysuj->isEnabled());
  grab("buckling_column.png");

  // The column and the beam of another section: the forces without
  // coefficients. The foot question was answered "Nie pytaj więcej" no;
  // it comes again, then the question at the corner.
  TSectionRec other;
  other.name = "Rygiel";
  other.area = 40, other.inertiaY = other.inertiaZ = 3000, other.torsionConstant = 3000;
  ASSERT_TRUE(state.job.typed(files::kPRZ).append(other).isOk());
  state.model.CalcBars[1].section = 2;
  ModalDialogScript second;
  second
      .then([](QDialog& d) {
        d.findChild<QCheckBox*>("CheckBoxPytaj")->setChecked(true);
        pressButton(d, "SpeedButtonNie");
      })
      .then([](QDialog& d) { pressButton(d, "SpeedButtonNie"); })
      .then([](QDialog& d) { pressButton(d, "SpeedButtonNie"); });
  // The corner is no straight segment: the polyline through 1, 2 and 3,
  // ended by the right button.
  SetSelectionMode(state, static_cast<int>(SelectionTool::Polyline));
  for (std::int32_t node : {1, 2, 3}) click(at(node));
  w->picks().PaintBoxSzkicMouseDown(Qt::RightButton, {}, at(3).x(), at(3).y());
  EXPECT_TRUE(second.unanswered().isEmpty());
  EXPECT_EQ(state.drawing.PickedPath, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(state.buckling.coefficientX, 0);
  EXPECT_GT(state.buckling.criticalForceX, 0);
  EXPECT_FALSE(state.bucklingChoices.askFootAgain);
}

TEST_F(BucklingWindow, NielinioweDerivesTheJobAndStartsTheSolverOnIt) {
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormNielin&>(d);
    EXPECT_EQ(d.windowTitle().toStdString(), "Obliczenia nieliniowe");
    EXPECT_EQ(form.EditZadanie->text().toStdString(), (dir / "RAMAN").string());
    EXPECT_EQ(form.EditOpis->text().toStdString(), "Rama portalowa (Nieliniowe)");
    ASSERT_EQ(form.ListBox->count(), 2);
    EXPECT_EQ(form.ListBox->item(1)->text().toStdString(), "2.Ciężar");
    EXPECT_TRUE(form.RadioButtonIIgi->isChecked());
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    form.ListBox->setCurrentRow(1);
    EXPECT_TRUE(form.ButtonOK->isEnabled());
    EXPECT_EQ(form.EditOblicz->text().toStdString(), "1,0");
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
      d.grab().save(QString::fromUtf8(folder) + "/nonlinear_dialog.png");
    pressButton(d, "ButtonOK");
  });
  w->SpeedButtonNieliniowe->click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program.filename(), "kalkor");
  EXPECT_EQ(starts[0].arguments, std::vector<std::string>{(dir / "RAMAN").string()});
  EXPECT_EQ(starts[0].workingFolder, dir.path());
  EXPECT_TRUE(std::filesystem::exists(dir / "RAMAN.OGL"));
  EXPECT_EQ(readJobHeader(dir / "RAMAN.OGL")->derivedFromVariant, -2);
  EXPECT_TRUE(w->finished());
}

TEST_F(BucklingWindow, AFailedSolverStartKeepsTheWindowOnTheShownJob) {
  w->startProgram() = [this](const ProgramStart& p) {
    starts.push_back(p);
    return Status::notFound("Nie ma programu " + p.program.string());
  };
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormNielin&>(d);
    form.ListBox->setCurrentRow(0);
    pressButton(d, "ButtonOK");
  });
  w->SpeedButtonNieliniowe->click();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_FALSE(w->finished());
  EXPECT_EQ(state.JobPath, dir / "RAMA");
  EXPECT_TRUE(std::filesystem::exists(dir / "RAMAN.OGL"));  // the derived job stays
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, kTitleError);
}

TEST_F(BucklingWindow, TheNonlinearDialogKeepsItsLimitsAndRefusesATakenName) {
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormNielin&>(d);
    form.EditIter->setText("2");
    form.UpDownIterClick(-1);
    EXPECT_EQ(form.EditIter->text(), "2");
    form.EditDok->setText("0,1%");
    form.UpDownDokClick(-1);
    EXPECT_EQ(form.EditDok->text(), "0,1%");
    form.UpDownDokClick(1);
    EXPECT_EQ(form.EditDok->text(), "0,2%");
    form.ListBox->setCurrentRow(0);
    form.EditZadanie->setText("RAMA");
    pressButton(d, "ButtonOK");
    EXPECT_TRUE(form.isVisible());  // "Takie zadanie już jest", the dialog stays
    pressButton(d, "SpeedButtonAnuluj");
  });
  const FileSet before = filesIn(dir.path());
  w->SpeedButtonNieliniowe->click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Takie zadanie już jest");
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(w->finished());
  EXPECT_EQ(filesIn(dir.path()), before);
}

}  // namespace
}  // namespace tarvo::test
