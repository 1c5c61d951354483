#pragma once
// "Powiel elementy..": copies of a picked motif of bars, shifted (and scaled
// about a pole), turned about an axis, mirrored in a plane, or carried along
// a spiral. The start routine picks the motif; its end opens the dialog,
// whose choice either copies at once or asks for the axis or mirror points;
// CreateMotifCopies then makes every node through SplitBarAtNode and every
// bar through StoreBar, gives the copies the motif's supports and loads when
// asked, and writes the bar, node, header, support and load files as one
// set with one undo step.

#include <cstdint>
#include <functional>
#include <optional>

#include "common/core/user_interface.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/duplication_records.h"
#include "vavez/geometry/motif_transforms.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The way of copying, as the dialog's buttons number it.
enum class DuplicationMode : std::int32_t { None = 0, Linear = 1, Rotation = 2, Mirror = 3, Spiral = 4 };

// What the dialog's "OK" gives: the way and the values (as typed; the
// command applies the rules of the model kind).
struct MotifChoice {
  DuplicationMode mode = DuplicationMode::Mirror;
  DuplicationSettings values;
};
// The dialog "Powielanie elementów", opened on the values kept; nullopt
// when it closes without "OK".
using MotifDialog = std::function<std::optional<MotifChoice>(const DuplicationSettings& kept)>;

class DuplicationCommand {
 public:
  // `undo` tells the step the copies will take, under which the files
  // they change are kept.
  DuplicationCommand(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                     const UndoState& undo, MotifDialog dialog = {})
      : s_(state), w_(window), pick_(pick), ui_(ui), undo_(undo), dialog_(std::move(dialog)) {}

  void StartDuplicateElements();
  // The end of the motif pick: the motif kept and the dialog.
  void DuplicateElements();
  // The copies of the motif (WorkingNodes) by the chosen way, from the
  // points picked (PickPoints) where the way needs them. The spiral takes
  // its values from `spiral`.
  void CreateMotifCopies(const SpiralCopy& spiral = {});

 private:
  std::optional<MotifPlan> plan(const SpiralCopy& spiral) const;
  void endCommand();

  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  const UndoState& undo_;
  MotifDialog dialog_;
};

// The copies themselves, on the tables and files of `store`: every motif bar
// (numbers up to the bar count) copied `plan.copies` times, with the
// supports and loads when asked. Writes the bar, node, header and record
// files as one set; on a failure nothing is written, the tables are as they
// were and the error names the file. Gives the maps of the run and the
// record files it changed (supports, loads, and the per-bar files of bars a
// copy split), as they were before and after.
struct MotifCopyRequest {
  std::vector<std::int32_t> motif;  // bar numbers, in pick order
  bool copySupports = false;
  bool copyLoads = false;
};
struct MotifCopies {
  MotifMaps maps;
  std::vector<KeptJobFile> before, after;
};
Result<MotifCopies> copyMotif(ModelStore& store, UserInterface& ui, const MotifPlan& plan,
                              const MotifCopyRequest& request);

}  // namespace tarvo
