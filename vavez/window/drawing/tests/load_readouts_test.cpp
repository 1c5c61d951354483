// The read-outs of masses, loads, cables and boundary conditions.

#include "vavez/window/drawing/load_readouts.h"

#include <functional>

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

class Readouts : public LoadDrawingTest {
 protected:
  Readouts() { model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}}); }
  void mark(std::vector<std::int32_t> items) {
    for (std::int32_t i : items) state.readouts.ReadoutMarks.push_back({i, 0, {}});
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
    state.readouts.ReadoutMarks.clear();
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

}  // namespace
}  // namespace tarvo::test
