#pragma once
// "Zapisz kopię..": the whole job copied under a new name. The name comes
// from the file the user chose in the save dialog; the copy takes the files
// of the job as they lie in its folder, except the geometry and the header,
// which are written from the tables in memory, so the copy holds the model
// on the screen (an undo step, say) and the job's own files stay untouched.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "jobfiles/job_file_set.h"
#include "platform/core/status.h"
#include "vavez/core/timed_backup.h"

namespace tarvo {

// Copies one file in blocks of 10000 bytes; the target holds either the
// whole copy or what it held before.
Status CopyJobFile(const std::filesystem::path& source, const std::filesystem::path& target);

// The job name of the chosen file name: cut at the first ".BMP" (upper case
// only, so a ".bmp" typed by hand stays part of the name) and every blank
// made "_".
std::string jobNameFromChosenFile(std::string_view fileName);

// A job named "Bez_nazwy" has not been named by the user yet.
bool isUnnamedJob(std::string_view jobName);

// The load files of a job and its static results, which a copy of a
// read-only job leaves out.
bool isLoadOrResultExtension(std::string_view extension);

enum class JobCopyEnd { Copied, TargetExists };

// Copies every file <job>.* of `job` to <target>.<its extension>, the header,
// node, direction-point and bar files taken from `geometry`. With an existing
// <target>.OGL nothing is copied (TargetExists). Refused before anything is
// copied (Invalid, the message naming the cause): a target name the launcher
// would not take, any other file <target>.* or side folder of the target (a
// job kept as thumbnail and archive), and a file of the job that is a link
// (sources are opened without following links). A read-only job gives an
// editable copy: analysis kind, schemes and added variants 0, and no load
// files and no static results. A copy that fails removes the files it made
// and reports the file; the job and the target name are left as they were.
// The copy is made in a hidden folder beside the job and moved into place
// with the header last, each file only where none is: a job of the target
// name that appears meanwhile ends the copy with TargetExists, the files it
// had moved removed and the other job untouched. A copy killed half way
// leaves that folder, and maybe files of the new name without a header: the
// next copy, and the next writer of any job in the folder, clears what
// copies of ended processes left, under any name (clearKilledJobCopies).
// Files of the extensions in `leftOut` (any case) are not copied: the
// archive, whose members carry the job's own names and which the caller
// makes anew for the copy.
Result<JobCopyEnd> copyJob(const JobFiles& job, const JobFiles& target, const AutoPackGeometry& geometry,
                           std::span<const std::string_view> leftOut = {});

// The job copied under a new name when it had none yet: every Bez_nazwy.*
// file is deleted, and its undo snapshots and timed copy move to the new
// name. Called only after copyJob succeeded.
Status moveUnnamedJob(const JobFiles& unnamed, const JobFiles& target);

}  // namespace tarvo
