#pragma once
// The page " Gięte ": one cold-formed catalogue profile chosen by kind,
// designation and wall thickness.

#include "deded/window/catalogue_page.h"

namespace tarvo::deded {

class ColdFormedPage : public CataloguePage {
 public:
  ColdFormedPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetGieteShow(); }
  void addControls(PageControls& c) const override;

  void TabSheetGieteShow();
  void RadioGroupGieteClick();
  void ComboBoxGieteChange();
  void ComboBoxGiete2Change();
  void RadioGroup4CClick();

  QLabel *Label11, *Label12, *Label13, *Label14;
  RadioGroup *RadioGroupGiete, *RadioGroup4C;
  DropDownList *ComboBoxGiete, *ComboBoxGiete2;
};

}  // namespace tarvo::deded
