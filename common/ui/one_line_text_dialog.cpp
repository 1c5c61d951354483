#include "common/ui/one_line_text_dialog.h"

#include <QPushButton>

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
