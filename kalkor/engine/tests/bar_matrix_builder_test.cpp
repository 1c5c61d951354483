// One bar at a time from the job's records: materials, section sources and
// the lists the phase reports.

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <string>

#include "kalkor/engine/elements/bar_matrix_builder.h"
#include "kalkor/engine/model/element_tables.h"

namespace tarvo {
namespace {

// The loader of a job without section files.
Result<SectionFileData> noSectionFile(int) { return Status::notFound("Brak pliku przekroju"); }

// strtod needs a terminated string, which a string_view does not promise, so the text is copied
// first. Text that is not a number gives 0.
double parseNumber(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

// Moduli are in MPa. For timber the second constant is the shear modulus itself, while the
// concrete and steel records further down put Poisson's ratio in the same field.
TMaterialRec timberMaterial() {
  TMaterialRec r;
  r.materialKind = static_cast<std::uint8_t>(MaterialKind::Timber);
  r.elasticModulus = 11000;
  r.poissonOrShearModulus = 690;  // shear modulus, MPa
  r.unitWeight = 4.2f;
  return r;
}

// The three inertias are equal, so an expected bending stiffness does not depend on which local
// axis the bar bends about.
TSectionRec section(double areaCm2, double inertiaCm4) {
  TSectionRec r;
  r.area = areaCm2;
  r.shearAreaY = r.shearAreaZ = areaCm2 / 2;
  r.torsionConstant = r.inertiaY = r.inertiaZ = inertiaCm4;
  return r;
}

// The section file of a jointed timber tee: flange 12 x 4 cm class 5 on a
// web 5 x 20 cm class 2, nails 5 mm every 60 mm.
SectionFileData teeFile() {
  SectionFileData f;
  f.choice1 = 2;
  f.parameters = {"12", "4", "5", "20", "0", "0", "5", "0"};
  f.timberClasses = {5, 2, 0};
  f.fastenerSpacings = {60, 0};
  return f;
}

// Material and section numbers count from 1, and 0 goes with the empty tables. Only the second
// node gets equations, 1 to 6; the first node's stay as ActiveBar sets them.
ActiveBar barBetween(Vec3 a, Vec3 b, int materialNo, int sectionNo) {
  ActiveBar bar;
  bar.bar.material = static_cast<std::uint8_t>(materialNo);
  bar.bar.section = static_cast<std::uint8_t>(sectionNo);
  bar.node1 = a;
  bar.node2 = b;
  for (int i = 0; i < 6; ++i) bar.equations2[i] = i + 1;
  return bar;
}

TEST(BarMatrixBuilder, TimberTorsionUsesTheRecordsShearModulus) {
  BarMatrixBuilder builder({ModelKind::SpaceFrame}, buildMaterialTable({timberMaterial()}, 1),
                           FrameSectionSources(buildSectionTable({section(100, 800)}, true),
                                               noSectionFile, parseNumber));
  // Taken as a Poisson's ratio, 690 would give G = 11000 / (2 x 691), about 8 MPa, and a stiffness
  // far below the expected one.
  const auto e = builder.build(barBetween({0, 0, 0}, {2, 0, 0}, 1, 1), 1);
  ASSERT_TRUE(e);
  // G J / L = 690e3 kPa x 800e-8 m⁴ / 2 m = 2.76 kNm.
  EXPECT_NEAR(e->forces.forces(3, 3), 2.76, 1e-12);
}

TEST(BarMatrixBuilder, JointedTimberUsesEachBarsOwnSpan) {
  int reads = 0;
  // The table's area and inertia are not the values expected below; those come from the section
  // file's data.
  TSectionRec tee = section(161, 5000);
  tee.timberKind = 2;
  BarMatrixBuilder builder(
      {ModelKind::SpaceFrame}, buildMaterialTable({timberMaterial()}, 1),
      FrameSectionSources(buildSectionTable({tee}, true),
                          [&](int n) -> Result<SectionFileData> {
                            ++reads;
                            EXPECT_EQ(n, 1);
                            return teeFile();
                          },
                          parseNumber));
  const auto data = timberSectionData(teeFile(), parseNumber);
  // The span is set apart from the bar's length, which stays 3 m, hence the 27 = 3³ below. All
  // three values are exact as float, so the record and the expected section use the same span.
  for (double span : {4.5, 9.0, 0.0}) {
    ActiveBar bar = barBetween({0, 0, 0}, {3, 0, 0}, 1, 1);
    bar.bar.designLengthOrLimit = static_cast<float>(span);
    const auto e = builder.build(bar, 1);
    ASSERT_TRUE(e);
    const auto expected = ComputeJointedTimberSection(data, span);
    ASSERT_TRUE(expected);
    // Bending in the x'y' plane: (1,1) = 12 E Iz / L³.
    EXPECT_NEAR(e->forces.forces(1, 1), 12 * 1.1e7 * expected->Iz / 27, 1e-6) << "span " << span;
  }
  // Three bars with different spans share one read of the file, so what is kept between bars must
  // not depend on the span.
  EXPECT_EQ(reads, 1);
}

TEST(BarMatrixBuilder, TaperedSectionThatCannotBeReadUsesTheTableOnce) {
  TSectionRec tapered = section(50, 400);
  tapered.varying = 1;
  tapered.slope = 4;
  BarMatrixBuilder builder({ModelKind::SpaceFrame}, buildMaterialTable({TMaterialRec{}}, 1),
                           FrameSectionSources(buildSectionTable({tapered}, false),
                                               noSectionFile, parseNumber));
  ActiveBar bar = barBetween({0, 0, 0}, {2, 0, 0}, 1, 1);
  bar.taperPoint = Vec3{-1, 0, 0};
  // A failed read of the section file does not fail the bar: both builds must still return an
  // element.
  ASSERT_TRUE(builder.build(bar, 4));
  ASSERT_TRUE(builder.build(bar, 5));
  // Bars 4 and 5 share the section, and only the first one built is listed.
  EXPECT_EQ(builder.barsWithoutTaperedSection(), std::vector<std::int32_t>{4});
}

TEST(BarMatrixBuilder, TaperedSolidCircleFromItsFile) {
  // Area and inertia of a full circle of 30 cm, the same diameter as the 300 mm in the file. The
  // bar's mean area is about 911 cm², so the table's 707 cm² would not pass.
  TSectionRec round = section(706.858, 39760.8);
  round.varying = 1;
  round.slope = 10;
  SectionFileData file;
  file.choice1 = 1;
  file.dimensions[0] = 300;
  TMaterialRec concrete;
  concrete.materialKind = 4, concrete.elasticModulus = 30000, concrete.poissonOrShearModulus = 0.2f;
  concrete.unitWeight = 25;
  BarMatrixBuilder builder({ModelKind::SpaceFrame}, buildMaterialTable({concrete}, 1),
                           FrameSectionSources(buildSectionTable({round}, false),
                                               [&](int) { return file; }, parseNumber));
  ActiveBar bar = barBetween({2, 0, 0}, {6, 0, 0}, 1, 1);
  bar.taperPoint = Vec3{0, 0, 0};
  const auto e = builder.build(bar, 1);
  ASSERT_TRUE(e);
  EXPECT_TRUE(builder.barsWithoutTaperedSection().empty());
  // Slope 10 mm/m, ends 2 m and 6 m from the taper point: D = 320 and 360 mm.
  const double meanA = (std::numbers::pi * 0.32 * 0.32 / 4 + std::numbers::pi * 0.36 * 0.36 / 4) / 2;
  // E A / L with E = 30000 MPa = 3e7 kPa and L = 6 - 2 = 4 m, about 683300 kN/m.
  EXPECT_NEAR(e->forces.forces(0, 0), 3e7 * meanA / 4, 1e-6);
  // The mass follows the same mean area: A rho L / 2.
  EXPECT_NEAR(e->matrices.masses[0], meanA * 25 / 9.81 * 4 / 2, 1e-12);
}

TEST(BarMatrixBuilder, VerticalColumnOfASpaceFrameKeepsItsStiffness) {
  TMaterialRec steel;
  steel.materialKind = 1, steel.elasticModulus = 205000, steel.poissonOrShearModulus = 0.3f;
  BarMatrixBuilder builder({ModelKind::SpaceFrame}, buildMaterialTable({steel}, 1),
                           FrameSectionSources(buildSectionTable({section(20, 300)}, false),
                                               noSectionFile, parseNumber));
  // The bar runs along global Z with no axis code set, and must still get a local system.
  const auto e = builder.build(barBetween({1, 1, 0}, {1, 1, 4}, 1, 1), 1);
  ASSERT_TRUE(e);
  EXPECT_TRUE(builder.barsWithoutLocalSystem().empty());
  // Global UZ of node 2 carries E A / L; UX and UY the bending terms 12 E I / L³.
  EXPECT_NEAR(e->matrices.stiffness(8, 8), 2.05e8 * 20e-4 / 4, 1e-6);
  // 12 x 615 / 64 = 115.3 kN/m, the same in both directions because the section's inertias are
  // equal.
  EXPECT_NEAR(e->matrices.stiffness(6, 6), 12 * 2.05e8 * 300e-8 / 64, 1e-9);
  EXPECT_NEAR(e->matrices.stiffness(7, 7), 12 * 2.05e8 * 300e-8 / 64, 1e-9);
}

TEST(BarMatrixBuilder, ListsZeroLengthAndUnorientedBars) {
  BarMatrixBuilder builder({ModelKind::SpaceFrame}, buildMaterialTable({}, 1),
                           FrameSectionSources(buildSectionTable({}, false),
                                               noSectionFile, parseNumber));
  // A bar of zero length gives no element and its number is listed.
  EXPECT_FALSE(builder.build(barBetween({1, 2, 3}, {1, 2, 3}, 0, 0), 2));
  ActiveBar alongY = barBetween({0, 0, 0}, {0, 5, 0}, 0, 0);
  // With this axis code a bar along Y gets no local system. Unlike the zero-length bar it still
  // yields an element, so callers learn of it only from the list.
  alongY.bar.axisCode = 2;
  EXPECT_TRUE(builder.build(alongY, 3));
  EXPECT_EQ(builder.zeroLengthBars(), std::vector<std::int32_t>{2});
  EXPECT_EQ(builder.barsWithoutLocalSystem(), std::vector<std::int32_t>{3});
}

TEST(BarMatrixBuilder, TrussModelsBuildTrussBars) {
  BarMatrixBuilder builder({ModelKind::SpaceTruss}, buildMaterialTable({}, 1),
                           FrameSectionSources(buildSectionTable({}, false),
                                               noSectionFile, parseNumber));
  // The bar lies along Z, so its whole axial stiffness appears in the UZ term (2,2).
  const auto e = builder.build(barBetween({0, 0, 0}, {0, 0, 2}, 0, 0), 1);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->matrices.dofPerNode, 3);
  // E = 1, A = 1 for a job without materials and sections: k = 1 / 2.
  EXPECT_NEAR(e->matrices.stiffness(2, 2), 0.5, 1e-15);
  // With three equations per node the second node's start at index 3, and barBetween numbers them
  // from 1.
  EXPECT_EQ(e->matrices.equations[3], 1);
}

}  // namespace
}  // namespace tarvo
