// The dialogs of sections on bars offscreen: what each shows from its
// request and what it answers or does at once.

#include "vavez/window/properties/section_orientation_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

// The dialogs here get what they show in a request and either give an answer() or call the
// request's callbacks at once. The tests fill these callbacks with lambdas that write to local
// lists, declared before the form so that they outlive it.
class SectionOrientationDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  MaterialDialogContext context;
};

TEST_F(SectionOrientationDialogs, DirectionDialogByModelKindAndSection) {
  struct Case {
    const char* name;
    SectionDirectionRequest request;
    const char* caption;
    const char* labels[2];
    const char* length;
  };
  SectionDirectionRequest spaceTimber;
  spaceTimber.axisShown = true;
  spaceTimber.axis = 5;
  spaceTimber.lengthShown = spaceTimber.timber = true;
  spaceTimber.length = 7.5;
  // The length itself is not set, so the "1 m" expected below is the request's default.
  SectionDirectionRequest planeVariable;
  planeVariable.variableCaption = planeVariable.lengthShown = true;
  const Case cases[] = {
      {"space frame, timber", spaceTimber, "Ustawienie przekroju", {"Długość", "konstrukcyjna"}, "7,5 m"},
      {"plane frame, variable", planeVariable, "Zmienny przekroj", {"Maksymalna", "długość"}, "1 m"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TFormKierPrz form(context, k.request);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(k.caption));
    EXPECT_EQ(form.GroupBoxOs->isHidden(), !k.request.axisShown);
    EXPECT_EQ(form.Label1->isHidden(), !k.request.axisShown);
    EXPECT_EQ(form.LabelMaxD->text(), QString::fromUtf8(k.labels[0]));
    EXPECT_EQ(form.LabelMaxDd->text(), QString::fromUtf8(k.labels[1]));
    EXPECT_EQ(form.EditMaxD->text(), QString::fromUtf8(k.length));
    EXPECT_TRUE(form.ComboBoxSkala->isHidden()) << "no outline";
    EXPECT_EQ(form.EditMaxD->toolTip(), QString::fromUtf8("Dodatkowy podział długich elementów"));
  }
  TFormKierPrz form(context, spaceTimber);
  // Axis codes count from 1 and the buttons from 0, so code 5 ticks button 4. Ticking button 1
  // below gives axis 2 in the same way, and 0 is left for no axis at all.
  EXPECT_TRUE(form.axisButtons[4]->isChecked()) << "-Y from the axis code 5";
  form.axisButtons[1]->setChecked(true);
  form.CheckBoxStale->setChecked(true);
  // The arrows double and halve: 7,5 goes up to 15, and two steps down give 7,5 and then 3,75.
  // After a step the text has four decimals, unlike the "7,5 m" it opens with.
  form.UpDownMaxDClick(true);
  EXPECT_EQ(form.EditMaxD->text(), "15,0000 m");
  form.UpDownMaxDClick(false);
  form.UpDownMaxDClick(false);
  const SectionDirectionAnswer a = form.answer();
  // CheckBoxStale was ticked above, and that turns askAgain off.
  EXPECT_FALSE(a.askAgain);
  EXPECT_EQ(a.axis, 2);
  EXPECT_DOUBLE_EQ(a.length, 3.75);
  form.RadioButtonBez->setChecked(true);
  EXPECT_EQ(form.answer().axis, 0);
}

TEST_F(SectionOrientationDialogs, DirectionAxesFollowTheCheckBox) {
  SectionDirectionRequest request;
  std::vector<bool> calls;
  request.actions.axes = [&calls](bool on) { calls.push_back(on); };
  TFormKierPrz form(context, request);
  // Each click passes the new state of the box, so the first reports true and the second false.
  form.CheckBoxUklad->click();
  form.CheckBoxUklad->click();
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(SectionOrientationDialogs, TurnDialogActsAtOnce) {
  SectionTurnRequest request;
  request.spatial = true;
  request.angleDegrees = 30;
  std::vector<std::string> calls;
  // All four callbacks write to one list, so a single comparison at the end checks both what was
  // called and in what order.
  request.turnQuarter = [&calls](bool with) { calls.push_back(with ? "90 with" : "90"); };
  request.turnByAngle = [&calls](double degrees) { calls.push_back("angle " + std::to_string(int(degrees))); };
  request.reverseAboutY = [&calls] { calls.push_back("y"); };
  request.reverseAboutZ = [&calls] { calls.push_back("z"); };
  TFormObrocPrz form(context, request);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Obracanie przekrojów"));
  EXPECT_EQ(form.EditKat->text(), QString::fromUtf8("30°"));
  form.SpeedButton90->click();
  // The box is read at the moment of the turn: the first click gave "90", and the same button now
  // gives "90 with".
  form.CheckBoxRazem->setChecked(true);
  form.SpeedButton90->click();
  form.SpeedButtonY->click();
  form.SpeedButtonZ->click();
  form.EditKat->clear();
  for (char key : std::string("-45")) form.EditKat->typeKey(key);
  // Enter both turns by the typed angle and adds the degree sign to the text.
  form.EditKat->typeKey(13);  // Enter acts as "O kąt"
  EXPECT_EQ(calls, (std::vector<std::string>{"90", "90 with", "y", "z", "angle -45"}));
  EXPECT_EQ(form.EditKat->text(), QString::fromUtf8("-45°"));

  // Outside a spatial model the free angle and the box for turning together are hidden, while
  // reversing about Y stays.
  request.spatial = false;
  TFormObrocPrz plane(context, request);
  for (QWidget* w : std::initializer_list<QWidget*>{plane.CheckBoxRazem, plane.SpeedButtonKat, plane.EditKat})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(plane.SpeedButtonY->isHidden());
}

TEST_F(SectionOrientationDialogs, AxisDialogPresetAndChoice) {
  SectionAxisRequest request;
  // Choice 3 ticks button 2, because the choices count from 1. The 0 expected further down means
  // that none of the axis buttons is used.
  request.choice = 3;
  std::vector<int> scales;
  // The scale arrives as an 8-bit number and is stored as int, so it compares as 20 and prints as
  // a number instead of a character.
  request.actions.scale = [&scales](std::uint8_t s) { scales.push_back(s); };
  TFormUstawPrz form(context, request);
  EXPECT_EQ(form.windowTitle(), "Oś y' ");
  EXPECT_EQ(form.axisButtons[2]->text(), "Osi +Z");
  EXPECT_TRUE(form.axisButtons[2]->isChecked());
  EXPECT_EQ(form.choice(), 3);
  form.RadioButtonW->setChecked(true);
  EXPECT_EQ(form.choice(), 0);
  // Picks the item with this text, which triggers the callback at once; the "20x" of the list
  // becomes 20.
  form.ComboBoxSkala->setCurrentText("20x");
  EXPECT_EQ(scales, std::vector<int>{20});
}

TEST_F(SectionOrientationDialogs, ShowDialogOffersByKindAndCount) {
  struct Case {
    const char* name;
    ModelKind kind;
    int sections;
    bool chosenOnly;
    bool oneByOne, together;
  };
  // Showing all sections together needs a space frame with more than one section. The trusses
  // still offer them one by one. A single section, or chosenOnly, leaves neither choice.
  const Case cases[] = {
      {"space frame, three sections", ModelKind::SpaceFrame, 3, false, true, true},
      {"plane truss", ModelKind::PlaneTruss, 3, false, true, false},
      {"space truss", ModelKind::SpaceTruss, 3, false, true, false},
      {"one section", ModelKind::SpaceFrame, 1, false, false, false},
      {"chosen only", ModelKind::SpaceFrame, 3, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ShowSectionsRequest request;
    request.kind = k.kind;
    request.chosenOnly = k.chosenOnly;
    for (int i = 1; i <= k.sections; ++i) request.lines.push_back(std::to_string(i) + ".S");
    TFormPokazPrz form(context, request);
    EXPECT_EQ(form.RadioButtonKolei->isHidden(), !k.oneByOne);
    EXPECT_EQ(form.RadioButtonRazem->isHidden(), !k.together);
    // When nothing else is offered, the chosen section is ticked from the start. The list below
    // still holds all the sections, even with chosenOnly.
    EXPECT_EQ(form.RadioButtonWybrany->isChecked(), k.sections == 1 || k.chosenOnly);
    EXPECT_EQ(form.ComboBoxPrz->count(), k.sections);
  }
  ShowSectionsRequest request;
  request.lines = {"1.A", "2.B"};
  // Ticks the view box from the start, which is why turnView is true below without a click.
  request.verticalAxisSet = true;
  TFormPokazPrz form(context, request);
  EXPECT_TRUE(form.CheckBoxWidok->isChecked());
  EXPECT_TRUE(form.ComboBoxSkala->isHidden());
  form.RadioButtonRazem->click();
  EXPECT_FALSE(form.ComboBoxSkala->isHidden()) << "the magnification belongs to \"razem\"";
  form.ComboBoxSkala->setCurrentText("3x");
  ShowSectionsAnswer a = form.answer();
  EXPECT_EQ(a.mode, ShowSectionsAnswer::Mode::Together);
  EXPECT_EQ(a.scale, 3);
  EXPECT_TRUE(a.turnView);
  form.RadioButtonKolei->click();
  EXPECT_TRUE(form.ComboBoxSkala->isHidden());
  EXPECT_EQ(form.answer().mode, ShowSectionsAnswer::Mode::OneByOne);
  // The section is picked before the radio button is clicked, because that click closes the dialog
  // with OK. Index 1 counts from 0 and means "2.B".
  form.ComboBoxPrz->setCurrentIndex(1);
  form.RadioButtonWybrany->click();
  EXPECT_EQ(form.modalResult(), ModalResult::OK) << "choosing closes";
  EXPECT_EQ(form.answer().mode, ShowSectionsAnswer::Mode::Chosen);
  EXPECT_EQ(form.answer().index, 1);
}

}  // namespace
}  // namespace tarvo
