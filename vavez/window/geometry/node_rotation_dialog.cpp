/*
 * Turns the working nodes by signed steps and shows how far they have gone. A click of the
 * horizontal arrows reads the step edit, hands the signed angle and the answer of keep() to the
 * session, then copies the session's total into the editor state and the read-only edit before the
 * redraw. The session does the turning and the adding; OK merely remembers the step, since the
 * turns are already made by then.
 */
#include "vavez/window/geometry/node_rotation_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "common/ui/metre_edits.h"

namespace tarvo {

namespace {

constexpr double kStepDegrees = 10;  // of the step's up-down, also its floor

std::string degrees(double value, const NumberFormat& format) {
  return FormatReal(RealMode::Variable, 4, value, 4, format) + "°";
}

}  // namespace

TFormObrocWez::TFormObrocWez(EditorState& state, NodeRotationSession& session, const Settings* settings,
                             std::function<void()> redraw, QWidget* owner)
    : TarvoDialog(owner), s_(state), session_(session), redraw_(std::move(redraw)) {
  setObjectName("FormObrocWez");
  setWindowTitle(utf8("Obracanie węzłów"));
  if (settings) applyDialogColour(*settings);
  setClientSize(312, 156);
  const ModelKind kind = s_.store.modelKind();
  // Set before the radio buttons are built, because their captions and visibility depend on it;
  // keep() reads it later.
  spatial_ = kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  const bool xz = kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame;

  GroupBox2 = named(new QGroupBox(utf8(" Zachowaj "), this), "GroupBox2", {8, 4, 150, 110});
  RadioButtonR = edits::radio(GroupBox2, "RadioButtonR", "Promień", {10, 16, 136, 20}, "Promień bez zmian");
  RadioButtonR->setChecked(true);
  RadioButtonX = edits::radio(GroupBox2, "RadioButtonX", "Współrzędną X", {10, 38, 136, 20}, "Współrzedna X bez zmian");
  RadioButtonY = edits::radio(GroupBox2, "RadioButtonY", spatial_ ? "Współrzędną y`" : "Współrzędną Y",
                              {10, 60, 136, 20}, "Wpółrzędna Y bez zmian");
  RadioButtonZ = edits::radio(GroupBox2, "RadioButtonZ", spatial_ ? "Współrzędną z`" : "Współrzędną Z",
                              {10, 82, 136, 20}, "Współrzędna Z bez zmian");
  // Beside the radius a model offers two coordinates: y` and z` in space, X and Z in the plane
  // kinds tested above, X and Y in the rest.
  RadioButtonX->setVisible(!spatial_);
  RadioButtonY->setVisible(!xz);
  RadioButtonZ->setVisible(spatial_ || xz);

  Label1 = namedLabel(this, "Label1", "Przyrost", {168, 12, 60, 16});
  // A remembered step of 0 counts as none and opens the edit with 10°.
  EditdKat = edits::numericEdit(this, "EditdKat", {228, 8, 60, 22},
                                utf8(s_.nodeCommands.RotationStep != 0 ? degrees(s_.nodeCommands.RotationStep, format_)
                                                                        : "10°"),
                                "Przyrost kąta w jednym kroku");
  UpDowndKat = named(new UpDown(this), "UpDowndKat", {288, 8, 16, 22});
  UpDowndKat->setClickHandler([this](UpDownButton b) { UpDowndKatClick(b); });
  Label2 = namedLabel(this, "Label2", "Kąt", {168, 44, 60, 16});
  EditKat = namedEdit(this, "EditKat", {228, 40, 76, 22});
  EditKat->setReadOnly(true);
  EditKat->setToolTip(utf8("Wielkość obrotu"));
  UpDownKat = named(new UpDown(this), "UpDownKat", {228, 72, 76, 26});
  UpDownKat->setHorizontal();
  UpDownKat->setToolTip(utf8("Obrót w lewo/prawo"));
  UpDownKat->setClickHandler([this](UpDownButton b) { UpDownKatClick(b); });
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 122, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));
  connectHelpButton(SpeedButtonHelp);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {224, 122, 80, 26});
  edits::onKeys(EditdKat, kUnsignedRealKeys, ButtonOK, [this] { EditdKat->setText(EditdKat->text().trimmed() + "°"); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  FormActivate();
}

void TFormObrocWez::FormActivate() {
  s_.nodeCommands.RotationTotal = 0;
  EditKat->setText(utf8(degrees(0, format_)));
  EditdKat->setFocus();
}

void TFormObrocWez::UpDowndKatClick(UpDownButton b) {
  // The floor applies to the result: 25 goes up to 35, while 15 goes down to 5 and is raised to
  // 10. A smaller step can still be typed, and the turning arrows use it as it stands.
  const double step = std::max(kStepDegrees, edits::valueOf(EditdKat) + (b == UpDownButton::Up ? kStepDegrees : -kStepDegrees));
  EditdKat->setText(utf8(degrees(step, format_)));
}

// In a plane model the first coordinate offered gives LocalY and the second LocalZ. So Y means
// LocalZ there, but LocalY in space, where X is hidden.
RotationKeep TFormObrocWez::keep() const {
  if (RadioButtonX->isChecked()) return RotationKeep::LocalY;
  if (RadioButtonY->isChecked()) return spatial_ ? RotationKeep::LocalY : RotationKeep::LocalZ;
  if (RadioButtonZ->isChecked()) return RotationKeep::LocalZ;
  return RotationKeep::Radius;
}

void TFormObrocWez::UpDownKatClick(UpDownButton b) {
  const double step = edits::valueOf(EditdKat);
  session_.turn(b == UpDownButton::Up ? step : -step, keep());
  // Read after the turn, so that the state and the edit both carry the session's sum.
  s_.nodeCommands.RotationTotal = session_.total();
  EditKat->setText(utf8(degrees(session_.total(), format_)));
  // The callback defaults to empty, and calling an empty std::function throws.
  if (redraw_) redraw_();
}

void TFormObrocWez::ButtonOKClick() {
  // Closing in another way keeps the former step.
  s_.nodeCommands.RotationStep = edits::valueOf(EditdKat);
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
