#pragma once
// The page "Spawane": one welded catalogue profile, a castellated beam cut
// from a rolled parent, or a welded round tube.

#include "deded/window/catalogue_page.h"

namespace tarvo::deded {

class WeldedPage : public CataloguePage {
 public:
  WeldedPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetSpawShow(); }
  void addControls(PageControls& c) const override;

  void TabSheetSpawShow();
  void RadioGroupSpawClick();
  void RadioGroupAzurClick();
  void ComboBoxSpawChange();
  void ComboBoxSpaw2Change();
  void ComboBoxSpaw3Change();

  QLabel *Label7, *Label8, *Label9, *Label10, *Label16;
  RadioGroup *RadioGroupSpaw, *RadioGroupAzur, *RadioGroupAzur1, *RadioGroupCienkiSp;
  DropDownList *ComboBoxSpaw, *ComboBoxSpaw2, *ComboBoxSpaw3;

 private:
  // The first family whose first entries the catalogue describes (0 when
  // none is), tried through the families' own list handlers without a
  // rebuild, so that a new section never opens on a profile the catalogue
  // lacks.
  int firstDescribedFamily();
  bool trying_ = false;
  // The WT web index a restored welded section keeps in record 0, taken at
  // the page's entry before the first rebuild clears record 0.
  int storedWebIndex_ = 0;
};

}  // namespace tarvo::deded
