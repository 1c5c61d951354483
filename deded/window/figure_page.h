#pragma once
// What the pages "Złożone" and "Dowolne" share: the figure list commands,
// the active figure's move, turn and mirror, the position panels, and the
// sketch's rectangle tools (the zoom and the read-out of points). Each
// command moves the active figure once; every other rebuild sums the
// figures where they are.

#include "deded/window/figure_page_controls.h"
#include "deded/window/window_page.h"

namespace tarvo::deded {

class FigurePage : public WindowPage {
 public:
  // `composite` builds the controls of "Złożone", else those of "Dowolne"
  // (object names with the suffix "D").
  FigurePage(PageContext& context, QWidget* sheet, bool composite);

  // The other figure page, whose list title follows the active figure too.
  void pairWith(FigurePage& other) { other_ = &other; }

  void addDefinition(TSectionDefRec& def) const override;
  void sketchMouseDown(PixelPoint at, Qt::MouseButton button, bool shift) override;
  void sketchMouseMove(PixelPoint at) override;
  void sketchMouseUp(PixelPoint at) override;
  void paintOverlay(QPainter& painter) override;
  void afterFiguresEmptied() override;

  void LabelAktywnaClick();
  void LabelUsunClick();
  void LabelUsunCalyClick();
  void figureEditKeyPress(NumericEdit* edit, char& key);
  void figureUpDown(NumericEdit* edit, bool up);
  void figureArrowKey(int key);
  void ButtonLustroClick(bool aboutX);
  void Button90Click(bool left);
  void SpeedButton1_1Click();
  // The active figure's place in the position panels.
  void ShowActiveFigurePosition();
  void SelectPointsInRectangle(PixelPoint corner1, PixelPoint corner2);
  FigurePageState& figurePageState() { return figures_; }

  FigurePageControls controls;

 protected:
  // The list commands' places and captions after a change of the figures.
  void layoutFigurePage();
  virtual void layOut() { layoutFigurePage(); }
  virtual void newFigure() = 0;
  virtual void changeFigure() = 0;
  // A figure being drawn point by point ("Dowolne" only).
  virtual bool drawing() const { return false; }
  // After the change of picked points' coordinates ("Dowolne" only).
  virtual void changePickedPoints(const std::vector<ReadoutPoint>&) {}
  void afterFigureDelete();

  const bool composite_;
  FigurePageState figures_;

 private:
  void buildControls();
  FigurePage* other_ = nullptr;
};

}  // namespace tarvo::deded
