#include "common/ui/figure_page_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/core/page_layout.h"
#include "common/ui/numeric_keys.h"
#include "common/ui/page_dialog_controls.h"
#include "common/ui/page_layout_dialog.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// A job whose fill factor was never set draws at this one.
constexpr double kDefaultFill = 0.85;

int step(UpDownButton b) { return b == UpDownButton::Up ? 1 : -1; }

}  // namespace

FigurePositionGroup::FigurePositionGroup(const QString& title, int columns, QWidget* parent)
    : QGroupBox(title, parent), columns_(columns) {}

void FigurePositionGroup::setItems(const std::vector<std::string>& items) {
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  const int columnWidth = (width() - 16) / columns_;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(QString::fromStdString(items[i]), this);
    const int column = static_cast<int>(i) % columns_, row = static_cast<int>(i) / columns_;
    b->setGeometry(8 + column * columnWidth, 20 + row * 22, columnWidth - 4, 20);
    b->show();
    buttons_.push_back(b);
  }
}

int FigurePositionGroup::itemIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void FigurePositionGroup::setItemIndex(int index) {
  if (index >= 0 && index < count()) buttons_[index]->setChecked(true);
}

TFormDrukuj::TFormDrukuj(FigurePageContext& context, QWidget* owner) : TarvoDialog(owner), c_(context) {
  setWindowTitle(utf8("Rysunek"));
  setClientSize(440, 340);
  auto* printer = named(new QGroupBox(utf8(" Drukarka "), this), "GroupBoxDrukarka", {8, 4, 200, 80});
  SpeedButtonKonfig = named(new QToolButton(printer), "SpeedButtonKonfig", {8, 20, 184, 24});
  SpeedButtonKonfig->setText(utf8("Wybór drukarki"));
  CheckBoxPlik = named(new QCheckBox(utf8("Zapis do pliku"), printer), "CheckBoxPlik", {8, 52, 184, 20});

  auto* margins = named(new QGroupBox(utf8(" Marginesy "), this), "GroupBoxMarginesy", {216, 4, 216, 80});
  namedLabel(margins, "LabelGorny", "Górny", {8, 22, 50, 20});
  EditGorny = numberEdit(margins, "EditGorny", "Wielkość górnego marginesu", {60, 20, 72, 24});
  UpDownGorny = named(new UpDown(margins), "UpDownGorny", {132, 20, 16, 24});
  namedLabel(margins, "LabelLewy", "Lewy", {8, 52, 50, 20});
  EditLewy = numberEdit(margins, "EditLewy", "Wielkość lewego marginesu", {60, 50, 72, 24});
  UpDownLewy = named(new UpDown(margins), "UpDownLewy", {132, 50, 16, 24});

  GroupBoxFormat = named(new QGroupBox(utf8(" Format rysunku "), this), "GroupBoxFormat", {8, 90, 424, 114});
  ComboBoxFormat = named(new QComboBox(GroupBoxFormat), "ComboBoxFormat", {8, 22, 80, 24});
  for (const char* item : {"A5", "A4", "A3", "A2", "A1", "Inny"}) ComboBoxFormat->addItem(utf8(item));
  CheckBoxPion = named(new QCheckBox(utf8("Pionowo"), GroupBoxFormat), "CheckBoxPion", {100, 24, 100, 20});
  LabelWys = namedLabel(GroupBoxFormat, "LabelWys", "Wys.", {216, 24, 40, 20});
  EditWys = numberEdit(GroupBoxFormat, "EditWys", "Wysokość pojedynczego rysunku", {258, 22, 72, 24});
  UpDownWys = named(new UpDown(GroupBoxFormat), "UpDownWys", {330, 22, 16, 24});
  LabelSzer = namedLabel(GroupBoxFormat, "LabelSzer", "Szer.", {216, 54, 40, 20});
  EditSzer = numberEdit(GroupBoxFormat, "EditSzer", "Szerokość pojedynczego rysunku", {258, 52, 72, 24});
  UpDownSzer = named(new UpDown(GroupBoxFormat), "UpDownSzer", {330, 52, 16, 24});
  CheckBoxSkala =
      named(new QCheckBox(utf8("Skala normowa"), GroupBoxFormat), "CheckBoxSkala", {8, 84, 130, 20});
  namedLabel(GroupBoxFormat, "LabelSkala", "1:", {144, 84, 16, 20});
  EditSkala = numberEdit(GroupBoxFormat, "EditSkala", "Stopień zmniejszenia modelu", {162, 82, 72, 24});
  UpDownSkala = named(new UpDown(GroupBoxFormat), "UpDownSkala", {234, 82, 16, 24});

  RadioGroupPolozenie = named(new FigurePositionGroup(utf8(" Położenie rysunku na stronie "), 4, this),
                              "RadioGroupPolozenie", {8, 210, 424, 50});
  RadioGroupPolozenie->setItems({"Góra"});
  CheckBoxNie =
      named(new QCheckBox(utf8("Nie pokazuj więcej tego okna"), this), "CheckBoxNie", {8, 268, 260, 20});

  ButtonOK = namedButton(this, "ButtonOK", "OK", {8, 300, 80, 28});
  ButtonOK->setToolTip(utf8("Zamykanie okna i przejście do drukowania"));
  LabelDrukuj = linkButton(this, "LabelDrukuj", utf8("Drukuj niekompletną stronę"));
  LabelDrukuj->setGeometry(96, 300, 180, 28);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {284, 300, 80, 28});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {372, 300, 28, 28});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));
  for (QPushButton* b : {ButtonOK, SpeedButtonAnuluj}) b->setAutoDefault(false);

  auto keys = [this](NumericEdit* edit, std::function<void()> enter) {
    edit->setKeyPressHandler([this, enter = std::move(enter)](char& key) {
      if (key == kEnterKey) {
        enter();
        ButtonOK->setFocus();
        key = '\0';
        return;
      }
      filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
    });
  };
  keys(EditGorny, [this] { marginEntered(EditGorny, c_.printer.marginTop, 0); });
  keys(EditLewy, [this] { marginEntered(EditLewy, c_.printer.marginLeft, 0); });
  keys(EditWys, [this] { sizeEntered(EditWys, 0); });
  keys(EditSzer, [this] { sizeEntered(EditSzer, 0); });
  keys(EditSkala, [this] { scaleEntered(0); });
  UpDownGorny->setClickHandler([this](UpDownButton b) { UpDownGornyClick(b); });
  UpDownLewy->setClickHandler([this](UpDownButton b) { UpDownLewyClick(b); });
  UpDownWys->setClickHandler([this](UpDownButton b) { UpDownWysClick(b); });
  UpDownSzer->setClickHandler([this](UpDownButton b) { UpDownSzerClick(b); });
  UpDownSkala->setClickHandler([this](UpDownButton b) { UpDownSkalaClick(b); });
  SpeedButtonKonfig->setEnabled(static_cast<bool>(c_.choosePrinter));
  connect(SpeedButtonKonfig, &QToolButton::clicked, this, [this] { LabelKonfigClick(); });
  connect(CheckBoxSkala, &QCheckBox::clicked, this, [this] { CheckBoxSkalaClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(LabelDrukuj, &QToolButton::clicked, this, [this] { LabelDrukujClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });

  FormCreate();
  // Only a change after the opening recomputes the page.
  connect(ComboBoxFormat, &QComboBox::currentIndexChanged, this, [this] { ComboBoxFormatChange(); });
}

void TFormDrukuj::FormCreate() {
  if (c_.settings) applyDialogColour(*c_.settings);
  const TJobHeaderRec& h = c_.header;
  CheckBoxPlik->setChecked(h.drawingsToFile != 0);
  EditGorny->setText(millimetres(h.topMargin != 0 ? h.topMargin : c_.printer.marginTop));
  EditLewy->setText(millimetres(h.leftMargin != 0 ? h.leftMargin : c_.printer.marginLeft));
  ComboBoxFormat->setCurrentIndex(std::min<int>(h.paperFormat, kFormatOther));
  CheckBoxPion->setChecked(h.portrait != 0);
  if (h.drawingHeight <= 0 || h.drawingWidth <= 0) {
    sizeFromFormat();
  } else {
    EditWys->setText(millimetres(std::max(h.drawingHeight, kSmallestFigureSideMm)));
    EditSzer->setText(millimetres(std::max(h.drawingWidth, kSmallestFigureSideMm)));
  }
  computeMinimumScale();
  rebuildPositions();
  enableSizeControls();
  CheckBoxSkala->setChecked(h.standardScale != 0);
  if (CheckBoxSkala->isChecked()) CheckBoxSkalaClick();
  RadioGroupPolozenie->setItemIndex(std::min(c_.figuresOnPage, RadioGroupPolozenie->count() - 1));
  // A begun page keeps the format its first figure was printed in.
  GroupBoxFormat->setEnabled(c_.figuresOnPage == 0);
}

void TFormDrukuj::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormDrukuj::FormActivate() {
  if (c_.prompterOn && c_.showPrompter) c_.showPrompter(1);
}

void TFormDrukuj::SpeedButtonHelpClick() {
  if (c_.showPrompter) c_.showPrompter(2);
}

bool TFormDrukuj::customFormat() const { return ComboBoxFormat->currentIndex() == kFormatOther; }
int TFormDrukuj::topMargin() const { return readField(*EditGorny); }
int TFormDrukuj::leftMargin() const { return readField(*EditLewy); }
int TFormDrukuj::figureHeight() const { return std::max(readField(*EditWys), kSmallestFigureSideMm); }
int TFormDrukuj::figureWidth() const { return std::max(readField(*EditSzer), kSmallestFigureSideMm); }

void TFormDrukuj::enableSizeControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelWys, EditWys, UpDownWys, LabelSzer, EditSzer, UpDownSzer})
    w->setEnabled(customFormat());
}

void TFormDrukuj::sizeFromFormat() {
  const FigureMm size = figureSizeFromFormat(ComboBoxFormat->currentIndex(), CheckBoxPion->isChecked(), topMargin(),
                                             leftMargin(), c_.printer);
  EditWys->setText(millimetres(std::max(size.height, kSmallestFigureSideMm)));
  EditSzer->setText(millimetres(std::max(size.width, kSmallestFigureSideMm)));
}

void TFormDrukuj::computeMinimumScale() {
  const double fill = c_.header.fillFactor > 0 && c_.header.fillFactor < 1 ? c_.header.fillFactor : kDefaultFill;
  minimumScale_ = minimumFigureScale(c_.extentX, c_.extentY, figureWidth(), figureHeight(), fill);
  EditSkala->setText(QString::number(minimumScale_));
  if (CheckBoxSkala->isChecked()) {
    CheckBoxSkala->setChecked(false);
    CheckBoxSkalaClick();
  }
}

bool TFormDrukuj::pageBegun() const { return c_.figuresOnPage > 0 && c_.positionsOnPage > 0; }

void TFormDrukuj::rebuildPositions() {
  const int chosen = RadioGroupPolozenie->itemIndex();
  // A begun page keeps the positions its first figure was laid out in.
  RadioGroupPolozenie->setItems(pageBegun() ? positionNames(c_.positionsOnPage)
                                            : figurePositions(ComboBoxFormat->currentIndex(), topMargin(),
                                                              figureHeight(), c_.printer));
  const int last = RadioGroupPolozenie->count() - 1;
  RadioGroupPolozenie->setItemIndex(std::clamp(chosen, 0, last));
  LabelDrukuj->setEnabled(c_.figuresOnPage < last);
}

void TFormDrukuj::ComboBoxFormatChange() {
  enableSizeControls();
  CheckBoxPion->setChecked(ComboBoxFormat->currentIndex() == kFormatA4);
  if (!customFormat()) sizeFromFormat();
  rebuildPositions();
  computeMinimumScale();
}

void TFormDrukuj::CheckBoxSkalaClick() {
  EditSkala->setText(
      QString::number(CheckBoxSkala->isChecked() ? normFigureScale(minimumScale_) : minimumScale_));
}

void TFormDrukuj::marginEntered(NumericEdit* edit, int printerMargin, int change) {
  edit->setText(millimetres(std::max(readField(*edit) + change, printerMargin)));
  if (!customFormat()) sizeFromFormat();
  computeMinimumScale();
  rebuildPositions();
}

void TFormDrukuj::UpDownGornyClick(UpDownButton b) { marginEntered(EditGorny, c_.printer.marginTop, step(b)); }
void TFormDrukuj::UpDownLewyClick(UpDownButton b) { marginEntered(EditLewy, c_.printer.marginLeft, step(b)); }

void TFormDrukuj::sizeEntered(NumericEdit* edit, int change) {
  const bool vertical = CheckBoxPion->isChecked();
  const int positions = RadioGroupPolozenie->count();
  const int value = readField(*edit) + change;
  const int limited =
      edit == EditWys ? limitFigureHeight(value, vertical, topMargin(), leftMargin(), positions, c_.printer)
                      : limitFigureWidth(value, vertical, topMargin(), leftMargin(), positions, c_.printer);
  edit->setText(millimetres(limited));
  computeMinimumScale();
  rebuildPositions();
}

void TFormDrukuj::UpDownWysClick(UpDownButton b) { sizeEntered(EditWys, step(b)); }
void TFormDrukuj::UpDownSzerClick(UpDownButton b) { sizeEntered(EditSzer, step(b)); }

void TFormDrukuj::scaleEntered(int change) {
  const QString text = EditSkala->text().trimmed();
  int scale = minimumScale_;
  if (!text.isEmpty()) {
    bool ok = false;
    scale = text.toInt(&ok);
    if (!ok) {
      showError(c_.ui, (QString("'") + text + utf8("' nie jest poprawną liczbą całkowitą")).toStdString());
      return;
    }
  }
  EditSkala->setText(QString::number(std::max(scale + change, minimumScale_)));
  CheckBoxSkala->setChecked(false);
}

void TFormDrukuj::UpDownSkalaClick(UpDownButton b) { scaleEntered(step(b)); }

void TFormDrukuj::LabelKonfigClick() {
  if (c_.choosePrinter) CheckBoxPlik->setChecked(c_.choosePrinter());
}

void TFormDrukuj::saveAndPrint(bool endPage) {
  TJobHeaderRec& h = c_.header;
  if (c_.setPrintToFile) c_.setPrintToFile(CheckBoxPlik->isChecked());
  h.drawingsToFile = CheckBoxPlik->isChecked() ? 1 : 0;
  h.topMargin = marginByte(topMargin());
  h.leftMargin = marginByte(leftMargin());
  h.paperFormat = static_cast<std::uint8_t>(ComboBoxFormat->currentIndex());
  // A size typed without Enter is held to the page as Enter would; a begun
  // page keeps the size of its figures, so they stay 5 mm apart.
  const bool vertical = CheckBoxPion->isChecked();
  const int positions = RadioGroupPolozenie->count();
  if (pageBegun()) {
    h.drawingHeight = figureHeight();
    h.drawingWidth = figureWidth();
  } else {
    h.drawingHeight =
        limitFigureHeight(readField(*EditWys), vertical, h.topMargin, h.leftMargin, positions, c_.printer);
    h.drawingWidth = limitFigureWidth(readField(*EditSzer), vertical, h.topMargin, h.leftMargin, positions, c_.printer);
  }
  h.portrait = vertical ? 1 : 0;
  h.standardScale = CheckBoxSkala->isChecked() ? 1 : 0;
  FigurePrintChoice choice;
  choice.position = std::max(RadioGroupPolozenie->itemIndex(), 0);
  choice.positionCount = std::max(positions, 1);
  choice.vertical = vertical;
  choice.endPage = endPage;
  if (c_.print) c_.print(choice);
}

void TFormDrukuj::ButtonOKClick() {
  c_.showPageSetup = !CheckBoxNie->isChecked();
  saveAndPrint(false);
  closeWith(ModalResult::OK);
}

void TFormDrukuj::LabelDrukujClick() {
  LabelDrukuj->setEnabled(false);
  saveAndPrint(true);
  closeWith(ModalResult::OK);
}

Status printConfirmedFigure(PrinterPageState& page, PrinterLink& printer, const FigurePrintChoice& choice,
                            const std::function<Status()>& print) {
  const PageOrientation orientation = choice.vertical ? PageOrientation::Landscape : PageOrientation::Portrait;
  if (Status begun = openPrinterPage(page, printer, orientation); !begun) return begun;
  page.FiguresOnPage = choice.position + 1;
  page.FigurePositionCount = choice.positionCount;
  page.VerticalFigure = choice.vertical;
  const Status printed = print();
  // "Drukuj niekompletną stronę" closes the series of figures.
  if (choice.endPage)
    endPrintout(page, printer);
  else if (page.FiguresOnPage >= page.FigurePositionCount)
    endPrinterPage(page, printer);
  return printed;
}

}  // namespace tarvo
