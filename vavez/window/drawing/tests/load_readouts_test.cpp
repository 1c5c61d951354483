// The read-outs of masses, loads, cables and boundary conditions.

#include "vavez/window/drawing/load_readouts.h"

#include <algorithm>
#include <functional>

#include "vavez/state/pick_dispatcher.h"
#include "vavez/window/drawing/load_layer_rows.h"

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

class Readouts : public LoadDrawingTest {
 protected:
  Readouts() { model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}}); }
  void mark(std::vector<std::int32_t> items) {
    for (std::int32_t i : items) state.pickData.ReadoutMarks.push_back({i, 0, {}});
  }
  std::vector<std::string> read(void (*routine)(DrawContext&)) {
    canvas = RecordingCanvas();
    DrawContext c = context();
    routine(c);
    return texts();
  }
  // How many label boxes were drawn.
  std::size_t boxes() const { return canvas.callsOf(Kind::Rectangle).size(); }
};

TEST_F(Readouts, MassesAndForcesGiveOneLabelPerRecord) {
  state.scheme.ConcentratedMasses = {{1, 10}, {1, 2.5f}, {2, 4}};
  mark({1});
  EXPECT_EQ(read(DrawMassReadout), (std::vector<std::string>{"M=10 kg", "M=2,5 kg"}));
  EXPECT_EQ(boxes(), 2u);
  TNodalForceRec f;
  f.node = 1, f.mz = 2.5f;
  state.scheme.SchemeNodalForces = {f};
  EXPECT_EQ(read(DrawNodalForceReadout), (std::vector<std::string>{"MZ=2,5 kNm"}));
}

struct LineLoadCase {
  const char* name;
  int modelKind;
  TLineLoadTypeRec type;
  float a, b;
  std::vector<std::string> lines;
};

TLineLoadTypeRec typeOf(std::uint8_t kind, std::array<float, 3> start, std::array<float, 3> end) {
  TLineLoadTypeRec t;
  t.kind = kind, t.startForce = start, t.endForce = end;
  return t;
}

TEST_F(Readouts, LineLoadLabelsFollowTheKindAndTheModel) {
  const std::vector<LineLoadCase> cases{
      {"wind in a plane frame", 4, typeOf(4, {1, 2, 3}, {1, 2, 3}), 1, 1,
       {"1.Wiatr", "px`=1kN/m", "py`=2kN/m", "pz`=3kN/m"}},
      {"wind in a grillage", 5, typeOf(4, {1, 2, 3}, {1, 2, 3}), 1, 1,
       {"1.Ciężar", "px`=1kN/m", "pZ=2kN/m", "pZ=3kN/m"}},
      {"varying weight, one label per end", 4, typeOf(1, {0, 0, 0}, {0, 0, 10}), 0, 0.5f,
       {"1.Ciężar", "pZ=0,0kN/m", "1.Ciężar", "pZ=5kN/m"}},
  };
  for (const LineLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.store.header.modelKind = static_cast<std::uint8_t>(c.modelKind);
    write(files::kTYL, {c.type});
    TLineLoadRec r;
    r.bar = 1, r.scheme = 1, r.type = 1, r.a = c.a, r.b = c.b;
    state.scheme.SchemeBeamLineLoads = {r};
    state.pickData.ReadoutMarks.clear();
    mark({1});
    EXPECT_EQ(read(DrawLineLoadReadout), c.lines);
  }
}

TEST_F(Readouts, PlateEdgeLoadReadAtItsSecondNodeUsesTheSecondPosition) {
  write(files::kTYL, {typeOf(5, {0, 0, 0}, {0, 0, 10})});
  TLineLoadRec r;
  r.bar = 1, r.edge = {1, 2}, r.scheme = 1, r.type = 1, r.a = 0.2f, r.b = 0.6f;
  state.scheme.SchemePlateLineLoads = {r};
  mark({2});
  EXPECT_EQ(read(DrawLineLoadReadout), (std::vector<std::string>{"1.Liniowe", "pZ=6kN/m"}));
}

TEST_F(Readouts, IncrementsInAStraightBeamEndPerMetreWhenTheHeaderSaysSo) {
  state.store.header.modelKind = 3;
  state.scheme.temperatureReadout = TemperatureReadoutKind::Increments;
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarTemperatureIncrements, true);
  TTemperatureIncrementRec r;
  r.bar = 1, r.scheme = 1, r.increment1 = 10, r.increment2 = 5;
  state.scheme.SchemeBeamIncrements = {r};
  mark({1});
  EXPECT_EQ(read(DrawTemperatureReadout), (std::vector<std::string>{"dTY=10°C", "dTz=5°C"}));
  state.store.header.temperatureGradient = 1;
  EXPECT_EQ(read(DrawTemperatureReadout), (std::vector<std::string>{"dTY=10°C/m", "dTz=5°C/m"}));
  // Started as "Odczyt temperatur", the same marks are nodes: node 1 has none.
  state.scheme.temperatureReadout = TemperatureReadoutKind::NodeTemperatures;
  EXPECT_TRUE(read(DrawTemperatureReadout).empty());
}

TEST_F(Readouts, EulerCableReadsTheSmallerCriticalForce) {
  // Bar 1 from x = 100 to x = 102 m.
  state.store.replaceGeometry({{100, 0, -100}, {102, 0, -100}, {300, 0, -100}}, state.store.BarTable());
  TBarRec bar = state.store.BarTable()[0];
  bar.kind = static_cast<std::uint8_t>(BarKind::CableEuler);
  bar.material = 1, bar.section = 1;
  state.store.replaceGeometry(state.store.NodeTable(), {bar, state.store.BarTable()[1]});
  TMaterialRec steel;
  steel.elasticModulus = 210000;
  TSectionRec section;
  section.inertiaY = 100, section.inertiaZ = 50;
  write(files::kMAT, {steel});
  write(files::kPRZ, {section});
  state.store.header.materialCount = state.store.header.sectionCount = 1;
  mark({1});
  // π² × 210000 × 50 / 2² × 1e-5 = 259.08 kN.
  EXPECT_EQ(read(DrawCableReadout), (std::vector<std::string>{"Skr=259,1kN"}));
}

TEST_F(Readouts, RemovedComponentsUseNodalNamesAtANodeWithASystem) {
  TRemovedDofRec r;
  r.node = 1, r.removed = {1, 1, 0, 0, 0, 1};
  state.boundary.RemovedDofs = {r};
  mark({1});
  EXPECT_EQ(read(DrawRemovedDofReadout), (std::vector<std::string>{"X/Y/Zz"}));
  TNodalSystemRec system;
  system.node = 1, system.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
  state.store.setNodalSystems({system});
  EXPECT_EQ(read(DrawRemovedDofReadout), (std::vector<std::string>{"x/y/zz"}));
}

struct SingleLabelCase {
  const char* name;
  std::function<void(EditorState&)> set;
  void (*routine)(DrawContext&);
  std::int32_t item;
  std::vector<std::string> lines;
};

TEST_F(Readouts, SingleLabelReadoutsTable) {
  const std::vector<SingleLabelCase> cases{
      {"shrinkage, only while the scheme holds it",
       [](EditorState& s) {
         s.scheme.SchemeBeamShrinkage = {{2, 1, 0.25f}};
         s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarShrinkage, true);
       },
       DrawShrinkageReadout, 2, {"0,25 %"}},
      {"shrinkage without the kind", [](EditorState& s) { s.scheme.SchemeBeamShrinkage = {{2, 1, 0.25f}}; },
       DrawShrinkageReadout, 2, {}},
      {"tensioning by a force",
       [](EditorState& s) {
         TTensioningRec r;
         r.bar = 1, r.kind = 1, r.value = 40;
         s.scheme.SchemeTensioning = {r};
       },
       DrawTensioningReadout, 1, {"40kN"}},
      {"tensioning by an elongation",
       [](EditorState& s) {
         TTensioningRec r;
         r.bar = 1, r.value = 3;
         s.scheme.SchemeTensioning = {r};
       },
       DrawTensioningReadout, 1, {"3mm"}},
      {"initial displacement",
       [](EditorState& s) {
         TInitialDisplacementRec r;
         r.node = 2, r.uz = -5, r.ry = 0.5f;
         s.scheme.SchemeInitialDisplacements = {r};
       },
       DrawDisplacementReadout, 2, {"Z=-5 mm", "Yy=0,5°"}},
      {"dependent nodes",
       [](EditorState& s) {
         TDependentNodesRec r;
         r.nodeA = 1, r.nodeB = 3, r.common = {1, 0, 1, 0, 0, 0};
         s.boundary.DependentNodePairs = {r};
       },
       DrawDependentNodeReadout, 3, {"X/Z"}},
      {"subsoil springs of a layered subsoil",
       [](EditorState& s) {
         (void)s.store.job.typed(files::kWGR).rewrite({TSubsoilSpringRec{}});
         s.boundary.NodeSpringStiffness = {0, 12.5};
       },
       DrawSubsoilReadout, 2, {"12,5MPa/m"}},
  };
  for (const SingleLabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.scheme = SchemeState{};
    state.boundary = BoundaryState{};
    state.pickData.ReadoutMarks.clear();
    c.set(state);
    mark({c.item});
    EXPECT_EQ(read(c.routine), c.lines);
  }
}

TEST_F(Readouts, SubsoilTypesRepeatingTheirNumberDescribeOneType) {
  auto type = [](std::uint8_t number, float bedding) {
    TSubsoilTypeRec t;
    t.typeNumber = number;
    t.bedding = bedding;
    return t;
  };
  write(files::kTGR, {type(1, 10), type(1, 11), type(2, 20)});
  TSubsoilElementRec element;
  element.bar = 2, element.subsoilType = 2;
  state.boundary.SubsoilElements = std::vector<TSubsoilElementRec>{element};
  state.store.header.subsoilKind = 3;
  mark({2});
  EXPECT_EQ(read(DrawSubsoilReadout), (std::vector<std::string>{"C=20MPa/m"}));
}

TEST(ReadoutRows, MatchTheDispatchersRowsAndRepaintThroughTheirSlots) {
  std::vector<std::string> ids;
  for (const ReadoutRow& row : loadReadoutRows()) ids.push_back(row.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"R4", "R6", "R9", "R10", "R11", "R12", "R13", "R14", "R15", "R16", "R17",
                                           "R18", "R19"}));
  test::TempFolder folder;
  EditorState state(JobFiles(folder.path(), "R"));
  int repaints = 0;
  registerLoadReadouts(state, [&] { ++repaints; });
  for (const ReadoutRow& row : loadReadoutRows()) {
    SCOPED_TRACE(row.id);
    const auto& readouts = dispatchTables().readouts;
    const auto same = std::find_if(readouts.begin(), readouts.end(),
                                   [&](const DispatchRow& r) { return std::string(r.id) == row.id; });
    ASSERT_NE(same, readouts.end());
    // The dispatcher's row tests this row's flag and no other.
    state.flags = {};
    EXPECT_FALSE(same->isOn(state));
    state.flags.*row.flag = true;
    EXPECT_TRUE(same->isOn(state));
    const int before = repaints;
    row.slot(state)();
    EXPECT_EQ(repaints, before + 1);
  }
}

}  // namespace
}  // namespace tarvo::test
