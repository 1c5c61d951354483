// The loads panel as the scheme rules leave it: the kind buttons' look and
// which buttons can be pressed.

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

// Blue shares the return after the switch with values outside the enum, so a caller gets a colour
// in either case.
QColor colourOf(ButtonColour c) {
  switch (c) {
    case ButtonColour::Purple: return clPurple;
    case ButtonColour::Green: return clGreen;
    case ButtonColour::Red: return clRed;
    case ButtonColour::Blue: break;
  }
  return clBlue;
}

void paint(QWidget* w, const QColor& colour) { setActiveCaptionColour(w, colour); }

}  // namespace

// KoniecObc and unknown values give null, so a caller must test the result. The loop in
// applyKindButtons relies on this to pass over a kind without a tool button.
QToolButton* LoadCommands::button(LoadButton which) const {
  switch (which) {
    case LoadButton::Nowy: return SpeedButtonNowy;
    case LoadButton::OpisObc: return SpeedButtonOpisObc;
    case LoadButton::Obc: return SpeedButtonObc;
    case LoadButton::CW: return SpeedButtonCW;
    case LoadButton::SilyS: return SpeedButtonSilyS;
    case LoadButton::SilyL: return SpeedButtonSilyL;
    case LoadButton::Cis: return SpeedButtonCis;
    case LoadButton::Termika: return SpeedButtonTermika;
    case LoadButton::Skurcz: return SpeedButtonSkurcz;
    case LoadButton::Mont: return SpeedButtonMont;
    case LoadButton::Przem: return SpeedButtonPrzem;
    case LoadButton::Obroty: return SpeedButtonObroty;
    case LoadButton::TakieS: return SpeedButtonTakieS;
    case LoadButton::KoniecObc: break;
  }
  return nullptr;
}

void LoadCommands::applyKindButtons(const KindButtons& buttons) {
  for (std::size_t i = 0; i < kLoadButtonCount; ++i) {
    const auto which = static_cast<LoadButton>(i);
    QToolButton* b = button(which);
    // These two buttons keep their caption, hint, colour and visibility here; Nowy is shown or
    // hidden through setNewButtonVisible.
    if (!b || which == LoadButton::Nowy || which == LoadButton::OpisObc) continue;
    const ButtonLook& look = buttons[which];
    // An empty caption or hint means that the button keeps the one it has, while colour and
    // visibility are applied in any case.
    if (!look.caption.empty()) b->setText(utf8(look.caption));
    if (!look.hint.empty()) b->setToolTip(utf8(look.hint));
    paint(b, colourOf(look.colour));
    b->setVisible(look.visible);
  }
  SpeedButtonObc->setChecked(buttons.fullRange);
  // Must follow the captions set above, since the enabling of SpeedButtonTakieS is decided by its
  // text.
  refreshOperationButtons();
}

// The two flags are stored, not just applied, so that a later refreshOperationButtons, called
// after a change of captions, still respects the last toolbar state.
void LoadCommands::applyToolbarState(const ToolbarState& state) {
  toolbarOn_ = state.othersEnabled;
  newEnabled_ = state.newEnabled;
  refreshOperationButtons();
  form_.mainButton(MainButton::Calculation)->setEnabled(state.calculateEnabled);
}

void LoadCommands::setNewButtonVisible(bool visible) { SpeedButtonNowy->setVisible(visible); }

void LoadCommands::setSchemeNumberLabel(const std::string& text) {
  LabelNrObc->setText(utf8(text));
  {
    // The signals are held back while the spin box takes the current scheme number; otherwise the
    // change would be reported just like one made by the user.
    const QSignalBlocker still(form_.UpDownNrObc);
    form_.UpDownNrObc->setValue(state_.data.CurrentScheme);
  }
  layOutPanel();
  // An empty text hides the label.
  LabelNrObc->setVisible(!text.empty());
}

// A button can be pressed when the toolbar is on and the service behind it is filled; where a
// button has two services, one of them is enough. Nowy also needs newEnabled_. Call this again
// after filling a service slot, as nothing here watches the slots.
void LoadCommands::refreshOperationButtons() {
  const LoadServices& l = state_.loadServices;
  const bool on = toolbarOn_;
  const auto either = [](const auto& a, const auto& b) { return static_cast<bool>(a) || static_cast<bool>(b); };
  SpeedButtonNowy->setEnabled(on && newEnabled_ && l.NewScheme);
  SpeedButtonOpisObc->setEnabled(on && l.EditSchemeDescription);
  SpeedButtonObc->setEnabled(on && l.RefreshLoadKindButtons);
  SpeedButtonCW->setEnabled(on && l.EditSelfWeight);
  SpeedButtonSilyS->setEnabled(on && either(l.ShowNodalForcesMenu, l.StartNodalForces));
  SpeedButtonSilyL->setEnabled(on && either(l.ShowLineLoadsMenu, l.StartLineLoadsOfKind));
  SpeedButtonCis->setEnabled(on && l.StartPressureLoad);
  SpeedButtonTermika->setEnabled(on && either(l.ShowThermalMenu, l.StartNodeTemperatures));
  SpeedButtonSkurcz->setEnabled(on && either(l.ShowShrinkageMenu, l.StartShrinkage));
  SpeedButtonMont->setEnabled(on && either(l.ShowTensioningMenu, l.StartTensioning));
  SpeedButtonPrzem->setEnabled(on && either(l.ShowDisplacementMenu, l.StartInitialDisplacements));
  SpeedButtonObroty->setEnabled(on && either(l.EditRotationLoad, l.ShowMovingForcesMenu));
  // The caption tells what the button stands for: "Struktura" asks for the variable structure
  // menu, and with another caption a scheme review asks for SelectScheme and ordinary editing for
  // CopySchemeLoads. Changing that caption elsewhere without changing this test would check the
  // wrong service.
  const QString same = SpeedButtonTakieS->text();
  const bool sameThere = same == "Struktura" ? static_cast<bool>(state_.propertyServices.BuildVariableStructureMenu)
                         : schemeReview()    ? static_cast<bool>(l.SelectScheme)
                                             : static_cast<bool>(l.CopySchemeLoads);
  SpeedButtonTakieS->setEnabled(on && sameThere);
  ButtonKoniecObc->setEnabled(on && l.EndLoadEditing);
}

}  // namespace tarvo
