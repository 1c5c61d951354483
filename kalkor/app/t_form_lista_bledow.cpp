#include "kalkor/app/t_form_lista_bledow.h"

#include <QApplication>
#include <QClipboard>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// The button text stays readable on whatever colour the user chose.
void contrastButtonText(QWidget* button, const QColor& background) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, background.lightness() < 128 ? clWhite : clBlack);
  button->setPalette(p);
}

}  // namespace

TFormListaBledow::TFormListaBledow(const Settings& settings, QWidget* owner, const std::vector<std::int32_t>& bars)
    : TarvoDialog(owner) {
  setWindowTitle("Belki");
  setClientSize(190, 262);
  ListBox = named(new QListWidget(this), "ListBox", {8, 8, 174, 206});
  SpeedButtonSchowek = linkButton(this, "SpeedButtonSchowek", "Schowek");
  SpeedButtonSchowek->setGeometry(8, 224, 80, 28);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {102, 224, 80, 28});
  for (std::int32_t bar : bars) ListBox->addItem(QString::number(bar));
  connect(SpeedButtonSchowek, &QToolButton::clicked, this, [this] { SpeedButtonSchowekClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  FormCreate(settings);
  if (owner) centreOn(owner);
}

// Colour as the main window. The list's own fallback, the inactive-caption
// text colour, is black on a default desktop and hid the "Schowek" link, so
// the system face colour stands in for it.
void TFormListaBledow::FormCreate(const Settings& settings) {
  const std::string kind = readSettingText(settings, setup_key::kZuzadozo, "Kolor");
  const QColor colour = kind == "2" ? dialogColourOf(readDialogColour(settings)) : clBtnFace;
  setFormColour(colour);
  contrastButtonText(SpeedButtonSchowek, colour);
}

void TFormListaBledow::SpeedButtonSchowekClick() {
  QString text;
  for (int i = 0; i < ListBox->count(); ++i) text += ListBox->item(i)->text() + "\r\n";
  QApplication::clipboard()->setText(text);
  closeWith(ModalResult::OK);
}

void TFormListaBledow::ButtonOKClick() { closeWith(ModalResult::OK); }

}  // namespace tarvo
