#pragma once
// The saving part of the model editor's "Zamknij": what changed is written
// back before the program ends. The thumbnail, the timed backup copies, the
// undo snapshots and the save-as dialog belong to other units and come in as
// hooks; a hook left empty does nothing.

#include <functional>
#include <string_view>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_store.h"

namespace tarvo {

struct CloseHooks {
  std::function<void(std::string_view prompt)> showProgress;  // with the hourglass
  std::function<Status(ModelStore&)> writeThumbnail;          // <job>.BMP
  std::function<Status(ModelStore&)> deleteAutoPack;
  std::function<Status(ModelStore&)> saveCopyAs;              // "Zapisz kopię.." for an unnamed job
  std::function<Status(ModelStore&)> deleteUndoFiles;
  CommitHooks commit;
};

enum class CloseOutcome { Saved, Cancelled };

// `confirm`: the settings value CLOSE "Zamknij"; the user is asked
// "Zamknąć moduł DANE?" first. When the model has nodes and ModelChanged is
// set, the bar file (when there are bars), the support file (when there are
// supports), the node files and the header are written as one set. An error
// comes back before the undo snapshots are deleted, so the caller can report
// it and keep the program open; the timed backup copy and the undo snapshots
// are deleted only after every writer succeeded.
Result<CloseOutcome> SaveModelOnClose(ModelStore& store, UserInterface& ui, bool confirm, const CloseHooks& hooks = {});

}  // namespace tarvo
