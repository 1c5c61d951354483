// The page "Dowolne": figures chosen as shapes or drawn point by point on
// a snapping grid or by typed coordinates, and the sketch's mouse tools of
// both figure pages (the rectangle zoom, the read-out and the change of
// coordinates). The rubber line, the drawing grid and the focus rectangle
// are painted over the sketch's picture at every repaint.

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
#include "deded/window/radio_group.h"
#include "deded/window/sketch_box.h"
#include "deded/window/t_deded.h"

namespace tarvo::deded {

namespace {

constexpr std::size_t kMostDrawnPoints = 36;

SectionPoint lastTyped(const std::vector<DrawnPoint>& points) {
  return points.empty() ? SectionPoint{} : SectionPoint{points.back().x, points.back().y};
}

}  // namespace

void TDeded::TabSheetDowolneShow() {
  if (state_.PageState == pageCode(SectionPage::Sets)) {
    state_.FigureCount = 0;
    state_.SectionFigures.assign(1, TSectionFileRec{});
  }
  state_.PageState = pageCode(SectionPage::Arbitrary);
  state_.ReturnPage = 0;
  LayoutArbitraryPage();
  if (!state_.FigureEditMode) state_.CurrentProps = TSectionPropsRec{};
  if (state_.FigureCount > 0) {
    state_.CurrentProps.Name = state_.FigureCount == 1 && state_.SectionFigures.size() > 1
                                   ? state_.SectionFigures[1].Props.Name
                                   : "Dowolna";
    SumComposite(state_, RightAngle::Swap, state_.CurrentProps);
  }
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
  PaintBoxSzkicPaint();
  sketch_.ReadoutPoints.clear();
}

void TDeded::LayoutArbitraryPage() {
  LayoutCompositePage();
  Dowolne.GroupBoxNowa->setEnabled(!figureDrawingMode_);
  Dowolne.GroupBoxEdit->setEnabled(!figureDrawingMode_);
}

void TDeded::LabelNowaDClick() {
  if (state_.FigureCount >= kMaxFigures) return showMessage(MessageId::TooManyFigures);
  state_.SectionFigures.resize(static_cast<std::size_t>(state_.FigureCount) + 1);
  TFormDowolna dialog(settings_, FigureDimensions, state_.SectionFigures[0], this);
  // A hole needs a figure before it.
  dialog.RadioButtonWew->setEnabled(state_.FigureCount > 0);
  if (dialog.showModalAt(DialogPosition) == ModalResult::OK) {
    figures_.DrawOuterContour = dialog.RadioButtonZew->isChecked();
    figures_.AddingNewFigure = true;
    if (dialog.drawingRequested()) figureDrawingMode_ = true;
    else finishArbitraryFigure(FigurePlacement::Add);
  }
  figures_.DrawnPoints.clear();
  figures_.SketchCursor = {};
  LayoutArbitraryPage();
  PaintBoxSzkicPaint();
}

void TDeded::LabelZmianaDClick() {
  if (state_.ActiveFigure < 1 || state_.ActiveFigure > state_.FigureCount ||
      state_.ActiveFigure >= static_cast<int>(state_.SectionFigures.size()))
    return;
  TSectionFileRec& active = state_.SectionFigures[static_cast<std::size_t>(state_.ActiveFigure)];
  TFormDowolna dialog(settings_, FigureDimensions, state_.SectionFigures[0], this);
  (active.OutlineCount >= 1 ? dialog.RadioButtonZew : dialog.RadioButtonWew)->setChecked(true);
  if (dialog.showModalAt(DialogPosition) == ModalResult::OK) {
    figures_.DrawOuterContour = dialog.RadioButtonZew->isChecked();
    figures_.AddingNewFigure = false;
    if (dialog.drawingRequested()) {
      state_.SectionFigures[static_cast<std::size_t>(state_.ActiveFigure)] = TSectionFileRec{};
      figureDrawingMode_ = true;
    } else {
      finishArbitraryFigure(FigurePlacement::ReplaceActive);
    }
  }
  figures_.DrawnPoints.clear();
  LayoutArbitraryPage();
  PaintBoxSzkicPaint();
}

void TDeded::finishArbitraryFigure(FigurePlacement placement) {
  const EngineResult result = FinishArbitraryFigure(state_, placement);
  state_.SavedProps = state_.CurrentProps;
  state_.SectionUnsaved = true;
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
  PaintBoxSzkicPaint();
  if (result.failed) showMessage(result.message);
}

void TDeded::PaintBoxSzkicMouseDown(PixelPoint at, Qt::MouseButton button, bool shift) {
  if (figureDrawingMode_) return drawingClick(at, button);
  const int page = state_.PageState;
  if (page != pageCode(SectionPage::Composite) && page != pageCode(SectionPage::Arbitrary)) return;
  figures_.ReadoutAddMode = shift;
  figures_.RectangleDragging = true;
  figures_.SketchCursor = at;
  figures_.rectangleEnd = at;
  PaintBoxSzkic->update();
}

void TDeded::PaintBoxSzkicMouseMove(PixelPoint at) {
  if (figures_.RectangleDragging) {
    figures_.rectangleEnd = at;
    PaintBoxSzkic->update();
    return;
  }
  if (!figureDrawingMode_) return;
  const DrawingGrid& grid = figures_.grid;
  auto text = [](const char* name, double v) {
    return QString::fromStdString(name + FormatValue(kAutomaticDecimals, "", v));
  };
  Dowolne.PanelX->setText(text("X=", grid.xOf(at.X)));
  Dowolne.PanelY->setText(text("Y=", grid.yOf(at.Y)));
  if (!figures_.DrawnPoints.empty()) {
    figures_.SketchCursor = at;
    PaintBoxSzkic->update();
  }
}

void TDeded::PaintBoxSzkicMouseUp(PixelPoint at) {
  if (!figures_.RectangleDragging) return;
  figures_.RectangleDragging = false;
  figures_.rectangleEnd = at;
  const PixelPoint start = figures_.SketchCursor;
  const int page = state_.PageState;
  const bool readout =
      (page == pageCode(SectionPage::Composite) && Zlozone.SpeedButtonOdczyt->isChecked()) ||
      (page == pageCode(SectionPage::Arbitrary) &&
       (Dowolne.SpeedButtonOdczyt->isChecked() || Dowolne.SpeedButtonZmianaD->isChecked()));
  if (readout) {
    SelectPointsInRectangle(start, at);
    PaintBoxSzkicPaint();
    return;
  }
  const int left = start.X, top = start.Y, right = at.X, bottom = at.Y;
  if (right - left < 1 || bottom - top < 1) return PaintBoxSzkic->update();
  const double w = PaintBoxSzkic->width(), h = PaintBoxSzkic->height();
  const double f = std::min(w / (right - left), h / (bottom - top));
  const double zoom = sketch_.SketchZoom, zoomed = zoom * f;
  sketch_.SketchZoom = zoomed;
  sketch_.SketchPan[0] = roundPixel((w / 2 - (right + left) / 2.0 + sketch_.SketchPan[0]) * zoomed / zoom);
  sketch_.SketchPan[1] = roundPixel((h / 2 - (bottom + top) / 2.0 + sketch_.SketchPan[1]) * zoomed / zoom);
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
  PaintBoxSzkicPaint();
}

void TDeded::SelectPointsInRectangle(PixelPoint c1, PixelPoint c2) {
  if (!figures_.ReadoutAddMode) sketch_.ReadoutPoints.clear();
  const bool readAll = Dowolne.SpeedButtonOdczyt->isChecked();
  const bool change = Dowolne.SpeedButtonZmianaD->isChecked();
  std::vector<ReadoutPoint> picked;
  for (const SketchRecordSpan& span : sketch_.spans) {
    if (!readAll && !(change && span.record == state_.ActiveFigure)) continue;
    for (int k = 0; k < span.outlineCount + span.holeCount; ++k) {
      const int index = span.firstPixel + k;
      if (index < 0 || index >= static_cast<int>(sketch_.SketchPixels.size())) continue;
      const PixelPoint& p = sketch_.SketchPixels[static_cast<std::size_t>(index)];
      if (!(c1.X < p.X && p.X < c2.X && c1.Y < p.Y && p.Y < c2.Y)) continue;
      const bool outline = k < span.outlineCount;
      picked.push_back({index, span.record, outline ? k + 1 : 0, outline ? 0 : k - span.outlineCount + 1});
    }
  }
  sketch_.ReadoutPoints.insert(sketch_.ReadoutPoints.end(), picked.begin(), picked.end());
  if (state_.PageState != pageCode(SectionPage::Arbitrary) || picked.empty() || !change) return;

  double sumX = 0, sumY = 0;
  for (const ReadoutPoint& r : picked) {
    const SectionPoint p = readoutCoordinates(state_, r);
    sumX += p.x, sumY += p.y;
  }
  const double n = static_cast<double>(picked.size());
  TFormOdczyt dialog(settings_, picked.size() == 1, sumX / n, sumY / n, this);
  dialog.ValuePosition = DialogPosition;
  if (dialog.showModalAt(DialogPosition) != ModalResult::OK) {
    sketch_.ReadoutPoints.clear();
    return;
  }
  ChangePointCoordinates(state_, picked, dialog.kind(), dialog.value());
  state_.SavedProps = state_.CurrentProps;
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
}

void TDeded::drawingClick(PixelPoint at, Qt::MouseButton button) {
  const ShapeDimensions& d = FigureDimensions;
  figures_.grid = makeDrawingGrid(d.DrawingAreaHeight, d.DrawingGridStep, PaintBoxSzkic->height());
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
      PaintBoxSzkicPaint();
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
    TFormWpisz dialog(settings_, mode, axes, typedPreset(mode, axes, grid.xOf(at.X), grid.yOf(at.Y), lastTyped(points)),
                      this);
    if (dialog.showModalAt(DialogPosition) != ModalResult::OK) return PaintBoxSzkic->update();
    figures_.entryMode = dialog.mode();
    figures_.entryAxes = dialog.axes();
    const SectionPoint p = pointFromTyped(dialog.mode(), dialog.axes(), dialog.typed(), lastTyped(points));
    points.push_back({.pixel = grid.pixelOf(p.x, p.y), .x = p.x, .y = p.y});
  }
  PaintBoxSzkic->update();
  if (points.size() > 2 && points.back().pixel == points.front().pixel) closeDrawnContour();
}

void TDeded::closeDrawnContour() {
  figureDrawingMode_ = false;
  const FigureSide side = figures_.DrawOuterContour ? FigureSide::Outer : FigureSide::Hole;
  storeDrawnContour(state_.SectionFigures[0], figures_.DrawnPoints,
                    FigureDimensions.DrawingGrid ? DrawnWith::Grid : DrawnWith::TypedPoints, side, figures_.grid);
  figures_.DrawnPoints.clear();
  finishArbitraryFigure(figures_.AddingNewFigure ? FigurePlacement::Add : FigurePlacement::ReplaceActive);
  LayoutArbitraryPage();
}

void TDeded::paintFigureOverlay(QPainter& painter) {
  if (figures_.RectangleDragging) {
    const PixelPoint a = figures_.SketchCursor, b = figures_.rectangleEnd;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)).normalized());
  }
  if (!figureDrawingMode_) return;
  const ShapeDimensions& d = FigureDimensions;
  figures_.grid = makeDrawingGrid(d.DrawingAreaHeight, d.DrawingGridStep, PaintBoxSzkic->height());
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
