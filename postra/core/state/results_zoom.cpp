/*
 * Zooms the results picture through a rectangle pick or a click mode, and resets it to factor 1.
 * HandleZoomButton chooses between starting the click mode, ending it and opening the popup, from
 * the flags, prompt and factor kept in the state. A rectangle pick runs from StartZoomWindow to
 * ZoomToRectangle, which reads the view's PickRect. Changes of factor go through setZoomFactor
 * first and CentreView next, since the latter recomputes the screen points from the stored factor.
 */
#include "postra/core/state/results_zoom.h"

#include <algorithm>

#include "postra/core/state/results_view.h"

namespace tarvo {

namespace {

// The stored text also steers later calls: HandleZoomButton compares it and StartZoomByClick tests
// whether it is empty, so both copies must change together.
void setPrompt(ResultsState& state, ZoomControls& controls, std::string_view text) {
  state.picture.zoom.CurrentPrompt = std::string(text);
  controls.showPrompt(text);
}

void setLook(ResultsState& state, ZoomControls& controls, ZoomButtonLook look) {
  state.picture.zoom.look = look;
  controls.setZoomButton(look);
}

void endPick(ResultsState& state) {
  state.picture.pickRunning = false;
  state.later.PickActive = false;
}

// CentreView copies the state's factor over the view's, so a factor set in the view alone would be
// lost at the next centring.
void setZoomFactor(ResultsState& state, double factor) {
  state.ZoomFactor = factor;
  state.picture.view.ZoomFactor = factor;
}

}  // namespace

bool pickRunning(const ResultsState& state) { return state.picture.pickRunning || state.later.PickActive; }

void HandleZoomButton(ResultsState& state, UserInterface& /*ui*/, ZoomControls& controls) {
  ZoomState& zoom = state.picture.zoom;
  if (controls.prompterShown() && zoom.look == ZoomButtonLook::Blue) controls.showPrompterTopic("Powiększ");
  if (zoom.ZoomByClickActive) {
    EndZoomByClick(state, controls);
  } else if (pickRunning(state)) {
    // The click mode can run on top of another pick; EndZoomByClick then finds that pick still
    // running and leaves the main buttons disabled.
    StartZoomByClick(state, controls);
    controls.SetPickMenuItems(false);
  } else if (zoom.CurrentPrompt != kPromptZoomByClick) {
    controls.setZoomOneItemVisible(state.ZoomFactor != 1);
    controls.openZoomPopup();
  } else if (state.ZoomFactor != 1) {
    controls.setZoomWindowItemVisible(false);
    controls.openZoomPopup();
  } else {
    StartZoomByClick(state, controls);
  }
}

void StartZoomWindow(ResultsState& state, ZoomControls& controls) {
  state.picture.zoom.ZoomWindowActive = true;
  state.picture.pickRunning = true;
  controls.startWindowPick();
  setPrompt(state, controls, kPromptZoomWindow);
  controls.enableMainButtons(false);
  controls.setFinishVisible(true);
}

void ZoomToRectangle(ResultsState& state, UserInterface& ui, ZoomControls& controls) {
  ViewState& v = state.picture.view;
  const ScreenRect r = v.PickRect;
  const int width = r.right - r.left, height = r.bottom - r.top;
  // A rectangle without width or height would divide by zero below; it leaves the factor and
  // offsets alone, and the pick still ends.
  if (width > 0 && height > 0) {
    v.ZoomFactor = state.ZoomFactor;
    const double oldScale = v.scale();
    // Inverts CentreView's offsets to get the view-plane point under the rectangle's middle, so it
    // must run before the factor and offsets change.
    const double u = ((r.left + r.right) / 2.0 + v.OffsetX) / oldScale;
    const double w = (v.OffsetY - (r.top + r.bottom) / 2.0) / oldScale;
    // The smaller ratio keeps the whole rectangle in view: in an 800 x 600 area a 200 x 100
    // rectangle gives min(4, 6), so a factor of 1 becomes 4.
    setZoomFactor(state, state.ZoomFactor * std::min(static_cast<double>(v.area.width) / width,
                                                     static_cast<double>(v.area.height) / height));
    CentreView(state, ui, v.area.width / 2, v.area.height / 2, u, w);
    setPrompt(state, controls, "");
    controls.repaint();
    controls.setZoomStatus(zoomFactorText(state.ZoomFactor));
  }
  state.picture.zoom.ZoomWindowActive = false;
  endPick(state);
  controls.setStatusBarCursor(StatusBarCursor::Hand);
  controls.enableMainButtons(true);
  controls.setFinishVisible(false);
  if (state.ZoomFactor != 1) setLook(state, controls, ZoomButtonLook::Purple);
}

void StartZoomByClick(ResultsState& state, ZoomControls& controls) {
  state.picture.zoom.ZoomByClickActive = true;
  controls.enableMainButtons(false);
  // A prompt already shown belongs to a running pick: its menu stays, without tools.
  if (!state.picture.zoom.CurrentPrompt.empty()) controls.SetPickMenuItems(false);
  else setPrompt(state, controls, kPromptZoomByClick);
  setLook(state, controls, ZoomButtonLook::EndClicks);
  controls.setPictureCursor(PictureCursor::FourArrows);
  controls.setStatusBarEnabled(false);
}

void EndZoomByClick(ResultsState& state, ZoomControls& controls) {
  if (!pickRunning(state)) controls.enableMainButtons(true);
  setPrompt(state, controls, "");
  state.picture.zoom.ZoomByClickActive = false;
  controls.setZoomWindowItemVisible(true);
  controls.setPictureCursor(PictureCursor::Default);
  setLook(state, controls, ZoomButtonLook::PurpleUnderlined);
  controls.setStatusBarEnabled(true);
}

void ResetZoom(ResultsState& state, UserInterface& ui, ZoomControls& controls) {
  ViewState& v = state.picture.view;
  controls.setFinishVisible(false);
  setZoomFactor(state, 1);
  // Half the projected spans is the middle of the fitted picture, the same point FitViewToModel
  // stores as the view centre.
  CentreView(state, ui, v.area.width / 2, v.area.height / 2, v.projection.du / 2, v.projection.dv / 2);
  controls.repaint();
  setLook(state, controls, ZoomButtonLook::Blue);
  controls.setZoomStatus("1 : 1");
  controls.setPictureCursor(PictureCursor::Default);
  controls.setStatusBarCursor(StatusBarCursor::Default);
  state.picture.zoom.ZoomByClickActive = false;
  state.picture.zoom.ZoomWindowActive = false;
  controls.setZoomWindowItemVisible(true);
  setPrompt(state, controls, "");
  controls.enableMainButtons(true);
  endPick(state);
}

}  // namespace tarvo
