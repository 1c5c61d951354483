/*
 * Carries the imposed displacements of the current case from the job's files into its loads and
 * reactions. Displacements and springs are read first, the forces are then added to the loads in
 * memory, and the reaction terms go to the results file last. A job without the displacement file
 * ends at once with success, and a failed read or write is passed on to the caller.
 */
#include "kalkor/engine/loads/imposed_displacements_phase.h"
#include "jobfiles/bound_files.h"

#include "jobfiles/result_records.h"
#include "kalkor/engine/loads/imposed_displacements.h"

namespace tarvo {

namespace {

bool anyNonZero(const Six& v) {
  for (double x : v)
    if (x != 0) return true;
  return false;
}

// Adds the case's reaction terms into its block of .SWR, one record per
// support at a calculation node.
Status addReactionTerms(const RunState& s, const std::vector<Six>& terms) {
  // Blocks follow one another by case: with 4 supports, case 3 starts at record 8.
  const TypedFile<TReactionRec> swr = s.results.typed(files::kSWR);
  const std::size_t first = static_cast<std::size_t>(s.CurrentCase - 1) * terms.size();
  for (std::size_t j = 0; j < terms.size(); ++j) {
    // Supports without a term cost no file access; the others are read back and added to, which
    // keeps what the record already holds.
    if (!anyNonZero(terms[j])) continue;
    auto record = swr.read(first + j);
    if (!record) return record.status();
    for (std::size_t i = 0; i < 6; ++i) record->reactions[i] += terms[j][i];
    if (Status st = swr.write(first + j, *record); !st) return st;
  }
  return Status::ok();
}

}  // namespace

Status ApplySchemeInitialDisplacements(RunState& s, const TLoadSchemeRec&) {
  if (!s.job.exists("PRW")) return Status::ok();
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  auto displacements = s.job.typed(files::kPRW).readAll();
  if (!displacements) return displacements.status();
  auto springs = s.solve.springs.readAll();
  if (!springs) return springs.status();
  // The support records come first; the layered-subsoil springs after them
  // take no imposed displacement.
  springs->resize(std::min(springs->size(), s.solve.layout.supportSpringNodes.size()));
  // Sized after the cut above, because this size is also the block length used to find the case's
  // place in the file.
  std::vector<Six> reactions(springs->size());
  const SchemeRecords<TInitialDisplacementRec> records(std::move(*displacements));
  RunMessages ui(s.progress);
  ApplyInitialDisplacements(c->model, c->work.rules, c->switches, *springs,
                            records.forCase(s.CurrentCase, c->work.rules.derivedJob), c->loads, reactions, ui);
  return addReactionTerms(s, reactions);
}

}  // namespace tarvo
