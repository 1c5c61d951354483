#pragma once
// Timed backup copies of a job. While the model is being changed the editor
// copies the job's files every few minutes ("AutoPak" of CLOSE); when it
// finds such a copy at its next start it offers to restore it ("Odzyskać
// poprzedni model?").
//
// The copy of job <job> lives in the hidden folder ".<job>.autopack" of the
// job's folder, one file "AutoPack.<EXT>" per copied <job>.<EXT>. A folder per
// job means a copy is only ever offered to, restored onto or deleted by its
// own job, and the launcher, which lists the plain files of the work folder,
// never takes a copy for a job. A copy is built in ".<job>.autopack.new",
// which holds a marker of its writer until it is whole, and put in place by
// renaming, so a crash while copying leaves the previous copy whole (and
// the next writer of the job clears the half-made one), and the copy holds
// exactly the files the job had at that moment.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// Time in days, as the backup rule counts it. Injected so tests set the time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowInDays() const = 0;
};

// The system's wall clock: days since 1970-01-01.
class SystemClock : public Clock {
 public:
  double nowInDays() const override;
};

// The one system clock of the program.
const Clock& systemClock();

// One minute as the rule measures it, in days.
inline constexpr double kAutoPackMinute = 6.95e-4;

// Results and calculation files, which the next calculation makes again, are
// not copied.
inline constexpr std::array<std::string_view, 14> kAutoPackExcludedExtensions = {
    "DOD", "ZES", "SUM", "ZMB", "OBW", "WST", "DST", "WES", "BES", "PLS", "SWB", "SWR", "SWG", "NUR"};

struct TimedBackupState {
  int intervalMinutes = 0;        // 0: no copies (after a load, until the next geometry edit)
  double lastAutoPackTime = 0;    // `LastAutoPackTime`, days; 0 = no copy yet
};

// The interval, "AutoPak" of CLOSE, read at every geometry edit (missing: 1;
// 0 or less: never). The load of a job sets the interval to 0 instead.
void ReadAutoPackInterval(TimedBackupState& state, const Settings& settings);

// What the redraw knows when it asks for a copy.
struct AutoPackRequest {
  bool loadsPanelShown = false;
  bool modelChanged = false;
  std::string_view archiveExtension;  // ZUZADOZO "ExtPak", with or without its point; never copied
};

// The geometry as it stands in memory. The editor keeps it there until the
// job is saved, so the copy takes it from here rather than from the job's
// files, which still hold the geometry of the last save.
struct AutoPackGeometry {
  const TJobHeaderRec& header;
  const std::vector<TNodeRec>& nodeTable;  // the first header-count nodes are written
  const std::vector<TDirectionPointRec>& directionPoints;
  const std::vector<TDirectionPointRec>& taperPoints;
  const std::vector<TBarRec>& barTable;
};

// The store's geometry.
AutoPackGeometry autoPackGeometryOf(const ModelStore& store);

// ".<job>.autopack" of the job's folder, whatever the case of its name.
std::filesystem::path autoPackFolder(const JobFiles& job);
// A copy of this job exists (its "AutoPack.OGL").
bool AutoPackExists(const JobFiles& job);
// The extension is never copied (the table above or the archive extension).
bool isExcludedFromAutoPack(std::string_view extension, std::string_view archiveExtension);

// Writes into the copy being built what else memory holds and the job's
// files do not (the open load scheme, when the copy is taken as the editor
// is told to end). `copy` is the copy's own job, "AutoPack" in a folder of
// its own, never the job's files.
using AutoPackAddition = std::function<Status(const JobFiles& copy)>;

// The timed copy, at the start of every redraw: nothing unless the interval is
// above 0, more than that many minutes passed since the last copy, the loads
// panel is hidden and the model is changed. Then every file <job>.<EXT> that
// is not excluded is copied; with `geometry` the node, point, bar and header
// files of the copy are written from memory, and then `addition` runs on the
// copy. True when a copy was taken (the side button "Odzyskaj" becomes
// enabled unless the loads panel is shown). A failure, the addition's
// included, keeps the previous copy and the time of the last copy.
Result<bool> SaveAutoPack(TimedBackupState& state, const JobFiles& job, const AutoPackRequest& request,
                          const Clock& clock, const AutoPackGeometry* geometry = nullptr,
                          const AutoPackAddition& addition = {});

// "Tak" to "Odzyskać poprzedni model?" and the side button "Odzyskaj": every
// AutoPack.<EXT> of the job's copy replaces <job>.<EXT> (each written beside
// its target and renamed over it; nothing is replaced when a copy cannot be
// staged). The copy itself stays; the caller reads the header, loads the
// model and then calls DeleteAutoPack. The time of the last copy becomes now.
Status RestoreAutoPack(TimedBackupState& state, const JobFiles& job, const Clock& clock);

// Puts in place the copy of a timed copy killed between its two renames
// (the previous copy under ".<job>.autopack.old", the new one still under
// ".new"), so the next start finds one whole copy to offer. Nothing to do
// when the copy's folder is there.
Status FinishAutoPackSwap(const JobFiles& job);

// Deletes the job's copy. The close sequence calls it only after every writer
// succeeded, so a failed save keeps the copy.
Status DeleteAutoPack(const JobFiles& job);

}  // namespace tarvo
