// geometry_benchmark <job> [repeats]: the bar drawing on a copy of a job
// (the job itself is left alone): the node lookup of SplitBarAtNode at
// existing nodes, the scan of every bar for a point on none, the split of
// bars with the copies of their per-bar records, ten bars drawn between
// nodes, "Zakończ" with the job written and its undo snapshot, one run of
// the node move over up to 1 000 picked nodes (an increment, the bar centres
// at them, the node files and the undo snapshot), "Razem automat" with a few
// near-duplicates and the turn of one storey by 90°, the duplication of the
// ground storey five times upward with its supports and loads, the
// division of up to 1 000 bars into 4 parts and 100 extensions. Each
// line gives the count and the average time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/editor_job.h"
#include "bench/geometry_duplication.h"
#include "bench/geometry_node_edits.h"
#include "common/core/user_interface.h"
#include "jobfiles/job_file_set.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/bar_crossing_extension.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/new_bars.h"
#include "vavez/geometry/node_moves.h"
#include "vavez/selection/selection_tools.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

constexpr int kWidth = 1600, kHeight = 1000;

void report(const char* what, int count, Timer::duration total, int repeats) {
  const double ms = std::chrono::duration<double, std::milli>(total).count() / std::max(1, repeats);
  std::printf("%-44s %8d %12.3f ms\n", what, count, ms);
}

template <typename F>
Timer::duration timed(F&& f) {
  const auto t0 = Timer::now();
  f();
  return Timer::now() - t0;
}

Vec3 at(const ModelStore& s, std::int32_t node) {
  const TNodeRec& n = s.node(node);
  return {n.x, n.y, n.z};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: geometry_benchmark <zadanie> [powtórzenia]\n");
    return 2;
  }
  const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
  const JobFiles original(std::filesystem::path(bench::editorJobBase(argv[1])));
  const JobFiles copy(original.folderOrCurrent() / (original.name() + "GB"));
  (void)deleteJobFileSet(copy);
  if (Status s = copyJobFileSet(original, copy); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  int result = 0;
  {
    EditorState state{copy};
    if (!bench::loadEditorJob(state, kWidth, kHeight)) return 1;
    ModelStore& store = state.store;
    if (store.header.pickTolerance <= 0) store.header.pickTolerance = 0.01f;
    if (store.header.minBarLength <= 0) store.header.minBarLength = 0.1f;
    bench::projectEditorJob(state);
    ScriptedUserInterface ui;
    SelectionWindow window;
    state.selectionServices.ApplySelectionTool = [&] {
      SelectionContext c{state, window, ui};
      ApplySelectionTool(c);
    };
    UndoState undo;
    undo.undoStepLimit = 1000;  // the repeats below would otherwise be asked about their snapshots
    state.generalServices.SaveUndoStep = [&] { return SaveUndoStep(undo, store, ui); };
    std::printf("%d węzłów, %d prętów\n", store.header.nodeCount, store.header.barCount);

    const std::int32_t nodes = store.header.nodeCount, bars = store.header.barCount;
    const int lookups = std::min(nodes, 200);
    EditJournal journal;
    auto lookup = timed([&] {
      for (int r = 0; r < repeats; ++r)
        for (int i = 0; i < lookups; ++i) {
          Vec3 p = at(store, nodes - i * (nodes / lookups));
          (void)SplitBarAtNode(store, journal, ui, p);
        }
    });
    report("węzeł istniejący (ostatnie numery)", lookups, lookup, repeats);

    const ModelExtents& e = state.view.extents;
    auto scan = timed([&] {
      for (int r = 0; r < repeats; ++r) {
        Vec3 p{e.xmax + 1 + r, e.ymax + 1, e.zmax + 1};
        (void)SplitBarAtNode(store, journal, ui, p);
      }
    });
    report("punkt poza prętami (pełne przeszukanie)", 1, scan, repeats);

    const int splits = std::min(bars, 20);
    auto split = timed([&] {
      for (int i = 0; i < splits; ++i) {
        const TBarRec& b = store.BarTable()[static_cast<std::size_t>(bars - 1 - i * (bars / splits))];
        Vec3 p = (at(store, b.firstNodeNumber()) + at(store, b.secondNode)) / 2;
        (void)SplitBarAtNode(store, journal, ui, p);
      }
    });
    report("podział pręta z kopiami obciążeń", splits, split, 1);

    NewBarsCommand command(state, window, ui);
    state.geometryServices.EditNewBarProperties = [] { return true; };
    command.StartNewBars();
    auto draw = timed([&] {
      for (int i = 0; i < 10; ++i) {
        const std::int32_t from = 1 + i, to = nodes - i;
        state.view.PickPoints = {{from, {}, at(store, from)}, {to, {}, at(store, to)}};
        command.AddBarsBetweenPickedNodes();
        state.pick.PickedItems.clear();
      }
    });
    report("dziesięć nowych prętów", 10, draw, 1);

    test::QuietPickWindow pickWindow;
    auto finish = timed([&] { ZakonczWybor(state, pickWindow, ui); });
    report("Zakończ: pliki i krok cofania", 1, finish, 1);

    // One run of the node move: the picked nodes moved by an increment, their
    // bar centres, the node files and the undo snapshot.
    const int moved = std::min(nodes, 1000);
    state.selectionServices.ApplySelectionTool = [&] {
      state.pick.PickedItems.clear();
      for (int i = 0; i < moved; ++i) state.pick.PickedItems.push_back(nodes - i);
    };
    NodeCommands nodeCommands(state, window, pickWindow, ui, undo, [](NodeMoveSession&) {
      return std::optional<NodeMoveEntry>(NodeMoveEntry{Vec3{0.01, 0, 0.01}, -1, {}});
    });
    nodeCommands.StartNodePick(1);
    auto move = timed([&] {
      for (int r = 0; r < repeats; ++r) nodeCommands.MovePickedNodes();
    });
    report("przesunięcie węzłów o przyrost", moved, move, repeats);
    ZakonczWybor(state, pickWindow, ui);
    if (!bench::benchNodeEdits(state, ui, pickWindow, undo)) result = 1;
    (void)bench::benchDuplication(state, ui, pickWindow, undo);

    // The division of up to 1 000 bars into 4 parts in one call: the nodes
    // and parts, the copies of their line loads and one file set.
    const std::int32_t barsNow = store.header.barCount;
    const int divided = std::min<int>(barsNow, 1000);
    state.data.NewBarDivisions = 4;
    state.data.divisionSettings = DivisionSettings{};
    state.data.MaxElementLength = 0;
    BarDivisionCommand division(state, window, pickWindow, ui, undo);
    state.pick.PickedItems.clear();
    for (int i = 0; i < divided; ++i) state.pick.PickedItems.push_back(barsNow - i);
    auto divide = timed([&] { division.DivideBars(true); });
    report("podział prętów na 4 części", divided, divide, 1);

    // 100 extensions, each written with its undo snapshot.
    BarCrossingExtensionCommands extension(state, window, pickWindow, ui, undo);
    state.data.ExtensionLength = 0.5;
    state.selectionServices.ApplySelectionTool = [] {};
    const int extended = std::min<int>(barsNow, 100);
    auto extend = timed([&] {
      for (int i = 0; i < extended; ++i) {
        const TBarRec b = store.BarTable()[static_cast<std::size_t>(i)];
        if (!b.isActive()) continue;
        state.pick.PickedItems = {i + 1};
        state.pickData.SegmentStartNode = b.firstNode;
        extension.ExtendBar();
      }
    });
    report("przedłużenia prętów", extended, extend, 1);
    if (!ui.messages().empty()) {
      std::fprintf(stderr, "%s %s\n", ui.messages().back().title.c_str(), ui.messages().back().text.c_str());
      result = 1;
    }
    (void)DeleteUndoFiles(undo, copy);
  }
  (void)deleteJobFileSet(copy);
  return result;
}
