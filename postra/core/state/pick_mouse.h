#pragma once
// The mouse on the results picture, without widgets: pressing, moving and
// releasing a button collect the picks of the active tool and run the
// dispatcher when the tool's gesture is complete, or pan the picture when
// no pick runs; the wheel and the click zoom magnify about the cursor. The
// window forwards its events here and opens the popup an outcome names.

#include <string>

#include "postra/core/state/pick_protocol.h"

namespace tarvo {

struct ResultsState;
struct ResultsContext;
class UserInterface;

enum class PickButton { Left, Right };

// The popup the window opens at the cursor after an event.
enum class PickPopup { None, Selection, Walls, KeepOrRemove };

struct MouseOutcome {
  PickPopup popup = PickPopup::None;
  bool dispatched = false;
  DispatchOutcome dispatch;
  bool modeEnded = false;
  bool repaint = false;
};

inline constexpr double kMinZoomFactor = 1e-3;
inline constexpr double kMaxZoomFactor = 1e4;

MouseOutcome pictureMouseDown(ResultsState& state, ResultsContext& context, PickButton button, ScreenPoint at);
// Returns the text of the status panel of the coordinates, or nothing
// (empty) when the panel keeps its text.
std::string pictureMouseMove(ResultsState& state, ResultsContext& context, bool shift, ScreenPoint at, int width,
                             int height);
MouseOutcome pictureMouseUp(ResultsState& state, ResultsContext& context, ScreenPoint at);

// ZoomFactor times `factor`, kept within its bounds, with the view-plane
// point under `at` staying there.
void zoomAbout(ResultsState& state, UserInterface& ui, ScreenPoint at, double factor);
// The keys held with a wheel turn.
enum class WheelKeys { Other, CtrlAlone };
// The wheel: 1.1 up, 0.9 down (or no movement). With Ctrl alone held the
// repaints show the outline only until endWheelZoomOutline.
void wheelZoom(ResultsState& state, UserInterface& ui, ScreenPoint at, int delta, WheelKeys keys = WheelKeys::Other);
// Ctrl was let go (or the mouse moved on without it): the whole picture.
void endWheelZoomOutline(ResultsState& state);

}  // namespace tarvo
