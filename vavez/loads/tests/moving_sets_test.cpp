// The moving-load sets of <job>.DRU and of the user files, checked where
// they enter; the user set built from the dialog and its "OK"; the dialog's
// list of forces.

#include "vavez/loads/moving_sets.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

// Checks how moving-load sets travel between records, the job's .DRU, user files and the dialog's
// values. This builder gives a valid set with two forces and one track; its encoded bytes serve as
// the good file, which the damage tests alter one byte at a time. File tests write through the job
// or user-file functions and read back, while the dialog tests work on values alone: a set is
// built, then accepted or refused by userSetOk, which changes the set and the state only on
// success.
TMovingLoadRec userSet(std::uint8_t number, const std::string& name = "Suwnica") {
  TMovingLoadRec set;
  set.name = name;
  set.kind = 3;
  set.recordNumber = number;
  set.stepLength = 1;
  set.forceCount = 2;
  set.forces[0] = {10, 2, 0.5};
  set.forces[1] = {-4, 0, 0};
  set.forcePositions[1] = {1.5, -0.25};
  set.trackCount = 1;
  set.straightTracks[0] = 1;
  set.trackPoints[0][1] = {4, 0, 0};
  return set;
}

std::vector<std::uint8_t> bytesOf(const TMovingLoadRec& set) {
  std::vector<std::uint8_t> b(TMovingLoadRec::kSize);
  set.encode(b.data());
  return b;
}

class MovingSets : public ::testing::Test {
 protected:
  test::TempFolder folder;
  JobFiles job{folder.path(), "JOB"};

  void writeJobSets(const std::vector<TMovingLoadRec>& sets) {
    ASSERT_TRUE(job.typed(files::kDRU).writeFresh(sets));
  }
};

TEST_F(MovingSets, JobSetsByNumberAndTheLastNumber) {
  // A job without a .DRU is an ordinary case: it has no sets and its last number is 0, so the
  // first new set becomes number 1.
  EXPECT_TRUE(readMovingLoadSets(job)->empty());
  EXPECT_EQ(*lastSetNumber(job), 0);
  writeJobSets({userSet(1, "A"), userSet(2, "B"), userSet(3, "C")});
  EXPECT_EQ(readMovingLoadSets(job)->size(), 3u);
  EXPECT_EQ(readMovingLoadSet(job, 2)->name, "B");
  EXPECT_EQ(*lastSetNumber(job), 3);
  // Asking past the end gives an error that names the file, not an empty set.
  const auto beyond = readMovingLoadSet(job, 4);
  ASSERT_FALSE(beyond);
  EXPECT_NE(beyond.message().find("JOB.DRU"), std::string::npos);
}

TEST_F(MovingSets, UserFileRoundTripsByteForByte) {
  // Reserved bytes and the name's tail travel unchanged.
  std::vector<std::uint8_t> bytes = bytesOf(userSet(2));
  // Each offset gets a value that is not zero, for example 56 gives 0xA0 and 60 gives 0xA4. A
  // reader that dropped these bytes would write zeros back and fail the comparison.
  for (std::size_t b : {56u, 60u, 150u, 170u, 3398u}) bytes[b] = static_cast<std::uint8_t>(0xA0 + b % 7);
  bytes[45] = 0x5A;  // beyond the 7 characters of the name
  const auto path = folder / "suwnica.DRU";
  ASSERT_TRUE(writeFileAtomically(path, bytes));
  const auto read = readUserSetFile(path);
  ASSERT_TRUE(read) << read.message();
  const auto again = folder / "kopia.DRU";
  ASSERT_TRUE(writeUserSetFile(again, *read));
  EXPECT_EQ(*readWholeFile(again), bytes);
}

TEST_F(MovingSets, AFailedWriteLeavesTheOldUserFile) {
  const auto path = folder / "stary.DRU";
  ASSERT_TRUE(writeUserSetFile(path, userSet(1, "Stary")));
  for (FileOperation failing : {FileOperation::Write, FileOperation::Rename}) {
    // A new file system for each pass restarts the count, so the first write fails in one pass and
    // the first rename in the other. It goes out of scope before the old file is read back.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(failing, 1);
    EXPECT_FALSE(writeUserSetFile(path, userSet(1, "Nowy")));
  }
  EXPECT_EQ(readUserSetFile(path)->name, "Stary");
  // A single directory entry shows that the failed attempts left no temporary file beside the old
  // one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(MovingSets, DamagedFilesAreRefusedAndNamed) {
  const std::vector<std::uint8_t> good = bytesOf(userSet(1));
  const auto with = [&](std::size_t at, std::uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  std::vector<std::uint8_t> ragged = good;
  // One whole record and 100 bytes more: the length has to be a whole number of records, even when
  // the first record is good.
  ragged.resize(good.size() + 100);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } rows[] = {
      {"empty", {}},
      {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 4000)},
      {"ragged", ragged},
      {"no forces", with(168, 0)},
      {"81 forces", with(168, 81)},
      {"21 tracks", with(3376, 21)},
      {"name of 60", with(0, 60)},
      {"kind 0", with(51, 0)},
      {"kind 4", with(51, 4)},
  };
  const auto path = folder / "zly.DRU";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(writeFileAtomically(path, row.bytes));
    const auto user = readUserSetFile(path);
    ASSERT_FALSE(user);
    EXPECT_NE(user.message().find("zly.DRU"), std::string::npos) << user.message();
    // The empty row is tried only as a user file, which must hold a set. A job may have no sets at
    // all, so the row says nothing about .DRU.
    if (row.bytes.empty()) continue;
    ASSERT_TRUE(writeFileAtomically(job.path("DRU"), row.bytes));
    EXPECT_FALSE(readMovingLoadSets(job));
    EXPECT_FALSE(lastSetNumber(job));
  }
  // Eighty forces, twenty tracks and a 50-character name are whole sets.
  auto full = with(168, 80);
  // Each of these values sits exactly on its limit, so together with the rows for 81, 21 and 60
  // they catch a limit moved or a comparison turned strict.
  full[3376] = 20;
  full[0] = 50;
  ASSERT_TRUE(writeFileAtomically(path, full));
  EXPECT_TRUE(readUserSetFile(path));
}

TEST(UserSet, BuiltClearedNamedAndNumbered) {
  UserSetValues v;
  v.loadFactor = 1.2;
  v.dynamicFactor = 1.5;
  v.step = 2;
  v.forces = {{2, 0.5, 10, 0, 0}, {0, 0, 5, 1.5, -0.25}};
  const TMovingLoadRec set = buildUserSet(v, 3);
  EXPECT_EQ(set.name, "Siły ruchome");
  EXPECT_EQ(set.kind, 3);
  EXPECT_EQ(set.recordNumber, 3);
  EXPECT_EQ(set.forceCount, 2);
  // A record keeps the vertical force first, while the dialog's entry has it third, so {2, 0.5,
  // 10} becomes {10, 2, 0.5}. The factors 1.2 and 1.5 are not multiplied in: the 10 stays 10.
  EXPECT_EQ(set.forces[0], (std::array<double, 3>{10, 2, 0.5}));
  EXPECT_EQ(set.forcePositions[1], (std::array<double, 2>{1.5, -0.25}));
  EXPECT_DOUBLE_EQ(set.stepLength, 2);
  EXPECT_EQ(set.trackCount, 0);
  EXPECT_EQ(forcesOfSet(set), v.forces);
  const auto bytes = bytesOf(set);
  // Bytes that the dialog gives no value for must be zero, and so must the track count at 3376,
  // since a built set has no track yet.
  for (std::size_t b : {52u, 53u, 55u, 88u, 128u, 136u, 3376u, 3400u}) EXPECT_EQ(bytes[b], 0) << b;

  v.name = "Ąęłóżźćńś" + std::string(45, 'y');
  // The limit is 50 characters, not bytes: 9 Polish letters and 41 of the 45 "y" remain. In UTF-8
  // that is 59 bytes, so cutting by bytes would give a shorter name.
  EXPECT_EQ(buildUserSet(v, 0).name, "Ąęłóżźćńś" + std::string(41, 'y'));
}

TEST(UserSet, OkNumbersANewSetAfterTheLastAndExtendsAnExistingOne) {
  UserSetValues v;
  v.step = 1;
  v.forces = {{0, 0, 10, 0, 0}};
  TMovingLoadRec set;
  std::uint8_t state = 0;
  // With a last number of 0 the new set becomes 1, the state turns to 3 and a first track is
  // opened, not straight because the flag passed is false.
  ASSERT_EQ(userSetOk(set, state, false, v, {false, 0.05, 0, 0}, 0), SetRefusal::None);
  EXPECT_EQ(set.recordNumber, 1);
  EXPECT_EQ(state, 3);
  EXPECT_EQ(set.trackCount, 1);
  EXPECT_EQ(set.straightTracks[0], 0);
  EXPECT_DOUBLE_EQ(set.pickTolerance, 0.05);

  state = 3;
  ASSERT_EQ(userSetOk(set, state, false, v, {true, 0.05, 0, 0}, 3), SetRefusal::None);
  // The number comes from the job's last set, 3 + 1, and not from the 1 that the record still
  // carried.
  EXPECT_EQ(set.recordNumber, 4);

  // Set 2 read from the job gets a track; the dialog's forces do not count.
  TMovingLoadRec stored = userSet(2);
  stored.trackCount = 3;
  ASSERT_EQ(userSetOk(stored, state, true, v, {true, 0.2, 2, 0.4}, 5), SetRefusal::None);
  EXPECT_EQ(stored.recordNumber, 2);
  // The new track takes the next free index, so with three tracks present its straight flag lands
  // at 3. Number 2 stays although the last set is 5.
  EXPECT_EQ(stored.trackCount, 4);
  EXPECT_EQ(stored.straightTracks[3], 1);
  EXPECT_EQ(stored.forceCount, 2);
  EXPECT_EQ(stored.distribution, 2);
  EXPECT_DOUBLE_EQ(stored.spreadSide, 0.4);
  EXPECT_EQ(stored.trackPoints[0][1][0], 4);
}

TEST(UserSet, OkRefusalsChangeNothing) {
  UserSetValues v;
  v.forces = {{0, 0, 10, 0, 0}};
  TMovingLoadRec set = userSet(2);
  std::uint8_t state = 3;
  // A distribution other than 0 needs a side above zero; here the kind is 1 and the side 0.
  EXPECT_EQ(userSetOk(set, state, true, v, {true, 0.1, 1, 0}, 2), SetRefusal::ZeroArea);
  set.trackCount = 20;
  EXPECT_EQ(userSetOk(set, state, true, v, {true, 0.1, 0, 0}, 2), SetRefusal::TracksFull);
  EXPECT_EQ(set.trackCount, 20);
  EXPECT_EQ(set.recordNumber, 2);
  state = 0;
  // Both the area and the default step are wrong here, and the area is reported first. The next
  // call has distribution 0, so the step comes to light.
  EXPECT_EQ(userSetOk(set, state, false, v, {true, 0.1, 4, 0}, 0), SetRefusal::ZeroArea);
  // A new set's step below 0.01 m would never end its positions.
  EXPECT_EQ(userSetOk(set, state, false, v, {true, 0.1, 0, 0}, 0), SetRefusal::StepTooShort);
  EXPECT_EQ(state, 0);
}

TEST(UserForces, AddRemoveAndBraking) {
  std::vector<UserForce> list;
  // Braking ticked: Xs follows Zs whatever the edit shows.
  ASSERT_TRUE(addUserForce(list, {7, 0, 10, 0, 0}, 20.0));
  // With 20 percent of a vertical 10 the braking force is 2, and the 7 typed in the edit is
  // ignored.
  EXPECT_DOUBLE_EQ(list[0].braking, 2);
  ASSERT_TRUE(addUserForce(list, {7, 1, 5, 2, 0}, std::nullopt));
  EXPECT_DOUBLE_EQ(list[1].braking, 7);
  applyBraking(list, 10);
  // applyBraking recalculates the whole list, so the 7 entered by hand is replaced too: 10 percent
  // of 5 is 0.5.
  EXPECT_DOUBLE_EQ(list[0].braking, 1);
  EXPECT_DOUBLE_EQ(list[1].braking, 0.5);
  ASSERT_TRUE(addUserForce(list, {0, 0, 3, 4, 0}, std::nullopt));
  // Positions count from 0, so this drops the middle force and the third one moves up. A position
  // past the end, such as 7 below, changes nothing.
  removeUserForce(list, 1);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(list[1].vertical, 3);
  removeUserForce(list, 7);
  EXPECT_EQ(list.size(), 2u);

  // Starting from 79 lets one addition reach the limit of 80 and the next one be refused, with the
  // list left as it was.
  list.assign(79, UserForce{});
  EXPECT_TRUE(addUserForce(list, {0, 0, 1, 0, 0}, std::nullopt));
  EXPECT_FALSE(addUserForce(list, {0, 0, 2, 0, 0}, std::nullopt));
  EXPECT_EQ(list.size(), 80u);
  EXPECT_DOUBLE_EQ(list.back().vertical, 1);
}

TEST(UserForces, SetNumberOfAMenuCaption) {
  EXPECT_EQ(setNumberOfCaption("3.Suwnica"), 3u);
  // The ampersand marks a menu shortcut and may stand between digits, so it is skipped. The number
  // ends at the first dot, which keeps the "1.5" in the name out of it.
  EXPECT_EQ(setNumberOfCaption("1&2.Most 1.5"), 12u);
  EXPECT_EQ(setNumberOfCaption("&7.A"), 7u);
  EXPECT_EQ(setNumberOfCaption("Nowy układ sił"), std::nullopt);
  EXPECT_EQ(setNumberOfCaption(".A"), std::nullopt);
}

}  // namespace
}  // namespace tarvo
