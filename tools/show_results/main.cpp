// show_results [--] <job path>: prints a few numbers of a computed static job,
// a development tool for the demo and for looking into results by hand:
// where the result files are, and per load scheme the largest displacement
// (.PRS) and the sum of the reactions (.SWR) against the applied load
// (.SUM) and the moving forces of the scheme (.SRU, which the solver keeps
// out of .SUM), which balance when the solution is sound. Results the
// header does not vouch for (the model changed, or a run stopped half way)
// are refused.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/geometry/force_on_bar.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/loads/load_sums.h"
#include "platform/core/command_line.h"
#include "jobfiles/console/console_job.h"

int main(int argc, char** argv) {
  using namespace tarvo;
  const std::vector<std::string> arguments = ownArguments(argc, argv);
  if (arguments.size() != 1) {
    std::fprintf(stderr, "użycie: show_results [--] <ścieżka zadania>\n");
    return 2;
  }
  const JobFiles job = jobOfArgument(arguments.front());
  // The header and every result file of one run: a solver that commits its
  // results meanwhile makes the whole read run again.
  std::optional<TJobHeaderRec> header;
  std::vector<TEquationNodeRec> nodes;
  std::vector<TLoadSchemeRec> schemes;
  std::vector<TNodeDisplacementRec> displacements;
  std::vector<TReactionRec> reactions;
  std::vector<TLoadSumRec> sums;
  std::vector<TMovingForceRec> moving;
  int failed = 0;
  const bool read = readOneVersionReporting(job, [&](std::string& report) {
    header.reset();
    nodes.clear(), schemes.clear(), displacements.clear(), reactions.clear(), sums.clear(), moving.clear();
    failed = 1;
    header = readHeaderReporting(job, report);
    if (!header) return;
    if (!resultsCurrentReporting(job, *header, report)) {
      failed = 3;
      return;
    }
    if (!readAllReporting(job, "WES", nodes, report) || !readAllReporting(job, "WAR", schemes, report) ||
        !readAllReporting(job, "PRS", displacements, report) || !readAllReporting(job, "SUM", sums, report))
      return;
    if (header->elasticSupportCount > 0 && !readAllReporting(job, "SWR", reactions, report)) return;
    if (job.exists("SRU") && !readAllReporting(job, "SRU", moving, report)) return;
    failed = 0;
  });
  if (!read) return 1;
  if (failed != 0) return failed;
  // Moving forces load the structure as the model kind takes them; one the
  // solver finds on no bar shows as an imbalance.
  const std::optional<ForcePlacement> placement = movingForcePlacement(
      header->modelKind, header->calcPlaneElementCount > 0 ? SolidMovingForces::Refused : SolidMovingForces::InSpace);

  std::printf("Temat:      %s\n", header->title.c_str());
  std::printf("Węzły: %d, pręty: %d, równania: %d, schematy: %d, czas: %.2f s%s\n", header->calcNodeCount,
              header->activeBarCount, header->equationCount, header->schemeCount,
              header->staticTime * 86400.0 / 100000.0, header->unstable ? ", UKŁAD NIESTABILNY" : "");
  std::printf("Wyniki:     %s (przemieszczenia), .SWB (siły w prętach), .SWR (reakcje), .SUM (sumy obciążeń)\n",
              job.path("PRS").c_str());

  const std::size_t n = nodes.size();
  const std::size_t supports = sums.empty() ? 0 : reactions.size() / sums.size();
  for (std::size_t k = 0; k < sums.size(); ++k) {
    const std::string name = k < schemes.size() ? schemes[k].name : std::to_string(k + 1);
    double largest = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < n && (k * n + i) < displacements.size(); ++i) {
      const auto& v = displacements[k * n + i].values;
      const double u = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (u > largest) largest = u, at = i;
    }
    double reaction[3] = {0, 0, 0};
    for (std::size_t s = 0; s < supports; ++s)
      for (int d = 0; d < 3; ++d) reaction[d] += reactions[k * supports + s].reactions[d];
    double applied[3] = {sums[k].forces[0], sums[k].forces[1], sums[k].forces[2]};
    if (placement)
      for (const TMovingForceRec& r : moving)
        if (r.scheme == static_cast<std::int32_t>(k + 1)) {
          const Vec3 f = movingForceAsTaken({r.force[0], r.force[1], r.force[2]}, header->modelKind, *placement);
          applied[0] += f.x, applied[1] += f.y, applied[2] += f.z;
        }
    double imbalance = 0;
    for (int d = 0; d < 3; ++d) imbalance = std::max(imbalance, std::fabs(reaction[d] + applied[d]));
    std::printf("Schemat %zu \"%s\":\n", k + 1, name.c_str());
    if (n > 0)
      std::printf("  największe przemieszczenie %.3f mm w węźle %d\n", largest * 1000, nodes[at].node);
    std::printf("  obciążenie  X %10.3f  Y %10.3f  Z %10.3f kN\n", applied[0], applied[1], applied[2]);
    std::printf("  reakcje     X %10.3f  Y %10.3f  Z %10.3f kN  (niezrównoważenie %.2g kN)\n", reaction[0],
                reaction[1], reaction[2], imbalance);
  }
  return 0;
}
