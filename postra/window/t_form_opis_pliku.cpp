/*
 * Asks for a one-line description of a file with forces. Nothing is stored here: the caller has to
 * read the text from EditOpis after the dialog closes with OK.
 */
#include "postra/window/t_form_opis_pliku.h"

#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"

namespace tarvo {

TFormOpisPliku::TFormOpisPliku(QWidget* owner) : TarvoDialog(owner) {
  setObjectName("FormOpisPliku");
  setWindowTitle(utf8("Słowny opis pliku z siłami"));
  setClientSize(602, 78);
  EditOpis = named(new EnterAware<QLineEdit>(this), "EditOpis", {8, 8, 493, 26});
  QFont font = EditOpis->font();
  font.setPixelSize(17);
  EditOpis->setFont(font);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {512, 8, 80, 26});
  ButtonOK->setToolTip(utf8("Akceptacja nowego opisu"));
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {512, 42, 80, 26});
  SpeedButtonAnuluj->setText("Anuluj");
  SpeedButtonAnuluj->setAutoRaise(true);
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez zapamiętania opisu"));
  // Enter in the edit accepts the text just as the OK button does.
  EditOpis->onEnter = [this] { closeWith(ModalResult::OK); };
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  // Cancelling closes with Abort, not Cancel, so a caller should test for OK.
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
}

}  // namespace tarvo
