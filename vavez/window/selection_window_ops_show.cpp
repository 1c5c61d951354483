// The show commands in the main window: what they draw over the picture and
// the slots they fill.

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSpinBox>

#include "platform/widgets/canvas.h"
#include "vavez/lists/list_reading.h"
#include "vavez/selection/dimensions.h"
#include "vavez/selection/list_picks.h"
#include "vavez/selection/scheme_review.h"
#include "vavez/selection/show_menu.h"
#include "vavez/selection/show_commands.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/drawing/number_layers.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/pick_path.h"
#include "vavez/window/drawing/bar_wireframe.h"
#include "vavez/window/drawing/property_overlays.h"
#include "vavez/window/drawing/support_symbols.h"
#include "vavez/window/list_window_open.h"
#include "vavez/window/main_window.h"
#include "vavez/window/lists/t_form_listy.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

void MainWindowOps::drawOver(void (*layer)(DrawContext&)) { w_.drawOver(layer); }

void MainWindowOps::drawElementPickMarks() { drawOver(DrawElementPickMarks); }
void MainWindowOps::drawNodePickMarks() { drawOver(DrawNodePickMarks); }
void MainWindowOps::drawCoordinateReadouts() { drawOver(DrawCoordinateReadouts); }
void MainWindowOps::drawDimensionLines() { drawOver(DrawDimensionLines); }
void MainWindowOps::updateSketchMarks() { w_.PaintBoxSzkic->update(); }

void MainWindowOps::openDimensionPopup(ScreenPoint at) {
  if (QMenu* menu = w_.popupMenu("PopupMenuWymiar")) menu->popup(QPoint(at.x, at.y));
}

bool MainWindowOps::menuItemChecked(std::string_view name) const {
  const QAction* item = w_.menuItemNamed(name);
  return item && item->isChecked();
}

void MainWindowOps::hideListPanel() { w_.Panel1->hide(); }

void MainWindowOps::showSchemeStepper(bool enabled) {
  w_.UpDownNrObc->setVisible(true);
  w_.UpDownNrObc->setEnabled(enabled);
  w_.state.scheme.BrowseMode = true;
}

void openListWindowOver(TFormDane& window, const Settings& settings, UserInterface& ui,
                        const ListWindowRequest& request) {
  EditorState& s = window.state;
  if (Status st = readListTables(s); !st) {
    showError(ui, st.message());
    return;
  }
  MainWindowOps main(window, settings);
  ListWindowContext context{s, main, ui, settings, &window, s.ProgramFolder};
  ListWindowOptions options;
  options.caption = QString::fromStdString(request.caption);
  options.hideFormatButton = request.formatButton == ListWindowRequest::FormatButton::Hidden;
  options.hideNumberCheck = request.numberHidden;
  (void)ShowListWindow(context, options);
}

namespace {

// The show commands' window: the selection operations and the list window,
// which reports its errors to the user.
class ShowWindowOps : public MainWindowOps {
 public:
  ShowWindowOps(TFormDane& window, const Settings& settings, UserInterface& ui)
      : MainWindowOps(window, settings), window_(window), settings_(settings), ui_(ui) {}

  void openListWindow(const ListWindowRequest& request) override {
    openListWindowOver(window_, settings_, ui_, request);
  }
  void drawSupportIcons() override { drawOver(DrawSupportIcons); }
  void drawBarLabels() override { drawOver(DrawBarLabels); }
  void drawDependentNodeNumbers() override { drawOver(DrawDependentNodeNumbers); }

 private:
  TFormDane& window_;
  const Settings& settings_;
  UserInterface& ui_;
};

}  // namespace

void registerShowCommands(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                          UserInterface& ui) {
  auto slot = [&state, window, &settings, &ui](void (*routine)(SelectionContext&)) {
    return [&state, window, &settings, &ui, routine] {
      TFormDane* w = window();
      if (!w) return;
      ShowWindowOps ops(*w, settings, ui);
      SelectionContext c{state, ops, ui};
      routine(c);
    };
  };
  state.selectionServices.FindNode = slot(FindNode);
  state.selectionServices.FindBar = slot(FindBar);
  state.selectionServices.StartBarDescription = slot(StartBarDescription);
  state.selectionServices.StartCoordinateReadout = slot(StartCoordinateReadout);
  state.selectionServices.StartRemoveCoordinateReadouts = slot(StartRemoveCoordinateReadouts);
  state.selectionServices.StartDistanceReadout = slot(StartDistanceReadout);
  state.selectionServices.StartArcCentre = slot(StartArcCentre);
  state.selectionServices.RemoveCoordinateReadouts = slot(RemoveCoordinateReadouts);
  state.selectionServices.ShowArcCentre = slot(ShowArcCentre);
  state.selectionServices.StartDimension = slot(StartDimension);
  state.selectionServices.StartRemoveDimension = slot(StartRemoveDimension);
  state.selectionServices.PlaceDimension = slot(PlaceDimension);
  state.selectionServices.PickDimensionNodes = slot(PickDimensionNodes);
  state.selectionServices.RemoveDimension = slot(RemoveDimension);
  state.selectionServices.PrepareShowMenu = slot(PrepareShowMenu);
  state.selectionServices.StartNodeList = slot(StartNodeList);
  state.selectionServices.StartBarList = slot(StartBarList);
  state.selectionServices.StartSupportList = slot(StartSupportList);
  state.selectionServices.ListHinges = slot(StartHingeList);
  state.selectionServices.StartNodalForceList = slot(StartNodalForceList);
  state.selectionServices.StartMassList = slot(StartMassList);
  state.selectionServices.ShowSectionList = slot(ShowSectionList);
  state.selectionServices.ShowSupportTypeList = slot(ShowSupportTypeList);
  state.selectionServices.ShowLineLoadTypeList = slot(ShowLineLoadTypeList);
  state.selectionServices.ShowSchemeSumsList = slot(ShowSchemeSumsList);
  state.selectionServices.ShowSubsoilList = slot(ShowSubsoilList);
  state.selectionServices.ShowReport = slot(ShowReport);
  state.selectionServices.ShowNodeList = slot(ShowNodeList);
  state.selectionServices.ShowBarList = slot(ShowBarList);
  state.selectionServices.ShowSupportList = slot(ShowSupportList);
  state.selectionServices.ShowHingeList = slot(ShowHingeList);
  state.selectionServices.ShowMassList = slot(ShowMassList);
  state.selectionServices.ShowRemovedDofList = slot(ShowRemovedDofList);
  state.selectionServices.ShowNodalForceList = slot(ShowNodalForceList);
  state.selectionServices.ShowLineLoadList = slot(ShowLineLoadList);
  state.selectionServices.ShowShrinkageList = slot(ShowShrinkageList);
  state.selectionServices.ShowTensioningList = slot(ShowTensioningList);
  state.selectionServices.ShowInitialDisplacementList = slot(ShowInitialDisplacementList);
  state.selectionServices.ShowDependentNodeList = slot(ShowDependentNodeList);
  state.selectionServices.ShowSubsoilPlaceList = slot(ShowSubsoilPlaceList);
  state.selectionServices.ShowAxesAndLevels = slot(ShowAxesAndLevels);
  state.selectionServices.ShowSchemeComposition = slot(ShowSchemeComposition);
  // The routines that take an argument besides the context.
  auto run = [&state, window, &settings, &ui](const std::function<void(SelectionContext&)>& routine) {
    if (TFormDane* w = window()) {
      ShowWindowOps ops(*w, settings, ui);
      SelectionContext c{state, ops, ui};
      routine(c);
    }
  };
  state.selectionServices.ShowTemperatureList = [run](int temperatures) {
    run([temperatures](SelectionContext& c) { ShowTemperatureList(c, temperatures); });
  };
  state.selectionServices.ShowSchemeLoads = [run](const SchemeMenuItem& item) {
    run([&item](SelectionContext& c) { ShowSchemeLoads(c, item); });
  };
  state.selectionServices.StartSchemeNumberReadout = [run](const SchemeMenuItem& item) {
    run([&item](SelectionContext& c) { StartSchemeNumberReadout(c, item); });
  };
}

}  // namespace tarvo
