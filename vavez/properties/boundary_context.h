#pragma once
// What the commands of switched-off, nonlinear and subsoil supports work
// on: the editor's state, the main window as they see it, the user and the
// settings.

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/properties/boundary_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct BoundaryContext {
  EditorState& state;
  BoundaryWindow& window;
  UserInterface& ui;
  Settings& settings;
};

}  // namespace tarvo
