#include "common/ui/one_line_text_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

#include "common/core/picture_settings.h"
#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

TFormOpis::TFormOpis(QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle(QString::fromUtf8(kJobTitleCaption));
  setClientSize(420, 76);
  EditOpis = named(new EnterAware<QLineEdit>(this), "EditOpis", {8, 8, 404, 24});
  EditOpis->onEnter = [this] { ButtonOkClick(); };
  ButtonOk = namedButton(this, "ButtonOk", "OK", {240, 42, 80, 26});
  ButtonOk->setToolTip(QString::fromUtf8("Akceptacja nowego opisu"));
  ButtonOk->setAutoDefault(false);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {332, 42, 80, 26});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez zapamiętania opisu"));
  SpeedButtonAnuluj->setAutoDefault(false);
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });

  CheckBoxPocz = named(new QCheckBox(utf8("Na początku podpisu rysunku umieszczaj tekst:"), this), "CheckBoxPocz",
                       {8, 40, 320, 18});
  EditPocz = named(new QLineEdit("Rys.", this), "EditPocz", {26, 60, 80, 22});
  CheckBoxNumer =
      named(new QCheckBox("Dodaj do niego kolejny numer rysunku", this), "CheckBoxNumer", {8, 88, 320, 18});
  EditNumer = named(new NumericEdit(this), "EditNumer", {26, 108, 60, 22});
  EditNumer->setText("1");
  UpDownNumer = named(new UpDown(this), "UpDownNumer", {86, 108, 16, 22});
  for (QWidget* c : std::initializer_list<QWidget*>{CheckBoxPocz, EditPocz, CheckBoxNumer, EditNumer, UpDownNumer})
    c->hide();
  connect(CheckBoxPocz, &QCheckBox::clicked, this, [this] { CheckBoxPoczClick(); });
  connect(CheckBoxNumer, &QCheckBox::clicked, this, [this] { CheckBoxNumerClick(); });
  UpDownNumer->setClickHandler([this](UpDownButton b) { UpDownNumerClick(b); });
  EditNumer->setKeyPressHandler([this](char& key) { EditNumerKeyPress(key); });
  connect(EditPocz, &QLineEdit::returnPressed, this, [this] {
    char key = kEnterKey;
    EditPoczKeyPress(key);
  });
}

void TFormOpis::showCaptionHead() {
  setClientSize(420, 172);
  for (QWidget* c : std::initializer_list<QWidget*>{CheckBoxPocz, EditPocz, CheckBoxNumer, EditNumer, UpDownNumer})
    c->show();
  ButtonOk->move(240, 138);
  SpeedButtonAnuluj->move(332, 138);
  CheckBoxPocz->setChecked(false);
  CheckBoxNumer->setChecked(false);
  EditPocz->setEnabled(false);
  EditNumer->setEnabled(false);
  UpDownNumer->setEnabled(false);
}

void TFormOpis::ComposeCaption() {
  if (!CheckBoxPocz->isChecked()) return;
  const std::string prefix = EditPocz->text().toStdString();
  const std::string number = CheckBoxNumer->isChecked() ? EditNumer->text().trimmed().toStdString() : std::string();
  EditOpis->setText(
      QString::fromStdString(rebuildFigureCaption(EditOpis->text().toStdString(), lastPrefix_, prefix, number)));
  lastPrefix_ = prefix;
}

void TFormOpis::CheckBoxPoczClick() {
  EditPocz->setEnabled(CheckBoxPocz->isChecked());
  ComposeCaption();
}

void TFormOpis::CheckBoxNumerClick() {
  EditNumer->setEnabled(CheckBoxNumer->isChecked());
  UpDownNumer->setEnabled(CheckBoxNumer->isChecked());
  ComposeCaption();
}

void TFormOpis::UpDownNumerClick(UpDownButton button) {
  bool ok = false;
  const int number = EditNumer->text().trimmed().toInt(&ok);
  EditNumer->setText(QString::number(std::max((ok ? number : 0) + (button == UpDownButton::Up ? 1 : -1), 1)));
  ComposeCaption();
}

void TFormOpis::EditPoczKeyPress(char& key) {
  if (key != kEnterKey) return;
  key = '\0';
  ComposeCaption();
  ButtonOk->setFocus();
}

void TFormOpis::EditNumerKeyPress(char& key) {
  filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
  if (key != kEnterKey) return;
  key = '\0';
  ComposeCaption();
  ButtonOk->setFocus();
}

bool editOneLineText(QWidget* owner, DialogPlace& place, const QString& caption, std::string& text,
                     const Settings* settings) {
  TFormOpis form(owner);
  if (settings) form.applyDialogColour(*settings);
  if (!caption.isEmpty()) form.setWindowTitle(caption);
  form.EditOpis->setText(QString::fromStdString(text));
  if (form.showModalAt(place) != ModalResult::OK) return false;
  text = form.EditOpis->text().toStdString();
  return true;
}

}  // namespace tarvo
