// "Numery zmiennych" offscreen on the beam of one permanent and three
// variable schemes (tests/support/postra/governing_job.h): opened by the
// end of a deflection read-out in the envelope by summation, its lists,
// its new added variant through "Wariant dodany", and the form's shape.

#include "postra/window/t_form_numery_z.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/link_button.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/readouts/finish_selection.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/window/mode_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_nowy.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/variant_menu.h"
#include "postra/window/tests/picture_clicks.h"
#include "tests/support/postra/governing_job.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

class FormNumeryZ : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(governingBeam(dir.path()).outcome.end, RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "BELKA.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
    state.options.envelopeMode = EnvelopeMode::Design;
    ASSERT_EQ(SwitchToEnvelope(state, context), VariantLoad::Loaded);
    w->afterVariantLoad(VariantLoad::Loaded);
    w->modes().modeButtonClick(ResultMenu::Deflections, false);
    ASSERT_TRUE(state.modes.DeflectionMode);
  }
  void clickNode(std::int32_t node) { clickPicture(*w, nodeOnPicture(state, node)); }
  // The read-out's options: X and Z with "War.zmienne".
  void startReadout(ModalDialogScript& script) {
    script.then([](QDialog& d) {
      d.findChild<QCheckBox*>("CheckBoxX")->setChecked(true);
      d.findChild<QCheckBox*>("CheckBoxZ")->setChecked(true);
      d.findChild<QCheckBox*>("CheckBoxZm")->setChecked(true);
      pressButton(d, "ButtonOK");
    });
    w->modes().itemClick(ResultMenu::Deflections, ModeItem::OdczytUgiec);
  }
  void grab(QWidget& widget, const char* name) {
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
      widget.grab().save(QString::fromUtf8(folder) + "/" + name);
  }
  static LinkButton* button(QDialog& d, const char* name) { return d.findChild<LinkButton*>(name); }
  // After "OK" the read-out stays as one without the dialog stays: its
  // places, its labels on the picture and its "Stare odczyty", and the pick
  // that hit its place says nothing of a miss, though the dialog's lists
  // used the picked items for their own rows.
  void expectReadoutKept(ResultMenu menu, std::size_t places) {
    EXPECT_EQ(state.later.ReadoutPlaces.size(), places);
    (void)w->PaintBoxSzkic->grab();
    EXPECT_EQ(state.later.readouts.marks.labels.size(), places);
    EXPECT_TRUE(state.resultMenus.item(menu, ModeItem::StareOdczyty).checked);
    for (const auto& m : ui.messages()) EXPECT_NE(m.text, kNothingAtPick);
  }

  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  ResultsView quiet;
  ResultsContext context{settings, ui, quiet, {}};
  std::unique_ptr<TFormWyniki> w;
};

// Midspan, node 2: UZ is largest upwards with variant 3 and smallest
// downwards with 2 and 4, permanent 1 always.
TEST_F(FormNumeryZ, TheReadoutOfOnePlaceListsItsVariantsAndDefinesANewOne) {
  ModalDialogScript script;
  startReadout(script);
  std::vector<std::int32_t> maxVariants, minVariants;
  std::size_t minRows = 0;
  std::string minTitle;
  QStringList nowyLines;
  bool nowyCharacteristic = false, nowyListEditHidden = false;
  script.then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Numery zmiennych");
    // X and Z shown, X chosen first; Z chosen by its button.
    auto* group = d.findChild<QGroupBox*>("GroupBoxDla");
    EXPECT_TRUE(group->isVisibleTo(&d));
    EXPECT_TRUE(d.findChild<QRadioButton*>("RadioButtonX")->isChecked());
    EXPECT_FALSE(d.findChild<QRadioButton*>("RadioButtonY")->isVisibleTo(&d));
    d.findChild<QRadioButton*>("RadioButtonZ")->click();
    EXPECT_EQ(state.later.ComponentChoice, 3);
    grab(d, "numery_zmiennych.png");

    ModalDialogScript lists;
    lists
        .then([&](QDialog& l) {
          EXPECT_EQ(l.windowTitle().toStdString(), "Warianty dla MAX");
          EXPECT_TRUE(button(d, "SpeedButtonMax")->running());
          maxVariants = state.pick.PickedItems;
          pressButton(l, "ButtonOK");
        })
        .then([&](QDialog& l) {
          minVariants = state.pick.PickedItems;
          pressButton(l, "ButtonOK");
        })
        .then([&](QDialog& l) {
          minTitle = l.windowTitle().toStdString();
          minRows = state.lists.ListRowsMax.size();
          pressButton(l, "ButtonOK");
        })
        .then([&](QDialog& n) {
          auto& nowy = static_cast<TFormNowy&>(n);
          for (int i = 0; i < nowy.ListBox->count(); ++i) nowyLines << nowy.ListBox->item(i)->text();
          nowyCharacteristic = nowy.RadioButtonChar->isChecked();
          nowyListEditHidden = !nowy.EditWybrane->isVisibleTo(&nowy) && !nowy.LabelAll->isVisibleTo(&nowy);
          grab(nowy, "numery_zmiennych_nowy.png");
          pressButton(n, "ButtonOK");
        });
    button(d, "SpeedButtonMax")->click();
    EXPECT_FALSE(button(d, "SpeedButtonMax")->running());
    button(d, "SpeedButtonMin")->click();
    button(d, "SpeedButtonWarMin")->click();
    button(d, "SpeedButtonNowyMax")->click();
    EXPECT_EQ(lists.remaining(), 0u);
    EXPECT_TRUE(lists.unanswered().isEmpty());
    // The variant is added: its button is spent, the envelope shown.
    EXPECT_FALSE(button(d, "SpeedButtonNowyMax")->isEnabled());
    EXPECT_TRUE(button(d, "SpeedButtonNowyMin")->isEnabled());
    EXPECT_EQ(state.variants.CurrentVariant[0], 0);
    pressButton(d, "ButtonOK");
  });
  clickNode(2);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();

  EXPECT_EQ(maxVariants, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(minVariants, (std::vector<std::int32_t>{1, 2, 4}));
  EXPECT_EQ(minTitle, "Ugięcia dla MIN");
  EXPECT_EQ(minRows, 3u);
  EXPECT_TRUE(nowyCharacteristic);
  EXPECT_TRUE(nowyListEditHidden);
  EXPECT_EQ(nowyLines, (QStringList{"1.(1,0)Stałe", "3.(1,0)Zmienne B"}));
  expectReadoutKept(ResultMenu::Deflections, 1u);
  // The new variant 5 stands in the variant menu.
  EXPECT_EQ(state.JobHeader.addedVariantCount, 1);
  VariantMenu menu;
  ASSERT_EQ(ShowVariantMenu(state, context, menu), VariantLoad::Loaded);
  ASSERT_EQ(menu.choices.size(), 5u);
  EXPECT_EQ(menu.choices[4].variant, 5);
  w->SpeedButtonZakoncz->click();
}

TEST_F(FormNumeryZ, NieClearsTheFlagSoTheNextPickOffersNoDialog) {
  ModalDialogScript script;
  startReadout(script);
  script.then([&](QDialog& d) {
    d.findChild<QCheckBox*>("CheckBoxNie")->click();
    pressButton(d, "ButtonOK");
  });
  clickNode(2);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_FALSE(state.later.readoutOptions.deflections.variableVariants);
  // The next pick of one place ends without the dialog.
  clickNode(2);
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(readoutFollowUp(state, 1), ReadoutFollowUp::None);
  w->SpeedButtonZakoncz->click();
}

// A plane frame hides "War.zmienne": the read-out dialog's "Warianty
// zmienne" opens the list on its own. Mg at midspan, node 2, is F L/4 of
// each scheme, sagging positive: the downward forces of 2 and 4 push it
// up, the upward one of 3 down, the permanent 1 is always in.
TEST_F(FormNumeryZ, TheForceReadoutsOwnFlagOpensTheListWhereTheItemIsHidden) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  w->modes().itemClick(ResultMenu::Forces, ModeItem::Mg);
  ASSERT_TRUE(state.modes.ForceMode);
  ASSERT_FALSE(state.resultMenus.item(ResultMenu::Forces, ModeItem::WarZmienne).visible);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonZmienne")->click();
    EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxZz")->isChecked());
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Forces, ModeItem::Odczyt);
  ASSERT_TRUE(state.later.readoutOptions.forces.variableVariants);
  std::string title;
  std::vector<std::int32_t> maxVariants, minVariants;
  script.then([&](QDialog& d) {
    title = d.windowTitle().toStdString();
    d.findChild<QRadioButton*>("RadioButtonZz")->click();
    ModalDialogScript lists;
    lists
        .then([&](QDialog& l) {
          maxVariants = state.pick.PickedItems;
          pressButton(l, "ButtonOK");
        })
        .then([&](QDialog& l) {
          minVariants = state.pick.PickedItems;
          pressButton(l, "ButtonOK");
        });
    button(d, "SpeedButtonMax")->click();
    button(d, "SpeedButtonMin")->click();
    EXPECT_EQ(lists.remaining(), 0u);
    pressButton(d, "ButtonOK");
  });
  clickNode(2);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  // The last place is node 2 on bar 2.
  EXPECT_EQ(title, "Numery zmiennych (2)");
  EXPECT_EQ(maxVariants, (std::vector<std::int32_t>{1, 2, 4}));
  EXPECT_EQ(minVariants, (std::vector<std::int32_t>{1, 3}));
  // Node 2 ends bars 1 and 2: a place on each.
  expectReadoutKept(ResultMenu::Forces, 2u);
  w->SpeedButtonZakoncz->click();
}

TEST_F(FormNumeryZ, ALeadHidesTheGroupAndNarrowsTheForm) {
  state.pick.flag(PendingAction::DeflectionReadout) = true;
  state.later.readoutOptions.deflections.components = {true, false, true, false, false, false};
  state.later.ReadoutPlaces = {{2, 0, 0, 0}};
  auto place = governingPlaceOf(state, ui, ReadoutKind::Displacements);
  ASSERT_TRUE(place);
  TFormNumeryZ free(state, context, ReadoutKind::Displacements, *place);
  state.JobHeader.displacementEnvelopeLead = 3;
  TFormNumeryZ led(state, context, ReadoutKind::Displacements, *place);
  EXPECT_TRUE(free.GroupBoxDla->isVisibleTo(&free));
  EXPECT_FALSE(led.GroupBoxDla->isVisibleTo(&led));
  EXPECT_EQ(free.width() - led.width(), 64);
  EXPECT_EQ(free.PanelRight->x() - led.PanelRight->x(), 64);
  EXPECT_EQ(state.later.ComponentChoice, 3);

  // No component chosen: the six buttons disabled.
  state.JobHeader.displacementEnvelopeLead = 0;
  state.later.readoutOptions.deflections.components = {};
  TFormNumeryZ none(state, context, ReadoutKind::Displacements, *place);
  for (LinkButton* b : {none.SpeedButtonMax, none.SpeedButtonMin, none.SpeedButtonWarMax, none.SpeedButtonWarMin,
                        none.SpeedButtonNowyMax, none.SpeedButtonNowyMin})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

}  // namespace
}  // namespace tarvo::test
