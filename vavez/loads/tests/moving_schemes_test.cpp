// The track pick's end and "Usuń ruchome" as the user meets them: the
// questions, the messages and what stays when the user declines.

#include "vavez/loads/moving_schemes.h"

#include <gtest/gtest.h>

#include <memory>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/moving_sets.h"
#include "vavez/loads/tests/loaded_job_test.h"

namespace tarvo {
namespace {

using test::records;

// Runs the two moving-load commands, scheme generation from a picked track and removal, against a
// job folder on disk, a recording window and scripted answers. The fixture writes a small beam,
// loads it and puts one force set in memory whose track still lacks its points. Each test then
// supplies pick points and queued answers, calls a command and compares the messages, the state
// and the files. load() has to come first, because the other helpers work on the state it fills.
class MovingSchemes : public test::LoadedJobTest {
 protected:
  // A plane beam of 10 m with `schemes` ordinary schemes, and a user set of
  // one 100 kN force with a 2.5 m step waiting for its straight track.
  void load(int schemes, const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    b.bar(b.node(0, 0, 0), b.node(10, 0, 0));
    for (int n = 1; n <= schemes; ++n) b.scheme("S" + std::to_string(n));
    if (more) more(b);
    ASSERT_TRUE(b.write());
    reload();
    // A failed ASSERT inside reload() returns only from reload() itself, so without this check
    // load() would go on to use a state that may not be there.
    if (HasFatalFailure()) return;
    TMovingLoadRec& set = state->loads.CurrentMovingLoad;
    set.name = "Siły ruchome";
    set.kind = static_cast<std::uint8_t>(MovingLoadKind::UserDefined);
    set.recordNumber = 1;
    set.stepLength = 2.5;
    set.pickTolerance = 0.01;
    set.forceCount = 1;
    set.forces[0] = {100, 0, 0};
    // The track is counted before its points are known, so trackCount is already 1 when a command
    // starts and the picked segment has a track to fill.
    ASSERT_TRUE(addTrack(set, true));
    state->store.header.movingLoadKind = 3;
  }
  void pick(std::vector<Vec3> points, SelectionTool tool = SelectionTool::Segment) {
    state->display.tool = tool;
    // The points are replaced, not appended, so a second pick within one test starts afresh.
    state->view.PickPoints.clear();
    for (const Vec3& p : points) state->view.PickPoints.push_back({0, {}, p});
  }
  // One added variant and `sets` combination sets, with <job>.WAR holding
  // a block per set as the results program leaves it.
  void withAddedResults(int variants, int sets) {
    TJobHeaderRec& h = state->store.header;
    auto block = records<TLoadSchemeRec>(job(), "WAR");
    block.resize(static_cast<std::size_t>(h.schemeCount));
    for (int v = 0; v < variants; ++v) block.push_back(TLoadSchemeRec{});
    std::vector<TLoadSchemeRec> war;
    // The loop starts at 0 and so writes one block more than there are sets. With 6 schemes, 1
    // variant and 1 set, a block of 7 records is written twice, 14 in all.
    for (int k = 0; k <= sets; ++k) war.insert(war.end(), block.begin(), block.end());
    ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
    ASSERT_TRUE(job().typed(files::kDOD).rewrite(std::vector<TAddedVariantRec>(variants)));
    h.addedVariantCount = variants;
    h.highestCombinationSet = static_cast<std::uint8_t>(sets);
    // h refers to the header in memory, so after this write .OGL and the open job agree on the
    // counts.
    ASSERT_TRUE(writeJobHeader(job().path("OGL"), h));
  }
  SchemeContext context() { return {*state, window, ui}; }
};

TEST_F(MovingSchemes, TrackMakesSchemesShowsTheTracksAndEndsThePick) {
  load(1);
  pick({{0, 0, 0}, {10, 0, 0}});
  auto c = context();
  GenerateMovingLoadSchemes(c);
  // A 10 m track with a 2.5 m step puts the force at 0, 2.5, 5, 7.5 and 10 m. These five schemes
  // join the ordinary one, hence 6 in the header.
  EXPECT_EQ(test::texts(ui), (std::vector<std::string>{"INFORMACJA Nowa liczba schematów: 5"}));
  EXPECT_EQ(test::headerOf(job()).schemeCount, 6);
  EXPECT_TRUE(state->display.PokazTory);
  EXPECT_TRUE(window.checks["PokazTory"]);
  EXPECT_EQ(window.finishes, 1);
  EXPECT_EQ(state->loads.MovingLoadStateBeforePick, 3);
}

TEST_F(MovingSchemes, WrongPointsWaitAndASlopeIsRefusedWithThePickArmed) {
  load(0);
  auto c = context();
  // Three points do not make a segment, so the command returns without a message and leaves the
  // pick running.
  pick({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  GenerateMovingLoadSchemes(c);
  EXPECT_TRUE(ui.messages().empty());
  pick({{0, 0, 0}, {10, 0, 1}});
  GenerateMovingLoadSchemes(c);
  EXPECT_EQ(test::texts(ui), (std::vector<std::string>{"UWAGA Tor jazdy musi być poziomy"}));
  EXPECT_EQ(window.finishes, 0);
  // The refused slope leaves the waiting track as load() made it, and neither the schemes nor the
  // set have reached the disk.
  EXPECT_EQ(state->loads.CurrentMovingLoad.trackCount, 1);
  EXPECT_FALSE(job().exists("WAR"));
  EXPECT_FALSE(job().exists("DRU"));
}

TEST_F(MovingSchemes, DecliningToDropAddedVariantsLeavesTheJobByteForByte) {
  load(2);
  withAddedResults(1, 0);
  const auto before = test::folderContents(folder.path());
  pick({{0, 0, 0}, {10, 0, 0}});
  ui.addAnswer(false);
  auto c = context();
  GenerateMovingLoadSchemes(c);
  EXPECT_EQ(test::texts(ui), (std::vector<std::string>{"PYTANIE Dodatkowe warianty zostaną usunięte"}));
  EXPECT_EQ(test::folderContents(folder.path()), before);
  // Declining still ends the pick, unlike the refused slope, which keeps it armed.
  EXPECT_EQ(window.finishes, 1);

  // "Tak" drops them and the schemes follow the ordinary ones.
  ui.addAnswer(true);
  // pick() is not called again: the points and the waiting set outlive the refusal, so the same
  // command can simply be repeated.
  GenerateMovingLoadSchemes(c);
  EXPECT_FALSE(job().exists("DOD"));
  const TJobHeaderRec h = test::headerOf(job());
  EXPECT_EQ(h.addedVariantCount, 0);
  EXPECT_EQ(h.schemeCount, 7);
  // Two ordinary schemes and five positions make 7 records; an eighth would mean that the
  // variant's record had stayed behind.
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR").size(), 7u);
}

TEST_F(MovingSchemes, RemovalAsksEveryQuestionBeforeAnythingGoes) {
  load(1);
  pick({{0, 0, 0}, {10, 0, 0}});
  auto c = context();
  GenerateMovingLoadSchemes(c);
  ASSERT_EQ(test::headerOf(job()).schemeCount, 6);
  withAddedResults(1, 1);
  const auto before = test::folderContents(folder.path());

  // Only the last question is declined. A command that deleted after each "Tak" would already have
  // altered the folder by then.
  ui.addAnswer(true), ui.addAnswer(true), ui.addAnswer(false);
  DeleteMovingLoads(c);
  EXPECT_EQ(test::folderContents(folder.path()), before);

  ui.addAnswer(true), ui.addAnswer(true), ui.addAnswer(true);
  DeleteMovingLoads(c);
  const TJobHeaderRec h = test::headerOf(job());
  EXPECT_EQ(h.schemeCount, 1);
  EXPECT_EQ(h.movingLoadKind, 0);
  EXPECT_EQ(h.highestCombinationSet, 0);
  EXPECT_FALSE(job().exists("SRU"));
  EXPECT_FALSE(state->display.PokazTory);
  EXPECT_FALSE(window.checks["PokazTory"]);
  const auto asked = test::texts(ui);
  // The list also holds the generation message and the questions of the declined run, so only the
  // last three entries belong to this call.
  EXPECT_EQ(std::vector<std::string>(asked.end() - 3, asked.end()),
            (std::vector<std::string>{"PYTANIE Usunąć obciążenia ruchome?",
                                      "PYTANIE Dodatkowe warianty zostaną usunięte",
                                      "PYTANIE Zestawy atrybutów zostaną usunięte"}));
}

}  // namespace
}  // namespace tarvo
