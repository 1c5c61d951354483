/*
 * Follows load schemes through their life in the editor: opening, naming, copying, saving,
 * deleting, merging and distributing. The fixture writes a small job and loads it, and the
 * commands work on the shared state, window and user interface through a SchemeContext. Edits stay
 * in the open scheme until EndLoadEditing writes them: scheme records to WAR, nodal forces to SKU,
 * line loads to LIB. Answers to dialogs and questions have to be set before the command that asks
 * for them. Several tests compare the folder before and after to show that a refused or failed
 * command wrote nothing.
 */
#include "vavez/loads/schemes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/tests/loaded_job_test.h"

namespace tarvo {
namespace {

using test::records;

class Schemes : public test::LoadedJobTest {
 protected:
  // The extra step runs when the nodes, bars and schemes already exist, so it can refer to them by
  // number, and before the job is written.
  void load(int schemes, const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    for (int i = 0; i < 4; ++i) b.node(i, 0, 0);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    for (int n = 1; n <= schemes; ++n) b.scheme("S" + std::to_string(n));
    if (more) more(b);
    ASSERT_TRUE(b.write());
    reload();
  }
  // A context is tied to the state of the moment, so it is taken after load, and again after a
  // reload.
  SchemeContext context() { return {*state, window, ui}; }
};

TEST_F(Schemes, FirstSchemeNamedByItsSelfWeightAndWrittenAtTheEnd) {
  load(0);
  auto c = context();
  // A job without schemes goes straight to a new scheme 1.
  BuildLoadsMenu(c);
  EXPECT_EQ(state->data.CurrentScheme, 1);
  EXPECT_TRUE(window.panel);
  EXPECT_TRUE(window.newVisible);
  EXPECT_EQ(window.caption, "DANE: JOB");
  EXPECT_EQ(window.numberLabel, "Nr: 1");
  EXPECT_EQ(window.topics, std::vector<std::string>{"Obciążenia/Nowy schemat"});

  window.weightAnswer = {SelfWeightEnd::OK, {0, 0, -1}, false, false};
  EditSelfWeight(c);
  ASSERT_EQ(window.weightRequests.size(), 1u);
  // The scheme had no description, so setting its weight alone gives it this name.
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "Ciężar własny");
  EXPECT_EQ(window.buttons[LoadButton::CW].colour, ButtonColour::Purple);
  // Checks the beginning of the caption; what follows the bracket is left open.
  EXPECT_EQ(window.caption.rfind("Obciążenie nr: 1 / Ciężar własny (", 0), 0u) << window.caption;
  EXPECT_TRUE(window.toolbar.newEnabled);

  ASSERT_TRUE(EndLoadEditing(c));
  EXPECT_FALSE(window.panel);
  // Zero means that no scheme is open.
  EXPECT_EQ(state->data.CurrentScheme, 0);
  const auto war = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(war.size(), 1u);
  EXPECT_FLOAT_EQ(war[0].gravity[2], -1);
  const TJobHeaderRec h = test::headerOf(job());
  EXPECT_EQ(h.schemeCount, 1);
  EXPECT_EQ(h.modelChanged, 1);
  EXPECT_EQ(window.loadsPurple, true);

  // Reopened, the dialog offers "Usuń"; its close box keeps the weight.
  window.weightAnswer = {SelfWeightEnd::Closed, {}, false, false};
  SelectScheme(c, 1, false);
  EditSelfWeight(c);
  // The dialog is handed the stored weight. Its answer carries an empty vector, which must be
  // ignored when the dialog is merely closed, so -1 stays and nothing is marked as changed.
  EXPECT_FLOAT_EQ(window.weightRequests.back().record.gravity[2], -1);
  EXPECT_FLOAT_EQ(state->scheme.CurrentSchemeRecord.gravity[2], -1);
  EXPECT_FALSE(state->scheme.SchemeChanged);
  window.weightAnswer = {SelfWeightEnd::Removed, {}, false, false};
  EditSelfWeight(c);
  EXPECT_FLOAT_EQ(state->scheme.CurrentSchemeRecord.gravity[2], 0);
  EXPECT_TRUE(state->scheme.SchemeChanged);
}

TEST_F(Schemes, DescriptionIsCutToFortyCharactersAndWrittenAtOnceForAnExistingScheme) {
  load(1);
  auto c = context();
  window.typedText = std::string(50, 'x');
  // The number 0 with true opens a new scheme; an existing one is opened by its number with false.
  SelectScheme(c, 0, true);
  EditSchemeDescription(c);
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, std::string(40, 'x'));
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR").size(), 1u);  // a new scheme waits for its save
  ASSERT_TRUE(EndLoadEditing(c));
  SelectScheme(c, 1, false);
  window.typedText = "Śnieg";
  EditSchemeDescription(c);
  // Read without EndLoadEditing in between, so the new description must already be in the file.
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[0].name, "Śnieg");
}

TEST_F(Schemes, DecliningQuestionsLeavesTheJobAsItWas) {
  load(2);
  auto war = records<TLoadSchemeRec>(job(), "WAR");
  // A group marks the scheme as one of variable loads, and opening it then asks for confirmation
  // first.
  war[1].group = 1;
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  auto c = context();
  ui.addAnswer(false);
  SelectScheme(c, 2, false);
  EXPECT_FALSE(window.panel);
  EXPECT_EQ(state->data.CurrentScheme, 0);
  EXPECT_EQ(ui.messages().back().text, "Schemat obciążeń zmiennych");

  test::editHeader(job(), [](TJobHeaderRec& h) { h.addedVariantCount = 1; });
  war.push_back(TLoadSchemeRec{});
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  // The files were changed directly, so the state has to be read again. The folder is recorded
  // after that, so the comparison covers the declined command and not the test's own edits.
  reload();
  const auto before = test::folderContents(folder.path());
  ui.addAnswer(false);
  auto fresh = context();
  SelectScheme(fresh, 0, true);
  EXPECT_EQ(ui.messages().back().text, "Dodatkowe warianty zostaną usunięte");
  EXPECT_FALSE(window.panel);
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

TEST_F(Schemes, CopiedSchemeSavedWithBothSchemesInOrder) {
  load(2, [](JobBuilder& b) {
    b.nodalForce(1, 1, 0, 0, -1);
    b.nodalForce(2, 2, 0, 0, -2);
    b.nodalForce(2, 3, 0, 0, -3);
    b.lineLoadType("q", 0, 0, -1);
    b.barLineLoad(2, 2, 1);
  });
  auto c = context();
  window.fullRange = true;
  SelectScheme(c, 0, true);
  EXPECT_EQ(window.buttons[LoadButton::TakieS].caption, "Takie samo");
  // Copies scheme 2 into the new scheme 3, which is still open and not yet in any file.
  CopySchemeFromMenu(c, 2);
  EXPECT_TRUE(window.toolbar.newEnabled);
  ASSERT_TRUE(EndLoadEditing(c));
  std::vector<std::int32_t> forces;
  for (const auto& f : records<TNodalForceRec>(job(), "SKU")) forces.push_back(f.scheme * 10 + f.node);
  // Scheme times ten plus node: 22 and 23 must reappear as 32 and 33, after the records of the
  // earlier schemes, while 11 is not copied.
  EXPECT_EQ(forces, (std::vector<std::int32_t>{11, 22, 23, 32, 33}));
  std::vector<std::int32_t> lines;
  for (const auto& l : records<TLineLoadRec>(job(), "LIB")) lines.push_back(l.scheme * 10 + l.bar);
  EXPECT_EQ(lines, (std::vector<std::int32_t>{22, 32}));
  EXPECT_EQ(test::headerOf(job()).schemeCount, 3);
}

TEST_F(Schemes, DamagedKindFileIsReportedAndNothingWritten) {
  load(1, [](JobBuilder& b) { b.nodalForce(1, 2, 0, 0, -1); });
  {
    std::ofstream ragged(job().path("SKU"), std::ios::binary | std::ios::app);
    // Three stray bytes leave the file with a length that is not a whole number of records.
    ragged.write("xyz", 3);
  }
  const auto before = test::folderContents(folder.path());
  auto c = context();
  SelectScheme(c, 1, false);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_NE(ui.messages().back().text.find("SKU"), std::string::npos);
  EXPECT_FALSE(window.panel);
  EXPECT_EQ(state->data.CurrentScheme, 0);
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

TEST_F(Schemes, FailedWriteKeepsTheSchemeOpenForAnotherTry) {
  load(1);
  auto c = context();
  SelectScheme(c, 1, false);
  TNodalForceRec f;
  f.node = 2;
  f.pz = -4;
  state->scheme.SchemeNodalForces.push_back(f);
  // The force was put into the list directly, so the mark that there is something to save is set
  // by hand as well.
  state->scheme.SchemeChanged = true;
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("SKU"));
    EXPECT_FALSE(EndLoadEditing(c));
  }
  EXPECT_TRUE(window.panel);
  // The scheme stays open and marked as changed, so the second EndLoadEditing still has the force
  // to write.
  EXPECT_TRUE(state->scheme.SchemeChanged);
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  ASSERT_TRUE(EndLoadEditing(c));
  ASSERT_EQ(records<TNodalForceRec>(job(), "SKU").size(), 1u);
  // The test never set this flag in the record; saving derives it from the list that holds a
  // force.
  EXPECT_TRUE(records<TLoadSchemeRec>(job(), "WAR")[0].hasLoadKind(LoadKind::NodalForces));
}

TEST_F(Schemes, DeletionByTicksCategoryOrAll) {
  const auto five = [](JobBuilder& b) {
    // Each scheme's force equals its original number, which tells the survivors apart once they
    // are renumbered.
    for (int n = 1; n <= 5; ++n) b.nodalForce(n, 1, 0, 0, static_cast<float>(-n));
  };
  load(5, five);
  auto war = records<TLoadSchemeRec>(job(), "WAR");
  war[0].attribute = 3;
  war[2].attribute = 2;
  war[4].attribute = 2;
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  auto c = context();
  {
    SCOPED_TRACE("two categories: the first in order decides");
    DeleteSchemesAnswer a;
    // Category 2 comes first and covers schemes 3 and 5. Category 3 and the ticks are ignored, as
    // scheme 1 fits both and still survives, leaving 1, 2 and 4.
    a.categories[2] = a.categories[3] = true;
    a.ticked = {1, 3, 5};
    window.deleteAnswer = a;
    DeleteSchemes(c);
    EXPECT_EQ(window.deleteRequest.items.size(), 5u);
    std::vector<float> left;
    for (const auto& f : records<TNodalForceRec>(job(), "SKU")) left.push_back(-f.pz);
    EXPECT_EQ(left, (std::vector<float>{1, 2, 4}));
    EXPECT_EQ(state->store.header.schemeCount, 3);
  }
  {
    SCOPED_TRACE("ticked items");
    DeleteSchemesAnswer a;
    // Refers to the numbering after the first deletion. Three schemes were left, and the two that
    // remain must be numbered 1 and 2 without a gap.
    a.ticked = {2};
    window.deleteAnswer = a;
    DeleteSchemes(c);
    std::vector<std::int32_t> schemes;
    for (const auto& f : records<TNodalForceRec>(job(), "SKU")) schemes.push_back(f.scheme);
    EXPECT_EQ(schemes, (std::vector<std::int32_t>{1, 2}));
  }
  {
    SCOPED_TRACE("all");
    DeleteSchemesAnswer a;
    a.all = true;
    window.deleteAnswer = a;
    DeleteSchemes(c);
    // With no scheme left the files themselves are gone, not merely empty.
    EXPECT_FALSE(job().exists("WAR"));
    EXPECT_FALSE(job().exists("SKU"));
    EXPECT_EQ(window.loadsPurple, false);
    EXPECT_EQ(test::headerOf(job()).schemeCount, 0);
  }
}

TEST_F(Schemes, RefusedMergeSaysSo) {
  load(3);
  auto war = records<TLoadSchemeRec>(job(), "WAR");
  // Schemes 1 and 3 are put in one group and scheme 2 between them is not. The sum is refused
  // before anything is written.
  war[0].group = 1;
  war[2].group = 1;
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  const auto before = test::folderContents(folder.path());
  auto c = context();
  SumDistributedSchemes(c, 1);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Tych schematów nie można sumować");
  EXPECT_FALSE(window.panel);
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

TEST_F(Schemes, DistributionStartsAPickOfTheLoadedBarsOrRefuses) {
  load(2, [](JobBuilder& b) {
    b.lineLoadType("q", 0, 0, -1);
    b.barLineLoad(1, 2, 1);
    b.nodalForce(2, 1, 0, 0, -1);
  });
  auto c = context();
  // Scheme 2 holds a nodal force alone, and distribution accepts line loads, so no pick is
  // started.
  StartLoadDistribution(c, 2);
  EXPECT_EQ(ui.messages().back().title, "UWAGA");
  EXPECT_EQ(ui.messages().back().text, "Można rozłożyć tylko obc.ciągłe");
  EXPECT_FALSE(state->pending.LoadDistributionPending);

  StartLoadDistribution(c, 1);
  EXPECT_EQ(state->data.CurrentScheme, 1);
  EXPECT_TRUE(state->pending.LoadDistributionPending);
  EXPECT_FALSE(window.panel);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz miejsca");
  // Entries follow the bar numbers from 1: bar 2 alone carries a line load in scheme 1, so it
  // alone can be picked.
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_NE(std::find(window.topics.begin(), window.topics.end(), "Rozkład obciążenia"), window.topics.end());
}

}  // namespace
}  // namespace tarvo
