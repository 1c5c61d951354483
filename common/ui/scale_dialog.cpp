#include "common/ui/scale_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

// "Skala"

TFormSkalaImp::TFormSkalaImp(const DialogContext& context, std::string_view what, double factor,
                             const NumberFormat& format)
    : TarvoDialog(context.owner), format_(format), factor_(factor) {
  if (context.settings) applyDialogColour(*context.settings);
  build("Zmiana", what);
  Edit1->setText(utf8(FormatResultValue(kVariableDecimals, factor, format_)));
  Edit1->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kSignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    enter();
  });
}

TFormSkalaImp::TFormSkalaImp(const DialogContext& context, Imperfections imperfections)
    : TarvoDialog(context.owner), imperfections_(std::move(imperfections)) {
  applied_ = imperfections_.scale;
  if (context.settings) applyDialogColour(*context.settings);
  build("Powiększenie ", "imperfekcji");
  Edit1->setText(QString::number(imperfections_.scale));
  Edit1->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    enter();
  });
}

void TFormSkalaImp::build(std::string_view first, std::string_view second) {
  setObjectName("FormSkalaImp");
  setWindowTitle("Skala");
  setClientSize(200, 86);
  Label1 = namedLabel(this, "Label1", first, {8, 10, 96, 18});
  Label2 = namedLabel(this, "Label2", second, {8, 28, 96, 18});
  Edit1 = named(new NumericEdit(this), "Edit1", {106, 14, 70, 24});
  UpDown1 = named(new UpDown(this), "UpDown1", {176, 14, 16, 24});
  UpDown1->setClickHandler([this](UpDownButton b) { UpDown1Click(b == UpDownButton::Up); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {106, 52, 86, 26});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormSkalaImp::UpDown1Click(bool up) {
  if (!imperfectionMode()) {
    factor_ = ParseReal(Edit1->text().toStdString()) + (up ? 0.1 : -0.1);
    Edit1->setText(utf8(FormatResultValue(kVariableDecimals, factor_, format_)));
    return;
  }
  int value = Edit1->text().toInt() + (up ? 10 : -10);
  if (value == 0) value = 10;
  Edit1->setText(QString::number(value));
  applyScale(value);
}

void TFormSkalaImp::applyScale(int value) {
  applied_ = value;
  imperfections_.apply(value);
}

void TFormSkalaImp::enter() {
  if (imperfectionMode()) {
    applyScale(Edit1->text().toInt());
    if (imperfections_.writeHeader) imperfections_.writeHeader();
  } else {
    factor_ = ParseReal(Edit1->text().toStdString());
  }
  closeWith(ModalResult::OK);
}

void TFormSkalaImp::ButtonOKClick() {
  if (imperfectionMode()) {
    // A value typed but not yet entered is what the user meant by "OK".
    if (const int typed = Edit1->text().toInt(); typed != applied_) applyScale(typed);
    if (imperfections_.writeHeader) imperfections_.writeHeader();
  } else {
    factor_ = ParseReal(Edit1->text().toStdString());
  }
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
