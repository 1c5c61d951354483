#pragma once
// The main window as the section commands see it, the wait for the section
// program, and the registration of the section slots.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/program_run.h"
#include "platform/core/settings.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

// Polls the section program from the event loop about ten times a second:
// the window repaints meanwhile, the hourglass shows, and nobody can cancel,
// as the user may work in the section program for as long as it takes. No
// click, key or close reaches the editor's windows meanwhile, so no command
// runs and the editor cannot end under the section program. The wait is
// given up (false) only when every event loop is told to quit, as the
// system's request to end the editor does.
class EventLoopWait : public ProgramWait {
 public:
  bool waitUntil(const std::function<bool()>& ended) override;
};

void registerSectionServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui, const UndoState& undo);

}  // namespace tarvo
