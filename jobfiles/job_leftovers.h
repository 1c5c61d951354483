#pragma once
// What a writer of a job killed half way leaves beside it, and how the next
// writer of the job clears it. Every such leftover says who made it (a
// process number and a machine, in its name or in a marker file inside or
// beside it), and goes by the rule of temporaries: only when its process is
// gone and was of this machine, or when it has not changed for
// kAbandonedTemporaryHours. Only plain files and folders are removed, never
// through a link. Readers of a job (the listings, the results program's
// opening) clear nothing.
//
//   - A copy under a new name is made in a folder
//     ".tarvo-kopia.<pid>-<machine>-<target>" beside the job, lists there
//     the files it is about to move, and moves them into place file by
//     file, the header last: a kill leaves that folder and maybe listed
//     files <target>.* without a header. Nothing it did not list is its.
//   - A timed copy is staged in ".<job>.autopack.new", which holds a marker
//     of its writer while it is filled.
//   - A run of the solver keeps its scratch files in a folder of its own,
//     named as a temporary of its process beside the job, and writes its
//     results under temporaries of the job's files. Older versions kept
//     them by bare name beside the job, with an empty marker file so named.

#include <array>
#include <cstddef>
#include <span>
#include <filesystem>
#include <string_view>

#include "jobfiles/job_file_set.h"
#include "platform/core/file_system.h"

namespace tarvo {

// Every scratch file name the solver binds, in its run's scratch folder.
inline constexpr std::array<std::string_view, 16> kSolverScratchFileNames = {
    "MacBel.$$$", "MacPly.$$$", "MacBSW.$$$",  "MacPSW.$$$", "MacPSE.$$$", "MacPod.$$$",
    "MacWin.$$$", "SilWez.$$$", "Korekta.$$$", "Sis.$$$",    "Disp.$$$",   "Apo.$$$",
    "Hmax.$$$",   "A.$$$",      "B.$$$",       "D.$$$"};
// An input of the layered subsoil that no program of the suite writes, found
// by this name beside the job: the result writers read and delete it, and
// nothing else may remove it.
inline constexpr std::string_view kSubsoilDepthFileName = "Hmax.$$$";

// The folder in which this process makes a copy of a job under the name of
// `target`, beside it.
std::filesystem::path jobCopyStagingFolder(const JobFiles& target);

// The folder in which the timed copy of `job` is filled before it takes the
// copy's place, and the marker of this process to make in it first.
std::filesystem::path autoPackStagingFolder(const JobFiles& job);
std::filesystem::path autoPackWriterMarker(const std::filesystem::path& staging);

// The folder a run of this process keeps its scratch files in, a new name
// beside the jobs of `jobFolder` at each call (not yet made).
std::filesystem::path solverScratchMarker(const std::filesystem::path& jobFolder);

// Lists in `staging` the files a copy is about to move from it into the
// job's folder, with what tells each one after the move, and flushes the
// list: a clean-up after a kill removes only files so listed.
Status listJobCopyFiles(const std::filesystem::path& staging, std::span<const std::filesystem::path> files);

// Makes one of the markers above, an empty file that must not exist yet.
Status makeWriterMarker(const std::filesystem::path& marker);

// Clears what killed copies left in `folder`: their staging folders and,
// where one was making a job that has no header, the files it listed before
// moving them in, each while it is still the file it moved.
void clearKilledJobCopies(const std::filesystem::path& folder, TemporaryCleanup& cleanup);
// Clears the scratch folders of killed runs of the solver in `folder`, and
// the scratch files an older version's killed run left by bare name beside
// its abandoned marker file. Bare scratch names without such a marker are
// nobody's the suite can prove (an outside program supplies some of them)
// and stay; so does the subsoil depth file.
void clearKilledSolverScratch(const std::filesystem::path& folder, TemporaryCleanup& cleanup);

// What the next writer of `job` does before it writes: the temporaries of
// the job's files left by killed writes (a killed run's results among them),
// the staging of a killed timed copy of the job, killed copies and the
// scratch files of killed runs in its folder. Call it after the file sets
// of the folder are finished. Only a folder that cannot be listed is an
// error; what cannot go is named in passedOver.
Result<TemporaryCleanup> clearLeftoversOfKilledWriters(const JobFiles& job);

}  // namespace tarvo
