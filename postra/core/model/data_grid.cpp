/*
 * Rebuilds the model's node coordinates from the calculation nodes once the user agrees. Nodes,
 * calculation nodes and imperfections are all read and combined in memory first, and the single
 * rewrite comes last, so a failed read leaves the node file untouched.
 */
#include "postra/core/model/data_grid.h"

#include "jobfiles/bound_files.h"

namespace tarvo {

bool RestoreDataGrid(ResultsState& state, ResultsContext& context) {
  if (!askQuestion(context.ui, "Czy odtworzyć siatkę danych?")) return false;
  const TJobHeaderRec& h = state.JobHeader;
  auto fail = [&](const Status& s) {
    showError(context.ui, s.message());
    return false;
  };
  auto nodes = state.job.readFirstRequired(files::kWEZ, h.nodeCount);
  if (!nodes) return fail(nodes.status());
  auto calcNodes = state.job.readAll(files::kWES);
  if (!calcNodes) return fail(calcNodes.status());
  std::vector<TImperfectionRec> imperfections;
  // Without the imperfection file the offsets stay zero and the calculated coordinates are taken
  // as they are.
  if (h.addImperfections != 0 && state.job.exists("IMP")) {
    auto read = state.job.readAll(files::kIMP);
    if (!read) return fail(read.status());
    imperfections = std::move(*read);
  }
  // The offset of each model node that the calculation added to it.
  std::vector<std::array<double, 3>> offset(nodes->size(), {0, 0, 0});
  // Several records for one node add up: displacements 0.02 and 0.01 give an offset of 0.03.
  for (const TImperfectionRec& r : imperfections)
    if (r.node >= 1 && static_cast<std::size_t>(r.node) <= offset.size())
      for (std::size_t c = 0; c < 3; ++c) offset[static_cast<std::size_t>(r.node - 1)][c] += r.displacement[c];
  for (const TEquationNodeRec& r : *calcNodes) {
    // Auxiliary nodes are numbered beyond the model's nodes.
    if (r.node < 1 || static_cast<std::size_t>(r.node) > nodes->size()) continue;
    const auto i = static_cast<std::size_t>(r.node - 1);
    TNodeRec& n = (*nodes)[i];
    // The offset is taken off again: a calculated x of 5.03 with offset 0.03 restores 5.00.
    n.x = r.x - offset[i][0];
    n.y = r.y - offset[i][1];
    n.z = r.z - offset[i][2];
  }
  if (Status s = state.job.typed(files::kWEZ).rewrite(*nodes); !s) return fail(s);
  showInformation(context.ui, "Sprawdź model");
  return true;
}

}  // namespace tarvo
