#include "vavez/core/calculation_model.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/solver_aux_files.h"

namespace tarvo::test {
namespace {

// A store held in memory only: the model needs no file but its inputs.
struct MemoryModel {
  explicit MemoryModel(ModelKind kind) : store(JobFiles(folder.path() / "JOB")) {
    store.header.modelKind = static_cast<std::uint8_t>(kind);
  }
  int node(double x, double y, double z) {
    return store.appendNode({x, y, z});
  }
  int bar(int a, int b, std::uint8_t code1 = 0, std::uint8_t code2 = 0) {
    TBarRec r;
    r.firstNode = a;
    r.secondNode = b;
    r.material = r.section = 1;
    r.firstEndCode = code1;
    r.secondEndCode = code2;
    return store.appendBar(r);
  }
  CalculationModel build() {
    auto m = BuildCalculationModel(store, inputs);
    EXPECT_TRUE(m.isOk()) << m.message();
    return m ? *m : CalculationModel{};
  }
  TempFolder folder;
  ModelStore store;
  CalculationModelInputs inputs;
};

THingeTypeRec hinge(float distance, std::initializer_list<int> released, HingeKind kind = HingeKind::Beam) {
  THingeTypeRec t;
  t.hingeKind = static_cast<std::uint8_t>(kind);
  t.distance = distance;
  t.stiffnessMultiplier = 0.5f;
  for (int j : released) t.releases[static_cast<std::size_t>(j)] = 1;
  return t;
}

TEST(CalculationModel, CoincidentHingeOfAPlaneFrameAddsOneNodeAndNoStub) {
  MemoryModel m(ModelKind::PlaneFrame);
  m.node(0, 0, 0);
  m.node(4, 0, 0);
  m.bar(1, 2, 0, 1);
  m.inputs.hingeTypes = {hinge(0, {5})};
  const CalculationModel model = m.build();

  ASSERT_EQ(model.nodes.size(), 3u);
  EXPECT_DOUBLE_EQ(model.nodes[2].x, 4.0);
  EXPECT_EQ(model.bars.size(), 1u);
  EXPECT_EQ(model.bars[0].secondNode, 3);
  EXPECT_TRUE(model.GeneratedNodalSystems.empty());
  ASSERT_TRUE(model.segmentStiffness.has_value());
  ASSERT_EQ(model.segmentStiffness->size(), 1u);
  EXPECT_EQ(model.segmentStiffness->at(0).aboutY, 0.0);
  ASSERT_EQ(model.NodeLinks.size(), 1u);
  EXPECT_EQ(model.NodeLinks[0].nodeA, 2);
  EXPECT_EQ(model.NodeLinks[0].nodeB, 3);
  // Plane frame: every freedom common but the released bending rotation.
  EXPECT_EQ(model.NodeLinks[0].common, (std::array<std::int8_t, 6>{1, 1, 1, 1, 0, 1}));
  // The model tables are copies: the store keeps its bar.
  EXPECT_EQ(m.store.BarTable()[0].secondNode, 2);
  EXPECT_EQ(m.store.NodeTable().size(), 2u);
}

TEST(CalculationModel, TwoHingedBarsAtASpaceFrameNodeGetOffsetNodesStubsAndNodeAxes) {
  MemoryModel m(ModelKind::SpaceFrame);
  m.node(0, 0, 0);
  m.node(2, 0, 0);
  m.node(2, 3, 0);
  m.bar(1, 2, 0, 1);
  m.bar(2, 3, 1, 0);
  m.inputs.hingeTypes = {hinge(0, {4, 5})};
  const CalculationModel model = m.build();

  // Each hinged end: two coincident nodes 0.01 m from node 2 and one stub.
  ASSERT_EQ(model.nodes.size(), 7u);
  EXPECT_NEAR(model.nodes[3].x, 1.99, 1e-12);
  EXPECT_NEAR(model.nodes[5].y, 0.01, 1e-12);
  for (int n = 4; n <= 7; ++n) EXPECT_EQ(model.HostNodes[static_cast<std::size_t>(n) - 1], 2) << n;
  ASSERT_EQ(model.bars.size(), 4u);
  EXPECT_EQ(model.bars[2].sourceBar, 1);
  EXPECT_EQ(model.bars[2].firstNode, 4);   // stub from the hinge node to node 2
  EXPECT_EQ(model.bars[2].secondNode, 2);
  EXPECT_EQ(model.bars[0].secondNode, 5);  // the shortened bar ends at the second hinge node
  EXPECT_EQ(model.segmentStiffness->at(2).aboutY, 0.5);
  EXPECT_EQ(model.segmentStiffness->at(3).aboutZ, 0.5);
  ASSERT_EQ(model.GeneratedNodalSystems.size(), 4u);
  EXPECT_EQ(model.GeneratedNodalSystems[0].node, 4);
  EXPECT_DOUBLE_EQ(model.GeneratedNodalSystems[0].axisPoint[0], 0.0);  // towards node 1
  EXPECT_NEAR(model.LengthRatios[0], 2.0 / 1.99, 1e-12);
}

TEST(CalculationModel, OffsetsAreCappedAtAQuarterOfTheUncutBar) {
  struct Case {
    const char* name;
    float hingeDistance;
    double zoneLength;
    double expectedCut;
  };
  for (const Case& c : {Case{"hinge 3 m on a 4 m bar", 3.0f, -1, 1.0}, Case{"end zone of length 0", -1, 0.0, 0.1},
                        Case{"end zone 0.5 m", -1, 0.5, 0.5}}) {
    MemoryModel m(ModelKind::SpaceFrame);
    m.node(0, 0, 0);
    m.node(4, 0, 0);
    if (c.hingeDistance >= 0) {
      m.bar(1, 2, 1, 0);
      m.inputs.hingeTypes = {hinge(c.hingeDistance, {3})};
    } else {
      m.bar(1, 2, 0, 101);
      m.inputs.endZones = {TBarEndRec{c.zoneLength, 0.3, 0.4}};
    }
    const CalculationModel model = m.build();
    const double x = c.hingeDistance >= 0 ? c.expectedCut : 4.0 - c.expectedCut;
    EXPECT_NEAR(model.nodes[2].x, x, 1e-12) << c.name;
    EXPECT_NEAR(model.LengthRatios[0], 4.0 / (4.0 - c.expectedCut), 1e-12) << c.name;
  }
}

TEST(CalculationModel, EndZoneStubCarriesTheZoneMultipliersAndNoLink) {
  MemoryModel m(ModelKind::SpaceFrame);
  m.node(0, 0, 0);
  m.node(3, 0, 0);
  m.bar(1, 2, 0, 101);
  m.inputs.endZones = {TBarEndRec{0.5, 0.3, 0.4}};
  const CalculationModel model = m.build();
  ASSERT_EQ(model.bars.size(), 2u);
  EXPECT_EQ(model.bars[1].firstNode, 3);  // the stub runs from the zone's end to node 2
  EXPECT_EQ(model.bars[1].secondNode, 2);
  EXPECT_EQ(model.bars[1].sourceBar, 1);
  EXPECT_EQ(model.bars[0].secondNode, 3);
  EXPECT_NEAR(model.nodes[2].x, 2.5, 1e-12);
  EXPECT_EQ(model.HostNodes[2], 2);
  EXPECT_TRUE(model.NodeLinks.empty());
  EXPECT_EQ(model.segmentStiffness->at(1).aboutY, 0.3);
  EXPECT_EQ(model.segmentStiffness->at(1).aboutZ, 0.4);
}

// The shear release of a plane-frame hinge acts across the bar: global Z
// for a horizontal bar, global X for a vertical one; an inclined bar gets
// auxiliary nodes with axes along the bar and the release in their Z.
TEST(CalculationModel, PlaneFrameShearReleaseActsAcrossTheBar) {
  struct Case {
    const char* name;
    TNodeRec far;
    std::array<std::int8_t, 6> common;
    std::size_t systems;
  };
  for (const Case& c : {Case{"horizontal", {3, 0, 0}, {1, 1, 0, 1, 1, 1}, 0},
                        Case{"vertical", {0, 0, 3}, {0, 1, 1, 1, 1, 1}, 0},
                        Case{"inclined", {3, 0, 4}, {1, 1, 0, 1, 1, 1}, 2}}) {
    MemoryModel m(ModelKind::PlaneFrame);
    m.node(0, 0, 0);
    m.node(c.far.x, c.far.y, c.far.z);
    m.bar(1, 2, 1, 0);
    m.inputs.hingeTypes = {hinge(0, {1})};
    const CalculationModel model = m.build();
    ASSERT_EQ(model.NodeLinks.size(), 1u) << c.name;
    EXPECT_EQ(model.NodeLinks[0].common, c.common) << c.name;
    ASSERT_EQ(model.GeneratedNodalSystems.size(), c.systems) << c.name;
    if (c.systems > 0) {
      const TNodalSystemRec& s = model.GeneratedNodalSystems[0];
      EXPECT_EQ(s.kind, static_cast<std::uint8_t>(NodalSystemKind::TwoPoints));
      EXPECT_EQ(s.node, 3);
      // Second point one metre along +Y from the far end: y' is global Y.
      EXPECT_DOUBLE_EQ(s.planePoint[1] - s.axisPoint[1], 1.0);
      EXPECT_EQ(model.nodes.size(), 4u) << "both hinge nodes are auxiliary";
    }
  }
}

// A grillage hinge node keeps the vertical as its z', so UZ, RX and RY, the
// grillage's freedoms, stay the vertical translation and the two horizontal
// rotations; a release about the bar's horizontal axis (z' or y' by its axis
// code) frees the node's bending rotation RY about its horizontal y'.
TEST(CalculationModel, GrillageHingeNodeKeepsTheVerticalAndFreesTheBendingRotation) {
  struct Case {
    const char* name;
    std::uint8_t axisCode;
    int released;  // the bar's component of the bending rotation
  };
  for (const Case& c : {Case{"y' vertical", 3, 5}, Case{"z' vertical", 0, 4}}) {
    MemoryModel m(ModelKind::Grillage);
    m.node(0, 0, 0);
    m.node(3, 4, 0);
    const int bar = m.bar(1, 2, 0, 1);
    m.store.editableBars()[static_cast<std::size_t>(bar) - 1].axisCode = c.axisCode;
    m.inputs.hingeTypes = {hinge(0, {c.released}, HingeKind::Defined)};
    const CalculationModel model = m.build();
    ASSERT_EQ(model.NodeLinks.size(), 1u) << c.name;
    EXPECT_EQ(model.NodeLinks[0].common, (std::array<std::int8_t, 6>{1, 1, 1, 1, 0, 1})) << c.name;
    ASSERT_EQ(model.GeneratedNodalSystems.size(), 2u) << c.name;
    for (const TNodalSystemRec& s : model.GeneratedNodalSystems) {
      // x' towards node 1, the second point a quarter turn left of it in plan.
      EXPECT_DOUBLE_EQ(s.axisPoint[0], 0.0) << c.name;
      EXPECT_DOUBLE_EQ(s.axisPoint[2], 0.0) << c.name;
      EXPECT_DOUBLE_EQ(s.planePoint[0] - s.axisPoint[0], 4.0) << c.name;
      EXPECT_DOUBLE_EQ(s.planePoint[1] - s.axisPoint[1], -3.0) << c.name;
      EXPECT_DOUBLE_EQ(s.planePoint[2], 0.0) << c.name;
    }
  }
}

TEST(CalculationModel, HingeCodeWithoutItsTypeIsAnError) {
  MemoryModel m(ModelKind::SpaceFrame);
  m.node(0, 0, 0);
  m.node(1, 0, 0);
  m.bar(1, 2, 0, 2);
  m.inputs.hingeTypes = {hinge(0, {3})};
  EXPECT_FALSE(BuildCalculationModel(m.store, m.inputs).isOk());
}

TEST(SolverAuxFiles, SwitchedOffBarReachesItsStubAndSchemesBeyondTheCountAreDropped) {
  MemoryModel m(ModelKind::SpaceFrame);
  for (int i = 0; i <= 7; ++i) m.node(i, 0, 0);
  for (int i = 1; i <= 7; ++i) m.bar(i, i + 1, 0, i == 7 ? 1 : 0);
  m.inputs.hingeTypes = {hinge(0.2f, {4})};
  m.store.header.schemeCount = 2;
  const CalculationModel model = m.build();
  SolverAuxInputs in;
  in.switchedBars = {{7, 2}, {3, 5}};
  FileSetCommit commit;
  TJobHeaderRec header = m.store.header;
  StageSolverAuxFiles(model, in, m.store.job, header, commit);
  const auto* zmc = commit.pending(m.store.job.path("ZMC"));
  ASSERT_NE(zmc, nullptr);
  const auto records = decodeRecords<TSwitchedBarRec>(*zmc);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].bar, 7);
  EXPECT_EQ(records[1].bar, 8);
  EXPECT_EQ(records[1].scheme, 2);
  // Node axes along the bar for both hinge nodes; no tensioning, so .MOS goes.
  ASSERT_NE(commit.pending(m.store.job.path("KIG")), nullptr);
  EXPECT_EQ(decodeRecords<TNodalSystemRec>(*commit.pending(m.store.job.path("KIG"))).size(), 2u);
  EXPECT_EQ(header.kigCount, 2);
  EXPECT_TRUE(commit.pending(m.store.job.path("MOS"))->empty());
  EXPECT_EQ(header.calcNodeCount, 10);
}

TLoadSchemeRec schemeWithNodeTemperatures(bool flagged) {
  TLoadSchemeRec s;
  s.setLoadKind(LoadKind::NodeTemperatures, flagged);
  return s;
}

// Node temperatures of a 3 m bar, 10 °C and 40 °C, carried to the nodes of
// its end zones by their place on the uncut bar.
TEST(SolverAuxFiles, NodeTemperaturesOfAuxiliaryNodesFollowTheUncutBar) {
  struct Case {
    const char* name;
    std::uint8_t code1;
    std::vector<std::pair<int, float>> expected;  // node, temperature
  };
  for (const Case& c : {Case{"zone at end 2", 0, {{1, 10}, {2, 40}, {3, 35}}},
                        Case{"zones at both ends", 101, {{1, 10}, {2, 40}, {3, 15}, {4, 35}}}}) {
    MemoryModel m(ModelKind::SpaceFrame);
    m.node(0, 0, 0);
    m.node(3, 0, 0);
    m.bar(1, 2, c.code1, 101);
    m.inputs.endZones = {TBarEndRec{0.5, 1, 1}};
    const CalculationModel model = m.build();
    SolverAuxInputs in;
    in.schemes = {schemeWithNodeTemperatures(true)};
    in.nodeTemperatures = {{1, 1, 10.0f}, {2, 1, 40.0f}};
    const auto temps = nodeTemperaturesOf(model, in);
    ASSERT_TRUE(temps.has_value());
    ASSERT_EQ(temps->size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < temps->size(); ++i) {
      EXPECT_EQ((*temps)[i].node, c.expected[i].first) << c.name;
      EXPECT_NEAR((*temps)[i].temperature1, c.expected[i].second, 1e-4) << c.name;
      EXPECT_EQ((*temps)[i].temperature1, (*temps)[i].temperature2) << c.name;
    }
  }
}

TEST(SolverAuxFiles, PairTemperaturesWithoutAFlaggedSchemeAreDeleted) {
  MemoryModel m(ModelKind::Solid);
  m.node(0, 0, 0);
  m.node(1, 0, 0);
  m.bar(1, 2);
  const CalculationModel model = m.build();
  SolverAuxInputs in;
  in.schemes = {schemeWithNodeTemperatures(false)};
  in.temperaturePairs = {{1, 1, 5.0f, 6.0f}};
  FileSetCommit commit;
  TJobHeaderRec header = m.store.header;
  StageSolverAuxFiles(model, in, m.store.job, header, commit);
  ASSERT_NE(commit.pending(m.store.job.path("TEO")), nullptr);
  EXPECT_TRUE(commit.pending(m.store.job.path("TEO"))->empty());
  EXPECT_TRUE(commit.pending(m.store.job.path("TEM"))->empty());
}

TEST(SolverAuxFiles, FreedomPatternPerModelKind) {
  const std::vector<std::pair<ModelKind, std::array<std::int32_t, 6>>> cases{
      {ModelKind::PlaneTruss, {0, -1, 0, -1, -1, -1}}, {ModelKind::SpaceTruss, {0, 0, 0, -1, -1, -1}},
      {ModelKind::StraightBeam, {0, 0, -1, -1, -1, 0}}, {ModelKind::PlaneFrame, {0, -1, 0, -1, 0, -1}},
      {ModelKind::Grillage, {-1, -1, 0, 0, 0, -1}},   {ModelKind::SpaceFrame, {0, 0, 0, 0, 0, 0}},
      {ModelKind::Axisymmetric, {0, 0, -1, -1, -1, -1}}, {ModelKind::Disc, {0, 0, -1, -1, -1, -1}},
      {ModelKind::Plate, {-1, -1, 0, 0, 0, -1}},      {ModelKind::Solid, {0, 0, 0, 0, 0, 0}}};
  for (const auto& [kind, pattern] : cases) EXPECT_EQ(dofPatternOf(kind).links, pattern) << static_cast<int>(kind);
}

}  // namespace
}  // namespace tarvo::test
