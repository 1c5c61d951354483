#include "common/ui/one_value_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

TFormOdchylka::TFormOdchylka(const Settings* settings, OneValueOptions options, QWidget* owner)
    : TarvoDialog(owner), options_(options) {
  setObjectName("FormOdchylka");
  setWindowTitle(QString::fromUtf8("Odchyłka od linii i łuku"));
  setClientSize(260, 96);
  Label1 = named(new QLabel(QString::fromUtf8("Sztywność C"), this), "Label1", {12, 14, 236, 18});
  EditOdchylka = named(new NumericEdit(this), "EditOdchylka", {12, 34, 236, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {178, 64, 70, 25});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie zmiany"));
  ButtonOK->setAutoDefault(false);
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {98, 64, 70, 25});
  SpeedButtonAnuluj->setText("Anuluj");
  SpeedButtonAnuluj->setAutoRaise(true);
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez zmiany"));
  EditOdchylka->setKeyPressHandler([this](char& key) { EditOdchylkaKeyPress(key); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  FormCreate(settings);
}

void TFormOdchylka::FormCreate(const Settings* settings) {
  if (settings) applyDialogColour(*settings);
}

void TFormOdchylka::EditOdchylkaKeyPress(char& key) {
  filterNumericKeyWithBeep(options_.allowMinus ? kSignedRealKeys : kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  if (options_.appendKgOnEnter) EditOdchylka->setText(EditOdchylka->text() + " kg");
  ButtonOKClick();
}

void TFormOdchylka::ButtonOKClick() { closeWith(ModalResult::OK); }

void TFormOdchylka::SpeedButtonAnulujClick() {
  if (onCancel) onCancel();
  closeWith(ModalResult::Abort);
}

}  // namespace tarvo
