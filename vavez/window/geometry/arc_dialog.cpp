#include "vavez/window/geometry/arc_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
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

QString shown(double value, const char* unit) {
  if (value == 0) return utf8(std::string("0") + unit);
  return utf8(FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}) + unit);
}

const char* defaultH(int way) { return way == 3 ? "0,2" : "1 m"; }

}  // namespace

TFormLuki::TFormLuki(ArcSettings& settings, ModelKind kind, const MaterialSectionNames& names, UserInterface& ui,
                     const Settings* colours, QWidget* owner)
    : TarvoDialog(owner), settings_(settings), ui_(ui) {
  setObjectName("FormLuki");
  setWindowTitle(utf8("Pręty na łuku"));
  if (colours) applyDialogColour(*colours);

  GroupBoxLuk = named(new QGroupBox(utf8(" Łuk "), this), "GroupBoxLuk", {8, 4, 150, 90});
  RadioButtonKolo = radio(GroupBoxLuk, "RadioButtonKolo", "Kołowy", {10, 18, 130, 20});
  RadioButtonEli = radio(GroupBoxLuk, "RadioButtonEli", "Eliptyczny", {10, 40, 130, 20});
  RadioButtonPara = radio(GroupBoxLuk, "RadioButtonPara", "Paraboliczny", {10, 62, 130, 20});

  GroupBoxSposob = named(new QGroupBox(utf8(" Sposób zadania "), this), "GroupBoxSposob", {166, 4, 230, 134});
  RadioButton3P = radio(GroupBoxSposob, "RadioButton3P", "Łuk przez trzy punkty", {10, 18, 210, 20});
  RadioButtonWys = radio(GroupBoxSposob, "RadioButtonWys", "Wysokość, Początek i Koniec", {10, 40, 210, 20});
  RadioButtonProp = radio(GroupBoxSposob, "RadioButtonProp", "Proporcja, Początek i Koniec", {10, 62, 210, 20});
  RadioButtonR = radio(GroupBoxSposob, "RadioButtonR", "Promień, Początek i Koniec", {10, 84, 210, 20});
  RadioButtonSr = radio(GroupBoxSposob, "RadioButtonSr", "Środek, Początek i Koniec", {10, 106, 210, 20});

  GroupBoxKat = named(new QGroupBox(utf8(" Kąt łuku "), this), "GroupBoxKat", {8, 98, 150, 134});
  RadioButtonPK = radio(GroupBoxKat, "RadioButtonPK", "Łuk PK", {10, 18, 130, 20});
  RadioButtonZad = radio(GroupBoxKat, "RadioButtonZad", "Zadany", {10, 40, 130, 20});
  RadioButton9 = radio(GroupBoxKat, "RadioButton9", "90°", {10, 62, 130, 20});
  RadioButton18 = radio(GroupBoxKat, "RadioButton18", "180°", {10, 84, 130, 20});
  RadioButton36 = radio(GroupBoxKat, "RadioButton36", "360°", {10, 106, 130, 20});

  GroupBoxPrz = named(new QGroupBox(utf8(" Kierunek osi y` przekroju "), this), "GroupBoxPrz", {166, 142, 230, 134});
  RadioButtonPrzSr = radio(GroupBoxPrz, "RadioButtonPrzSr", "Do środka łuku", {10, 18, 210, 20});
  RadioButtonPrzPr = radio(GroupBoxPrz, "RadioButtonPrzPr", "Prostopad.do pł.łuku", {10, 40, 210, 20});
  RadioButtonPrzX = radio(GroupBoxPrz, "RadioButtonPrzX", "W kierunku osi X", {10, 62, 210, 20});
  RadioButtonPrzY = radio(GroupBoxPrz, "RadioButtonPrzY", "W kierunku osi Y", {10, 84, 210, 20});
  RadioButtonPrzZ = radio(GroupBoxPrz, "RadioButtonPrzZ", "W kierunku osi Z", {10, 106, 210, 20});
  const bool spatial = kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  GroupBoxPrz->setVisible(kind != ModelKind::PlaneTruss && kind != ModelKind::SpaceTruss);
  for (QRadioButton* r : {RadioButtonPrzX, RadioButtonPrzY, RadioButtonPrzZ}) r->setVisible(spatial);

  GroupBox1 = named(new QGroupBox(utf8(" Równy podział "), this), "GroupBox1", {8, 236, 150, 64});
  RadioButtonPoLuku = radio(GroupBox1, "RadioButtonPoLuku", "Łuku", {10, 18, 130, 20});
  RadioButtonPoCieciwie = radio(GroupBox1, "RadioButtonPoCieciwie", "Cięciwy", {10, 40, 130, 20});
  CheckBoxWgPowloki = checkBox(this, "CheckBoxWgPowloki", "Wynika z podziału obszaru", {8, 304, 200, 20});

  LabelL = namedLabel(this, "LabelL", "Liczba", {8, 330, 60, 16});
  LabelLl = namedLabel(this, "LabelLl", "prętów", {8, 346, 60, 16});
  EditL = numericEdit(this, "EditL", {70, 334, 60, 22}, "20", "Liczba prętów na łuku");
  UpDownL = named(new UpDown(this), "UpDownL", {130, 334, 16, 22});
  UpDownL->setAssociate(EditL);
  UpDownL->setRange(10, 1000000);
  UpDownL->setPosition(20);
  LabelH = namedLabel(this, "LabelH", "Wysokość", {166, 280, 70, 16});
  LabelHh = namedLabel(this, "LabelHh", "łuku", {166, 296, 70, 16});
  EditH = numericEdit(this, "EditH", {240, 284, 80, 22}, "1 m");
  UpDownH = named(new UpDown(this), "UpDownH", {320, 284, 16, 22});
  LabelK = namedLabel(this, "LabelK", "Długi do", {166, 312, 70, 16});
  LabelKk = namedLabel(this, "LabelKk", "krótkiego", {166, 328, 70, 16});
  EditK = numericEdit(this, "EditK", {240, 316, 80, 22}, "1,0", "Stosunek długości prętów");
  UpDownK = named(new UpDown(this), "UpDownK", {320, 316, 16, 22});

  GroupBoxElement = named(new QGroupBox(utf8(" Element "), this), "GroupBoxElement", {404, 4, 200, 120});
  LabelMat = namedLabel(GroupBoxElement, "LabelMat", "Materiał", {8, 16, 180, 16});
  ComboBoxMat = named(new QComboBox(GroupBoxElement), "ComboBoxMat", {8, 34, 184, 22});
  LabelPrz = namedLabel(GroupBoxElement, "LabelPrz", "Przekrój", {8, 62, 180, 16});
  ComboBoxPrz = named(new QComboBox(GroupBoxElement), "ComboBoxPrz", {8, 80, 184, 22});
  fillMaterialSectionCombos(ComboBoxMat, ComboBoxPrz, names);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelMat, ComboBoxMat}) w->setVisible(names.materials.has_value());
  for (QWidget* w : std::initializer_list<QWidget*>{LabelPrz, ComboBoxPrz}) w->setVisible(names.sections.has_value());
  GroupBoxElement->setVisible(names.materials || names.sections);
  const int width = GroupBoxElement->isVisibleTo(this) ? 612 : 404;
  setClientSize(width, 400);

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 366, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {width - 176, 366, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {width - 88, 366, 80, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór węzłów"));

  onKeys(EditL, kUnsignedIntegerKeys, ButtonOK);
  onKeys(EditH, kUnsignedRealKeys, ButtonOK, [this] {
    if (way() == 2 || way() == 4) EditH->setText(shown(valueOf(EditH), " m"));
  });
  onKeys(EditK, kUnsignedRealKeys, ButtonOK, [this] {
    if (RadioButtonZad->isChecked() && RadioButtonKolo->isChecked()) EditK->setText(shown(valueOf(EditK), "°"));
  });
  UpDownH->setClickHandler([this](UpDownButton b) {
    const double sign = b == UpDownButton::Up ? 1 : -1;
    if (way() == 3) {
      double v = std::max(0.1, valueOf(EditH) + 0.1 * sign);
      if (!RadioButtonPara->isChecked()) v = std::min(v, 0.5);
      EditH->setText(shown(v, ""));
    } else {
      EditH->setText(shown(std::max(1.0, valueOf(EditH) + sign), " m"));
    }
  });
  UpDownK->setClickHandler([this](UpDownButton b) {
    const double sign = b == UpDownButton::Up ? 1 : -1;
    if (RadioButtonZad->isChecked() && RadioButtonKolo->isChecked())
      EditK->setText(shown(std::max(10.0, valueOf(EditK) + 10 * sign), "°"));
    else
      EditK->setText(shown(std::max(1.0, valueOf(EditK) + sign), ""));
  });

  connect(RadioButtonKolo, &QRadioButton::clicked, this, [this] { RadioButtonKoloClick(); });
  connect(RadioButtonEli, &QRadioButton::clicked, this, [this] { RadioButtonEliClick(); });
  connect(RadioButtonPara, &QRadioButton::clicked, this, [this] { RadioButtonParaClick(); });
  for (QRadioButton* r : {RadioButton3P, RadioButtonWys, RadioButtonProp, RadioButtonR, RadioButtonSr})
    connect(r, &QRadioButton::clicked, this, [this] { WayClick(); });
  for (QRadioButton* r : {RadioButtonPK, RadioButtonZad, RadioButton9, RadioButton18, RadioButton36})
    connect(r, &QRadioButton::clicked, this, [this] { AngleClick(); });
  for (QRadioButton* r : {RadioButtonPoLuku, RadioButtonPoCieciwie})
    connect(r, &QRadioButton::clicked, this, [this] { DivisionClick(); });
  connect(CheckBoxWgPowloki, &QCheckBox::clicked, this, [this] { CheckBoxWgPowlokiClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  restore();
}

int TFormLuki::way() const {
  if (RadioButtonWys->isChecked()) return 2;
  if (RadioButtonProp->isChecked()) return 3;
  if (RadioButtonR->isChecked()) return 4;
  if (RadioButtonSr->isChecked()) return 5;
  return 1;
}

void TFormLuki::showH(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelH, LabelHh, EditH, UpDownH}) w->setVisible(shown);
}

void TFormLuki::showK(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelK, LabelKk, EditK, UpDownK}) w->setVisible(shown);
}

// A radio button's handler runs as it is restored, so the kind comes first
// and the rest of the settings overwrite what its handler chose.
void TFormLuki::restore() {
  const ArcSettings a = settings_;
  if (a.ArcKind == 0) {
    RadioButtonKoloClick();
    RadioButtonPoLuku->setChecked(true);
    return;
  }
  (a.ArcKind == 2 ? RadioButtonEli : a.ArcKind == 3 ? RadioButtonPara : RadioButtonKolo)->click();
  QRadioButton* ways[] = {RadioButton3P, RadioButtonWys, RadioButtonProp, RadioButtonR, RadioButtonSr};
  ways[std::clamp<int>(a.ArcGivenBy, 1, 5) - 1]->click();
  QRadioButton* angle = a.ArcAngle == 360 ? RadioButton36
                        : a.ArcAngle == 180 ? RadioButton18
                        : a.ArcAngle == 90  ? RadioButton9
                        : a.ArcAngle > 0    ? RadioButtonZad
                                            : RadioButtonPK;
  angle->click();
  (a.DivideAlongArc != 0 ? RadioButtonPoLuku : RadioButtonPoCieciwie)->click();
  QRadioButton* axes[] = {RadioButtonPrzX, RadioButtonPrzY, RadioButtonPrzZ, RadioButtonPrzSr, RadioButtonPrzPr};
  axes[std::clamp<int>(a.SectionAxisMode, 1, 5) - 1]->setChecked(true);
  EditL->setText(QString::number(a.BarCount));
  const int w = a.ArcGivenBy;
  EditH->setText(shown(a.ArcParameter, w == 2 || w == 4 ? " m" : ""));
  if (angle == RadioButtonZad) EditK->setText(shown(a.ArcAngle, "°"));
  if (a.ArcMaterial > 0 && a.ArcMaterial <= ComboBoxMat->count()) ComboBoxMat->setCurrentIndex(a.ArcMaterial - 1);
  if (a.ArcSection > 0 && a.ArcSection <= ComboBoxPrz->count()) ComboBoxPrz->setCurrentIndex(a.ArcSection - 1);
}

void TFormLuki::RadioButtonKoloClick() {
  RadioButtonKolo->setChecked(true);
  for (QRadioButton* r : {RadioButtonR, RadioButtonSr}) r->setVisible(true);
  RadioButton3P->setChecked(true);
  WayClick();
  for (QRadioButton* r : {RadioButtonPK, RadioButtonZad, RadioButton9, RadioButton18, RadioButton36}) r->setVisible(true);
  RadioButtonPK->setChecked(true);
  AngleClick();
  RadioButtonPrzSr->setChecked(true);
  showH(false);
  showK(false);
  CheckBoxWgPowloki->setVisible(true);
  if (CheckBoxWgPowloki->isChecked()) CheckBoxWgPowlokiClick();
}

// Elliptic and parabolic arcs are always divided: the count and the
// division are shown and the joining of existing nodes is not offered.
void TFormLuki::keepCount() {
  CheckBoxWgPowloki->setChecked(false);
  CheckBoxWgPowloki->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, LabelL, LabelLl, EditL, UpDownL}) w->setVisible(true);
}

void TFormLuki::RadioButtonEliClick() {
  RadioButtonEli->setChecked(true);
  RadioButtonPoLuku->setChecked(true);
  for (QRadioButton* r : {RadioButtonR, RadioButtonSr}) r->setVisible(false);
  RadioButton3P->setChecked(true);
  WayClick();
  for (QRadioButton* r : {RadioButtonPK, RadioButtonZad}) r->setVisible(false);
  for (QRadioButton* r : {RadioButton9, RadioButton18, RadioButton36}) r->setVisible(true);
  RadioButton18->setChecked(true);
  AngleClick();
  RadioButtonPrzSr->setChecked(true);
  showH(false);
  keepCount();
}

void TFormLuki::RadioButtonParaClick() {
  RadioButtonPara->setChecked(true);
  for (QRadioButton* r : {RadioButtonR, RadioButtonSr}) r->setVisible(false);
  RadioButton3P->setChecked(true);
  WayClick();
  for (QRadioButton* r : {RadioButtonZad, RadioButton9, RadioButton18, RadioButton36}) r->setVisible(false);
  RadioButtonPK->setVisible(true);
  RadioButtonPK->setChecked(true);
  AngleClick();
  RadioButtonPrzSr->setChecked(true);
  showH(false);
  showK(false);
  keepCount();
}

void TFormLuki::WayClick() {
  const int w = way();
  LabelH->setText(utf8(w == 2 ? "Wysokość" : w == 3 ? "Stosunek" : "Promień"));
  LabelHh->setText(utf8(w == 3 ? "H/Podstawa" : "łuku"));
  EditH->setText(utf8(defaultH(w)));
  showH(w >= 2 && w <= 4);
}

void TFormLuki::AngleClick() {
  LabelK->setText(utf8("Długi do"));
  LabelKk->setText(utf8("krótkiego"));
  EditK->setText("1,0");
  if (RadioButtonKolo->isChecked()) {
    LabelK->setText(utf8("Kąt"));
    LabelKk->setText(utf8("łuku"));
    EditK->setText(utf8("60°"));
    showK(RadioButtonZad->isChecked());
  } else if (RadioButtonEli->isChecked()) {
    showK(RadioButtonPoLuku->isChecked());
  }
}

void TFormLuki::DivisionClick() {
  if (RadioButtonEli->isChecked()) showK(RadioButtonPoLuku->isChecked());
}

void TFormLuki::CheckBoxWgPowlokiClick() {
  const bool existing = CheckBoxWgPowloki->isChecked();
  for (QRadioButton* r : {RadioButtonWys, RadioButtonProp, RadioButtonR, RadioButtonSr}) r->setVisible(!existing);
  for (QRadioButton* r : {RadioButtonZad, RadioButton9, RadioButton18, RadioButton36}) r->setVisible(!existing);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, LabelL, LabelLl, EditL, UpDownL}) w->setVisible(!existing);
  if (existing) {
    RadioButton3P->setChecked(true);
    WayClick();
    RadioButtonPK->setChecked(true);
    AngleClick();
  }
}

void TFormLuki::ButtonOKClick() {
  const int w = way();
  // A rise, proportion or radius of 0 puts the centre at infinity or every
  // node on it.
  if (w >= 2 && w <= 4 && !(valueOf(EditH) > 0)) {
    showWarning(ui_, "Wartość musi być większa od zera");
    EditH->setText(utf8(defaultH(w)));
    return;
  }
  ArcSettings a;
  a.ArcKind = RadioButtonEli->isChecked() ? 2 : RadioButtonPara->isChecked() ? 3 : 1;
  a.ArcGivenBy = static_cast<std::uint8_t>(w);
  a.ArcAngle = RadioButtonZad->isChecked() ? valueOf(EditK)
               : RadioButton9->isChecked()  ? 90
               : RadioButton18->isChecked() ? 180
               : RadioButton36->isChecked() ? 360
                                            : 0;
  a.DivideAlongArc = RadioButtonPoLuku->isChecked() ? 1 : 0;
  if (a.ArcKind == 1 && a.ArcAngle > 180 && a.DivideAlongArc == 0) {
    showInformation(ui_, "Wprowadzono równy podział łuku");
    a.DivideAlongArc = 1;
  }
  a.BarCount = CheckBoxWgPowloki->isChecked() ? 0 : static_cast<std::int32_t>(std::lround(valueOf(EditL)));
  a.ArcParameter = valueOf(EditH);
  if (w == 3 && a.ArcKind != 3) a.ArcParameter = std::min(a.ArcParameter, 0.5);
  if (a.ArcKind != 1) a.LengthRatio = valueOf(EditK);
  a.SectionAxisMode = RadioButtonPrzX->isChecked()   ? 1
                      : RadioButtonPrzY->isChecked() ? 2
                      : RadioButtonPrzZ->isChecked() ? 3
                      : RadioButtonPrzPr->isChecked() ? 5
                                                      : 4;
  a.ArcMaterial = static_cast<std::uint8_t>(ComboBoxMat->count() > 0 ? ComboBoxMat->currentIndex() + 1 : 0);
  a.ArcSection = ComboBoxPrz->count() > 0 ? ComboBoxPrz->currentIndex() + 1 : 0;
  settings_ = a;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
