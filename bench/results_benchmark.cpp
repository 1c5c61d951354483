// results_benchmark [--workers n] <job> [added variants]: opens a computed building
// headless through the results core as the program does, makes the
// self-weight scheme permanent and the two wind schemes conditional in one
// exclusion group, defines added variants (default six combinations of the
// schemes) and times the start, the added variants and the envelope of
// every quantity over all variants, with the peak memory of the process.
// The bar envelopes run on one worker per core unless --workers says how
// many.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/headless_results.h"
#include "common/core/user_interface.h"
#include "jobfiles/load_scheme_record.h"
#include "platform/core/large_blocks.h"
#include "platform/core/settings.h"
#include "postra/core/combination/added_variants.h"
#include "postra/core/results/bar_chunks.h"
#include "postra/core/results/result_readers.h"
#include "bench/process_clock.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/startup.h"

namespace {

using namespace tarvo;
using bench::Clock;
using bench::processorSeconds;
using bench::secondsSince;

// The combinations of the three schemes the added variants cycle through.
const std::vector<AddedComponent> kCombinations[] = {
    {{1, 1.35}, {2, 1.5}},           {{1, 1.35}, {3, 1.5}},           {{1, 1.0}, {2, 1.5}},
    {{1, 1.0}, {3, 1.5}},            {{1, 1.35}, {2, 1.5}, {3, 0.9}}, {{1, 1.35}, {2, 0.9}, {3, 1.5}},
};

bool report(const char* what, const Status& s) {
  if (s) return true;
  std::fprintf(stderr, "%s: %s\n", what, s.message().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned workers = 0;
  if (argc >= 3 && std::string(argv[1]) == "--workers") {
    workers = static_cast<unsigned>(std::max(std::atoi(argv[2]), 0));
    argc -= 2, argv += 2;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: results_benchmark [--workers n] <zadanie> [dodane warianty]\n");
    return 2;
  }
  setEnvelopeWorkers(workers);
  const int added = argc == 3 ? std::atoi(argv[2]) : 6;
  keepFreedMemoryInProcess();
  std::string job = argv[1];
  if (!job.ends_with(".PRS")) job += ".PRS";

  HeadlessResults results;
  ResultsState& state = results.state;
  ScriptedUserInterface& ui = results.ui;
  ResultsContext& context = results.context;

  auto start = Clock::now();
  if (!results.open(job, {1920, 1080}, {1600, 900})) return 1;
  const double startSeconds = secondsSince(start);
  // The parts of the start repeated alone: the points and the shown tables.
  start = Clock::now();
  const std::size_t calcNodes = state.model.calcNodeCount();
  state.model.CalcNodes.resize(calcNodes);
  state.model.NodeVisible.resize(calcNodes);
  state.model.NodePickable.resize(calcNodes);
  state.model.IntermediatePointCounts.clear();
  state.model.IntermediatePointTotal = 0;
  BuildBarIntermediatePoints(state.model, state.AnalysisStep);
  const double pointSeconds = secondsSince(start);
  start = Clock::now();
  state.shown.clear();
  if (LoadVariantResults(state, context) != VariantLoad::Loaded) return 1;
  const double tableSeconds = secondsSince(start);

  // A run starts from the computed schemes alone, whatever earlier runs added.
  ui.addAnswer(true);  // "Usunąć wszystkie dodane warianty?"
  if (state.JobHeader.addedVariantCount > 0 &&
      DeleteAddedVariants(state, context, AddedDeletion::All) != VariantLoad::Loaded) {
    std::fprintf(stderr, "dodane warianty zostały\n");
    return 1;
  }
  start = Clock::now();
  const int schemes = state.schemeCount();
  for (int k = 0; k < added; ++k) {
    AddedVariantDefinition d{state.variantCount() + 1, kCombinations[k % 6], "Kombinacja " + std::to_string(k + 1)};
    if (StoreAddedVariant(state, context, d) != DefinitionResult::Stored) {
      std::fprintf(stderr, "dodany wariant %d nie powstał\n", k + 1);
      return 1;
    }
  }
  const double addedSeconds = secondsSince(start);

  VariantInputs& v = state.variants;
  const std::size_t variants = static_cast<std::size_t>(state.variantCount());
  v.VariantAttributes.assign(variants, static_cast<std::uint8_t>(SchemeAttribute::Variable));
  v.VariantAttributes[0] = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
  for (auto& g : v.ExclusionGroups) g.clear();
  if (schemes >= 3) {
    v.VariantAttributes[1] = v.VariantAttributes[2] = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
    v.ExclusionGroups[0] = {2, 3};
  }
  v.LoadMultipliers.assign(variants, 1);
  v.PlusFactors.resize(variants, 1);
  v.MinusFactors.resize(variants, 1);
  v.CurrentVariant = {0, 1};
  state.options.envelopeMode = EnvelopeMode::Design;

  const ResultsModel& m = state.model;
  const std::size_t M = m.CalcBars.size();
  const std::size_t P = static_cast<std::size_t>(m.IntermediatePointTotal);
  std::printf("job:                      %s\n", job.c_str());
  std::printf("nodes:                    %zu\n", m.calcNodeCount());
  std::printf("bars:                     %zu\n", M);
  std::printf("intermediate points:      %zu (step %.2f m)\n", P, state.AnalysisStep);
  std::printf("variants:                 %zu (%d schemes, %d added)\n", variants, schemes, added);
  std::printf("bar envelope workers:     %zu\n", splitBars(m, M).size());
  std::printf("start:                    %8.3f s (of which intermediate points %.3f s, shown tables %.3f s)\n",
              startSeconds, pointSeconds, tableSeconds);
  std::printf("added variants:           %8.3f s\n", addedSeconds);

  struct Envelope {
    const char* name;
    std::size_t points;
    std::function<Status()> load;
  };
  const Envelope envelopes[] = {
      {"displacements", m.CalcNodes.size(), [&] { return LoadNodeDisplacements(state); }},
      {"forces", 2 * M + P, [&] { return LoadBarForces(state); }},
      {"stresses", 2 * M + P, [&] { return LoadBarStresses(state, ui); }},
      {"reactions", static_cast<std::size_t>(std::max(state.JobHeader.elasticSupportCount, 0)),
       [&] { return LoadReactions(state); }},
  };
  for (const Envelope& e : envelopes) {
    start = Clock::now();
    const double processor = processorSeconds();
    if (!report(e.name, e.load())) return 1;
    std::printf("envelope of %-14s%8.3f s (%zu points, processor %.3f s)\n", (std::string(e.name) + ":").c_str(),
                secondsSince(start), e.points, processorSeconds() - processor);
  }
  // A change of the shown variant drops the bar results of all variants;
  // the next envelope reads them again into the memory kept for them.
  state.blocks.barForcesOfVariants.clear();
  start = Clock::now();
  const double processor = processorSeconds();
  if (!report("forces", LoadBarForces(state))) return 1;
  std::printf("forces again:             %8.3f s (bar results read into kept memory, processor %.3f s)\n",
              secondsSince(start), processorSeconds() - processor);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory:              %8.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
