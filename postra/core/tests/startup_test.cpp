/*
 * Checks how the program argument becomes a job path and a dynamics flag, which extensions make up
 * the job's file set, and how stage one of the start ends on a bad header. The argument and
 * extension tests work on strings and tables alone. The start tests set up a temporary folder,
 * call StartStageOne and compare the messages, and the first of them also compares the folder
 * before and after.
 */
#include "postra/core/state/startup.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

TEST(ResultsArgument, ExtensionOfTheFileNameOnlyAndDynamicsInAnyCase) {
  struct Case {
    std::string argument;
    std::string jobPath;
    bool dynamics;
  };
  // "$$$" stands for the unnamed job. Only the last extension of the file name is cut, so
  // "hala.v2.PRS" keeps ".v2" and the dot in the folder "prace.2024" is left alone. PRD in any
  // case sets the dynamics flag; a name without an extension does not.
  const std::vector<Case> cases = {
      {"$$$", "Bez_nazwy", false},
      {"/prace/beam.PRD", "/prace/beam", true},
      {"beam.prd", "beam", true},
      {"beam", "beam", false},
      {"beam.PRS", "beam", false},
      {"/tmp/prace.2024/beam.PRS", "/tmp/prace.2024/beam", false},
      {"hala.v2.PRS", "hala.v2", false},
      {"/tmp/a.b/hala.v2.Prd", "/tmp/a.b/hala.v2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const ResultsArgument a = parseResultsArgument(c.argument);
    EXPECT_EQ(a.JobPath.string(), c.jobPath);
    EXPECT_EQ(a.dynamics, c.dynamics);
  }
}

TEST(ResultsArgument, SeventyDistinctExtensionsOfTheJobFileSet) {
  const auto extensions = resultsJobExtensions();
  // The set drops repeated entries, so its size counts distinct extensions; the loop below then
  // requires each one to be a known kind of job file.
  EXPECT_EQ(std::set<std::string_view>(extensions.begin(), extensions.end()).size(), 70u);
  std::set<std::string_view> known;
  for (const JobFileKind& k : jobFileKinds()) known.insert(k.extension);
  for (std::string_view e : extensions) EXPECT_TRUE(known.count(e)) << e;
  for (std::string_view e : {"WEZ", "IMP", "TNZ", "ROW", "ZMB"}) EXPECT_FALSE(std::set<std::string_view>(extensions.begin(), extensions.end()).count(e)) << e;
}

// The unnamed job in the working folder has no header: one message, the
// end, and neither the folder nor the settings file changed.
TEST(ResultsStart, WithoutAHeaderTheProgramEndsWritingNothing) {
  TempFolder dir;
  const auto settingsFile = dir / "setup.ini";
  writeBytes(settingsFile, {'[', 'Z', 'U', 'R', 'E', ']', '\n'});
  std::filesystem::create_directories(dir / "job");
  // The unnamed job is looked for in the working folder, which belongs to the whole process. It is
  // put back before the first check, since a failed ASSERT returns at once and would leave later
  // tests in a deleted folder.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir / "job");
  const FileSet before = filesIn(dir.path());
  ResultsRun run(settingsFile);
  const bool started = StartStageOne(run.state, run.context, "$$$", {800, 600});
  SaveResultsSettings(run.state, run.settings);
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(started);
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(run.ui.messages()[0].text, "Nie ma zadania:");
  EXPECT_EQ(run.ui.messages()[0].secondLine, "Bez_nazwy");
  EXPECT_EQ(filesIn(dir.path()), before);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "job"));
}

TEST(ResultsStart, AShortHeaderIsADamagedFile) {
  TempFolder dir;
  // The header file exists but is too short, so the message speaks of damage and not of a missing
  // job. The .PRS named in the argument is never made: the header is judged first.
  writeBytes(dir / "BELKA.OGL", std::vector<std::uint8_t>(300, 0));
  ResultsRun run(dir / "setup.ini");
  EXPECT_FALSE(StartStageOne(run.state, run.context, (dir / "BELKA.PRS").string(), {800, 600}));
  EXPECT_EQ(run.texts(), std::vector<std::string>{"BŁĄD Uszkodzony plik: " + (dir / "BELKA.OGL").string() +
                                                  " / Powtórz obliczenia"});
}

}  // namespace
}  // namespace tarvo::test
