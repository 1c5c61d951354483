#pragma once
// "Podziel pręty..": every picked bar replaced by a chain of bars through new
// nodes on its line. DivideBars is also the division that other commands
// ask for (a node at a distance on a bar, subsoil to a maximum element
// length, a variable section's direction, the rotation load): each sets the
// division settings, fills PickedItems or lets the pick fill them, and calls
// it. A call writes its bars, nodes, header and the bars' per-bar records as
// one file set and takes one undo step, or, while a nodal force is being
// placed, only marks the model changed.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/file_set_commit.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The parts of a bar from `start` to `end`: the distances of the new nodes
// from `start`, ascending; empty when the bar stays whole. A maximum
// element length other than 0 gives equal parts of about that length;
// otherwise the part count (or, with the extended panel open, the maximum
// part length) with equal parts or a first and last part of their own. In
// the node-at-distance mode a distance measured along an axis is turned
// into one along the bar, in `settings`. Parts that do not fit ask
// `divideEqually` with the length left; its "Nie" gives nullopt.
std::optional<std::vector<double>> planBarDivision(const Vec3& start, const Vec3& end, DivisionSettings& settings,
                                                   std::int32_t partCount, double maxElementLength,
                                                   double minBarLength,
                                                   const std::function<bool(double remaining)>& divideEqually);

// "Powstanie zbyt krótki element (…m)" / "Podzielić równo?".
bool askDivideEqually(UserInterface& ui, double remaining);

// Bar `bar` split through `nodes`, which lie on it in order from `start`
// (one of its ends): the bar keeps its number from `start` to the first
// node with its end code there, the new parts follow with the far end's
// code on the last; each part takes the bar's fields and kind (a cable's
// limit force too). The bar's per-bar load and subsoil records are staged
// for the new parts in `commit`, each part with its share of a varying
// load.
Status splitBarThrough(ModelStore& store, EditJournal& journal, std::int32_t bar, std::int32_t start,
                       const std::vector<std::int32_t>& nodes, FileSetCommit& commit);

// The bar file, the node files and the header staged with `commit` and
// written as one set. On failure the tables go back to `mark` of the
// journal and the error names the file.
Status writeGeometrySet(ModelStore& store, EditJournal& journal, std::size_t mark, FileSetCommit& commit);

// The command's undo step with the per-bar record files: as they were
// (`before`, read before the command changed them) with the step before, and
// as they are now with the new step, so undo and redo put them back too.
Status saveStepWithRecords(EditorState& state, const UndoState& undo, const std::vector<KeptJobFile>& before);

// The nodes from `firstNode` on projected onto the view plane and the
// screen, and every bar's midpoint placed again, so new nodes and parts are
// drawn and picked where they lie.
void projectNewNodes(EditorState& state, std::int32_t firstNode);

// TFormPodzBelek on the editor's state; true on "OK" (the settings stored).
using DivisionDialog = std::function<bool()>;

class BarDivisionCommand {
 public:
  BarDivisionCommand(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                     const UndoState& undo, DivisionDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), undo_(undo), dialog_(std::move(dialog)) {}

  // The menu item: the dialog, then the pick of bars.
  void StartBarDivision();
  // Every bar of PickedItems divided; `picked` false applies the selection
  // tool first. PickedItems is empty afterwards.
  void DivideBars(bool picked);
  // "Nowy podział": the dialog again during the pick; without "OK" the
  // command ends.
  void DivideNextBars();

 private:
  void startPick();
  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  const UndoState& undo_;
  DivisionDialog dialog_;
};

}  // namespace tarvo
