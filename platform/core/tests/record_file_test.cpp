/*
 * Files of Pair records are written and read through TypedFile, which deals in decoded records,
 * and RecordFile, which fills a RecordBuffer with raw bytes. The tests check what happens when a
 * file is missing, cut short, emptied or blanked, and repeat the larger cases on both sides of
 * kLargeBlockBytes. A disk that fills up shows that a failed replacement leaves the old records in
 * place. The last test covers bindFile, which turns a base name and an extension into the path to
 * open.
 */
#include "platform/core/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/file_binding.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// On disk a record is 6 bytes without padding: a at offset 0 and b at offset 2. sizeof(Pair) is
// usually 8 because b is aligned, so file sizes and offsets have to be worked out from kSize.
struct Pair {
  static constexpr std::size_t kSize = 6;
  std::int16_t a = 0;
  std::int32_t b = 0;
  static Pair decode(const std::uint8_t* p) { return {decodeI16(p), decodeI32(p + 2)}; }
  void encode(std::uint8_t* p) const {
    encodeI16(p, a);
    encodeI32(p + 2, b);
  }
  bool operator==(const Pair&) const = default;
};

TEST(RecordFile, MissingFileHasNoRecordsAndReadingCreatesNothing) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SKU");
  // For count and readAll a missing file is simply one without records, while readRangeInto
  // reports NotFound for it.
  EXPECT_EQ(*file.count(), 0u);
  EXPECT_TRUE(file.readAll()->empty());
  EXPECT_FALSE(file.exists());
  EXPECT_TRUE(file.remove().isOk());
}

TEST(RecordFile, RewriteAppendWriteAndReadOne) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SKU");
  ASSERT_TRUE(file.rewrite({{1, 10}, {2, 20}}).isOk());
  ASSERT_TRUE(file.append({3, 30}).isOk());
  ASSERT_TRUE(file.write(0, {-1, -10}).isOk());
  EXPECT_EQ(*file.readAll(), (std::vector<Pair>{{-1, -10}, {2, 20}, {3, 30}}));
  EXPECT_EQ(*file.read(2), (Pair{3, 30}));
  EXPECT_FALSE(file.read(3).isOk());
  EXPECT_FALSE(file.write(5, {0, 0}).isOk());
  // Three records of 6 bytes: the refused write at index 5 has not lengthened the file.
  EXPECT_EQ(readBytes(dir / "JOB.SKU").size(), 18u);
  // Only the job file is left: the temporary file of the rewrite is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RecordFile, PartialLastRecordIsAnErrorNamingTheFile) {
  TempFolder dir;
  // 13 bytes are two whole records and one stray byte. Appending has to fail too, or the new
  // record would start in the middle of a broken one.
  writeBytes(dir / "JOB.SKU", std::vector<std::uint8_t>(13, 0));
  TypedFile<Pair> file(dir / "JOB.SKU");
  auto all = file.readAll();
  ASSERT_FALSE(all.isOk());
  EXPECT_NE(all.message().find("JOB.SKU"), std::string::npos);
  EXPECT_FALSE(file.count().isOk());
  EXPECT_FALSE(file.append({1, 1}).isOk());
}

TEST(RecordFile, EmptyRewriteOrDeleteRemovesTheFile) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SKU");
  ASSERT_TRUE(file.rewrite({{1, 1}}).isOk());
  ASSERT_TRUE(file.rewriteOrDelete({}).isOk());
  EXPECT_FALSE(file.exists());
}

TEST(RecordFile, ReadRangeIntoReusesTheBufferAndReportsAShortFile) {
  TempFolder dir;
  ASSERT_TRUE(TypedFile<Pair>(dir / "JOB.SKU").rewrite({{1, 10}, {2, 20}, {3, 30}}).isOk());
  RecordFile file(dir / "JOB.SKU", Pair::kSize);
  // A buffer left from a larger read: it is reused and ends exactly as big
  // as the records read.
  RecordBuffer buffer(5 * Pair::kSize, 0xEE);
  // The buffer holds 30 bytes and the read needs 12, so an unchanged address shows that no new
  // memory was taken.
  const std::uint8_t* memory = buffer.data();
  ASSERT_TRUE(file.readRangeInto(1, 2, buffer).isOk());
  EXPECT_EQ(buffer.data(), memory);
  ASSERT_EQ(buffer.size(), 2 * Pair::kSize);
  EXPECT_EQ(Pair::decode(buffer.data()), (Pair{2, 20}));
  EXPECT_EQ(Pair::decode(buffer.data() + Pair::kSize), (Pair{3, 30}));

  // Records 2 and 3 are asked for but the last index is 2. The missing index 3 is named as record
  // 4, since the message counts from one.
  Status shortFile = file.readRangeInto(2, 2, buffer);
  EXPECT_EQ(shortFile.kind(), StatusKind::Damaged);
  EXPECT_NE(shortFile.message().find("JOB.SKU"), std::string::npos);
  EXPECT_NE(shortFile.message().find("brak rekordu 4"), std::string::npos);
  EXPECT_TRUE(buffer.empty());

  // Filled again, so that the empty buffer below is the work of this failed read and not left over
  // from the one before.
  buffer.assign(Pair::kSize, 0xEE);
  EXPECT_EQ(RecordFile(dir / "JOB.SWB", Pair::kSize).readRangeInto(0, 1, buffer).kind(), StatusKind::NotFound);
  EXPECT_TRUE(buffer.empty());
}

TEST(RecordFile, LargeBuffersGrowAndShrinkAcrossTheHugePageSize) {
  // A buffer crossing the size from which blocks come in huge pages, both
  // ways, keeps what it held.
  TempFolder dir;
  std::vector<Pair> pairs;
  // The extra 1000 records put the size at least 5995 bytes above the limit, whatever the division
  // by 6 drops.
  const std::size_t many = kLargeBlockBytes / Pair::kSize + 1000;
  // Past 32767 the value of a wraps round, 32768 being stored as -32768, so b is what tells
  // records with an equal a apart.
  for (std::size_t i = 0; i < many; ++i) pairs.push_back({static_cast<std::int16_t>(i), static_cast<std::int32_t>(7 * i)});
  ASSERT_TRUE(TypedFile<Pair>(dir / "JOB.SWB").rewrite(pairs).isOk());
  RecordFile file(dir / "JOB.SWB", Pair::kSize);
  RecordBuffer buffer(Pair::kSize, 0);
  ASSERT_TRUE(file.readRangeInto(0, many, buffer).isOk());
  ASSERT_EQ(buffer.size(), many * Pair::kSize);
  EXPECT_EQ(Pair::decode(buffer.data() + (many - 1) * Pair::kSize), pairs.back());
  buffer.push_back(1);  // grows the large block into a larger one
  EXPECT_EQ(Pair::decode(buffer.data() + (many - 1) * Pair::kSize), pairs.back());
  buffer.resize(3 * Pair::kSize);
  buffer.shrink_to_fit();  // back to an ordinary block
  EXPECT_EQ(Pair::decode(buffer.data() + 2 * Pair::kSize), pairs[2]);
}

TEST(RecordFile, BlankRecordsReplaceTheFileOnBothSidesOfTheHugePageSize) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SWB");
  for (const std::size_t count : {std::size_t{0}, std::size_t{3}, kLargeBlockBytes / Pair::kSize + 5}) {
    SCOPED_TRACE(count);
    // Each round starts from records that are not zero, so a zero found afterwards cannot be left
    // from the old file.
    ASSERT_TRUE(file.rewrite({{1, 10}, {2, 20}}).isOk());
    ASSERT_TRUE(file.rewriteBlank(count).isOk());
    const std::vector<std::uint8_t> bytes = readBytes(dir / "JOB.SWB");
    ASSERT_EQ(bytes.size(), count * Pair::kSize);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(bytes.size()));
  }
}

TEST(RecordFile, BlankRecordsThatCannotBeWrittenLeaveTheOldFile) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SWB");
  ASSERT_TRUE(file.rewrite({{1, 10}, {2, 20}}).isOk());
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // The old records are written before the faulty file system is put in place; from here the disk
  // takes 6 bytes, far fewer than the blank file needs.
  fs.fillDiskAfter(Pair::kSize);
  EXPECT_FALSE(file.rewriteBlank(kLargeBlockBytes / Pair::kSize + 5).isOk());
  EXPECT_EQ(*file.readAll(), (std::vector<Pair>{{1, 10}, {2, 20}}));
}

TEST(FileBinding, FindsAnExistingFileWhateverItsCase) {
  TempFolder dir;
  writeBytes(dir / "rama.ogl", {1});
  // The spelling found on disk wins over the one asked for, and the extension may be given with or
  // without its dot.
  EXPECT_EQ(bindFile(dir / "rama", "OGL"), dir / "rama.ogl");
  EXPECT_EQ(bindFile(dir / "RAMA", ".Ogl"), dir / "rama.ogl");
  EXPECT_EQ(bindFile(dir / "rama", "wez"), dir / "rama.WEZ");  // new files upper case
  writeBytes(dir / "Żuraw.bel", {1});
  // Ż and ż lie outside ASCII, so comparing names byte by byte with an ASCII case rule would miss
  // this file.
  EXPECT_EQ(bindFile(dir / "żURAW", "BEL"), dir / "Żuraw.bel");
  EXPECT_EQ(bindFile("rama", "OGL"), std::filesystem::path("rama.OGL"));
}

}  // namespace
}  // namespace tarvo
