#include "number_format_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <cstdlib>

#include "common/ui/message_box.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/enter_aware.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

namespace {

constexpr int kDefaultDecimalsItem = 2;  // "2" is offered whenever "Stały" is chosen
// Exponents beyond this leave nothing of 10^-n in a float.
constexpr int kLargestExponent = 38;

QGroupBox* group(QWidget* parent, const char* title, QRect at) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setGeometry(at);
  return box;
}

}  // namespace

int minimumExponentOf(float minimumNumber) {
  double value = minimumNumber > 0 ? minimumNumber : 1e-6;
  // The stored float of 10^-n lies a little below or above it; a relative
  // tolerance keeps n from turning into n + 1.
  int j = 0;
  while (value < 1 - 1e-6 && j < 400) {
    value *= 10;
    ++j;
  }
  return j;
}

float minimumOfExponent(int exponent) {
  const int n = std::min(std::abs(exponent), kLargestExponent);
  return static_cast<float>(std::pow(10.0, -n));
}

TFormFormat::TFormFormat(const NumberFormat& format, const NumberFormatDialogContext& context)
    : TarvoDialog(context.owner), context_(context), result_(format) {
  setWindowTitle(QString::fromUtf8("Format liczb dziesiętnych i liczba minimalna"));
  // Wide enough for the whole caption in the title bar.
  setClientSize(420, 190);

  QGroupBox* formatBox = group(this, " Format liczb ", {8, 8, 195, 70});
  RadioButtonSt = named(new QRadioButton(QString::fromUtf8("Stały"), formatBox), "RadioButtonSt", {12, 20, 120, 20});
  RadioButtonZm = named(new QRadioButton("Zmienny", formatBox), "RadioButtonZm", {12, 42, 120, 20});

  QGroupBox* placesBox = group(this, " Liczba miejsc ", {217, 8, 195, 70});
  auto* combo = named(new EnterAware<QComboBox>(placesBox), "ComboBoxMiejsc", {12, 28, 80, 24});
  ComboBoxMiejsc = combo;
  for (int i = 0; i <= 5; ++i) ComboBoxMiejsc->addItem(QString::number(i));

  QGroupBox* signBox = group(this, " Znak ", {8, 86, 195, 70});
  RadioButtonKr = named(new QRadioButton("Kropka", signBox), "RadioButtonKr", {12, 20, 120, 20});
  RadioButtonPr = named(new QRadioButton("Przecinek", signBox), "RadioButtonPr", {12, 42, 120, 20});

  QGroupBox* exponentBox = group(this, " Wykładnik ", {217, 86, 195, 70});
  LabelDziesiec = new QLabel("10", exponentBox);
  QFont large = LabelDziesiec->font();
  large.setPixelSize(24);
  large.setBold(true);
  LabelDziesiec->setFont(large);
  LabelDziesiec->setGeometry(12, 26, 36, 30);
  EditZero = named(new NumericEdit(exponentBox), "EditZero", {50, 22, 50, 22});
  EditZero->setToolTip(context.program == SuiteProgram::Postra ? QString("Minimalna liczba")
                                                               : QString::fromUtf8("Wykładnik minimalnej liczby"));
  UpDownZero = named(new UpDown(exponentBox), "UpDownZero", {100, 22, 17, 22});

  SpeedButtonHelp = namedButton(this, "SpeedButtonHelp", "?", {8, 160, 25, 25});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {262, 160, 70, 25});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {342, 160, 70, 25});
  for (QPushButton* b : {SpeedButtonHelp, ButtonAnuluj, ButtonOK}) b->setAutoDefault(false);

  connect(RadioButtonSt, &QRadioButton::clicked, this, [this] { RadioButtonZmClick(); });
  connect(RadioButtonZm, &QRadioButton::clicked, this, [this] { RadioButtonZmClick(); });
  UpDownZero->setClickHandler([this](UpDownButton b) { UpDownZeroClick(b); });
  EditZero->setKeyPressHandler([this](char& key) { EditZeroKeyPress(key); });
  combo->onEnter = [this] { ButtonOK->setFocus(); };
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic("Format", 2);
  });
  connectHelpButton(SpeedButtonHelp);
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { ButtonAnulujClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  FormCreate(format);
}

void TFormFormat::FormCreate(const NumberFormat& format) {
  if (context_.settings) applyDialogColour(*context_.settings);
  (format.decimals < 0 ? RadioButtonZm : RadioButtonSt)->setChecked(true);
  RadioButtonZmClick();
  EditZero->setText("-" + QString::number(minimumExponentOf(format.minimumNumber)));
  (format.decimalPoint ? RadioButtonKr : RadioButtonPr)->setChecked(true);
}

void TFormFormat::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TFormFormat::FormActivate() {
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic("Format", 1);
}

void TFormFormat::RadioButtonZmClick() {
  ComboBoxMiejsc->setVisible(RadioButtonSt->isChecked());
  ComboBoxMiejsc->setCurrentIndex(kDefaultDecimalsItem);
}

void TFormFormat::UpDownZeroClick(UpDownButton button) {
  int exponent = EditZero->text().trimmed().toInt();
  exponent += button == UpDownButton::Down ? -1 : 1;
  EditZero->setText(QString::number(std::min(exponent, -3)));
}

std::optional<int> TFormFormat::exponentShown() {
  bool ok = false;
  const int exponent = EditZero->text().trimmed().toInt(&ok);
  if (ok) return exponent;
  ShowMessageBox({context_.program, context_.settings, this}, utf8(kTitleError),
                 "'" + EditZero->text() + "' " + QString::fromUtf8("nie jest liczbą całkowitą"), "", "OK", "");
  return std::nullopt;
}

void TFormFormat::EditZeroKeyPress(char& key) {
  filterNumericKeyWithBeep(kSignedIntegerKeys, key);
  if (key != kEnterKey) return;
  if (EditZero->text().trimmed().isEmpty()) {
    EditZero->setText("-6");
  } else {
    auto exponent = exponentShown();
    if (!exponent) return;
    if (*exponent >= -2) EditZero->setText("-3");
  }
  ButtonOK->setFocus();
}

void TFormFormat::ButtonOKClick() {
  auto exponent = exponentShown();
  if (!exponent) return;
  result_.decimals = RadioButtonZm->isChecked() ? kVariableDecimals : ComboBoxMiejsc->currentText().toInt();
  result_.minimumNumber = minimumOfExponent(*exponent);
  result_.decimalPoint = RadioButtonKr->isChecked();
  closeWith(ModalResult::OK);
}

void TFormFormat::ButtonAnulujClick() { closeWith(ModalResult::Abort); }

bool ShowNumberFormatDialog(NumberFormat& format, const NumberFormatDialogContext& context, DialogPlace& place) {
  TFormFormat form(format, context);
  if (form.showModalAt(place) != ModalResult::OK) return false;
  format = form.result();
  return true;
}

}  // namespace tarvo
