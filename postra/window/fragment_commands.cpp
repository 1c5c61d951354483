// The items of PopupMenuFragment, the button "Fragment" and the section
// up-down: each hands its work, and the choice of its dialog, to the
// results core and shows the fragment marks that come back.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "common/ui/fragment_choice_dialog.h"
#include "common/ui/fragment_dialogs.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/window/panel_commands.h"
#include "postra/window/results_window.h"

namespace tarvo {

namespace {

constexpr const char* kPickedFragmentItems[] = {"WyborObszaru", "Plaszczyzna", "Walec", "Stozek", "Wspolrzedne"};

}  // namespace

void PanelCommands::connectFragmentItems() {
  item("CalyModelFrag")->setChecked(true);
  on("CalyModelFrag", [this] {
    ShowWholeModel(state_, context_);
    showFragmentMarks();
  });
  on("TylkoPodpory", [this] {
    FragmentBySupports(state_, context_);
    applyMenuRange();
    showFragmentMarks();
  });
  on("AktualnyFrag", [this] {
    ShowSchemeStructure(state_, context_, SchemeStructureCaller::MenuItem);
    showFragmentMarks();
  });
  auto checkOnly = [this](const char* name) {
    for (const char* other : kPickedFragmentItems) item(other)->setChecked(std::string_view(other) == name);
  };
  const std::pair<const char*, void (*)(ResultsState&, ResultsContext&)> picks[] = {
      {"WyborObszaru", &StartFragmentByWindow},
      {"Plaszczyzna", &StartFragmentByPlane},
      {"Walec", &StartFragmentByCylinder},
      {"Stozek", &StartFragmentByCone}};
  for (const auto& [name, start] : picks)
    on(name, [this, checkOnly, n = name, s = start] {
      checkOnly(n);
      s(state_, context_);
      showFragmentMarks();
    });

  auto dialogContext = [this] {
    FragmentDialogContext c;
    c.settings = &context_.settings;
    c.owner = &form_.widget();
    c.prompterOn = state_.options.prompterChecked;
    c.showPrompterTopic = dialogPrompter();
    return c;
  };
  on("Wspolrzedne", [this, checkOnly, dialogContext] {
    checkOnly("Wspolrzedne");
    fragmentDialogStep([this, dialogContext] {
      TFormWyborXYZ form(coordinateBoxRequest(state_), dialogContext());
      DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
      std::optional<CoordinateBoxChoice> box;
      if (form.showModalAt(place) == ModalResult::OK) box = form.choice();
      state_.DialogPlace = {place.left, place.top};
      FragmentByCoordinates(state_, context_, box);
    });
  });
  auto listStep = [this, dialogContext](FragmentListChoice request, bool seconds, auto apply) {
    fragmentDialogStep([this, dialogContext, request, seconds, apply]() mutable {
      // "Drugi" and "Oba" only where a bar has a second one.
      request.secondChoices = seconds ? 3 : 1;
      TFormFragMat form(request, dialogContext());
      DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
      std::optional<FragmentListChoice> choice;
      if (form.showModalAt(place) == ModalResult::OK) choice = form.choice();
      state_.DialogPlace = {place.left, place.top};
      apply(state_, context_, choice, static_cast<SecondChoice>(choice ? choice->which : 0));
    });
  };
  on("MaterialyFrag", [this, listStep] {
    listStep(materialListRequest(state_), secondMaterialsUsed(state_), &FragmentByMaterials);
  });
  on("PrzekrojeFrag", [this, listStep] {
    listStep(sectionListRequest(state_), secondSectionsUsed(state_), &FragmentBySections);
  });
  auto itemsStep = [this](FragmentChoice choice, const char* topic, auto apply) {
    fragmentDialogStep([this, choice, topic, apply]() mutable {
      // The visibility before the dialog is the step's snapshot.
      const std::vector<std::uint8_t> before = fragmentSnapshot(state_);
      choice.preview = [this, shown = choice](const std::vector<bool>& checks) mutable {
        shown.checks = checks;
        previewFragmentChoice(state_, shown);
        repaint();
      };
      // From the opening the picture shows the outline with the choice
      // the dialog starts from.
      previewFragmentChoice(state_, choice);
      repaint();
      DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
      const bool ok = chooseFragmentItems(
          &form_.widget(), place, choice, [this, topic] { prompt(topic, PrompterMode::OnRequest); },
          &context_.settings);
      state_.DialogPlace = {place.left, place.top};
      endFragmentPreview(state_);
      repaint();
      apply(state_, context_, ok ? std::optional<FragmentChoice>(choice) : std::nullopt, before);
    });
  };
  on("OsieIPoziomy", [this, itemsStep] {
    itemsStep(axesLevelsRequest(state_), "Fragment/Osie i poziomy", &FragmentByAxesLevels);
  });
  on("GrupyElementow", [this, itemsStep] {
    itemsStep(groupsRequest(state_), "Fragment/Grupy elementów", &FragmentByGroups);
  });

  item("ZarysModelu")->setChecked(state_.options.modelOutline);
  on("ZarysModelu", [this] {
    state_.options.modelOutline = item("ZarysModelu")->isChecked();
    repaint();
  });
  on("PokazUsuniete", [this] {
    ShowRemovedPart(state_, context_);
    showFragmentMarks();
  });
  on("PokazCaly", [this] {
    const bool reopen = ToggleWholeFragment(state_, context_);
    showFragmentMarks();
    if (!reopen) return;
    prepareFragmentItems();
    openAtMenuPoint(PopupMenuFragment);
  });
  on("CofnijFrag", [this] {
    UndoFragment(state_, context_);
    showFragmentMarks();
  });
}

void PanelCommands::fragmentDialogStep(std::function<void()> step) {
  state_.panel.enableMainButtons(false, false);
  applyPanel();
  step();
  state_.panel.enableMainButtons(true, true);
  showFragmentMarks();
}

void PanelCommands::prepareFragmentItems() {
  const FragmentMenu menu = PrepareFragmentMenu(state_);
  item("CofnijFrag")->setVisible(menu.undo);
  for (const char* name : {"CalyModelFrag", "ZarysModelu", "PokazUsuniete", "PokazCaly"})
    item(name)->setVisible(menu.fragmentItems);
  item("AktualnyFrag")->setVisible(menu.current);
  item("WyborObszaru")->setText(utf8(menu.windowCaption));
  for (const char* name : {"Plaszczyzna", "Walec", "Stozek"}) item(name)->setVisible(menu.shapes);
  item("OsieIPoziomy")->setVisible(menu.axesLevels);
  item("GrupyElementow")->setVisible(menu.groups);
  item("PrzekrojeFrag")->setVisible(menu.sections);
  item("MaterialyFrag")->setVisible(menu.materials);
  item("TylkoPodpory")->setVisible(menu.supports);
  item("PokazCaly")->setText(utf8(menu.toggleCaption));
  item("CalyModelFrag")->setChecked(state_.options.wholeModel);
  item("ZarysModelu")->setChecked(state_.options.modelOutline);
}

void PanelCommands::SpeedButtonFragmentClick() {
  storeMenuPoint();
  state_.maxima.legendMin = state_.maxima.legendMax = 0;
  ShowFragmentMenu(state_, context_);
  prepareFragmentItems();
  openAtMenuPoint(PopupMenuFragment);
}

void PanelCommands::UpDownPrzClick(StepDirection direction) {
  tarvo::UpDownPrzClick(state_, state_.later.CurrentFragmentSection, direction);
  StepFragmentSection(state_, context_);
  showFragmentMarks();
}

void PanelCommands::showFragmentMarks() {
  const bool marked = state_.later.fragmentMarked;
  form_.SpeedButtonFragment->setStyleSheet(marked ? "color: purple" : "color: blue");
  form_.statusPanels[6]->setText(utf8(marked ? "Fragment" : "Cały"));
  const bool alone = state_.later.CurrentFragmentSection > 0;
  form_.UpDownPrz->setVisible(alone);
  form_.LabelPrz->setVisible(alone);
  if (alone) {
    const QSignalBlocker block(form_.UpDownPrz);
    form_.UpDownPrz->setRange(1, std::max(state_.JobHeader.sectionCount, 1));
    form_.UpDownPrz->setValue(state_.later.CurrentFragmentSection);
    form_.LabelPrz->setText(utf8(fragmentSectionLabel(state_)));
  }
  item("CalyModelFrag")->setChecked(state_.options.wholeModel);
  item("ZarysModelu")->setChecked(state_.options.modelOutline);
  applyPanel();
  repaint();
}

}  // namespace tarvo
