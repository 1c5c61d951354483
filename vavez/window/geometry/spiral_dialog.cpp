/*
 * Collects the shape and division of a spiral and keeps its total angle up to date while the
 * values change. Edits, arrows and radio buttons feed division(), whose result goes both to the
 * total shown by UpdateTotalAngle and to the refusal test in ButtonOKClick, so the two judge the
 * same input. The caller's settings are read once, at the end of construction, and rewritten when
 * OK meets no refusal. The same dialog serves duplication, with the radius locked and the material
 * and section hidden.
 */
#include "vavez/window/geometry/spiral_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "common/ui/metre_edits.h"

namespace tarvo {

namespace {

using namespace edits;

// The unit is appended as given, so callers pass the space themselves: " m", but "°" and "%".
QString shown(double value, const char* unit) {
  if (value == 0) return utf8(std::string("0") + unit);
  return utf8(FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}) + unit);
}

}  // namespace

// The order matters: widgets with their defaults, then handlers, then the kept settings, then the
// limits of the request, and the total angle last. The settings are held by reference and must
// outlive the dialog.
TFormSpirala::TFormSpirala(SpiralSettings& settings, const SpiralDialogRequest& request,
                           const MaterialSectionNames& names, UserInterface& ui, const Settings* colours,
                           QWidget* owner)
    : TarvoDialog(owner), settings_(settings), ui_(ui), duplication_(request.duplication) {
  setObjectName("FormSpirala");
  setWindowTitle(utf8("Elementy na spirali"));
  if (colours) applyDialogColour(*colours);
  setClientSize(470, 300);

  LabelH = namedLabel(this, "LabelH", "Wysokość jednego zwoju", {8, 10, 150, 16});
  EditH = numericEdit(this, "EditH", {160, 6, 80, 22}, "3 m", "Całkowita wysokość spirali");
  LabelR = namedLabel(this, "LabelR", "Promień startowy spirali", {8, 40, 150, 16});
  // The radius at the picked point is the first proposal; outside duplication a kept radius
  // replaces it below.
  EditR = numericEdit(this, "EditR", {160, 36, 80, 22}, shown(request.pickRadius, " m"));
  LabelKatS = namedLabel(this, "LabelKatS", "Kąt spirali", {8, 70, 150, 16});
  EditKatS = namedEdit(this, "EditKatS", {160, 66, 96, 22});
  EditKatS->setReadOnly(true);
  EditKatS->setToolTip(utf8("Całkowity kąt spirali"));

  GroupBoxPodzial = named(new QGroupBox(utf8(duplication_ ? " Motyw " : " Podział "), this), "GroupBoxPodzial",
                          {8, 96, 250, 110});
  RadioButtonKat = radio(GroupBoxPodzial, "RadioButtonKat", "co kąt", {8, 20, 90, 20});
  EditKat = numericEdit(GroupBoxPodzial, "EditKat", {100, 18, 80, 22}, "10°", "Kąt środkowy elementu spirali");
  RadioButtonDl = radio(GroupBoxPodzial, "RadioButtonDl", "o długości", {8, 48, 90, 20});
  EditDl = numericEdit(GroupBoxPodzial, "EditDl", {100, 46, 80, 22}, "1 m", "Długoś`c elementu spirali");
  LabelDl = namedLabel(GroupBoxPodzial, "LabelDl", "rzutu", {200, 50, 40, 16});
  LabelLicz = namedLabel(GroupBoxPodzial, "LabelLicz", "Powtórzyć", {8, 80, 90, 16});
  EditLicz = numericEdit(GroupBoxPodzial, "EditLicz", {100, 76, 80, 22}, "18", "Całkowita liczba elementów spirali");
  RadioButtonKat->setChecked(true);

  GroupBoxZmiana = named(new QGroupBox(utf8(" Zmiana promienia "), this), "GroupBoxZmiana", {8, 210, 250, 84});
  LabelZm = namedLabel(GroupBoxZmiana, "LabelZm", "na obrót spirali", {8, 16, 200, 16});
  RadioButtonLog = radio(GroupBoxZmiana, "RadioButtonLog", "Logarytmiczna", {8, 34, 110, 20});
  EditLog = numericEdit(GroupBoxZmiana, "EditLog", {120, 32, 80, 22}, "0%", "Przyrost promienia dla spirali logarytmicznej");
  RadioButtonAr = radio(GroupBoxZmiana, "RadioButtonAr", "Archimedesa", {8, 58, 110, 20});
  EditAr = numericEdit(GroupBoxZmiana, "EditAr", {120, 56, 80, 22}, "0 m", "Przyrost promienia dla spirali Archimedesa");
  RadioButtonLog->setChecked(true);

  GroupBoxElement = named(new QGroupBox(this), "GroupBoxElement", {270, 6, 192, 120});
  LabelMat = namedLabel(GroupBoxElement, "LabelMat", "Materiał", {8, 10, 176, 16});
  ComboBoxMat = named(new QComboBox(GroupBoxElement), "ComboBoxMat", {8, 28, 176, 22});
  ComboBoxMat->setToolTip(utf8("Materiał nowych elementów"));
  LabelPrz = namedLabel(GroupBoxElement, "LabelPrz", "Przekrój", {8, 58, 176, 16});
  ComboBoxPrz = named(new QComboBox(GroupBoxElement), "ComboBoxPrz", {8, 76, 176, 22});
  ComboBoxPrz->setToolTip(utf8("Przekrój nowych elementów"));
  fillMaterialSectionCombos(ComboBoxMat, ComboBoxPrz, names);
  // An empty list is greyed out, and ButtonOKClick then stores 0 for it.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelMat, ComboBoxMat}) w->setEnabled(ComboBoxMat->count() > 0);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelPrz, ComboBoxPrz}) w->setEnabled(ComboBoxPrz->count() > 0);
  GroupBoxElement->setVisible(!duplication_);

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {270, 266, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {300, 266, 76, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {384, 266, 76, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór węzłów"));

  // The height may go down to 0 in steps of 0.1, whereas the radius stops at 1: from 1.5 the down
  // arrow gives 1, not 0.5.
  UpDownH = stepper("UpDownH", EditH, 0.1, 0, " m");
  UpDownR = stepper("UpDownR", EditR, 1, 1, " m");
  UpDownKat = named(new UpDown(GroupBoxPodzial), "UpDownKat", {180, 18, 16, 22});
  UpDownKat->setClickHandler([this](UpDownButton b) {
    // The angle is signed and has no floor, so from 10° two clicks down lead through 0° to -10°.
    double v = valueOf(EditKat) + (b == UpDownButton::Up ? 10 : -10);
    if (std::abs(v) < 1e-6) v = 0;
    EditKat->setText(shown(v, "°"));
    // Checked before the total is worked out, because division() learns from the radio button
    // whether angle or length counts.
    RadioButtonKat->setChecked(true);
    UpdateTotalAngle();
  });
  UpDownDl = named(new UpDown(GroupBoxPodzial), "UpDownDl", {180, 46, 16, 22});
  UpDownDl->setClickHandler([this](UpDownButton b) {
    // The floor of 1 m binds the arrows only: 1.5 goes down to 1, while a typed 0.5 stays until an
    // arrow is clicked.
    EditDl->setText(shown(std::max(1.0, valueOf(EditDl) + (b == UpDownButton::Up ? 1 : -1)), " m"));
    RadioButtonDl->setChecked(true);
    UpdateTotalAngle();
  });
  UpDownLicz = named(new UpDown(GroupBoxPodzial), "UpDownLicz", {180, 76, 16, 22});
  UpDownLicz->setAssociate(EditLicz);
  // Duplication may repeat the motif once, while a new spiral takes at least 10 elements from the
  // arrows. The position set next agrees with the 18 written in the edit.
  UpDownLicz->setRange(duplication_ ? 1 : 10, 1000000);
  UpDownLicz->setPosition(18);
  UpDownLicz->setClickHandler([this](UpDownButton) { UpdateTotalAngle(); });
  UpDownLog = named(new UpDown(GroupBoxZmiana), "UpDownLog", {200, 32, 16, 22});
  UpDownLog->setClickHandler([this](UpDownButton b) {
    // Rounded before the step, so the percentage stays whole: 2.6 goes up to 4. Going down stops
    // at 0.
    EditLog->setText(shown(std::max(0.0, std::round(valueOf(EditLog)) + (b == UpDownButton::Up ? 1 : -1)), "%"));
    RadioButtonLog->setChecked(true);
    UpdateTotalAngle();
  });
  UpDownAr = named(new UpDown(GroupBoxZmiana), "UpDownAr", {200, 56, 16, 22});
  UpDownAr->setClickHandler([this](UpDownButton b) {
    double v = valueOf(EditAr) + (b == UpDownButton::Up ? 1 : -1);
    // Catches negative results as well as remainders: 0.5 m goes down to -0.5 and becomes 0.
    if (v < 1e-6) v = 0;
    EditAr->setText(shown(v, " m"));
    RadioButtonAr->setChecked(true);
    UpdateTotalAngle();
  });

  onKeys(EditH, kUnsignedRealKeys, ButtonOK, [this] { EditH->setText(shown(valueOf(EditH), " m")); });
  onKeys(EditR, kUnsignedRealKeys, ButtonOK, [this] {
    // A zero radius is replaced at once by 1 m, after a warning; ButtonOKClick repeats the test
    // for input that gets there another way.
    if (valueOf(EditR) == 0) {
      showWarning(ui_, "Promień nie być zerowy");
      EditR->setText("1 m");
    } else {
      EditR->setText(shown(valueOf(EditR), " m"));
    }
    UpdateTotalAngle();
  });
  onKeys(EditKat, kSignedRealKeys, ButtonOK, [this] {
    const double v = valueOf(EditKat);
    // A zero angle would never advance along the spiral, so it becomes 360°, one full turn per
    // element.
    EditKat->setText(shown(v == 0 ? 360 : v, "°"));
    UpdateTotalAngle();
  });
  onKeys(EditDl, kUnsignedRealKeys, ButtonOK, [this] { EditDl->setText(shown(valueOf(EditDl), " m")); });
  onKeys(EditLicz, kUnsignedIntegerKeys, ButtonOK);
  onKeys(EditLog, kUnsignedIntegerKeys, ButtonOK, [this] { EditLog->setText(shown(std::round(valueOf(EditLog)), "%")); });
  onKeys(EditAr, kUnsignedRealKeys, ButtonOK, [this] { EditAr->setText(shown(valueOf(EditAr), " m")); });
  selects(EditKat, RadioButtonKat);
  selects(EditDl, RadioButtonDl);
  selects(EditLog, RadioButtonLog);
  selects(EditAr, RadioButtonAr);
  // The signal textEdited comes from typing and not from setText, which is why the handlers that
  // write to an edit call UpdateTotalAngle themselves.
  for (NumericEdit* e : {EditR, EditLicz}) connect(e, &QLineEdit::textEdited, this, [this] { UpdateTotalAngle(); });
  for (QRadioButton* r : {RadioButtonKat, RadioButtonDl, RadioButtonLog, RadioButtonAr})
    connect(r, &QRadioButton::clicked, this, [this] { UpdateTotalAngle(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  // The copies take their radius from the picked point, so here it can be read but not changed.
  if (duplication_) {
    UpDownR->setVisible(false);
    EditR->setReadOnly(true);
    EditR->setStyleSheet("background-color: #ffffe1");
  }
  const SpiralSettings& s = settings_;
  // A positive start radius marks settings worth restoring; otherwise the defaults written above
  // stay.
  if (s.StartRadius > 0) {
    EditH->setText(shown(s.TurnHeight, " m"));
    // The copies follow the radius at the picked point, which is what the
    // edit shows: a kept radius could neither be seen to change nor be
    // corrected there.
    if (!duplication_) EditR->setText(shown(s.StartRadius, " m"));
    // ButtonOKClick stores 0 for the division not chosen, so a positive angle or length also tells
    // which radio button to check, and the other edit keeps its default.
    if (s.ElementAngle > 0) EditKat->setText(shown(s.ElementAngle, "°"));
    if (s.ElementLength > 0) EditDl->setText(shown(s.ElementLength, " m"));
    EditLicz->setText(QString::number(s.ElementCount));
    if (s.ElementAngle > 0) RadioButtonKat->setChecked(true);
    if (s.ElementLength > 0) RadioButtonDl->setChecked(true);
    // The same field holds a percentage or metres depending on this flag: 5 is shown as 5% or as 5
    // m.
    if (s.LogarithmicSpiral != 0) {
      RadioButtonLog->setChecked(true);
      EditLog->setText(shown(s.RadiusGrowth, "%"));
    } else {
      RadioButtonAr->setChecked(true);
      EditAr->setText(shown(s.RadiusGrowth, " m"));
    }
  }
  // Done after the restoring, so that division by angle wins over a kept length whose controls are
  // hidden here.
  if (request.planeElements) {
    RadioButtonKat->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonDl, EditDl, UpDownDl, LabelDl}) w->setVisible(false);
  }
  // The texts and checks set in code above trigger none of the connected signals, so the first
  // total is worked out here.
  UpdateTotalAngle();
}

// Attaches an arrow pair to the right edge of an edit. Both share one parent, so the edit's
// geometry can be used directly: EditH at 160 with width 80 puts its arrows at 240. The handler
// keeps the unit as a bare pointer, so pass a string literal or other text that outlives the
// dialog.
UpDown* TFormSpirala::stepper(const char* name, NumericEdit* edit, double step, double lowest, const char* unit) {
  auto* u = named(new UpDown(edit->parentWidget()), name, edit->geometry().translated(edit->width(), 0));
  u->resize(16, edit->height());
  u->setClickHandler([this, edit, step, lowest, unit](UpDownButton b) {
    edit->setText(shown(std::max(lowest, valueOf(edit) + (b == UpDownButton::Up ? step : -step)), unit));
    UpdateTotalAngle();
  });
  return u;
}

void TFormSpirala::selects(NumericEdit* edit, QRadioButton* button) {
  connect(edit, &QLineEdit::textEdited, this, [this, button] {
    button->setChecked(true);
    UpdateTotalAngle();
  });
}

// Takes a snapshot of the controls without checking it. Angle and length are both filled in, and
// byLength says which one counts; growth comes from the edit of the checked spiral type, in
// percent or metres. The count is rounded to a whole number.
SpiralDivision TFormSpirala::division() const {
  SpiralDivision d;
  d.byLength = RadioButtonDl->isChecked();
  d.angle = valueOf(EditKat);
  d.length = valueOf(EditDl);
  d.radius = valueOf(EditR);
  d.count = static_cast<std::int32_t>(std::lround(valueOf(EditLicz)));
  d.logarithmic = RadioButtonLog->isChecked();
  d.growth = d.logarithmic ? valueOf(EditLog) : valueOf(EditAr);
  return d;
}

void TFormSpirala::UpdateTotalAngle() {
  const auto total = totalSpiralAngle(division());
  // Without a total the field is cleared, so no outdated angle remains beside values that give
  // none.
  EditKatS->setText(total ? shown(*total, "°") : QString());
}

void TFormSpirala::ButtonOKClick() {
  const SpiralDivision d = division();
  // Every refusal returns before the settings are touched and leaves the dialog open. A zero
  // radius or length is replaced by 1 m, but an element too long is left to the user, as either
  // the length or the radius may be the one to change.
  switch (spiralRefusal(d)) {
    case SpiralRefusal::ZeroRadius:
      showWarning(ui_, "Promień nie być zerowy");
      EditR->setText("1 m");
      UpdateTotalAngle();
      return;
    case SpiralRefusal::ZeroLength:
      showWarning(ui_, "Nie może być zerowa długość");
      EditDl->setText("1 m");
      UpdateTotalAngle();
      return;
    case SpiralRefusal::TooLong:
      showWarning(ui_, "Za duża długość elementu", "Zmniejsz długość lub zwiększ promień");
      return;
    case SpiralRefusal::None:
      break;
  }
  SpiralSettings& s = settings_;
  s.TurnHeight = valueOf(EditH);
  s.StartRadius = d.radius;
  // One of the two is always stored as 0; the constructor relies on this to find the division
  // again.
  s.ElementAngle = d.byLength ? 0 : d.angle;
  s.ElementLength = d.byLength ? d.length : 0;
  s.ElementCount = d.count;
  s.LogarithmicSpiral = d.logarithmic ? 1 : 0;
  s.RadiusGrowth = d.growth;
  // Numbers are counted from 1, with 0 for none: the first entry of the list gives 1, an empty
  // list 0.
  s.SpiralMaterial = ComboBoxMat->count() > 0 ? ComboBoxMat->currentIndex() + 1 : 0;
  s.SpiralSection = ComboBoxPrz->count() > 0 ? ComboBoxPrz->currentIndex() + 1 : 0;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
