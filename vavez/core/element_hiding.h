#pragma once
// Bars leave the model in two stages. Hiding keeps a bar in the table with a
// negative first node, so restoring brings it back; every file keeps its
// numbers meanwhile. The purge removes the hidden bars and the nodes no
// active bar uses for good and rewrites every file that refers to nodes or
// bars by number, all files replaced as one set.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

struct HideOutcome {
  std::int32_t activeBars = 0;
  // No active bar and no plane element is left: the window colours
  // "Elementy" blue and ends the pick mode. The bars stay, hidden, until
  // the purge, so the job on disk stays whole and the hiding can be undone.
  bool noActiveElements = false;
};

// Hides the picked bars (1-based numbers): their first node is negated and
// they are no longer shown; nodes stay shown only as ends of active bars.
HideOutcome HidePickedElements(ModelStore& store, const std::vector<std::int32_t>& pickedBars);

// Restores the picked hidden bars (in pick order). Of bars whose midpoints
// coincide within 1e-6 m only the last picked comes back, so two bars lying
// on top of each other are not both restored.
void UnhidePickedElements(ModelStore& store, const std::vector<std::int32_t>& pickedBars);

// What other units do around a purge; a service left empty does nothing.
struct PurgeServices {
  std::function<void()> showPrompterTopic;       // "Elementy/Skasuj"
  std::function<Status()> flushStructureLists;   // constraint and subsoil lists held by the editors
  std::function<Status(ModelStore&)> deleteUndoFiles;  // with the question only; UndoStep := 0 there
  std::function<Status(ModelStore&)> saveUndoStep;
};

enum class PurgeOutcome { Purged, Cancelled };

// Ask: the user's own command; Skip: the purge before a calculation or after
// a merge of nodes.
enum class PurgeQuestion { Ask, Skip };

// With PurgeQuestion::Ask the prompter topic is shown and the user confirms
// "Ta opcja usuwa elementy bezpowrotnie" / "Usunąć elementy?" first, and the
// undo snapshots go after the purge. Every new file content is built before
// anything is written; a failure leaves the old file set and the tables as
// they were.
// A model with plane elements keeps all its nodes, since the plane elements'
// nodes are not known here.
Result<PurgeOutcome> PurgeHiddenElements(ModelStore& store, UserInterface& ui, PurgeQuestion question,
                                         const PurgeServices& services = {});

// True when the purge would change the model: a hidden bar, or a node that
// no active bar uses (a model with plane elements keeps all its nodes). A
// purge that would change nothing is not run, so a preparation that ends
// later leaves the job's files untouched.
bool PurgeWouldRemoveAnything(const ModelStore& store);

}  // namespace tarvo
