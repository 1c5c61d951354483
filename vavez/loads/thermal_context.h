#pragma once
// The context of the temperature, shrinkage and tensioning commands: the
// editor's state, the window as LoadWindow, ForceWindow (the prompt,
// "Cofnij", the node marks) and ThermalWindow, and the templates.

#include "vavez/loads/force_commands.h"
#include "vavez/loads/load_templates.h"
#include "vavez/loads/thermal_window.h"

namespace tarvo {

struct ThermalContext {
  EditorState& state;
  LoadWindow& window;
  ForceWindow& forces;
  ThermalWindow& thermal;
  // The fields and the tensioning last entered, kept by the family's slots
  // for the program's run, so a dialog reopens on them.
  LoadTemplates& templates;
  UserInterface& ui;
  SchemeContext scheme() { return {state, window, ui}; }
};

}  // namespace tarvo
