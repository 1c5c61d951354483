// The show commands in the main window: what they draw over the picture and
// the slots they fill.

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/widgets/canvas.h"
#include "vavez/selection/dimensions.h"
#include "vavez/selection/show_commands.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/drawing/number_layers.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/pick_path.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops_tools.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

void WindowSelectionOps::setMenuItemVisible(std::string_view name, bool visible) {
  if (QAction* item = w_.menuItem(std::string(name).c_str())) item->setVisible(visible);
}

void WindowSelectionOps::showPrompt(std::string_view text) {
  w_.state.pick.CurrentPrompt = std::string(text);
  w_.currentPrompt = QString::fromStdString(w_.state.pick.CurrentPrompt);
}

void WindowSelectionOps::drawOver(void (*layer)(DrawContext&)) {
  w_.PaintBoxSzkic->render([&](QImage& image) {
    ImageCanvas canvas(image);
    DrawContext c = makeDrawContext(canvas, w_.state, &settings_, image.width(), image.height());
    layer(c);
  });
}

void WindowSelectionOps::drawElementPickMarks() { drawOver(DrawElementPickMarks); }
void WindowSelectionOps::drawNodePickMarks() { drawOver(DrawNodePickMarks); }
void WindowSelectionOps::drawCoordinateReadouts() { drawOver(DrawCoordinateReadouts); }
void WindowSelectionOps::drawDimensionLines() { drawOver(DrawDimensionLines); }
void WindowSelectionOps::updateSketchMarks() { w_.PaintBoxSzkic->update(); }

void WindowSelectionOps::openDimensionPopup(ScreenPoint at) {
  if (QMenu* menu = w_.popupMenu("PopupMenuWymiar")) menu->popup(QPoint(at.x, at.y));
}

ScreenPoint WindowSelectionOps::cursorScreenPosition() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void WindowSelectionOps::setMenuItemChecked(std::string_view name, bool checked) {
  if (QAction* item = w_.menuItem(std::string(name).c_str())) item->setChecked(checked);
}

void registerShowCommands(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                          UserInterface& ui) {
  auto slot = [&state, window, &settings, &ui](void (*routine)(SelectionContext&)) {
    return [&state, window, &settings, &ui, routine] {
      TFormDane* w = window();
      if (!w) return;
      WindowSelectionOps ops(*w, settings);
      SelectionContext c{state, ops, ui};
      routine(c);
    };
  };
  EditorServices& sv = state.services;
  sv.FindNode = slot(FindNode);
  sv.FindBar = slot(FindBar);
  sv.StartBarDescription = slot(StartBarDescription);
  sv.StartCoordinateReadout = slot(StartCoordinateReadout);
  sv.StartRemoveCoordinateReadouts = slot(StartRemoveCoordinateReadouts);
  sv.StartDistanceReadout = slot(StartDistanceReadout);
  sv.StartArcCentre = slot(StartArcCentre);
  PickServices& p = state.pickServices;
  p.RemoveCoordinateReadouts = slot(RemoveCoordinateReadouts);
  p.ShowArcCentre = slot(ShowArcCentre);
  sv.StartDimension = slot(StartDimension);
  sv.StartRemoveDimension = slot(StartRemoveDimension);
  p.PlaceDimension = slot(PlaceDimension);
  p.PickDimensionNodes = slot(PickDimensionNodes);
  p.RemoveDimension = slot(RemoveDimension);
}

}  // namespace tarvo
