// The bundled example jobs as make_examples writes them into examples/: the
// header of a new job (number formats, the view a model of the kind starts
// in) and sections whose values come from the profile catalogue. The
// expected section values are the published tables' and closed forms of the
// rolled profile's dimensions, never what the tool wrote last time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/core/number_format.h"
#include "common/picture/view_math.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/property_records.h"

namespace tarvo {
namespace {

const std::filesystem::path kExamples = TARVO_EXAMPLES;

TJobHeaderRec headerOf(const JobFiles& job) {
  auto h = readJobHeader(job.path("OGL"));
  EXPECT_TRUE(h) << h.message();
  return h ? *h : TJobHeaderRec{};
}

// A coordinate as the lists show it with the job's list format.
std::string listed(const TJobHeaderRec& h, double value) {
  return FormatResultValue(NumberFormat::decimalsFromHeaderByte(h.listDecimals), value, NumberFormat{});
}

TEST(Examples, PlaneJobsOpenInXzWithTheNumberFormatsOfANewJob) {
  const JobFiles portal(kExamples / "portal", "PORTAL");
  const TJobHeaderRec h = headerOf(portal);
  EXPECT_EQ(h.kind(), ModelKind::PlaneFrame);
  EXPECT_EQ(h.viewProjection, static_cast<std::uint8_t>(ViewProjection::OntoXZ));
  EXPECT_EQ(h.planeInXZ, 1);
  EXPECT_EQ(h.listDecimals, 255);
  EXPECT_EQ(h.screenDecimals, 255);
  const ViewDirection xz = standardViewDirection(ViewDirectionKind::Projection, 2);
  EXPECT_EQ(viewMatrixOf(h), xz.matrix);
  auto nodes = portal.readAll<TNodeRec>("WEZ");
  ASSERT_TRUE(nodes) << nodes.message();
  ASSERT_EQ(nodes->size(), 5u);
  EXPECT_EQ(listed(h, (*nodes)[2].z), "6,5") << "the ridge";

  const JobFiles truss(kExamples / "truss", "KRATA");
  const TJobHeaderRec t = headerOf(truss);
  EXPECT_EQ(t.viewProjection, static_cast<std::uint8_t>(ViewProjection::OntoXZ));
  auto trussNodes = truss.readAll<TNodeRec>("WEZ");
  ASSERT_TRUE(trussNodes) << trussNodes.message();
  EXPECT_EQ(listed(t, trussNodes->back().z), "2,5") << "the truss's height";

  const TJobHeaderRec b = headerOf(JobFiles(kExamples / "building", "BUDYNEK"));
  EXPECT_EQ(b.viewProjection, 0);
  EXPECT_EQ(b.axonometricView, 3) << "Z vertical";
  EXPECT_EQ(b.listDecimals, 255);
}

// HEB 240: h = b = 240, tw = 10, tf = 17, r = 21 mm. The bar's z' axis lies
// along the flanges, so the strong moment is Jz and the flanges' shear area
// 2·b·tf is Az, the web's h·tw Ay, as the section program computes them;
// Js lies within the 1.5 % the catalogue's torsion formula keeps from the
// published It = 102.7 cm4.
TEST(Examples, PortalSectionsCarryTheCataloguesValues) {
  auto sections = JobFiles(kExamples / "portal", "PORTAL").readAll<TSectionRec>("PRZ");
  ASSERT_TRUE(sections) << sections.message();
  ASSERT_EQ(sections->size(), 2u);
  const TSectionRec& heb = (*sections)[0];
  EXPECT_EQ(heb.name, "HEB 240");
  EXPECT_NEAR(heb.area, 106.0, 0.005 * 106.0);
  EXPECT_NEAR(heb.inertiaZ, 11260, 0.005 * 11260);
  EXPECT_NEAR(heb.inertiaY, 3923, 0.005 * 3923);
  EXPECT_NEAR(heb.shearAreaZ, 2 * 240 * 17 / 100.0, 1e-3);
  EXPECT_NEAR(heb.shearAreaY, 240 * 10 / 100.0, 1e-3);
  EXPECT_NEAR(heb.torsionConstant, 102.7, 0.015 * 102.7);
  // The stress points: the flanges' four tips about the centroid.
  ASSERT_EQ(heb.outlinePointCount, 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(std::fabs(heb.outline[static_cast<std::size_t>(k)].x), 120, 1e-6);
    EXPECT_NEAR(std::fabs(heb.outline[static_cast<std::size_t>(k)].y), 120, 1e-6);
  }

  // IPE 360: A 72.73 cm2, strong 16270 cm4 (Jz), weak 1043 cm4 (Jy).
  const TSectionRec& ipe = (*sections)[1];
  EXPECT_EQ(ipe.name, "IPE 360");
  EXPECT_NEAR(ipe.area, 72.73, 0.005 * 72.73);
  EXPECT_NEAR(ipe.inertiaZ, 16270, 0.005 * 16270);
  EXPECT_NEAR(ipe.inertiaY, 1043, 0.005 * 1043);
}

// Two L 80x8 (A 12.3 cm2 each) back to back.
TEST(Examples, TrussChordsAreTwoAngles) {
  auto sections = JobFiles(kExamples / "truss", "KRATA").readAll<TSectionRec>("PRZ");
  ASSERT_TRUE(sections) << sections.message();
  ASSERT_EQ(sections->size(), 1u);
  EXPECT_NEAR((*sections)[0].area, 2 * 12.3, 0.01 * 2 * 12.3);
  const TSectionRec& pair = (*sections)[0];
  // About the axis along the gap the pair is twice one angle (72.25 cm4).
  EXPECT_NEAR(pair.inertiaZ, 2 * 72.25, 0.01 * 2 * 72.25);
  // The hull of the pair has more corners than a record holds: the eight
  // kept still reach both legs' tips, 80 + 10 / 2 mm either side, and the
  // pair's 80 mm depth.
  ASSERT_EQ(pair.outlinePointCount, 8);
  double left = 0, right = 0, low = 0, high = 0;
  for (int k = 0; k < 8; ++k) {
    const OutlinePoint& p = pair.outline[static_cast<std::size_t>(k)];
    left = std::min(left, p.x), right = std::max(right, p.x);
    low = std::min(low, p.y), high = std::max(high, p.y);
  }
  EXPECT_NEAR(left, -85, 1e-6);
  EXPECT_NEAR(right, 85, 1e-6);
  EXPECT_NEAR(high - low, 80, 1e-6);
}

// Each example folder holds the sample materials database exactly as the
// build writes it from data/materials, so the two cannot drift apart.
TEST(Examples, FoldersHoldTheSampleMaterialsDatabase) {
  const auto bytes = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<char> sample = bytes(TARVO_MATERIALS_DATABASE);
  ASSERT_EQ(sample.size() % TMaterialRec::kSize, 0u);
  ASSERT_FALSE(sample.empty());
  for (const char* folder : {"portal", "truss", "building"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(bytes(kExamples / folder / "BazaMaterialow"), sample);
  }
}

}  // namespace
}  // namespace tarvo
