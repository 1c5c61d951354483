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

#include "common/core/user_interface.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/edit_values.h"
#include "deded/window/coordinate_dialogs.h"
#include "deded/window/sketch_box.h"
#include "deded/window/ribbed_page.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

// Formats with the unit attached, so the edits show "10 mm" and not a bare number. What
// LayoutRibbedPage and the handlers below compute goes back into the length edits through here.
QString lengthText(double mm) { return QString::fromStdString(FormatValue(kAutomaticDecimals, " mm", mm)); }
QString ratioText(double ratio) { return QString::fromStdString(FormatValue(kAutomaticDecimals, "x", ratio)); }
// A rib counts as a channel if it has family 1 on the rolled page or variant 0, 1 or 2 on the
// cold-formed page; a rolled rib of family 0 gives false. LayoutRibbedPage offers the quarter turn
// only for these.
bool isChannelRib(const TSectionFileRec& rib) {
  return (rib.Page == pageCode(SectionPage::Rolled) && rib.Family == 1) ||
         (rib.Page == pageCode(SectionPage::ColdFormed) && rib.Variant >= 0 && rib.Variant <= 2);
}

}  // namespace

RibbedPage::RibbedPage(PageContext& context, QWidget* sheet) : WindowPage(context, sheet) {
  QLabel* heading = named(new QLabel(QString::fromUtf8("Przekrój jednostronnego żebra blachy"), sheet), "LabelZebra",
                          {8, 6, 320, 18});
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  GroupBoxBlacha = named(new QGroupBox(" Blacha ", sheet), "GroupBoxBlacha", {8, 28, 150, 170});
  // A row holds the addresses of the member pointers, so one loop can create the three pairs of
  // controls and store each in its own member.
  struct Row {
    NumericEdit** edit;
    UpDown** upDown;
    const char* name;
    const char* upDownName;
    const char* caption;
    const char* start;
  };
  // The starting texts must agree with one another: 300 mm / 10 mm = 30x.
  const Row rows[] = {{&EditGrubosc, &UpDownGrBlachy, "EditGrubosc", "UpDownGrBlachy", "Grubość", "10 mm"},
                      {&EditSzerokosc, &UpDownSzerBlachy, "EditSzerokosc", "UpDownSzerBlachy", "Szerokość", "300 mm"},
                      {&EditKrotnosc, &UpDownKrotnosc, "EditKrotnosc", "UpDownKrotnosc", "Krotność", "30x"}};
  int top = 18;
  for (const Row& r : rows) {
    named(new QLabel(QString::fromUtf8(r.caption), GroupBoxBlacha), "", {8, top, 120, 16});
    *r.edit = named(new NumericEdit(GroupBoxBlacha), r.name, {8, top + 16, 100, 24});
    *r.upDown = named(new UpDown(GroupBoxBlacha), r.upDownName, {108, top + 16, 17, 24});
    (*r.edit)->setText(QString::fromUtf8(r.start));
    // The handlers outlive the constructor while rows does not, so they capture this copy of the
    // pointer and not the row.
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

void RibbedPage::TabSheetZebraShow() {
  // Both pages take their profiles from the catalogue, so without one only the "Proste" link can
  // still be used for a rib.
  SpeedButtonWalcZebro->setEnabled(ctx_.hasCatalogue());
  SpeedButtonGiete->setEnabled(ctx_.hasCatalogue());
  // Only a return from the rib's page keeps the figures; those of another
  // page are not a plate and its rib.
  if (ctx_.state().ReturnPage != pageCode(SectionPage::RibbedPlate) && !ctx_.state().FigureEditMode) {
    ctx_.state().FigureCount = 0;
    // Leaves a single blank record at index 0. The resize below then adds blank records 1 and 2,
    // so plate and rib both start empty.
    ctx_.state().SectionFigures.assign(1, TSectionFileRec{});
  }
  const ClosingPanel& closing = ctx_.closing();
  closing.PanelKoniec->setVisible(!closing.returnShown());
  closing.ButtonOK->setToolTip(QString::fromUtf8("Powrót do strony UŻEBROWANIE"));
  ctx_.state().PageState = pageCode(SectionPage::RibbedPlate);
  // Record 1 is the plate and record 2 the rib. LayoutRibbedPage indexes both when there are
  // figures, so the size must be right before it is called. On a return from the rib's page the
  // resize keeps what these records hold.
  ctx_.state().SectionFigures.resize(3);
  LayoutRibbedPage();
  // In edit mode the existing section is only fitted and painted; otherwise it is built anew from
  // the controls.
  if (ctx_.state().FigureEditMode) {
    ctx_.fitSketch();
    ctx_.PaintBoxSzkicPaint();
  } else {
    ctx_.RecomputeSection();
  }
}

// FigureCount decides between two states: with figures the page tabs are covered and the list,
// save and delete controls are offered; without them the tabs are free, reading is enabled and the
// thickness gets the focus.
void RibbedPage::LayoutRibbedPage() {
  ctx_.placeWideSketch(GroupBoxBlacha);
  const ClosingPanel& closing = ctx_.closing();
  closing.GroupBoxOK->hide();
  closing.PanelKoniec->show();
  closing.ButtonKoniec->setEnabled(true);
  const bool figures = ctx_.state().FigureCount > 0;
  if (figures) {
    ctx_.CoverPageTabs();
    const TSectionFileRec& plate = ctx_.state().SectionFigures[1];
    // An empty width means the plate's record has no numbers yet, and the edits then keep their
    // present texts.
    if (!plate.Params[1].empty()) {
      const double t = ParseReal(plate.Params[0]), b = ParseReal(plate.Params[1]);
      EditGrubosc->setText(lengthText(t));
      EditSzerokosc->setText(lengthText(b));
      // The ratio is derived from the two lengths, 240 mm and 12 mm giving 20x. A zero thickness
      // leaves the old ratio standing instead of dividing by it.
      if (t > 0) EditKrotnosc->setText(ratioText(b / t));
    }
  } else {
    ctx_.hideTabCover();
    closing.SpeedButtonCzytaj->setEnabled(true);
    EditGrubosc->setFocus();
  }
  closing.SpeedButtonLista->setEnabled(figures);
  closing.SpeedButtonZapisz->setEnabled(figures);
  SpeedButtonUsunZebro->setVisible(figures);
  CheckBoxObrZebra->setVisible(figures && isChannelRib(ctx_.state().SectionFigures[2]));
}

// Other keys are only filtered; Enter commits the edit. One of the three numbers is then
// recomputed so that width = ratio * thickness holds again.
void RibbedPage::plateKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  // All three are read before any text is replaced, so the results rest on the values as entered.
  const double t = numberOf(EditGrubosc), b = numberOf(EditSzerokosc), k = numberOf(EditKrotnosc);
  if (edit == EditGrubosc) {
    EditGrubosc->setText(lengthText(t));
    // A new thickness keeps the ratio and moves the width: 12 mm at 30x gives 360 mm. A new width
    // moves the ratio instead.
    EditSzerokosc->setText(lengthText(k * t));
  } else if (edit == EditSzerokosc) {
    if (t > 0) EditKrotnosc->setText(ratioText(b / t));
  } else {
    EditSzerokosc->setText(lengthText(t * k));
  }
  // Figure 1 is the plate; it is made active before the rebuild so that the rebuild works with the
  // right figure selected.
  ctx_.state().ActiveFigure = 1;
  ctx_.RecomputeSection();
  ctx_.closing().ButtonKoniec->setFocus();
}

// Follows the same rule as plateKeyPress in steps of 1: thickness 10 mm stepped up at 30x gives 11
// mm and 330 mm. The focus stays where it is, so the arrows can be clicked repeatedly.
void RibbedPage::plateUpDown(NumericEdit* edit, bool up) {
  const double delta = up ? 1 : -1;
  double t = numberOf(EditGrubosc), b = numberOf(EditSzerokosc);
  if (edit == EditGrubosc) {
    // The floor of 1 stops the arrows from reaching a zero or negative thickness.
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
    // Zero is skipped because it would give a plate of no width; stepping down from 1 therefore
    // stays at 1.
    if (k == 0) k = 1;
    EditKrotnosc->setText(QString::number(k));
    EditSzerokosc->setText(lengthText(t * k));
  }
  ctx_.state().ActiveFigure = 1;
  ctx_.RecomputeSection();
}

void RibbedPage::LabelZebroClick(int page) {
  ctx_.closing().GroupBoxOK->show();
  // TabSheetZebraShow compares this value on the way back and keeps the figures only if it names
  // this page, so it must be set before the other page is shown.
  ctx_.state().ReturnPage = pageCode(SectionPage::RibbedPlate);
  ctx_.state().ActiveFigure = 2;
  ctx_.state().SectionUnsaved = true;
  ctx_.showPage(page);
}

void RibbedPage::LabelUsunZebroClick() {
  if (!ctx_.askQuestion(utf8(kTitleQuestion), QString::fromUtf8("Usunąć przekrój?"), "", "Tak", "Nie")) return;
  ctx_.state().FigureCount = 0;
  ctx_.state().ActiveFigure = 0;
  // With the count at 0 the shared show path ends in the layout without figures, which also hides
  // this link and the quarter-turn box.
  TabSheetZebraShow();
}

void RibbedPage::addDefinition(TSectionDefRec& def) const {
  if (ctx_.state().FigureCount <= 0) return;
  // The order, thickness and then width, is the one in which LayoutRibbedPage reads the plate's
  // Params back. Without figures def is left untouched.
  def.Params[0] = EditGrubosc->text().toStdString();
  def.Params[1] = EditSzerokosc->text().toStdString();
  def.ForceRebuild = 1;
}

void RibbedPage::addBuildInputs(BuildInputs& in) const { in.turned90 = CheckBoxObrZebra->isChecked(); }

}  // namespace tarvo::deded
