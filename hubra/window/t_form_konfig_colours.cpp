// The "Kolory" page of TFormKonfig: the two colour maps of result pictures
// and the colour scheme of the windows.

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "hubra/core/job_names.h"
#include "hubra/window/t_form_konfig.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

namespace {

QScrollBar* colourBar(QWidget* parent, const char* name, const char* caption, int y) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setGeometry(196, y, 40, 18);
  auto* bar = named(new QScrollBar(Qt::Horizontal, parent), name, QRect(236, y, 92, 18));
  bar->setRange(0, 255);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  return bar;
}

QColor colourOf(const TColourMapRec& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

void TFormKonfig::buildColoursPage() {
  TabSheetMapy = new QWidget;
  TabSheetMapy->setObjectName("TabSheetMapy");
  PageControlKonfig->addTab(TabSheetMapy, "Kolory");
  QWidget* page = TabSheetMapy;
  RadioButtonMapy = named(new QRadioButton("Mapy", page), "RadioButtonMapy", QRect(8, 8, 70, 20));
  RadioButtonZbrojenie = named(new QRadioButton("Zbrojenie", page), "RadioButtonZbrojenie", QRect(80, 8, 90, 20));
  RadioButtonOkna = named(new QRadioButton("Okna", page), "RadioButtonOkna", QRect(174, 8, 70, 20));
  connect(RadioButtonMapy, &QRadioButton::clicked, this, [this] { RadioButtonMapyClick(); });
  connect(RadioButtonZbrojenie, &QRadioButton::clicked, this, [this] { RadioButtonZbrojenieClick(); });
  connect(RadioButtonOkna, &QRadioButton::clicked, this, [this] { RadioButtonOknaClick(); });

  auto* slotGroup = new QButtonGroup(this);
  for (std::size_t i = 0; i < kColourMapSlots; ++i) {
    const int column = static_cast<int>(i) / 10;
    const int row = static_cast<int>(i) % 10;
    const QRect place(8 + 92 * column, 38 + 32 * row, 44, 22);
    auto* button = named(new QRadioButton(QString::number(i + 1), page),
                         QString("RadioButton%1").arg(i + 1).toLatin1().constData(), place);
    slotGroup->addButton(button);
    slotButtons[i] = button;
    auto* panel = new QFrame(page);
    panel->setObjectName(QString("PanelK%1").arg(i + 1));
    panel->setGeometry(place.right() + 2, place.top(), 36, 22);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    slotPanels[i] = panel;
    const int slot = static_cast<int>(i) + 1;
    connect(button, &QRadioButton::clicked, this, [this, slot] { RadioButtonSlotClick(slot); });
  }
  ScrollBarR = colourBar(page, "ScrollBarR", "R", 40);
  ScrollBarG = colourBar(page, "ScrollBarG", "G", 66);
  ScrollBarB = colourBar(page, "ScrollBarB", "B", 92);
  ScrollBarGray = colourBar(page, "ScrollBarGray", "Szary", 118);
  for (QScrollBar* bar : {ScrollBarR, ScrollBarG, ScrollBarB})
    connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarColourChange(); });
  connect(ScrollBarGray, &QScrollBar::valueChanged, this, [this] { ScrollBarGrayChange(); });

  auto* schemeGroup = new QButtonGroup(this);
  const auto schemeButton = [&](const char* name, const char* caption, int y) {
    auto* b = named(new QToolButton(page), name, QRect(236, y, 92, 26));
    b->setText(QString::fromUtf8(caption));
    b->setCheckable(true);
    schemeGroup->addButton(b);
    return b;
  };
  SpeedButtonStare = schemeButton("SpeedButtonStare", "Stare", 160);
  SpeedButtonNowe = schemeButton("SpeedButtonNowe", "Nowe", 192);
  SpeedButtonWlasne = schemeButton("SpeedButtonWlasne", "Własne", 224);
  connect(SpeedButtonStare, &QToolButton::clicked, this, [this] { SpeedButtonStareClick(); });
  connect(SpeedButtonNowe, &QToolButton::clicked, this, [this] { SpeedButtonNoweClick(); });
  connect(SpeedButtonWlasne, &QToolButton::clicked, this, [this] { SpeedButtonWlasneClick(); });
  ButtonDomyslne = namedButton(page, "ButtonDomyslne", "Kolory domyślne", QRect(196, 290, 132, 28));
  ButtonZapisz = namedButton(page, "ButtonZapisz", "Zapisz", QRect(196, 326, 132, 28));
  connect(ButtonDomyslne, &QPushButton::clicked, this, [this] { ButtonDomyslneClick(); });
  connect(ButtonZapisz, &QPushButton::clicked, this, [this] { ButtonZapiszClick(); });
  paintSlots();
}

void TFormKonfig::TabSheetMapyShow() {
  RadioButtonMapy->setChecked(true);
  RadioButtonMapyClick();
}

std::filesystem::path TFormKonfig::shownMapFile() const {
  return links_.mapFolder / (RadioButtonZbrojenie->isChecked() ? kReinforcementMapFile : kStressMapFile);
}

void TFormKonfig::loadMap(const std::filesystem::path& file) {
  for (QRadioButton* b : slotButtons) b->setEnabled(true);
  for (QToolButton* b : {SpeedButtonStare, SpeedButtonNowe, SpeedButtonWlasne}) b->hide();
  ButtonDomyslne->show();
  ButtonZapisz->show();
  ButtonZapisz->setEnabled(true);
  slots_ = defaultColourMap();
  auto stored = readColourMap(file);
  if (stored)
    slots_ = *stored;
  else if (stored.status().kind() != StatusKind::NotFound)
    showWarning(ui_, "Błędny plik z opisem kolorów", file.string());
  paintSlots();
  showSlot(selectedSlot());
}

void TFormKonfig::RadioButtonMapyClick() { loadMap(shownMapFile()); }

void TFormKonfig::RadioButtonZbrojenieClick() { loadMap(shownMapFile()); }

void TFormKonfig::RadioButtonOknaClick() {
  for (QRadioButton* b : slotButtons) b->setEnabled(false);
  for (QToolButton* b : {SpeedButtonStare, SpeedButtonNowe, SpeedButtonWlasne}) b->show();
  ButtonDomyslne->hide();
  ButtonZapisz->hide();
  switch (storedScheme(settings_)) {
    case WindowScheme::InactiveCaptionText:
      SpeedButtonNowe->setChecked(true);
      break;
    case WindowScheme::Custom:
      SpeedButtonWlasne->setChecked(true);
      break;
    case WindowScheme::Face:
      SpeedButtonStare->setChecked(true);
      break;
  }
  if (SpeedButtonWlasne->isChecked()) SpeedButtonWlasneClick();
}

void TFormKonfig::applyScheme(WindowScheme scheme, const QColor& colour) {
  setFormColour(colour);
  if (links_.applyToLauncher) links_.applyToLauncher(scheme, colour);
}

void TFormKonfig::SpeedButtonStareClick() { applyScheme(WindowScheme::Face, clBtnFace); }

void TFormKonfig::SpeedButtonNoweClick() { applyScheme(WindowScheme::InactiveCaptionText, clInactiveCaptionText); }

void TFormKonfig::SpeedButtonWlasneClick() {
  const QColor stored = storedCustomColour(settings_);
  customColour_ = {static_cast<std::uint8_t>(stored.red()), static_cast<std::uint8_t>(stored.green()),
                   static_cast<std::uint8_t>(stored.blue())};
  customColourSet_ = true;
  showCustomColour();
  applyScheme(WindowScheme::Custom, colourOf(customColour_));
}

void TFormKonfig::showCustomColour() {
  settingScrollBars_ = true;
  ScrollBarR->setValue(customColour_.red);
  ScrollBarG->setValue(customColour_.green);
  ScrollBarB->setValue(customColour_.blue);
  const bool gray = customColour_.red == customColour_.green && customColour_.green == customColour_.blue;
  ScrollBarGray->setValue(gray ? customColour_.red : 255);
  settingScrollBars_ = false;
}

void TFormKonfig::paintSlots() {
  for (std::size_t i = 0; i < kColourMapSlots; ++i) {
    QPalette p = slotPanels[i]->palette();
    p.setColor(QPalette::Window, colourOf(slots_[i]));
    slotPanels[i]->setPalette(p);
  }
}

int TFormKonfig::selectedSlot() const {
  for (std::size_t i = 0; i < kColourMapSlots; ++i)
    if (slotButtons[i]->isChecked()) return static_cast<int>(i) + 1;
  return 1;
}

void TFormKonfig::showSlot(int slot) {
  const TColourMapRec& c = slots_[slot - 1];
  settingScrollBars_ = true;
  ScrollBarR->setValue(c.red);
  ScrollBarG->setValue(c.green);
  ScrollBarB->setValue(c.blue);
  ScrollBarGray->setValue(c.red == c.green && c.green == c.blue ? c.red : 255);
  settingScrollBars_ = false;
}

void TFormKonfig::RadioButtonSlotClick(int slot) {
  slotButtons[slot - 1]->setChecked(true);
  showSlot(slot);
}

void TFormKonfig::ScrollBarColourChange() {
  if (settingScrollBars_) return;
  const TColourMapRec c{static_cast<std::uint8_t>(ScrollBarR->value()), static_cast<std::uint8_t>(ScrollBarG->value()),
                        static_cast<std::uint8_t>(ScrollBarB->value())};
  if (RadioButtonOkna->isChecked() && SpeedButtonWlasne->isChecked()) {
    customColour_ = c;
    customColourSet_ = true;
    applyScheme(WindowScheme::Custom, colourOf(c));
  } else {
    slots_[selectedSlot() - 1] = c;
    paintSlots();
  }
  settingScrollBars_ = true;
  ScrollBarGray->setValue(c.red == c.green && c.green == c.blue ? c.red : 255);
  settingScrollBars_ = false;
}

void TFormKonfig::ScrollBarGrayChange() {
  if (settingScrollBars_) return;
  const int value = ScrollBarGray->value();
  settingScrollBars_ = true;
  ScrollBarR->setValue(value);
  ScrollBarG->setValue(value);
  ScrollBarB->setValue(value);
  settingScrollBars_ = false;
  ScrollBarColourChange();
}

void TFormKonfig::ButtonDomyslneClick() {
  slots_ = defaultColourMap();
  paintSlots();
  showSlot(selectedSlot());
}

void TFormKonfig::ButtonZapiszClick() {
  ButtonZapisz->setEnabled(false);
  const std::filesystem::path file = shownMapFile();
  if (fileSystem().isFile(file) &&
      !ui_.showMessage({std::string(kTitleQuestion), "Plik z opisem kolorów już jest", "Zmienić ustawienia?",
                        std::string(kButtonYes), std::string(kButtonNo)}))
    return;
  if (!writeColourMap(file, slots_).isOk()) showError(ui_, "Nie można zapisać pliku", file.string());
}

}  // namespace tarvo::hubra
