#pragma once
// The supports and loads a duplication gives its copies: support records of
// the motif nodes appended to <job>.POD for their copies, and every
// load-kind file rewritten scheme by scheme with the copies of each
// scheme's records behind them. Both stage their files in the caller's
// FileSetCommit, so they are written with the bar and node files or not at
// all.

#include <cstdint>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/status.h"

namespace tarvo {

// Which motif item a node or bar of the run copies, by number − 1.
struct MotifMaps {
  struct NodeCopy {
    std::int32_t motifNode = 0;  // 0: not a copy
    std::int32_t step = 0;       // the copy k that made it
  };
  std::vector<NodeCopy> nodes;
  std::vector<std::int32_t> bars;  // the motif bar; 0 for bars the run did not make
  // The copies run from the image of the motif bar's second node to the
  // image of its first (a mirror): their line loads are turned round too.
  bool reversed = false;

  // Records that node `node` is the copy of `motif` made in copy `step`; a
  // later copy onto the same node replaces the earlier.
  void mapNode(std::int32_t node, std::int32_t motif, std::int32_t step);
  void mapBar(std::int32_t bar, std::int32_t motif);
};

// Appends to .POD, for every support in file order and every node copying
// its node (ascending), a copy at that node, unless the node already has a
// support; a copy's linked nodes (offsets 4..16) become the nodes made from
// them in the same copy step, where there are such. Sets the header's
// support count to the records then in the file.
Status stageSupportCopies(const JobFiles& job, TJobHeaderRec& header, const MotifMaps& maps, FileSetCommit& commit);

// Rewrites each existing load-kind file (.SKU, .LIB, .LIP, .TEW, .TEO, .TEB,
// .TEP, .SKB, .SKP, .MON, .PRW) scheme by scheme, 1 to the header's scheme
// count: a scheme's records, then for each of them in order its copies on
// the items that copy its node or bar (ascending). Records of other scheme
// numbers are dropped. Plate-element files get no copies.
Status stageLoadCopies(const JobFiles& job, const TJobHeaderRec& header, const MotifMaps& maps, FileSetCommit& commit);

// The files the two may stage.
std::vector<std::filesystem::path> duplicationRecordFiles(const JobFiles& job);

}  // namespace tarvo
