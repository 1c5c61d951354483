#pragma once
// The merge of nodes that lie closer together than a distance, run over the
// whole model before every calculation and by the node menu. Merged nodes
// are not removed here: the bars at them are redirected to the surviving
// node and they are made invisible, so the purge of hidden elements that
// follows (before the check, or at the next "Usuń zbędne") drops them and
// renumbers every file once.

#include <cstdint>

#include "common/core/user_interface.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"
#include "vavez/core/element_hiding.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// The calculation searches for coincident nodes only in models below this
// many nodes.
inline constexpr std::int32_t kMergeNodeLimit = 10000;
// The merge distance when the job's pick tolerance gives none, m.
inline constexpr double kDefaultMergeDistance = 0.01;

// The pick tolerance of the header when it lies in (0, 0.01] m, else 0.01 m.
double calculationMergeDistance(const TJobHeaderRec& header);
// Whether the calculation start merges coincident nodes in a model of this
// many nodes.
bool mergesNodesBeforeCalculation(std::int32_t nodeCount);

// Where the node that stays ends up.
enum class MergePlacement { Midpoint, KeepFirst };

// First purges the hidden elements (without the question); then, for every
// pair of nodes i < j closer than `distance` (strictly) that are not the two
// ends of one active bar, node j is merged into i, or into the node i was
// merged into. With MergePlacement::Midpoint node i moves to the midpoint of
// i and j, and later tests with i use its new place. The ends of active
// bars at merged nodes are redirected to the surviving nodes; a bar whose
// two ends would meet at one node, or whose new ends another active bar
// already joins, is hidden instead, so the merge leaves neither a bar of
// zero length nor a doubled bar. Merged nodes get NodeVisible 0. No file is
// written beyond the purge's, no bar centre is recomputed. A node is never
// merged into a node it shares a bar with.
// Runs in about linear time: candidates come from a grid of cells of the
// distance's size.
Status MergeCoincidentNodes(ModelStore& store, UserInterface& ui, MergePlacement placement, double distance,
                            const PurgeServices& purgeServices = {});

}  // namespace tarvo
