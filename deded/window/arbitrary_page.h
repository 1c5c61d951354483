#pragma once
// The page "Dowolne": figures chosen as shapes or drawn point by point on a
// snapping grid or by typed coordinates, and the change of the coordinates
// of points picked on the sketch.

#include "deded/window/figure_dialogs.h"
#include "deded/window/figure_page.h"

namespace tarvo::deded {

class ArbitraryPage : public FigurePage {
 public:
  ArbitraryPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetDowolneShow(); }
  void sketchMouseDown(PixelPoint at, Qt::MouseButton button, bool shift) override;
  void sketchMouseMove(PixelPoint at) override;
  void paintOverlay(QPainter& painter) override;

  void TabSheetDowolneShow();
  void LayoutArbitraryPage();
  void LabelNowaDClick();
  void LabelZmianaDClick();
  bool figureDrawingMode() const { return figureDrawingMode_; }
  ShapeDimensions FigureDimensions;

 protected:
  void layOut() override { LayoutArbitraryPage(); }
  void newFigure() override { LabelNowaDClick(); }
  void changeFigure() override { LabelZmianaDClick(); }
  bool drawing() const override { return figureDrawingMode_; }
  void changePickedPoints(const std::vector<ReadoutPoint>& picked) override;

 private:
  void finishArbitraryFigure(FigurePlacement placement);
  void drawingClick(PixelPoint at, Qt::MouseButton button);
  void closeDrawnContour();

  bool figureDrawingMode_ = false;
};

}  // namespace tarvo::deded
