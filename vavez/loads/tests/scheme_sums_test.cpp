// The load sums of a scheme against values derived by hand, and the prompt
// line that shows them.

#include "vavez/loads/scheme_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/force_commands.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo {
namespace {

// A job of the test's nodes and bars, one scheme; the scheme's record and
// lists are set by the test as an open scheme holds them.
struct SumCase {
  const char* name;
  // Adds to the job before it is written, while open changes the state after the model is loaded.
  // Loads set by open therefore exist in memory alone.
  std::function<void(JobBuilder&)> build;
  std::function<void(EditorState&)> open;
  // Forces along X, Y and Z in kN, then moments about X, Y and Z in kNm.
  LoadTotals expected;
};

// Gravity is a multiple of the normal weight, not an acceleration: -1 is the full weight acting
// downwards.
TLoadSchemeRec withGravity(float gz) {
  TLoadSchemeRec r;
  r.gravity = {0, 0, gz};
  return r;
}

// The unit weight is in kN/m³; 78.5 over 10 cm² gives 0.0785 kN per metre of bar.
TMaterialRec material(float unitWeight) {
  TMaterialRec m;
  m.name = "M";
  m.unitWeight = unitWeight;
  return m;
}

// The scheme number is left at its default, as the record goes straight into the open scheme's
// list.
TNodalForceRec force(std::int32_t node, ForceValues v) {
  TNodalForceRec f;
  f.node = node;
  setValues(f, v);
  return f;
}

// The factors a and b place the load at the bar's two ends between the type's start value (0) and
// end value (1). For a uniform type they make no difference, so most cases leave them out.
TLineLoadRec onBar(std::int32_t bar, std::int32_t type, float a = 1, float b = 1) {
  TLineLoadRec l;
  l.bar = bar, l.type = type, l.a = a, l.b = b;
  return l;
}

class SchemeSums : public ::testing::Test {
 protected:
  // Can be called repeatedly in one test: each call starts a new folder and a new state, so no
  // file or load passes from one case to the next. CurrentScheme is set directly instead of
  // opening the scheme by command, which leaves its record and lists for the test to fill.
  void load(const std::function<void(JobBuilder&)>& build) {
    folder = std::make_unique<test::TempFolder>();
    JobBuilder b(folder->path(), "JOB", ModelKind::SpaceFrame);
    b.scheme("S");
    build(b);
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(JobFiles(folder->path(), "JOB"));
    state->store.header = test::headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    state->data.CurrentScheme = 1;
    // Has to follow each new state, or the window would go on pointing at the one just destroyed.
    raw = state.get();
  }
  ForceContext context() { return {*state, window, window, ui}; }

  std::unique_ptr<test::TempFolder> folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  test::RecordingLoadWindow window{&raw};
};

// The square of the angular speed, (2π * 60 / 60)² or about 39.48 1/s²; a mass m at radius r pulls
// outwards with m * r times this.
constexpr double kOmega2 = 4 * std::numbers::pi * std::numbers::pi;  // 60 rev/min

TEST_F(SchemeSums, CasesDerivedByHand) {
  // Returns a step that builds one bar between two nodes, so a case can use it as it is or call it
  // first and add more. The values are captured by copy because the step runs after this call has
  // returned. With gamma left at 0 the bar weighs nothing.
  const auto bar = [](double x1, double y1, double z1, double x2, double y2, double z2, float gamma = 0) {
    return [=](JobBuilder& b) {
      b.material(material(gamma));
      b.section("S", 10, 100);  // 10 cm²
      // Created in its own statement so that it becomes node 1: the order in which arguments are
      // evaluated is not fixed.
      const int first = b.node(x1, y1, z1);
      b.bar(first, b.node(x2, y2, z2));
    };
  };
  const SumCase cases[] = {
      {"a moment far from the origin has no lever arm", bar(1000, 0, 0, 1004, 0, 0),
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
         // Node 2 lies at x = 1004, yet the sum must be the plain 10 kNm.
         s.scheme.SchemeNodalForces = {force(2, {0, 0, 0, 0, 0, 10})};
       },
       {0, 0, 0, 0, 0, 10}},
      {"a force in a nodal system turned 90 degrees about Z",
       [bar](JobBuilder& b) {
         bar(0, 0, 0, 4, 0, 0)(b);
         TNodalSystemRec turned;
         turned.node = 2;
         turned.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
         // The node's own X axis now points along global Y, so the 5 kN given as PX must be
         // counted as PY. The zero force on node 1 adds nothing.
         turned.angleZ = 90;
         b.append("KIW", turned);
       },
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
         s.scheme.SchemeNodalForces = {force(2, {5, 0, 0, 0, 0, 0}), force(1, {0, 0, 0, 0, 0, 0})};
       },
       {0, 5, 0, 0, 0, 0}},
      {"a force on a node of no active bar is skipped", bar(0, 0, 0, 4, 0, 0),
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
         s.scheme.SchemeNodalForces = {force(2, {0, 0, -3, 0, 0, 0})};
         // Entry 0 stands for bar 1. It is the one bar at node 2, so the -3 kN there has nothing
         // to act on and is left out.
         s.data.BarSwitchedOffInScheme = {1};
       },
       {}},
      {"snow on an inclined bar by its horizontal projection",
       [bar](JobBuilder& b) {
         bar(0, 0, 0, 4, 0, 3)(b);
         TLineLoadTypeRec snow;
         snow.name = "snieg";
         // The bar is 5 m long but covers 4 m in plan, so -1 kN/m gives -4 kN and not -5.
         snow.kind = TLineLoadTypeRec::kPerProjectedLength;
         snow.startForce = snow.endForce = {0, 0, -1};
         b.lineLoadType(snow);
       },
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, true);
         s.scheme.SchemeBeamLineLoads = {onBar(1, 1)};
       },
       {0, 0, -4, 0, 0, 0}},
      {"a varying weight load between the position factors",
       [bar](JobBuilder& b) {
         bar(0, 0, 0, 3, 0, 0)(b);
         TLineLoadTypeRec q;
         q.name = "q";
         q.kind = TLineLoadTypeRec::kPerLength;
         q.startForce = {0, 0, 2};
         q.endForce = {0, 0, 6};
         b.lineLoadType(q);
       },
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, true);
         // The load starts halfway between 2 and 6, at 4, and ends at 6. Its mean of 5 over 3 m
         // gives 15 kN.
         s.scheme.SchemeBeamLineLoads = {onBar(1, 1, 0.5f, 1)};
       },
       {0, 0, 5 * 3, 0, 0, 0}},
      {"a section's mass per metre wins over the material",
       [](JobBuilder& b) {
         b.material(material(78.5f));
         TSectionRec p;
         p.name = "m";
         p.area = 10;
         // 50 kg/m gives 0.4905 kN/m, or 1.962 kN over 4 m. The material would give 0.0785 kN/m,
         // so the two sources cannot be confused.
         p.furtherConstant160 = 50;  // kg/m
         b.section(p);
         const int first = b.node(0, 0, 0);
         b.bar(first, b.node(4, 0, 0));
       },
       [](EditorState& s) { s.scheme.CurrentSchemeRecord = withGravity(-1); }, {0, 0, -4 * 50 * 9.81 / 1000, 0, 0, 0}},
      {"self weight is gamma times area times length", bar(0, 0, 0, 0, 0, 4, 78.5f),
       [](EditorState& s) { s.scheme.CurrentSchemeRecord = withGravity(-1); }, {0, 0, -78.5 * 10e-4 * 4, 0, 0, 0}},
      {"a switched-off bar has no weight", bar(0, 0, 0, 0, 0, 4, 78.5f),
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord = withGravity(-1);
         s.data.BarSwitchedOffInScheme = {1};
       },
       {}},
      {"the weight of a mass with byte 209",
       [bar](JobBuilder& b) {
         bar(0, 0, 0, 4, 0, 0)(b);
         b.mass(2, 1000);
       },
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord = withGravity(-1);
         // With this set, the 1000 kg at node 2 count in the self weight as 1000 * 9.81 / 1000 =
         // 9.81 kN.
         s.scheme.CurrentSchemeRecord.addMassWeight = 1;
       },
       {0, 0, -9.81, 0, 0, 0}},
      {"two equal masses symmetric about the axis point cancel",
       [bar](JobBuilder& b) {
         bar(0, 0, 0, 4, 0, 0)(b);
         b.mass(1, 1000);
         b.mass(2, 1000);
       },
       [](EditorState& s) {
         TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
         r.rotationSpeed = 60;
         r.rotationAxisPointCount = 1;
         // The axis point lies midway between the nodes, so the masses pull with equal force
         // towards opposite ends.
         r.rotationAxisPoint1 = {2, 0, 0};
       },
       {}},
      {"a node mass in kg at 60 rev/min",
       [bar](JobBuilder& b) {
         bar(0, 0, 0, 2, 0, 0)(b);
         b.mass(2, 1000);
       },
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.rotationSpeed = 60;
         // The axis point keeps its default, and the mass sits 2 m from it along X: 39.48 * 2 * 1
         // t is about 78.96 kN.
         s.scheme.CurrentSchemeRecord.rotationAxisPointCount = 1;
       },
       {kOmega2 * 2 * 1000 / 1000, 0, 0, 0, 0, 0}},
      {"a switched-off bar still turns with the rotation", bar(2, 0, 0, 4, 0, 0, 78.5f),
       [](EditorState& s) {
         s.scheme.CurrentSchemeRecord.rotationSpeed = 60;
         s.scheme.CurrentSchemeRecord.rotationAxisPointCount = 1;
         // Unlike self weight, the rotation still counts a switched-off bar: 0.016 t in all, 0.008
         // t at each end, about 1.895 kN together.
         s.data.BarSwitchedOffInScheme = {1};
       },
       // Half the bar's mass at each end, at radii 2 and 4.
       {kOmega2 * (2 * 78.5 / 9.81 * 10e-4) / 2 * (2 + 4), 0, 0, 0, 0, 0}},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.build);
    c.open(*state);
    const LoadTotals totals = SumSchemeLoads(*state, ui);
    // The tolerance grows with the expected value but never falls below 1e-4, so totals of zero
    // are checked too.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(totals[i], c.expected[i], 1e-4 * (1 + std::fabs(c.expected[i])));
    EXPECT_FALSE(state->scheme.LoadSumsStopped);
  }
}

TEST_F(SchemeSums, UnreadableTaperedSectionGivesNoTotals) {
  load([](JobBuilder& b) {
    b.material(material(78.5f));
    TSectionRec p;
    p.name = "zbieżny";
    p.area = 10;
    // A varying section needs its own data to be weighed, and the bar refers to it through a taper
    // point. The sum cannot read that data and names JOB.001 in its message.
    p.varying = 1;
    p.slope = 5;
    b.section(p);
    TDirectionPointRec point;
    b.append("KIZ", point);
    TBarRec bar;
    bar.firstNode = b.node(0, 0, 0);
    bar.secondNode = b.node(4, 0, 0);
    bar.material = 1, bar.section = 1, bar.taperPoint = 1;
    b.bar(bar);
  });
  state->scheme.CurrentSchemeRecord = withGravity(-1);
  // One bar that cannot be weighed makes all six totals zero and sets LoadSumsStopped, so the
  // caller can tell this from a scheme without loads.
  EXPECT_EQ(SumSchemeLoads(*state, ui), LoadTotals{});
  EXPECT_TRUE(state->scheme.LoadSumsStopped);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].text.find("JOB.001"), std::string::npos) << ui.messages()[0].text;

  // The prompt shows no partial totals.
  ForceContext c = context();
  // The stop flag outweighs the totals passed in: the scheme still counts as having loads, but -3
  // kN is not shown.
  EXPECT_TRUE(ShowSchemeLoadSums(c, {0, 0, -3, 0, 0, 0}));
  EXPECT_EQ(state->pick.CurrentPrompt, "");
}

// The list of sums walks every scheme while another may be open: each is
// summed with the bars it switches off itself.
TEST_F(SchemeSums, EachSchemeWeighsWithoutItsOwnSwitchedOffBars) {
  load([](JobBuilder& b) {
    b.scheme("Drugi");
    b.material(material(78.5f));
    b.section("S", 10, 100);  // 10 cm²
    const int first = b.node(0, 0, 0);
    // Bar 1 is 4 m long and bar 2 is 3 m, so the sum tells which of them was left out.
    b.bar(first, b.node(0, 0, 4));
    b.bar(first, b.node(3, 0, 0));
    TSwitchedBarRec off;
    off.bar = 1;
    // Scheme 2 switches off bar 1 in the job's file, whereas scheme 1's list is set below in the
    // state alone.
    b.load(kSwitchedBarFile, 2, off);
  });
  state->data.BarSwitchedOffInScheme = {0, 1};  // the open scheme 1 switches off bar 2
  state->scheme.CurrentSchemeRecord = withGravity(-1);
  const double gammaA = 78.5 * 10e-4;
  // Scheme 2 keeps the 3 m bar, -0.2355 kN, and scheme 1 the 4 m bar, -0.314 kN.
  EXPECT_NEAR(SumLoadsOfScheme(*state, ui, 2)[2], -gammaA * 3, 1e-9);
  EXPECT_NEAR(SumLoadsOfScheme(*state, ui, 1)[2], -gammaA * 4, 1e-9);
  // Summing scheme 2 needs other switched-off bars for a while; the open scheme must have its own
  // list back afterwards.
  EXPECT_EQ(state->data.BarSwitchedOffInScheme, (std::vector<std::uint8_t>{0, 1}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SchemeSums, UnreadableTypesAreReportedOnceAtTheEnd) {
  load([](JobBuilder& b) {
    b.material(material(0));
    b.section("S", 10, 100);
    const int first = b.node(0, 0, 0);
    b.bar(first, b.node(4, 0, 0));
    b.lineLoadType("q", 0, 0, -1);
  });
  TLoadSchemeRec& r = state->scheme.CurrentSchemeRecord;
  r.setLoadKind(LoadKind::BarLineLoads, true);
  // Type 1 exists and type 7 does not. The sum carries on past the bad load and keeps the -4 kN of
  // the good one, unlike the tapered section, which stops it.
  state->scheme.SchemeBeamLineLoads = {onBar(1, 1), onBar(1, 7)};
  EXPECT_DOUBLE_EQ(SumSchemeLoads(*state, ui)[2], -4);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Błędy w opisie obciążenia");
}

TEST(SchemeSumsPrompt, TotalsAboveTheMinimumNumber) {
  NumberFormat format;
  // With this setting numbers appear without trailing zeros, such as 2 and 0,25.
  format.decimals = -1;
  const struct {
    LoadTotals totals;
    const char* prompt;
  } rows[] = {
      {{0, 0, -12.5, 0, 0, 3}, "Sumy: PZ=-12,5kN/MZ=3kNm"},
      {{1e-9, 2, 0, 0.25, 0, 0}, "Sumy: PY=2kN/MX=0,25kNm"},
      {{1e-9, 0, 0, 0, 0, 0}, "Sumy: "},
      {{}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.prompt);
    // A total of 1e-9 is below the minimum and is left out, but since it is not exactly zero the
    // heading stays. Six exact zeros give an empty line.
    EXPECT_EQ(loadSumsPrompt(row.totals, 1e-6f, format), row.prompt);
  }
}

// The sums take the prompt line without the selection tool's name.
TEST_F(SchemeSums, SumsShowWithoutTheToolName) {
  load([](JobBuilder& b) {
    const int first = b.node(0, 0, 0);
    b.bar(first, b.node(1, 0, 0));
  });
  ForceContext c = context();
  state->pending.PromptShown = true;
  state->scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  EXPECT_TRUE(ShowSchemeLoadSums(c, {0, 0, -3, 0, 0, 0}));
  // Finding the text at position 0 is a test for a prefix, which leaves open how the number's
  // decimals are written.
  EXPECT_EQ(state->pick.CurrentPrompt.rfind("Sumy: PZ=-3", 0), 0u) << state->pick.CurrentPrompt;
  EXPECT_FALSE(state->pending.PromptShown);
}

TEST_F(SchemeSums, TemperaturesAloneClearThePromptWithoutBeingEmpty) {
  load([](JobBuilder& b) {
    const int first = b.node(0, 0, 0);
    b.bar(first, b.node(1, 0, 0));
  });
  ForceContext c = context();
  state->pick.CurrentPrompt = "stary";
  state->scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodeTemperatures, true);
  EXPECT_EQ(SumSchemeLoads(*state, ui), LoadTotals{});
  // The scheme does hold a kind of load, though one without forces, so it is not empty and the old
  // prompt is cleared.
  EXPECT_TRUE(ShowSchemeLoadSums(c, {}));
  EXPECT_FALSE(state->scheme.ShownSchemeEmpty);
  EXPECT_EQ(state->pick.CurrentPrompt, "");

  state->scheme.CurrentSchemeRecord = TLoadSchemeRec{};
  state->pick.CurrentPrompt = "stary";
  // Without any kind of load the scheme is reported as empty, and the prompt is left as it was.
  EXPECT_FALSE(ShowSchemeLoadSums(c, {}));
  EXPECT_TRUE(state->scheme.ShownSchemeEmpty);
  EXPECT_EQ(state->pick.CurrentPrompt, "stary");
}

}  // namespace
}  // namespace tarvo
