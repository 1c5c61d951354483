/*
 * Shows the group manager modally over the main window, with its colour and help topic set; the
 * closing result is dropped, since the outcome stays in the manager.
 */
#include "vavez/window/selection/group_window_ops.h"

#include "vavez/window/main_window.h"
#include "vavez/window/selection/group_manager_dialog.h"

namespace tarvo {

void GroupWindowOps::showGroupManager(GroupManager& manager) {
  TFormGrupyElem form(&w_, manager);
  form.applyDialogColour(settings_);
  form.setHelpHandler([this] { w_.showPrompterTopic(PrompterMode::OnRequest, "Grupy elementów"); });
  w_.showPrompterTopic(PrompterMode::Automatic, "Grupy elementów");
  (void)form.showModalAt(w_.dialogPlace);
}

}  // namespace tarvo
