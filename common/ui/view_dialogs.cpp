#include "common/ui/view_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr double kSmallestStep = 10;

QString degrees(double value, int decimals, const char* gap) {
  NumberFormat format;
  format.decimalPoint = true;
  return QString::fromStdString(FormatReal(RealMode::Fixed, 4, value, decimals, format)).trimmed() +
         QString::fromUtf8(gap) + QString::fromUtf8("°");
}

UpDown* horizontalUpDown(QWidget* parent, const char* name, const char* hint, QRect at) {
  auto* u = named(new UpDown(parent), name, at);
  u->setHorizontal();
  u->setGeometry(at);
  u->setRange(-100, 100);
  u->setToolTip(QString::fromUtf8(hint));
  return u;
}

QToolButton* helpButton(TarvoDialog* dialog, QRect at) {
  auto* b = named(new QToolButton(dialog), "SpeedButtonHelp", at);
  b->setText("?");
  b->setToolTip("Porada");
  dialog->connectHelpButton(b);
  return b;
}

}  // namespace

TFormWokol::TFormWokol(QWidget* owner, double& rotationStep, Rotate rotate)
    : TarvoDialog(owner), rotationStep_(rotationStep), rotate_(std::move(rotate)) {
  setWindowTitle("Obroty");
  setClientSize(196, 150);
  auto* box = new QGroupBox(QString::fromUtf8(" Wokół "), this);
  box->setGeometry(6, 4, 100, 104);
  UpDownX = horizontalUpDown(box, "UpDownX", "Obrót wokół osi X", {56, 20, 34, 20});
  UpDownY = horizontalUpDown(box, "UpDownY", "Obrót wokół osi Y", {56, 48, 34, 20});
  UpDownZ = horizontalUpDown(box, "UpDownZ", "Obrót wokół osi Z", {56, 76, 34, 20});
  namedLabel(box, "", "osi X", {10, 22, 44, 16});
  namedLabel(box, "", "osi Y", {10, 50, 44, 16});
  namedLabel(box, "", "osi Z", {10, 78, 44, 16});
  UpDownX->setClickHandler([this](UpDownButton b) { UpDownXClick(b); });
  UpDownY->setClickHandler([this](UpDownButton b) { UpDownYClick(b); });
  UpDownZ->setClickHandler([this](UpDownButton b) { UpDownZClick(b); });
  namedLabel(this, "", "Przyrost", {114, 10, 76, 16});
  namedLabel(this, "", "kąta", {114, 26, 76, 16});
  EditKat = named(new NumericEdit(this), "EditKat", {114, 46, 60, 22});
  EditKat->setToolTip(QString::fromUtf8("Przyrost kąta obrotu"));
  EditKat->setText(rotationStep_ != 0 ? degrees(rotationStep_, 4, "") : QString::fromUtf8("10°"));
  EditKat->setKeyPressHandler([this](char& key) { EditKatKeyPress(key); });
  UpDownKat = named(new UpDown(this), "UpDownKat", {174, 46, 16, 22});
  UpDownKat->setClickHandler([this](UpDownButton b) { UpDownKatClick(b); });
  SpeedButtonHelp = helpButton(this, {114, 80, 24, 24});
  ButtonZamknij = namedButton(this, "ButtonZamknij", "OK", {58, 116, 80, 28});
  ButtonZamknij->setToolTip("Zamykanie okna");
  connect(ButtonZamknij, &QPushButton::clicked, this, [this] { ButtonZamknijClick(); });
}

double TFormWokol::angle() const { return ParseReal(EditKat->text().toStdString()); }

void TFormWokol::EditKatKeyPress(char& key) {
  filterNumericKeyWithBeep(kSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = '\0';
  EditKat->setText(degrees(angle(), 4, ""));
}

void TFormWokol::UpDownKatClick(UpDownButton button) {
  const double step = std::max(angle() + (button == UpDownButton::Up ? kSmallestStep : -kSmallestStep), kSmallestStep);
  EditKat->setText(degrees(step, 2, " "));
}

void TFormWokol::rotateAbout(int axis, UpDownButton button) {
  const double a = angle();
  turned_ = true;
  if (rotate_) rotate_(axis, button == UpDownButton::Down ? -a : a);
}

void TFormWokol::ButtonZamknijClick() {
  rotationStep_ = angle();
  closeWith(ModalResult::OK);
}

TFormObszar::TFormObszar(QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Obszar roboczy");
  setClientSize(214, 120);
  auto* box = new QGroupBox(this);
  box->setGeometry(6, 4, 110, 70);
  namedLabel(box, "", "Procent", {10, 10, 90, 16});
  EditObszar = named(new NumericEdit(box), "EditObszar", {10, 32, 70, 22});
  EditObszar->setToolTip(QString::fromUtf8("Stopień wykorzystania ekranu"));
  EditObszar->setKeyPressHandler([this](char& key) { EditObszarKeyPress(key); });
  UpDown1 = named(new UpDown(box), "UpDown1", {80, 32, 16, 22});
  UpDown1->setRange(-100, 100);
  UpDown1->setClickHandler([this](UpDownButton b) { UpDown1Click(b); });
  CheckBoxAll = named(new QCheckBox("Dla wszystkich", this), "CheckBoxAll", {6, 80, 120, 18});
  namedLabel(this, "", "zadań", {24, 98, 60, 16});
  SpeedButtonHelp = helpButton(this, {124, 8, 24, 24});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {124, 40, 84, 26});
  SpeedButtonAnuluj->setToolTip("Zamykanie okna bez zmiany pola");
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {124, 74, 84, 26});
  ButtonOK->setToolTip("Zmiana pola roboczego");
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

void TFormObszar::EditObszarKeyPress(char& key) {
  filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
  if (key != kEnterKey) return;
  key = '\0';
  EditObszar->setText(EditObszar->text() + " %");
  closeWith(ModalResult::OK);
}

void TFormObszar::UpDown1Click(UpDownButton button) {
  const long value = std::lround(ParseReal(EditObszar->text().toStdString())) + (button == UpDownButton::Up ? 1 : -1);
  EditObszar->setText(QString::number(std::clamp(value, 50L, 95L)));
}

}  // namespace tarvo
