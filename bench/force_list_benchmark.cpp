// force_list_benchmark <job> [bars]: opens a computed job headless, shows
// the envelope of every variant and times the force list of the first
// `bars` bars (default all) picked by window, once at the nodes and at
// intermediate points every 1 m, once with the search of the extremes,
// which evaluates every lead component every 0.01 m of each bar.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/headless_results.h"
#include "postra/core/readouts/force_lists.h"
#include "postra/core/results/reader_support.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Shows nothing: the rows stay in the list buffers.
struct CountingView : ResultsView {
  bool showResultList(const ResultListRequest&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: force_list_benchmark <zadanie> [pręty]\n");
    return 2;
  }
  HeadlessResults results;
  if (!results.open(argv[1], {1200, 900}, {1000, 800})) return 1;
  ResultsState& state = results.state;
  CountingView view;
  ResultsContext context{results.settings, results.ui, view, results.context.startProgram};
  const std::size_t all = state.model.CalcBars.size();
  const std::size_t bars = argc == 3 ? std::min<std::size_t>(all, static_cast<std::size_t>(std::atoi(argv[2]))) : all;
  std::vector<std::int32_t> picked;
  double length = 0;
  for (std::size_t k = 0; k < bars; ++k) {
    picked.push_back(static_cast<std::int32_t>(k + 1));
    length += barLength(state.model, k);
  }
  VariantInputs& v = state.variants;
  v.CurrentVariant = {0, 1};
  state.options.fullMenu = true;
  TListProfileRec& profile = state.lists.ForceListProfile;
  profile.components.fill(true);
  std::printf("%zu prętów, %.1f m, %d wariantów\n", bars, length, state.variantCount());
  for (const bool extremes : {false, true}) {
    profile.extremum = extremes;
    profile.atNodeDistance = extremes ? -1 : 0;
    profile.intermediate = !extremes;
    profile.step = 1;
    state.pick.PickedItems = picked;
    state.later.selectionTool = static_cast<int>(SelectionTool::Window);
    const auto start = Clock::now();
    listBarForcesOfPickedItems(state, context, BarQuantity::Forces);
    const double seconds = secondsSince(start);
    std::printf("%s: %zu wierszy, %.3f s", extremes ? "ekstrema" : "węzły i co 1 m", state.lists.ListRowsMax.size(),
                seconds);
    // The extreme walk: every 0.01 m of every bar, one combination per lead.
    if (extremes) std::printf(", %.0f miejsc/s", (length / 0.01 + static_cast<double>(bars)) / std::max(seconds, 1e-9));
    std::printf("\n");
    for (const auto& m : results.ui.messages()) std::fprintf(stderr, "%s %s\n", m.title.c_str(), m.text.c_str());
  }
  return 0;
}
