// Lists of loads over tables filled directly, and the scheme sums read from
// the job's files with a stub for the summing service.

#include "jobfiles/scheme_kind_files.h"
#include "vavez/lists/tests/list_fixture.h"

namespace tarvo::test {
namespace {

using Lines = std::vector<std::string>;
using Titles = std::vector<std::string>;

TNodalForceRec force(std::int32_t node, float px, float pz) {
  TNodalForceRec f;
  f.node = node;
  f.px = px;
  f.pz = pz;
  return f;
}

TEST_F(ListFixture, NodalForcesShowUsedComponentsOfTheLastEntry) {
  JobBuilder b = job(ModelKind::SpaceFrame);
  ModelStore store = open(b);
  scheme.SchemeNodalForces = {force(1, 0, -10), force(2, 0, 5), force(3, 4, 0), force(2, 0, 7)};
  picked = {1, 2};
  const BuiltList list = build(ListKind::NodalForces, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "Z[kN]"}));  // node 3's PX is not listed
  EXPECT_EQ(list.lines, (Lines{" 1 -10,00", " 2   7,00"}));
}

TEST_F(ListFixture, InitialDisplacementsTakeComponentsOfTheWholeScheme) {
  JobBuilder b = job(ModelKind::SpaceFrame);
  ModelStore store = open(b);
  TInitialDisplacementRec listed, other;
  listed.node = 1;
  listed.uz = 2;
  other.node = 3;
  other.rx = 0.5f;
  scheme.SchemeInitialDisplacements = {listed, other};
  picked = {1};
  const BuiltList list = build(ListKind::Displacements, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "Z[mm]", "Xx[st]"}));
  EXPECT_EQ(list.lines, Lines{" 1 2,00  -"});  // "Xx[st]" widens its column to 3
}

TEST_F(ListFixture, SingleValueLoadLists) {
  JobBuilder b = job(ModelKind::Grillage);
  b.lineLoadType("Wiatr", 0, 0, -2);
  ModelStore store = open(b);
  TTensioningRec elongation, pull;
  elongation.bar = 1;
  elongation.value = 3;
  pull.bar = 2;
  pull.kind = TTensioningRec::kForce;
  pull.value = 40;
  scheme.SchemeTensioning = {elongation, pull};
  TTemperatureIncrementRec inc;
  inc.bar = 1;
  inc.increment1 = 3;
  inc.increment2 = 7;
  scheme.SchemeBeamIncrements = {inc};
  TLineLoadRec line;
  line.bar = 2;
  line.type = 1;
  scheme.SchemeBeamLineLoads = {line};
  picked = {1, 2};
  EXPECT_EQ(build(ListKind::Tensioning, store).lines, (Lines{" 1  3,00 mm", " 2 40,00 kN"}));
  // A grillage lists the second increment.
  const BuiltList increments = build(ListKind::Increments, store);
  EXPECT_EQ(titlesOf(increments), (Titles{"Nr", "°C"}));
  EXPECT_EQ(increments.lines[0], " 1 7,00");
  const BuiltList lines = build(ListKind::LineLoads, store);
  EXPECT_EQ(lines.lines, (Lines{" 1", " 2 Wiatr"}));
  EXPECT_TRUE(lines.sections[1].leftAligned);
  EXPECT_EQ(build(ListKind::LineLoadTypes, store).lines, Lines{" 1 Wiatr"});
}

TEST_F(ListFixture, PlateLineLoadsFindTheLastEdgeAtTheNode) {
  JobBuilder b = job(ModelKind::Plate);
  b.lineLoadType("A", 0, 0, -1);
  b.lineLoadType("B", 0, 0, -2);
  ModelStore store = open(b);
  TLineLoadRec first, skipped, last;
  first.edge = {4, 5};
  first.type = 1;
  skipped.edge = {0, 4};
  skipped.type = 1;
  last.edge = {5, 6};
  last.type = 2;
  scheme.SchemePlateLineLoads = {first, skipped, last};
  picked = {4, 5};
  EXPECT_EQ(build(ListKind::LineLoads, store).lines, (Lines{" 1 A", " 2 B"}));
}

TEST_F(ListFixture, SchemeSumsReadEachSchemeAndLeaveTheTablesAsTheLastSchemeDid) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  const int s1 = b.scheme("Stałe");
  const int s2 = b.scheme("Wiatr");
  b.nodalForce(s1, 1, 1, 0, -10);
  b.nodalForce(s1, 2, 1, 0, -10);
  b.nodalForce(s2, 2, 1, 0, -10);
  TMovingForceRec moving;
  moving.force = {0, 0, -100};
  b.load(kMovingForceFile, s2, moving);
  ModelStore store = open(b);
  // The stub sums from the tables it is given: PX = forces of the scheme,
  // PZ = 10 x its moving forces, MY = 0.5 + the scheme's number.
  sums = [this](std::int32_t k) {
    return std::array<double, 6>{static_cast<double>(scheme.SchemeNodalForces.size()), 0,
                                 10.0 * static_cast<double>(scheme.SchemeMovingForces.size()), 0, 0.5 + k, 0};
  };
  scheme.SchemeNodalForces = {force(9, 0, 1)};
  const BuiltList list = build(ListKind::SchemeSums, store);
  EXPECT_EQ(titlesOf(list), (Titles{"Nr", "X[kN]", "Z[kN]", "Yy[kNm]", "Opis"}));
  EXPECT_EQ(list.lines, (Lines{" 1 2,00  0,00 1,50 Stałe", " 2 1,00 10,00 2,50 Wiatr"}));
  EXPECT_TRUE(scheme.SchemeNodalForces.empty());
  EXPECT_EQ(scheme.SchemeMovingForces.size(), 1u);
  EXPECT_EQ(scheme.CurrentSchemeRecord.name, "Wiatr");
}

TEST_F(ListFixture, SchemeSumsThatStoppedShowNoTotals) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.nodalForce(b.scheme("Stałe"), 1, 1, 0, -10);
  b.nodalForce(b.scheme("Zbieżny"), 2, 1, 0, -10);
  ModelStore store = open(b);
  // The second scheme's section file cannot be read: the sums stop there.
  sums = [this](std::int32_t) {
    scheme.LoadSumsStopped = scheme.CurrentSchemeRecord.name == "Zbieżny";
    return std::array<double, 6>{1, 0, -10, 0, 0, 0};
  };
  const BuiltList list = build(ListKind::SchemeSums, store);
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_NE(list.lines[0].find("-10,00"), std::string::npos) << list.lines[0];
  EXPECT_EQ(list.lines[1].find(",00"), std::string::npos) << list.lines[1];
}

TEST_F(ListFixture, MovingAndFileForcesShareTheirColumns) {
  struct Case {
    ModelKind kind;
    std::uint8_t planeInXZ;
    Titles titles;
    std::string line;
  };
  const Case cases[] = {
      {ModelKind::SpaceFrame, 0, {"Nr", "PZ[kN]", "X[m]", "Y[m]", "Z[m]"}, " 1 -50,00 1,00 2,00 3,00"},
      {ModelKind::PlaneFrame, 1, {"Nr", "PZ[kN]", "X[m]", "Z[m]"}, " 1 -50,00 1,00 3,00"},
      {ModelKind::StraightBeam, 0, {"Nr", "PZ[kN]", "X[m]"}, " 1 -50,00 1,00"},
  };
  for (const Case& c : cases) {
    TempFolder own;
    JobBuilder b(own.path(), "JOB", c.kind);
    b.header().listDecimals = 2;
    b.header().planeInXZ = c.planeInXZ;
    ModelStore store = open(b);
    TMovingForceRec f;
    f.force = {0, 0, -50};
    f.point = {1, 2, 3};
    scheme.SchemeMovingForces = {TMovingForceRec{}, f};
    scheme.SchemeFieldForces = scheme.SchemeMovingForces;
    picked = {2};
    for (ListKind kind : {ListKind::MovingForces, ListKind::FieldForces}) {
      const BuiltList list = build(kind, store);
      EXPECT_EQ(titlesOf(list), c.titles);
      EXPECT_EQ(list.lines, Lines{c.line});
    }
  }
}

}  // namespace
}  // namespace tarvo::test
