// Element records: the byte layout of the scratch files, and the same
// numbers whether the records stay in memory or go to the files.

#include <gtest/gtest.h>

#include <vector>

#include "kalkor/engine/scratch/element_scratch_files.h"
#include "platform/core/byte_codec.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

BarElement sample(double seed) {
  BarElement e;
  for (int i = 0; i < 144; ++i) {
    e.matrices.stiffness.v[i] = seed * (i + 1) / 7.0;
    e.forces.forces.v[i] = -seed * (i + 3) / 11.0;
  }
  for (int i = 0; i < 6; ++i) e.matrices.masses[i] = seed / 3;
  for (int i = 0; i < 12; ++i) e.matrices.equations[i] = e.forces.equations[i] = i % 3 == 0 ? 0 : i + 40;
  for (int i = 0; i < 9; ++i) e.forces.axes.v[i] = seed / (i + 2);
  e.matrices.dofPerNode = e.forces.dofPerNode = 6;
  return e;
}

TEST(ElementRecords, FieldsAtTheirOffsets) {
  const BarElement e = sample(1.5);
  std::vector<std::uint8_t> m(TElementMatrixRec::kSize, 0xAA), f(TBarForceMatrixRec::kSize, 0xAA);
  e.matrices.encode(m.data());
  e.forces.encode(f.data());
  EXPECT_EQ(static_cast<double>(decodeExtended(m.data() + 10 * (12 * 2 + 5))), e.matrices.stiffness(2, 5));
  EXPECT_EQ(static_cast<double>(decodeExtended(m.data() + 1440 + 50)), e.matrices.masses[5]);
  EXPECT_EQ(decodeI32(m.data() + 1500 + 4 * 11), e.matrices.equations[11]);
  EXPECT_EQ(m[1548], 6);
  EXPECT_EQ(m[1549], 0);
  EXPECT_EQ(m[1551], 0);
  EXPECT_EQ(static_cast<double>(decodeExtended(f.data() + 30 * 2 + 10)), e.forces.axes(2, 1));
  EXPECT_EQ(f[90], 0);
  EXPECT_EQ(static_cast<double>(decodeExtended(f.data() + 96 + 10 * 13)), e.forces.forces(1, 1));
  EXPECT_EQ(f[1536], 0);
  EXPECT_EQ(f[2975], 0);
  EXPECT_EQ(decodeI32(f.data() + 2976 + 4), e.forces.equations[1]);
  EXPECT_EQ(f[3024], 6);
  EXPECT_EQ(f[3031], 0);
}

TEST(ElementScratchFiles, MemoryAndFilesGiveTheSameRecords) {
  test::TempFolder folder;
  ElementScratchFiles inMemory(folder.path() / "a");
  ElementScratchFiles onFiles(folder.path());
  ASSERT_TRUE(std::filesystem::create_directory(folder.path() / "a"));
  ASSERT_TRUE(inMemory.begin(3, 3 * kBarRecordPairSize));
  ASSERT_TRUE(onFiles.begin(3, 3 * kBarRecordPairSize - 1));
  EXPECT_TRUE(inMemory.inMemory());
  EXPECT_FALSE(onFiles.inMemory());
  for (double seed : {1.0, -2.5, 1e-7}) {
    ASSERT_TRUE(inMemory.append(sample(seed)));
    ASSERT_TRUE(onFiles.append(sample(seed)));
  }
  ASSERT_TRUE(inMemory.finish());
  ASSERT_TRUE(onFiles.finish());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "a" / kElementMatrixFileName));
  EXPECT_EQ(std::filesystem::file_size(folder.path() / kElementMatrixFileName), 3 * 1552u);
  EXPECT_EQ(std::filesystem::file_size(folder.path() / kBarForceMatrixFileName), 3 * 3032u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto a = inMemory.read(i), b = onFiles.read(i);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->matrices.stiffness.v, b->matrices.stiffness.v);
    EXPECT_EQ(a->matrices.masses, b->matrices.masses);
    EXPECT_EQ(a->matrices.equations, b->matrices.equations);
    EXPECT_EQ(a->forces.forces.v, b->forces.forces.v);
    EXPECT_EQ(a->forces.axes.v, b->forces.axes.v);
    EXPECT_EQ(a->forces.dofPerNode, b->forces.dofPerNode);
  }
  EXPECT_FALSE(onFiles.read(3));

  // A new phase starts from nothing; removing deletes the files.
  ASSERT_TRUE(onFiles.begin(1, 0));
  EXPECT_EQ(onFiles.count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kElementMatrixFileName));
  ASSERT_TRUE(onFiles.append(sample(4)));
  ASSERT_TRUE(onFiles.finish());
  ASSERT_TRUE(onFiles.remove());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kBarForceMatrixFileName));
}

// Pairs go to the files a block at a time and are read back a block at a
// time: every pair comes back whatever the block it fell in, in order, out
// of order and after a new phase.
TEST(ElementScratchFiles, PairsWrittenAndReadInBlocksComeBackWhole) {
  test::TempFolder folder;
  ElementScratchFiles files(folder.path(), 3);
  const std::vector<double> seeds{1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(files.begin(seeds.size(), 0));
  for (std::size_t i = 0; i < 4; ++i) ASSERT_TRUE(files.append(sample(seeds[i])));
  // Three pairs made a block; the fourth waits.
  EXPECT_EQ(std::filesystem::file_size(folder.path() / kElementMatrixFileName), 3 * TElementMatrixRec::kSize);
  for (std::size_t i = 4; i < seeds.size(); ++i) ASSERT_TRUE(files.append(sample(seeds[i])));
  ASSERT_TRUE(files.finish());
  EXPECT_EQ(std::filesystem::file_size(folder.path() / kBarForceMatrixFileName),
            seeds.size() * TBarForceMatrixRec::kSize);
  for (const std::size_t i : {0u, 1u, 2u, 3u, 6u, 5u, 0u, 4u}) {
    const auto pair = files.read(i);
    ASSERT_TRUE(pair) << i;
    EXPECT_EQ(pair->matrices.stiffness.v, sample(seeds[i]).matrices.stiffness.v) << i;
    EXPECT_EQ(pair->forces.forces.v, sample(seeds[i]).forces.forces.v) << i;
  }
  EXPECT_FALSE(files.read(7));

  // A read before finish writes what waits first.
  ASSERT_TRUE(files.begin(2, 0));
  ASSERT_TRUE(files.append(sample(9)));
  const auto pair = files.read(0);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->matrices.masses, sample(9).matrices.masses);
}

// A block that cannot be written fails the call that writes it; its pairs
// still wait, so a later write loses none of them.
TEST(ElementScratchFiles, ABlockThatCannotBeWrittenIsReported) {
  test::TempFolder folder;
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  {
    ElementScratchFiles files(folder.path(), 2);
    ASSERT_TRUE(files.begin(3, 0));
    ASSERT_TRUE(files.append(sample(1)));
    fs.fillDiskAfter(TElementMatrixRec::kSize);
    EXPECT_FALSE(files.append(sample(2)));
  }
  {
    ElementScratchFiles files(folder.path(), 2);
    ASSERT_TRUE(files.begin(3, 0));
    fs.fillDiskAfter(UINT64_MAX);
    for (double seed : {1.0, 2.0, 3.0}) ASSERT_TRUE(files.append(sample(seed)));
    fs.failNth(FileOperation::Write, 2);
    EXPECT_FALSE(files.finish());
    ASSERT_TRUE(files.finish());
    for (std::size_t i = 0; i < 3; ++i) {
      const auto pair = files.read(i);
      ASSERT_TRUE(pair) << i;
      EXPECT_EQ(pair->matrices.stiffness.v, sample(i + 1.0).matrices.stiffness.v) << i;
    }
  }
}

}  // namespace
}  // namespace tarvo
