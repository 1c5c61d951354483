#include "jobfiles/job_leftovers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ended_process.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using test::anotherMachineTag;
using test::endedProcessId;
using test::makeAbandoned;
using test::TempFolder;
using test::writeBytes;

bool there(const fs::path& path) { return fs::exists(fs::symlink_status(path)); }

// Who left a leftover and how long ago, and whether the rule of temporaries
// lets the next writer take it.
struct Owner {
  const char* name;
  std::int64_t pid;
  std::string machine;  // empty: a name of older versions, without one
  bool old;
  bool goes;
};

std::vector<Owner> owners() {
  const std::int64_t ended = endedProcessId();
  return {
      {"ended here", ended, thisMachineTag(), false, true},
      {"running here", ::getpid(), thisMachineTag(), false, false},
      {"another machine, young", ended, anotherMachineTag(), false, false},
      {"another machine, old", ended, anotherMachineTag(), true, true},
      {"older name, young", ended, "", false, false},
      {"older name, old", ended, "", true, true},
      {"this machine before its restart", ::getpid(), test::earlierBootTag(), false, true},
      {"another machine, young, its number running here", ::getpid(), anotherMachineTag(), false, false},
      {"another machine, old, its number running here", ::getpid(), anotherMachineTag(), true, true},
  };
}

// A copy to KOPIA killed after it had moved two files in, before the header.
TEST(KilledWriters, ACopysFolderAndTheFilesItMovedInGoByTheRule) {
  for (const Owner& o : owners()) {
    SCOPED_TRACE(o.name);
    TempFolder dir;
    const std::string name = o.machine.empty()
                                 ? ".tarvo-kopia-" + std::to_string(o.pid) + "-KOPIA"
                                 : ".tarvo-kopia." + std::to_string(o.pid) + "-" + o.machine + "-KOPIA";
    writeBytes(dir / "KOPIA.WEZ", {1});
    writeBytes(dir / "KOPIA.BEL", {2});
    // The user's files of the job's name, one listed as the copy's.
    writeBytes(dir / "KOPIA.docx", {4});
    writeBytes(dir / "KOPIA.BMP", {5});
    fs::create_directory(dir / name);
    writeBytes(dir / name / "KOPIA.KIE", {3});
    ASSERT_TRUE(listJobCopyFiles(dir / name, std::vector<fs::path>{dir / "KOPIA.WEZ", dir / "KOPIA.BEL",
                                                                     dir / "KOPIA.docx"}));
    if (o.old)
      for (const char* entry : {"KOPIA.WEZ", "KOPIA.BEL"}) makeAbandoned(dir / entry);
    if (o.old) makeAbandoned(dir / name);
    TemporaryCleanup cleanup;
    clearKilledJobCopies(dir.path(), cleanup);
    for (const char* entry : {"KOPIA.WEZ", "KOPIA.BEL"}) EXPECT_EQ(there(dir / entry), !o.goes) << entry;
    EXPECT_EQ(there(dir / name), !o.goes);
    EXPECT_EQ(cleanup.removed, o.goes ? 3u : 0u);
    EXPECT_TRUE(there(dir / "KOPIA.docx") && there(dir / "KOPIA.BMP"));
  }
}

// What only looks like a killed copy's is never followed nor taken: a link
// in the folder's place, a link among the files, the files of a job that
// has a header, a file made after the copy had ended.
TEST(KilledWriters, ACopysLeftoversAreNeverFollowedNorAJobsFiles) {
  TempFolder dir;
  TempFolder outside;
  writeBytes(outside / "praca.odt", {9, 9});
  const std::string tag = std::to_string(endedProcessId()) + "-" + thisMachineTag() + "-";
  fs::create_directory_symlink(outside.path(), dir / (".tarvo-kopia." + tag + "OBCA"));
  fs::create_directory(dir / (".tarvo-kopia." + tag + "RAMA"));
  writeBytes(dir / "RAMA.OGL", {1});
  writeBytes(dir / "RAMA.WEZ", {1});
  fs::create_directory(dir / (".tarvo-kopia." + tag + "KOPIA"));
  fs::create_symlink(outside / "praca.odt", dir / "KOPIA.WEZ");
  writeBytes(dir / "KOPIA.BEL", {2});
  fs::last_write_time(dir / "KOPIA.BEL", fs::file_time_type::clock::now() + std::chrono::seconds(5));
  TemporaryCleanup cleanup;
  clearKilledJobCopies(dir.path(), cleanup);
  EXPECT_TRUE(there(dir / (".tarvo-kopia." + tag + "OBCA")));
  EXPECT_EQ(test::readBytes(outside / "praca.odt"), (std::vector<std::uint8_t>{9, 9}));
  ASSERT_EQ(cleanup.passedOver.size(), 1u);
  EXPECT_NE(cleanup.passedOver[0].find("OBCA"), std::string::npos);
  EXPECT_FALSE(there(dir / (".tarvo-kopia." + tag + "RAMA")));
  EXPECT_TRUE(there(dir / "RAMA.OGL") && there(dir / "RAMA.WEZ"));
  EXPECT_FALSE(there(dir / (".tarvo-kopia." + tag + "KOPIA")));
  EXPECT_TRUE(there(dir / "KOPIA.WEZ") && there(dir / "KOPIA.BEL"));
}

// The staging of a timed copy of RAMA: it goes when its writer's marker
// is of an ended process here (or, without a marker, when it is old), but
// never while a swap killed between its renames still needs it.
TEST(KilledWriters, AHalfMadeTimedCopyGoesByItsWritersMarker) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& staging)> leave;
    bool swapPending;
    bool goes;
  };
  const pid_t ended = endedProcessId();
  const auto marker = [](const fs::path& staging, std::int64_t pid, const std::string& machine) {
    writeBytes(staging / (".zapis.tmp" + std::to_string(pid) + "-0-" + machine), {});
  };
  const std::vector<Case> cases = {
      {"ended writer", [&](const fs::path& s) { marker(s, ended, thisMachineTag()); }, false, true},
      {"running writer", [&](const fs::path& s) { marker(s, ::getpid(), thisMachineTag()); }, false, false},
      {"writer of another machine", [&](const fs::path& s) { marker(s, ended, anotherMachineTag()); }, false, false},
      {"no marker, young", [](const fs::path&) {}, false, false},
      {"no marker, old", [](const fs::path& s) { makeAbandoned(s); }, false, true},
      {"swap pending", [&](const fs::path& s) { marker(s, ended, thisMachineTag()); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const JobFiles job(dir.path(), "RAMA");
    writeBytes(dir / "RAMA.OGL", {1});
    const fs::path staging = autoPackStagingFolder(job);
    EXPECT_EQ(staging, dir / ".RAMA.autopack.new");
    fs::create_directory(staging);
    writeBytes(staging / "AutoPack.WEZ", {1});
    fs::create_directory(c.swapPending ? dir / ".RAMA.autopack.old" : dir / ".RAMA.autopack");
    c.leave(staging);
    ASSERT_TRUE(clearLeftoversOfKilledWriters(job).isOk());
    EXPECT_EQ(there(staging), !c.goes);
    EXPECT_TRUE(there(dir / "RAMA.OGL"));
  }
}

// A killed run's scratch folder (named for its process) goes with its
// scratch files; a running run's stays; a file of another kind in such a
// folder stays with its folder. Scratch names by themselves beside the jobs
// go only with an ended marker of an older version's run: without it, even
// old, they may be an outside program's inputs. The subsoil depth file, an
// input, and a link stay always.
TEST(KilledWriters, AKilledRunsScratchFilesGoByItsFolderOrMarker) {
  enum class Run { Ended, Running };
  enum class Kind { RunFolder, RunFolderWithUsersFile, OlderMarker, NoMarkerOld };
  struct Case {
    const char* name;
    Kind kind;
    Run run;
    bool goes;
  };
  const Case cases[] = {
      {"ended run's folder", Kind::RunFolder, Run::Ended, true},
      {"running run's folder", Kind::RunFolder, Run::Running, false},
      {"ended run's folder with a user's file", Kind::RunFolderWithUsersFile, Run::Ended, true},
      {"older version's ended marker", Kind::OlderMarker, Run::Ended, true},
      {"older version's running marker", Kind::OlderMarker, Run::Running, false},
      {"no marker, old files", Kind::NoMarkerOld, Run::Ended, false},
  };
  const pid_t ended = endedProcessId();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    TempFolder outside;
    writeBytes(outside / "dane", {7});
    const std::int64_t pid = c.run == Run::Ended ? ended : ::getpid();
    const fs::path mark = dir / (".obliczenia.tmp" + std::to_string(pid) + "-3-" + thisMachineTag());
    const bool inFolder = c.kind == Kind::RunFolder || c.kind == Kind::RunFolderWithUsersFile;
    if (inFolder) fs::create_directory(mark);
    if (c.kind == Kind::OlderMarker) writeBytes(mark, {});
    const fs::path scratch = inFolder ? mark : dir.path();
    for (const char* name : {"MacBel.$$$", "Disp.$$$", "A.$$$"}) {
      writeBytes(scratch / name, {1});
      if (c.kind == Kind::NoMarkerOld) makeAbandoned(scratch / name);
    }
    writeBytes(dir / "Hmax.$$$", {1});
    makeAbandoned(dir / "Hmax.$$$");
    fs::create_symlink(outside / "dane", scratch / "B.$$$");
    if (c.kind == Kind::RunFolderWithUsersFile) writeBytes(mark / "notatki.txt", {5});
    TemporaryCleanup cleanup;
    clearKilledSolverScratch(dir.path(), cleanup);
    for (const char* name : {"MacBel.$$$", "Disp.$$$", "A.$$$"}) EXPECT_EQ(there(scratch / name), !c.goes) << name;
    EXPECT_TRUE(there(dir / "Hmax.$$$"));
    EXPECT_EQ(test::readBytes(outside / "dane"), std::vector<std::uint8_t>{7});
    if (c.kind == Kind::RunFolder) {
      // The link in the run's own folder is the run's entry, not its target.
      EXPECT_EQ(there(mark), !c.goes);
    } else if (c.kind == Kind::RunFolderWithUsersFile) {
      EXPECT_TRUE(there(mark / "notatki.txt"));
      EXPECT_FALSE(cleanup.passedOver.empty());
    } else {
      EXPECT_TRUE(there(dir / "B.$$$"));
    }
    if (c.kind == Kind::OlderMarker) {
      EXPECT_EQ(there(mark), !c.goes);
    }
  }
}

}  // namespace
}  // namespace tarvo
