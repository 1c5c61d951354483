#include "jobfiles/builder/job_builder.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

TEST(JobBuilder, WritesAJobThatReadsBack) {
  test::TempFolder dir;
  JobBuilder b(dir.path(), "Rama", ModelKind::PlaneFrame);
  b.header().title = "Rama portalowa";
  const int n1 = b.node(0, 0, 0), n2 = b.node(0, 0, 4), n3 = b.node(6, 0, 4), n4 = b.node(6, 0, 0);
  b.material();
  b.section("IPE 300", 53.8, 8356);
  b.bar(n1, n2);
  const int beam = b.bar(n2, n3);
  b.bar(n3, n4);
  b.rigidSupport(n1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(n4, {1, 1, 1, 1, 1, 1});
  const int dead = b.scheme("Ciężar własny");
  const int live = b.scheme("Użytkowe");
  b.gravity(dead, 0, 0, -1);
  const int q = b.lineLoadType("q", 0, 0, -10);
  // Given out of scheme order: the file is ordered by scheme.
  b.nodalForce(live, n2, 5, 0, 0);
  b.barLineLoad(live, beam, q);
  b.nodalForce(dead, n3, 0, 0, -20);
  b.mass(n2, 500);
  ASSERT_TRUE(b.write().isOk());

  const JobFiles& job = b.job();
  const auto header = *readJobHeader(job.path("OGL"));
  EXPECT_EQ(header.modelKind, 4);
  EXPECT_EQ(header.title, "Rama portalowa");
  EXPECT_EQ(header.nodeCount, 4);
  EXPECT_EQ(header.barCount, 3);
  EXPECT_EQ(header.materialCount, 1);
  EXPECT_EQ(header.sectionCount, 1);
  EXPECT_EQ(header.supportCount, 2);
  EXPECT_EQ(header.schemeCount, 2);

  EXPECT_EQ(job.typed(files::kWEZ).read(2)->x, 6.0);
  EXPECT_EQ(job.typed(files::kBEL).read(1)->secondNode, n3);
  EXPECT_EQ(*job.typed(files::kTYP).count(), 1u);  // one rigid type for both
  EXPECT_EQ(job.typed(files::kPOD).read(1)->supportType, 1);
  EXPECT_EQ(job.typed(files::kMAT).read(0)->name, "Stal");

  const auto forces = *job.typed(files::kSKU).readAll();
  ASSERT_EQ(forces.size(), 2u);
  EXPECT_EQ(forces[0].scheme, dead);
  EXPECT_EQ(forces[0].node, n3);
  EXPECT_EQ(forces[1].scheme, live);
  const auto schemes = *job.typed(files::kWAR).readAll();
  ASSERT_EQ(schemes.size(), 2u);
  EXPECT_EQ(schemes[0].name, "Ciężar własny");
  EXPECT_FLOAT_EQ(schemes[0].gravity[2], -1.0f);
  EXPECT_TRUE(schemes[0].hasLoadKind(LoadKind::NodalForces));
  EXPECT_FALSE(schemes[0].hasLoadKind(LoadKind::BarLineLoads));
  EXPECT_TRUE(schemes[1].hasLoadKind(LoadKind::BarLineLoads));
  EXPECT_EQ(job.typed(files::kLIB).read(0)->type, q);
  EXPECT_FLOAT_EQ(job.typed(files::kTYL).read(0)->endForce[2], -10.0f);
  EXPECT_FALSE(job.exists("MON"));  // no records, no file
}

}  // namespace
}  // namespace tarvo
