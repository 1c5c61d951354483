// The sketch's mouse: drag-pan without a command, zoom by clicks, the
// selection rectangle and the single picks of the point tools while a
// command picks, and the end of each pick step. The cross-hair, the
// rectangle and the rubber bands are marks over the cached picture, so
// moving the mouse repaints from the cache and never redraws the model.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "common/core/number_format.h"
#include "platform/widgets/canvas.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/pick_path.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

constexpr int kEdgeBand = 50;  // pixels from an edge where Shift pans
constexpr int kEdgePan = 5;

class SketchMouseFilter : public QObject {
 public:
  explicit SketchMouseFilter(TFormDane& w) : w_(w) {}
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        w_.PaintBoxSzkicMouseDown(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
        return true;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        w_.PaintBoxSzkicMouseMove(e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        w_.PaintBoxSzkicMouseUp(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  TFormDane& w_;
};

}  // namespace

std::unique_ptr<QObject> makeSketchMouseFilter(TFormDane& w) { return std::make_unique<SketchMouseFilter>(w); }

void TFormDane::PaintBoxSzkicMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  PickData& d = state.pickData;
  d.MousePoint = {x, y};
  if (zoom.ZoomByClickActive) {
    const double s = view.scale();
    const double u = (x + view.OffsetX) / s, v = (view.OffsetY - y) / s;
    if (button == Qt::LeftButton) view.ZoomFactor *= 2;
    if (button == Qt::RightButton) view.ZoomFactor /= 2;
    CentreView(view, tables(), viewMatrixOf(store.header), state.data.CadUnderlay,
               {state.display.PokazCAD, state.display.CalyCAD}, ui_, x, y, u, v);
    RedrawModel();
    return;
  }
  if (!state.pick.PickActive) {
    PaintBoxSzkic->setCursor(Qt::PointingHandCursor);
    d.PanAnchor = {x, y};
    return;
  }
  if (d.DimensionPlacing) {
    if (state.selectionServices.PickDimensionNodes) state.selectionServices.PickDimensionNodes();
    return;
  }
  const SelectionTool tool = state.display.tool;
  if (button == Qt::LeftButton) {
    d.RubberBandActive = true;
    view.PickRect = {x, y, x, y};
    PaintBoxSzkic->update();
  } else if (button == Qt::RightButton && (tool == SelectionTool::Polyline || tool == SelectionTool::Polygon)) {
    PickFinished();
    if (!state.flags.DuplicatePending && !state.pending.LoadDistributionPending && tool != SelectionTool::Polygon)
      ZakonczWyborClick();
  } else if (button == Qt::RightButton) {
    if (state.pending.LoadDistributionPending) {
      menuItem(MenuItem::Nastepny)->setVisible(false);
      menuItem(MenuItem::CofnijKrok)->setVisible(false);
      return;
    }
    d.CursorPoint = {};
    general_->PopupMenuWyborPopup();
    PopupMenuWybor->popup(PaintBoxSzkic->mapToGlobal(QPoint(x, y)));
  }
}

void TFormDane::PaintBoxSzkicMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
  PickData& d = state.pickData;
  if (zoom.ZoomByClickActive) return;
  if (PaintBoxSzkic->cursor().shape() == Qt::PointingHandCursor) {
    if (x != d.PanAnchor.x || y != d.PanAnchor.y) {
      PanView(view, x - d.PanAnchor.x, y - d.PanAnchor.y);
      d.PanAnchor = {x, y};
      RedrawModel();
    }
    return;
  }
  if (d.RubberBandActive) {
    view.PickRect.right = x;
    view.PickRect.bottom = y;
    PaintBoxSzkic->update();
  } else if (state.pick.PickActive) {
    if (shift & Qt::ShiftModifier) {
      const int w = PaintBoxSzkic->width(), h = PaintBoxSzkic->height();
      int dx = 0, dy = 0;
      if (x < kEdgeBand) dx += kEdgePan;
      if (x > w - kEdgeBand) dx -= kEdgePan;
      if (y < kEdgeBand) dy += kEdgePan;
      if (y > h - kEdgeBand) dy -= kEdgePan;
      if (dx != 0 || dy != 0) {
        PanView(view, dx, dy);
        RedrawModel();
      }
      return;
    }
    d.CursorPoint = {x, y};
    PaintBoxSzkic->update();
    if (d.DimensionPlacing) return;
  }
  if (view.FitScale > 0 && store.header.viewProjection != 0) {
    const double s = view.scale();
    NumberFormat format;
    const std::string u = FormatReal(RealMode::Fixed, 4, (x + view.OffsetX) / s, 3, format);
    const std::string v = FormatReal(RealMode::Fixed, 4, (view.OffsetY - y) / s, 3, format);
    statusPanels[5]->setText(QString::fromStdString(u + "/" + v));
  } else {
    statusPanels[5]->setText("Widok");
  }
}

void TFormDane::PaintBoxSzkicMouseUp(Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int y) {
  PickData& d = state.pickData;
  d.MousePoint = {x, y};
  if (zoom.ZoomByClickActive) return;
  if (d.RubberBandActive) {
    d.CursorPoint = {};
    d.RubberBandActive = false;
    PaintBoxSzkic->update();
  }
  // The node under the click, else one the underlay or the user gives.
  auto pickedNode = [&] {
    std::int32_t node = pickInWindow(state, 1);
    if (node == 0 && !state.flags.DimensionPending) {
      if (state.display.PokazCAD && state.selectionServices.PickCadUnderlayPoint) {
        node = state.selectionServices.PickCadUnderlayPoint();
      } else if (state.geometryServices.EditNodeOnMouseUp) {
        // The typed point starts where the user clicked, in the view's plane.
        if (d.ShowNodeEntryDialog && view.FitScale > 0 && store.header.viewProjection >= 1 &&
            store.header.viewProjection <= 3)
          ScreenToPlanePoint(view, store.header, x, y, state.data.NewNodePoint.point);
        node = state.geometryServices.EditNodeOnMouseUp();
      }
    }
    return node;
  };
  const std::string promptBefore = state.pick.CurrentPrompt;
  if (state.pick.PickActive) {
    if (d.DimensionPlacing) {
      d.DimensionPlacing = false;
      return;
    }
    const PickFlags& f = state.flags;
    switch (state.display.tool) {
      case SelectionTool::Window: {
        const bool onePoint = (f.DuplicatePending && d.DuplicationStep == 2) || f.SectionAxisNodePending ||
                              f.RotateNodesPending || (f.NodalSystemPending && d.NodalSystemByNodes) ||
                              f.RotationLoadPending;
        if (onePoint) {
          const std::int32_t node = pickedNode();
          if (node == 0) {
            ZakonczWyborClick();
            return;
          }
          AddPickedPoint(node);
        }
        if (shift & Qt::ControlModifier) {
          (void)pickInWindow(state, 0);
        } else {
          PickFinished();
        }
        break;
      }
      case SelectionTool::Segment: {
        if (d.IgnoreNextMouseUp) {
          d.IgnoreNextMouseUp = false;
          return;
        }
        const std::int32_t node = pickedNode();
        if (node == 0) {
          // A cancelled node entry ends the command.
          if (state.geometryServices.EditNodeOnMouseUp && !state.display.PokazCAD) ZakonczWyborClick();
          break;
        }
        AddPickedPoint(node);
        PaintBoxSzkic->update();
        if (state.pending.NewBarsPending && view.PickPoints.size() == 1) {
          state.pick.CurrentPrompt = "Wybierz węzeł końcowy";
          RedrawModel();
        }
        if (view.PickPoints.size() == 2) PickFinished();
        break;
      }
      case SelectionTool::Polyline: {
        const std::int32_t node = pickInWindow(state, 1);
        if (node != 0) {
          AddPickedPoint(node);
          PaintBoxSzkic->update();
          if (f.FragmentPickPending && view.PickPoints.size() == 4) PickFinished();
        }
        break;
      }
      case SelectionTool::Arc:
      case SelectionTool::Plane: {
        if (d.IgnoreNextMouseUp) {
          d.IgnoreNextMouseUp = false;
          return;
        }
        const std::int32_t node = pickedNode();
        if (node != 0) {
          AddPickedPoint(node);
          PaintBoxSzkic->update();
          if (view.PickPoints.size() == 3) PickFinished();
        }
        break;
      }
      case SelectionTool::Polygon: {
        if (state.display.PokazCAD && store.header.nodeCount == 0) {
          if (state.selectionServices.PickCadUnderlayPoint) (void)state.selectionServices.PickCadUnderlayPoint();
        } else if (!d.IgnoreNextMouseUp) {
          PickPoint point;
          point.screen = {x, y};
          ScreenToPlanePoint(view, store.header, x, y, point.model);
          view.PickPoints.push_back(point);
        }
        PaintBoxSzkic->update();
        break;
      }
      case SelectionTool::None:
        break;
    }
  }
  const bool panned = PaintBoxSzkic->cursor().shape() == Qt::PointingHandCursor;
  PaintBoxSzkic->setCursor(Qt::ArrowCursor);
  // The prompt line is part of the cached picture: a pick step that moved
  // the prompt on (the arc's three points) repaints it.
  const bool promptMoved = state.pick.PickActive && state.pick.CurrentPrompt != promptBefore;
  if (panned || promptMoved) RedrawModel();
  d.IgnoreNextMouseUp = false;
}

void TFormDane::drawTransientMarks(QPainter& painter) {
  PainterCanvas canvas(painter);
  DrawContext c = makeDrawContext(canvas, state, &settings_, PaintBoxSzkic->width(), PaintBoxSzkic->height());
  const PickData& d = state.pickData;
  if (d.RubberBandActive) {
    const ScreenRect& r = view.PickRect;
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized());
    painter.restore();
  }
  if (!state.pick.PickActive) return;
  if (d.DimensionPlacing) {
    DrawDimensionRubberBand(c);
    return;
  }
  DrawPickPath(c);
  DrawCrossHair(c);
}

}  // namespace tarvo

