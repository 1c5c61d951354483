#include "postra/window/value_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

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
  RadioButtonCaly->setChecked(true);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {40, 150, 80, 26});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {140, 150, 80, 26});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
}

TFormDodajW::TFormDodajW(std::array<double, 3>& vector, QWidget* owner) : TarvoDialog(owner), vector_(vector) {
  setObjectName("FormDodajW");
  setWindowTitle(QString::fromUtf8("Wektor korekty"));
  setClientSize(220, 150);
  const char* names[] = {"EditX", "EditY", "EditZ"};
  const char* labels[] = {"X [m]", "Y [m]", "Z [m]"};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(labels[i], this);
    label->setGeometry(10, 10 + i * 30, 60, 20);
    EditWektor[static_cast<std::size_t>(i)] = named(new NumericEdit(this), names[i], {80, 8 + i * 30, 120, 22});
    EditWektor[static_cast<std::size_t>(i)]->setText(QString::number(vector[static_cast<std::size_t>(i)]));
  }
  ButtonOK = namedButton(this, "ButtonOK", "OK", {20, 112, 80, 26});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {120, 112, 80, 26});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
}

void TFormDodajW::ButtonOKClick() {
  for (std::size_t i = 0; i < 3; ++i) vector_[i] = ParseReal(EditWektor[i]->text().toStdString());
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
