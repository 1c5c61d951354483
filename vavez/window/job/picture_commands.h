#pragma once
// "Rysuj" and the printed pages of the editor: the slots of the picture
// file, the printed figure, the page dialogs and the printed list.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"

namespace tarvo {

class TFormDane;
struct EditorState;

// Fills the picture and printing slots of the general services. They reach
// the window through `window` when they run; the settings and the user
// interface outlive the state.
void registerPictureServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui);

}  // namespace tarvo
