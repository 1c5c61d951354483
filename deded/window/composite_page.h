#pragma once
// The page "Złożone": a section composed of figures defined on the other
// pages, each placed, turned and mirrored here.

#include "deded/window/figure_page.h"

namespace tarvo::deded {

class CompositePage : public FigurePage {
 public:
  CompositePage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetZlozoneShow(); }

  void TabSheetZlozoneShow();
  void LayoutCompositePage() { layoutFigurePage(); }
  void LabelNowyProfilClick();
  void LabelZmianaClick();

 protected:
  void newFigure() override { LabelNowyProfilClick(); }
  void changeFigure() override { LabelZmianaClick(); }
};

}  // namespace tarvo::deded
