/*
 * Builds the options dialog of the deflection read-out and moves its choices to and from the
 * deflection options held in the results state. The constructor places the controls, fills them
 * from those options and connects the signals last. The click handlers then keep boxes that
 * exclude one another consistent, and ButtonOKClick writes the result back before closing. Until
 * then the choices live only in the widgets, except that removing earlier read-out places changes
 * the state at once.
 */
#include "postra/window/t_form_odczyt_u.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/state/results_number_format.h"
#include "postra/window/option_edits.h"

namespace tarvo {


// QCheckBox::clicked is not emitted by setChecked, so filling the boxes here runs no handler.
// Where a tick governs other controls, the handler has to be called by hand, as at the end of the
// loading part.
TFormOdczytU::TFormOdczytU(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormOdczytU");
  setWindowTitle(utf8(state.dynamics ? "Odczyt wartości" : "Odczyt ugięć"));
  setClientSize(300, 200);
  applyDialogColour(context.settings);
  const char* names[] = {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"};
  const char* captions[] = {"X", "Y", "Z", "Xx", "Yy", "Zz"};
  // Three columns and two rows: c = 4 (Yy) lands at x = 8 + 48 * 1 = 56 and y = 8 + 24 * 1 = 32.
  for (std::size_t c = 0; c < 6; ++c)
    CheckBoxSkladowe[c] = optionCheckBox(this, names[c], captions[c], {8 + 48 * static_cast<int>(c % 3), 8 + 24 * static_cast<int>(c / 3), 46, 20});
  SpeedButtonZmien = optionSpeedButton(this, "SpeedButtonZmien", "Z", {156, 8, 24, 20}, "Zmiana ustaleń");
  CheckBoxPelnaL = optionCheckBox(this, "CheckBoxPelnaL", "Pełna lista", {8, 60, 130, 20});
  CheckBoxZm = optionCheckBox(this, "CheckBoxZm", "War.zmienne", {150, 60, 130, 20});
  CheckBoxPrg = optionCheckBox(this, "CheckBoxPrg", "Też w węzłach przegubów", {8, 84, 220, 20});
  CheckBoxOdl = optionCheckBox(this, "CheckBoxOdl", "Od węzła", {8, 108, 90, 20});
  EditOdl = named(new NumericEdit(this), "EditOdl", {100, 108, 70, 20});
  UpDownOdl = named(new UpDown(this), "UpDownOdl", {172, 108, 16, 20});
  CheckBoxUklad = optionCheckBox(this, "CheckBoxUklad", "Układ", {8, 132, 70, 20});
  LabelWezlowy = optionSpeedButton(this, "LabelWezlowy", "węzłowy", {80, 132, 70, 20});
  SpeedButtonUsun = optionSpeedButton(this, "SpeedButtonUsun", "Usuń", {200, 132, 60, 20}, "Kasowanie wześniejszych odczytów");
  SpeedButtonHelp = optionSpeedButton(this, "SpeedButtonHelp", "?", {8, 166, 26, 26});
  SpeedButtonAnuluj =
      optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 166, 80, 26}, "Zamykanie okna bez dalszych odczytów");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {210, 166, 80, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna i wybór miejsca"));
  installMetreEdit(*EditOdl, *ButtonOK);

  // A reference, not a copy: default components filled in below go straight into the stored
  // options.
  TReadoutOptionsRec& options = state.later.readoutOptions.deflections;
  const ModelKind kind = state.JobHeader.kind();
  const DisplacementFlags boxes = deflectionReadoutBoxes(kind, state.dynamics);
  bool any = false;
  for (bool c : options.components) any = any || c;
  // With no component stored, the read-out would open with nothing ticked, so the defaults of the
  // model kind are used.
  if (!any) options.components = deflectionReadoutDefaults(kind);
  // A stored component that this model kind does not offer may be ticked while hidden;
  // ButtonOKClick leaves such boxes out.
  for (std::size_t c = 0; c < 6; ++c) {
    CheckBoxSkladowe[c]->setVisible(boxes[c]);
    CheckBoxSkladowe[c]->setChecked(options.components[c]);
  }
  const bool nodalSystems = !state.model.NodalSystems.empty();
  setShown({CheckBoxUklad, LabelWezlowy}, nodalSystems);
  CheckBoxUklad->setChecked(options.nodalAxes);
  // The full value list reads the static results: none of the mode shapes.
  CheckBoxPelnaL->setEnabled(state.variantCount() > 1 && !state.dynamics);
  // A full list saved earlier is not ticked again when the box is disabled, as with a single
  // variant or dynamic results.
  CheckBoxPelnaL->setChecked(options.fullList && CheckBoxPelnaL->isEnabled());
  setShown({CheckBoxOdl, EditOdl, UpDownOdl}, state.JobHeader.activeBarCount > 0);
  CheckBoxOdl->setChecked(options.valueAtNode);
  // Variable variants are offered only while the first entry of CurrentVariant is 0.
  CheckBoxZm->setVisible(state.variants.CurrentVariant[0] == 0);
  CheckBoxZm->setChecked(options.variableVariants);
  if (state.options.envelopeRule == EnvelopeRule::PermanentChoice) CheckBoxZm->setText(utf8("War.ekstremal."));
  CheckBoxPrg->setChecked(options.hingeNodes);
  EditOdl->setText(QString::fromStdString(variableText(state, options.distanceFromNode)) + " m");
  SpeedButtonUsun->setVisible(!state.later.ReadoutPlaces.empty());
  if (kind == ModelKind::Axisymmetric) CheckBoxSkladowe[0]->setText("R");
  // Sets the enabled states to match the loaded tick. It must follow the loading of both the
  // distance and the nodal-axes box, since a set distance clears the latter.
  CheckBoxOdlClick();

  connect(CheckBoxOdl, &QCheckBox::clicked, this, [this] { CheckBoxOdlClick(); });
  connect(LabelWezlowy, &QToolButton::clicked, this, [this] { LabelWezlowyClick(); });
  connect(SpeedButtonZmien, &QToolButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(CheckBoxPelnaL, &QCheckBox::clicked, this, [this] { CheckBoxPelnaLClick(); });
  connect(CheckBoxZm, &QCheckBox::clicked, this, [this] { CheckBoxZmClick(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  UpDownOdl->setClickHandler([this](UpDownButton b) { UpDownOdlClick(b); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormOdczytU::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  context_.view.showPrompterTopic("Ugięcia/Odczyt", false);
}

// A distance from the node and the nodal axes exclude each other. Ticking the distance disables
// and clears the axes box; unticking enables it again but does not bring back its former tick.
void TFormOdczytU::CheckBoxOdlClick() {
  const bool on = CheckBoxOdl->isChecked();
  EditOdl->setEnabled(on);
  UpDownOdl->setEnabled(on);
  CheckBoxUklad->setEnabled(!on);
  LabelWezlowy->setEnabled(!on);
  if (on) CheckBoxUklad->setChecked(false);
}

// The button beside the axes box acts as part of its caption, so a click on it flips the box.
void TFormOdczytU::LabelWezlowyClick() { CheckBoxUklad->setChecked(!CheckBoxUklad->isChecked()); }

// Inverts the shown components only: with X ticked and Z clear, X is cleared and Z ticked, while
// hidden boxes keep their state.
void TFormOdczytU::SpeedButtonZmienClick() {
  for (QCheckBox* c : CheckBoxSkladowe)
    if (!c->isHidden()) c->setChecked(!c->isChecked());
}

// The full list and the variable variants exclude each other, and switching to either drops the
// places read so far. Unticking changes nothing else.
void TFormOdczytU::CheckBoxPelnaLClick() {
  if (!CheckBoxPelnaL->isChecked()) return;
  CheckBoxZm->setChecked(false);
  if (!state_.later.ReadoutPlaces.empty()) SpeedButtonUsunClick();
}

void TFormOdczytU::CheckBoxZmClick() {
  if (!CheckBoxZm->isChecked()) return;
  CheckBoxPelnaL->setChecked(false);
  // Model kinds numbered below 7 also get the distance ticked; its handler is called by hand to
  // update the edit and the axes box.
  if (static_cast<int>(state_.JobHeader.kind()) < 7) {
    CheckBoxOdl->setChecked(true);
    CheckBoxOdlClick();
  }
  if (!state_.later.ReadoutPlaces.empty()) SpeedButtonUsunClick();
}

// Takes effect at once, so "Anuluj" does not bring the places back. The button hides because
// nothing is left to remove.
void TFormOdczytU::SpeedButtonUsunClick() {
  state_.later.ReadoutPlaces.clear();
  context_.view.repaint();
  SpeedButtonUsun->hide();
}

// The edit's text is the only holder of the distance: it is parsed, stepped by 0.1 up or down and
// written back with its unit.
void TFormOdczytU::UpDownOdlClick(UpDownButton button) {
  const double value = ParseReal(EditOdl->text().toStdString());
  const double next = steppedDistance(state_, value, button == UpDownButton::Up ? 0.1 : -0.1);
  EditOdl->setText(QString::fromStdString(variableText(state_, next)) + " m");
}

void TFormOdczytU::SpeedButtonHelpClick() { context_.view.showPrompterTopic("Ugięcia/Odczyt", true); }

void TFormOdczytU::ButtonOKClick() {
  TReadoutOptionsRec& options = state_.later.readoutOptions.deflections;
  // isHidden tells whether the box itself was hidden, so a component not offered for this model is
  // stored as off even if ticked.
  for (std::size_t c = 0; c < 6; ++c)
    options.components[c] = !CheckBoxSkladowe[c]->isHidden() && CheckBoxSkladowe[c]->isChecked();
  options.nodalAxes = CheckBoxUklad->isChecked();
  options.fullList = CheckBoxPelnaL->isChecked();
  options.variableVariants = CheckBoxZm->isChecked();
  options.valueAtNode = CheckBoxOdl->isChecked();
  // Stored even with the distance box off, so the same value appears when the dialog is opened
  // again.
  options.distanceFromNode = ParseReal(EditOdl->text().toStdString());
  options.hingeNodes = CheckBoxPrg->isChecked();
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
