#pragma once
// The element groups and the job title dialog, connected to the editor's
// service slots. The slots are registered before the window exists (its
// menus are enabled by them) and reach the window through `window` when they
// run.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

void registerGroupServices(EditorState& state, std::function<TFormDane&()> window, const Settings& settings,
                           UserInterface& ui);

}  // namespace tarvo
