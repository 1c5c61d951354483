#pragma once
// The operations of the launcher on a job's whole file set <job>.* in its
// folder: a new name and the two deletions. Each refuses before it changes
// anything when the name is not allowed or the set is spelled two ways, and
// tells the user why through the context's interface.

#include <filesystem>
#include <string>

#include "hubra/core/archiving.h"

namespace tarvo::hubra {

// The archive of the job as the settings name it; empty without "ExtPak"
// or when it is not there.
std::filesystem::path archiveOf(const Settings& settings, const std::filesystem::path& folder,
                                const std::string& job);

// Renames `job` to `newName`: refused ("Zadanie " N " już jest") when any
// file or side folder of the new set exists; a job without its header is
// unpacked first. The archive is not renamed but packed anew under the new
// name, and goes in with the renamed files as one set that takes the old
// one away; when the packing fails the files are renamed and the old
// archive stays under its old name with a warning.
// True when the job's files carry the new name.
bool renameJob(const ArchiveContext& context, const std::filesystem::path& folder, const std::string& job,
               const std::string& newName);

// Deletes every file and side folder of the job, thumbnail and archive too;
// other files of the job's name (a report beside it) stay.
bool deleteWholeJob(const ArchiveContext& context, const std::filesystem::path& folder, const std::string& job);

// Deletes the job's files and side folders but its thumbnail and archive,
// after the archive was extracted and found to hold every file to be
// deleted byte for byte; otherwise nothing is deleted.
bool deleteJobKeepingArchive(const ArchiveContext& context, const std::filesystem::path& folder,
                             const std::string& job);

}  // namespace tarvo::hubra
