/*
 * Deletes load schemes from a job in a temporary folder and checks what remains in the record
 * files, the scheme table, the header and the leader lists. The fixture writes three schemes, the
 * tests add the files they need, call deleteSchemes and read everything back. Records of a deleted
 * scheme go, and a surviving scheme moves down by the number of deleted schemes below it; leader
 * lists use the same mapping. The header passed in is changed together with its copy on disk, so a
 * caller's header stays current.
 */
#include "jobfiles/scheme_deletion.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "jobfiles/load_scheme_record.h"
#include "platform/core/byte_codec.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// Every file that carries scheme numbers, with its record size and the
// offset of the scheme number, written down from the file layouts.
struct KindFileCase {
  const char* extension;
  std::size_t recordSize;
  // Counted in bytes from the start of the record; the four bytes of the number must fit, so
  // schemeOffset + 4 may not exceed recordSize.
  std::size_t schemeOffset;
};
const KindFileCase kKindFiles[] = {
    {"SRU", 56, 0}, {"SPR", 56, 0}, {"SKU", 32, 4}, {"LIB", 28, 12}, {"LIP", 28, 12}, {"CIS", 24, 4},
    {"TEW", 12, 4}, {"TEO", 16, 4}, {"TEB", 16, 4}, {"TEP", 16, 4},  {"SKB", 12, 4},  {"SKP", 12, 4},
    {"MON", 16, 4}, {"PRW", 36, 4}, {"ZMP", 16, 0}, {"ZMB", 8, 4},   {"ZME", 8, 4},   {"ZMG", 8, 4},
};

// One record per scheme 1..3, every other byte set to a marker of its scheme.
std::vector<std::uint8_t> kindFile(const KindFileCase& kind, std::initializer_list<int> schemes) {
  std::vector<std::uint8_t> bytes;
  for (int scheme : schemes) {
    // The marker keeps the original scheme recognisable after renumbering: scheme 3 leaves bytes
    // of 0x30 even when its number has become 2. The number is written after the fill, over four
    // of the marker bytes.
    std::vector<std::uint8_t> record(kind.recordSize, static_cast<std::uint8_t>(0x10 * scheme));
    encodeI32(&record[kind.schemeOffset], scheme);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

struct ThreeSchemes {
  // Must stay declared before job, whose initializer uses the folder's path; members are
  // initialized in declaration order.
  TempFolder dir;
  JobFiles job{dir.path(), "A"};
  TJobHeaderRec header = newJobHeader(ModelKind::SpaceFrame);

  // Writes only the scheme table. The header stays in memory, so a test can tell from .OGL whether
  // the deletion saved one. EXPECT is used because ASSERT returns from the function, which a
  // constructor does not allow.
  ThreeSchemes() {
    header.schemeCount = 3;
    std::vector<TLoadSchemeRec> schemes(3);
    for (int i = 0; i < 3; ++i) schemes[i].name = "S" + std::to_string(i + 1);
    schemes[2].attribute = static_cast<std::uint8_t>(SchemeAttribute::Dependent);
    schemes[2].leaders = "1-2";
    EXPECT_TRUE(job.typed(files::kWAR).rewrite(schemes).isOk());
  }
};

TEST(SchemeDeletion, DeletingTheMiddleSchemeRenumbersEveryKindFile) {
  ThreeSchemes f;
  // Scheme 2 appears twice so that a deletion stopping at its first record would be caught.
  for (const auto& kind : kKindFiles) writeBytes(f.job.path(kind.extension), kindFile(kind, {1, 2, 2, 3}));

  ASSERT_TRUE(deleteSchemes(f.job, f.header, {2}).isOk());

  for (const auto& kind : kKindFiles) {
    // Scheme 1 unchanged, scheme 3 now 2 with its other bytes as they were.
    std::vector<std::uint8_t> expected = kindFile(kind, {1, 3});
    // Patches the second record's number only: in .SKU that is byte 32 + 4 = 36, while the 0x30
    // marker bytes around it stay.
    encodeI32(&expected[kind.recordSize + kind.schemeOffset], 2);
    EXPECT_EQ(readBytes(f.job.path(kind.extension)), expected) << kind.extension;
  }
  const auto war = *f.job.typed(files::kWAR).readAll();
  ASSERT_EQ(war.size(), 2u);
  EXPECT_EQ(war[0].name, "S1");
  EXPECT_EQ(war[1].name, "S3");
  EXPECT_EQ(war[1].leaders, "1");  // its leader 2 is gone
  EXPECT_EQ(f.header.schemeCount, 2);
  EXPECT_EQ(readJobHeader(f.job.path("OGL"))->schemeCount, 2);
}

TEST(SchemeDeletion, FilesLeftEmptyAreDeletedAndOthersUntouched) {
  ThreeSchemes f;
  const KindFileCase mon{"MON", 16, 4}, sku{"SKU", 32, 4};
  // Both schemes in .MON are deleted, which empties it; .SKU holds only scheme 1, whose number no
  // deletion here changes.
  writeBytes(f.job.path("MON"), kindFile(mon, {2, 3}));
  writeBytes(f.job.path("SKU"), kindFile(sku, {1}));
  const std::vector<std::uint8_t> masses(8, 0x22);  // not per scheme
  writeBytes(f.job.path("MAS"), masses);

  // The list is unsorted and names 3 twice. The repeat must count once, giving 3 - 2 = 1 scheme
  // left.
  ASSERT_TRUE(deleteSchemes(f.job, f.header, {3, 2, 3}).isOk());
  EXPECT_FALSE(f.job.exists("MON"));
  EXPECT_EQ(readBytes(f.job.path("SKU")), kindFile(sku, {1}));
  EXPECT_EQ(readBytes(f.job.path("MAS")), masses);
  EXPECT_EQ(f.header.schemeCount, 1);
  EXPECT_FALSE(f.job.exists("ZMP"));  // deletion makes no file
}

TEST(SchemeDeletion, AddedVariantsAndCombinationSetsGo) {
  ThreeSchemes f;
  // Two sets of 3 + 1 records: the sets' copies and the added variant go.
  f.header.addedVariantCount = 1;
  f.header.highestCombinationSet = 1;
  f.header.currentCombinationSet = 1;
  // Sets count from 0, so a highest set of 1 means two blocks: 2 x (3 + 1) = 8 records. R0 to R2
  // are the schemes, R3 the added variant and R4 to R7 the second block. Deleting scheme 1
  // therefore leaves R1 and R2.
  std::vector<TLoadSchemeRec> war(8);
  for (int i = 0; i < 8; ++i) war[i].name = "R" + std::to_string(i);
  ASSERT_TRUE(f.job.typed(files::kWAR).rewrite(war).isOk());
  for (const char* ext : {"DOD", "ZES", "ATR"}) writeBytes(f.job.path(ext), {1, 2, 3});

  ASSERT_TRUE(deleteSchemes(f.job, f.header, {1}).isOk());
  const auto left = *f.job.typed(files::kWAR).readAll();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].name, "R1");
  EXPECT_EQ(left[1].name, "R2");
  for (const char* ext : {"DOD", "ZES", "ATR"}) EXPECT_FALSE(f.job.exists(ext)) << ext;
  const auto header = *readJobHeader(f.job.path("OGL"));
  EXPECT_EQ(header.schemeCount, 2);
  EXPECT_EQ(header.addedVariantCount, 0);
  EXPECT_EQ(header.highestCombinationSet, 0);
  EXPECT_EQ(header.currentCombinationSet, 0);
}

TEST(SchemeDeletion, NothingToDeleteChangesNothing) {
  ThreeSchemes f;
  const auto before = readBytes(f.job.path("WAR"));
  // None of these numbers lies in 1..3. The call still succeeds, and it writes neither the table
  // nor a header.
  ASSERT_TRUE(deleteSchemes(f.job, f.header, {0, 4, -1}).isOk());
  EXPECT_EQ(readBytes(f.job.path("WAR")), before);
  EXPECT_FALSE(f.job.exists("OGL"));
  EXPECT_EQ(f.header.schemeCount, 3);
}

TEST(SchemeDeletion, LeadersFollowTheirSchemes) {
  struct Case {
    const char* leaders;
    std::vector<std::int32_t> deleted;
    const char* expected;
  };
  // A range follows its surviving members: deleting 1 and 10 from "1-10" leaves 2 to 9, which
  // become "1-8". A single leader drops by the deleted numbers below it, so 7 becomes 5 when 2 and
  // 4 go. Neighbours are not merged: "4,6" without 5 becomes "4,5", not a range.
  const Case cases[] = {
      {"1-3,5", {2}, "1-2,4"},
      {"2", {2}, ""},
      {"2-3", {2, 3}, ""},
      {"1-10", {1, 10}, "1-8"},
      {"7", {2, 4}, "5"},
      {"5-3", {1}, "5-3"},       // an empty range stays empty
      {"3,x", {1}, "2,x"},       // the list ends at x; the rest is kept
      {"0,3", {1}, "0,3"},       // a list that begins with 0 reads nothing
      {"1-2-3,4", {1}, "1-2-3,4"},
      {"4,6", {5}, "4,5"},
      {"", {1}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(renumberLeaders(c.leaders, SchemeRenumbering(c.deleted)), c.expected) << c.leaders;
}

}  // namespace
}  // namespace tarvo
