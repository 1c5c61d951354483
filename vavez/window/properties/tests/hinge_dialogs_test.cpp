// The hinge dialogs offscreen: the check boxes of TFormOpisPrg by model kind
// for both its uses, " Parametry " behind "M", the up-down rules and the
// questions of "OK"; the rows of TFormKonce by model kind and its checks.

#include "vavez/window/properties/hinge_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

using Flags = std::array<std::uint8_t, 6>;

// Works on a form that was never shown, because isHidden() reports the explicit hiding and not the
// state of the parent window.
Flags shownBoxes(const TFormOpisPrg& form) {
  Flags shown{};
  for (std::size_t i = 0; i < 6; ++i) shown[i] = form.boxes[i]->isHidden() ? 0 : 1;
  return shown;
}

// Holds one request that the tests alter between forms, so a setting made for one form stays for
// the next unless it is overwritten. ZoneDialog derives from it to reuse the context, the scripted
// answers and type().
class HingeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    request.type.hingeKind = static_cast<std::uint8_t>(HingeKind::Defined);
  }
  // Feeds the text key by key, so the edit's own key handling runs, which setting the text would
  // bypass. A '\r' in the text acts as Enter. It goes byte by byte, so the text has to be ASCII.
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* p = text; *p; ++p) edit->typeKey(*p);
  }
  MaterialDialogContext context;
  HingeDialogRequest request;
  ScriptedUserInterface ui;
};

TEST_F(HingeDialogs, CheckBoxesByModelKindForBothUses) {
  // The two uses differ in the plane frame row: a hinge shows boxes 0, 1 and 5, dependent nodes
  // show 0, 2 and 4. The other kinds show the same boxes for both.
  const struct {
    ModelKind kind;
    Flags hinge, dependent;
    const char* renamed;  // a caption the kind gives, empty for none
    std::size_t box;
    bool maxHidden;
  } rows[] = {
      {ModelKind::StraightBeam, {1, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, "Obrót wokół Z", 5, false},
      {ModelKind::PlaneFrame, {1, 1, 0, 0, 0, 1}, {1, 0, 1, 0, 1, 0}, "Obrót z`(Y)", 5, false},
      {ModelKind::Grillage, {0, 0, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0}, "Przesuw Z", 2, false},
      {ModelKind::Disc, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, "Przesuw po Y", 1, true},
      {ModelKind::Plate, {0, 0, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0}, "Obrót wokół X", 3, false},
      {ModelKind::SpaceFrame, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, "Obrót wokół z`", 5, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    request.kind = r.kind;
    request.use = ReleaseDialogUse::HingeType;
    TFormOpisPrg hinge(context, request, ui);
    EXPECT_EQ(shownBoxes(hinge), r.hinge);
    EXPECT_EQ(hinge.boxes[r.box]->text(), QString::fromUtf8(r.renamed));
    EXPECT_EQ(hinge.SpeedButtonMax->isHidden(), r.maxHidden);
    EXPECT_EQ(hinge.GroupBoxPrg->title(), QString::fromUtf8(" Niezależny "));
    EXPECT_TRUE(hinge.GroupBoxNos->isHidden());
    // The request changes while the first form still exists, so everything expected of that form
    // is checked above this line.
    request.use = ReleaseDialogUse::DependentNodes;
    TFormOpisPrg dependent(context, request, ui);
    EXPECT_EQ(shownBoxes(dependent), r.dependent);
    EXPECT_EQ(dependent.GroupBoxPrg->title(), QString::fromUtf8(" Wspólny "));
  }
}

TEST_F(HingeDialogs, ParametersBehindMAndTheirUpDowns) {
  request.kind = ModelKind::SpaceFrame;
  TFormOpisPrg form(context, request, ui);
  EXPECT_TRUE(form.GroupBoxParam->isHidden());
  const int narrow = form.width();
  form.SpeedButtonMax->click();
  EXPECT_FALSE(form.GroupBoxParam->isHidden());
  EXPECT_GT(form.width(), narrow);
  // The stiffness follows a distance above 0.
  EXPECT_FALSE(form.EditSzt->isEnabled());
  // The distance starts at zero and Down leaves it there. Two Ups then add 0,1 each and give 0,2
  // m, which also enables the stiffness edit.
  form.UpDownOdl->click(UpDownButton::Down);
  EXPECT_EQ(form.EditOdl->text(), "0,0 m");
  form.UpDownOdl->click(UpDownButton::Up);
  form.UpDownOdl->click(UpDownButton::Up);
  EXPECT_EQ(form.EditOdl->text(), "0,2 m");
  EXPECT_TRUE(form.EditSzt->isEnabled());
  // 1 up steps by 1, 1 down by 0,1, never below 0,1.
  form.UpDownSzt->click(UpDownButton::Up);
  EXPECT_EQ(form.EditSzt->text(), "2x");
  // The step depends on where the value stands: from 2 the first Down takes off 1 and gives 1,
  // from 1 the second takes off 0,1 and gives 0,9.
  form.UpDownSzt->click(UpDownButton::Down);
  form.UpDownSzt->click(UpDownButton::Down);
  EXPECT_EQ(form.EditSzt->text(), "0,9x");
  // No Enter follows, so the arrow has to work from the text as typed. 0,15 less 0,1 would be
  // 0,05, and the lower limit turns that into 0,1.
  type(form.EditSzt, "0,15");
  form.UpDownSzt->click(UpDownButton::Down);
  EXPECT_EQ(form.EditSzt->text(), "0,1x");
  // The trailing '\r' is Enter, which puts the unit back and keeps both typed decimals.
  type(form.EditOdl, "0,25\r");
  EXPECT_EQ(form.EditOdl->text(), "0,25 m");
  const THingeTypeRec t = form.answer();
  EXPECT_FLOAT_EQ(t.distance, 0.25f);
  EXPECT_FLOAT_EQ(t.stiffnessMultiplier, 0.1f);
  EXPECT_EQ(t.capacities, (std::array<float, 6>{}));
  // Not in a straight beam.
  request.kind = ModelKind::StraightBeam;
  TFormOpisPrg beam(context, request, ui);
  beam.SpeedButtonMax->click();
  EXPECT_TRUE(beam.GroupBoxParam->isHidden());
}

TEST_F(HingeDialogs, OkAsksAboutAGapOrARigidJoint) {
  request.kind = ModelKind::PlaneFrame;
  // A plane frame shows boxes 0, 1 and 5. All three ticked ask about a gap, none ticked asks about
  // a rigid joint, and box 5 alone asks nothing. Refusing the question ends in Abort, agreeing in
  // OK.
  const struct {
    Flags ticked;
    const char* question;  // empty: none
    bool answer;
    ModalResult result;
  } rows[] = {
      {{1, 1, 0, 0, 0, 1}, "To jest przerwa między węzłami", false, ModalResult::Abort},
      {{1, 1, 1, 1, 1, 1}, "To jest przerwa między węzłami", true, ModalResult::OK},  // hidden boxes do not count
      {{0, 0, 0, 0, 0, 0}, "To jest sztywne połączenie", false, ModalResult::Abort},
      {{0, 0, 0, 0, 0, 1}, "", false, ModalResult::OK},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.question);
    request.type.releases = r.ticked;
    // Each row has its own scripted interface, so the count of one message below can't include
    // questions from earlier rows.
    ScriptedUserInterface asked{r.answer};
    TFormOpisPrg form(context, request, asked);
    form.ButtonOKClick();
    EXPECT_EQ(form.modalResult(), r.result);
    if (*r.question) {
      // ASSERT stops the test here if no question came, before messages()[0] is read from an empty
      // list.
      ASSERT_EQ(asked.messages().size(), 1u);
      EXPECT_EQ(asked.messages()[0].title, kTitleQuestion);
      EXPECT_EQ(asked.messages()[0].text, r.question);
      EXPECT_EQ(asked.messages()[0].secondLine, "Zadawać?");
    } else {
      EXPECT_TRUE(asked.messages().empty());
    }
  }
  // A shown type asks nothing; hidden boxes are never released.
  request.tag = 1;
  // The same ticks raise the gap question in the table above, but with the tag set "OK" goes
  // through. The answer keeps 1, 1, 0, 0, 0, 1, as boxes 2, 3 and 4 are hidden in a plane frame.
  request.type.releases = {1, 1, 1, 1, 1, 1};
  TFormOpisPrg shown(context, request, ui);
  shown.ButtonOKClick();
  EXPECT_EQ(shown.modalResult(), ModalResult::OK);
  EXPECT_EQ(shown.answer().releases, (Flags{1, 1, 0, 0, 0, 1}));
}

TEST_F(HingeDialogs, AShownTypeIsReadOnly) {
  request.kind = ModelKind::SpaceFrame;
  request.tag = 1;
  request.type.distance = 0.5f;
  request.typeShown = true;
  request.releasesEnabled = request.valuesEnabled = request.cancelShown = false;
  // The parameters are open from the start while the button that toggles them is hidden, so they
  // stay open for reading.
  request.maxDown = request.maxHidden = true;
  // Two decimals turn the distance of 0.5 into "0,50 m"; the forms above, with the default format,
  // write one decimal, as in "0,2 m".
  request.format.decimals = 2;
  TFormOpisPrg form(context, request, ui);
  EXPECT_FALSE(form.GroupBoxPrg->isEnabled());
  EXPECT_FALSE(form.GroupBoxParam->isHidden());
  EXPECT_FALSE(form.GroupBoxParam->isEnabled());
  EXPECT_TRUE(form.SpeedButtonAnuluj->isHidden());
  EXPECT_TRUE(form.SpeedButtonMax->isHidden());
  EXPECT_EQ(form.EditOdl->text(), "0,50 m");
}

class ZoneDialog : public HingeDialogs {
 protected:
  BarEndDialogRequest zoneRequest;
};

TEST_F(ZoneDialog, RowsByModelKind) {
  // The flags say whether the Y and the Z multiplier rows are shown. The length is there for each
  // kind, and a straight beam has nothing else.
  const struct {
    ModelKind kind;
    bool y, z;
  } rows[] = {{ModelKind::StraightBeam, false, false}, {ModelKind::PlaneFrame, false, true},
              {ModelKind::Grillage, true, false},     {ModelKind::SpaceFrame, true, true},
              {ModelKind::Solid, true, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    zoneRequest.kind = r.kind;
    TFormKonce form(context, zoneRequest, ui);
    EXPECT_EQ(!form.EditZmy->isHidden(), r.y);
    EXPECT_EQ(!form.UpDownZmy->isHidden(), r.y);
    EXPECT_EQ(!form.EditZmz->isHidden(), r.z);
    EXPECT_EQ(form.EditOdl->text(), "0,1 m");
    // Hidden rows give their edits' values.
    const TBarEndRec z = form.answer();
    EXPECT_EQ(z.length, 0.1);
    EXPECT_EQ(z.multiplierY, 1);
    EXPECT_EQ(z.multiplierZ, 1);
  }
}

TEST_F(ZoneDialog, ZerosAreRefusedWithAUsableValueBack) {
  zoneRequest.kind = ModelKind::SpaceFrame;
  TFormKonce fresh(context, zoneRequest, ui);
  // Both values are zero at once, to show that "OK" reports one problem per click, the length
  // first. Each refusal puts a usable value back, so the second click reaches the multiplier and
  // the third one passes.
  type(fresh.EditOdl, "0");
  type(fresh.EditZmz, "0");
  fresh.ButtonOKClick();
  // None means the dialog has not been closed, so the user can correct the value.
  EXPECT_EQ(fresh.modalResult(), ModalResult::None);
  EXPECT_EQ(ui.messages().back().title, kTitleWarning);
  EXPECT_EQ(ui.messages().back().text, "Odległość nie może być zerem");
  EXPECT_EQ(fresh.EditOdl->text(), "0,1 m");
  fresh.ButtonOKClick();
  EXPECT_EQ(ui.messages().back().text, "Zmiana sztywności nie może by zerem");
  EXPECT_EQ(fresh.EditZmz->text(), "2x");
  fresh.ButtonOKClick();
  EXPECT_EQ(fresh.modalResult(), ModalResult::OK);
  EXPECT_EQ(fresh.answer().multiplierZ, 2);

  // With a zone defined before, its values come back.
  zoneRequest.zone = {0.4, 0.5, 0.25};
  TFormKonce again(context, zoneRequest, ui);
  EXPECT_EQ(again.EditOdl->text(), "0,4 m");
  EXPECT_EQ(again.EditZmy->text(), "0,5x");
  type(again.EditOdl, "0");
  type(again.EditZmy, "0");
  again.ButtonOKClick();
  EXPECT_EQ(again.EditOdl->text(), "0,4 m");
  again.ButtonOKClick();
  EXPECT_EQ(again.EditZmy->text(), "0,5x");

  // The length never goes below 0,1 m by the arrow; the multipliers go by
  // tens.
  TFormKonce arrows(context, BarEndDialogRequest{ModelKind::SpaceFrame, {}, {}}, ui);
  arrows.UpDownOdl->click(UpDownButton::Down);
  EXPECT_EQ(arrows.EditOdl->text(), "0,1 m");
  arrows.UpDownZmy->click(UpDownButton::Down);
  EXPECT_EQ(arrows.EditZmy->text(), "0,1x");
  arrows.UpDownZmz->click(UpDownButton::Up);
  EXPECT_EQ(arrows.EditZmz->text(), "10x");
}

}  // namespace
}  // namespace tarvo
