/*
 * Lets the user turn the local systems of a fixed set of bars, with every press of the button
 * changing the store at once. No pending state is kept, so closing with OK has nothing left to
 * apply.
 */
#include "vavez/window/geometry/bar_turn_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "vavez/geometry/bar_shear_turns.h"

namespace tarvo {

// The bar list is taken by value and kept for the life of the dialog, while the state is held by
// reference and must outlive it.
TFormObrocUkl::TFormObrocUkl(EditorState& state, std::vector<std::int32_t> bars, const Settings* settings,
                             std::function<void()> redraw, QWidget* owner)
    : TarvoDialog(owner), s_(state), bars_(std::move(bars)), redraw_(std::move(redraw)) {
  setObjectName("FormObrocUkl");
  setWindowTitle(utf8("Obracanie układu wsp."));
  if (settings) applyDialogColour(*settings);
  setClientSize(220, 120);
  GroupBox1 = named(new QGroupBox(utf8(" Obróć układ o "), this), "GroupBox1", {8, 4, 204, 76});
  SpeedButton90 = named(new QToolButton(GroupBox1), "SpeedButton90", {8, 20, 90, 24});
  SpeedButton90->setText("90 stopni");
  SpeedButton90->setToolTip(utf8("Obrót wokół osi elementu"));
  CheckBoxRazem = named(new QCheckBox(utf8("Razem z przekrojem"), GroupBox1), "CheckBoxRazem", {8, 50, 180, 20});
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 88, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {132, 88, 80, 26});
  ButtonOK->setToolTip("Zamykanie okna");
  connect(SpeedButton90, &QToolButton::clicked, this, [this] { Label90Click(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

// Presses add up, as each one turns the systems left by the one before. The check box is read at
// every press, so one session can mix both ways. An empty `redraw_` is skipped because calling it
// would throw.
void TFormObrocUkl::Label90Click() {
  turnBarSystemsQuarter(s_.store, bars_, CheckBoxRazem->isChecked());
  if (redraw_) redraw_();
}

}  // namespace tarvo
