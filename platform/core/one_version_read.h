#pragma once
// A reader of a job (a console tool, the opening of the results program or
// of the editor) reads its files one after another. A set of files another
// program commits meanwhile (file_set_commit.h) may replace some of them
// between two reads, and the reader would then show one run's displacements
// beside another run's reactions. readOneVersion notes what every file the
// read looks at was (device, inode, size, times, or its absence) and which
// set records lay in the folder when it began; a read during which any of
// that changed is read again, and one that never settles is refused as a
// job being written.

#include <filesystem>
#include <functional>

#include "platform/core/file_set_commit.h"

namespace tarvo {

// Finishes the sets a killed process left in `folder` (finishUnfinishedFileSets,
// waiting a moment for a live one), then runs `read`, which reads the job's
// files through fileSystem() and keeps what it read in its own variables
// (each run starts them anew: a run whose files changed meanwhile is
// discarded and `read` runs again). `read` changes no file of the job; one
// it writes all the same is no longer compared. Not readable when a set is
// being written this moment or the files kept changing through every try:
// what `read` kept is then not to be used. The warnings are those of the
// finishing, each once.
FileSetFinishing readOneVersion(const std::filesystem::path& folder, const std::function<void()>& read);

// Within a run of readOneVersion's `read`: whether everything read so far is
// still one version of the job. A reader that writes back what it found (a
// repair made at an opening) asks before each write and writes nothing when
// not: the run is then read again in any case. Outside such a run, true.
bool stillOneVersion();

}  // namespace tarvo
