// "Zamknij": the question, the header written back, the section numbers
// handed back to .BEL after a model change and the start of the editor.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/postra/hand_job.h"
#include "tests/support/stub_program.h"

namespace tarvo::test {
namespace {

// Bars 1 and 3 of three are calculation bars 1 and 2 (bar 2 is hidden), so
// bar numbers and calculation indices differ; their sections are 5 and 7.
class ChangedModel : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) job.builder().node(i, 0, 0);
    job.builder().bar(1, 2);
    TBarRec hidden;
    hidden.firstNode = -2;
    hidden.secondNode = 3;
    hidden.section = 1;
    hidden.group = 4;
    job.builder().bar(hidden);
    job.builder().bar(2, 3);
    job.calcNode(1, 0, 0, 0, 0);
    job.calcNode(2, 0, 1, 0, 0);
    job.calcNode(3, 0, 2, 0, 0);
    job.header().modelChanged = 1;
  }
  void withCalcBars() {
    job.calcBar(1, 1, 2, 5);
    job.calcBar(3, 2, 3, 7);
  }
  ProgramStart vavez() const {
    return {suiteProgram(job.dir().path(), "vavez"), {(job.dir() / "MALA").string()}, job.dir().path()};
  }
  HandJob job;
};

TEST_F(ChangedModel, SectionsGoToTheBarsOfTheirNumbersAndTheEditorStarts) {
  withCalcBars();
  job.write();
  const auto bel = readBytes(job.path("BEL"));
  const auto record = job.dir() / "vavez.txt";
  writeStubProgram(job.dir() / "vavez", record);
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.settings.RegWriteString(setup_key::kZure, "Miejsce", job.dir().path().string()));
  run.context.startProgram = nullptr;  // the real start, of the stub
  ASSERT_TRUE(run.start(job.argument())) << ::testing::PrintToString(run.texts());
  ASSERT_TRUE(CloseResults(run.state, run.context, CloseQuestion::AskWhenSet));

  auto expected = bel;
  expected[15] = 5;       // bar 1
  expected[80 + 15] = 7;  // bar 3; bar 2 keeps its section
  EXPECT_EQ(readBytes(job.path("BEL")), expected);
  ASSERT_FALSE(run.ui.messages().empty());
  EXPECT_EQ(run.texts().back(), "UWAGA Do modelu wprowadzono zmiany / Sprawdź dane i przelicz");
  EXPECT_EQ(waitForStubRecord(record),
            (std::vector<std::string>{job.dir().path().string(), std::string("[").append((job.dir() / "MALA").string()).append("]")}));
}

TEST_F(ChangedModel, WithoutCalculationBarsNothingIsHandedBack) {
  job.write();
  const auto bel = readBytes(job.path("BEL"));
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.start(job.argument())) << ::testing::PrintToString(run.texts());
  const std::size_t messages = run.ui.messages().size();
  ASSERT_TRUE(CloseResults(run.state, run.context, CloseQuestion::AskWhenSet));
  EXPECT_EQ(readBytes(job.path("BEL")), bel);
  EXPECT_EQ(run.ui.messages().size(), messages);
  EXPECT_TRUE(run.started.starts.empty());
}

TEST_F(ChangedModel, ABarFileOfAnotherCountIsLeftAsItIs) {
  withCalcBars();
  job.write();
  auto bel = readBytes(job.path("BEL"));
  bel.resize(2 * TBarRec::kSize);
  writeBytes(job.path("BEL"), bel);
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.start(job.argument()));
  ASSERT_TRUE(CloseResults(run.state, run.context, CloseQuestion::AskWhenSet));
  EXPECT_EQ(readBytes(job.path("BEL")), bel);
  ASSERT_EQ(run.started.starts.size(), 1u);
}

TEST_F(ChangedModel, AFailedStartOfTheEditorIsReported) {
  withCalcBars();
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  run.started.result = Status::notFound("Nie można uruchomić programu vavez: brak pliku programu");
  ASSERT_TRUE(run.start(job.argument()));
  ASSERT_TRUE(CloseResults(run.state, run.context, CloseQuestion::AskWhenSet));
  ASSERT_EQ(run.started.starts.size(), 1u);
  EXPECT_EQ(run.started.starts[0].arguments, vavez().arguments);
  EXPECT_EQ(run.started.starts[0].workingFolder, vavez().workingFolder);
  EXPECT_EQ(run.ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(run.ui.messages().back().text, "Nie można uruchomić programu vavez: brak pliku programu");
}

TEST_F(ChangedModel, AnsweringNoChangesNoFileAndNoSetting) {
  withCalcBars();
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.settings.RegWriteBool(setup_key::kClose, "Zamknij", true));
  ASSERT_TRUE(run.start(job.argument()));
  const FileSet before = filesIn(job.dir().path());
  run.ui.addAnswer(false);
  EXPECT_FALSE(CloseResults(run.state, run.context, CloseQuestion::AskWhenSet));
  EXPECT_EQ(run.ui.messages().back().text, "Zamknąć moduł WYNIKI?");
  EXPECT_EQ(run.ui.messages().back().secondCaption, "Nie");
  EXPECT_EQ(filesIn(job.dir().path()), before);
  EXPECT_TRUE(run.started.starts.empty());
}

}  // namespace
}  // namespace tarvo::test
