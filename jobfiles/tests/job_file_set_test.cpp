#include "jobfiles/job_file_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "jobfiles/geometry_records.h"
#include "jobfiles/job_header.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;
using test::writeBytes;

std::vector<std::string> names(std::vector<std::filesystem::path> paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(p.filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(JobFileSet, ParameterGivesFolderAndJobName) {
  EXPECT_EQ(parseJobParameter("$$$").name, "Bez_nazwy");
  const JobParameter p = parseJobParameter("/prace/hala/Rama1.PRS");
  EXPECT_EQ(p.folder, std::filesystem::path("/prace/hala"));
  EXPECT_EQ(p.name, "Rama1");
  EXPECT_EQ(parseJobParameter("Rama1").name, "Rama1");
  EXPECT_TRUE(parseJobParameter("Rama1").folder.empty());
}

TEST(JobFileSet, BindingMakesNoFileAndFindsAnyCase) {
  TempFolder dir;
  JobFiles job(dir.path(), parseJobParameter("$$$").name);
  for (std::string_view ext : editorJobExtensions()) {
    EXPECT_EQ(job.path(ext).filename().string(), "Bez_nazwy." + std::string(ext));
    EXPECT_FALSE(job.exists(ext));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  writeBytes(dir / "rama.ogl", std::vector<std::uint8_t>(528, 0));
  JobFiles rama(dir.path(), "rama");
  EXPECT_EQ(rama.path("OGL"), dir / "rama.ogl");
  EXPECT_TRUE(readJobHeader(rama.path("OGL")).isOk());
  EXPECT_EQ(rama.file("WAR").recordSize(), 232u);
}

// The header's count of records against a file that holds three nodes, none
// (missing) or a ragged last record.
TEST(JobFileSet, FirstRecordsOfTheHeaderCount) {
  TempFolder dir;
  const JobFiles job(dir.path(), "Rama");
  ASSERT_TRUE(job.typed<TNodeRec>("WEZ").rewrite({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}).isOk());
  writeBytes(job.path("BEL"), std::vector<std::uint8_t>(TBarRec::kSize + 1, 0));
  const struct {
    std::string_view extension;
    std::int64_t count;
    StatusKind first;      // readFirst
    std::size_t records;   // given by readFirst
    StatusKind required;   // readFirstRequired
  } cases[] = {
      {"WEZ", 2, StatusKind::Ok, 2, StatusKind::Ok},
      {"WEZ", 3, StatusKind::Ok, 3, StatusKind::Ok},
      {"WEZ", 5, StatusKind::Ok, 3, StatusKind::Damaged},
      {"WEZ", -1, StatusKind::Ok, 0, StatusKind::Ok},
      {"KIE", 2, StatusKind::Ok, 0, StatusKind::Damaged},  // missing
      {"BEL", 0, StatusKind::Ok, 0, StatusKind::Ok},       // counted none: not read
      {"BEL", 1, StatusKind::Damaged, 0, StatusKind::Damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " " + std::to_string(c.count));
    if (c.extension == "BEL") {
      EXPECT_EQ(job.readFirst<TBarRec>(c.extension, c.count).kind(), c.first);
      EXPECT_EQ(job.readFirstRequired<TBarRec>(c.extension, c.count).kind(), c.required);
      continue;
    }
    const auto first = job.readFirst<TNodeRec>(c.extension, c.count);
    EXPECT_EQ(first.kind(), c.first);
    if (first) {
      EXPECT_EQ(first->size(), c.records);
    }
    EXPECT_EQ(job.readFirstRequired<TNodeRec>(c.extension, c.count).kind(), c.required);
  }
  const auto shortFile = job.readFirstRequired<TNodeRec>("WEZ", 5);
  EXPECT_NE(shortFile.message().find(job.path("WEZ").string() + ": 3 rekordów, potrzeba 5"), std::string::npos);
}

TEST(JobFileSet, JobWithoutFolderListsTheCurrentOne) {
  EXPECT_EQ(JobFiles("Rama").folderOrCurrent(), std::filesystem::path("."));
  EXPECT_EQ(JobFiles("/prace/Rama").folderOrCurrent(), std::filesystem::path("/prace"));
}

TEST(JobFileSet, RecordSizesOfTheTable) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"OGL", 528}, {"wez", 24}, {".BEL", 40}, {"DRU", 4840}, {"SWG", 496}, {"ZES", 51}, {"ZKB", 1}, {"ITE", 0},
      {"XYZ", 0}};
  for (auto [ext, size] : cases) EXPECT_EQ(recordSizeOf(ext), size) << ext;
  EXPECT_EQ(editorJobExtensions().front(), "IMP");
  EXPECT_EQ(editorJobExtensions().back(), "BES");
}

TEST(JobFileSet, CreateCopyAndDeleteAWholeSet) {
  TempFolder dir;
  JobFiles a(dir.path(), "Hala");
  ASSERT_TRUE(createJob(a, ModelKind::PlaneFrame).isOk());
  EXPECT_FALSE(createJob(a, ModelKind::PlaneFrame).isOk());
  writeBytes(dir / "Hala.wez", std::vector<std::uint8_t>(48, 1));
  writeBytes(dir / "Hala.001", {1});
  writeBytes(dir / "Halabis.OGL", {1});  // another job whose name starts alike
  writeBytes(dir / "Hala.OGL.tmp5", {1});
  EXPECT_EQ(names(listJobFileSet(a)), (std::vector<std::string>{"Hala.001", "Hala.OGL", "Hala.wez"}));

  JobFiles b(dir.path(), "Kopia");
  ASSERT_TRUE(copyJobFileSet(a, b).isOk());
  EXPECT_EQ(names(listJobFileSet(b)), (std::vector<std::string>{"Kopia.001", "Kopia.OGL", "Kopia.WEZ"}));
  EXPECT_EQ(readJobHeader(b.path("OGL"))->modelKind, 4);
  EXPECT_FALSE(copyJobFileSet(a, b).isOk());  // never overwrites a job

  std::filesystem::create_directories(dir / ".hala.undo");
  writeBytes(dir / ".hala.undo" / "$W$.001", {1});
  EXPECT_EQ(a.sideFolder(kUndoSideFolder), dir / ".hala.undo");
  EXPECT_EQ(b.sideFolder(kAutoPackSideFolder), dir / ".Kopia.autopack");
  ASSERT_TRUE(deleteJobFileSet(a).isOk());
  EXPECT_TRUE(listJobFileSet(a).empty());
  EXPECT_FALSE(std::filesystem::exists(dir / ".hala.undo"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Halabis.OGL"));
  EXPECT_EQ(listJobFileSet(b).size(), 3u);
}

// The longest name leaves room for the temporary its header is written
// through; one byte more is refused before anything is made, for a new job
// and for a copy alike.
TEST(JobFileSet, NameWithoutRoomForATemporaryIsRefused) {
  TempFolder dir;
  const JobFiles longest(dir.path(), std::string(kLongestJobName, 'H'));
  EXPECT_TRUE(createJob(longest, ModelKind::PlaneFrame).isOk());
  const JobFiles tooLong(dir.path(), std::string(kLongestJobName + 1, 'H'));
  const Status created = createJob(tooLong, ModelKind::PlaneFrame);
  EXPECT_EQ(created.kind(), StatusKind::Invalid);
  EXPECT_EQ(created.message().rfind("Za długa nazwa zadania", 0), 0u) << created.message();
  EXPECT_FALSE(copyJobFileSet(longest, tooLong).isOk());
  EXPECT_TRUE(listJobFileSet(tooLong).empty());
}

// A job of three files: header, nodes and a section file.
void writeSmallJob(const TempFolder& dir) {
  ASSERT_TRUE(createJob(JobFiles(dir.path(), "Hala"), ModelKind::PlaneFrame).isOk());
  writeBytes(dir / "Hala.WEZ", std::vector<std::uint8_t>(48, 1));
  writeBytes(dir / "Hala.001", {1});
}

// A copy refused at any of its files leaves no file under the new name and
// the source whole; the header is copied last, so the new job never shows
// before all its files are there.
TEST(JobFileSet, RefusedCopyLeavesNoHalfJob) {
  for (int failing = 1; failing <= 3; ++failing) {
    SCOPED_TRACE(failing);
    TempFolder dir;
    writeSmallJob(dir);
    FaultInjectingFileSystem faulty;
    ScopedFileSystem use(faulty);
    std::vector<std::string> renamed;
    faulty.failWhen([&](FileOperation op, const std::filesystem::path& to) {
      if (op != FileOperation::Rename) return false;
      renamed.push_back(to.extension().string());
      return static_cast<int>(renamed.size()) == failing;
    });
    const Status s = copyJobFileSet(JobFiles(dir.path(), "Hala"), JobFiles(dir.path(), "Kopia"));
    EXPECT_EQ(s.kind(), StatusKind::InputOutput);
    if (failing == 3) {
      EXPECT_EQ(renamed.back(), ".OGL");
    }
    EXPECT_EQ(names(listJobFileSet(JobFiles(dir.path(), "Kopia"))), std::vector<std::string>{});
    EXPECT_EQ(names(listJobFileSet(JobFiles(dir.path(), "Hala"))),
              (std::vector<std::string>{"Hala.001", "Hala.OGL", "Hala.WEZ"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
  }
}

// A delete refused part way leaves the whole job (its files go as one set),
// so it is still found and a second delete finishes it.
TEST(JobFileSet, RefusedDeleteLeavesTheWholeJobForASecondTry) {
  TempFolder dir;
  writeSmallJob(dir);
  JobFiles job(dir.path(), "Hala");
  {
    FaultInjectingFileSystem faulty;
    ScopedFileSystem use(faulty);
    faulty.failNth(FileOperation::Remove, 2);
    EXPECT_EQ(deleteJobFileSet(job).kind(), StatusKind::InputOutput);
  }
  EXPECT_EQ(names(listJobFileSet(job)), (std::vector<std::string>{"Hala.001", "Hala.OGL", "Hala.WEZ"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
  ASSERT_TRUE(deleteJobFileSet(job).isOk());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace tarvo
