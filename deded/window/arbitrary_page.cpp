// The page "Dowolne": figures chosen as shapes or drawn point by point on
// a snapping grid or by typed coordinates, and the change of the
// coordinates of points picked on the sketch. The rubber line and the
// drawing grid are painted over the sketch's picture at every repaint.

#include "deded/window/arbitrary_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_moduli.h"
#include "deded/window/coordinate_dialogs.h"
#include "deded/window/sketch_box.h"

namespace tarvo::deded {

namespace {

constexpr std::size_t kMostDrawnPoints = 36;

SectionPoint lastTyped(const std::vector<DrawnPoint>& points) {
  return points.empty() ? SectionPoint{} : SectionPoint{points.back().x, points.back().y};
}

}  // namespace

ArbitraryPage::ArbitraryPage(PageContext& context, QWidget* sheet) : FigurePage(context, sheet, false) {}

void ArbitraryPage::TabSheetDowolneShow() {
  if (ctx_.state().PageState == pageCode(SectionPage::Sets)) {
    ctx_.state().FigureCount = 0;
    ctx_.state().SectionFigures.assign(1, TSectionFileRec{});
  }
  ctx_.state().PageState = pageCode(SectionPage::Arbitrary);
  ctx_.state().ReturnPage = 0;
  LayoutArbitraryPage();
  if (!ctx_.state().FigureEditMode) ctx_.state().CurrentProps = TSectionPropsRec{};
  if (ctx_.state().FigureCount > 0) {
    ctx_.state().CurrentProps.Name = ctx_.state().FigureCount == 1 && ctx_.state().SectionFigures.size() > 1
                                   ? ctx_.state().SectionFigures[1].Props.Name
                                   : "Dowolna";
    SumComposite(ctx_.state(), RightAngle::Swap, ctx_.state().CurrentProps);
    if (!ctx_.state().FigureEditMode) setFigureTorsion(ctx_.state(), ctx_.state().CurrentProps, ctx_.state().ResultFlags);
  }
  ctx_.fitSketch();
  ctx_.PaintBoxSzkicPaint();
  ctx_.sketch().ReadoutPoints.clear();
}

void ArbitraryPage::LayoutArbitraryPage() {
  layoutFigurePage();
  controls.GroupBoxNowa->setEnabled(!figureDrawingMode_);
  controls.GroupBoxEdit->setEnabled(!figureDrawingMode_);
}

void ArbitraryPage::LabelNowaDClick() {
  if (ctx_.state().FigureCount >= kMaxFigures) return ctx_.showMessage(MessageId::TooManyFigures);
  ctx_.state().SectionFigures.resize(static_cast<std::size_t>(ctx_.state().FigureCount) + 1);
  TFormDowolna dialog(ctx_.settingsStore(), FigureDimensions, ctx_.state().SectionFigures[0], ctx_.dialogParent());
  // A hole needs a figure before it.
  dialog.RadioButtonWew->setEnabled(ctx_.state().FigureCount > 0);
  if (dialog.showModalAt(ctx_.dialogPosition()) == ModalResult::OK) {
    figures_.DrawOuterContour = dialog.RadioButtonZew->isChecked();
    figures_.AddingNewFigure = true;
    if (dialog.drawingRequested()) figureDrawingMode_ = true;
    else finishArbitraryFigure(FigurePlacement::Add);
  }
  figures_.DrawnPoints.clear();
  figures_.SketchCursor = {};
  LayoutArbitraryPage();
  ctx_.PaintBoxSzkicPaint();
}

void ArbitraryPage::LabelZmianaDClick() {
  if (ctx_.state().ActiveFigure < 1 || ctx_.state().ActiveFigure > ctx_.state().FigureCount ||
      ctx_.state().ActiveFigure >= static_cast<int>(ctx_.state().SectionFigures.size()))
    return;
  TSectionFileRec& active = ctx_.state().SectionFigures[static_cast<std::size_t>(ctx_.state().ActiveFigure)];
  TFormDowolna dialog(ctx_.settingsStore(), FigureDimensions, ctx_.state().SectionFigures[0], ctx_.dialogParent());
  (active.OutlineCount >= 1 ? dialog.RadioButtonZew : dialog.RadioButtonWew)->setChecked(true);
  if (dialog.showModalAt(ctx_.dialogPosition()) == ModalResult::OK) {
    figures_.DrawOuterContour = dialog.RadioButtonZew->isChecked();
    figures_.AddingNewFigure = false;
    if (dialog.drawingRequested()) {
      ctx_.state().SectionFigures[static_cast<std::size_t>(ctx_.state().ActiveFigure)] = TSectionFileRec{};
      figureDrawingMode_ = true;
    } else {
      finishArbitraryFigure(FigurePlacement::ReplaceActive);
    }
  }
  figures_.DrawnPoints.clear();
  LayoutArbitraryPage();
  ctx_.PaintBoxSzkicPaint();
}

void ArbitraryPage::finishArbitraryFigure(FigurePlacement placement) {
  const EngineResult result = FinishArbitraryFigure(ctx_.state(), placement);
  ctx_.state().SavedProps = ctx_.state().CurrentProps;
  ctx_.state().SectionUnsaved = true;
  ctx_.fitSketch();
  ctx_.PaintBoxSzkicPaint();
  if (result.failed) ctx_.showMessage(result.message);
}

void ArbitraryPage::sketchMouseDown(PixelPoint at, Qt::MouseButton button, bool shift) {
  if (figureDrawingMode_) return drawingClick(at, button);
  FigurePage::sketchMouseDown(at, button, shift);
}

void ArbitraryPage::sketchMouseMove(PixelPoint at) {
  if (figures_.RectangleDragging) return FigurePage::sketchMouseMove(at);
  if (!figureDrawingMode_) return;
  const DrawingGrid& grid = figures_.grid;
  auto text = [](const char* name, double v) {
    return QString::fromStdString(name + FormatValue(kAutomaticDecimals, "", v));
  };
  controls.PanelX->setText(text("X=", grid.xOf(at.X)));
  controls.PanelY->setText(text("Y=", grid.yOf(at.Y)));
  if (!figures_.DrawnPoints.empty()) {
    figures_.SketchCursor = at;
    ctx_.sketchBox().update();
  }
}

void ArbitraryPage::changePickedPoints(const std::vector<ReadoutPoint>& picked) {
  double sumX = 0, sumY = 0;
  for (const ReadoutPoint& r : picked) {
    const SectionPoint p = readoutCoordinates(ctx_.state(), r);
    sumX += p.x, sumY += p.y;
  }
  const double n = static_cast<double>(picked.size());
  TFormOdczyt dialog(ctx_.settingsStore(), picked.size() == 1, sumX / n, sumY / n, ctx_.dialogParent());
  dialog.ValuePosition = ctx_.dialogPosition();
  if (dialog.showModalAt(ctx_.dialogPosition()) != ModalResult::OK) {
    ctx_.sketch().ReadoutPoints.clear();
    return;
  }
  ChangePointCoordinates(ctx_.state(), picked, dialog.kind(), dialog.value());
  ctx_.state().SavedProps = ctx_.state().CurrentProps;
  ctx_.fitSketch();
}

void ArbitraryPage::drawingClick(PixelPoint at, Qt::MouseButton button) {
  const ShapeDimensions& d = FigureDimensions;
  figures_.grid = makeDrawingGrid(d.DrawingAreaHeight, d.DrawingGridStep, ctx_.sketchBox().height());
  const DrawingGrid& grid = figures_.grid;
  std::vector<DrawnPoint>& points = figures_.DrawnPoints;
  if (!d.DrawingGrid && points.empty()) {
    points.push_back({.pixel = grid.origin});
    figures_.SketchCursor = grid.origin;
  }
  if (button != Qt::LeftButton || points.size() >= kMostDrawnPoints) {
    if (points.empty()) {
      figureDrawingMode_ = false;
      LayoutArbitraryPage();
      ctx_.PaintBoxSzkicPaint();
      return;
    }
    points.push_back(points.front());
    return closeDrawnContour();
  }
  if (d.DrawingGrid) {
    const int column = grid.nearestColumn(at.X), row = grid.nearestRow(at.Y);
    points.push_back({.pixel = {grid.columnPixel(column), grid.rowPixel(row)}, .column = column, .row = row});
    figures_.SketchCursor = at;
  } else {
    const EntryMode mode = figures_.entryMode;
    const EntryAxes axes = figures_.entryAxes;
    TFormWpisz dialog(ctx_.settingsStore(), mode, axes,
                      typedPreset(mode, axes, grid.xOf(at.X), grid.yOf(at.Y), lastTyped(points)), ctx_.dialogParent());
    if (dialog.showModalAt(ctx_.dialogPosition()) != ModalResult::OK) return ctx_.sketchBox().update();
    figures_.entryMode = dialog.mode();
    figures_.entryAxes = dialog.axes();
    const SectionPoint p = pointFromTyped(dialog.mode(), dialog.axes(), dialog.typed(), lastTyped(points));
    points.push_back({.pixel = grid.pixelOf(p.x, p.y), .x = p.x, .y = p.y});
  }
  ctx_.sketchBox().update();
  if (points.size() > 2 && points.back().pixel == points.front().pixel) closeDrawnContour();
}

void ArbitraryPage::closeDrawnContour() {
  figureDrawingMode_ = false;
  const FigureSide side = figures_.DrawOuterContour ? FigureSide::Outer : FigureSide::Hole;
  storeDrawnContour(ctx_.state().SectionFigures[0], figures_.DrawnPoints,
                    FigureDimensions.DrawingGrid ? DrawnWith::Grid : DrawnWith::TypedPoints, side, figures_.grid);
  figures_.DrawnPoints.clear();
  finishArbitraryFigure(figures_.AddingNewFigure ? FigurePlacement::Add : FigurePlacement::ReplaceActive);
  LayoutArbitraryPage();
}

void ArbitraryPage::paintOverlay(QPainter& painter) {
  FigurePage::paintOverlay(painter);
  if (!figureDrawingMode_) return;
  const ShapeDimensions& d = FigureDimensions;
  figures_.grid = makeDrawingGrid(d.DrawingAreaHeight, d.DrawingGridStep, ctx_.sketchBox().height());
  const DrawingGrid& grid = figures_.grid;
  if (d.DrawingGrid) {
    painter.setPen(Qt::black);
    for (int row = 0; row < grid.rows(); ++row)
      for (int column = 0; column < grid.columns(); ++column)
        painter.drawPoint(grid.columnPixel(column), grid.rowPixel(row));
  }
  const std::vector<DrawnPoint>& points = figures_.DrawnPoints;
  painter.setPen(QPen(Qt::red, 3));
  for (std::size_t k = 1; k < points.size(); ++k)
    painter.drawLine(points[k - 1].pixel.X, points[k - 1].pixel.Y, points[k].pixel.X, points[k].pixel.Y);
  if (!points.empty() && !(figures_.SketchCursor == PixelPoint{})) {
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(points.back().pixel.X, points.back().pixel.Y, figures_.SketchCursor.X, figures_.SketchCursor.Y);
  }
}

}  // namespace tarvo::deded
