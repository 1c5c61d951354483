#pragma once
// The per-bar records of a bar given to the parts a split or a division
// makes of it: line loads, temperature increments and shrinkage (<job>.LIB,
// .TEB, .SKB) and the subsoil of <job>.EGR. The new contents are staged in a
// FileSetCommit, so the caller writes them together with its other files or
// not at all.

#include <cstdint>
#include <string>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/status.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/edit_journal.h"

namespace tarvo {

// Where the parts of a bar lie along it: the fractions (0..1, ascending)
// at which parts 2, 3, ... begin. The bar keeps [0, cuts[0]]; the copy for
// bar first + i gets [cuts[i - 1], cuts[i]] (the last one up to 1).
using BarPartCuts = std::vector<double>;

// Every line-load, temperature-increment and shrinkage record of `bar` gets
// copies for the bars first + 1 .. last, each right after its original so
// the files stay in scheme order; a kind is handled when some scheme of
// <job>.WAR flags it and its file exists. A line load that varies along its
// run is divided with the bar: each part keeps the positions of its own ends
// within the run, so the parts carry together what the bar carried; a
// constant one (a = b) and the uniform temperature and shrinkage records are
// copied as they are. `cuts` holds last - first fractions, measured from
// the bar's first node, or from its second node with `fromSecondEnd` (the
// parts then run from that node, so each part's a/b are mirrored). A file
// the set already stages is read from the set, so several bars' copies
// build on one another.
Status CopyBarLoadRecords(const JobFiles& job, const TJobHeaderRec& header, std::int32_t bar, std::int32_t first,
                          std::int32_t last, const BarPartCuts& cuts, FileSetCommit& commit,
                          bool fromSecondEnd = false);

// The subsoil type of `bar` (its last record in <job>.EGR) for the bars
// first + 1 .. last, appended as records with every other byte zero; nothing
// when the file is missing or the bar has no subsoil (type 0).
Status CopyBarSubsoilRecords(const JobFiles& job, std::int32_t bar, std::int32_t first, std::int32_t last,
                             FileSetCommit& commit);

// The files the two copies may change, by extension and by path.
std::vector<std::string> perBarRecordExtensions();
std::vector<std::filesystem::path> perBarRecordFiles(const JobFiles& job);

// The per-bar record files a run of edits replaced, as they were before its
// first change (empty content: no file then); the files it left alone are
// not listed.
std::vector<KeptJobFile> perBarRecordsBefore(const JobFiles& job, const EditJournal& journal);

}  // namespace tarvo
