#include "common/ui/resolution_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// The edits take digits only, so the text is a whole number; an empty one
// counts as 0 and is refused as such.
long long sizeOf(const NumericEdit& edit) {
  const QString text = edit.text().trimmed();
  return text.isEmpty() ? 0 : text.toLongLong();
}

}  // namespace

TFormRozdziel::TFormRozdziel(QWidget* owner, UserInterface& ui) : TarvoDialog(owner), ui_(ui) {
  setWindowTitle(QString::fromUtf8("Rozdzielczość"));
  setClientSize(210, 96);
  (new QLabel("Poziomo", this))->setGeometry(8, 10, 70, 18);
  EditPoziom = named(new NumericEdit(this), "EditPoziom", {80, 8, 60, 22});
  (new QLabel("Pionowo", this))->setGeometry(8, 40, 70, 18);
  EditPion = named(new NumericEdit(this), "EditPion", {80, 38, 60, 22});
  for (NumericEdit* edit : {EditPoziom, EditPion})
    edit->setKeyPressHandler([this, edit](char& key) { EditPoziomKeyPress(*edit, key); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {148, 8, 56, 26});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {148, 40, 56, 26});
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  ButtonOK->setDefault(true);
}

void TFormRozdziel::EditPoziomKeyPress(NumericEdit&, char& key) {
  filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
  if (key != kEnterKey) return;
  key = '\0';
  ButtonOK->setFocus();
}

void TFormRozdziel::ButtonOKClick() {
  struct Check {
    NumericEdit* edit;
    bool fails;
    std::string text;
    const char* reset;
  };
  const long long width = sizeOf(*EditPoziom), height = sizeOf(*EditPion);
  const Check checks[] = {
      {EditPoziom, width > kLargestPictureWidth, "Rozdzielczość większa od 6000", "6000"},
      {EditPoziom, width == 0, "Rozdzielczość nie może być zerem", "1600"},
      {EditPion, height > kLargestPictureHeight, tallMessage, "4000"},
      {EditPion, height == 0, "Rozdzielczość nie może być zerem", "1200"},
  };
  for (const Check& check : checks) {
    if (!check.fails) continue;
    showWarning(ui_, check.text);
    check.edit->setText(check.reset);
    return;
  }
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
