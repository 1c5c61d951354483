/*
 * Lets the user choose which subgrade components are read out or listed, and how. Both forms build
 * the same three boxes with componentBoxes and read them back with storeComponents, which must
 * agree on what each flag means for the model kind. The constructors copy the stored options into
 * the controls, and OK writes them back. Deleting the kept read-outs takes effect at once and is
 * not undone by Cancel.
 */
#include "postra/window/subgrade_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "postra/window/option_edits.h"

namespace tarvo {

namespace {

// The comparisons with 5, 9 and 10 below rest on the numeric values of the kind's enumerators, so
// renumbering them would change these dialogs.
int kindCode(const ResultsState& s) { return static_cast<int>(s.JobHeader.kind()); }

bool itemVisible(const ResultsState& s, ModeItem id) { return s.resultMenus.item(ResultMenu::Subgrade, id).visible; }

// The boxes placed, captioned, shown and marked from `flags` as the model
// kind, the subsoil and the subgrade menu say.
SubgradeComponentBoxes componentBoxes(QWidget* parent, const ResultsState& s, const std::array<bool, 3>& flags) {
  SubgradeComponentBoxes b;
  b.group = named(new QGroupBox(utf8(" Składowe "), parent), "GroupBoxSkladowe", {8, 4, 200, 84});
  const bool local = s.JobHeader.subsoilKind == 3;
  b.tangentialX = optionCheckBox(b.group, "CheckBoxStycznyX", local ? "Styczny x`" : "Styczny X", {8, 18, 120, 20});
  b.tangentialY = optionCheckBox(b.group, "CheckBoxStycznyY", local ? "Styczny y`" : "Styczny Y", {8, 40, 120, 20});
  b.normal = optionCheckBox(b.group, "CheckBoxNormalny", "Normalny", {8, 62, 120, 20});
  const int k = kindCode(s);
  const bool tangential = itemVisible(s, ModeItem::OdporStyczny);
  // The X box also serves as the single tangential box: it is shown when the menu offers either
  // StycznyX or OdporStyczny.
  b.tangentialX->setVisible(itemVisible(s, ModeItem::StycznyX) || tangential);
  b.tangentialY->setVisible(itemVisible(s, ModeItem::StycznyY));
  // Replaces the X caption set above, as the box here stands for the tangential component without
  // a direction.
  if (k < 9 && tangential) b.tangentialX->setText(utf8("Styczne"));
  b.tangentialX->setChecked(flags[0]);
  if (k == 10) b.tangentialY->setChecked(flags[1]);
  // The meaning of the flags depends on the kind. Kind 10 uses X, Y, normal; for the others slot 1
  // is the normal one. So {true, true, false} ticks X and Y for kind 10, but X and Normal for kind
  // 3. Slot 2 ticks Normal for any kind.
  b.normal->setChecked((k != 10 && flags[1]) || flags[2]);
  // Disabling the group disables the boxes in it, so for kinds 5 and 9 the user cannot change the
  // components.
  b.group->setEnabled(k != 5 && k != 9);
  return b;
}

// The component flags the boxes give, by model kind.
void storeComponents(const ResultsState& s, const SubgradeComponentBoxes& b, std::array<bool, 3>& flags) {
  // A hidden box may still carry a mark from the stored flags, and it must count as off. isHidden
  // looks at the box itself, while isVisible would also be false whenever the dialog is not on
  // screen.
  auto shownChecked = [](const QCheckBox* c) { return !c->isHidden() && c->isChecked(); };
  const int k = kindCode(s);
  if (k == 5 || k == 9) {
    // Slots 0 and 1 keep what they held before.
    flags[2] = b.normal->isChecked();
  } else if (k == 10) {
    flags[0] = shownChecked(b.tangentialX);
    flags[1] = shownChecked(b.tangentialY);
    flags[2] = b.normal->isChecked();
  } else {
    flags[0] = shownChecked(b.tangentialX);
    flags[1] = b.normal->isChecked();
    // Cleared because componentBoxes ticks Normal from slot 2 as well: a value left there would
    // bring the tick back after the user removed it.
    flags[2] = false;
  }
}

// The read-out options hold six components, of which the subgrade uses the first three.
std::array<bool, 3> firstThree(const std::array<bool, 6>& f) { return {f[0], f[1], f[2]}; }

}  // namespace

TFormOdczytO::TFormOdczytO(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormOdczytO");
  setWindowTitle(utf8("Odczyt odporu"));
  setClientSize(300, 170);
  applyDialogColour(context.settings);
  TReadoutOptionsRec& o = state.later.readoutOptions.subgrade;
  boxes = componentBoxes(this, state, firstThree(o.components));
  CheckBoxPelnaL = optionCheckBox(this, "CheckBoxPelnaL", "Pełna lista", {8, 96, 130, 20});
  CheckBoxZm = optionCheckBox(this, "CheckBoxZm", "War.zmienne", {150, 96, 130, 20});
  SpeedButtonUsun = optionSpeedButton(this, "SpeedButtonUsun", "Usuń", {216, 8, 60, 20}, "Kasowanie wześniejszych odczytów");
  SpeedButtonAnuluj = optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 134, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {210, 134, 80, 26});

  // A full list over the variants needs more than one of them.
  CheckBoxPelnaL->setEnabled(state.variantCount() > 1);
  CheckBoxPelnaL->setChecked(o.fullList);
  // Hidden while a single numbered variant is current. The box still carries the stored mark, so
  // OK writes the same value back.
  CheckBoxZm->setVisible(state.variants.CurrentVariant[0] <= 0);
  CheckBoxZm->setChecked(o.variableVariants);
  SpeedButtonUsun->setVisible(!state.later.ReadoutPlaces.empty());

  // clicked is emitted for the user's action and not for setChecked, so the two handlers can clear
  // each other's box without calling one another.
  connect(CheckBoxPelnaL, &QCheckBox::clicked, this, [this] { CheckBoxPelnaLClick(); });
  connect(CheckBoxZm, &QCheckBox::clicked, this, [this] { CheckBoxZmClick(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Ticking the full list drops the kept read-outs immediately, before OK; unticking changes nothing
// else.
void TFormOdczytO::CheckBoxPelnaLClick() {
  if (!CheckBoxPelnaL->isChecked()) return;
  CheckBoxZm->setChecked(false);
  SpeedButtonUsunClick();
}

// The two boxes exclude each other, but both may be off.
void TFormOdczytO::CheckBoxZmClick() {
  if (CheckBoxZm->isChecked()) CheckBoxPelnaL->setChecked(false);
}

void TFormOdczytO::SpeedButtonUsunClick() {
  state_.later.ReadoutPlaces.clear();
  context_.view.repaint();
}

void TFormOdczytO::ButtonOKClick() {
  TReadoutOptionsRec& o = state_.later.readoutOptions.subgrade;
  o.fullList = CheckBoxPelnaL->isChecked();
  o.variableVariants = CheckBoxZm->isChecked();
  // Starts from the stored flags because storeComponents leaves slots 0 and 1 alone for kinds 5
  // and 9.
  std::array<bool, 3> flags = firstThree(o.components);
  storeComponents(state_, boxes, flags);
  // Components 3 to 5 of the record are not touched.
  for (std::size_t c = 0; c < 3; ++c) o.components[c] = flags[c];
  closeWith(ModalResult::OK);
}

TFormProfilOdp::TFormProfilOdp(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormProfilOdp");
  setWindowTitle(utf8("Lista odporów"));
  setClientSize(300, 170);
  applyDialogColour(context.settings);
  TSubgradeListOptions& o = state.lists.SubgradeListOptions;
  boxes = componentBoxes(this, state, o.components);
  CheckBoxOdleglosc = optionCheckBox(this, "CheckBoxOdleglosc", "Odległość", {8, 96, 130, 20});
  CheckBoxRazem = optionCheckBox(this, "CheckBoxRazem", "Razem", {216, 40, 70, 20});
  LabelMaxMin = namedLabel(this, "LabelMaxMin", "Max/Min", {216, 62, 70, 16});
  SpeedButtonHelp = optionSpeedButton(this, "SpeedButtonHelp", "?", {8, 134, 26, 26});
  SpeedButtonAnuluj = optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 134, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {210, 134, 80, 26});

  const int k = kindCode(state);
  // "Razem" is offered for kinds 9 and 10, and only when no single numbered variant is current.
  const bool together = (k == 9 || k == 10) && state.variants.CurrentVariant[0] <= 0;
  setShown({CheckBoxRazem, LabelMaxMin}, together);
  CheckBoxRazem->setChecked(o.together);
  // The distance serves as a switch here: any positive value ticks the box, and OK stores 1.0 or
  // 0.0. A stored 2.5 would therefore become 1.0.
  CheckBoxOdleglosc->setChecked(o.distance > 0);

  // The one component of the plate and grillage kinds stays ticked.
  connect(boxes.normal, &QCheckBox::clicked, this, [this] {
    const int kind = kindCode(state_);
    // The signal arrives after the click has already changed the box, so the tick is put back
    // here.
    if (kind == 5 || kind == 9) boxes.normal->setChecked(true);
  });
  connect(SpeedButtonHelp, &QToolButton::clicked, this,
          [this] { context_.view.showPrompterTopic("Lista odporów", true); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormProfilOdp::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  context_.view.showPrompterTopic("Lista odporów", false);
}

void TFormProfilOdp::ButtonOKClick() {
  TSubgradeListOptions& o = state_.lists.SubgradeListOptions;
  storeComponents(state_, boxes, o.components);
  o.distance = CheckBoxOdleglosc->isChecked() ? 1.0 : 0.0;
  // Also written when the box is hidden; it then returns the mark it was given at the start.
  o.together = CheckBoxRazem->isChecked();
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
