#include "common/ui/page_layout_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/core/page_layout.h"
#include "common/ui/numeric_keys.h"
#include "common/ui/page_dialog_controls.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr int kDefaultDrawingWidthMm = 170;
constexpr int kDefaultDrawingHeightMm = 100;

UpDown* upDownBeside(QWidget* parent, const char* name, QRect at) { return named(new UpDown(parent), name, at); }

}  // namespace

int readField(const QLineEdit& edit) {
  return static_cast<int>(std::nearbyint(ParseReal(edit.text().toStdString())));
}

TFormStrona::TFormStrona(PageLayoutContext context, QWidget* owner) : TarvoDialog(owner), c_(context) {
  setWindowTitle(utf8("Ustawienia strony wydruku"));
  setClientSize(330, 250);
  auto* margins = named(new QGroupBox(utf8(" Marginesy "), this), "GroupBoxMarginesy", {8, 4, 150, 84});
  EditGorny = numberEdit(margins, "EditGorny", "Liczba pustych linii u góry strony", {8, 20, 60, 24});
  UpDownGora = upDownBeside(margins, "UpDownGora", {68, 20, 16, 24});
  named(new QLabel(utf8("od góry"), margins), "LabelGora", {90, 22, 56, 20});
  EditLewy = numberEdit(margins, "EditLewy", "Liczba spacji z lewej strony linii", {8, 52, 60, 24});
  UpDownLewy = upDownBeside(margins, "UpDownLewy", {68, 52, 16, 24});
  named(new QLabel(utf8("z lewej"), margins), "LabelLewy", {90, 54, 56, 20});
  auto* page = named(new QGroupBox(utf8(" Strona "), this), "GroupBoxStrona", {166, 4, 156, 124});
  EditLinii = numberEdit(page, "EditLinii", "Całkowita liczba linii na stronie", {8, 20, 44, 24});
  UpDownLinii = upDownBeside(page, "UpDownLinii", {52, 20, 16, 24});
  named(new QLabel(utf8("Liczba linii"), page), "LabelLinii", {74, 22, 78, 20});
  CheckBoxNumer = named(new QCheckBox(utf8("Numery stron"), page), "CheckBoxNumer", {8, 50, 144, 20});
  CheckBoxNumer->setToolTip(utf8("Kolejna numeracja stron"));
  CheckBoxOdNowa = named(new QCheckBox(utf8("Od nowej strony"), page), "CheckBoxOdNowa", {8, 74, 144, 20});
  CheckBoxOdNowa->setToolTip(utf8("Rozpoczynanie każdego wydruku od nowej strony"));
  CheckBoxGlowa = named(new QCheckBox(utf8("Nagłówek na stronie"), page), "CheckBoxGlowa", {8, 98, 144, 20});
  LabelWys = named(new QLabel(utf8("Wysokość"), this), "LabelWys", {8, 96, 70, 18});
  LabelRys = named(new QLabel(utf8("rysunku"), this), "LabelRys", {8, 112, 70, 18});
  EditWys = numberEdit(this, "EditWys", "Wymiary pomocniczego rysunku", {80, 100, 60, 24});
  UpDownWys = upDownBeside(this, "UpDownWys", {140, 100, 16, 24});
  LabelSzer = named(new QLabel(utf8("Szerokość\nrysunku"), this), "LabelSzer", {8, 134, 70, 36});
  EditSzer = numberEdit(this, "EditSzer", "Wymiary pomocniczego rysunku", {80, 140, 60, 24});
  UpDownSzer = upDownBeside(this, "UpDownSzer", {140, 140, 16, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {60, 212, 80, 28});
  ButtonOK->setToolTip(utf8("Zamykanie okna i drukowanie"));
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {148, 212, 80, 28});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {236, 212, 28, 28});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));
  for (QPushButton* b : {ButtonOK, SpeedButtonAnuluj}) b->setAutoDefault(false);

  for (NumericEdit* e : {EditGorny, EditLewy, EditWys, EditSzer}) {
    e->setKeyPressHandler([this, e](char& key) {
      if (key == kEnterKey) {
        e->setText(e->text() + " mm");
        ButtonOK->setFocus();
        key = '\0';
        return;
      }
      filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
    });
  }
  EditLinii->setKeyPressHandler([this](char& key) {
    if (key == kEnterKey) {
      EditLiniiEnter();
      key = '\0';
      return;
    }
    filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
  });
  UpDownGora->setClickHandler([this](UpDownButton b) { UpDownGoraClick(b); });
  UpDownLewy->setClickHandler([this](UpDownButton b) { UpDownLewyClick(b); });
  UpDownLinii->setClickHandler([this](UpDownButton b) { UpDownLiniiClick(b); });
  UpDownWys->setClickHandler([this](UpDownButton b) { UpDownWysClick(b); });
  UpDownSzer->setClickHandler([this](UpDownButton b) { UpDownSzerClick(b); });
  connect(EditGorny, &QLineEdit::textChanged, this, [this] { EditGornyChange(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  setHelpHandler([this] {
    if (c_.showPrompter) c_.showPrompter(2);
  });
  connectHelpButton(SpeedButtonHelp);

  // FormCreate
  TJobHeaderRec& h = c_.header;
  if (h.tableDrawingWidth == 0) h.tableDrawingWidth = kDefaultDrawingWidthMm;
  if (h.tableDrawingHeight == 0) h.tableDrawingHeight = kDefaultDrawingHeightMm;
  EditGorny->setText(millimetres(h.topMargin ? h.topMargin : c_.printerMarginTop));
  EditLewy->setText(millimetres(h.leftMargin ? h.leftMargin : c_.printerMarginLeft));
  CheckBoxGlowa->setChecked(h.noPageHeader == 0);
  if (h.linesPerPage == 0) h.linesPerPage = lineLimitNow();
  EditLinii->setText(QString::number(h.linesPerPage));
  CheckBoxNumer->setChecked(h.firstPageNumber >= 0);
  // Elsewhere a table that continues in the buffer stays so.
  CheckBoxOdNowa->setChecked(h.noNewPage == 0 || (h.noNewPage == 1 && c_.numberedDrawing.value_or(false)));
  EditWys->setText(millimetres(h.tableDrawingHeight));
  EditSzer->setText(millimetres(h.tableDrawingWidth));
  const std::initializer_list<QWidget*> heightRow{LabelWys, LabelRys, EditWys, UpDownWys};
  if (c_.numberedDrawing) {
    CheckBoxOdNowa->setEnabled(!*c_.numberedDrawing);
    for (QWidget* w : heightRow) w->setEnabled(*c_.numberedDrawing);
  } else {
    for (QWidget* w : heightRow) w->hide();
  }
}

int TFormStrona::lineLimitNow() const {
  return lineLimit(c_.paperHeight, readField(*EditGorny), c_.printerMarginBottom);
}

void TFormStrona::EditGornyChange() {
  c_.header.linesPerPage = lineLimitNow();
  EditLinii->setText(QString::number(c_.header.linesPerPage));
}

void TFormStrona::stepMillimetres(NumericEdit* edit, UpDownButton b, std::optional<int> lowest) {
  int value = readField(*edit) + (b == UpDownButton::Up ? 1 : -1);
  if (lowest && value < *lowest) value = *lowest;
  edit->setText(millimetres(value));
}

void TFormStrona::UpDownWysClick(UpDownButton b) { stepMillimetres(EditWys, b, kSmallestTableDrawingMm); }
void TFormStrona::UpDownSzerClick(UpDownButton b) { stepMillimetres(EditSzer, b, kSmallestTableDrawingMm); }

void TFormStrona::UpDownLiniiClick(UpDownButton b) {
  const int value = readField(*EditLinii) + (b == UpDownButton::Up ? 1 : -1);
  EditLinii->setText(QString::number(limitLinesPerPage(value, lineLimitNow())));
}

void TFormStrona::EditLiniiEnter() {
  c_.header.linesPerPage = limitLinesPerPage(readField(*EditLinii), lineLimitNow());
  EditLinii->setText(QString::number(c_.header.linesPerPage));
}

void TFormStrona::ButtonOKClick() {
  TJobHeaderRec& h = c_.header;
  h.topMargin = marginByte(readField(*EditGorny));
  h.leftMargin = marginByte(readField(*EditLewy));
  h.noPageHeader = CheckBoxGlowa->isChecked() ? 0 : 1;
  // As Enter would: a typed count past the page is never stored.
  h.linesPerPage = limitLinesPerPage(readField(*EditLinii), lineLimitNow());
  h.tableDrawingHeight = drawingSizeByte(readField(*EditWys));
  h.tableDrawingWidth = drawingSizeByte(readField(*EditSzer));
  if (!CheckBoxNumer->isChecked()) {
    h.firstPageNumber = -1;
  } else if (h.firstPageNumber == -1) {
    h.firstPageNumber = 0;
  }
  h.noNewPage = CheckBoxOdNowa->isChecked() ? 0 : 1;
  closeWith(ModalResult::OK);
}

void TFormStrona::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormStrona::FormActivate() {
  if (c_.showPrompter) c_.showPrompter(1);
}

bool showPageLayout(QWidget* owner, DialogPlace& place, const PageLayoutContext& context) {
  TFormStrona form(context, owner);
  return form.showModalAt(place) == ModalResult::OK;
}

}  // namespace tarvo
