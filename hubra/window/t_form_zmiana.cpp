#include "hubra/window/t_form_zmiana.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "hubra/core/job_names.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

TFormZmiana::TFormZmiana(const QString& oldName, UserInterface& ui, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner), ui_(ui) {
  setWindowTitle("Zmiana nazwy zadania");
  setClientSize(284, 116);
  if (settings) applyDialogColour(*settings);
  EditStare = named(new QLineEdit(oldName, this), "EditStare", QRect(12, 10, 260, 24));
  EditStare->setReadOnly(true);
  Label1 = named(new QLabel("nowa nazwa", this), "Label1", QRect(12, 38, 260, 18));
  EditNowe = named(new EnterAware<QLineEdit>(this), "EditNowe", QRect(12, 56, 260, 24));
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", QRect(102, 86, 80, 26));
  ButtonOK = namedButton(this, "ButtonOK", "OK", QRect(192, 86, 80, 26));
  EditNowe->onEnter = [this] { ButtonOKClick(); };
  QObject::connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  QObject::connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  if (owner) centreOn(owner); else centreOnScreen();
}

void TFormZmiana::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormZmiana::FormActivate() {
  EditNowe->setText(EditStare->text() + "1");
  EditNowe->setFocus();
}

QString TFormZmiana::newName() const { return EditNowe->text(); }

void TFormZmiana::ButtonOKClick() {
  const std::string name = EditNowe->text().toStdString();
  if (!name.empty()) {
    if (auto bad = checkJobName(name)) {
      ui_.showMessage(*bad);
      EditNowe->setFocus();
      return;
    }
  }
  closeWith(ModalResult::OK);
}

void TFormZmiana::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

}  // namespace tarvo::hubra
