// The spring table of supports and layered subsoil, and Winkler foundation
// elements, against values worked by hand.

#include <gtest/gtest.h>

#include <numbers>

#include "kalkor/engine/elements/foundation_elements.h"
#include "kalkor/engine/scratch/scratch_record_store.h"
#include "kalkor/engine/elements/support_springs.h"
#include "kalkor/engine/tests/calc_model_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;

// The type is a 1-based place in the list of types passed along with the supports: in the first
// test 1 picks the rigid type, 2 the elastic one and 3 the block.
TSupportRec support(int node, int type, ComponentFlags fixed) {
  TSupportRec s;
  s.node = node;
  s.supportType = static_cast<std::uint8_t>(type);
  s.fixed = fixed;
  return s;
}

// Sets the kind alone; the caller fills in the stiffnesses or block dimensions that this kind
// reads, and the rest keeps the record's defaults.
TSupportTypeRec typeOfKind(SupportKind kind) {
  TSupportTypeRec t;
  t.supportKind = static_cast<std::uint8_t>(kind);
  return t;
}

TEST(SupportSprings, EachKindInItsUnitsActingOnlyInFixedComponents) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  // Made ahead of the others, the idle node shows that results count calculation nodes only: a, b
  // and c still come out as 1, 2 and 3.
  const int idle = f.idleNode();
  const int a = f.node(0, 0, 0), b = f.node(1, 0, 0), c = f.node(2, 0, 0);
  TSupportTypeRec elastic = typeOfKind(SupportKind::Elastic);
  elastic.translationStiffness = {2, 3, 4};  // kN/mm
  elastic.rotationStiffness = {1, 1, 1};     // kNm per degree
  TSupportTypeRec block = typeOfKind(SupportKind::Foundation);
  block.beddingModulus = 50;  // MPa/m
  block.blockDimensions = {2, 3, 1};
  const std::vector<TSupportTypeRec> types = {typeOfKind(SupportKind::Rigid), elastic, block};
  const auto springs = BuildSupportSprings(f.model,
                                           {support(idle, 1, {1, 1, 1, 1, 1, 1}), support(a, 1, {1, 0, 1, 0, 0, 0}),
                                            support(b, 2, {0, 0, 1, 0, 0, 0}), support(c, 3, {1, 1, 1, 1, 1, 1})},
                                           types);
  ASSERT_EQ(springs.size(), 3u);  // the support at a node outside the model writes none

  // Rigid, fixed in UX and UZ: 1e10 there only.
  EXPECT_EQ(springs[0].node, 1);
  EXPECT_EQ(springs[0].stiffness, (std::array<double, 6>{1e10, 0, 1e10, 0, 0, 0}));
  // Each equation number stands in the place of its component, with 0 where the support leaves the
  // component free. Node 1 has equations 1 to 6, so UX gives 1 and UZ gives 3.
  EXPECT_EQ(springs[0].equations, (EquationSix{1, 0, 3, 0, 0, 0}));

  // Elastic: 2 kN/mm = 2000 kN/m, 1 kNm/deg = 180/pi kNm/rad; acts in UZ only.
  EXPECT_DOUBLE_EQ(springs[1].stiffness[0], 2000);
  EXPECT_DOUBLE_EQ(springs[1].stiffness[2], 4000);
  EXPECT_DOUBLE_EQ(springs[1].stiffness[3], 180 / std::numbers::pi);
  // Node 2 has equations 7 to 12, so UZ is 9. Unlike the rigid kind, the elastic one keeps its
  // stiffness in free components too (2000 in UX above), so only the zero equation tells that a
  // component does not act.
  EXPECT_EQ(springs[1].equations, (EquationSix{0, 0, 9, 0, 0, 0}));

  // Block a = 2, b = 3, c = 1 m on C = 50 MPa/m = 50000 kN/m³.
  const double C = 50000;
  // A translation is resisted by the block face normal to it: b c for UX, c a for UY and a b for
  // UZ, here 150000, 100000 and 300000 kN/m.
  EXPECT_DOUBLE_EQ(springs[2].stiffness[0], 3 * 1 * C);
  EXPECT_DOUBLE_EQ(springs[2].stiffness[1], 1 * 2 * C);
  EXPECT_DOUBLE_EQ(springs[2].stiffness[2], 2 * 3 * C);
  // A rotation takes the second moments of the two faces parallel to its axis: about X, a b³ / 12
  // + a c³ / 12 = 2 (27 + 1) / 12 = 4.667 m⁴, times C gives 233333 kNm/rad.
  EXPECT_NEAR(springs[2].stiffness[3], 2 * (27.0 + 1) / 12 * C, 1e-6);
  EXPECT_NEAR(springs[2].stiffness[4], 3 * (8.0 + 1) / 12 * C, 1e-6);
  EXPECT_NEAR(springs[2].stiffness[5], 1 * (8.0 + 27) / 12 * C, 1e-6);
  EXPECT_EQ(springs[2].equations, f.model.equationsOf(3));

  // Column and wall kinds get no stiffness.
  EXPECT_EQ(supportTypeStiffness(typeOfKind(SupportKind::Column), {1, 1, 1, 1, 1, 1}), (std::array<double, 6>{}));
}

// Here a spring at an idle node is not dropped as a support is: it stays as a record with node 0
// and no equations, so record i still belongs to input spring i.
TEST(SupportSprings, LayeredSubsoilSpringsActInUZAndKeepTheirPlaces) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), idle = f.idleNode();
  TSubsoilSpringRec s1, s2;
  s1.node = a;
  s1.stiffness = 1234;
  s2.node = idle;
  s2.stiffness = 99;
  const auto springs = BuildSubsoilSprings(f.model, {s1, s2});
  ASSERT_EQ(springs.size(), 2u);
  EXPECT_EQ(springs[0].stiffness, (std::array<double, 6>{0, 0, 1234, 0, 0, 0}));
  EXPECT_EQ(springs[0].equations, (EquationSix{0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(springs[1].node, 0);
  EXPECT_EQ(springs[1].equations, EquationSix{});

  // The encoded record must fill no more than kSize bytes, and decoding has to bring back the
  // doubles to the bit, hence the exact comparisons.
  std::array<std::uint8_t, TSupportSpringRec::kSize> bytes{};
  springs[0].encode(bytes.data());
  const auto back = TSupportSpringRec::decode(bytes.data());
  EXPECT_EQ(back.stiffness, springs[0].stiffness);
  EXPECT_EQ(back.equations, springs[0].equations);
  EXPECT_EQ(back.node, springs[0].node);
}

// Dimensions are in mm but the area is in cm²: 300 x 500 mm gives 1500. The outline runs
// counter-clockwise from the lower left corner, centred on the origin.
TSectionRec outlinedSection(double widthMm, double heightMm) {
  TSectionRec s;
  s.area = widthMm * heightMm / 100;
  s.outlinePointCount = 4;
  s.outline[0] = {-widthMm / 2, -heightMm / 2};
  s.outline[1] = {widthMm / 2, -heightMm / 2};
  s.outline[2] = {widthMm / 2, heightMm / 2};
  s.outline[3] = {-widthMm / 2, heightMm / 2};
  return s;
}

// A 4 m plane-frame beam along X (plane XZ: y' is vertical) of a 300 x 500
// mm section on C = 20 MPa/m.
struct WinklerBeam : ::testing::Test {
  // Members are initialised in the order they are declared, so the model has to come before the
  // nodes, and the nodes before the bar that joins them.
  CalcModelFixture f{ModelKind::PlaneFrame, true};
  int a = f.node(0, 0, 0), b = f.node(4, 0, 0);
  int bar = f.bar(a, b);
  std::vector<TSectionRec> sections = {outlinedSection(300, 500)};
  std::vector<TSubsoilTypeRec> types = std::vector<TSubsoilTypeRec>(1);
  void SetUp() override { types[0].bedding = 20; }
  TSubsoilElementRec element() {
    TSubsoilElementRec e;
    e.bar = bar;
    e.subsoilType = 1;
    return e;
  }
};

TEST_F(WinklerBeam, StiffnessAndTributaryAreasByHand) {
  const auto records = BuildFoundationElements(f.model, kWinklerSubsoilKind, sections, {element()}, types);
  ASSERT_EQ(records.size(), 1u);
  const auto& r = records[0];
  // B = 0.3 m; area per node B L / 2 = 0.6 m²; k = B C 1000 L / 2 = 12000 kN/m.
  EXPECT_DOUBLE_EQ(r.areas[0], 0.6);
  EXPECT_DOUBLE_EQ(r.areas[1], 0.6);
  // Without tangential stiffness only direction 2, normal to the subsoil, gets a spring.
  EXPECT_EQ(r.stiffness[0], (std::array<double, 3>{0, 12000, 0}));
  EXPECT_EQ(r.stiffness[1], (std::array<double, 3>{0, 12000, 0}));
  EXPECT_EQ(r.nodeCount, 2);
  EXPECT_EQ(r.element, bar);
  EXPECT_DOUBLE_EQ(r.length, 4);
  EXPECT_EQ(r.equations[1], (std::array<std::int32_t, 3>{7, 8, 9}));
  // Direction 2 (y') is global Z for a plane frame in XZ.
  EXPECT_DOUBLE_EQ(r.directions[0](1, 2), 1);

  std::vector<std::uint8_t> bytes(TFoundationElementRec::kSize);
  r.encode(bytes.data());
  const auto back = TFoundationElementRec::decode(bytes.data());
  EXPECT_EQ(back.stiffness, r.stiffness);
  EXPECT_EQ(back.areas, r.areas);
  EXPECT_EQ(back.directions[0].v, r.directions[0].v);
  EXPECT_EQ(back.length, r.length);
}

TEST_F(WinklerBeam, TurnedSectionTangentialSpringsAndNodeAxes) {
  // GoogleTest builds a new fixture for each test, so turning the bar and changing the subsoil
  // type here does not reach the other tests.
  f.barRecord(bar).bar.quarterTurns = 1;  // the height 0.5 m rests on the subsoil
  types[0].tangential = 1;
  const Mat3 axes = test::turnedAboutZ(90);
  f.nodeAxes(b, axes, true);
  const auto r = BuildFoundationElements(f.model, kWinklerSubsoilKind, sections, {element()}, types)[0];
  // The turned section has B = 0.5 m, so k = 20000 kN/m; a tangential value of 1 gives the other
  // two directions the same stiffness.
  const double k = 0.5 * 20 * 1000 * 4 / 2;
  EXPECT_EQ(r.stiffness[0], (std::array<double, 3>{k, k, k}));
  // Node b: T transpose(R), so node-axes displacements turn into local ones.
  const Mat3 expected = multiplyTransposed(f.model.barAxes(f.model.bars[0]), axes);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(r.directions[1].v[i], expected.v[i], 1e-12);
}

TEST_F(WinklerBeam, OnlyWinklerSubsoilAndActiveBarsMakeElements) {
  EXPECT_TRUE(BuildFoundationElements(f.model, 1, sections, {element()}, types).empty());
  TSubsoilElementRec inactive = element();
  // The model has a single bar, and 7 is not its number.
  inactive.bar = 7;
  EXPECT_TRUE(BuildFoundationElements(f.model, kWinklerSubsoilKind, sections, {inactive}, types).empty());
}

// The limit is given in bytes and holds exactly two records, so the third append moves the store
// to its file.
TEST(ScratchRecordStore, SameRecordsInMemoryAndAfterSpillingToTheFile) {
  test::TempFolder folder;
  ScratchRecordStore<TSupportSpringRec> store(folder / kSupportSpringFileName, 2 * TSupportSpringRec::kSize);
  for (int i = 1; i <= 3; ++i) {
    TSupportSpringRec r;
    r.node = i;
    r.stiffness[2] = 1.5 * i;
    ASSERT_TRUE(store.append(r));
    EXPECT_EQ(store.inMemory(), i <= 2);
  }
  EXPECT_TRUE(std::filesystem::exists(folder / kSupportSpringFileName));
  // Reading back returns the records appended before the spill as well, in the order of appending.
  const auto all = store.readAll();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[0].node, 1);
  EXPECT_EQ((*all)[2].stiffness[2], 4.5);
  ASSERT_TRUE(store.clear());
  EXPECT_FALSE(std::filesystem::exists(folder / kSupportSpringFileName));
}

}  // namespace
}  // namespace tarvo
