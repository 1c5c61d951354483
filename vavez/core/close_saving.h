#pragma once
// The saving part of the model editor's "Zamknij": what changed is written
// back before the program ends. The thumbnail, the timed backup copies, the
// undo snapshots and the save-as dialog belong to other units and come in as
// services; a service left empty does nothing.

#include <functional>
#include <string_view>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

struct CloseServices {
  std::function<void(std::string_view prompt)> showProgress;  // with the hourglass
  std::function<Status(ModelStore&)> writeThumbnail;          // <job>.BMP
  std::function<Status(ModelStore&)> deleteAutoPack;
  std::function<Status(ModelStore&)> saveCopyAs;              // "Zapisz kopię.." for an unnamed job
  std::function<Status(ModelStore&)> deleteUndoFiles;
  // The boundary-condition lists the editors hold in memory, written first.
  std::function<Status()> flushStructureLists;
};

enum class CloseOutcome { Saved, Cancelled };

// Ask: the settings value CLOSE "Zamknij" is set.
enum class CloseQuestion { Ask, Skip };

// With CloseQuestion::Ask the user is asked "Zamknąć moduł DANE?" first.
// The lists held in memory are flushed before anything else is written.
// When the model has nodes and ModelChanged is set, the bar file (when there
// are bars), the support file (when there are supports), the node files and
// the header are written as one set. An error
// comes back before the undo snapshots are deleted, so the caller can report
// it and keep the program open; the timed backup copy and the undo snapshots
// are deleted only after every writer succeeded.
Result<CloseOutcome> SaveModelOnClose(ModelStore& store, UserInterface& ui, CloseQuestion question,
                                      const CloseServices& services = {});

}  // namespace tarvo
