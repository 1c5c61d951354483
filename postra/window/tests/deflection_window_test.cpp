// The deflection commands of the results window on the computed portal
// frame, end to end: the read-out through its options, the list along a
// picked bar, and the deflection arrow with its list and clipboard picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QClipboard>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/picture/arrow_diagram.h"
#include "postra/window/mode_commands.h"
#include "postra/window/mode_dialogs.h"
#include "postra/window/value_dialogs.h"
#include "postra/window/panel_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_strzalka.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

class DeflectionWindow : public ShownResultsWindow {
 protected:
  void SetUp() override {
    ShownResultsWindow::SetUp();
    if (HasFatalFailure()) return;
    fullMenusAndTightPicks();
    w->modes().modeButtonClick(ResultMenu::Deflections, false);
    ASSERT_TRUE(state.modes.DeflectionMode);
    // The top corners (0, 0, 3) and (4, 0, 3): calculation nodes 2 and 3.
    for (std::int32_t k : {2, 3}) {
      const Vec3 p = state.model.CalcNodes[static_cast<std::size_t>(k) - 1];
      ASSERT_EQ(p.z, 3);
    }
  }
  void drag(QPoint from, QPoint to) {
    w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, from.x(), from.y());
    w->picks().PaintBoxSzkicMouseMove({}, to.x(), to.y());
    w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, to.x(), to.y());
  }
  void grab(const char* name) {
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
      w->grab().save(QString::fromUtf8(folder) + "/" + name);
  }
};

TEST_F(DeflectionWindow, TheReadoutAsksItsOptionsAndLabelsThePickedNode) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt ugięć");
    // X and Z of the plane frame.
    setEditText(d, "EditOdl", "0 m");
    d.findChild<QCheckBox*>("CheckBoxZ")->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::OdczytUgiec);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state.pick.CurrentPrompt, "Odczyt ugięć - wybierz miejsca");
  click(at(3));
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  EXPECT_EQ(state.later.ReadoutPlaces[0].node, 3);
  const auto& labels = state.later.readouts.marks.labels;
  ASSERT_EQ(labels.size(), 1u);
  ASSERT_EQ(labels[0].lines.size(), 2u);
  EXPECT_EQ(labels[0].lines[0].substr(0, 2), "X=");
  EXPECT_EQ(labels[0].lines[1].substr(0, 2), "Z=");
  grab("deflection_readout.png");
  w->SpeedButtonZakoncz->click();
}

TEST_F(DeflectionWindow, TheListOfTheBeamGivesTheNodesAndPointsBetween) {
  ModalDialogScript script;
  std::vector<std::string> lines;
  script
      .then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Lista przemieszczeń");
        d.findChild<QCheckBox*>("CheckBoxX")->setChecked(true);
        d.findChild<QCheckBox*>("CheckBoxP")->click();
        setEditText(d, "EditP", "1 m");
        d.findChild<QCheckBox*>("CheckBoxOdc")->click();
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Lista przemieszczeń");
        lines = listRows(d);
        grabWindow(d, "deflection_list.png");
        pressButton(d, "ButtonOK");
      });
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::ListaUgiec);
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  EXPECT_TRUE(state.pick.PickElements);
  click(at(2));
  click(at(3));
  EXPECT_EQ(script.remaining(), 0u);
  // The beam of 4 m every 1 m: its two ends and Trunc(4 / 1) = 4 points
  // between, 0.8 m apart.
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_EQ(state.later.OldPickedItems.size(), 1u);
  EXPECT_FALSE(state.later.PickActive);
}

TEST_F(DeflectionWindow, TheArrowOfTheBeamIsMeasuredListedAndCopied) {
  ModalDialogScript script;
  QImage copied;
  std::vector<std::string> listed;
  std::string caption;
  script.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormStrzalka&>(d);
    EXPECT_EQ(d.windowTitle().toStdString(), "Strzałka ugięcia");
    // A plane frame deflects in X and Z: "Z" is offered, "Y" is not.
    EXPECT_FALSE(form.RadioButtons[2]->isHidden());
    EXPECT_TRUE(form.RadioButtons[1]->isHidden());
    caption = arrowCaption(state, form.arrow());
    grabWindow(d, "deflection_arrow.png");
    form.SpeedButtonSchowekClick();
    EXPECT_FALSE(form.SpeedButtonSchowek->isEnabled());
    copied = QApplication::clipboard()->image();
    ModalDialogScript list;
    list.then([&](QDialog& l) {
      EXPECT_EQ(l.windowTitle().toStdString(), "Lista strzałki ugięcia");
      listed = listRows(l);
      pressButton(l, "ButtonOK");
    });
    form.LabelListaClick();
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::StrzalkaUgiec);
  EXPECT_EQ(state.pick.CurrentPrompt, "Strzałka ugięcia - wybierz odcinek");
  click(at(2));
  click(at(3));
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(copied.size(), QSize(kArrowPictureWidth, kArrowPictureHeight));
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) copied.save(QString::fromUtf8(folder) + "/arrow_clipboard.png");
  // The sway bends the beam in an S: its sag is across it, in Z.
  EXPECT_EQ(caption.substr(0, 3), "fZ=") << caption;
  // The beam's ends and its intermediate points.
  EXPECT_GE(listed.size(), 3u);
  EXPECT_FALSE(state.drawing.modes.PathShown);
}

struct PromptingView : ResultsView {
  std::vector<std::pair<std::string, bool>> topics;  // topic, on request
  void showPrompterTopic(std::string_view topic, bool onRequest) override { topics.emplace_back(topic, onRequest); }
};

// All values positive: the bounds are typed; one outside the full range
// leaves its bound as it was. Every plate element of the calculation model
// gets its byte: 1 with "Cały" only.
TEST_F(DeflectionWindow, TheRangeOfValuesOfOneSignOpensWithItsBounds) {
  state.maxima.rangeMax = 5;
  state.maxima.rangeMin = 1;
  state.JobHeader.calcPlaneElementCount = 3;
  ModalDialogScript script;
  script
      .then([](QDialog& d) {
        auto& form = dynamic_cast<TFormOd_do&>(d);
        EXPECT_TRUE(form.RadioButtonOdDo->isChecked());
        EXPECT_FALSE(form.RadioButtonPlus->isEnabled());
        EXPECT_FALSE(form.RadioButtonMinus->isEnabled());
        EXPECT_TRUE(form.EditMax->isEnabled());
        form.SpeedButtonHelp->click();
        form.EditMax->setText("9");
        form.EditMin->setText("2");
        pressButton(d, "ButtonOK");
      })
      .then([](QDialog& d) { dynamic_cast<TFormOd_do&>(d).RadioButtonCaly->click(); });
  PromptingView view;
  ResultsContext context{settings, ui, view, {}};
  ShowDeflectionRangeDialog(state, context, w.get());
  EXPECT_EQ(state.dialogs.ShownRange, (std::array<double, 2>{5, 2}));
  EXPECT_FALSE(state.dialogs.WholeRange);
  EXPECT_TRUE(state.modes.DeflectedView);
  EXPECT_EQ(state.dialogs.RangeWholeElements, (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_EQ(view.topics, (std::vector<std::pair<std::string, bool>>{{"Przedział", false}, {"Przedział", true}}));
  ShowDeflectionRangeDialog(state, context, w.get());
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(state.dialogs.WholeRange);
  EXPECT_EQ(state.dialogs.RangeWholeElements, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST_F(DeflectionWindow, TheCorrectionVectorShowsItsTopic) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    dynamic_cast<TFormDodajW&>(d).SpeedButtonHelp->click();
    pressButton(d, "ButtonAnuluj");
  });
  PromptingView view;
  ResultsContext context{settings, ui, view, {}};
  AddDisplacementVector(state, context, w.get());
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(view.topics, (std::vector<std::pair<std::string, bool>>{{"Ugięcia/Dodaj wektor", false},
                                                                   {"Ugięcia/Dodaj wektor", true}}));
}

// The deflection picture draws both extremes of the envelope; the buckling
// display, left by "Ugięcia", no longer holds "Wariant" and "Obwiednia".
TEST_F(DeflectionWindow, TheMenuOffersTheEnvelopeTogetherAndFreesTheVariantButtons) {
  w->menuItem("RazemObw")->setVisible(false);
  state.panel.shown(ResultButton::Wyboczenie) = true;
  w->commands().applyPanel();
  ASSERT_FALSE(w->SpeedButtonWariant->isEnabled());
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  EXPECT_TRUE(w->menuItem("RazemObw")->isVisible());
  EXPECT_TRUE(w->SpeedButtonWariant->isEnabled());
  EXPECT_TRUE(w->SpeedButtonObwiednia->isEnabled());
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// "Przebieg": the picked chain of the top corners becomes a course on the
// picture with the values of its nodes; a second pick adds a chain; the
// next mode clears them.
TEST_F(DeflectionWindow, TheCoursePickSetsTheCourseOnThePicture) {
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Przebieg);
  EXPECT_EQ(state.pick.CurrentPrompt, "Przebieg ugięć - wybierz odcinek");
  EXPECT_TRUE(ticked(state, ResultMenu::Deflections, ModeItem::X));
  click(at(2));
  click(at(3));
  w->SpeedButtonZakoncz->click();
  EXPECT_TRUE(state.drawing.modes.CourseOnPicture);
  EXPECT_EQ(state.later.CourseChainCounts, std::vector<std::int32_t>{2});
  ASSERT_EQ(state.later.CourseEntryValues.size(), 2u);
  // Both top corners sway alike: X of .PRS in mm.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_FLOAT_EQ(static_cast<float>(state.later.CourseEntryValues[i]),
                    state.shown.ShownDisplacements[static_cast<std::size_t>(state.later.CourseNodes[i] - 1)][0]);
  EXPECT_EQ(state.later.courseSettings.scaleFactor, 1);
  (void)picture();
  grab("deflection_course.png");
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  EXPECT_FALSE(state.drawing.modes.CourseOnPicture);
  EXPECT_TRUE(state.later.CourseNodes.empty());
}

// Back in the deflection mode by its button the shape is fitted to the
// variant shown, as "Widok" fits it.
TEST_F(DeflectionWindow, TheModeButtonFitsTheShapeAsWidokDoes) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  state.variants.CurrentVariant[0] = 2;
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  const auto byButton = state.picture.DisplacedScreenPoints;
  const double scale = state.DeflectionScale;
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Widok);
  EXPECT_EQ(state.picture.DisplacedScreenPoints, byButton);
  EXPECT_DOUBLE_EQ(state.DeflectionScale, scale);
}

}  // namespace
}  // namespace tarvo::test
