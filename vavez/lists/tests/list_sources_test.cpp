// The lists' tables read from the job's files.

#include "vavez/lists/list_sources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "jobfiles/builder/job_builder.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

TEST(ListSources, TheSchemesRecordsOfEachRaisedKindAndTheWholeLists) {
  TempFolder folder;
  JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
  const int first = b.scheme("A");
  const int second = b.scheme("B");
  b.nodalForce(first, 1, 0, 0, -1);
  b.nodalForce(second, 2, 0, 0, -2);
  b.nodalForce(second, 3, 0, 0, -3);
  b.barLineLoad(first, 1, b.lineLoadType("q", 0, 0, -1));
  b.mass(4, 100);
  ASSERT_TRUE(b.write().isOk());
  ListSources s;
  ASSERT_TRUE(readListSources(b.job(), second, s).isOk());
  ASSERT_EQ(s.SchemeNodalForces.size(), 2u);
  EXPECT_EQ(s.SchemeNodalForces[0].node, 2);
  EXPECT_TRUE(s.SchemeBeamLineLoads.empty());  // scheme B has none
  EXPECT_EQ(s.CurrentSchemeRecord.name, "B");
  ASSERT_EQ(s.ConcentratedMasses.size(), 1u);
  EXPECT_EQ(s.ConcentratedMasses[0].node, 4);
  ASSERT_TRUE(readListSources(b.job(), first, s).isOk());
  EXPECT_EQ(s.SchemeNodalForces.size(), 1u);
  EXPECT_EQ(s.SchemeBeamLineLoads.size(), 1u);
}

TEST(ListSources, ARaggedFileIsReportedByName) {
  TempFolder folder;
  JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
  b.nodalForce(b.scheme("A"), 1, 0, 0, -1);
  ASSERT_TRUE(b.write().isOk());
  { std::ofstream(b.job().path("SKU"), std::ios::app | std::ios::binary) << "abc"; }
  ListSources s;
  const Status st = readListSources(b.job(), 1, s);
  EXPECT_EQ(st.kind(), StatusKind::Damaged);
  EXPECT_NE(st.message().find("SKU"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::test
