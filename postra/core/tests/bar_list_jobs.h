#pragma once
// A computed job for the tests of the force and stress lists, read-outs
// and menu, opened with a view that records what the list window and the
// option dialogs would be shown.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "postra/core/readouts/force_lists.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {

inline constexpr std::size_t kT = 1, kM = 5;  // the plane frame's T and Mg in a row

// What the list window would show when it opens; "OK" or "Anuluj" as set.
struct ListRecorder : ResultsView {
  explicit ListRecorder(const ResultsState& state) : s(state) {}
  bool showResultList(const ResultListRequest& request) override {
    shown = request;
    ++opened;
    numbers = s.lists.ListNumbers;
    positions = s.lists.ListPathDistances;
    minimumPlaces = s.lists.ListPointDistances;
    rows = s.lists.ListRowsMax;
    minima = s.lists.ListRowsMin;
    pairs = s.lists.ListPairMode;
    return answer;
  }
  void repaint() override { ++repaints; }
  void showPrompterTopic(std::string_view topic, bool) override { topics.emplace_back(topic); }
  bool showOptionsDialog(OptionsDialog dialog) override {
    asked.push_back(dialog);
    return optionsAnswer;
  }
  const ResultsState& s;
  bool answer = true, optionsAnswer = true;
  int opened = 0, repaints = 0;
  std::vector<OptionsDialog> asked;
  std::vector<std::string> topics;
  ResultListRequest shown;
  std::vector<std::int32_t> numbers;
  std::vector<double> positions, minimumPlaces;
  std::vector<ListValues> rows, minima;
  bool pairs = false;
};

// A computed job opened with the recording view.
struct OpenedJob {
  template <typename Build>
  OpenedJob(const char* name, Build build, ModelKind kind = ModelKind::PlaneFrame, const SolveOptions& options = {}) {
    JobBuilder b(dir.path(), name, kind);
    build(b);
    const SolvedJob solved = prepareAndSolve(b, options);
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    EXPECT_TRUE(run.start((dir / (std::string(name) + ".PRS")).string())) << ::testing::PrintToString(run.texts());
    s.variants.CurrentVariant[0] = 1;
  }
  // Envelope of every scheme, characteristic values by summation.
  void envelope() {
    VariantInputs& v = s.variants;
    const std::size_t V = static_cast<std::size_t>(s.variantCount());
    v.LoadMultipliers.assign(V, 1);
    v.PlusFactors.assign(V, 1);
    v.MinusFactors.assign(V, 1);
    v.CurrentVariant = {0, 1};
    s.options.envelopeRule = EnvelopeRule::Summation;
    s.options.envelopeMode = EnvelopeMode::Characteristic;
  }
  // A list of `bars` picked by window, or along a path from `startNode`.
  void list(std::vector<std::int32_t> bars, BarQuantity q = BarQuantity::Forces, std::int32_t startNode = 0) {
    s.pick.PickedItems = std::move(bars);
    s.later.selectionTool = static_cast<int>(startNode == 0 ? SelectionTool::Window : SelectionTool::Segment);
    s.later.PathStartNode = startNode;
    s.pick.flag(q == BarQuantity::Forces ? PendingAction::ForceList : PendingAction::StressList) = true;
    listBarForcesOfPickedItems(s, context, q);
  }
  TListProfileRec& forces() { return s.lists.ForceListProfile; }

  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
  ListRecorder view{s};
  ResultsContext context{run.settings, run.ui, view, {}};
};

}  // namespace tarvo::test
