// selection_benchmark <job> [repeats]: loads a job as the model editor opens
// it, projects it into a 1600 x 1000 drawing area and times the selection
// tools on it: a window over the whole picture picking nodes and then
// elements, a click on one node, a segment along a column line picking
// nodes and then elements, a plane through one floor and a polygon around
// the left half of the picture. Each line gives the items picked and the
// average time of the repeats.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/editor_job.h"
#include "common/core/user_interface.h"
#include "common/picture/view_math.h"
#include "jobfiles/job_header.h"
#include "vavez/core/job_loading.h"
#include "vavez/selection/selection_tools.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

constexpr int kWidth = 1600, kHeight = 1000;

PickPoint pointOf(const EditorState& s, std::int32_t node) {
  const TNodeRec& n = s.store.NodeTable()[static_cast<std::size_t>(node - 1)];
  return {node, s.view.NodeScreenPoints[static_cast<std::size_t>(node - 1)], {n.x, n.y, n.z}};
}

// The node at the given coordinates, 0 when there is none.
std::int32_t nodeAt(const EditorState& s, double x, double y, double z) {
  const auto& nodes = s.store.NodeTable();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (std::fabs(nodes[i].x - x) < 1e-6 && std::fabs(nodes[i].y - y) < 1e-6 && std::fabs(nodes[i].z - z) < 1e-6)
      return static_cast<std::int32_t>(i + 1);
  return 0;
}

}  // namespace

// The input-data lists over the same job.
int benchmarkLists(const std::string& jobBase);

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: selection_benchmark <zadanie> [powtórzenia]\n");
    return 2;
  }
  const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
  const std::string base = bench::editorJobBase(argv[1]);
  EditorState state{JobFiles(std::filesystem::path(base))};
  if (!bench::loadEditorJob(state, kWidth, kHeight)) return 1;
  TJobHeaderRec& h = state.store.header;
  if (h.pickTolerance <= 0) h.pickTolerance = 0.01f;
  ScriptedUserInterface ui;
  bench::projectEditorJob(state);
  ModelStore& store = state.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(),
                         std::vector<std::uint8_t>(store.BarTable().size(), 1)});

  // The corner column and the floor halfway up.
  const ModelExtents& e = state.view.extents;
  const double floorLevel = [&] {
    double best = e.zmin;
    for (const TNodeRec& n : store.NodeTable())
      if (std::fabs(n.z - (e.zmin + e.zmax) / 2) < std::fabs(best - (e.zmin + e.zmax) / 2)) best = n.z;
    return best;
  }();
  const std::int32_t foot = nodeAt(state, e.xmin, e.ymin, e.zmin);
  const std::int32_t top = nodeAt(state, e.xmin, e.ymin, e.zmax);
  const std::int32_t floorA = nodeAt(state, e.xmin, e.ymin, floorLevel);
  const std::int32_t floorB = nodeAt(state, e.xmax, e.ymin, floorLevel);
  const std::int32_t floorC = nodeAt(state, e.xmin, e.ymax, floorLevel);
  if (!foot || !top || !floorA || !floorB || !floorC) {
    std::fprintf(stderr, "to nie jest budynek z make_building\n");
    return 1;
  }

  SelectionWindow window;
  SelectionContext c{state, window, ui};
  struct Run {
    const char* name;
    SelectionTool tool;
    bool nodes, elements;
    std::function<void()> prepare;
  };
  const Run runs[] = {
      {"okno na cały rysunek, węzły", SelectionTool::Window, true, false,
       [&] { state.view.PickRect = {0, 0, kWidth - 1, kHeight - 1}; }},
      {"okno na cały rysunek, elementy", SelectionTool::Window, false, true,
       [&] { state.view.PickRect = {0, 0, kWidth - 1, kHeight - 1}; }},
      {"klik na węzeł", SelectionTool::Window, true, false,
       [&] {
         const ScreenPoint p = pointOf(state, top).screen;
         state.view.PickRect = {p.x, p.y, p.x, p.y};
       }},
      {"odcinek wzdłuż słupa, węzły", SelectionTool::Segment, true, false,
       [&] { state.view.PickPoints = {pointOf(state, foot), pointOf(state, top)}; }},
      {"odcinek wzdłuż słupa, elementy", SelectionTool::Segment, false, true,
       [&] { state.view.PickPoints = {pointOf(state, foot), pointOf(state, top)}; }},
      {"płaszczyzna stropu, węzły", SelectionTool::Plane, true, false,
       [&] { state.view.PickPoints = {pointOf(state, floorA), pointOf(state, floorB), pointOf(state, floorC)}; }},
      {"wielokąt na pół rysunku, węzły", SelectionTool::Polygon, true, false,
       [&] {
         state.view.PickPoints.clear();
         for (ScreenPoint p : {ScreenPoint{0, 0}, ScreenPoint{kWidth / 2, 0}, ScreenPoint{kWidth / 2, kHeight - 1},
                               ScreenPoint{0, kHeight - 1}})
           state.view.PickPoints.push_back({0, p, {}});
       }},
  };
  std::printf("węzły %zu, pręty %zu, obszar %d x %d, powtórzenia %d\n", store.NodeTable().size(),
              store.BarTable().size(), kWidth, kHeight, repeats);
  for (const Run& r : runs) {
    state.display.tool = r.tool;
    state.pick.PickNodes = r.nodes;
    state.pick.PickElements = r.elements;
    double seconds = 0;
    std::size_t picked = 0;
    for (int i = 0; i < repeats; ++i) {
      state.pick.PickedItems.clear();
      r.prepare();
      const Timer::time_point start = Timer::now();
      ApplySelectionTool(c);
      seconds += std::chrono::duration<double>(Timer::now() - start).count();
      picked = state.pick.PickedItems.size();
    }
    std::printf("%-34s %6zu  %8.3f ms\n", r.name, picked, 1000 * seconds / repeats);
  }
  std::printf("\n");
  return benchmarkLists(base);
}
