/*
 * Edits the cable limit, which is held as one Euler flag and one signed force. The constructor
 * turns that pair into a radio choice and a field text, and ButtonOKClick turns them back. Zero or
 * a negative force means compression, a positive one tension, so the sign alone tells the two
 * force choices apart. The settings are written only on OK; Anuluj closes without touching them.
 */
#include "vavez/window/geometry/cable_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "common/ui/metre_edits.h"

namespace tarvo {

namespace {

using namespace edits;

QString kiloNewtons(double value) {
  if (value == 0) return "0 kN";
  return utf8(FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}) + " kN");
}

}  // namespace

TFormCiegna::TFormCiegna(CableSettings& settings, const Settings* colours, QWidget* owner)
    : TarvoDialog(owner), settings_(settings) {
  setObjectName("FormCiegna");
  setWindowTitle(utf8("Cięgna"));
  if (colours) applyDialogColour(*colours);
  setClientSize(260, 200);

  GroupBoxSciskanie = named(new QGroupBox(utf8(" Ściskanie "), this), "GroupBoxSciskanie", {8, 4, 244, 76});
  RadioButtonEuler = radio(GroupBoxSciskanie, "RadioButtonEuler", "Graniczna siła wg Eulera", {10, 18, 220, 20});
  RadioButtonSilaC = radio(GroupBoxSciskanie, "RadioButtonSilaC", "Graniczna siła", {10, 44, 110, 20});
  EditSilaC = numericEdit(GroupBoxSciskanie, "EditSilaC", {124, 42, 90, 22}, "0 kN", "Graniczna siła ściskająca cięgno");
  UpDownSilaC = named(new UpDown(GroupBoxSciskanie), "UpDownSilaC", {214, 42, 16, 22});
  GroupBoxRozciaganie = named(new QGroupBox(utf8(" Rozciąganie "), this), "GroupBoxRozciaganie", {8, 86, 244, 52});
  RadioButtonSilaR = radio(GroupBoxRozciaganie, "RadioButtonSilaR", "Siła zrywająca", {10, 20, 110, 20});
  EditSilaR = numericEdit(GroupBoxRozciaganie, "EditSilaR", {124, 18, 90, 22}, "1 kN", "Graniczna siła zrywająca cięgno");
  UpDownSilaR = named(new UpDown(GroupBoxRozciaganie), "UpDownSilaR", {214, 18, 16, 22});
  // One choice across both groups.
  auto* choice = new QButtonGroup(this);
  // RadioButtonClick runs on `clicked`, which Qt emits for user action but not for setChecked.
  for (QRadioButton* r : {RadioButtonEuler, RadioButtonSilaC, RadioButtonSilaR}) {
    choice->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
  }

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 166, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {84, 166, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {172, 166, 80, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych, zamknięcie okna i przejście do wyboru prętów"));

  // The arrows move the force by 1 kN and stop at zero: Up from -1 gives 0, and Up again gives 1,
  // which is put back to 0. The small tolerance also turns a rounding remainder just below zero
  // into a plain 0.
  UpDownSilaC->setClickHandler([this](UpDownButton b) {
    double v = valueOf(EditSilaC) + (b == UpDownButton::Up ? 1 : -1);
    if (v > -1e-6) v = 0;
    EditSilaC->setText(kiloNewtons(v));
  });
  // The arrows never go below 1 kN, which keeps the force positive and so readable as tension.
  UpDownSilaR->setClickHandler([this](UpDownButton b) {
    EditSilaR->setText(kiloNewtons(std::max(1.0, valueOf(EditSilaR) + (b == UpDownButton::Up ? 1 : -1))));
  });
  // A compression force typed without its minus sign is accepted and negated, so 5 becomes -5 kN.
  onKeys(EditSilaC, kSignedRealKeys, ButtonOK, [this] {
    const double v = valueOf(EditSilaC);
    EditSilaC->setText(kiloNewtons(v > 0 ? -v : v));
  });
  onKeys(EditSilaR, kUnsignedRealKeys, ButtonOK, [this] { EditSilaR->setText(kiloNewtons(valueOf(EditSilaR))); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  const CableSettings& s = settings_;
  // The sign counts only when the Euler flag is 0: flag 0 with 12 opens as tension, flag 0 with
  // -12 as compression. With the flag set, the force still fills the disabled compression field,
  // from where OK stores it again.
  if (s.CableEulerLimit == 0 && s.CableForce > 0) {
    RadioButtonSilaR->setChecked(true);
    EditSilaR->setText(kiloNewtons(s.CableForce));
  } else {
    (s.CableEulerLimit != 0 ? RadioButtonEuler : RadioButtonSilaC)->setChecked(true);
    EditSilaC->setText(kiloNewtons(s.CableForce));
  }
  // The setChecked calls above do not emit `clicked`, so the fields have to be enabled or disabled
  // here once.
  RadioButtonClick();
}

void TFormCiegna::RadioButtonClick() {
  EditSilaC->setEnabled(RadioButtonSilaC->isChecked());
  UpDownSilaC->setEnabled(RadioButtonSilaC->isChecked());
  EditSilaR->setEnabled(RadioButtonSilaR->isChecked());
  UpDownSilaR->setEnabled(RadioButtonSilaR->isChecked());
}

// Reads the fields afresh, since a typed value may not have been confirmed with Enter. That is why
// the sign rule for compression is applied here again.
void TFormCiegna::ButtonOKClick() {
  settings_.CableEulerLimit = RadioButtonEuler->isChecked() ? 1 : 0;
  if (RadioButtonSilaR->isChecked()) {
    settings_.CableForce = valueOf(EditSilaR);
  } else {
    // A compression limit is never positive.
    const double v = valueOf(EditSilaC);
    settings_.CableForce = v > 0 ? -v : v;
  }
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
