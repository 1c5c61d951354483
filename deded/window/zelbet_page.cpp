// The page "Żelbetowe": the concrete outline of a reinforced-concrete member
// by its shape and a few dimensions in centimetres. The page shows the edits
// of the shape with their captions and start values, normalises what is
// typed, steps values with the up-down buttons and asks for a rebuild after
// every change; the mass per metre is that of concrete.

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "common/core/number_format.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "deded/window/zelbet_page.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kConcretePage = 9;
enum ConcreteEdit { Bz, Gz, Dz, Hz, Hgz, Hdz, Sgz, Sdz };
constexpr const char* kSuffixes[8] = {"Bz", "Gz", "Dz", "Hz", "Hgz", "Hdz", "Sgz", "Sdz"};
// The definition's text each edit fills (1-based), as the page's rule
// reads them back.
constexpr int kParamOf[8] = {2, 5, 6, 1, 7, 8, 3, 4};

constexpr int kFirstRow = 30;
constexpr int kRowHeight = 44;
constexpr int kLeftColumn = 128;
constexpr int kRightColumn = 420;
constexpr int kEditWidth = 90;

struct Cell {
  ConcreteEdit edit;
  const char* caption;
  const char* start;
};
// One row of a shape: the width on the left, the height on the right; a
// row may hold only one of them.
struct Row {
  std::optional<Cell> left, right;
};

std::vector<Row> layoutOf(int shape) {
  const Cell web{Bz, "Szerokość", "40 cm"};
  switch (shape) {
    case 0: return {{Cell{Bz, "Średnica", "40 cm"}, {}}};
    case 1: return {{Cell{Bz, "Bok", "40 cm"}, {}}};
    case 2: return {{Cell{Bz, "Szerokość", "30 cm"}, Cell{Hz, "Wysokość", "40 cm"}}};
    case 3:
      return {{Cell{Gz, "Szerokość półki", "60 cm"}, Cell{Hgz, "Wysokość półki", "20 cm"}},
              {web, Cell{Hz, "Wysokość", "60 cm"}}};
    case 4:
      return {{web, Cell{Hz, "Wysokość", "60 cm"}},
              {Cell{Dz, "Szerokość półki", "60 cm"}, Cell{Hdz, "Wysokość półki", "20 cm"}}};
    case 5:
      return {{Cell{Gz, "Szer.górnej półki", "60 cm"}, Cell{Hgz, "Wys.górnej półki", "20 cm"}},
              {web, Cell{Hz, "Wysokość", "80 cm"}},
              {Cell{Dz, "Szer.dolnej półki", "60 cm"}, Cell{Hdz, "Wys.dolnej półki", "20 cm"}}};
    case 6:
      return {{Cell{Gz, "Szer.górnej półki", "80 cm"}, Cell{Hgz, "Wys.górnej półki", "20 cm"}},
              {{}, Cell{Sgz, "Skos górnej półki", "10 cm"}},
              {web, Cell{Hz, "Wysokość", "80 cm"}},
              {{}, Cell{Sdz, "Skos dolnej półki", "10 cm"}},
              {Cell{Dz, "Szer.dolnej półki", "60 cm"}, Cell{Hdz, "Wys.dolnej półki", "20 cm"}}};
    default: return {};
  }
}

}  // namespace

ZelbetPage::ZelbetPage(PageContext& context, QWidget* sheet) : WindowPage(context, sheet) {
  Label44 = named(new QLabel(QString::fromUtf8("Przekroje żelbetowe"), sheet), "Label44", {8, 6, 200, 18});
  QFont bold = Label44->font();
  bold.setBold(true);
  Label44->setFont(bold);
  RadioGroupZelbet = named(new RadioGroup(sheet), "RadioGroupZelbet", {8, kFirstRow, 112, 160});
  RadioGroupZelbet->setItems({QString::fromUtf8("Okrągły"), "Kwadratowy", "Prostokatny", QString::fromUtf8("Teowy górny"),
                              "Teowy dolny", "Dwuteowy", "Dwuteowy 2"});
  RadioGroupZelbet->setClickHandler([this] { RadioGroupZelbetClick(); });
  for (int k = 0; k < 8; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const std::string suffix = kSuffixes[k];
    ZelbetLabels[i] = named(new QLabel(sheet), ("Label" + suffix).c_str(), {kLeftColumn, kFirstRow, 130, 16});
    ZelbetEdits[i] = named(new NumericEdit(sheet), ("Edit" + suffix).c_str(), {kLeftColumn, kFirstRow + 16, kEditWidth, 22});
    ZelbetUpDowns[i] = named(new UpDown(sheet), ("UpDown" + suffix).c_str(),
                             {kLeftColumn + kEditWidth, kFirstRow + 16, 17, 22});
    NumericEdit* edit = ZelbetEdits[i];
    edit->setKeyPressHandler([this, edit](char& key) { concreteKeyPress(edit, key); });
    ZelbetUpDowns[i]->setClickHandler([this, edit](UpDownButton b) { concreteUpDown(edit, b == UpDownButton::Up); });
    ZelbetLabels[i]->hide(), edit->hide(), ZelbetUpDowns[i]->hide();
  }
  EditBz = ZelbetEdits[Bz], EditGz = ZelbetEdits[Gz], EditDz = ZelbetEdits[Dz], EditHz = ZelbetEdits[Hz];
  EditHgz = ZelbetEdits[Hgz], EditHdz = ZelbetEdits[Hdz], EditSgz = ZelbetEdits[Sgz], EditSdz = ZelbetEdits[Sdz];
}

void ZelbetPage::TabSheetZelbetShow() {
  ctx_.enterPage();
  ctx_.closing().SpeedButtonLista->setEnabled(true);
  ctx_.closing().SpeedButtonZapisz->setEnabled(true);
  // The shape is set first and laid out once, after the material.
  RadioGroupZelbet->setClickHandler(nullptr);
  RadioGroupZelbet->setItemIndex(ctx_.state().FigureEditMode ? ctx_.state().SectionFigures[0].Family : 2);
  RadioGroupZelbet->setClickHandler([this] { RadioGroupZelbetClick(); });
  ctx_.state().PageState = kConcretePage;
  ctx_.PreparePage();
  // Neither steel nor the lightest timbers are offered for concrete.
  ctx_.hideMaterials({0, 2, 3, 4, 5, 6});
  RadioGroupZelbetClick();
  ctx_.state().FigureEditMode = false;
}

void ZelbetPage::RadioGroupZelbetClick() {
  const int shape = RadioGroupZelbet->itemIndex();
  if (!ctx_.state().FigureEditMode) ctx_.userSectionName().clear();
  for (int k = 0; k < 8; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    ZelbetLabels[i]->hide(), ZelbetEdits[i]->hide(), ZelbetUpDowns[i]->hide();
  }
  const TSectionFileRec* figure = ctx_.state().FigureEditMode ? &ctx_.state().SectionFigures[0] : nullptr;
  int top = kFirstRow;
  for (const Row& row : layoutOf(shape)) {
    for (const auto& [cell, left] : {std::pair{row.left, kLeftColumn}, std::pair{row.right, kRightColumn}}) {
      if (!cell) continue;
      const std::size_t i = static_cast<std::size_t>(cell->edit);
      // The circle and the square keep their only dimension in text 1.
      const int param = cell->edit == Bz && shape <= 1 ? 1 : kParamOf[i];
      ZelbetLabels[i]->setText(QString::fromUtf8(cell->caption));
      ZelbetEdits[i]->setText(figure ? QString::fromStdString(figure->Params[static_cast<std::size_t>(param - 1)])
                                     : QString::fromUtf8(cell->start));
      ZelbetLabels[i]->move(left, top);
      ZelbetEdits[i]->move(left, top + 16);
      ZelbetUpDowns[i]->move(left + kEditWidth, top + 16);
      ZelbetLabels[i]->show(), ZelbetEdits[i]->show(), ZelbetUpDowns[i]->show();
    }
    top += kRowHeight;
  }
  ctx_.RecomputeSection();
}

void ZelbetPage::concreteKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  double value = ParseReal(edit->text().toStdString());
  // A web of no width or a member of no height is no section.
  if ((edit == EditBz || edit == EditHz) && value == 0) value = 1;
  edit->setText(QString::fromStdString(generalText(value) + " cm"));
  ctx_.RecomputeSection();
  ctx_.closing().ButtonKoniec->setFocus();
}

void ZelbetPage::concreteUpDown(NumericEdit* edit, bool up) {
  double value = ParseReal(edit->text().toStdString()) + (up ? 1 : -1);
  if (edit == EditBz || edit == EditHz) value = std::max(value, 1.0);
  else if (value < 0.000001) value = 0;
  edit->setText(QString::fromStdString(generalText(value) + " cm"));
  ctx_.RecomputeSection();
}

void ZelbetPage::addControls(PageControls& c) const {
  c.index["RadioGroupZelbet"] = RadioGroupZelbet->itemIndex();
  for (const NumericEdit* edit : ZelbetEdits) c.text[edit->objectName().toStdString()] = edit->text().toStdString();
}

}  // namespace tarvo::deded
