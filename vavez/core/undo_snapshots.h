#pragma once
// Undo snapshots of the geometry tables. After every geometry edit the editor
// writes the tables into numbered snapshot files; "Cofnij o krok" and "Wróć o
// krok" load an earlier or later snapshot back into the tables.
//
// Snapshot files of step NNN (the step number with at least three digits:
// "000" .. "999", "1000"), all typed files without a header:
//   $W$.NNN   TNodeRec, 24 bytes     every node of the node table
//   $JW$.NNN  1 byte                 the node's visible flag
//   $K$.NNN   TDirectionPointRec     the direction points, only when there are any
//   $B$.NNN   TBarRec, 40 bytes      every bar, hidden ones included, only when there are bars
//   $JB$.NNN  1 byte                 the bar's visible flag, written with $B$.NNN
//   $F$<EXT>.NNN  bytes              a job file a command kept with its step
//                                    (empty: the file did not exist)
// $P$.* and $JP$.* are reserved for plate snapshots and deleted with the rest.
//
// The files live in a hidden folder of their own per job, ".<job>.undo" in the
// job's folder, so two jobs of one folder (or two editors, each with its own
// job) never read or delete each other's snapshots, and the launcher, which
// lists the plain files <job>.<EXT> of the work folder, never sees them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// The step counters, part of the editor's state.
struct UndoState {
  std::int32_t undoStep = 0;        // `UndoStep`: number of the next snapshot to write, 0 when none exists
  std::int32_t undoStepMax = 0;     // `UndoStepMax`: the last step "Wróć o krok" may reach
  std::int32_t undoStepLimit = 10;  // `UndoStepLimit`: "Kroki"; every this many snapshots the user is asked
};

inline constexpr std::string_view kUndoPrompterTopic = "Elementy/Cofnij";

// "Kroki" of CLOSE; missing, 0 or negative gives 10.
std::int32_t readUndoStepLimit(const Settings& settings);

// ".<job>.undo" in the job's folder.
std::filesystem::path undoFolder(const JobFiles& job);
// "000", "001", .. "999", "1000".
std::string undoStepSuffix(std::int32_t step);
// A snapshot file, e.g. undoFile(job, "$W$", 3) is ".<job>.undo/$W$.003".
std::filesystem::path undoFile(const JobFiles& job, std::string_view prefix, std::int32_t step);
// Snapshot 000 of the job exists: an editor of this job ended without closing.
bool undoFilesLeftBehind(const JobFiles& job);

// Writes the snapshot of the store's tables as step UndoStep and advances
// the counter; sets ModelChanged. A new edit ends the redo branch: the snapshots
// after it are deleted and "Wróć o krok" can go no further than this step.
// Every UndoStepLimit snapshots asks "Liczba pamiętanych kroków=<n>" /
// "Usunąć poprzednie?"; "Tak" deletes every snapshot (the next is 000 again).
// The files of a snapshot are written as one set. A failed write reports the
// file and leaves UndoStep as it was, so undo still finds every earlier step;
// the redo branch ends all the same, as the edit ended it, since its step
// under this number may be half replaced.
Status SaveUndoStep(UndoState& state, ModelStore& store, UserInterface& ui);

// Job files beside the tables that a command changes with its step (the
// supports and loads of a duplication): the command keeps their content as
// it was before in the step before, and as it is after in its own step, so
// stepping to either puts the files back with the tables. A step written by
// SaveUndoStep starts without kept files.
struct KeptJobFile {
  std::string extension;              // "POD", "SKU", ...
  std::vector<std::uint8_t> content;  // empty: no such file
};
Status keepStepFiles(const JobFiles& job, std::int32_t step, const std::vector<KeptJobFile>& files);

// The job files of `extensions` as they are now, for keeping with a step.
Result<std::vector<KeptJobFile>> readKeptFiles(const JobFiles& job, const std::vector<std::string>& extensions);

// A command's own step: `save` writes the snapshot (SaveUndoStep), the files
// of `before` that differ from the same place in `after` are kept with the
// step before (when there is one) and those of `after` with the new step.
Status saveStepKeepingFiles(const JobFiles& job, const UndoState& state, const std::function<Status()>& save,
                            const std::vector<KeptJobFile>& before, const std::vector<KeptJobFile>& after);
// The same with `after` read now, for the extensions of `before`.
Status saveStepKeepingFiles(const JobFiles& job, const UndoState& state, const std::function<Status()>& save,
                            const std::vector<KeptJobFile>& before);

struct UndoStepOutcome {
  bool stepped = false;   // false: nothing to step to, the tables are unchanged
  bool showUndo = false;  // "Cofnij" and "Cofnij o krok"
  bool showRedo = false;  // "Wróć o krok"
};

// "Cofnij o krok" (delta -1) and "Wróć o krok" (+1): loads the snapshot of the
// step reached into the store's tables exactly as it was written: nodes and
// their visible flags, the direction points (none when the snapshot has
// none), the bars with their visible flags (none when the snapshot has none),
// and the job files the step kept; the geometry files of the step (.WEZ,
// .KIE, .KIZ, .BEL and the header) and the kept files are written at once
// as one set, so the job's files describe the model on the screen whenever
// the editor stops (the header's support count follows a kept .POD).
// Node and bar counts follow, NodePickable and BarPickable become copies of
// the visible flags, BarCentres are recomputed, ModelChanged is set. A step
// outside the snapshots written does nothing. A snapshot that cannot be read
// is an error and leaves the tables and the counter as they were. The caller
// shows the prompter topic, recomputes the projection and redraws.
Result<UndoStepOutcome> StepUndo(UndoState& state, ModelStore& store, int delta);

// What the undo menu items show in this state.
UndoStepOutcome undoMenuState(const UndoState& state);

// Deletes every snapshot file of the job ($W$, $K$, $B$, $P$, $JW$, $JB$,
// $JP$) and its folder when that is then empty; both counters become 0.
Status DeleteUndoFiles(UndoState& state, const JobFiles& job);

// How a command deletes the job's snapshots: the window passes one that
// resets its own undo state.
using UndoFilesDeleter = std::function<Status(const JobFiles&)>;
// Deletes the snapshots through `deleter`, or, without one, with a fresh
// undo state, as a command run without the window does.
Status deleteUndoFilesWith(const UndoFilesDeleter& deleter, const JobFiles& job);

}  // namespace tarvo
