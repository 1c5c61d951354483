#pragma once
// The page "Użebrowanie": a plate strip given by its thickness, width and
// their ratio, and a rib defined on another page and brought back here.

#include "deded/window/window_page.h"

namespace tarvo::deded {

class RibbedPage : public WindowPage {
 public:
  RibbedPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetZebraShow(); }
  void afterFiguresEmptied() override { LayoutRibbedPage(); }
  void addDefinition(TSectionDefRec& def) const override;
  // A channel rib turned by 90 degrees, read whatever the page.
  void addBuildInputs(BuildInputs& in) const;

  void TabSheetZebraShow();
  void LayoutRibbedPage();
  void plateKeyPress(NumericEdit* edit, char& key);
  void plateUpDown(NumericEdit* edit, bool up);
  void LabelZebroClick(int page);
  void LabelUsunZebroClick();

  NumericEdit *EditGrubosc, *EditSzerokosc, *EditKrotnosc;
  UpDown *UpDownGrBlachy, *UpDownSzerBlachy, *UpDownKrotnosc;
  QGroupBox *GroupBoxBlacha, *GroupBoxZebro;
  QToolButton *SpeedButtonProste, *SpeedButtonWalcZebro, *SpeedButtonGiete, *SpeedButtonUsunZebro;
  QCheckBox* CheckBoxObrZebra;
};

}  // namespace tarvo::deded
