/*
 * Writes scheme records into .WAR, which holds one block per combination set, each with its
 * schemes first and its added variants after them. The counts in the header are the only guide to
 * the block boundaries, so they must match the file before a write: (highestCombinationSet + 1) x
 * (schemeCount + addedVariantCount) records. An existing scheme number updates that scheme in each
 * block, the next free number inserts one into each block, and the header's count follows. The
 * tests mark records by block and position to see which moved or changed.
 */
#include "jobfiles/scheme_table.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

// A record marked by its block and position: name "k:i", plus factor k + i.
TLoadSchemeRec marked(int block, int index) {
  TLoadSchemeRec r;
  r.name = std::to_string(block) + ":" + std::to_string(index);
  r.plusFactor = static_cast<float>(10 * block + index);
  r.attribute = static_cast<std::uint8_t>(block + 1);
  // The highest mark used is 0x80 + 14 = 142, which still fits a byte.
  r.raw[230] = static_cast<std::uint8_t>(0x80 + 10 * block + index);  // a reserved byte
  return r;
}

// B = 3 schemes, A = 2 added variants, H = 1: two blocks of five records.
struct SetsFixture {
  TempFolder dir;
  JobFiles job{dir.path(), "A"};
  TJobHeaderRec header = newJobHeader(ModelKind::PlaneFrame);

  SetsFixture() {
    header.schemeCount = 3;
    header.addedVariantCount = 2;
    header.highestCombinationSet = 1;
    std::vector<TLoadSchemeRec> records;
    // Blocks are written one after another, so record k:i lies at index 5k + i; "1:2" is at 7.
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 5; ++i) records.push_back(marked(k, i));
    EXPECT_TRUE(job.typed(files::kWAR).rewrite(records).isOk());
  }
  std::vector<TLoadSchemeRec> war() const { return *job.typed(files::kWAR).readAll(); }
};

TLoadSchemeRec editorRecord(const char* name) {
  // Mixes combination inputs (name, plus factor) with loads (gravity, load kind), so a test can
  // tell which of the two reached a later block.
  TLoadSchemeRec r;
  r.name = name;
  r.plusFactor = 1.5f;
  r.gravity = {0, 0, -1};
  r.setLoadKind(LoadKind::NodalForces, true);
  return r;
}

TEST(SchemeTable, RewritingASchemeKeepsEverySetAndAddedVariant) {
  SetsFixture f;
  // Scheme numbers start at 1, so scheme 2 is index 1 in block 0 and index 5 + 1 = 6 in block 1.
  ASSERT_TRUE(writeSchemeRecord(f.job, f.header, 2, editorRecord("Wiatr")).isOk());
  const auto war = f.war();
  ASSERT_EQ(war.size(), 10u);
  EXPECT_EQ(f.header.schemeCount, 3);
  EXPECT_EQ(readJobHeader(f.job.path("OGL"))->schemeCount, 3);

  // Block 0 holds the editor's record.
  EXPECT_EQ(war[1].name, "Wiatr");
  EXPECT_FLOAT_EQ(war[1].plusFactor, 1.5f);
  // Block 1 keeps its own combination inputs and takes the loads.
  EXPECT_EQ(war[6].name, "1:1");
  // This is the record's own mark, 10 x 1 + 1; the editor's 1.5 here would mean that the set's
  // input had been overwritten.
  EXPECT_FLOAT_EQ(war[6].plusFactor, 11.0f);
  EXPECT_EQ(war[6].attribute, 2);
  EXPECT_EQ(war[6].raw[230], 0x80 + 11);
  EXPECT_FLOAT_EQ(war[6].gravity[2], -1.0f);
  EXPECT_TRUE(war[6].hasLoadKind(LoadKind::NodalForces));
  // Everything else untouched, added variants included.
  for (int i : {0, 2, 3, 4, 5, 7, 8, 9}) EXPECT_EQ(war[i].name, std::to_string(i / 5) + ":" + std::to_string(i % 5));
}

TEST(SchemeTable, ANewSchemeIsInsertedInEveryBlockBeforeTheAddedVariants) {
  SetsFixture f;
  // One past the last scheme, so the record goes in at index 3 of block 0 and at 6 + 3 = 9 in the
  // file for block 1. Block 1 has no inputs of its own for a new scheme, so it takes the whole
  // record, name included.
  ASSERT_TRUE(writeSchemeRecord(f.job, f.header, 4, editorRecord("Śnieg")).isOk());
  const auto war = f.war();
  ASSERT_EQ(war.size(), 12u);  // two blocks of 4 + 2
  EXPECT_EQ(f.header.schemeCount, 4);
  EXPECT_EQ(f.header.addedVariantCount, 2);
  const std::vector<std::string> names = {"0:0", "0:1", "0:2", "Śnieg", "0:3", "0:4",
                                          "1:0", "1:1", "1:2", "Śnieg", "1:3", "1:4"};
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(war[i].name, names[i]) << i;

  // A later read sees the blocks where the header says they are.
  auto table = readSchemeTable(f.job, f.header);
  ASSERT_TRUE(table.isOk());
  EXPECT_EQ(table->blocks.size(), 2u);
  // With four schemes per block, index 4 is now the first added variant.
  EXPECT_EQ(table->blocks[1][4].name, "1:3");
}

TEST(SchemeTable, AFileThatDoesNotMatchItsSetsIsRefused) {
  SetsFixture f;
  f.header.addedVariantCount = 1;  // 2 x 4 expected, 10 present
  // Compared as raw bytes, so that a refused write which still touched the file would show.
  const auto before = test::readBytes(f.job.path("WAR"));
  const Status s = writeSchemeRecord(f.job, f.header, 1, editorRecord("X"));
  EXPECT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("oczekiwano 8"), std::string::npos) << s.message();
  EXPECT_EQ(test::readBytes(f.job.path("WAR")), before);
}

TEST(SchemeTable, WithoutSetsTheFileIsExtendedToTheScheme) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  TJobHeaderRec header = newJobHeader(ModelKind::PlaneFrame);
  // With no sets or added variants a gap is allowed: writing scheme 3 first creates blank records
  // for 1 and 2.
  ASSERT_TRUE(writeSchemeRecord(job, header, 3, editorRecord("Trzeci")).isOk());
  const auto war = *job.typed(files::kWAR).readAll();
  ASSERT_EQ(war.size(), 3u);
  EXPECT_EQ(war[0].name, "");
  EXPECT_FALSE(war[1].holdsAnything());
  EXPECT_EQ(war[2].name, "Trzeci");
  EXPECT_EQ(header.schemeCount, 3);
  // Zero is not a scheme number, so it is refused rather than taken as an index.
  EXPECT_FALSE(writeSchemeRecord(job, header, 0, editorRecord("Zero")).isOk());
}

}  // namespace
}  // namespace tarvo
