// Lists of model data, checked against cells written out by hand: widths
// are the widest " " + text of each column (at least 2 with this measurer).

#include "platform/core/byte_codec.h"
#include "vavez/lists/tests/list_fixture.h"

namespace tarvo::test {
namespace {

using Lines = std::vector<std::string>;
using Titles = std::vector<std::string>;

struct NodeCase {
  ModelKind kind;
  std::uint8_t planeInXZ;
  Titles titles;
};

TEST_F(ListFixture, NodeColumnsFollowTheModelKindAndPlane) {
  const NodeCase cases[] = {
      {ModelKind::StraightBeam, 0, {"Nr", "X[m]"}},
      {ModelKind::SpaceFrame, 0, {"Nr", "X[m]", "Y[m]", "Z[m]"}},
      {ModelKind::PlaneFrame, 1, {"Nr", "X[m]", "Z[m]"}},
      {ModelKind::PlaneTruss, 1, {"Nr", "X[m]", "Z[m]"}},
      {ModelKind::PlaneFrame, 0, {"Nr", "X[m]", "Y[m]"}},  // an old job left in XY
  };
  for (const NodeCase& c : cases) {
    JobBuilder b = job(c.kind);
    b.header().planeInXZ = c.planeInXZ;
    b.node(1.5, 2.5, 3.5);
    ModelStore store = open(b);
    picked = {1};
    const BuiltList list = build(ListKind::Nodes, store);
    EXPECT_EQ(titlesOf(list), c.titles) << static_cast<int>(c.kind);
    if (c.titles.back() == "Z[m]" && c.titles.size() == 3) {
      EXPECT_EQ(list.lines, Lines{" 1 1,50 3,50"});
    }
  }
}

TEST_F(ListFixture, NodeRowsFollowThePickAndTheNumberChoice) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.node(0, 0, 0);
  b.node(5, 0, 0);
  b.node(2.5, 0, 4);
  ModelStore store = open(b);
  picked = {3, 1};
  store.header.showNumbers = 1;
  EXPECT_EQ(build(ListKind::Nodes, store).lines, (Lines{" 3 2,50 4,00", " 1 0,00 0,00"}));
  store.header.showNumbers = 0;
  EXPECT_EQ(build(ListKind::Nodes, store).lines, (Lines{" 1 2,50 4,00", " 2 0,00 0,00"}));
  store.header.listDecimals = 255;
  EXPECT_EQ(build(ListKind::Nodes, store).lines, (Lines{" 1 2,5   4", " 2 0,0 0,0"}));
}

TEST_F(ListFixture, ColumnsWidenToTheirTitlesAndFitTheHeader) {
  JobBuilder b = job(ModelKind::StraightBeam);
  b.node(1, 0, 0);
  ModelStore store = open(b);
  picked = {1};
  FixedPitchMeasurer wide{8, 6, 120};  // "X[m]": 4 x 6 + 12 = 36 pixels, 5 blanks of 8
  ListInput in{store, picked, scheme, loads, boundary, wide, sums, NumberFormat{}};
  auto list = BuildList(ListKind::Nodes, in);
  ASSERT_TRUE(list.isOk());
  EXPECT_EQ(list->widths[0], 3);  // "Nr": 2 x 6 + 12 = 24 pixels
  EXPECT_EQ(list->widths[1], 5);
  EXPECT_EQ(list->lines, Lines{"  1 1,00"});
  ASSERT_EQ(list->sections.size(), 2u);
  EXPECT_EQ(list->sections[0].width, 10 * 4);  // 120 pixels per inch: 10 a character, column 0 one more
  EXPECT_EQ(list->sections[1].width, 10 * 5);
  EXPECT_EQ(list->listWidth, 40 + 50 + 25);
}

TEST_F(ListFixture, ElementListWritesBothNumbersWhenAnyBarHasASecond) {
  JobBuilder b = job(ModelKind::SpaceFrame);
  b.material();
  b.section("A", 10, 100);
  b.section("B", 20, 200);
  for (int i = 0; i < 3; ++i) b.node(i, 0, 0);
  b.bar(1, 2);
  TBarRec tapered;
  tapered.firstNode = 2;
  tapered.secondNode = 3;
  tapered.material = tapered.section = 1;
  tapered.secondSection = 2;
  b.bar(tapered);
  ModelStore store = open(b);
  picked = {1, 2};
  const BuiltList list = build(ListKind::Bars, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "I", "J", "Mat", "Prz"}));
  EXPECT_EQ(list.lines, (Lines{" 1 1 2 1/0 1/0", " 2 2 3 1/0 1/2"}));
}

TEST_F(ListFixture, SupportListHasAColumnPerFixedComponent) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  b.node(2, 0, 0);
  TSupportTypeRec type;
  type.description = "Sztywna";
  type.fixed = {1, 0, 1, 0, 0, 0};
  b.supportType(type);
  b.supportType(type);
  TSupportRec s;
  s.node = 1;
  s.supportType = 1;
  s.fixed = {1, 0, 1, 0, 0, 0};
  b.support(s);
  s.node = 2;
  s.secondSupportType = 2;
  b.support(s);
  ModelStore store = open(b);
  picked = {1, 2, 3};
  const BuiltList list = build(ListKind::Supports, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "X", "Z"}));
  EXPECT_EQ(list.lines, (Lines{" 1   1   1", " 2 1/2 1/2", " 3        "}));
  const BuiltList types = build(ListKind::SupportTypes, store);
  EXPECT_EQ(types.lines, (Lines{" 1 Sztywna", " 2 Sztywna"}));
  EXPECT_TRUE(types.sections[1].leftAligned);
}

THingeTypeRec hingeType(std::uint8_t kind, ComponentFlags released, float distance) {
  THingeTypeRec t;
  t.hingeKind = kind;
  t.releases = released;
  t.distance = distance;
  return t;
}

TEST_F(ListFixture, HingeCellsNameKindReleasesAndDistance) {
  struct Case {
    std::vector<THingeTypeRec> types;
    std::uint8_t first, second;
    std::string line;
  };
  const Case cases[] = {
      // One type: no "b." prefix.
      {{hingeType(7, {1, 0, 0, 0, 0, 1}, 0)}, 1, 0, " 1 Def(x/zz) -"},
      {{hingeType(8, {1, 0, 0, 0, 0, 1}, 0.5f), hingeType(1, {}, 0)},
       1, 2, " 1 1.Obiekt(X/Zz)/0,5 2.Belkowy"},
      {{hingeType(2, {}, 0), hingeType(3, {}, 0)}, 0, 2, " 1 - 2.Teleskopowy"},
  };
  for (const Case& c : cases) {
    TempFolder own;
    JobBuilder b(own.path(), "JOB", ModelKind::PlaneFrame);
    b.node(0, 0, 0);
    b.node(1, 0, 0);
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    bar.material = bar.section = 1;
    bar.firstEndCode = c.first;
    bar.secondEndCode = c.second;
    b.bar(bar);
    for (const auto& t : c.types) b.append("TYG", t);
    ModelStore store = open(b);
    picked = {1};
    const BuiltList list = build(ListKind::Hinges, store);
    ASSERT_EQ(list.lines.size(), 1u);
    // The last column is padded on the right to its width.
    std::string line = list.lines[0];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_EQ(line, c.line);
    EXPECT_TRUE(list.sections[1].leftAligned && list.sections[2].leftAligned);
  }
}

TEST_F(ListFixture, HingesOfPlanarElementModelsGiveAnEmptyList) {
  JobBuilder b = job(ModelKind::Plate);
  b.node(0, 0, 0);
  ModelStore store = open(b);
  picked = {1};
  EXPECT_TRUE(build(ListKind::Hinges, store).lines.empty());
}

TEST_F(ListFixture, RemovedComponentsTellNodalFromGlobal) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  for (int i = 0; i < 3; ++i) b.node(i, 0, 0);
  ModelStore store = open(b);
  TNodalSystemRec system;
  system.node = 1;
  system.kind = 3;
  store.setNodalSystems({system});
  TRemovedDofRec first, second;
  first.node = 1;
  first.removed = {1, 0, 0, 0, 1, 0};
  second.node = 2;
  second.removed = {0, 0, 1, 0, 0, 0};
  boundary.RemovedDofs = {first, second};
  picked = {1, 2, 3};
  const BuiltList list = build(ListKind::RemovedDofs, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "X", "Z", "Yy"}));
  EXPECT_EQ(list.lines, (Lines{" 1 w - w", " 2 - G -", " 3 - - -"}));
  store.header.planeInXZ = 0;
  EXPECT_EQ(titlesOf(build(ListKind::RemovedDofs, store)), (Titles{"Nr", "X", "Y", "Zz"}));
}

TEST_F(ListFixture, DependentNodeRowStartsWithThePairsFirstNode) {
  JobBuilder b = job(ModelKind::SpaceFrame);
  for (int i = 0; i < 8; ++i) b.node(i, 0, 0);
  ModelStore store = open(b);
  store.header.showNumbers = 1;
  TDependentNodesRec a, c;
  a.nodeA = 2;
  a.nodeB = 5;
  a.common = {1, 0, 0, 0, 0, 0};
  c.nodeA = 7;
  c.nodeB = 8;
  c.common = {0, 0, 0, 0, 0, 1};
  boundary.DependentNodePairs = {a, c};
  picked = {5};
  const BuiltList list = build(ListKind::DependentNodes, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "NrZ", "X", "Zz"}));
  EXPECT_EQ(list.lines, Lines{" 2 5 * -"});
}

TSubsoilTypeRec subsoilType(std::string name, std::uint8_t number, float bedding) {
  TSubsoilTypeRec t;
  t.description = std::move(name);
  t.typeNumber = number;
  t.bedding = bedding;
  return t;
}

TEST_F(ListFixture, WinklerTypeAddsItsOptionLinesInOrder) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.header().subsoilKind = 3;
  TSubsoilTypeRec t = subsoilType("Grunt", 0, 20);
  t.oneSided = 1;
  t.upperLimit = 5;
  t.friction = 0.25f;
  b.append("TGR", t);
  ModelStore store = open(b);
  const BuiltList list = build(ListKind::SubsoilTypes, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "[MPa/m]", "Opis"}));
  EXPECT_EQ(list.lines, (Lines{" 1 20,00 Grunt", "Jednostronne", "Góra= 5 kPa", "Podłoże z tarciem", "mi= 0,25",
                               std::string(37, '-')}));
  EXPECT_EQ(listCaption(ListKind::SubsoilTypes, store), "Podłoże Winklera");
}

TEST_F(ListFixture, LayeredSubsoilsNumberTheirFirstLayerAndAreDashedApart) {
  JobBuilder b = job(ModelKind::Plate);
  b.header().subsoilKind = 1;
  b.append("TGR", subsoilType("a", 1, 10));
  b.append("TGR", subsoilType("b", 1, 20));
  b.append("TGR", subsoilType("c", 2, 30));
  ModelStore store = open(b);
  const BuiltList list = build(ListKind::SubsoilTypes, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "[MPa]", "ni", "[m]", "[kN/m^3]", "s/s", "wykop[m]", "Opis"}));
  ASSERT_EQ(list.lines.size(), 4u);
  EXPECT_EQ(list.lines[0].substr(0, 2), " 1");
  EXPECT_EQ(list.lines[1].substr(0, 2), "  ");
  EXPECT_EQ(list.lines[2], std::string(characterCount(list.lines[1]) + 10, '-'));
  EXPECT_EQ(list.lines[3].substr(0, 2), " 2");
  // s/s and wykop on the first layer only.
  EXPECT_EQ(characterCount(list.lines[1]), characterCount(list.lines[0]));
  EXPECT_NE(list.lines[0].find("0,00 0,00 a"), std::string::npos);
  EXPECT_NE(list.lines[1].find("         b"), std::string::npos);
}

TEST_F(ListFixture, ElementsOnSubsoilShowNumberOrStiffness) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.header().subsoilKind = 3;
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  b.bar(1, 2);
  b.append("TGR", subsoilType("g", 0, 12.5f));
  ModelStore store = open(b);
  TSubsoilElementRec e;
  e.bar = 1;
  e.subsoilType = 1;
  boundary.SubsoilElements = std::vector<TSubsoilElementRec>{e};
  picked = {1};
  EXPECT_EQ(build(ListKind::Subsoil, store).lines, Lines{" 1 12,50"});
  store.header.subsoilKind = 1;
  EXPECT_EQ(build(ListKind::Subsoil, store).lines, Lines{" 1 1"});
  store.header.subsoilKind = 4;
  EXPECT_TRUE(build(ListKind::Subsoil, store).lines.empty());
}

TEST_F(ListFixture, SectionsListNamesRightAlignedUnderALeftTitle) {
  JobBuilder b = job(ModelKind::PlaneTruss);
  b.section("IPE", 10, 100);
  b.section("HEB200", 78.1, 5696);
  ModelStore store = open(b);
  const BuiltList list = build(ListKind::Sections, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "Opis", "A[cm2]"}));
  EXPECT_EQ(list.lines, (Lines{" 1    IPE 10,00", " 2 HEB200 78,10"}));
  EXPECT_TRUE(list.sections[1].leftAligned);
}

TEST_F(ListFixture, MassesShowTheNodesEntry) {
  JobBuilder b = job(ModelKind::SpaceFrame);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  ModelStore store = open(b);
  scheme.ConcentratedMasses = {{2, 150}, {2, 250}};
  picked = {2, 1};
  // An empty cell is blanks.
  EXPECT_EQ(build(ListKind::Masses, store).lines, (Lines{" 1 250,00", " 2       "}));
}

}  // namespace
}  // namespace tarvo::test
