// The reaction commands of the results window on the computed portal
// frame, end to end through their option dialogs (a read-out at a support,
// a list of both supports with its sums), the controls of the read-out
// dialog with walls and columns, the range dialog, and the subgrade dialogs
// by model kind.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include <cstring>
#include <functional>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/window/mode_commands.h"
#include "postra/window/reaction_dialogs.h"
#include "postra/window/subgrade_dialogs.h"
#include "postra/window/value_dialogs.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

using I = ModeItem;

class ReactionWindow : public ShownResultsWindow {
 protected:
  void SetUp() override {
    ShownResultsWindow::SetUp();
    if (HasFatalFailure()) return;
    fullMenusAndTightPicks();
    state.modes.DeflectedView = false;
    w->modes().modeButtonClick(ResultMenu::Reactions, false);
    ASSERT_TRUE(state.modes.ReactionMode);
  }
  void grab(const char* name) { grabWindow(*w, name); }
  ResultsView view;
  ResultsContext context{settings, ui, view, {}};
};

// The portal's supports are its nodes 1 and 4; variant 1 is the wind of
// 10 kN along X at the top of the first column.
TEST_F(ReactionWindow, ReadoutAtASupportThroughItsOptions) {
  EXPECT_TRUE(state.resultMenus.item(ResultMenu::Reactions, I::Odczyt).visible);
  // On the deflected model nothing is read out until it is switched off.
  w->modes().itemClick(ResultMenu::Reactions, I::ModelUgiety);
  w->modes().modeButtonClick(ResultMenu::Reactions, false);
  EXPECT_FALSE(state.resultMenus.item(ResultMenu::Reactions, I::Odczyt).visible);
  w->modes().itemClick(ResultMenu::Reactions, I::ModelUgiety);
  w->modes().modeButtonClick(ResultMenu::Reactions, false);
  EXPECT_TRUE(state.resultMenus.item(ResultMenu::Reactions, I::Odczyt).visible);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt reakcji");
    EXPECT_FALSE(d.findChild<QCheckBox*>("CheckBoxRX")->isHidden());
    EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxRX")->isChecked());
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Reactions, I::Odczyt);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state.pick.CurrentPrompt.rfind("Odczyt reakcji - wybierz węzły", 0), 0u);
  // Only supports are picked: the top corner is not.
  ASSERT_GE(state.model.NodePickable.size(), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(state.model.NodePickable.begin(), state.model.NodePickable.begin() + 4),
            (std::vector<std::uint8_t>{1, 0, 0, 1}));
  click(at(1));
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  EXPECT_EQ(state.later.ReadoutPlaces[0].node, 1);
  ASSERT_EQ(state.later.readouts.marks.labels.size(), 1u);
  EXPECT_EQ(state.later.readouts.marks.labels[0].lines[0].substr(0, 3), "RX=");
  grab("reaction_readout.png");
  w->SpeedButtonZakoncz->click();
}

TEST_F(ReactionWindow, ListOfBothSupportsSumsToTheWind) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Lista reakcji");
    d.findChild<QCheckBox*>("CheckBoxSumy")->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  std::vector<std::string> lines;
  std::string caption;
  script.then([&](QDialog& d) {
    caption = d.windowTitle().toStdString();
    lines = listRows(d);
    grabWindow(d, "reaction_list.png");
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Reactions, I::Lista);
  // With sums the order of the nodes counts: the segment, not the window.
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  click(at(1));
  click(at(4));
  w->SpeedButtonZakoncz->click();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(caption, "Lista reakcji");
  // Two supports, the dash line and "Sumy": the reactions hold the wind,
  // RX summing to -10 kN, RZ to 0.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find("Sumy"), std::string::npos);
  EXPECT_NE(lines[3].find("-10"), std::string::npos) << lines[3];
  EXPECT_EQ(state.later.LastListItems, (std::vector<std::int32_t>{1, 4}));
  EXPECT_TRUE(state.resultMenus.item(ResultMenu::Reactions, I::StaraLista).visible ||
              !state.later.LastListItems.empty());
}

TEST_F(ReactionWindow, ReadoutDialogWithWallsAndColumns) {
  // A column type with both dimensions and a wall type among the supports.
  auto types = state.job.readAll(files::kTYP);
  ASSERT_TRUE(types.isOk());
  TSupportTypeRec column, wall;
  column.supportKind = static_cast<std::uint8_t>(SupportKind::Column);
  const double width = 0.4;
  std::memcpy(column.raw.data() + 88, &width, sizeof width);
  column.value1 = 0.3;
  wall.supportKind = static_cast<std::uint8_t>(SupportKind::Wall);
  std::vector<TSupportTypeRec> all = *types;
  all.push_back(column);
  all.push_back(wall);
  ASSERT_TRUE(state.job.typed(files::kTYP).rewrite(all).isOk());
  // Entries 0 and beyond the node count are skipped.
  ASSERT_TRUE(state.job.typed(files::kSSC).rewrite(std::vector<TWallNodeRec>{{4}, {0}, {99}}).isOk());
  state.later.ReadoutPlaces = {{1, 0, 0, 0}};
  state.variants.CurrentVariant[0] = 1;

  TFormOdczytR form(state, context);
  EXPECT_FALSE(form.CheckBoxSlupy->isHidden());
  EXPECT_FALSE(form.CheckBoxSciany->isHidden());
  EXPECT_FALSE(form.RadioButtonWezlowy->isHidden());
  EXPECT_TRUE(form.CheckBoxPelnyOdczyt->isHidden());  // a variant, not the envelope
  EXPECT_FALSE(form.SpeedButtonUsun->isHidden());
  form.CheckBoxSciany->click();
  EXPECT_TRUE(form.RadioButtonWezlowy->isChecked());
  EXPECT_FALSE(form.RadioButtonGlobalny->isEnabled());
  EXPECT_FALSE(form.CheckBoxSkladowe[3]->isChecked());
  EXPECT_FALSE(form.CheckBoxSkladowe[3]->isEnabled());
  EXPECT_TRUE(state.later.ReadoutPlaces.empty());
  EXPECT_EQ(state.WallNodes, std::vector<std::int32_t>{4});
  form.ButtonOKClick();
  EXPECT_TRUE(state.pick.wallAverages);
  EXPECT_TRUE(state.later.readoutOptions.reactions.nodalAxes);
  EXPECT_EQ(state.later.readoutOptions.reactions.mode, 2);

  // "Usuń" takes the walls with their file and the kept read-outs.
  state.later.ReadoutPlaces = {{4, 0, 0, 0}};
  TFormOdczytR again(state, context);
  again.SpeedButtonUsunClick();
  EXPECT_TRUE(state.WallNodes.empty());
  EXPECT_TRUE(state.later.ReadoutPlaces.empty());
  EXPECT_FALSE(state.job.exists("SSC"));
  EXPECT_TRUE(again.SpeedButtonUsun->isHidden());
}

TEST_F(ReactionWindow, FullReadoutInTheEnvelopeTitlesTheComponentGroup) {
  state.variants.CurrentVariant[0] = 0;
  state.options.envelopeRule = EnvelopeRule::Summation;
  TFormOdczytR form(state, context);
  ASSERT_FALSE(form.CheckBoxPelnyOdczyt->isHidden());
  EXPECT_FALSE(form.CheckBoxZm->isHidden());
  EXPECT_TRUE(form.CheckBoxWszystkie->isHidden());
  form.CheckBoxPelnyOdczyt->click();
  EXPECT_EQ(form.GroupBoxSkladowe->title().toStdString(), " Wg ");
  EXPECT_FALSE(form.CheckBoxWszystkie->isHidden());
  form.CheckBoxWszystkie->setChecked(true);
  form.ButtonOKClick();
  const TReadoutOptionsRec& o = state.later.readoutOptions.reactions;
  EXPECT_EQ(o.mode, kFullReadoutMode);
  EXPECT_TRUE(o.sectionOutline);
}

// "Przedział" of the reaction menu over reactions from -20 to 20 kN:
// "Dodatnie" shows 0 .. 20, "Ujemne" -20 .. 0, and typed bounds read a
// decimal comma and a decimal point alike.
TEST_F(ReactionWindow, RangeDialogBySignOrTypedBounds) {
  ASSERT_TRUE(state.resultMenus.item(ResultMenu::Reactions, I::PrzedzialDialog).visible);
  auto range = [&](const std::function<void(TFormOd_do&)>& choose) {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      state.maxima.rangeMax = 20;
      state.maxima.rangeMin = -20;
      choose(dynamic_cast<TFormOd_do&>(d));
    });
    w->modes().itemClick(ResultMenu::Reactions, I::PrzedzialDialog);
    EXPECT_EQ(script.remaining(), 0u);
    return state.dialogs.ShownRange;
  };
  auto press = [](QRadioButton* TFormOd_do::*button) {
    return [button](TFormOd_do& f) {
      (f.*button)->setChecked(true);
      pressButton(f, "ButtonOK");
    };
  };
  EXPECT_EQ(range(press(&TFormOd_do::RadioButtonPlus)), (std::array<double, 2>{20, 0}));
  EXPECT_EQ(range(press(&TFormOd_do::RadioButtonMinus)), (std::array<double, 2>{0, -20}));
  for (const char* typed : {"12,5", "12.5"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(range([typed](TFormOd_do& f) {
                f.RadioButtonOdDo->setChecked(true);
                f.EditMax->setText(typed);
                f.EditMin->setText("-3");
                pressButton(f, "ButtonOK");
              }),
              (std::array<double, 2>{12.5, -3}));
  }
  EXPECT_FALSE(state.dialogs.WholeRange);
}

TEST_F(ReactionWindow, ListOptionsKeepTheirChoices) {
  {
    TFormProfilRea form(state, context);
    // The portal has no nodal systems: the global axes only.
    EXPECT_TRUE(form.RadioButtonWezlowy->isHidden());
    EXPECT_TRUE(form.RadioButtonGlobalny->isChecked());
    form.CheckBoxOdleglosci->setChecked(true);
    form.CheckBoxUsrednione->setChecked(true);
    form.SpeedButtonZmienClick();
    form.ButtonOKClick();
  }
  const TListProfileRec& o = state.lists.ReactionListOptions;
  EXPECT_TRUE(o.nodalSystems);
  EXPECT_TRUE(o.intermediate);
  EXPECT_FALSE(o.middle);
  EXPECT_EQ(o.distanceKind, 2);
  TFormProfilRea again(state, context);
  EXPECT_TRUE(again.CheckBoxOdleglosci->isChecked());
  EXPECT_TRUE(again.CheckBoxUsrednione->isChecked());
}

TEST_F(ReactionWindow, SubgradeDialogsStoreTheComponentsByModelKind) {
  struct Case {
    ModelKind kind;
    bool tangentialItem;  // "Odpór styczny" offered by the menu
    std::array<bool, 3> before, after;
  };
  const Case cases[] = {
      // A frame: the tangential value and the normal one (second).
      {ModelKind::PlaneFrame, true, {false, true, false}, {true, true, false}},
      {ModelKind::PlaneFrame, false, {false, true, false}, {false, true, false}},
      // A plate: the normal value (third) alone.
      {ModelKind::Plate, false, {false, false, true}, {false, false, true}},
  };
  for (const Case& c : cases) {
    state.JobHeader.setKind(c.kind);
    state.resultMenus.item(ResultMenu::Subgrade, I::OdporStyczny).visible = c.tangentialItem;
    state.resultMenus.item(ResultMenu::Subgrade, I::StycznyX).visible = false;
    state.resultMenus.item(ResultMenu::Subgrade, I::StycznyY).visible = false;
    auto& o = state.later.readoutOptions.subgrade;
    o.components = {c.before[0], c.before[1], c.before[2], false, false, false};
    TFormOdczytO form(state, context);
    EXPECT_EQ(form.boxes.tangentialX->isHidden(), !c.tangentialItem);
    EXPECT_EQ(form.boxes.group->isEnabled(), c.kind != ModelKind::Plate);
    if (c.tangentialItem) {
      EXPECT_EQ(form.boxes.tangentialX->text().toStdString(), "Styczne");
      form.boxes.tangentialX->setChecked(true);
    }
    form.ButtonOKClick();
    EXPECT_EQ((std::array<bool, 3>{o.components[0], o.components[1], o.components[2]}), c.after)
        << static_cast<int>(c.kind) << c.tangentialItem;
  }
  state.JobHeader.setKind(ModelKind::Plate);
  state.variants.CurrentVariant[0] = 0;
  state.lists.SubgradeListOptions.components = {false, false, true};
  TFormProfilOdp list(state, context);
  EXPECT_FALSE(list.CheckBoxRazem->isHidden());
  list.boxes.normal->click();  // the plate's one component stays ticked
  EXPECT_TRUE(list.boxes.normal->isChecked());
  list.CheckBoxRazem->setChecked(true);
  list.CheckBoxOdleglosc->setChecked(true);
  list.ButtonOKClick();
  EXPECT_TRUE(state.lists.SubgradeListOptions.together);
  EXPECT_EQ(state.lists.SubgradeListOptions.distance, 1.0);
  EXPECT_EQ(state.lists.SubgradeListOptions.components, (std::array<bool, 3>{false, false, true}));
}

}  // namespace
}  // namespace tarvo::test
