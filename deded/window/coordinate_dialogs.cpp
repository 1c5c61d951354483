#include "deded/window/coordinate_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

QString text(double value, const char* unit) {
  return QString::fromStdString(FormatValue(kAutomaticDecimals, unit, value));
}

void setCaptionColour(QToolButton* button, const QColor& colour) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, colour);
  button->setPalette(p);
}

// Digits, the marks and the minus sign; an empty text on Enter is `empty`.
void filterCoordinateKey(NumericEdit* edit, char& key, const char* empty) {
  filterNumericKeyWithBeep(kSectionSignedRealKeys, key);
  if (key == kEnterKey && edit->text().trimmed().isEmpty()) edit->setText(empty);
}

}  // namespace

QString wholeNumberText(const QString& text) {
  if (text.trimmed().isEmpty()) return "1";
  QString kept;
  for (QChar c : text)
    if (c.isDigit() || c == ',' || c == '-' || c == '.') kept += c;
  if (kept.startsWith("0.") || kept.startsWith("0,") || kept.startsWith('.') || kept.startsWith(',')) return "1";
  const int point = kept.indexOf('.');
  return kept.left(point >= 0 ? point : kept.indexOf(','));
}

TFormWpisz::TFormWpisz(const Settings& settings, EntryMode mode, EntryAxes axes, TypedPoint preset, QWidget* owner)
    : TarvoDialog(owner) {
  setWindowTitle(QString::fromUtf8("Współrzędne punktów konturu"));
  setClientSize(330, 150);
  applySectionDialogColour(*this, settings);
  SpeedButtonX = blueLink(this, "SpeedButtonX", "X", {10, 14, 30, 24});
  SpeedButtonY = blueLink(this, "SpeedButtonY", "Y", {10, 48, 30, 24});
  SpeedButtonX->setToolTip("Zerowanie");
  SpeedButtonY->setToolTip("Zerowanie");
  EditX = named(new NumericEdit(this), "EditX", {44, 14, 100, 24});
  EditY = named(new NumericEdit(this), "EditY", {44, 48, 100, 24});
  RadioGroupSposob = named(new RadioGroup(this), "RadioGroupSposob", {160, 6, 160, 60});
  RadioGroupSposob->setTitle(QString::fromUtf8(" Sposób "));
  RadioGroupSposob->setItems({QString::fromUtf8("Główny"), QString::fromUtf8("Względny")});
  RadioGroupSposob->setItemIndex(static_cast<int>(mode));
  RadioGroupUklad = named(new RadioGroup(this), "RadioGroupUklad", {160, 70, 160, 60});
  RadioGroupUklad->setTitle(QString::fromUtf8(" Układ "));
  RadioGroupUklad->setItems({"X - 0 - Y", "Biegunowy"});
  RadioGroupUklad->setItemIndex(static_cast<int>(axes));
  RadioGroupSposob->setClickHandler([this] { groupsChanged(); });
  RadioGroupUklad->setClickHandler([this] { groupsChanged(); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {10, 110, 70, 28});
  // Enter in EditY puts the focus here, and a further Enter confirms.
  ButtonOK->setAutoDefault(true);
  SpeedButtonAnuluj = blueLink(this, "SpeedButtonAnuluj", "Anuluj", {84, 112, 70, 24});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(SpeedButtonX, &QToolButton::clicked, this, [this] { EditX->setText("0 mm"); });
  connect(SpeedButtonY, &QToolButton::clicked, this,
          [this] { EditY->setText(QString::fromUtf8(this->axes() == EntryAxes::Polar ? "0°" : "0 mm")); });
  EditX->setKeyPressHandler([this](char& key) {
    filterCoordinateKey(EditX, key, "1");
    if (key == kEnterKey) key = 0, EditY->setFocus();
  });
  EditY->setKeyPressHandler([this](char& key) {
    filterCoordinateKey(EditY, key, "1");
    if (key == kEnterKey) key = 0, ButtonOK->setFocus();
  });
  EditX->setText(text(preset.first, " mm"));
  EditY->setText(text(preset.second, " mm"));
  groupsChanged();
}

EntryMode TFormWpisz::mode() const { return static_cast<EntryMode>(RadioGroupSposob->itemIndex()); }
EntryAxes TFormWpisz::axes() const { return static_cast<EntryAxes>(RadioGroupUklad->itemIndex()); }

TypedPoint TFormWpisz::typed() const {
  return {ParseReal(EditX->text().toStdString()), ParseReal(EditY->text().toStdString())};
}

void TFormWpisz::groupsChanged() {
  const bool relative = mode() == EntryMode::Relative;
  const double y = ParseReal(EditY->text().toStdString());
  if (axes() == EntryAxes::Polar) {
    SpeedButtonX->setText(relative ? "dR" : "R");
    SpeedButtonY->setText(QString::fromUtf8("Kąt"));
    EditY->setText(text(y, "°"));
  } else {
    SpeedButtonX->setText(relative ? "dX" : "X");
    SpeedButtonY->setText(relative ? "dY" : "Y");
    EditY->setText(text(y, " mm"));
  }
}

TFormDodaj::TFormDodaj(const Settings& settings, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Zmiana");
  setClientSize(240, 90);
  applySectionDialogColour(*this, settings);
  Label1 = named(new QLabel(this), "Label1", {10, 10, 60, 20});
  Edit1 = named(new NumericEdit(this), "Edit1", {70, 8, 100, 24});
  UpDown1 = named(new UpDown(this), "UpDown1", {170, 8, 17, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {10, 52, 70, 28});
  ButtonOK->setAutoDefault(false);
  SpeedButtonAnuluj = blueLink(this, "SpeedButtonAnuluj", "Anuluj", {100, 54, 70, 24});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  Edit1->setKeyPressHandler([this](char& key) {
    filterCoordinateKey(Edit1, key, "0");
    if (key == kEnterKey) key = 0, closeWith(ModalResult::OK);
  });
  UpDown1->setClickHandler([this](UpDownButton b) {
    const QString whole = wholeNumberText(Edit1->text());
    Edit1->setText(QString::number(whole.toInt() + (b == UpDownButton::Up ? 1 : -1)));
  });
}

TFormOdczyt::TFormOdczyt(const Settings& settings, bool single, double meanX, double meanY, QWidget* owner)
    : TarvoDialog(owner), settings_(settings) {
  setWindowTitle(QString::fromUtf8("Zmiana współrzędnych"));
  setClientSize(200, 150);
  applySectionDialogColour(*this, settings);
  SpeedButtonWspX = blueLink(this, "SpeedButtonWspX", single ? "Nowa wsp.X" : "Wspólna wsp.X", {10, 8, 180, 24});
  SpeedButtonWspY = blueLink(this, "SpeedButtonWspY", single ? "Nowa wsp.Y" : "Wspólna wsp.Y", {10, 34, 180, 24});
  SpeedButtonDodajX = blueLink(this, "SpeedButtonDodajX", "Dodaj do X", {10, 60, 180, 24});
  SpeedButtonDodajY = blueLink(this, "SpeedButtonDodajY", "Dodaj do Y", {10, 86, 180, 24});
  SpeedButtonAnuluj = blueLink(this, "SpeedButtonAnuluj", "Anuluj", {10, 118, 180, 24});
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(SpeedButtonWspX, &QToolButton::clicked, this, [this, meanX] {
    openValue(SpeedButtonWspX, "Nowa współrzędna X", "", text(meanX, " mm"), CoordinateChange::SetX);
  });
  connect(SpeedButtonWspY, &QToolButton::clicked, this, [this, meanY] {
    openValue(SpeedButtonWspY, "Nowa współrzędna Y", "", text(meanY, " mm"), CoordinateChange::SetY);
  });
  connect(SpeedButtonDodajX, &QToolButton::clicked, this,
          [this] { openValue(SpeedButtonDodajX, "Do współrzędnych X", "dodaj", "10 mm", CoordinateChange::AddX); });
  connect(SpeedButtonDodajY, &QToolButton::clicked, this,
          [this] { openValue(SpeedButtonDodajY, "Do współrzędnych Y", "dodaj", "10 mm", CoordinateChange::AddY); });
}

void TFormOdczyt::openValue(QToolButton* button, const char* caption, const char* label, const QString& preset,
                            CoordinateChange kind) {
  setCaptionColour(button, clPurple);
  TFormDodaj dialog(settings_, this);
  dialog.setWindowTitle(QString::fromUtf8(caption));
  dialog.Label1->setText(QString::fromUtf8(label));
  dialog.Edit1->setText(preset);
  if (dialog.showModalAt(ValuePosition) == ModalResult::OK) {
    kind_ = kind;
    value_ = ParseReal(dialog.Edit1->text().toStdString());
    return closeWith(ModalResult::OK);
  }
  setCaptionColour(button, clBlue);
}

}  // namespace tarvo::deded
