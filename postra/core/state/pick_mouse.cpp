#include "postra/core/state/pick_mouse.h"

#include <algorithm>

#include "postra/core/readouts/readout_services.h"
#include "postra/core/state/results_number_format.h"
#include "postra/core/state/results_state.h"
#include "postra/core/state/results_view.h"

namespace tarvo {

namespace {

constexpr int kEdgeBand = 50;
constexpr int kEdgeStep = 5;

bool pickMode(const ResultsState& state) { return state.later.PickActive || state.picture.pickRunning; }

SelectionTool tool(const ResultsState& state) { return static_cast<SelectionTool>(state.later.selectionTool); }

PlanePoint planePointAt(const ResultsState& state, ScreenPoint at) {
  const ViewState& v = state.picture.view;
  const double s = v.scale();
  return {(at.x + v.OffsetX) / s, (v.OffsetY - at.y) / s};
}

// A click of a point-collecting tool: the node under the cursor joins the
// pick points; the dispatcher runs when the tool has its points.
MouseOutcome addNodePoint(ResultsState& state, ResultsContext& context, ScreenPoint at, std::size_t complete) {
  MouseOutcome out;
  state.pick.cursor = at;
  const int node = PickInWindow(state, WindowPick::Single);
  if (node == 0) return out;
  PickPoint p;
  p.number = node;
  p.screen = pickScreenPoint(state, static_cast<std::size_t>(node) - 1);
  if (static_cast<std::size_t>(node) <= state.model.CalcNodes.size()) p.model = state.model.CalcNodes[node - 1];
  state.picture.view.PickPoints.push_back(p);
  out.repaint = true;
  if (complete > 0 && state.picture.view.PickPoints.size() >= complete) {
    out.dispatch = ZakonczDzialania(state, context);
    out.dispatched = true;
    out.modeEnded = out.dispatch.modeEnded;
    if (out.dispatch.keepOrRemoveMenu) out.popup = PickPopup::KeepOrRemove;
  }
  return out;
}

}  // namespace

void zoomAbout(ResultsState& state, UserInterface& ui, ScreenPoint at, double factor) {
  ViewState& v = state.picture.view;
  v.ZoomFactor = state.ZoomFactor;
  const PlanePoint p = planePointAt(state, at);
  state.ZoomFactor = std::clamp(state.ZoomFactor * factor, kMinZoomFactor, kMaxZoomFactor);
  v.ZoomFactor = state.ZoomFactor;
  CentreView(state, ui, at.x, at.y, p.u, p.v);
  state.picture.zoom.look = state.ZoomFactor != 1 ? ZoomButtonLook::Purple : ZoomButtonLook::Blue;
}

void wheelZoom(ResultsState& state, UserInterface& ui, ScreenPoint at, int delta, WheelKeys keys) {
  zoomAbout(state, ui, at, delta > 0 ? 1.1 : 0.9);
  state.drawing.modes.wheelZoomOutline = keys == WheelKeys::CtrlAlone;
}

MouseOutcome pictureMouseDown(ResultsState& state, ResultsContext& context, PickButton button, ScreenPoint at) {
  MouseOutcome out;
  PickState& pick = state.pick;
  if (state.picture.zoom.ZoomByClickActive) {
    zoomAbout(state, context.ui, at, button == PickButton::Left ? 2.0 : 0.5);
    out.repaint = true;
    return out;
  }
  if (!pickMode(state)) {
    pick.panning = true;
    pick.PanStart = at;
    return out;
  }
  if (pick.dimensionPlacing) {
    pick.cursor = at;
    PickDimensionNodes(state, context);
    out.repaint = true;
    return out;
  }
  if (button == PickButton::Left) {
    pick.windowDrag = true;
    state.picture.view.PickRect = {at.x, at.y, at.x, at.y};
    out.repaint = true;
    return out;
  }
  const SelectionTool t = tool(state);
  if (t == SelectionTool::Polyline || t == SelectionTool::Polygon) {
    out.dispatch = ZakonczDzialania(state, context);
    out.dispatched = true;
    out.modeEnded = out.dispatch.modeEnded;
    if (out.dispatch.keepOrRemoveMenu) out.popup = PickPopup::KeepOrRemove;
    if (t == SelectionTool::Polygon || state.later.ChartPickActive) {
      pick.cursor = {};
    } else if (!out.modeEnded) {
      ZakonczWyborClick(state, context);
      out.modeEnded = true;
    }
    out.repaint = true;
    return out;
  }
  pick.cursor = {};
  if (isPending(state, PendingAction::ReactionReadout) && pick.wallAverages) {
    if (!state.WallNodes.empty()) out.popup = PickPopup::Walls;
  } else {
    out.popup = PickPopup::Selection;
  }
  out.repaint = true;
  return out;
}

std::string pictureMouseMove(ResultsState& state, ResultsContext& /*context*/, bool shift, ScreenPoint at, int width,
                             int height) {
  PickState& pick = state.pick;
  if (state.picture.zoom.ZoomByClickActive) return {};
  if (pick.panning) {
    if (at != pick.PanStart) {
      PanView(state, at.x - pick.PanStart.x, at.y - pick.PanStart.y);
      pick.PanStart = at;
      // While the view is dragged only the outline follows the mouse.
      state.drawing.modes.OutlineOnly = true;
    }
    return {};
  }
  if (pick.windowDrag) {
    state.picture.view.PickRect.right = at.x;
    state.picture.view.PickRect.bottom = at.y;
  } else if (pickMode(state) && shift) {
    int dx = 0, dy = 0;
    if (at.x < kEdgeBand) dx += kEdgeStep;
    if (at.x > width - kEdgeBand) dx -= kEdgeStep;
    if (at.y < kEdgeBand) dy += kEdgeStep;
    if (at.y > height - kEdgeBand) dy -= kEdgeStep;
    if (dx != 0 || dy != 0) {
      PanView(state, dx, dy);
      state.drawing.modes.OutlineOnly = true;
    }
    return {};
  } else if (pickMode(state) && pick.dimensionPlacing) {
    pick.cursor = at;
    return {};
  } else if (pickMode(state)) {
    pick.cursor = at;
  }
  const ViewState& v = state.picture.view;
  if (v.scale() > 0 && state.JobHeader.viewProjection != 0) {
    const PlanePoint p = planePointAt(state, at);
    const NumberFormat format = resultsNumberFormat(state);
    return FormatReal(RealMode::Fixed, 4, p.u, 3, format) + "/" + FormatReal(RealMode::Fixed, 4, p.v, 3, format);
  }
  return "Widok";
}

MouseOutcome pictureMouseUp(ResultsState& state, ResultsContext& context, ScreenPoint at) {
  MouseOutcome out;
  PickState& pick = state.pick;
  if (pick.windowDrag) {
    pick.windowDrag = false;
    pick.cursor = {};
    out.repaint = true;
  }
  if (pickMode(state)) {
    if (pick.dimensionPlacing) {
      pick.dimensionPlacing = false;
      return out;
    }
    switch (tool(state)) {
      case SelectionTool::None:
      case SelectionTool::Window:
        out.dispatch = ZakonczDzialania(state, context);
        out.dispatched = true;
        out.modeEnded = out.dispatch.modeEnded;
        if (out.dispatch.keepOrRemoveMenu) out.popup = PickPopup::KeepOrRemove;
        out.repaint = true;
        break;
      case SelectionTool::Segment: out = addNodePoint(state, context, at, 2); break;
      case SelectionTool::Polyline:
        out = addNodePoint(state, context, at, isPending(state, PendingAction::Fragment) ? 4 : 0);
        break;
      case SelectionTool::Arc:
      case SelectionTool::Plane: out = addNodePoint(state, context, at, 3); break;
      case SelectionTool::Polygon: {
        PickPoint p;
        p.screen = at;
        state.picture.view.PickPoints.push_back(p);
        out.repaint = true;
        break;
      }
    }
  }
  if (pick.panning) {
    pick.panning = false;
    out.repaint = true;
  }
  // The drag is over: the whole picture again.
  if (state.drawing.modes.OutlineOnly) {
    state.drawing.modes.OutlineOnly = false;
    out.repaint = true;
  }
  return out;
}

void endWheelZoomOutline(ResultsState& state) { state.drawing.modes.wheelZoomOutline = false; }

}  // namespace tarvo
