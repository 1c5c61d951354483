#pragma once
// The page "Żelbetowe": the concrete outline of a reinforced-concrete
// member by its shape and a few dimensions in centimetres.

#include <array>

#include "deded/window/window_page.h"

namespace tarvo::deded {

class ZelbetPage : public WindowPage {
 public:
  ZelbetPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetZelbetShow(); }
  void addControls(PageControls& c) const override;

  void TabSheetZelbetShow();
  void RadioGroupZelbetClick();
  void concreteKeyPress(NumericEdit* edit, char& key);
  void concreteUpDown(NumericEdit* edit, bool up);

  QLabel* Label44;
  RadioGroup* RadioGroupZelbet;
  // Bz, Gz, Dz (widths), Hz, Hgz, Hdz, Sgz, Sdz (heights).
  std::array<NumericEdit*, 8> ZelbetEdits{};
  std::array<UpDown*, 8> ZelbetUpDowns{};
  std::array<QLabel*, 8> ZelbetLabels{};
  NumericEdit *EditBz, *EditGz, *EditDz, *EditHz, *EditHgz, *EditHdz, *EditSgz, *EditSdz;
};

}  // namespace tarvo::deded
