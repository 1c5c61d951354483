/*
 * Runs the zoom modes of the picture as a small state machine over ZoomState. HandleZoomButton
 * chooses the next step from the active flags, the current prompt and the zoom factor. A window
 * zoom runs from StartZoomWindow to ZoomToRectangle, with PickRect filled in between; a click zoom
 * runs from StartZoomByClick to EndZoomByClick. ResetZoom leaves both modes. Scale changes reach
 * the stored screen points through CentreView, and repainting follows it.
 */
#include "common/picture/view_zoom.h"

#include <algorithm>
#include <cstdio>

namespace tarvo {

namespace {

void setPrompt(ZoomContext& c, std::string_view text) {
  // The text is stored as well as shown, because HandleZoomButton compares it to choose its
  // branch.
  c.zoom.CurrentPrompt = std::string(text);
  c.controls.showPrompt(text);
}

void setLook(ZoomContext& c, ZoomButtonLook look) {
  c.zoom.look = look;
  c.controls.setZoomButton(look);
}

}  // namespace

std::string zoomFactorText(double factor) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f x", factor);
  return text;
}

void HandleZoomButton(ZoomContext& c) {
  if (c.controls.prompterShown() && c.zoom.look == ZoomButtonLook::Blue) c.controls.showPrompterTopic("Powiększ");
  if (c.zoom.ZoomByClickActive) {
    EndZoomByClick(c);
  } else if (c.zoom.ZoomWindowActive) {
    // The window zoom is not cancelled: ZoomWindowActive stays true while clicks zoom.
    StartZoomByClick(c);
    c.controls.SetPickMenuItems(false);
  } else if (c.zoom.CurrentPrompt != kPromptZoomByClick) {
    c.controls.setZoomOneItemVisible(c.view.ZoomFactor != 1);
    c.controls.openZoomPopup();
  } else if (c.view.ZoomFactor != 1) {
    c.controls.setZoomWindowItemVisible(false);
    c.controls.openZoomPopup();
  } else {
    StartZoomByClick(c);
  }
}

void StartZoomWindow(ZoomContext& c) {
  c.zoom.ZoomWindowActive = true;
  c.controls.startWindowPick();
  setPrompt(c, kPromptZoomWindow);
  c.controls.enableMainButtons(false);
  c.controls.setFinishVisible(true);
}

void ZoomToRectangle(ZoomContext& c) {
  ViewState& v = c.view;
  const ScreenRect r = v.PickRect;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width > 0 && height > 0) {
    const double oldScale = v.scale();
    // The centre of the rectangle is converted to the view plane with the old scale and offsets,
    // so this must come before ZoomFactor changes.
    const double u = ((r.left + r.right) / 2.0 + v.OffsetX) / oldScale;
    const double w = (v.OffsetY - (r.top + r.bottom) / 2.0) / oldScale;
    // The smaller ratio keeps the whole rectangle in sight. A 200 x 100 rectangle in an 800 x 600
    // area gives ratios 4 and 6, so the factor grows fourfold.
    v.ZoomFactor *= std::min(static_cast<double>(v.area.width) / width, static_cast<double>(v.area.height) / height);
    CentreView(v, c.tables, c.matrix, c.cad, c.underlay, c.ui, v.area.width / 2, v.area.height / 2, u, w);
    setPrompt(c, "");
    c.controls.repaint();
    c.controls.setZoomStatus(zoomFactorText(v.ZoomFactor));
  }
  // Reached for an empty rectangle too, so the mode ends even when nothing was zoomed.
  c.zoom.ZoomWindowActive = false;
  c.controls.setStatusBarCursor(StatusBarCursor::Hand);
  c.controls.enableMainButtons(true);
  c.controls.setFinishVisible(false);
  if (v.ZoomFactor != 1) setLook(c, ZoomButtonLook::Purple);
}

void StartZoomByClick(ZoomContext& c) {
  c.zoom.ZoomByClickActive = true;
  c.controls.enableMainButtons(false);
  c.controls.enableDrawButtonByState();
  setPrompt(c, kPromptZoomByClick);
  setLook(c, ZoomButtonLook::EndClicks);
  c.controls.setPictureCursor(PictureCursor::FourArrows);
  c.controls.setStatusBarEnabled(false);
}

void EndZoomByClick(ZoomContext& c) {
  // While a pick is pending the main buttons stay disabled and only the pick menu items return.
  if (c.controls.windowPickPending()) c.controls.SetPickMenuItems(true);
  else c.controls.enableMainButtons(true);
  setPrompt(c, "");
  c.zoom.ZoomByClickActive = false;
  c.controls.setZoomWindowItemVisible(true);
  c.controls.setPictureCursor(PictureCursor::Default);
  setLook(c, ZoomButtonLook::PurpleUnderlined);
  c.controls.setStatusBarEnabled(true);
}

void ResetZoom(ZoomContext& c) {
  ViewState& v = c.view;
  c.controls.setFinishVisible(false);
  // Set before CentreView, which computes the offsets from the current scale.
  v.ZoomFactor = 1;
  // Picks the same middle that ProjectModel stores in ViewCentre for each of the two cases.
  if (c.underlay.wholeOutline)
    CentreView(v, c.tables, c.matrix, c.cad, c.underlay, c.ui, v.area.width / 2, v.area.height / 2,
               v.cadExtents.xmax / 2, v.cadExtents.ymax / 2);
  else
    CentreView(v, c.tables, c.matrix, c.cad, c.underlay, c.ui, v.area.width / 2, v.area.height / 2,
               v.projection.du / 2, v.projection.dv / 2);
  c.controls.repaint();
  setLook(c, ZoomButtonLook::Blue);
  c.controls.setZoomStatus("1 : 1");
  c.controls.setPictureCursor(PictureCursor::Default);
  c.controls.setStatusBarCursor(StatusBarCursor::Default);
  c.zoom.ZoomByClickActive = false;
  c.zoom.ZoomWindowActive = false;
  c.controls.setZoomWindowItemVisible(true);
  setPrompt(c, "");
}

}  // namespace tarvo
