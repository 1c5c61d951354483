// Renaming and deleting whole file sets with the real zip and unzip: a new
// name reaches every file, the side folder and the archive's contents; a
// refusal or a failure leaves the folder as it was; deleting the files of an
// archived job needs an archive that holds them.

#include <gtest/gtest.h>

#include "hubra/core/job_operations.h"
#include "hubra/core/tests/archive_fixture.h"
#include "jobfiles/job_file_set.h"

namespace tarvo::hubra {
namespace {

using test::ArchiveTest;
using test::Snapshot;
using test::snapshot;
using tarvo::test::readBytes;
using tarvo::test::writeBytes;

class JobOperationsTest : public ArchiveTest {
 protected:
  void SetUp() override { setArchiver("zip", "-q -nw", ".ZIP", "unzip", "-o"); }
  // "Rama" with an undo side folder and its archive, and neighbours whose
  // names begin alike.
  void makeArchivedRama() {
    makeJob("Rama");
    std::filesystem::create_directory(work_ / ".Rama.undo");
    writeBytes(work_ / ".Rama.undo" / "1.OGL", {1, 2, 3});
    ASSERT_TRUE(packJob(context(), work_.path(), "Rama")) << lastMessage();
    makeJob("Rama1");
    makeJob("Ram");
    writeBytes(work_ / "$$$.BMP", {7});
  }
  // The folder without the entries of "Rama" and "Nowa".
  Snapshot others() {
    Snapshot s = snapshot(work_.path());
    std::erase_if(s, [](const auto& entry) {
      const std::string& name = entry.first;
      return name.starts_with("Rama.") || name.starts_with("Nowa.") || name.starts_with(".Rama.") ||
             name.starts_with(".Nowa.");
    });
    return s;
  }
  // The entries of `job`'s set renamed to "Rama", to compare two sets.
  Snapshot setOf(const std::string& job) {
    Snapshot s;
    for (const auto& [name, bytes] : snapshot(work_.path()))
      if (name.starts_with(job + ".")) s["Rama" + name.substr(job.size())] = bytes;
    return s;
  }
};

TEST_F(JobOperationsTest, ARenameReachesEveryFileTheSideFolderAndTheArchive) {
  makeArchivedRama();
  Snapshot before = setOf("Rama");
  const Snapshot neighbours = others();
  const auto undo = readBytes(work_ / ".Rama.undo" / "1.OGL");
  before.erase("Rama.ZIP");

  ASSERT_TRUE(renameJob(context(), work_.path(), "Rama", "Nowa")) << lastMessage();
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_TRUE(listJobFileSet(JobFiles(work_.path(), "Rama")).empty());
  EXPECT_FALSE(std::filesystem::exists(work_ / ".Rama.undo"));
  EXPECT_EQ(readBytes(work_ / ".Nowa.undo" / "1.OGL"), undo);
  Snapshot after = setOf("Nowa");
  ASSERT_TRUE(after.count("Rama.ZIP"));
  after.erase("Rama.ZIP");
  EXPECT_EQ(after, before);
  EXPECT_EQ(others(), neighbours);

  // The new archive holds the files under their new names.
  ASSERT_TRUE(deleteJobKeepingArchive(context(), work_.path(), "Nowa")) << lastMessage();
  EXPECT_EQ(listJobFileSet(JobFiles(work_.path(), "Nowa")).size(), 1u);  // the thumbnail; the archive is no job file
  EXPECT_TRUE(std::filesystem::exists(work_ / "Nowa.ZIP"));
  LauncherState state;
  state.WorkFolder = work_.path();
  state.LastJob = "Nowa";
  ASSERT_TRUE(UnpackJob(context(), state)) << lastMessage();
  after = setOf("Nowa");
  after.erase("Rama.ZIP");
  EXPECT_EQ(after, before);
}

TEST_F(JobOperationsTest, ANameTakenOrNotAllowedIsRefusedAndNothingChanges) {
  makeArchivedRama();
  const struct {
    const char* name;
    const char* inTheWay;
    const char* text;
  } cases[] = {
      {"Nowa", "Nowa.BMP", "Zadanie Nowa już jest"},
      {"Nowa", "Nowa.OGL", "Zadanie Nowa już jest"},
      {"Nowa", "Nowa.ZIP", "Zadanie Nowa już jest"},
      {"Nowa", ".Nowa.undo/", "Zadanie Nowa już jest"},
      {"x.y", nullptr, "Niedozwolona nazwa zadania"},
      {"-x", nullptr, "Niedozwolona nazwa zadania"},
      {"../x", nullptr, "Niedozwolona nazwa zadania"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + (c.inTheWay ? c.inTheWay : ""));
    const std::string way = c.inTheWay ? c.inTheWay : "";
    if (way.ends_with("/"))
      std::filesystem::create_directory(work_ / way);
    else if (!way.empty())
      writeBytes(work_ / way, {9});
    const Snapshot before = snapshot(work_.path());
    EXPECT_FALSE(renameJob(context(), work_.path(), "Rama", c.name));
    EXPECT_EQ(snapshot(work_.path()), before);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages().back().text, c.text);
    if (!way.empty()) std::filesystem::remove_all(work_ / way);
  }
}

TEST_F(JobOperationsTest, ARenameThatFailsMidwayPutsEveryFileBack) {
  makeArchivedRama();
  std::filesystem::create_directory(work_ / "Nowa.SWB");
  const Snapshot before = snapshot(work_.path());
  EXPECT_FALSE(renameJob(context(), work_.path(), "Rama", "Nowa"));
  EXPECT_EQ(snapshot(work_.path()), before);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie można zmienić nazwy pliku");
  EXPECT_EQ(ui_.messages()[0].secondLine, "Rama.SWB");
}

TEST_F(JobOperationsTest, AFailedPackingKeepsTheOldArchiveUnderItsOldName) {
  makeArchivedRama();
  const auto archive = readBytes(work_ / "Rama.ZIP");
  setArchiver(script("failing", "#!/bin/sh\nexit 1\n").string(), "", ".ZIP", "unzip", "-o");
  ASSERT_TRUE(renameJob(context(), work_.path(), "Rama", "Nowa"));
  EXPECT_TRUE(std::filesystem::exists(work_ / "Nowa.OGL"));
  EXPECT_FALSE(std::filesystem::exists(work_ / "Nowa.ZIP"));
  EXPECT_EQ(readBytes(work_ / "Rama.ZIP"), archive);
  ASSERT_FALSE(ui_.messages().empty());
  EXPECT_EQ(ui_.messages().back().title, "UWAGA");
  EXPECT_EQ(ui_.messages().back().text, "Archiwum zostało pod starą nazwą");
  EXPECT_EQ(ui_.messages().back().secondLine, "Rama.ZIP");
}

TEST_F(JobOperationsTest, AnArchivedJobIsUnpackedBeforeItIsRenamed) {
  makeArchivedRama();
  const Snapshot before = setOf("Rama");
  ASSERT_TRUE(deleteJobKeepingArchive(context(), work_.path(), "Rama")) << lastMessage();
  ASSERT_FALSE(std::filesystem::exists(work_ / "Rama.OGL"));
  ASSERT_TRUE(renameJob(context(), work_.path(), "Rama", "Nowa")) << lastMessage();
  Snapshot after = setOf("Nowa");
  EXPECT_EQ(after.size(), before.size());
  after.erase("Rama.ZIP");
  Snapshot expected = before;
  expected.erase("Rama.ZIP");
  EXPECT_EQ(after, expected);
}

// The user's own files named after the job (a report, a printout) are no
// files of the job and stay.
TEST_F(JobOperationsTest, DeletingTheWholeJobLeavesTheNeighboursAlone) {
  makeArchivedRama();
  writeBytes(work_ / "Rama.docx", {4});
  writeBytes(work_ / "Rama.pdf", {5});
  const Snapshot neighbours = others();
  ASSERT_TRUE(deleteWholeJob(context(), work_.path(), "Rama"));
  Snapshot left = snapshot(work_.path());
  EXPECT_EQ(readBytes(work_ / "Rama.docx"), (std::vector<std::uint8_t>{4}));
  EXPECT_EQ(readBytes(work_ / "Rama.pdf"), (std::vector<std::uint8_t>{5}));
  left.erase("Rama.docx");
  left.erase("Rama.pdf");
  EXPECT_EQ(left, neighbours);
}

TEST_F(JobOperationsTest, DeletingWithoutTheArchiveNeedsAnArchiveOfTheCurrentFiles) {
  makeArchivedRama();
  const Snapshot before = setOf("Rama");
  ASSERT_TRUE(deleteJobKeepingArchive(context(), work_.path(), "Rama")) << lastMessage();
  EXPECT_EQ(setOf("Rama").size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(work_ / "Rama.BMP"));
  EXPECT_TRUE(std::filesystem::exists(work_ / "Rama.ZIP"));
  EXPECT_FALSE(std::filesystem::exists(work_ / ".Rama.undo"));
  LauncherState state;
  state.WorkFolder = work_.path();
  state.LastJob = "Rama";
  ASSERT_TRUE(UnpackJob(context(), state)) << lastMessage();
  EXPECT_EQ(setOf("Rama"), before);

  // A file changed, a result added, or no unarchiver: nothing is deleted.
  const struct {
    const char* file;
    bool unarchiver;
    const char* text;
  } refusals[] = {
      {"Rama.PRS", true, "Archiwum nie zawiera aktualnych plików zadania"},
      {"Rama.PRD", true, "Archiwum nie zawiera aktualnych plików zadania"},
      {nullptr, false, "Nie ma dostępu do rozzuzadozoa"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.text);
    if (r.file) writeBytes(work_ / r.file, {1, 2, 3});
    if (!r.unarchiver) setArchiver("zip", "-q -nw", ".ZIP", "", "");
    const Snapshot current = snapshot(work_.path());
    EXPECT_FALSE(deleteJobKeepingArchive(context(), work_.path(), "Rama"));
    EXPECT_EQ(snapshot(work_.path()), current);
    EXPECT_EQ(ui_.messages().back().text, r.text);
    if (r.file) std::filesystem::remove(work_ / r.file);
  }
}

TEST_F(JobOperationsTest, TwoSpellingsOfTheNameStopEveryOperation) {
  makeJob("Rama");
  writeBytes(work_ / "RAMA.WEZ", {1});
  const Snapshot before = snapshot(work_.path());
  EXPECT_FALSE(renameJob(context(), work_.path(), "Rama", "Nowa"));
  EXPECT_FALSE(deleteWholeJob(context(), work_.path(), "Rama"));
  EXPECT_FALSE(deleteJobKeepingArchive(context(), work_.path(), "Rama"));
  EXPECT_EQ(snapshot(work_.path()), before);
  ASSERT_EQ(ui_.messages().size(), 3u);
  for (const auto& m : ui_.messages()) EXPECT_EQ(m.text, "W katalogu są pliki o nazwie zadania pisanej inaczej");
}

}  // namespace
}  // namespace tarvo::hubra
