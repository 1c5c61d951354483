#include "common/ui/view_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

QLineEdit* edit(QWidget* parent, const char* name, const char* label, int top) {
  auto* caption = new QLabel(QString::fromUtf8(label), parent);
  caption->setGeometry(12, top + 2, 90, 20);
  return named(new QLineEdit("0°", parent), name, {104, top, 80, 24});
}

// A button that closes the dialog with `result`.
QPushButton* button(TarvoDialog* dialog, const char* name, const char* caption, QRect at, ModalResult result) {
  auto* b = namedButton(dialog, name, caption, at);
  QObject::connect(b, &QPushButton::clicked, dialog, [dialog, result] { dialog->closeWith(result); });
  return b;
}

}  // namespace

TFormWokol::TFormWokol(QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Obroty");
  setClientSize(200, 140);
  EditX = edit(this, "EditX", "Wokół X", 10);
  EditY = edit(this, "EditY", "Wokół Y", 40);
  EditZ = edit(this, "EditZ", "Wokół Z", 70);
  ButtonAnuluj = button(this, "ButtonAnuluj", "Anuluj", {12, 104, 84, 28}, ModalResult::Cancel);
  ButtonOK = button(this, "ButtonOK", "OK", {104, 104, 84, 28}, ModalResult::OK);
}

double TFormWokol::angle(int axis) const {
  const QLineEdit* e = axis == 1 ? EditX : axis == 2 ? EditY : EditZ;
  return ParseReal(e->text().toStdString());
}

TFormObszar::TFormObszar(QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Obszar roboczy");
  setClientSize(220, 110);
  auto* caption = new QLabel(QString::fromUtf8("Wypełnienie"), this);
  caption->setGeometry(12, 12, 90, 20);
  EditObszar = named(new QLineEdit(this), "EditObszar", {110, 10, 96, 24});
  CheckBoxAll = named(new QCheckBox("Dla wszystkich", this), "CheckBoxAll", {12, 42, 190, 22});
  ButtonAnuluj = button(this, "ButtonAnuluj", "Anuluj", {12, 74, 90, 28}, ModalResult::Cancel);
  ButtonOK = button(this, "ButtonOK", "OK", {116, 74, 90, 28}, ModalResult::OK);
}

}  // namespace tarvo
