// moving_forces_benchmark <job> <forces> [bar]: puts <forces> moving forces
// of load scheme 1 on calculation bar [bar] (default 1) of a computed job,
// evenly between its nodes, by rewriting its <job>.SRU (run it on a copy),
// then opens the job headless through the results core and times the start,
// the placing of the forces on the bars, and the showing of variant 1 with
// its forces and with its stresses (each with its deflected shape and the
// diagram's exact values under every force), with the peak memory of the
// process.

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/headless_results.h"
#include "jobfiles/bound_files.h"
#include "postra/core/results/result_readers.h"
#include "bench/process_clock.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/results/variant_results.h"

namespace {

using namespace tarvo;
using bench::Clock;
using bench::processorSeconds;
using bench::secondsSince;

// One phase's elapsed and processor time.
struct Phase {
  Clock::time_point wall = Clock::now();
  double cpu = processorSeconds();
  void print(const char* what) const {
    std::printf("%-26s %8.3f s elapsed, %8.3f s processor\n", what, secondsSince(wall), processorSeconds() - cpu);
  }
};

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

bool report(const char* what, const Status& s) {
  if (s) return true;
  std::fprintf(stderr, "%s: %s\n", what, s.message().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "moving_forces_benchmark <job> <forces> [bar]\n");
    return 2;
  }
  std::string base = argv[1];
  if (base.ends_with(".PRS")) base.resize(base.size() - 4);
  const long count = std::strtol(argv[2], nullptr, 10);
  const long bar = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1;
  const JobFiles job(base);

  auto nodes = job.readAll(files::kWES);
  auto bars = job.readAll(files::kBES);
  if (!report("WES", nodes.status()) || !report("BES", bars.status())) return 1;
  if (count < 1 || bar < 1 || static_cast<std::size_t>(bar) > bars->size()) {
    std::fprintf(stderr, "no such bar or count\n");
    return 2;
  }
  const TBarRec& b = (*bars)[static_cast<std::size_t>(bar - 1)].bar;
  const TEquationNodeRec& a = (*nodes)[static_cast<std::size_t>(b.firstNode - 1)];
  const TEquationNodeRec& c = (*nodes)[static_cast<std::size_t>(b.secondNode - 1)];
  std::vector<TMovingForceRec> forces(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(count);
    TMovingForceRec& r = forces[static_cast<std::size_t>(i)];
    r.scheme = 1;
    r.force = {0, 0, -10.0 / static_cast<double>(count)};
    r.point = {a.x + t * (c.x - a.x), a.y + t * (c.y - a.y), a.z + t * (c.z - a.z)};
  }
  if (!report("SRU", job.typed(files::kSRU).rewrite(forces))) return 1;
  // Scheme 1 flags its moving forces, as a scheme that holds them does.
  auto schemes = job.readAll(files::kWAR);
  if (!report("WAR", schemes.status()) || schemes->empty()) return 1;
  schemes->front().loadKinds[static_cast<std::size_t>(LoadKind::MovingForces)] = 1;
  if (!report("WAR", job.typed(files::kWAR).rewrite(*schemes))) return 1;

  HeadlessResults r;
  std::printf("forces on bar %ld: %ld\n", bar, count);
  Phase phase;
  if (!r.open(base, {1600, 1000}, {1400, 900})) return 1;
  phase.print("start (deflected shape):");
  ResultsState& s = r.state;
  s.variants.CurrentVariant = {1, 1};

  phase = Phase{};
  {
    BarPointForces placed;
    if (!report("placing", placed.load(s))) return 1;
  }
  phase.print("forces placed on bars:");

  // A variant shown as the program shows it: its displacements, then the
  // shown mode's diagram with the exact values under every force.
  auto show = [&](const char* what, bool forces) {
    Phase shown;
    s.shown.clear();
    s.modes.ForceMode = forces;
    s.modes.StressMode = !forces;
    if (LoadVariantResults(s, r.context) != VariantLoad::Loaded) return false;
    shown.print(what);
    return true;
  };
  if (!show("forces of variant 1:", true)) return 1;
  const auto& vertices = s.shown.ShownBarVertices;
  std::printf("  %zu vertices on bar %ld\n",
              vertices.size() >= static_cast<std::size_t>(bar) ? vertices[static_cast<std::size_t>(bar - 1)].size() : 0,
              bar);
  if (!show("stresses of variant 1:", false)) return 1;
  std::printf("peak memory: %.1f MB\n", peakMegabytes());
  return 0;
}
