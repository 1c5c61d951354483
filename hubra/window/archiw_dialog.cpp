#include "hubra/window/archiw_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "hubra/core/archiver_settings.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

TFormArchiw::TFormArchiw(UserInterface& ui, const Settings* settings, QWidget* owner) : TarvoDialog(owner), ui_(ui) {
  setWindowTitle("Pakowanie");
  setClientSize(314, 84);
  if (settings) applyDialogColour(*settings);
  Label1 = named(new QLabel(QString::fromUtf8("Rozszerzenie plików"), this), "Label1", QRect(16, 14, 140, 18));
  Label2 = named(new QLabel("archiwalnych", this), "Label2", QRect(16, 32, 140, 18));
  EditExt = named(new EnterAware<QLineEdit>(this), "EditExt", QRect(170, 20, 120, 24));
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", QRect(130, 52, 80, 26));
  ButtonOK = namedButton(this, "ButtonOK", "OK", QRect(220, 52, 80, 26));
  EditExt->onEnter = [this] { ButtonOK->setFocus(); };
  QObject::connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  QObject::connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  if (owner) centreOn(owner); else centreOnScreen();
}

QString TFormArchiw::extension() const { return EditExt->text(); }

void TFormArchiw::ButtonOKClick() {
  QString text = EditExt->text().trimmed();
  if (!text.startsWith('.')) text.prepend('.');
  if (!allowedArchiveExtension(text.toStdString())) {
    ui_.showMessage(badArchiveExtension());
    EditExt->setFocus();
    return;
  }
  closeWith(ModalResult::OK);
}

void TFormArchiw::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

}  // namespace tarvo::hubra
