#include "jobfiles/scheme_savers.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "jobfiles/scheme_table.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

TNodalForceRec force(std::int32_t node, std::int32_t scheme, float pz) {
  TNodalForceRec f;
  f.node = node;
  f.scheme = scheme;
  f.pz = pz;
  return f;
}

std::vector<std::pair<int, int>> nodesAndSchemes(const JobFiles& job) {
  std::vector<std::pair<int, int>> out;
  const auto forces = job.typed(files::kSKU).readAll();
  for (const auto& f : *forces) out.emplace_back(f.node, f.scheme);
  return out;
}

TEST(KindSaver, SavingTheMiddleSchemeKeepsTheSchemeOrder) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  ASSERT_TRUE(job.typed(files::kSKU)
                  .rewrite({force(1, 1, -1), force(4, 1, -2), force(2, 2, -3), force(3, 3, -4), force(5, 3, -5)})
                  .isOk());
  TLoadSchemeRec scheme2;
  // The list as the editor keeps it: a deleted entry (node 0) and a record
  // that still carries another scheme's number.
  const std::vector<TNodalForceRec> list = {force(7, 2, -10), force(0, 2, -11), force(8, 9, -12)};
  ASSERT_TRUE(saveKindRecords(job, kNodalForceFile, 2, list, scheme2).isOk());

  EXPECT_EQ(nodesAndSchemes(job), (std::vector<std::pair<int, int>>{{1, 1}, {4, 1}, {7, 2}, {8, 2}, {3, 3}, {5, 3}}));
  EXPECT_TRUE(scheme2.hasLoadKind(LoadKind::NodalForces));
}

// A plate edge load is live by its first edge node: its first word is not
// the editor's and may be anything, 0 included.
TEST(KindSaver, APlateEdgeLoadIsKeptByItsFirstEdgeNode) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  TLineLoadRec kept, deleted;
  kept.edge = {3, 4};
  deleted.bar = 5;
  deleted.edge = {0, 6};
  TLoadSchemeRec scheme1;
  ASSERT_TRUE(saveKindRecords(job, kPlateLineLoadFile, 1, {kept, deleted}, scheme1).isOk());
  const auto all = job.typed<TLineLoadRec>("LIP").readAll();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ((*all)[0].bar, 0);
  EXPECT_EQ((*all)[0].edge, (std::array<std::int32_t, 2>{3, 4}));
  EXPECT_EQ((*all)[0].scheme, 1);
}

TEST(KindSaver, AnEmptiedKindDeletesItsFileAndClearsItsFlag) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  TJobHeaderRec header = newJobHeader(ModelKind::PlaneFrame);
  TLoadSchemeRec scheme1;
  SchemeLoadLists lists;
  lists.nodalForces = std::vector{force(1, 1, -5)};
  ASSERT_TRUE(saveSchemeLoads(job, header, 1, scheme1, lists).isOk());
  ASSERT_TRUE(job.exists("SKU"));
  ASSERT_TRUE(job.exists("WAR"));
  EXPECT_EQ(header.schemeCount, 1);
  EXPECT_EQ(readJobHeader(job.path("OGL"))->schemeCount, 1);
  EXPECT_EQ(job.typed(files::kWAR).read(0)->raw[129], 1);

  // Every force of the only scheme deleted: .SKU goes, flag 129 is cleared
  // in memory and in .WAR, although the scheme now holds nothing.
  lists.nodalForces = std::vector{force(-1, 1, -5)};
  ASSERT_TRUE(saveSchemeLoads(job, header, 1, scheme1, lists).isOk());
  EXPECT_FALSE(job.exists("SKU"));
  EXPECT_FALSE(scheme1.hasLoadKind(LoadKind::NodalForces));
  auto war = job.typed(files::kWAR).readAll();
  ASSERT_EQ(war->size(), 1u);
  EXPECT_FALSE((*war)[0].hasLoadKind(LoadKind::NodalForces));
}

TEST(KindSaver, WhatReachesTheSchemeFile) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  TJobHeaderRec header = newJobHeader(ModelKind::SpaceFrame);

  // A scheme with only a gravity versor is written though no kind file has it.
  TLoadSchemeRec gravity;
  gravity.name = "Ciężar własny";
  gravity.gravity = {0, 0, -1};
  ASSERT_TRUE(saveSchemeLoads(job, header, 1, gravity, {}).isOk());
  EXPECT_EQ(header.schemeCount, 1);

  // A new scheme holding nothing is not added.
  TLoadSchemeRec empty;
  ASSERT_TRUE(saveSchemeLoads(job, header, 2, empty, {}).isOk());
  EXPECT_EQ(header.schemeCount, 1);
  EXPECT_EQ(*job.typed(files::kWAR).count(), 1u);

  // Moving forces have no node: an entry lives by its scheme number, and one
  // deleted (scheme 0) is not written. A list that is not loaded leaves its
  // file alone.
  ASSERT_TRUE(job.typed(files::kSKU).rewrite({force(3, 1, -1)}).isOk());
  TLoadSchemeRec moving;
  SchemeLoadLists lists;
  TMovingForceRec m, deleted;
  m.scheme = 2;
  m.force = {0, 0, -90};
  deleted.force = {0, 0, -50};
  lists.movingForces = std::vector{m, deleted, m};
  ASSERT_TRUE(saveSchemeLoads(job, header, 2, moving, lists).isOk());
  EXPECT_EQ(header.schemeCount, 2);
  auto sru = job.typed(files::kSRU).readAll();
  ASSERT_EQ(sru->size(), 2u);
  EXPECT_EQ((*sru)[1].scheme, 2);
  EXPECT_TRUE(job.typed(files::kWAR).read(1)->hasLoadKind(LoadKind::MovingForces));
  EXPECT_EQ(nodesAndSchemes(job), (std::vector<std::pair<int, int>>{{3, 1}}));
  EXPECT_EQ(job.typed(files::kWAR).read(0)->name, "Ciężar własny");
}

// The only moving force of a scheme deleted: .SRU goes and the scheme no
// longer says it holds moving forces; the other scheme's forces stay.
TEST(KindSaver, TheLastDeletedMovingForceClearsItsFileAndFlag) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  TMovingForceRec first, second;
  first.scheme = 1;
  second.scheme = 2;
  TLoadSchemeRec scheme1;
  scheme1.setLoadKind(LoadKind::MovingForces, true);
  ASSERT_TRUE(job.typed(files::kSRU).rewrite({first, second}).isOk());
  first.scheme = 0;
  ASSERT_TRUE(saveKindRecords(job, kMovingForceFile, 1, {first}, scheme1).isOk());
  EXPECT_FALSE(scheme1.hasLoadKind(LoadKind::MovingForces));
  ASSERT_EQ(job.typed(files::kSRU).readAll()->size(), 1u);
  EXPECT_EQ(job.typed(files::kSRU).read(0)->scheme, 2);

  TLoadSchemeRec scheme2;
  second.scheme = 0;
  ASSERT_TRUE(saveKindRecords(job, kMovingForceFile, 2, {second}, scheme2).isOk());
  EXPECT_FALSE(job.exists("SRU"));
}

TEST(KindSaver, AKindFileThatCannotBeReadIsLeftAsItIs) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  test::writeBytes(dir / "A.SKU", std::vector<std::uint8_t>(33, 1));
  TLoadSchemeRec scheme;
  EXPECT_FALSE(saveKindRecords(job, kNodalForceFile, 1, {force(1, 1, 1)}, scheme).isOk());
  EXPECT_EQ(std::filesystem::file_size(dir / "A.SKU"), 33u);
  EXPECT_FALSE(scheme.hasLoadKind(LoadKind::NodalForces));
}

}  // namespace
}  // namespace tarvo
