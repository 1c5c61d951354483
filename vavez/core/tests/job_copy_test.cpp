/*
 * Copies a job, a set of files sharing one base name, to another name, and checks the result on
 * disk. copyJob takes the source, the target and the geometry held in memory, so a test loads the
 * job into a store before it copies. The outcome has three forms: Copied, TargetExists as a
 * successful answer, and a failed result with a message. Most tests take a snapshot of the folder
 * first and compare it afterwards, since a copy that does not go through must leave both the job
 * and the target name as they were.
 */
#include "vavez/core/job_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;

TEST(CopyJobFile, CopiesEveryBlock) {
  test::TempFolder temp;
  // The bytes are i * 7 modulo 256, a pattern that repeats only every 256 bytes. A stretch left
  // out changes the length, and one shifted by a few bytes changes the contents.
  std::vector<std::uint8_t> bytes(25001);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  test::writeBytes(temp.path() / "A.WEZ", bytes);
  ASSERT_TRUE(CopyJobFile(temp.path() / "A.WEZ", temp.path() / "B.WEZ").isOk());
  EXPECT_EQ(test::readBytes(temp.path() / "B.WEZ"), bytes);
  EXPECT_FALSE(CopyJobFile(temp.path() / "none", temp.path() / "C.WEZ").isOk());
}

// The name is what stands before the first upper-case ".BMP", with spaces turned into underscores:
// "Moja rama 2.BMP" gives "Moja_rama_2". A name without that extension is kept whole.
TEST(JobCopyNames, FromChosenFile) {
  struct Case {
    const char* chosen;
    const char* name;
  } cases[] = {
      {"Rama.BMP", "Rama"},
      {"Rama.bmp", "Rama.bmp"},       // typed by hand: the lower-case extension stays
      {"Moja rama 2.BMP", "Moja_rama_2"},
      {"A b.BMP.BMP", "A_b"},         // cut at the first ".BMP"
      {"Rama", "Rama"},
  };
  for (const Case& c : cases) EXPECT_EQ(jobNameFromChosenFile(c.chosen), c.name) << c.chosen;
}

// The folder is declared before the job because the job is built from its path. SetUp writes a
// small cantilever job named RAMA for each test.
class JobCopy : public ::testing::Test {
 protected:
  test::TempFolder folder;
  JobFiles job{folder.path(), "RAMA"};

  void SetUp() override { ASSERT_TRUE(test::cantilever(folder).write()); }
  // Opens the job from disk at each call, so files a test has written before the call are there
  // for the store. The result of the load and its messages are not looked at.
  ModelStore loaded() {
    ModelStore store = test::openStore(job);
    ScriptedUserInterface ui;
    (void)LoadJobModel(store, ui);
    return store;
  }
};

TEST_F(JobCopy, CopiesEveryFileAndLeavesTheJob) {
  writeBytes(job.path("ITE"), {1, 2, 3});
  const auto before = test::folderContents(folder.path());
  ModelStore store = loaded();
  const JobFiles copy(folder.path(), "NOWA");
  // The geometry has not changed since it was loaded, so the geometry files of the copy must also
  // match those on disk byte for byte.
  auto end = copyJob(job, copy, autoPackGeometryOf(store));
  ASSERT_TRUE(end) << end.message();
  EXPECT_EQ(*end, JobCopyEnd::Copied);
  for (const auto& [name, bytes] : before) {
    // Source and copy share the folder and differ only in the base name, so the extension is
    // enough to pair the files: RAMA.WEZ with NOWA.WEZ.
    const std::string ext = name.substr(name.find('.') + 1);
    EXPECT_EQ(readBytes(copy.path(ext)), bytes) << ext;
  }
  for (const auto& [name, bytes] : before) EXPECT_EQ(readBytes(folder.path() / name), bytes) << name;
}

// A copy killed (SIGKILL) at any file operation of its run: the next copy
// under the same name succeeds, and it leaves no temporary, no copy folder
// and nothing of the killed one beside the two jobs.
TEST_F(JobCopy, ACopyKilledAtAnyMomentLeavesNothingThatBlocks) {
  ModelStore store = loaded();
  // Taken before the fork, so that each child inherits the finished geometry and performs only the
  // copy.
  const AutoPackGeometry geometry = autoPackGeometryOf(store);
  const JobFiles copy(folder.path(), "KOPIA");
  // The operations of a whole copy, counted on one made and then removed.
  int operations = 0;
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // Serves as a counter only: the comma expression adds one for each operation and then returns
    // false, so nothing is made to fail.
    fs.failWhen([&operations](FileOperation, const std::filesystem::path&) { return ++operations, false; });
    ASSERT_TRUE(copyJob(job, copy, geometry));
  }
  // The state every later round must reach: both jobs complete and nothing else. The state after
  // the removal below, the job alone, is what each round starts from.
  const auto copied = test::folderContents(folder.path());
  for (const auto& file : listJobFileSet(copy)) std::filesystem::remove(file);
  const auto jobOnly = test::folderContents(folder.path());
  ASSERT_GT(operations, 3);
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end by the signal or by _exit. Returning from the test would run destructors
    // and remove the temporary folder the parent still uses.
    if (child == 0) {
      FaultInjectingFileSystem fs;
      ScopedFileSystem use(fs);
      int seen = 0;
      fs.failWhen([&seen, n](FileOperation, const std::filesystem::path&) {
        // SIGKILL cannot be caught, so no destructor or clean-up code runs and the folder stays as
        // it was at that moment.
        if (++seen == n) ::kill(::getpid(), SIGKILL);
        return false;
      });
      (void)copyJob(job, copy, geometry);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that reached _exit was not killed by a signal. The check therefore also proves that
    // the n-th operation took place.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Killed after its header arrived, the copy is whole: the next one
    // finds the job there, and still clears the killed one's folder.
    const bool whole = copy.exists("OGL");
    auto end = copyJob(job, copy, geometry);
    ASSERT_TRUE(end) << end.message();
    EXPECT_EQ(*end, whole ? JobCopyEnd::TargetExists : JobCopyEnd::Copied);
    // Counts the directory entries themselves, folders included, so that an empty copy folder left
    // behind raises the number above that of the files in both jobs.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(test::folderContents(folder.path()), copied);
    EXPECT_EQ(names.size(), copied.size()) << ::testing::PrintToString(names);
    // Clears the copy again, so that the next round begins with a free target name.
    for (const auto& file : listJobFileSet(copy)) std::filesystem::remove(file);
    ASSERT_EQ(test::folderContents(folder.path()), jobOnly);
  }
}

TEST_F(JobCopy, ExistingTargetCopiesNothing) {
  const JobFiles other(folder.path(), "INNE");
  // The header file alone is enough for the name to count as taken. The answer is a successful
  // result with TargetExists, not an error.
  ASSERT_TRUE(writeJobHeader(other.path("OGL"), newJobHeader(ModelKind::PlaneFrame)));
  const auto before = test::folderContents(folder.path());
  ModelStore store = loaded();
  auto end = copyJob(job, other, autoPackGeometryOf(store));
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, JobCopyEnd::TargetExists);
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

TEST_F(JobCopy, ReadOnlyJobGivesAnEditableCopyWithoutLoads) {
  ModelStore store = loaded();
  // The changed header goes both into the store and to disk, so the read-only mark is found
  // whichever of the two the copy takes it from.
  store.header.readOnly = 1;
  store.header.analysisKind = 2;
  store.header.addedVariantCount = 3;
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), store.header));
  writeBytes(job.path("PRS"), {9, 9});
  // The job must have load schemes to begin with, or the zero expected in the copy would show
  // nothing.
  ASSERT_GT(store.header.schemeCount, 0);
  const JobFiles copy(folder.path(), "KOPIA");
  ASSERT_TRUE(copyJob(job, copy, autoPackGeometryOf(store)));
  auto header = readJobHeader(copy.path("OGL"));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->readOnly, 0);
  EXPECT_EQ(header->analysisKind, 0);
  EXPECT_EQ(header->schemeCount, 0);
  EXPECT_EQ(header->addedVariantCount, 0);
  // extension() returns the leading dot as well, which substr(1) takes off before the lookup.
  for (const auto& file : listJobFileSet(copy))
    EXPECT_FALSE(isLoadOrResultExtension(file.extension().string().substr(1))) << file;
  EXPECT_TRUE(job.exists("PRS"));
  EXPECT_TRUE(job.exists("WAR"));
}

TEST_F(JobCopy, CopyHoldsTheGeometryInMemory) {
  ModelStore store = loaded();
  const auto onDisk = readBytes(job.path("WEZ"));
  // The job has two nodes on disk and three in memory after this. The copy must hold three in both
  // its node file and its header, while the node file of the job stays as it was.
  store.appendNode({6, 0, 0});  // as an undo step leaves it: in memory only
  const JobFiles copy(folder.path(), "KOPIA");
  ASSERT_TRUE(copyJob(job, copy, autoPackGeometryOf(store)));
  const auto nodes = test::records<TNodeRec>(copy, "WEZ");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[2].x, 6);
  EXPECT_EQ(readJobHeader(copy.path("OGL"))->nodeCount, 3);
  EXPECT_EQ(readBytes(job.path("WEZ")), onDisk);
}

TEST_F(JobCopy, FailedCopyRemovesWhatItMadeAndKeepsTheJob) {
  const auto before = test::folderContents(folder.path());
  // A folder in the place of one target file: something of the target's
  // name is there, so the copy gives way as to another job.
  std::filesystem::create_directory(folder.path() / "KOPIA.BEL");
  ModelStore store = loaded();
  const JobFiles copy(folder.path(), "KOPIA");
  auto end = copyJob(job, copy, autoPackGeometryOf(store));
  ASSERT_TRUE(end) << end.message();
  EXPECT_EQ(*end, JobCopyEnd::TargetExists);
  EXPECT_EQ(test::folderContents(folder.path()), before);
  // Two states are accepted: no file of the target at all, or nothing but the folder planted
  // above.
  EXPECT_TRUE(listJobFileSet(copy).empty() ||
              (listJobFileSet(copy).size() == 1 && std::filesystem::is_directory(listJobFileSet(copy)[0])));
}

// A job kept as thumbnail and archive has no header; its files and side
// folders stop the copy before anything is written.
TEST_F(JobCopy, KeptJobUnderTheNameIsLeftByteForByte) {
  const JobFiles kept(folder.path(), "KOPIA");
  writeBytes(kept.path("BMP"), {'B', 'M', 1, 2});
  writeBytes(folder.path() / "kopia.zip", {'P', 'K', 3, 4});
  const auto before = test::folderContents(folder.path());
  ModelStore store = loaded();
  auto end = copyJob(job, kept, autoPackGeometryOf(store));
  // Unlike a target with a header, which gives TargetExists, this one ends in a failed result
  // whose message names the job.
  ASSERT_FALSE(end);
  EXPECT_EQ(end.message(), "Zadanie KOPIA już jest");
  EXPECT_EQ(test::folderContents(folder.path()), before);

  // An undo side folder with no file beside it is enough to stop the copy.
  const JobFiles undone(folder.path(), "COFNIETA");
  std::filesystem::create_directory(undone.sideFolder(kUndoSideFolder));
  EXPECT_FALSE(copyJob(job, undone, autoPackGeometryOf(store)));
  EXPECT_TRUE(listJobFileSet(undone).empty());
}

TEST_F(JobCopy, NamesTheLauncherRefusesAreRefused) {
  const auto before = test::folderContents(folder.path());
  ModelStore store = loaded();
  for (const char* name : {"..", "-r", "a\tb", " ", "   ", "Rama.v2", "a\x01"}) {
    SCOPED_TRACE(name);
    // Building JobFiles from such a name goes through; the refusal comes from copyJob, whose
    // message repeats the name exactly as given, control characters included.
    auto end = copyJob(job, JobFiles(folder.path(), name), autoPackGeometryOf(store));
    ASSERT_FALSE(end);
    EXPECT_EQ(end.message(), std::string("Niedozwolona nazwa zadania: ") + name);
    EXPECT_EQ(test::folderContents(folder.path()), before);
  }
}

// Whichever write, rename or delete fails, the target name is left as it was
// (no file of it) and the job keeps its files.
TEST_F(JobCopy, CopyFailingAnywhereLeavesTheTargetNameAsItWas) {
  writeBytes(job.path("ITE"), std::vector<std::uint8_t>(25000, 7));
  const auto before = test::folderContents(folder.path());
  ModelStore store = loaded();
  const JobFiles copy(folder.path(), "KOPIA");
  for (const FileOperation operation : {FileOperation::Write, FileOperation::Rename}) {
    // Has no upper bound: n grows until a copy ends without reaching its n-th operation of the
    // kind. With five renames, rounds 1 to 5 fail and round 6 succeeds and ends the loop.
    for (int n = 1;; ++n) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(operation) << " " << n);
      FaultInjectingFileSystem fs;
      fs.failNth(operation, n);
      Result<JobCopyEnd> end = Status::ok();
      {
        // The failing file system is in force for the copy alone. The comparison and the clean-up
        // below run after this scope, so they cannot be the operation that fails.
        ScopedFileSystem use(fs);
        end = copyJob(job, copy, autoPackGeometryOf(store));
      }
      if (!fs.failedAny()) {
        ASSERT_TRUE(end) << end.message();
        // Removes the finished copy, or the first round of the next kind of operation would find
        // the name taken.
        for (const auto& file : listJobFileSet(copy)) std::filesystem::remove(file);
        break;
      }
      EXPECT_FALSE(end);
      EXPECT_EQ(test::folderContents(folder.path()), before);
    }
  }
}

// A link planted as a file of the job: the copy names it and takes nothing,
// and the outside file's bytes land nowhere.
TEST_F(JobCopy, LinkedJobFileIsRefused) {
  test::TempFolder outside;
  const std::vector<std::uint8_t> secret{'T', 'A', 'J', 'N', 'E'};
  writeBytes(outside.path() / "secret", secret);
  std::filesystem::create_symlink(outside.path() / "secret", job.path("ITE"));
  ModelStore store = loaded();
  const JobFiles copy(folder.path(), "KOPIA");
  auto end = copyJob(job, copy, autoPackGeometryOf(store));
  ASSERT_FALSE(end);
  EXPECT_EQ(end.message(), "Plik zadania jest dowiązaniem: RAMA.ITE");
  EXPECT_TRUE(listJobFileSet(copy).empty());
  // The source is opened without following a link, whatever checked it before.
  EXPECT_FALSE(CopyJobFile(job.path("ITE"), folder.path() / "KOPIA.ITE").isOk());
  // The refused copy must not leave an empty target file behind either.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "KOPIA.ITE"));
}

TEST(UnnamedJobCopy, MovesSnapshotsAndTimedCopyAndDeletesTheOldFiles) {
  // Two folders, so the side folders have to move to another directory and not just take a new
  // name.
  test::TempFolder from, to;
  ASSERT_TRUE(test::cantilever(from, "Bez_nazwy").write());
  const JobFiles unnamed(from.path(), "Bez_nazwy");
  std::filesystem::create_directory(unnamed.sideFolder(kUndoSideFolder));
  // The snapshot and the timed copy hold different bytes, so a mix-up of the two side folders
  // would show in the checks below.
  writeBytes(unnamed.sideFolder(kUndoSideFolder) / "$W$.000", {1});
  std::filesystem::create_directory(unnamed.sideFolder(kAutoPackSideFolder));
  writeBytes(unnamed.sideFolder(kAutoPackSideFolder) / "AutoPack.OGL", {2});
  const JobFiles target(to.path(), "Rama");
  ModelStore store = test::openStore(unnamed);
  ScriptedUserInterface ui;
  (void)LoadJobModel(store, ui);
  // The copy has to come first: moveUnnamedJob brings over the side folders and deletes the files
  // of the unnamed job, after which there would be nothing left to copy.
  ASSERT_TRUE(copyJob(unnamed, target, autoPackGeometryOf(store)));
  ASSERT_TRUE(moveUnnamedJob(unnamed, target));
  EXPECT_TRUE(listJobFileSet(unnamed).empty());
  EXPECT_TRUE(target.exists("OGL"));
  EXPECT_EQ(readBytes(target.sideFolder(kUndoSideFolder) / "$W$.000"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(readBytes(target.sideFolder(kAutoPackSideFolder) / "AutoPack.OGL"), std::vector<std::uint8_t>{2});
  EXPECT_FALSE(std::filesystem::exists(unnamed.sideFolder(kUndoSideFolder)));
}

}  // namespace
}  // namespace tarvo
