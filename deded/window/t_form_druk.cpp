#include "deded/window/t_form_druk.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "deded/engine/results_values.h"
#include "deded/window/radio_group.h"
#include "deded/window/small_dialogs.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

const char* const kSlotNames[5] = {"Pierwszy", "Drugi", "Trzeci", "Czwarty", "Piąty"};

}  // namespace

TFormDruk::TFormDruk(const Settings& settings, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Drukuj");
  setClientSize(396, 342);
  applySectionDialogColour(*this, settings);
  auto* printer = named(new QGroupBox(QString::fromUtf8(" Drukarka "), this), "GroupBoxDrukarka", {8, 8, 180, 80});
  SpeedButtonKonfig = blueLink(printer, "SpeedButtonKonfig", "Konfiguracja", {10, 20, 120, 24});
  CheckBoxDoPliku = named(new QCheckBox(QString::fromUtf8("Zapis do pliku"), printer), "CheckBoxDoPliku",
                          {10, 50, 160, 22});
  connect(SpeedButtonKonfig, &QToolButton::clicked, this, [this] {
    if (onConfigure) onConfigure();
  });

  auto* margins = named(new QGroupBox(QString::fromUtf8(" Marginesy [mm]"), this), "GroupBoxMarginesy",
                        {200, 8, 188, 80});
  QFont big = font();
  big.setPixelSize(17);
  auto makeEdit = [&](const char* caption, const char* name, const char* upName, int x, const char* text,
                      UpDown*& upDown) {
    named(new QLabel(QString::fromUtf8(caption), margins), "", {x, 18, 60, 18});
    auto* edit = named(new NumericEdit(margins), name, {x, 38, 52, 28});
    edit->setFont(big);
    edit->setText(text);
    edit->setKeyPressHandler([this, edit](char& key) { marginKeyPress(edit, key); });
    upDown = named(new UpDown(margins), upName, {x + 52, 38, 18, 28});
    upDown->setClickHandler([this, edit](UpDownButton b) { marginStep(edit, b == UpDownButton::Up); });
    return edit;
  };
  EditGorny = makeEdit("Górny", "EditGorny", "UpDownGorny", 10, "10", UpDownGorny);
  EditLewy = makeEdit("Lewy", "EditLewy", "UpDownLewy", 100, "25", UpDownLewy);

  named(new QLabel(QString::fromUtf8("Liczba rysunków na"), this), "Label1", {8, 96, 140, 18});
  RadioGroupLiczba = named(new RadioGroup(this), "RadioGroupLiczba", {8, 114, 120, 130});
  RadioGroupLiczba->setTitle(QString::fromUtf8(" stronie "));
  RadioGroupLiczba->setItems({"Dwa", "Trzy", "Cztery", QString::fromUtf8("Pięć")});
  RadioGroupLiczba->setClickHandler([this] { RadioGroupLiczbaClick(); });
  RadioGroupRysunek = named(new RadioGroup(this), "RadioGroupRysunek", {136, 96, 110, 148});
  RadioGroupRysunek->setTitle(QString::fromUtf8(" Rysunek "));
  RadioGroupParam = named(new RadioGroup(this), "RadioGroupParam", {252, 96, 138, 110});
  RadioGroupParam->setTitle(QString::fromUtf8(" Parametry "));
  RadioGroupParam->setItems({"Statyki", "Wymiarowania", "Geometryczne"});

  SpeedButtonDrStrone = blueLink(this, "SpeedButtonDrStrone", "Drukuj niekompletną stronę", {8, 256, 220, 24});
  SpeedButtonAnuluj = blueLink(this, "SpeedButtonAnuluj", "Anuluj", {8, 300, 80, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {290, 296, 96, 34});
  connect(SpeedButtonDrStrone, &QToolButton::clicked, this, [this] { LabelDrStroneClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

void TFormDruk::RadioGroupLiczbaClick() {
  QStringList names;
  for (int k = 0; k < RadioGroupLiczba->itemIndex() + 2; ++k) names << QString::fromUtf8(kSlotNames[k]);
  RadioGroupRysunek->setItems(names);
  RadioGroupRysunek->setItemIndex(0);
}

void TFormDruk::marginKeyPress(NumericEdit* edit, char& key) {
  const bool enter = key == '\r';
  if (!(std::isdigit(static_cast<unsigned char>(key)) || key == ',' || key == '.' || key == '\b' || enter)) {
    key = '\0';
    QApplication::beep();
    return;
  }
  if (!enter) return;
  key = '\0';
  const QString text = edit->text();
  if (text.isEmpty() || (text.size() == 1 && text < "6")) edit->setText("6");
  if (edit == EditGorny) EditLewy->setFocus();
  else ButtonOK->setFocus();
}

void TFormDruk::marginStep(NumericEdit* edit, bool up) {
  edit->setText(QString::fromStdString(stepMarginText(edit->text().toStdString(), up)));
}

void TFormDruk::LabelDrStroneClick() {
  endPageNow_ = true;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo::deded
