// The "Drukarka" page's actions and the "Ekran" page of TFormKonfig: the two
// test pages, the printer setup, and the screen colours with their preview.

#include <QCheckBox>
#include <QEvent>
#include <QTabWidget>
#include <QFrame>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "hubra/window/konfig_preview.h"
#include "hubra/window/t_form_konfig.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/print_surface.h"

namespace tarvo::hubra {

namespace {

struct NamedColour {
  const char* name;
  const char* caption;
  const QColor& colour;
};

const NamedColour kBackgrounds[8] = {
    {"RadioButtonBia", "Biały", clWhite},   {"RadioButtonZie", "Zielony", clGreen},
    {"RadioButtonOli", "Oliwkowy", clOlive}, {"RadioButtonSzi", "Morski", clTeal},
    {"RadioButtonSza", "Szary", clGray},     {"RadioButtonGra", "Granatowy", clNavy},
    {"RadioButtonBra", "Brązowy", clMaroon}, {"RadioButtonCza", "Czarny", clBlack}};
const QColor* const kCrossHairs[8] = {&clBlack, &clMaroon, &clGreen, &clOlive, &clNavy, &clPurple, &clGray, &clSilver};
const QColor* const kUnderlays[16] = {&clBlack, &clMaroon, &clGreen,  &clOlive,   &clNavy, &clPurple,
                                      &clTeal,  &clGray,   &clSilver, &clRed,     &clLime, &clYellow,
                                      &clBlue,  &clFuchsia, &clAqua,  &clWhite};

QFrame* colourPanel(QWidget* parent, const QString& name, const QRect& place, const QColor& colour) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setGeometry(place);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, colour);
  panel->setPalette(p);
  panel->setAutoFillBackground(true);
  return panel;
}

// A panel that selects its radio button when clicked.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> click) : QObject(parent), click_(std::move(click)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) click_();
    return false;
  }

 private:
  std::function<void()> click_;
};

void onPanelClick(QFrame* panel, std::function<void()> click) {
  panel->installEventFilter(new ClickFilter(panel, std::move(click)));
}

int checkedOf(const auto& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

}  // namespace

void TFormKonfig::buildScreenPage() {
  TabSheetEkran = new QWidget;
  TabSheetEkran->setObjectName("TabSheetEkran");
  PageControlKonfig->addTab(TabSheetEkran, "Ekran");
  QWidget* page = TabSheetEkran;
  auto* background = named(new QGroupBox(QString::fromUtf8(" Kolor tła "), page), "GroupBoxTlo", QRect(8, 8, 150, 222));
  for (int i = 0; i < 8; ++i) {
    auto* button = named(new QRadioButton(QString::fromUtf8(kBackgrounds[i].caption), background),
                         kBackgrounds[i].name, QRect(10, 22 + 25 * i, 96, 20));
    backgroundButtons[i] = button;
    backgroundPanels[i] = colourPanel(background, QString("Panel%1").arg(4 + i), QRect(110, 22 + 25 * i, 28, 20),
                                      kBackgrounds[i].colour);
    connect(button, &QRadioButton::clicked, this, [this] { PaintBox1Paint(); });
    onPanelClick(backgroundPanels[i], [this, i] { selectBackground(i); });
  }
  auto* cross = named(new QGroupBox(QString::fromUtf8(" Kolor krzyża "), page), "GroupBoxKrzyz", QRect(166, 8, 162, 74));
  for (int i = 0; i < 8; ++i) {
    auto* button = named(new QRadioButton(QString::number(i + 1), cross),
                         QString("RadioButtonK%1").arg(i + 1).toLatin1().constData(),
                         QRect(8 + 38 * (i % 4), 22 + 24 * (i / 4), 36, 20));
    crossHairButtons[i] = button;
    connect(button, &QRadioButton::clicked, this, [this] { PaintBox1Paint(); });
  }
  auto* underlay = named(new QGroupBox(QString::fromUtf8(" Podkład CAD "), page), "GroupBoxCad", QRect(166, 88, 162, 118));
  for (int i = 0; i < 16; ++i) {
    const QRect place(8 + 38 * (i % 4), 22 + 24 * (i / 4), 16, 20);
    auto* button = named(new QRadioButton(underlay), QString("RadioButtonCad%1").arg(i + 1).toLatin1().constData(),
                         place);
    underlayButtons[i] = button;
    underlayPanels[i] = colourPanel(underlay, QString("Panel%1").arg(12 + i),
                                    QRect(place.right() + 2, place.top() + 2, 16, 16), *kUnderlays[i]);
    connect(button, &QRadioButton::clicked, this, [this] { PaintBox1Paint(); });
    onPanelClick(underlayPanels[i], [this, i] { selectUnderlay(i + 1); });
  }
  CheckBoxCiagla = named(new QCheckBox(QString::fromUtf8("Ciągła linia"), page), "CheckBoxCiagla",
                         QRect(172, 210, 150, 20));
  connect(CheckBoxCiagla, &QCheckBox::clicked, this, [this] { PaintBox1Paint(); });
  CheckBoxDouble = named(new QCheckBox("Dwa monitory", page), "CheckBoxDouble", QRect(8, 238, 150, 20));
  PaintBox1 = named(new KonfigPreview(page), "PaintBox1", QRect(60, 266, 210, 100));
}

void TFormKonfig::selectBackground(int index) {
  backgroundButtons[index]->setChecked(true);
  PaintBox1Paint();
}

void TFormKonfig::selectUnderlay(int index) {
  underlayButtons[index - 1]->setChecked(true);
  PaintBox1Paint();
}

int TFormKonfig::backgroundIndex() const { return checkedOf(backgroundButtons); }

int TFormKonfig::CrossHairColourIndex() const { return checkedOf(crossHairButtons); }

int TFormKonfig::underlayIndex() const { return checkedOf(underlayButtons) + 1; }

void TFormKonfig::PaintBox1Paint() {
  PreviewLook look;
  look.background = kBackgrounds[backgroundIndex()].colour;
  look.crossHair = *kCrossHairs[CrossHairColourIndex()];
  look.underlay = *kUnderlays[underlayIndex() - 1];
  look.continuousUnderlay = CheckBoxCiagla->isChecked();
  PaintBox1->repaintWith(look);
}

void TFormKonfig::DrawCrossHair(QPoint at) { PaintBox1->drawCrossHair(at); }

QImage TFormKonfig::previewImage() const { return PaintBox1->shown(); }

void TFormKonfig::CheckBoxKolorowaClick() {
  CheckBoxWyjatek->setEnabled(!CheckBoxKolorowa->isChecked());
  if (CheckBoxKolorowa->isChecked()) CheckBoxWyjatek->setChecked(false);
}

void TFormKonfig::CheckBoxWyjatekClick() {
  CheckBoxKolorowa->setEnabled(!CheckBoxWyjatek->isChecked());
  if (CheckBoxWyjatek->isChecked()) CheckBoxKolorowa->setChecked(false);
}

void TFormKonfig::SpeedButtonA4Click() {
  EditSzer->setText("210");
  EditWys->setText("297");
}

void TFormKonfig::SpeedButtonA3Click() {
  EditSzer->setText("297");
  EditWys->setText("420");
}

void TFormKonfig::ButtonInfoClick() {
  QPrinter printer;
  QPageSetupDialog dialog(&printer, this);
  dialog.exec();
}

std::unique_ptr<PrintSurface> TFormKonfig::startPrint(QPushButton* button) {
  button->setEnabled(false);
  std::unique_ptr<PrintSurface> surface = links_.printer ? links_.printer() : nullptr;
  if (surface && surface->begin()) return surface;
  showError(ui_, "Nie można drukować", surface ? surface->printerName() : std::string());
  button->setEnabled(true);
  return nullptr;
}

void TFormKonfig::ButtonDrukClick() {
  auto surface = startPrint(ButtonDruk);
  if (!surface) return;
  Canvas& canvas = surface->canvas();
  const QSize page = surface->pageSize();
  canvas.setPen(clBlack, 1);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.rectangle(0, 0, page.width(), page.height());
  const auto centred = [&](int y, const char* utf8) { canvas.text((page.width() - canvas.textWidth(utf8)) / 2, y, utf8); };
  centred(100, "Dostępne pole drukowania");
  centred(200, "Zmierz marginesy i wprowadź je do konfiguracji");
  surface->end();
}

void TFormKonfig::ButtonKwadratClick() {
  auto surface = startPrint(ButtonKwadrat);
  if (!surface) return;
  Canvas& canvas = surface->canvas();
  const double s = printScaleOf(EditSkala->text().toStdString());
  const double l = konfigNumberOf(EditLewy->text().toStdString(), kMarginNumber);
  const double g = konfigNumberOf(EditGorny->text().toStdString(), kMarginNumber);
  const double w = surface->pageSize().width();
  const auto px = [&](double mm) { return static_cast<int>(std::lround(mm * w / s)); };
  canvas.setPen(clBlack, 1);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.rectangle(px(l), px(g), px(l + 100), px(g + 100));
  const char* note = "Zmierz bok kwadratu (100 mm) i skoryguj mnożnik skali";
  canvas.text(static_cast<int>(std::lround((l + 100) * w / s / 2)) - canvas.textWidth(note) / 2, 200, note);
  surface->end();
}

}  // namespace tarvo::hubra
