// The page "Użebrowanie": a plate strip given by its thickness, width and
// their ratio, and a rib defined on another page and brought back here.
// The engine places the rib at every build; the page keeps the plate's
// three numbers consistent.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/edit_values.h"
#include "deded/window/coordinate_dialogs.h"
#include "deded/window/sketch_box.h"
#include "deded/window/t_deded.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kSketchTop = 70, kSketchHeight = 270, kSketchWidth = 323;

QString lengthText(double mm) { return QString::fromStdString(FormatValue(kAutomaticDecimals, " mm", mm)); }
QString ratioText(double ratio) { return QString::fromStdString(FormatValue(kAutomaticDecimals, "x", ratio)); }
QToolButton* blueLink(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  QToolButton* b = linkButton(parent, name, QString::fromUtf8(caption));
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, clBlue);
  b->setPalette(p);
  b->setGeometry(geometry);
  return b;
}

bool isChannelRib(const TSectionFileRec& rib) {
  return (rib.Page == pageCode(SectionPage::Rolled) && rib.Family == 1) ||
         (rib.Page == pageCode(SectionPage::ColdFormed) && rib.Variant >= 0 && rib.Variant <= 2);
}

}  // namespace

void TDeded::buildZebraPage() {
  QWidget* sheet = TabSheets[static_cast<std::size_t>(pageCode(SectionPage::RibbedPlate))];
  QLabel* heading = named(new QLabel(QString::fromUtf8("Przekrój jednostronnego żebra blachy"), sheet), "LabelZebra",
                          {8, 6, 320, 18});
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  GroupBoxBlacha = named(new QGroupBox(" Blacha ", sheet), "GroupBoxBlacha", {8, 28, 150, 170});
  struct Row {
    NumericEdit** edit;
    UpDown** upDown;
    const char* name;
    const char* upDownName;
    const char* caption;
    const char* start;
  };
  const Row rows[] = {{&EditGrubosc, &UpDownGrBlachy, "EditGrubosc", "UpDownGrBlachy", "Grubość", "10 mm"},
                      {&EditSzerokosc, &UpDownSzerBlachy, "EditSzerokosc", "UpDownSzerBlachy", "Szerokość", "300 mm"},
                      {&EditKrotnosc, &UpDownKrotnosc, "EditKrotnosc", "UpDownKrotnosc", "Krotność", "30x"}};
  int top = 18;
  for (const Row& r : rows) {
    named(new QLabel(QString::fromUtf8(r.caption), GroupBoxBlacha), "", {8, top, 120, 16});
    *r.edit = named(new NumericEdit(GroupBoxBlacha), r.name, {8, top + 16, 100, 24});
    *r.upDown = named(new UpDown(GroupBoxBlacha), r.upDownName, {108, top + 16, 17, 24});
    (*r.edit)->setText(QString::fromUtf8(r.start));
    NumericEdit* edit = *r.edit;
    edit->setKeyPressHandler([this, edit](char& key) { plateKeyPress(edit, key); });
    (*r.upDown)->setClickHandler([this, edit](UpDownButton b) { plateUpDown(edit, b == UpDownButton::Up); });
    top += 48;
  }

  GroupBoxZebro = named(new QGroupBox(QString::fromUtf8(" Żebro "), sheet), "GroupBoxZebro", {8, 204, 150, 176});
  SpeedButtonProste = blueLink(GroupBoxZebro, "SpeedButtonProste", "Proste", {8, 18, 130, 24});
  SpeedButtonWalcZebro = blueLink(GroupBoxZebro, "SpeedButtonWalc", "Walcowane", {8, 44, 130, 24});
  SpeedButtonGiete = blueLink(GroupBoxZebro, "SpeedButtonGiete", "Gięte", {8, 70, 130, 24});
  CheckBoxObrZebra = named(new QCheckBox(QString::fromUtf8("Obróć o 90 st"), GroupBoxZebro), "CheckBoxObrZebra",
                           {8, 100, 130, 20});
  CheckBoxObrZebra->setToolTip(QString::fromUtf8("Po włączeniu wywołaj ponownie żebro"));
  SpeedButtonUsunZebro = blueLink(GroupBoxZebro, "SpeedButtonUsunZebro", "Usuń żebro", {8, 140, 130, 24});
  connect(SpeedButtonProste, &QToolButton::clicked, this, [this] { LabelZebroClick(pageCode(SectionPage::Shapes)); });
  connect(SpeedButtonWalcZebro, &QToolButton::clicked, this,
          [this] { LabelZebroClick(pageCode(SectionPage::Rolled)); });
  connect(SpeedButtonGiete, &QToolButton::clicked, this,
          [this] { LabelZebroClick(pageCode(SectionPage::ColdFormed)); });
  connect(SpeedButtonUsunZebro, &QToolButton::clicked, this, [this] { LabelUsunZebroClick(); });
}

void TDeded::TabSheetZebraShow() {
  SpeedButtonWalcZebro->setEnabled(hasCatalogue());
  SpeedButtonGiete->setEnabled(hasCatalogue());
  // Only a return from the rib's page keeps the figures; those of another
  // page are not a plate and its rib.
  if (state_.ReturnPage != pageCode(SectionPage::RibbedPlate) && !state_.FigureEditMode) {
    state_.FigureCount = 0;
    state_.SectionFigures.assign(1, TSectionFileRec{});
  }
  PanelKoniec->setVisible(GroupBoxOK->isHidden());
  ButtonOK->setToolTip(QString::fromUtf8("Powrót do strony UŻEBROWANIE"));
  state_.PageState = pageCode(SectionPage::RibbedPlate);
  state_.SectionFigures.resize(3);
  LayoutRibbedPage();
  if (state_.FigureEditMode) {
    FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                   state_.CurrentProps.Yc);
    PaintBoxSzkicPaint();
  } else {
    RecomputeSection();
  }
}

void TDeded::LayoutRibbedPage() {
  const int p = PanelWynikow->x();
  const int g = GroupBoxBlacha->mapTo(this, QPoint(GroupBoxBlacha->width(), 0)).x();
  PanelSzkic->setGeometry(p - (p - g) / 2 - kSketchWidth / 2, kSketchTop, kSketchWidth, kSketchHeight);
  PaintBoxSzkic->setGeometry(2, 2, kSketchWidth - 4, kSketchHeight - 4);
  PanelSzkic->raise();
  GroupBoxOK->hide();
  PanelKoniec->show();
  ButtonKoniec->setEnabled(true);
  const bool figures = state_.FigureCount > 0;
  if (figures) {
    CoverPageTabs();
    const TSectionFileRec& plate = state_.SectionFigures[1];
    if (!plate.Params[1].empty()) {
      const double t = ParseReal(plate.Params[0]), b = ParseReal(plate.Params[1]);
      EditGrubosc->setText(lengthText(t));
      EditSzerokosc->setText(lengthText(b));
      if (t > 0) EditKrotnosc->setText(ratioText(b / t));
    }
  } else {
    Panel1->hide();
    SpeedButtonCzytaj->setEnabled(true);
    EditGrubosc->setFocus();
  }
  SpeedButtonLista->setEnabled(figures);
  SpeedButtonZapisz->setEnabled(figures);
  SpeedButtonUsunZebro->setVisible(figures);
  CheckBoxObrZebra->setVisible(figures && isChannelRib(state_.SectionFigures[2]));
}

void TDeded::plateKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const double t = numberOf(EditGrubosc), b = numberOf(EditSzerokosc), k = numberOf(EditKrotnosc);
  if (edit == EditGrubosc) {
    EditGrubosc->setText(lengthText(t));
    EditSzerokosc->setText(lengthText(k * t));
  } else if (edit == EditSzerokosc) {
    if (t > 0) EditKrotnosc->setText(ratioText(b / t));
  } else {
    EditSzerokosc->setText(lengthText(t * k));
  }
  state_.ActiveFigure = 1;
  RecomputeSection();
  ButtonKoniec->setFocus();
}

void TDeded::plateUpDown(NumericEdit* edit, bool up) {
  const double delta = up ? 1 : -1;
  double t = numberOf(EditGrubosc), b = numberOf(EditSzerokosc);
  if (edit == EditGrubosc) {
    t = std::max(1.0, t + delta);
    EditGrubosc->setText(lengthText(t));
    EditSzerokosc->setText(lengthText(numberOf(EditKrotnosc) * t));
  } else if (edit == EditSzerokosc) {
    b = std::max(1.0, b + delta);
    EditSzerokosc->setText(lengthText(b));
    EditGrubosc->setText(lengthText(t));
    if (t > 0) EditKrotnosc->setText(ratioText(b / t));
  } else {
    int k = wholeNumberText(EditKrotnosc->text()).toInt() + (up ? 1 : -1);
    if (k == 0) k = 1;
    EditKrotnosc->setText(QString::number(k));
    EditSzerokosc->setText(lengthText(t * k));
  }
  state_.ActiveFigure = 1;
  RecomputeSection();
}

void TDeded::LabelZebroClick(int page) {
  GroupBoxOK->show();
  state_.ReturnPage = pageCode(SectionPage::RibbedPlate);
  state_.ActiveFigure = 2;
  state_.SectionUnsaved = true;
  showPage(page);
}

void TDeded::LabelUsunZebroClick() {
  if (!askQuestion("PYTANIE", QString::fromUtf8("Usunąć przekrój?"), "", "Tak", "Nie")) return;
  state_.FigureCount = 0;
  state_.ActiveFigure = 0;
  TabSheetZebraShow();
}

}  // namespace tarvo::deded
