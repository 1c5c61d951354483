#pragma once
// The page "Walcowane": one rolled catalogue profile chosen by family,
// series, designation and a second value.

#include "deded/window/catalogue_page.h"

namespace tarvo::deded {

class RolledPage : public CataloguePage {
 public:
  RolledPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetWalcShow(); }
  void addControls(PageControls& c) const override;

  void TabSheetWalcShow();
  void RadioGroupWalcClick();
  void RadioGroupTypWalcClick();
  void ComboBoxWalcChange();
  void ComboBoxWalc2Change();
  void RadioGroupCienkiClick();
  void RadioGroupWalcZetClick();

  // The form's `Label6` of this page (the standard number) is `Label6Walc`.
  QLabel *Label1, *Label2, *Label3, *Label6Walc, *Label15;
  RadioGroup *RadioGroupWalc, *RadioGroupTypWalc, *RadioGroupCienki, *RadioGroupWalcZet;
  DropDownList *ComboBoxWalc, *ComboBoxWalc2;
  int PreviousRolledFamily = 0;

 private:
  // The second list the page shows for `entry` of the chosen family and
  // series (angle thicknesses, the heavy sections' masses).
  DesignationList secondEntries(const std::string& entry) const;
  int firstDescribedSize() const;
};

}  // namespace tarvo::deded
