// The group commands registered into the service slots, run on the main
// window when they run.

#include "common/ui/one_line_text_dialog.h"
#include "vavez/selection/element_groups.h"
#include "vavez/window/selection/group_commands.h"
#include "vavez/window/selection/group_window_ops.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

void registerGroupServices(EditorState& state, std::function<TFormDane&()> window, const Settings& settings,
                           UserInterface& ui) {
  // Turns a plain command into a slot that builds its window operations afresh at each call. The
  // state, the settings and the user interface are held by reference and must outlive the slots.
  auto run = [&state, window, &settings, &ui](void (*command)(EditorState&, SelectionWindow&, UserInterface&)) {
    return [&state, window, &settings, &ui, command] {
      GroupWindowOps w(window(), settings);
      command(state, w, ui);
    };
  };
  state.selectionServices.StartGroupPick = run(&StartGroupPick);
  state.selectionServices.ApplyGroupPick = run(&ApplyGroupPick);
  // Made without `run`, since this slot takes the title to edit and returns the dialog's answer,
  // while the slots above take and return nothing.
  state.selectionServices.TFormOpis = [window, &settings](std::string& title) {
    TFormDane& w = window();
    return editOneLineText(&w, w.dialogPlace, QString::fromUtf8(kJobTitleCaption), title, &settings);
  };
}

}  // namespace tarvo
