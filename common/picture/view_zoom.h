#pragma once
// The zoom of the model picture: the button "Powiększ" with its popup ("Oknem",
// "1 : 1"), the window zoom and the click zoom. The routines keep the zoom
// state and tell the main window what to change through ZoomControls, so the
// state machine runs without widgets.

#include <span>
#include <string>
#include <string_view>

#include "common/core/user_interface.h"
#include "common/picture/view_state.h"

namespace tarvo {

inline constexpr std::string_view kPromptZoomWindow = "Powiększanie oknem";
inline constexpr std::string_view kPromptZoomByClick = "Powiększanie";

// How the button "Powiększ" looks: blue at zoom 1, purple when zoomed,
// "Koniec kliku" in bold red while clicks zoom, "Powiększ" underlined purple
// after the click zoom.
enum class ZoomButtonLook { Blue, Purple, EndClicks, PurpleUnderlined };
enum class PictureCursor { Default, FourArrows };
enum class StatusBarCursor { Default, Hand };

// What the zoom changes in the main window.
class ZoomControls {
 public:
  virtual ~ZoomControls() = default;
  virtual bool prompterShown() const = 0;  // "Pokazuj suflera" checked
  virtual void showPrompterTopic(std::string_view topic) = 0;  // automatic mode
  virtual void showPrompt(std::string_view text) = 0;          // empty clears
  // Off: every main button disabled; on: the main buttons as the model allows.
  virtual void enableMainButtons(bool enabled) = 0;
  virtual void enableDrawButtonByState() = 0;  // "Rysuj" as the drawing state allows
  virtual void SetPickMenuItems(bool shown) = 0;
  virtual bool windowPickPending() const = 0;  // a pick of the selection menu is under way
  virtual void startWindowPick() = 0;          // window pick mode, "&Wybór oknem" checked
  virtual void setFinishVisible(bool visible) = 0;  // "Zakończ"
  virtual void setZoomButton(ZoomButtonLook look) = 0;
  virtual void setZoomStatus(std::string_view text) = 0;  // status panel 6
  virtual void setPictureCursor(PictureCursor cursor) = 0;
  virtual void setStatusBarCursor(StatusBarCursor cursor) = 0;
  virtual void setStatusBarEnabled(bool enabled) = 0;
  virtual void setZoomWindowItemVisible(bool visible) = 0;  // "Oknem"
  virtual void setZoomOneItemVisible(bool visible) = 0;     // "1 : 1"
  virtual void openZoomPopup() = 0;                         // at the mouse
  virtual void repaint() = 0;
};

struct ZoomState {
  bool ZoomByClickActive = false;
  bool ZoomWindowActive = false;
  std::string CurrentPrompt;
  ZoomButtonLook look = ZoomButtonLook::Blue;
};

// Everything a zoom step reads or changes.
struct ZoomContext {
  ZoomState& zoom;
  ViewState& view;
  ViewTables tables;
  Mat3 matrix;
  std::span<const TCadSegmentRec> cad;
  UnderlayOptions underlay;
  UserInterface& ui;
  ZoomControls& controls;
};

void HandleZoomButton(ZoomContext& c);
void StartZoomWindow(ZoomContext& c);
// Zooms to view.PickRect (a rectangle of zero width or height changes no
// scale) and ends the window zoom.
void ZoomToRectangle(ZoomContext& c);
void StartZoomByClick(ZoomContext& c);
void EndZoomByClick(ZoomContext& c);
void ResetZoom(ZoomContext& c);

// "2.5 x": the zoom factor with one decimal.
std::string zoomFactorText(double factor);

}  // namespace tarvo
