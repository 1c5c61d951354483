/*
 * Checks on real files in temporary folders how load schemes are opened, saved, copied, deleted
 * and merged. A builder writes a small job, open() brings one scheme into a SchemeState, the test
 * edits its lists, and saveOpenScheme puts them back into one file per load kind, together with
 * the scheme's record and the header's count. Deleting and merging work on the files directly and
 * renumber what remains. Where an operation fails or refuses, the folder's contents are compared
 * before and after.
 */
#include "vavez/loads/scheme_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_deletion.h"
#include "jobfiles/scheme_table.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/timed_backup.h"

namespace tarvo {
namespace {

using test::records;

// The scheme number is left alone, since saving stamps the open scheme's number on each entry:
// force(3, -1) saved with scheme 4 open reads back as 403.
TNodalForceRec force(std::int32_t node, float pz) {
  TNodalForceRec f;
  f.node = node;
  f.pz = pz;
  return f;
}

// A frame of four nodes and three bars with `schemes` named schemes.
JobBuilder frame(const test::TempFolder& folder, int schemes, ModelKind kind = ModelKind::PlaneFrame) {
  JobBuilder b(folder.path(), "JOB", kind);
  b.material();
  b.section("S", 10, 100);
  for (int i = 0; i < 4; ++i) b.node(i, 0, 0);
  for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
  for (int n = 1; n <= schemes; ++n) b.scheme("S" + std::to_string(n));
  return b;
}

// Packs scheme and node into one number, so 204 is scheme 2 at node 4; this is unambiguous for
// nodes below 100, and the frame has four. File order is kept, so comparing the result checks the
// order too.
std::vector<std::int32_t> schemesOf(const std::vector<TNodalForceRec>& r) {
  std::vector<std::int32_t> out;
  for (const auto& f : r) out.push_back(f.scheme * 100 + f.node);
  return out;
}

class SchemeFiles : public ::testing::Test {
 protected:
  JobFiles job() const { return JobFiles(folder.path(), "JOB"); }
  // Reads the file at every call. A test's local `h` is the header in memory, so comparing the two
  // shows what has reached the disk.
  TJobHeaderRec header() const { return test::headerOf(job()); }
  // Opens scheme n as the editor does: its record, then the loading rule.
  Status open(std::int32_t n, TJobHeaderRec& h) {
    // Schemes count from 1 and records from 0, so scheme 2 is record 1.
    auto rec = job().typed(files::kWAR).read(static_cast<std::size_t>(n) - 1);
    if (!rec) return rec.status();
    // The record must be in place before the lists are loaded, because loading corrects its flags,
    // for instance when a kind file is gone.
    s.CurrentSchemeRecord = *rec;
    return loadSchemeLists(job(), h, n, s);
  }
  test::TempFolder folder;
  SchemeState s;
};

TEST_F(SchemeFiles, SaveRuleByCase) {
  struct Case {
    const char* name;
    std::int32_t scheme;                      // the open scheme
    std::vector<TNodalForceRec> list;         // its list of forces
    std::vector<std::int32_t> expected;       // scheme * 100 + node of .SKU after the save; empty: no file
    bool flag;                                // the scheme's flag 129 in .WAR
    std::int32_t count;                       // the header's scheme count
  };
  // Each case starts from 101, 102 and 202. Scheme 4 is new, so its entries go to the end in list
  // order. In the second case the only entry has node 0 and is not written, which leaves scheme 2
  // without forces and clears its flag. In the third, 104 takes the place of 101 and 102, ahead of
  // scheme 2.
  const Case cases[] = {
      {"scheme beyond the end of the file", 4, {force(3, -1), force(1, -2)}, {101, 102, 202, 403, 401}, true, 4},
      {"every key 0, other schemes keep theirs", 2, {force(0, -1)}, {101, 102}, false, 3},
      {"an existing scheme replaced", 1, {force(4, -1)}, {104, 202}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so it is emptied first; otherwise files saved by the case before
    // would take part in the next.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    JobBuilder b = frame(folder, 3);
    b.nodalForce(1, 1, 0, 0, -1);
    b.nodalForce(1, 2, 0, 0, -1);
    b.nodalForce(2, 2, 0, 0, -1);
    ASSERT_TRUE(b.write());
    TJobHeaderRec h = header();
    s = {};
    // Scheme 4 has no record to open yet. It starts from an empty state, and the save adds the
    // record and raises the count from 3 to 4.
    if (c.scheme <= 3) {
      ASSERT_TRUE(open(c.scheme, h));
    }
    s.SchemeNodalForces = c.list;
    s.SchemeChanged = true;
    ASSERT_TRUE(saveOpenScheme(job(), h, c.scheme, s));
    EXPECT_FALSE(s.SchemeChanged);
    // A successful save empties the lists along with the changed flag, so whoever goes on editing
    // has to load the scheme again.
    EXPECT_TRUE(s.SchemeNodalForces.empty());
    EXPECT_EQ(schemesOf(records<TNodalForceRec>(job(), "SKU")), c.expected);
    const auto war = records<TLoadSchemeRec>(job(), "WAR");
    ASSERT_EQ(war.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(war[static_cast<std::size_t>(c.scheme) - 1].hasLoadKind(LoadKind::NodalForces), c.flag);
    EXPECT_EQ(header().schemeCount, c.count);
  }
}

TEST_F(SchemeFiles, SaveRuleDeletesAFileNoOtherSchemeUsesAndLeavesUnsavedListsAlone) {
  JobBuilder b = frame(folder, 2);
  b.nodalForce(2, 3, 0, 0, -1);
  b.lineLoadType("q", 0, 0, -1);
  b.barLineLoad(1, 1, 1);
  ASSERT_TRUE(b.write());
  TJobHeaderRec h = header();
  ASSERT_TRUE(open(2, h));
  const auto lineFile = test::readBytes(job().path("LIB"));
  // Node 0 takes out the only force of scheme 2. Scheme 1 has none, so nothing is left for the
  // file and the save removes it instead of leaving it empty.
  s.SchemeNodalForces.front().node = 0;
  ASSERT_TRUE(saveOpenScheme(job(), h, 2, s));
  EXPECT_FALSE(job().exists("SKU"));
  EXPECT_FALSE(records<TLoadSchemeRec>(job(), "WAR")[1].hasLoadKind(LoadKind::NodalForces));
  // An empty list is not written: the other file is byte for byte as it was.
  EXPECT_EQ(test::readBytes(job().path("LIB")), lineFile);
}

TEST_F(SchemeFiles, SaveKeepsAddedVariantRecordsBeyondTheCount) {
  JobBuilder b = frame(folder, 2);
  ASSERT_TRUE(b.write());
  auto war = records<TLoadSchemeRec>(job(), "WAR");
  TLoadSchemeRec variant;
  variant.name = "wariant";
  war.push_back(variant);
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  // The header now counts two schemes and one added variant, so the third record is not a scheme.
  // A save that wrote back only the counted schemes would cut it off.
  test::editHeader(job(), [](TJobHeaderRec& h) { h.addedVariantCount = 1; });
  TJobHeaderRec h = header();
  ASSERT_TRUE(open(1, h));
  s.SchemeNodalForces = {force(2, -5)};
  ASSERT_TRUE(saveOpenScheme(job(), h, 1, s));
  const auto after = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].name, "wariant");
  EXPECT_TRUE(after[0].hasLoadKind(LoadKind::NodalForces));
  EXPECT_EQ(header().schemeCount, 2);
}

TEST_F(SchemeFiles, LoadingDropsDuplicatesAndWritesTheSchemeBack) {
  JobBuilder b = frame(folder, 2);
  b.nodalForce(1, 1, 0, 0, -1);
  b.nodalForce(2, 3, 0, 0, -1);
  b.nodalForce(2, 3, 0, 0, -7);  // the same node again
  b.nodalForce(2, 4, 0, 0, -2);
  const int types = b.lineLoadType("a", 0, 0, -1);
  b.lineLoadType("b", 0, 0, -2);
  b.lineLoadType("c", 0, 0, -3);
  ASSERT_EQ(types, 1);
  b.barLineLoad(2, 1, 3);
  b.barLineLoad(2, 2, 7);  // beyond the three types
  ASSERT_TRUE(b.write());
  TJobHeaderRec h = header();
  // Starts at 0 so that the 1 found further down can come only from the write-back during loading.
  ASSERT_EQ(h.modelChanged, 0);
  ASSERT_TRUE(open(2, h));
  // The scheme was written back at once: the lists refill from the files.
  EXPECT_FALSE(s.SchemeChanged);
  EXPECT_EQ(schemesOf(records<TNodalForceRec>(job(), "SKU")), (std::vector<std::int32_t>{101, 203, 204}));
  // Of two entries for the same node the first stays: -1 is kept and -7 is dropped.
  EXPECT_FLOAT_EQ(records<TNodalForceRec>(job(), "SKU")[1].pz, -1);
  EXPECT_EQ(header().modelChanged, 1);
  const auto lines = records<TLineLoadRec>(job(), "LIB");
  // The entry with type 7 has gone from the file as well, because the duplicate force caused the
  // whole scheme to be written back.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, 3);
  EXPECT_TRUE(records<TLoadSchemeRec>(job(), "WAR")[1].hasLoadKind(LoadKind::BarLineLoads));
}

TEST_F(SchemeFiles, LoadingWithoutDuplicatesWritesNothingAndDropsUnknownTypesInMemory) {
  JobBuilder b = frame(folder, 1);
  b.lineLoadType("a", 0, 0, -1);
  b.barLineLoad(1, 1, 1);
  b.barLineLoad(1, 2, 7);
  ASSERT_TRUE(b.write());
  const auto before = test::folderContents(folder.path());
  TJobHeaderRec h = header();
  ASSERT_TRUE(open(1, h));
  ASSERT_EQ(s.SchemeBeamLineLoads.size(), 1u);
  EXPECT_EQ(s.SchemeBeamLineLoads[0].bar, 1);
  EXPECT_FALSE(s.SchemeChanged);
  // An unknown type alone does not count as a change. It is dropped from the list in memory while
  // the file keeps it, so merely opening a scheme leaves the job as it was.
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

TEST_F(SchemeFiles, KindTenConvertsNodeTemperaturesOnlyForASchemeThatHasThem) {
  JobBuilder b = frame(folder, 2, ModelKind::Solid);
  TNodeTemperatureRec t;
  t.node = 2;
  t.temperature = 15;
  b.load(kNodeTemperatureFile, 2, t);
  ASSERT_TRUE(b.write());
  TJobHeaderRec h = header();
  ASSERT_TRUE(open(1, h));
  // Scheme 1 has no node temperatures, so opening it must not convert the file, even though the
  // file exists for scheme 2.
  EXPECT_TRUE(job().exists("TEW"));
  EXPECT_FALSE(job().exists("TEO"));

  ASSERT_TRUE(open(2, h));
  // The old file is replaced, not kept beside the new one. The single temperature becomes both
  // values of the pair, so 15 turns into 15 and 15.
  EXPECT_FALSE(job().exists("TEW"));
  const auto pairs = records<TNodeTemperaturePairRec>(job(), "TEO");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].node, 2);
  EXPECT_EQ(pairs[0].scheme, 2);
  EXPECT_FLOAT_EQ(pairs[0].temperature1, 15);
  EXPECT_FLOAT_EQ(pairs[0].temperature2, 15);
  ASSERT_EQ(s.SchemeNodeTemperaturePairs.size(), 1u);
  EXPECT_TRUE(s.CurrentSchemeRecord.hasLoadKind(LoadKind::NodeTemperatures));
}

TEST_F(SchemeFiles, FieldForceFlagWithoutItsFileIsClearedInTheFile) {
  JobBuilder b = frame(folder, 2);
  TLoadSchemeRec fromFile;
  fromFile.name = "pole";
  fromFile.forcesFromFile = 1;
  fromFile.plusFactor = fromFile.minusFactor = fromFile.participationMultiplier = 1;
  b.scheme(fromFile);
  ASSERT_TRUE(b.write());
  TJobHeaderRec h = header();
  // Shows that the flag did reach the file, without which finding 0 after the opening would prove
  // nothing.
  ASSERT_EQ(records<TLoadSchemeRec>(job(), "WAR")[2].forcesFromFile, 1);
  ASSERT_TRUE(open(3, h));
  EXPECT_EQ(s.CurrentSchemeRecord.forcesFromFile, 0);
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[2].forcesFromFile, 0);
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[2].name, "pole");
}

TEST_F(SchemeFiles, MissingKindFileClearsTheFlagButADamagedOneStopsTheOpening) {
  JobBuilder b = frame(folder, 2);
  b.nodalForce(2, 3, 0, 0, -1);
  b.nodalForce(1, 3, 0, 0, -1);
  ASSERT_TRUE(b.write());
  {
    // Five more bytes leave the file with a length that is no whole number of records. The
    // enclosing block closes the stream, so the bytes are on disk before the folder is recorded.
    std::ofstream ragged(job().path("SKU"), std::ios::binary | std::ios::app);
    ragged.write("abcde", 5);
  }
  const auto before = test::folderContents(folder.path());
  TJobHeaderRec h = header();
  const Status damaged = open(2, h);
  ASSERT_FALSE(damaged);
  EXPECT_NE(damaged.message().find("SKU"), std::string::npos) << damaged.message();
  EXPECT_TRUE(s.SchemeNodalForces.empty());
  // Neither the damaged file nor the scheme's flag is touched, so the forces before the damage are
  // still there to be recovered.
  EXPECT_EQ(test::folderContents(folder.path()), before);

  // With the file gone altogether there is nothing left to lose: the opening succeeds and just
  // clears the flag.
  ASSERT_TRUE(job().remove("SKU"));
  ASSERT_TRUE(open(2, h));
  EXPECT_FALSE(s.CurrentSchemeRecord.hasLoadKind(LoadKind::NodalForces));
}

TEST_F(SchemeFiles, FailedSaveKeepsTheSchemeToTryAgain) {
  JobBuilder b = frame(folder, 1);
  b.nodalForce(1, 2, 0, 0, -1);
  ASSERT_TRUE(b.write());
  TJobHeaderRec h = header();
  ASSERT_TRUE(open(1, h));
  s.SchemeNodalForces.push_back(force(3, -4));
  s.SchemeChanged = true;
  const auto before = test::folderContents(folder.path());
  {
    FaultInjectingFileSystem fs;
    // Takes the place of the real file system until the block ends, so the comparison and the
    // later attempts run outside the fault.
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("SKU"));
    EXPECT_FALSE(saveOpenScheme(job(), h, 1, s));
  }
  EXPECT_TRUE(s.SchemeChanged);
  EXPECT_EQ(s.SchemeNodalForces.size(), 2u);
  EXPECT_EQ(test::folderContents(folder.path()), before);
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // The second attempt fails at the scheme records instead of the forces; the state must survive
    // this too.
    fs.failWhen(test::writesOf("WAR"));
    EXPECT_FALSE(saveOpenScheme(job(), h, 1, s));
  }
  EXPECT_TRUE(s.SchemeChanged);
  ASSERT_TRUE(saveOpenScheme(job(), h, 1, s));
  // Three saves were tried with the same lists, yet 102 and 103 each appear once, so the failed
  // attempts left no doubled entries.
  EXPECT_EQ(schemesOf(records<TNodalForceRec>(job(), "SKU")), (std::vector<std::int32_t>{102, 103}));
}

class FixedClock : public Clock {
 public:
  // The time never moves, so whether a copy is due depends on the TimedBackupState passed in and
  // not on when the test runs.
  double nowInDays() const override { return 46000; }
};

// The timed copy taken with a scheme open holds the scheme as a save would
// write it - its forces in the kind file, its flag in its record and, for a
// new scheme, the scheme count - while the job's files, the open scheme and
// the header in memory stay as they were.
TEST_F(SchemeFiles, OpenSchemeGoesIntoTheTimedCopyAlone) {
  struct Case {
    const char* name;
    std::int32_t scheme;
    std::vector<std::int32_t> copied;  // scheme * 100 + node of the copy's .SKU
    std::int32_t count;                // the copy's scheme count
  };
  // Scheme 1 owns 102, and the open scheme gains a force at node 4. For scheme 2 that is 204 with
  // the count still at 2; for the new scheme it is 304 and the copy's count becomes 3.
  const Case cases[] = {
      {"an existing scheme without forces", 2, {102, 204}, 2},
      {"a new scheme", 3, {102, 304}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    JobBuilder b = frame(folder, 2);
    b.nodalForce(1, 2, 0, 0, -1);
    ASSERT_TRUE(b.write());
    TJobHeaderRec h = header();
    s = SchemeState{};
    if (c.scheme <= 2) ASSERT_TRUE(open(c.scheme, h));
    s.SchemeNodalForces.push_back(force(4, -7));
    s.SchemeChanged = true;
    // A full copy of the state, kept to compare the record's raw bytes after the backup.
    const SchemeState edited = s;
    const auto jobBefore = test::folderContents(folder.path());

    TimedBackupState backup{1, 0};
    // The callback is given the copy's files and not the job's, which is what keeps the unsaved
    // scheme out of the job itself.
    const auto openScheme = [&](const JobFiles& copy) { return writeOpenSchemeTo(copy, h, c.scheme, s); };
    auto taken = SaveAutoPack(backup, job(), {false, true, ""}, FixedClock(), nullptr, openScheme);
    // Both parts are needed, because a result without an error can still hold false.
    ASSERT_TRUE(taken && *taken) << taken.message();

    const JobFiles copy(autoPackFolder(job()), "AutoPack");
    EXPECT_EQ(schemesOf(records<TNodalForceRec>(copy, "SKU")), c.copied);
    const auto schemes = records<TLoadSchemeRec>(copy, "WAR");
    ASSERT_EQ(schemes.size(), static_cast<std::size_t>(c.count));
    EXPECT_TRUE(schemes[static_cast<std::size_t>(c.scheme) - 1].hasLoadKind(LoadKind::NodalForces));
    EXPECT_EQ(test::headerOf(copy).schemeCount, c.count);

    EXPECT_EQ(test::folderContents(folder.path()), jobBefore);
    // The header was captured by reference, so a count raised for the copy would show up here.
    EXPECT_EQ(h.schemeCount, 2);
    EXPECT_TRUE(s.SchemeChanged);
    EXPECT_EQ(s.SchemeNodalForces.size(), 1u);
    EXPECT_EQ(s.CurrentSchemeRecord.raw, edited.CurrentSchemeRecord.raw);
  }
}

// Killed at any write or rename of a copy with the open scheme, the next
// start finds the previous copy or the new one, each whole, and the job's
// files as they were.
TEST_F(SchemeFiles, ATimedCopyWithTheOpenSchemeIsWholeThroughAKill) {
  JobBuilder b = frame(folder, 2);
  b.nodalForce(1, 2, 0, 0, -1);
  ASSERT_TRUE(b.write());
  TJobHeaderRec h = header();
  ASSERT_TRUE(open(2, h));
  s.SchemeNodalForces.push_back(force(4, -7));
  s.SchemeChanged = true;
  const auto openScheme = [&](const JobFiles& copy) { return writeOpenSchemeTo(copy, h, 2, s); };
  const AutoPackRequest request{false, true, ""};
  TimedBackupState backup{1, 0};
  ASSERT_TRUE(SaveAutoPack(backup, job(), request, FixedClock(), nullptr, openScheme));
  const std::filesystem::path copyFolder = autoPackFolder(job());
  const auto previous = test::folderContents(copyFolder);
  test::TempFolder kept;
  // Every round of the loop below spoils or replaces the copy, so the first one is kept elsewhere
  // to be put back.
  std::filesystem::copy(copyFolder, kept.path(), std::filesystem::copy_options::recursive);

  // One more force makes the next copy differ from the previous one.
  s.SchemeNodalForces.push_back(force(3, -5));
  // The new copy as an undisturbed run writes it, from a twin of the job.
  test::TempFolder twin;
  // Without the recursive option only the files directly in the folder are copied, no subfolders.
  std::filesystem::copy(folder.path(), twin.path());
  TimedBackupState twinBackup{1, 0};
  const JobFiles twinJob(twin.path(), "JOB");
  ASSERT_TRUE(SaveAutoPack(twinBackup, twinJob, request, FixedClock(), nullptr, openScheme));
  const auto complete = test::folderContents(autoPackFolder(twinJob));
  // If the two copies were equal, the loop could not tell which of them it had found.
  ASSERT_NE(complete, previous);
  ASSERT_EQ(schemesOf(records<TNodalForceRec>(JobFiles(autoPackFolder(twinJob), "AutoPack"), "SKU")),
            (std::vector<std::int32_t>{102, 204, 203}));

  const auto jobBefore = test::folderContents(folder.path());
  bool sawPrevious = false, sawComplete = false;
  for (const FileOperation operation : {FileOperation::Write, FileOperation::Rename}) {
    // Kills after the first operation, then after the second and so on. The loop has no upper
    // bound of its own and ends with the first run that completes without being killed.
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << (operation == FileOperation::Write ? "write " : "rename ") << n);
      // Back to the previous copy, so that each round begins from the same point whatever the last
      // kill left behind.
      ASSERT_TRUE(DeleteAutoPack(job()));
      std::filesystem::copy(kept.path(), copyFolder);
      bool killed = false;
      {
        FaultInjectingFileSystem fs;
        ScopedFileSystem use(fs);
        fs.killAfterNth(operation, n);
        // A new backup state each time; one carried over would remember the round before.
        TimedBackupState attempt{1, 0};
        (void)SaveAutoPack(attempt, job(), request, FixedClock(), nullptr, openScheme);
        killed = fs.killed();
      }
      // Does the work of the next start, outside the faulty file system. Only after it must the
      // folder hold one whole copy.
      ASSERT_TRUE(FinishAutoPackSwap(job()));
      const auto found = test::folderContents(copyFolder);
      EXPECT_TRUE(found == previous || found == complete);
      sawPrevious = sawPrevious || found == previous;
      sawComplete = sawComplete || found == complete;
      EXPECT_EQ(test::folderContents(folder.path()), jobBefore);
      if (!killed) break;
    }
  }
  // Both outcomes have to turn up: if only one did, the kills would not have covered the moment
  // when the new copy takes over.
  EXPECT_TRUE(sawPrevious);
  EXPECT_TRUE(sawComplete);
}

TEST_F(SchemeFiles, CopyAppendsTheOtherSchemesEntriesUnderTheNewNumber) {
  JobBuilder b = frame(folder, 3);
  b.nodalForce(1, 1, 0, 0, -9);
  b.nodalForce(2, 2, 0, 0, -1);
  b.nodalForce(2, 4, 0, 0, -2);
  b.nodalForce(3, 2, 0, 0, -3);
  b.lineLoadType("q", 0, 0, -1);
  b.barLineLoad(2, 3, 1);
  TLoadSchemeRec moving;
  moving.group = 0;
  ASSERT_TRUE(b.write());
  auto war = records<TLoadSchemeRec>(job(), "WAR");
  war[1].group = 1;
  // Set to a value other than 0 so that the check on the saved copy's byte 4 means something.
  war[1].raw[4] = 7;
  // Only the flag is set and no moving forces are written. The flag is copied along, and the list
  // stays empty.
  war[1].setLoadKind(LoadKind::MovingForces, true);
  war[1].name = "dwa";
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  // Fills the state in memory under number 4, taking from scheme 2 alone. The save further down is
  // what appends the fourth record and the entries.
  ASSERT_TRUE(copySchemeLoads(job(), ModelKind::PlaneFrame, 2, 4, s));
  EXPECT_TRUE(s.SchemeChanged);
  EXPECT_EQ(s.CurrentSchemeRecord.name, "dwa");
  // The copy does not join the source's group.
  EXPECT_EQ(s.CurrentSchemeRecord.group, 0);
  EXPECT_TRUE(s.CurrentSchemeRecord.hasLoadKind(LoadKind::MovingForces));
  EXPECT_TRUE(s.SchemeMovingForces.empty());
  EXPECT_EQ(schemesOf(s.SchemeNodalForces), (std::vector<std::int32_t>{402, 404}));
  ASSERT_EQ(s.SchemeBeamLineLoads.size(), 1u);
  EXPECT_EQ(s.SchemeBeamLineLoads[0].scheme, 4);
  TJobHeaderRec h = header();
  ASSERT_TRUE(saveOpenScheme(job(), h, 4, s));
  // The entries of schemes 1 to 3 stand as before, and the copied ones follow them as 402 and 404.
  EXPECT_EQ(schemesOf(records<TNodalForceRec>(job(), "SKU")), (std::vector<std::int32_t>{101, 202, 204, 302, 402, 404}));
  const auto saved = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(saved.size(), 4u);
  std::array<std::uint8_t, TLoadSchemeRec::kSize> bytes{};
  saved[3].encode(bytes.data());
  EXPECT_EQ(bytes[4], 0);
}

// Five schemes, each with a force at node s and a line load on bar 1,
// scheme s switching bar 1 off, element s and subsoil element s, and
// support node s.
JobBuilder fiveSchemes(const test::TempFolder& folder) {
  JobBuilder b = frame(folder, 5);
  b.lineLoadType("q", 0, 0, -1);
  for (int n = 1; n <= 5; ++n) {
    b.nodalForce(n, n, 0, 0, static_cast<float>(-n));
    b.barLineLoad(n, 1, 1);
    b.load(kSwitchedBarFile, n, TSwitchedBarRec{1, 0});
    b.load(kSwitchedElementFile, n, TSwitchedElementRec{n, 0});
    b.load(kSwitchedSubsoilFile, n, TSwitchedElementRec{n, 0});
    TSchemeSupportSwitchRec sw;
    sw.node = n;
    b.load(kSupportSwitchFile, n, sw);
  }
  return b;
}

// Lists the scheme number of each record in file order, repeats included, for any record type with
// a scheme field.
template <typename Rec>
std::vector<std::int32_t> schemeNumbers(const JobFiles& job, std::string_view ext) {
  std::vector<std::int32_t> out;
  for (const Rec& r : records<Rec>(job, ext)) out.push_back(r.scheme);
  return out;
}

TEST_F(SchemeFiles, DeletingByAttributeRenumbersEveryFile) {
  ASSERT_TRUE(fiveSchemes(folder).write());
  auto war = records<TLoadSchemeRec>(job(), "WAR");
  // Indices 1 and 3 are schemes 2 and 4.
  war[1].attribute = war[3].attribute = 2;
  ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  TJobHeaderRec h = header();
  const auto marked = schemesWithAttribute(war, 2);
  ASSERT_EQ(marked, (std::vector<std::int32_t>{2, 4}));
  ASSERT_TRUE(deleteSchemes(job(), h, marked));
  // Each file held one record per scheme. With 2 and 4 gone, schemes 1, 3 and 5 become 1, 2 and 3,
  // and all six files must agree on it.
  const std::vector<std::int32_t> kept{1, 2, 3};
  EXPECT_EQ(schemeNumbers<TNodalForceRec>(job(), "SKU"), kept);
  EXPECT_EQ(schemeNumbers<TLineLoadRec>(job(), "LIB"), kept);
  EXPECT_EQ(schemeNumbers<TSwitchedBarRec>(job(), "ZMB"), kept);
  EXPECT_EQ(schemeNumbers<TSwitchedElementRec>(job(), "ZME"), kept);
  EXPECT_EQ(schemeNumbers<TSwitchedElementRec>(job(), "ZMG"), kept);
  EXPECT_EQ(schemeNumbers<TSchemeSupportSwitchRec>(job(), "ZMP"), kept);
  // Old 3 is now 2 and old 5 is now 3: their forces were at nodes 3 and 5.
  std::vector<std::int32_t> nodes;
  for (const auto& f : records<TNodalForceRec>(job(), "SKU")) nodes.push_back(f.node);
  EXPECT_EQ(nodes, (std::vector<std::int32_t>{1, 3, 5}));
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[2].name, "S5");
  EXPECT_EQ(header().schemeCount, 3);
}

TEST_F(SchemeFiles, DeletingAllLeavesNoSchemeFileAndNoPlacedForces) {
  ASSERT_TRUE(fiveSchemes(folder).write());
  TMovingForceRec f;
  f.scheme = 1;
  ASSERT_TRUE(job().typed(files::kSRU).rewrite(std::vector<TMovingForceRec>{f}));
  ASSERT_TRUE(job().typed(files::kSPR).rewrite(std::vector<TMovingForceRec>{f}));
  ASSERT_TRUE(job().typed(files::kDRU).rewrite(std::vector<TMovingLoadRec>{TMovingLoadRec{}}));
  TJobHeaderRec h = header();
  ASSERT_TRUE(deleteAllSchemes(job(), h));
  for (const char* ext : {"WAR", "SKU", "TYL", "LIB", "ZMB", "ZME", "ZMG", "ZMP", "SRU", "SPR"})
    EXPECT_FALSE(job().exists(ext)) << ext;
  // Unlike the two files of placed forces, this one outlives the schemes.
  EXPECT_TRUE(job().exists("DRU"));
  EXPECT_EQ(header().schemeCount, 0);
}

// Builds a job with a group ready to be merged. A test can change groupMembers before build() to
// get a group that must be refused.
class Merging : public SchemeFiles {
 protected:
  // Schemes 1..5; 2, 3 and 4 are the group of scheme 2 with line loads only,
  // scheme 5 follows with a force and a switched-off bar.
  void build(const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b = frame(folder, 5);
    b.lineLoadType("q", 0, 0, -1);
    b.nodalForce(1, 1, 0, 0, -1);
    // Scheme n loads bar n - 1, so after merging the bars 1, 2 and 3 show which scheme each line
    // load came from.
    for (int n = 2; n <= 4; ++n) b.barLineLoad(n, n - 1, 1);
    b.barLineLoad(5, 3, 1);
    b.nodalForce(5, 4, 0, 0, -5);
    b.load(kSwitchedBarFile, 5, TSwitchedBarRec{2, 0});
    if (more) more(b);
    ASSERT_TRUE(b.write());
    auto war = records<TLoadSchemeRec>(job(), "WAR");
    // A group goes by the number of its first scheme, so all members carry 2, scheme 2 included.
    for (int n : groupMembers) war[static_cast<std::size_t>(n) - 1].group = 2;
    ASSERT_TRUE(job().typed(files::kWAR).rewrite(war));
  }
  std::vector<int> groupMembers{2, 3, 4};
};

TEST_F(Merging, GathersTheGroupsLineLoadsAndMovesLaterSchemesDown) {
  build();
  TJobHeaderRec h = header();
  auto merged = sumDistributedSchemes(job(), h, 2);
  ASSERT_TRUE(merged) << merged.message();
  EXPECT_EQ(*merged, MergeOutcome::Merged);
  const auto lines = records<TLineLoadRec>(job(), "LIB");
  std::vector<std::int32_t> barsOfScheme2, schemes;
  for (const auto& l : lines) {
    schemes.push_back(l.scheme);
    if (l.scheme == 2) barsOfScheme2.push_back(l.bar);
  }
  EXPECT_EQ(barsOfScheme2, (std::vector<std::int32_t>{1, 2, 3}));
  // Schemes 3 and 4 have been absorbed, so old scheme 5 moves down by two and becomes 3 in every
  // file.
  EXPECT_EQ(schemes, (std::vector<std::int32_t>{2, 2, 2, 3}));
  EXPECT_EQ(schemeNumbers<TNodalForceRec>(job(), "SKU"), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(schemeNumbers<TSwitchedBarRec>(job(), "ZMB"), (std::vector<std::int32_t>{3}));
  const auto war = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(war.size(), 3u);
  // The merged scheme is no longer a group: its group number is back to 0.
  EXPECT_EQ(war[1].group, 0);
  EXPECT_EQ(war[1].attribute, 1);
  EXPECT_EQ(war[2].name, "S5");
  EXPECT_EQ(header().schemeCount, 3);
}

TEST_F(Merging, RefusesGroupsItCannotMergeWithoutTouchingAFile) {
  struct Case {
    const char* name;
    std::vector<int> members;
    std::function<void(JobBuilder&)> more;
  };
  // In the first case scheme 4 stands between the members. In the others the numbers are in order,
  // but a member carries something besides line loads that the merge would have to give up or mix.
  const Case cases[] = {
      {"members no longer consecutive", {2, 3, 5}, {}},
      {"a member other than the first holds a structure record", {2, 3, 4},
       [](JobBuilder& b) { b.load(kSwitchedBarFile, 3, TSwitchedBarRec{1, 0}); }},
      {"a member holds a force", {2, 3, 4}, [](JobBuilder& b) { b.nodalForce(4, 2, 0, 0, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    // Has to come before build(), which writes the group numbers into the records.
    groupMembers = c.members;
    build(c.more);
    const auto before = test::folderContents(folder.path());
    TJobHeaderRec h = header();
    auto merged = sumDistributedSchemes(job(), h, 2);
    // A refusal is a normal outcome and not an error, so the result is valid and the answer lies
    // in its value.
    ASSERT_TRUE(merged) << merged.message();
    EXPECT_EQ(*merged, MergeOutcome::Refused);
    EXPECT_EQ(test::folderContents(folder.path()), before);
  }
}

TEST_F(SchemeFiles, StructureOfTheSchemeFromItsFiles) {
  JobBuilder b = frame(folder, 2);
  b.load(kSwitchedBarFile, 2, TSwitchedBarRec{3, 0});
  b.load(kSwitchedBarFile, 1, TSwitchedBarRec{1, 0});
  ASSERT_TRUE(b.write());
  auto st = readSchemeStructure(job(), header(), 2);
  ASSERT_TRUE(st);
  // One byte per bar, counted from 0: bar 3 sets the third. Bar 1 is switched off by scheme 1 and
  // must not show in scheme 2.
  EXPECT_EQ(st->barsOff, (std::vector<std::uint8_t>{0, 0, 1}));
  // With no switched elements the list is empty, not filled with zeros, so a reader must check its
  // size before indexing.
  EXPECT_TRUE(st->elementsOff.empty());
  EXPECT_TRUE(st->hasSwitchedOff);
}

}  // namespace
}  // namespace tarvo
