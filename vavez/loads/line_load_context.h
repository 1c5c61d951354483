#pragma once
// The context of the line-load and pressure commands: the editor's state and
// the window as LoadWindow, ForceWindow (the in-place list, the prompt,
// "Cofnij") and LineLoadWindow.

#include "vavez/loads/force_commands.h"
#include "vavez/loads/line_load_window.h"

namespace tarvo {

struct LineLoadContext {
  EditorState& state;
  LoadWindow& window;
  ForceWindow& forces;
  LineLoadWindow& lines;
  UserInterface& ui;
  SchemeContext scheme() { return {state, window, ui}; }
};

}  // namespace tarvo
