#include "kalkor/app/t_form_lista_bledow.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {
// The fallback of this list: the inactive-caption text colour of a default
// desktop scheme.
const QColor clInactiveCaptionText{0, 0, 0};
}  // namespace

TFormListaBledow::TFormListaBledow(const Settings& settings, QWidget* owner, const std::vector<std::int32_t>& bars)
    : TarvoDialog(owner) {
  setWindowTitle("Belki");
  ListBox = new QListWidget(this);
  ListBox->setObjectName("ListBox");
  SpeedButtonSchowek = linkButton(this, "SpeedButtonSchowek", "Schowek");
  ButtonOK = new QPushButton("OK", this);
  ButtonOK->setObjectName("ButtonOK");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox);
  layout->addWidget(SpeedButtonSchowek);
  layout->addWidget(ButtonOK);
  for (std::int32_t bar : bars) ListBox->addItem(QString::number(bar));
  connect(SpeedButtonSchowek, &QToolButton::clicked, this, [this] { SpeedButtonSchowekClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  FormCreate(settings);
  if (owner) centreOn(owner);
}

void TFormListaBledow::FormCreate(const Settings& settings) {
  const std::string kind = readSettingText(settings, setup_key::kZuzadozo, "Kolor");
  if (kind == "1")
    setFormColour(clBtnFace);
  else if (kind == "2")
    setFormColour(dialogColourOf(readDialogColour(settings)));
  else
    setFormColour(clInactiveCaptionText);
}

void TFormListaBledow::SpeedButtonSchowekClick() {
  QString text;
  for (int i = 0; i < ListBox->count(); ++i) text += ListBox->item(i)->text() + "\r\n";
  QApplication::clipboard()->setText(text);
  closeWith(ModalResult::OK);
}

void TFormListaBledow::ButtonOKClick() { closeWith(ModalResult::OK); }

}  // namespace tarvo
