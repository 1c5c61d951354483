// Stage 2 of the start: a missing or damaged file ends the program with one
// message and nothing written; a job that opens whole gets its warnings in
// order and loses the files of a wrong count.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

// Two bars on three nodes; `schemes` load schemes.
void twoBars(HandJob& job) {
  // The calculation model repeats the drawn one node for node and bar for bar, with nodes at 0, 1
  // and 2 along the first axis. Tests below rely on the counts: three node records and two bar
  // records decide which file lengths are whole.
  for (int i = 0; i < 3; ++i) job.builder().node(i, 0, 0);
  job.builder().bar(1, 2);
  job.builder().bar(2, 3);
  job.calcNode(1, 0, 0, 0, 0);
  job.calcNode(2, 0, 1, 0, 0);
  job.calcNode(3, 0, 2, 0, 0);
  job.calcBar(1, 1, 2);
  job.calcBar(2, 2, 3);
}

// Each case damages one file of a complete job, lists the folder, and then tries to start. The
// start must fail with exactly one message, and the folder must equal the list even after the
// settings were asked to be saved.
TEST(ResultsStartFaults, OneMessageAndNothingWritten) {
  struct Case {
    const char* name;
    std::function<void(HandJob&)> damage;
    std::string expected;  // relative to the job folder
  };
  // The lengths are set against three nodes and two bars. Two displacement records and 20 bytes
  // end inside a record; two whole records are still one node short of a block; two .WES records
  // lack the third node, and one .BES record lacks the second bar.
  const std::vector<Case> cases = {
      {"missing .PRS", [](HandJob& j) { std::filesystem::remove(j.path("PRS")); },
       "BŁĄD Brak pliku: {dir}/MALA.PRS"},
      {".PRS cut in a record",
       [](HandJob& j) { std::filesystem::resize_file(j.path("PRS"), 2 * TNodeDisplacementRec::kSize + 20); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.PRS / Powtórz obliczenia"},
      {".PRS short of the block",
       [](HandJob& j) { std::filesystem::resize_file(j.path("PRS"), 2 * TNodeDisplacementRec::kSize); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.PRS / Powtórz obliczenia"},
      {".WES shorter than the header counts",
       [](HandJob& j) { std::filesystem::resize_file(j.path("WES"), 2 * TEquationNodeRec::kSize); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.WES / Powtórz obliczenia"},
      {".BES shorter than the header counts",
       [](HandJob& j) { std::filesystem::resize_file(j.path("BES"), TEquationBarRec::kSize); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.BES / Powtórz obliczenia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandJob job;
    twoBars(job);
    job.header().addedVariantsRecomputed = 0;  // a fresh run: the header would change
    job.write();
    writeBytes(job.path("ZKB"), {1});          // a wrong count, deleted only at a whole start
    // With the settings file inside the job folder, the one folder comparison at the end covers it
    // too.
    writeBytes(job.dir() / "setup.ini", {'[', 'Z', 'U', 'R', 'E', ']', '\n'});
    // The damage comes before the folder is listed, so the removed or shortened file belongs to
    // the expected state and does not count as a change made by the program.
    c.damage(job);
    const FileSet before = filesIn(job.dir().path());
    ResultsRun run(job.dir() / "setup.ini");
    EXPECT_FALSE(run.start(job.argument()));
    // Called although the start failed, as at the end of the program: after a failed start it must
    // leave the settings file alone.
    SaveResultsSettings(run.state, run.settings);
    std::string expected = c.expected;
    // The temporary folder is known only at run time, so its path is put in for the five
    // characters of {dir}. Every expected text must contain that mark, because
    // std::string::replace throws when find returns npos.
    expected.replace(expected.find("{dir}"), 5, job.dir().path().string());
    EXPECT_EQ(run.texts(), std::vector<std::string>{expected});
    EXPECT_EQ(filesIn(job.dir().path()), before);
  }
}

TEST(ResultsStartFaults, AddedVariantsAreComputedOnlyFromWholeResultFiles) {
  HandJob job;
  twoBars(job);
  // The job is written whole first; the next write then replaces .SWB with two records, one for
  // each bar of a single scheme. The records themselves are complete, so the fault is found from
  // the number needed and not from a cut record.
  job.writeWithAddedVariant(2);
  // The forces of scheme 1 only: the added variant would read scheme 2 too.
  writeBytes(job.path("SWB"), std::vector<std::uint8_t>(2 * TBarForcesRec::kSize, 0));
  const FileSet before = filesIn(job.dir().path());
  ResultsRun run(job.dir() / "setup.ini");
  EXPECT_FALSE(run.start(job.argument()));
  EXPECT_EQ(run.texts(), std::vector<std::string>{"BŁĄD Uszkodzony plik: " + job.path("SWB").string() +
                                                  " / Powtórz obliczenia"});
  EXPECT_EQ(filesIn(job.dir().path()), before);
}

TEST(ResultsStartWarnings, AnUnstableRunThenAChangedModel) {
  HandJob job;
  twoBars(job);
  job.header().unstable = 1;
  job.header().modelChanged = 1;
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.start(job.argument()));
  // Both flags are set, so the list fixes the order as well: the unstable solution is told first,
  // the changed model second. Neither stops the start.
  EXPECT_EQ(run.texts(), (std::vector<std::string>{"UWAGA Zadanie niestabilne / Rozwiązanie niepewne",
                                                   "UWAGA Do modelu wprowadzono zmiany / Wyniki mogą być nieaktualne"}));
  EXPECT_TRUE(run.state.stage2Done);
}

TEST(ResultsStartFiles, DiagramSidesAreReadWithAnySchemeCountAndStaleFilesGo) {
  struct Case {
    const char* name;
    int schemes;
    std::vector<std::uint8_t> zkb;
    std::vector<std::int8_t> sides;
    bool zkbKept;
  };
  // The file holds one signed byte per bar, whatever the number of schemes: 0xFF is read as -1 and
  // 1 as 1. Three bytes for two bars are not read in part, which would give {-1, -1}; both bars
  // fall back to side 1 and the file is deleted.
  const std::vector<Case> cases = {
      {"one scheme", 1, {0xFF, 1}, {-1, 1}, true},
      {"two schemes", 2, {1, 0xFF}, {1, -1}, true},
      {"a wrong count", 2, {0xFF, 0xFF, 1}, {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandJob job;
    twoBars(job);
    job.write(c.schemes);
    writeBytes(job.path("ZKB"), c.zkb);
    writeBytes(job.path("DST"), std::vector<std::uint8_t>(2 * 64, 1));  // one per bar: kept
    writeBytes(job.path("DDR"), std::vector<std::uint8_t>(3 * 40, 1));  // three: deleted
    ResultsRun run(job.dir() / "setup.ini");
    ASSERT_TRUE(run.start(job.argument())) << ::testing::PrintToString(run.texts());
    EXPECT_EQ(run.state.DiagramSideFlags, c.sides);
    EXPECT_EQ(std::filesystem::exists(job.path("ZKB")), c.zkbKept);
    EXPECT_TRUE(std::filesystem::exists(job.path("DST")));
    EXPECT_FALSE(std::filesystem::exists(job.path("DDR")));
  }
}

TEST(ResultsStartFiles, SettingsAreStoredOnlyAfterAWholeStart) {
  HandJob job;
  twoBars(job);
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.start(job.argument()));
  // Nothing is looked up before this call, which stores the job's folder under "Roboczy" and the
  // job path without its extension under "Ostatnie".
  SaveResultsSettings(run.state, run.settings);
  std::string folder, last;
  EXPECT_TRUE(run.settings.RegReadString(setup_key::kZure, "Roboczy", folder));
  EXPECT_TRUE(run.settings.RegReadString(setup_key::kZure, "Ostatnie", last));
  EXPECT_EQ(folder, job.dir().path().string());
  EXPECT_EQ(last, (job.dir() / "MALA").string());
}

}  // namespace
}  // namespace tarvo::test
