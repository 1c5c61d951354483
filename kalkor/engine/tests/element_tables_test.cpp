// Material and section tables of the element phase.

#include <gtest/gtest.h>

#include "kalkor/engine/model/element_tables.h"

namespace tarvo {
namespace {

// The third argument lands in poissonOrShearModulus, whose meaning follows the kind: Poisson's
// ratio for steel, shear modulus in MPa for timber.
TMaterialRec material(MaterialKind kind, float e, float field132, float unitWeight) {
  TMaterialRec r;
  r.materialKind = static_cast<std::uint8_t>(kind);
  r.elasticModulus = e;
  r.poissonOrShearModulus = field132;
  r.unitWeight = unitWeight;
  return r;
}

TEST(ElementTables, TimberUsesItsShearModulus) {
  // Timber C24: E 11000 MPa, G 690 MPa stored at 132.
  const MaterialValues timber = materialValues(material(MaterialKind::Timber, 11000, 690, 4.2), 1);
  // Moduli go in as MPa and come out a thousand times larger, in kN/m2.
  EXPECT_DOUBLE_EQ(timber.E, 1.1e7);
  EXPECT_DOUBLE_EQ(timber.G, 6.9e5);
  // A timber record without its shear modulus falls back to nu = 0.06.
  const MaterialValues bare = materialValues(material(MaterialKind::Timber, 10600, 0, 4.2), 1);
  // 2.12 is 2 (1 + 0.06), so G comes to 5e6.
  EXPECT_DOUBLE_EQ(bare.G, 1.06e7 / 2.12);
  // Steel: G = E / (2 (1 + 0.3)).
  const MaterialValues steel = materialValues(material(MaterialKind::Steel, 205000, 0.3f, 77), 1);
  // The ratio is stored as a float, so the expected value widens 0.3f too; a double 0.3 would
  // shift G by far more than 1e-6.
  EXPECT_NEAR(steel.G, 2.05e8 / (2 * (1 + static_cast<double>(0.3f))), 1e-6);
  EXPECT_NEAR(steel.rho, 77 / 9.81, 1e-12);
}

TEST(ElementTables, SelfWeightMassMultiplier) {
  EXPECT_EQ(selfWeightMassFactor(0), 1.0);
  EXPECT_EQ(selfWeightMassFactor(-1), 0.0);
  EXPECT_EQ(selfWeightMassFactor(1.5f), 1.5);
  // The table takes the finished factor, so 0.0 here removes the mass, whereas a raw 0 given to
  // selfWeightMassFactor yields 1.
  const auto table = buildMaterialTable({material(MaterialKind::Steel, 205000, 0.3f, 77)}, 0.0);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[1].rho, 0);
}

TEST(ElementTables, EntryZeroWithoutRecords) {
  const auto materials = buildMaterialTable({}, 1);
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0].E, 1.0);
  const auto sections = buildSectionTable({}, false);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].values.A, 1.0);
  EXPECT_EQ(sections[0].values.Iy, 1.0);
  // Entry zero holds ones only when there are no records; with one record it holds zeros and the
  // record follows at index 1.
  const auto some = buildSectionTable({TSectionRec{}}, false);
  EXPECT_EQ(some[0].values.A, 0.0);
}

TEST(ElementTables, SectionUnitsSlopeAndTimberKind) {
  TSectionRec r;
  r.area = 53.8, r.shearAreaY = 20, r.shearAreaZ = 30;
  r.torsionConstant = 20.1, r.inertiaY = 5790, r.inertiaZ = 420;
  r.varying = 1, r.slope = 0.05;  // below 0.1: constant
  r.timberKind = 3;
  const auto plain = buildSectionTable({r}, false);
  // Areas convert from cm2 to m2 by 1e-4, inertias from cm4 to m4 by 1e-8.
  EXPECT_DOUBLE_EQ(plain[1].values.A, 53.8e-4);
  EXPECT_DOUBLE_EQ(plain[1].values.Asz, 30e-4);
  EXPECT_DOUBLE_EQ(plain[1].values.Iy, 5790e-8);
  EXPECT_DOUBLE_EQ(plain[1].values.J, 20.1e-8);
  EXPECT_EQ(plain[1].slope, 0);
  EXPECT_EQ(plain[1].timberKind, 0);  // no timber material in the job
  // A negative slope keeps its sign and value, so a bare "less than 0.1" test would wrongly drop
  // it.
  r.slope = -2;
  const auto withTimber = buildSectionTable({r}, true);
  EXPECT_EQ(withTimber[1].slope, -2);
  EXPECT_EQ(withTimber[1].timberKind, 3);
}

TEST(ElementTables, SegmentMultiplierZeroCountsAsOne) {
  const StiffnessMultipliers m = segmentMultipliers(0, 0.25);
  EXPECT_EQ(m.aboutY, 1.0);
  EXPECT_EQ(m.aboutZ, 0.25);
}

}  // namespace
}  // namespace tarvo
