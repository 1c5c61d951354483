// The option dialogs of the read-outs and lists: what each keeps for the
// next call of its own command, the defaults and refusals of the list
// profile, and the mode buttons of the force and stress read-out.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/window/t_form_odczyt_sw.h"
#include "postra/window/t_form_odczyt_u.h"
#include "postra/window/t_form_profil.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

class ReadoutOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    s.JobHeader.setKind(ModelKind::PlaneFrame);
    s.JobHeader.schemeCount = 2;
    s.JobHeader.activeBarCount = 3;
    s.JobHeader.minimumNumber = 1e-6f;
    s.AnalysisStep = 0.5;
  }
  void serve(PendingAction action) {
    for (PendingAction a : {PendingAction::DeflectionList, PendingAction::ForceList, PendingAction::StressList,
                            PendingAction::ForceReadout, PendingAction::StressReadout})
      s.pick.flag(a) = a == action;
  }
  std::vector<std::string> messages() const { return run.texts(); }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
  ResultsContext& c = run.context;
};

std::array<bool, 6> checks(const std::array<QCheckBox*, 6>& boxes) {
  std::array<bool, 6> out{};
  for (std::size_t k = 0; k < 6; ++k) out[k] = boxes[k]->isChecked();
  return out;
}

// Each list keeps its own profile: the choice made for one list opens the
// next call of that list and leaves the other's as it was.
TEST_F(ReadoutOptions, EachListKeepsItsOwnProfile) {
  serve(PendingAction::ForceList);
  {
    TFormProfil form(s, c);
    EXPECT_EQ(form.windowTitle().toStdString(), "Lista sił wewnętrznych");
    // A force list with no component saved offers all six.
    EXPECT_EQ(checks(form.CheckBoxSkladowe), (std::array<bool, 6>{1, 1, 1, 1, 1, 1}));
    form.CheckBoxSkladowe[0]->setChecked(false);
    form.CheckBoxP->click();
    form.EditP->setText("0,25 m");
    form.CheckBoxElem->click();
    form.ButtonOKClick();
    EXPECT_EQ(form.modalResult(), ModalResult::OK);
  }
  const TListProfileRec forces = s.lists.ForceListProfile;
  // Plane frame: N, T and Mg are shown; Tz, Ms, My hidden.
  EXPECT_EQ(forces.components, (std::array<bool, 6>{0, 1, 0, 0, 0, 1}));
  EXPECT_TRUE(forces.intermediate);
  EXPECT_EQ(forces.step, 0.25);
  EXPECT_EQ(forces.distanceKind, 1);
  EXPECT_EQ(forces.atNodeDistance, 0);

  serve(PendingAction::DeflectionList);
  {
    TFormProfil form(s, c);
    EXPECT_EQ(form.windowTitle().toStdString(), "Lista przemieszczeń");
    EXPECT_FALSE(form.CheckBoxP->isChecked());
    // The deflection list offers the analysis step as its spacing.
    EXPECT_EQ(form.EditP->text().toStdString(), "0,5000 m");
    EXPECT_EQ(form.CheckBoxLokalne->text().toStdString(), "W układach węzłowych");
    form.ButtonOKClick();
  }
  // The first deflection list takes the plane frame's translations X and Z.
  EXPECT_EQ(s.lists.DeflectionListProfile.components, (std::array<bool, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(s.lists.ForceListProfile.components, forces.components);

  serve(PendingAction::ForceList);
  TFormProfil again(s, c);
  EXPECT_EQ(checks(again.CheckBoxSkladowe), (std::array<bool, 6>{0, 1, 0, 0, 0, 1}));
  EXPECT_TRUE(again.CheckBoxP->isChecked());
  EXPECT_TRUE(again.EditP->isEnabled());
  EXPECT_EQ(again.EditP->text().toStdString(), "0,2500 m");
  EXPECT_TRUE(again.CheckBoxElem->isChecked());
}

TEST_F(ReadoutOptions, TheProfileRefusesWhatCannotBeListed) {
  struct Case {
    const char* name;
    ModelKind kind;
    std::function<void(TFormProfil&)> choose;
    std::string message;
  };
  const Case cases[] = {
      // A straight beam opens with its X and Y ticked; both unticked.
      {"no visible component", ModelKind::StraightBeam,
       [](TFormProfil& f) {
         EXPECT_TRUE(f.CheckBoxSkladowe[0]->isChecked() && f.CheckBoxSkladowe[1]->isChecked());
         f.CheckBoxSkladowe[0]->setChecked(false);
         f.CheckBoxSkladowe[1]->setChecked(false);
       },
       "UWAGA Wybierz składowe"},
      {"a spacing of zero", ModelKind::PlaneFrame,
       [](TFormProfil& f) {
         f.CheckBoxP->click();
         f.EditP->setText("0 m");
       },
       "UWAGA Odstęp punktów pośrednich musi być większy od zera"},
      {"a spacing shown as nothing", ModelKind::PlaneFrame,
       [](TFormProfil& f) {
         f.CheckBoxP->click();
         f.EditP->setText("0,00 m");
       },
       "UWAGA Odstęp punktów pośrednich musi być większy od zera"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScriptedUserInterface ui;
    ResultsContext context{run.settings, ui, run.view, {}};
    s.JobHeader.setKind(k.kind);
    s.lists.DeflectionListProfile = {};
    serve(PendingAction::DeflectionList);
    TFormProfil form(s, context);
    k.choose(form);
    form.ButtonOKClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title + " " + ui.messages()[0].text, k.message);
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    EXPECT_EQ(s.lists.DeflectionListProfile.components, (std::array<bool, 6>{}));
  }
}

TEST_F(ReadoutOptions, ExtremesSaveNoNodeDistanceButTheSpacingShown) {
  s.variants.CurrentVariant[0] = 0;
  serve(PendingAction::ForceList);
  TFormProfil form(s, c);
  ASSERT_FALSE(form.CheckBoxEx->isHidden());
  EXPECT_EQ(form.CheckBoxEx->text().toStdString(), "Pełna lista ekstremów");
  form.CheckBoxEx->click();
  EXPECT_TRUE(form.CheckBoxW->isHidden());
  EXPECT_TRUE(form.CheckBoxOdc->isChecked());
  form.ButtonOKClick();
  EXPECT_EQ(s.lists.ForceListProfile.atNodeDistance, -1.0);
  EXPECT_EQ(s.lists.ForceListProfile.step, 0.5);
  EXPECT_TRUE(s.lists.ForceListProfile.extremum);
  EXPECT_EQ(s.lists.ForceListProfile.distanceKind, 2);

  // The stress list has no extreme search of its own: no such box.
  serve(PendingAction::StressList);
  s.lists.StressListProfile.extremum = true;
  s.lists.StressListProfile.components[0] = true;
  TFormProfil stresses(s, c);
  EXPECT_TRUE(stresses.CheckBoxEx->isHidden());
  stresses.ButtonOKClick();
  EXPECT_FALSE(s.lists.StressListProfile.extremum);
}

TEST_F(ReadoutOptions, TheForceAndStressReadoutKeepTheirOwnModes) {
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeRule = EnvelopeRule::Summation;
  s.later.ReadoutPlaces = {{1, 0, 0, 0}};
  serve(PendingAction::ForceReadout);
  {
    TFormOdczytSW form(s, c);
    EXPECT_EQ(form.windowTitle().toStdString(), "Odczyt sił wewnętrznych");
    ASSERT_FALSE(form.RadioButtonPelny->isHidden());
    form.RadioButtonPelny->click();
    EXPECT_EQ(form.GroupBoxSkladowe->title().toStdString(), " Wg ");
    form.ButtonOKClick();
  }
  // The full read-out empties the old read-outs before any pick.
  EXPECT_TRUE(s.later.ReadoutPlaces.empty());
  EXPECT_EQ(s.later.readoutOptions.forces.mode, kFullReadoutMode);

  serve(PendingAction::StressReadout);
  {
    TFormOdczytSW form(s, c);
    EXPECT_EQ(form.windowTitle().toStdString(), "Odczyt naprężeń");
    EXPECT_TRUE(form.RadioButtonPelny->isHidden());
    EXPECT_TRUE(form.RadioButtonZera->isHidden());
    EXPECT_TRUE(form.RadioButtonOdczyt->isChecked());
    form.CheckBoxPrzyW->click();
    for (int k = 0; k < 3; ++k) form.UpDownDClick(UpDownButton::Down);
    EXPECT_EQ(form.EditOdW->text().toStdString(), "0,00 m");
    form.ButtonOKClick();
  }
  EXPECT_EQ(s.later.readoutOptions.stresses.distanceFromNode, 0);
  EXPECT_TRUE(s.later.readoutOptions.stresses.valueAtNode);
  EXPECT_EQ(s.later.readoutOptions.forces.mode, kFullReadoutMode);

  // A single variant has no full read-out: the saved one is not taken back.
  s.variants.CurrentVariant[0] = 1;
  serve(PendingAction::ForceReadout);
  TFormOdczytSW single(s, c);
  EXPECT_TRUE(single.RadioButtonPelny->isHidden());
  EXPECT_TRUE(single.RadioButtonOdczyt->isChecked());
  single.ButtonOKClick();
  EXPECT_LT(s.later.readoutOptions.forces.mode, kFullReadoutMode);
}

TEST_F(ReadoutOptions, TheDeflectionReadoutOffersTheFullListOnlyForStaticVariants) {
  struct Case {
    const char* name;
    int schemes, added;
    bool dynamics, offered;
  };
  const Case cases[] = {{"one scheme", 1, 0, false, false},
                        {"one scheme and an added variant", 1, 1, false, true},
                        {"two schemes", 2, 0, false, true},
                        {"mode shapes", 2, 0, true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    s.JobHeader.schemeCount = k.schemes;
    s.JobHeader.addedVariantCount = k.added;
    s.dynamics = k.dynamics;
    TFormOdczytU form(s, c);
    EXPECT_EQ(form.CheckBoxPelnaL->isEnabled(), k.offered);
    EXPECT_EQ(form.windowTitle().toStdString(), k.dynamics ? "Odczyt wartości" : "Odczyt ugięć");
  }
  // A plane frame: X, Z and Yy offered; the dialog's default X, Y keeps X
  // and takes the frame's other translation Z.
  s.dynamics = false;
  s.later.readoutOptions.deflections = {};
  TFormOdczytU form(s, c);
  EXPECT_TRUE(form.CheckBoxSkladowe[1]->isHidden());
  form.CheckBoxOdl->click();
  EXPECT_FALSE(form.CheckBoxUklad->isEnabled());
  form.ButtonOKClick();
  EXPECT_EQ(s.later.readoutOptions.deflections.components, (std::array<bool, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(s.later.readoutOptions.deflections.valueAtNode);
}

}  // namespace
}  // namespace tarvo::test
