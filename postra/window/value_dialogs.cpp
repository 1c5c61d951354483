/*
 * Lays out two fixed-size dialogs in their constructors and wires their buttons. The range dialog
 * stores nothing: it closes with a result and leaves its controls to be read by the caller. The
 * vector dialog works on a results state held by reference, which must outlive it. Showing it
 * fills the edits from the axis maxima, and OK turns the texts from millimetres into metres,
 * stores them and closes; Cancel leaves the state alone.
 */
#include "postra/window/value_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "common/ui/numeric_keys.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

// "?": the dialog's help handler shows its prompter topic.
QToolButton* helpButton(TarvoDialog& dialog, const QRect& geometry) {
  auto* button = named(new QToolButton(&dialog), "SpeedButtonHelp", geometry);
  button->setText("?");
  button->setToolTip("Porada");
  dialog.connectHelpButton(button);
  return button;
}

}  // namespace

TFormOd_do::TFormOd_do(QWidget* owner) : TarvoDialog(owner) {
  setObjectName("FormOd_do");
  setWindowTitle(QString::fromUtf8("Przedział"));
  setClientSize(260, 190);
  auto* maxLabel = new QLabel(QString::fromUtf8("Wartość maksymalna"), this);
  maxLabel->setGeometry(10, 10, 140, 20);
  EditMax = named(new NumericEdit(this), "EditMax", {150, 8, 100, 22});
  auto* minLabel = new QLabel(QString::fromUtf8("Wartość minimalna"), this);
  minLabel->setGeometry(10, 40, 140, 20);
  EditMin = named(new NumericEdit(this), "EditMin", {150, 38, 100, 22});
  RadioButtonPlus = named(new QRadioButton("Dodatnie", this), "RadioButtonPlus", {10, 72, 110, 20});
  RadioButtonMinus = named(new QRadioButton("Ujemne", this), "RadioButtonMinus", {130, 72, 110, 20});
  RadioButtonOdDo = named(new QRadioButton("Od - do", this), "RadioButtonOdDo", {10, 98, 110, 20});
  RadioButtonCaly = named(new QRadioButton(QString::fromUtf8("Cały"), this), "RadioButtonCaly", {130, 98, 110, 20});
  // The four radio buttons share this dialog as parent, so Qt keeps them exclusive; this check
  // gives the group a choice before the first click.
  RadioButtonCaly->setChecked(true);
  SpeedButtonHelp = helpButton(*this, {10, 150, 26, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {50, 150, 80, 26});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {150, 150, 80, 26});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
}

TFormDodajW::TFormDodajW(ResultsState& state, QWidget* owner) : TarvoDialog(owner), state_(state) {
  setObjectName("FormDodajW");
  setWindowTitle(QString::fromUtf8("Wektor korekty"));
  setClientSize(220, 150);
  const char* names[] = {"EditX", "EditY", "EditZ"};
  const char* labels[] = {"oś X", "Oś Y", "Oś Z"};
  const char* hints[] = {"Składnik korygujący przemieszczenia X", "Y", "Z"};
  // All three edits are made for each model kind and at most hidden later, so the loops over
  // EditWektor need no null check.
  for (std::size_t i = 0; i < 3; ++i) {
    const int top = 8 + static_cast<int>(i) * 30;
    LabelOs[i] = named(new QLabel(QString::fromUtf8(labels[i]), this), "LabelOs", {10, top + 2, 60, 20});
    NumericEdit* edit = named(new NumericEdit(this), names[i], {80, top, 120, 22});
    edit->setToolTip(QString::fromUtf8(hints[i]));
    // Metres times 1000: 0.005 is written as 5 mm. This text lasts until the dialog is shown, when
    // FormActivate replaces it.
    edit->setText(QString::number(state.later.AddedDisplacement[i] * 1000) + " mm");
    EditWektor[i] = edit;
  }
  SpeedButtonZero = named(new QToolButton(this), "SpeedButtonZero", {10, 112, 26, 26});
  SpeedButtonZero->setText("Z");
  SpeedButtonHelp = helpButton(*this, {40, 112, 26, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {72, 112, 64, 26});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {142, 112, 64, 26});
  // Enter rewrites the text in the display format and moves the focus to OK without storing or
  // closing; other keys go through the numeric filter. The edit pointer is captured by value, as
  // the loop variable is gone when a key arrives.
  for (NumericEdit* edit : EditWektor)
    edit->setKeyPressHandler([this, edit](char& key) {
      if (key != kEnterKey) {
        filterNumericKeyWithBeep(kSignedRealKeys, key);
        return;
      }
      key = '\0';
      edit->setText(QString::fromStdString(variableText(state_, ParseReal(edit->text().toStdString()))) + " mm");
      ButtonOK->setFocus();
    });
  const int k = static_cast<int>(state.JobHeader.kind());
  // The plane models of the XZ plane deflect along X and Z, never along Y.
  const bool planeXZ = k == 1 || k == 4;
  // Kind 1 gives X and Z, kind 2 all three, kind 3 X and Y, kinds 5 and 9 Z alone, kind 7 Y alone.
  const bool shown[] = {k != 5 && k != 7 && k != 9, k != 5 && k != 9 && !planeXZ,
                        k == 2 || k == 5 || k == 6 || k == 9 || k == 10 || planeXZ};
  for (std::size_t i = 0; i < 3; ++i) {
    EditWektor[i]->setVisible(shown[i]);
    LabelOs[i]->setVisible(shown[i]);
  }
  connect(SpeedButtonZero, &QToolButton::clicked, this, [this] { SpeedButtonZeroClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
}

// Runs at each show, so texts set before it are replaced.
void TFormDodajW::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormDodajW::FormActivate() {
  for (std::size_t i = 0; i < 3; ++i)
    EditWektor[i]->setText(QString::fromStdString(variableText(state_, state_.maxima.axisMaxima[i])) + " mm");
}

// Changes the texts only; the state follows when OK is pressed.
void TFormDodajW::SpeedButtonZeroClick() {
  for (NumericEdit* edit : EditWektor) edit->setText("0 mm");
}

void TFormDodajW::ButtonOKClick() {
  // Typed in mm; the deflected shape adds the vector in m.
  for (std::size_t i = 0; i < 3; ++i)
    state_.later.AddedDisplacement[i] = ParseReal(EditWektor[i]->text().toStdString()) / 1000;
  // Closing comes last, so the new vector is already stored when the dialog returns to its caller.
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
