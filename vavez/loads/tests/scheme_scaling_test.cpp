/*
 * Checks that multiplying one kind of load changes that kind's values and leaves the others alone,
 * first on a scheme in memory and then on a job in files. The fixture writes a job, loads its
 * model and opens scheme 2. Scaling works on the open scheme, whose loads reach the job's files
 * when EndLoadEditing saves them. Line loads differ because a load holds the number of a shared
 * type: the scaled types go to TYL at once and the open scheme's loads are renumbered. The last
 * test takes a scaled scheme through saving, preparation and solving and compares the summed
 * forces.
 */
#include "vavez/loads/scheme_scaling.h"

#include <gtest/gtest.h>

#include <memory>

#include "jobfiles/bound_files.h"
#include "tests/support/editor_solved_job.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/load_distribution.h"
#include "vavez/loads/tests/recording_distribution_window.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo {
namespace {

using test::records;
using Recording = test::RecordingDistributionWindow;

// Every kind list holds one entry and a deleted one (key 0); the values
// are 1..n so a wrongly scaled field shows.
SchemeState filledScheme() {
  SchemeState s;
  // The first number is the key, zero in the deleted entry, and the last six are the components,
  // from px = 1 to mz = 6.
  s.SchemeNodalForces = {{3, 1, 1, 2, 3, 4, 5, 6}, {0, 1, 1, 1, 1, 1, 1, 1}};
  s.SchemeNodeTemperatures = {{2, 1, 10}};
  s.SchemeNodeTemperaturePairs = {{2, 1, 10, 20}};
  s.SchemeBeamIncrements = {{1, 1, 5, 7}, {0, 1, 1, 1}};
  // Same two values as the beam increment, so the different treatment of a plate's first value can
  // be seen side by side.
  s.SchemePlateIncrements = {{1, 1, 5, 7}};
  s.SchemeBeamShrinkage = {{1, 1, 0.5f}};
  s.SchemePlateShrinkage = {{2, 1, 0.25f}};
  TTensioningRec t;
  t.bar = 1, t.scheme = 1, t.value = 30;
  s.SchemeTensioning = {t};
  TInitialDisplacementRec d;
  d.node = 1, d.scheme = 1, d.ux = 1, d.uy = 2, d.uz = 3, d.rx = 4, d.ry = 5, d.rz = 6;
  s.SchemeInitialDisplacements = {d};
  return s;
}

TEST(SchemeScaling, EachKindMultipliesItsOwnFieldsOnly) {
  test::TempFolder folder;
  const JobFiles job(folder.path(), "JOB");
  const SchemeState original = filledScheme();
  for (ScaledKind kind : {ScaledKind::NodalForces, ScaledKind::NodeTemperatures, ScaledKind::TemperatureIncrements,
                          ScaledKind::Shrinkage, ScaledKind::Tensioning, ScaledKind::InitialDisplacements}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A fresh scheme for each kind keeps the factors of earlier rounds from piling up.
    SchemeState s = filledScheme();
    ASSERT_TRUE(scaleSchemeKind(job, s, kind, 2));
    EXPECT_TRUE(s.SchemeChanged);
    // Gives 2 for the kind being scaled and 1 for the rest, so one list of expectations covers
    // both change and no change. With NodalForces, mz must become 12 while the node temperature
    // stays 10.
    const auto k = [&](ScaledKind which) { return kind == which ? 2.0f : 1.0f; };
    const float f = k(ScaledKind::NodalForces);
    EXPECT_FLOAT_EQ(s.SchemeNodalForces[0].px, 1 * f);
    EXPECT_FLOAT_EQ(s.SchemeNodalForces[0].mz, 6 * f);
    EXPECT_FLOAT_EQ(s.SchemeNodalForces[1].pz, 1 * f);  // deleted entries too
    EXPECT_FLOAT_EQ(s.SchemeNodeTemperatures[0].temperature, 10 * k(ScaledKind::NodeTemperatures));
    EXPECT_FLOAT_EQ(s.SchemeNodeTemperaturePairs[0].temperature2, 20 * k(ScaledKind::NodeTemperatures));
    // When increments are scaled, the beam goes from 5 and 7 to 10 and 14, the plate from 5 and 7
    // to 5 and 14.
    const float dt = k(ScaledKind::TemperatureIncrements);
    EXPECT_FLOAT_EQ(s.SchemeBeamIncrements[0].increment1, 5 * dt);
    EXPECT_FLOAT_EQ(s.SchemeBeamIncrements[0].increment2, 7 * dt);
    EXPECT_FLOAT_EQ(s.SchemePlateIncrements[0].increment1, 5);  // a plate's first value stays
    EXPECT_FLOAT_EQ(s.SchemePlateIncrements[0].increment2, 7 * dt);
    EXPECT_FLOAT_EQ(s.SchemeBeamShrinkage[0].strain, 0.5f * k(ScaledKind::Shrinkage));
    EXPECT_FLOAT_EQ(s.SchemePlateShrinkage[0].strain, 0.25f * k(ScaledKind::Shrinkage));
    EXPECT_FLOAT_EQ(s.SchemeTensioning[0].value, 30 * k(ScaledKind::Tensioning));
    EXPECT_FLOAT_EQ(s.SchemeInitialDisplacements[0].ux, 1 * k(ScaledKind::InitialDisplacements));
    EXPECT_FLOAT_EQ(s.SchemeInitialDisplacements[0].rz, 6 * k(ScaledKind::InitialDisplacements));
  }
  // These kinds keep their values in the scheme's own records, so scaling them must not create a
  // file of line load types.
  EXPECT_FALSE(job.exists("TYL"));
}

// Two schemes share type 1; scheme 2's two bars are scaled.
class LineLoadScaling : public ::testing::Test {
 protected:
  // The order matters: the job must be written before its header and model can be read, and the
  // model loaded before a scheme is opened. The closing assertion makes sure scheme 2 really holds
  // two line loads, without which the tests would have nothing to scale.
  void SetUp() override {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    for (int i = 0; i < 4; ++i) b.node(i, 0, 0);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    b.scheme("A");
    b.scheme("B");
    TLineLoadTypeRec t;
    t.name = "q";
    t.kind = TLineLoadTypeRec::kPerLength;
    // Start and end values differ, for forces and for moments, so a field that is skipped or taken
    // from the wrong end shows.
    t.startForce = {1, 0, -2};
    t.endForce = {1, 0, -3};
    t.startMoment = {0.5f, 0, 0};
    t.endMoment = {0.25f, 0, 0};
    b.lineLoadType(t);
    // The arguments are scheme, bar and type: bar 1 in scheme 1, bars 2 and 3 in scheme 2, all of
    // type 1.
    b.barLineLoad(1, 1, 1);
    b.barLineLoad(2, 2, 1);
    b.barLineLoad(2, 3, 1);
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    // The window was built with the address of raw before any state existed, so raw must be set
    // before a command uses the window.
    raw = state.get();
    state->store.header = test::headerOf(job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    auto sc = SchemeContext{*state, window, ui};
    SelectScheme(sc, 2, false);
    ASSERT_EQ(state->scheme.SchemeBeamLineLoads.size(), 2u);
  }
  const JobFiles& job() const { return state->store.job; }
  // An empty factor stands for a cancelled question. The answer has to be in place before the
  // call, which asks for it. The memory outlives the context, so a later call can offer the factor
  // used before.
  void scale(std::optional<double> factor, int code = 2) {
    dialogs.answer = factor;
    DistributionContext c{*state, memory, window, dialogs, ui};
    ScaleSchemeLoads(c, code);
  }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  test::RecordingLoadWindow window{&raw};
  Recording dialogs;
  DistributionMemory memory;
};

TEST_F(LineLoadScaling, ScaledTypesAreCopiesSoOtherSchemesKeepTheirs) {
  // The first run copies type 1 into type 2 with doubled values, the second copies type 2 into
  // type 3, so a start force of -2 becomes -4 and then -8.
  scale(2);
  scale(2);
  const auto types = records<TLineLoadTypeRec>(job(), "TYL");
  // One new type per run, not per load: both bars share a type before scaling and share its copy
  // afterwards, which gives 1 + 1 + 1.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].name, "q");
  EXPECT_FLOAT_EQ(types[0].endForce[2], -3);
  for (std::size_t k : {1u, 2u}) {
    SCOPED_TRACE(k);
    const float f = k == 1 ? 2.0f : 4.0f;
    EXPECT_EQ(types[k].name, "Skalowana");
    EXPECT_EQ(types[k].kind, TLineLoadTypeRec::kPerLength);
    EXPECT_FLOAT_EQ(types[k].startForce[0], 1 * f);
    EXPECT_FLOAT_EQ(types[k].startForce[2], -2 * f);
    EXPECT_FLOAT_EQ(types[k].endForce[2], -3 * f);
    EXPECT_FLOAT_EQ(types[k].startMoment[0], 0.5f * f);
    EXPECT_FLOAT_EQ(types[k].endMoment[0], 0.25f * f);
  }
  // Type numbers count from 1, so type 3 is types[2], the copy with the factor 4.
  for (const TLineLoadRec& l : state->scheme.SchemeBeamLineLoads) EXPECT_EQ(l.type, 3);
  EXPECT_TRUE(state->scheme.SchemeChanged);
  // The second question offers 2, the factor accepted in the first run.
  EXPECT_EQ(dialogs.asked, (std::vector<std::pair<std::string, double>>{{"obciążenia", 1}, {"obciążenia", 2}}));
  auto sc = SchemeContext{*state, window, ui};
  ASSERT_TRUE(EndLoadEditing(sc));
  // After the save, scheme 1 still refers to the untouched type 1, and scheme 2 to type 3.
  for (const TLineLoadRec& l : records<TLineLoadRec>(job(), "LIB")) EXPECT_EQ(l.type, l.scheme == 1 ? 1 : 3);
}

TEST_F(LineLoadScaling, ZeroIsRefusedAndCancelOffersOneNextTime) {
  const auto before = test::folderContents(folder.path());
  const auto loads = state->scheme.SchemeBeamLineLoads;
  // Zero is refused before anything is copied: TYL keeps its single type and the scheme is not
  // marked as changed.
  scale(0);
  EXPECT_EQ(ui.messages().back().title, "UWAGA");
  EXPECT_EQ(ui.messages().back().text, "Mnożnik nie może być zerem");
  EXPECT_EQ(test::records<TLineLoadTypeRec>(job(), "TYL").size(), 1u);
  EXPECT_FALSE(state->scheme.SchemeChanged);
  scale(std::nullopt, 5);  // cancelled
  scale(std::nullopt, 6);
  // The codes 2, 5 and 6 select the wording of the question. The offer is 1 in all three, so
  // neither the refused zero nor the cancelled question left a factor behind.
  EXPECT_EQ(dialogs.asked, (std::vector<std::pair<std::string, double>>{
                               {"obciążenia", 1}, {"przyrostu T", 1}, {"skurczu", 1}}));
  EXPECT_EQ(state->scheme.SchemeBeamLineLoads[0].type, loads[0].type);
  EXPECT_FALSE(state->scheme.SchemeChanged);
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 1u);
}

TEST_F(LineLoadScaling, AFailedTypeWriteChangesNothing) {
  const auto loads = state->scheme.SchemeBeamLineLoads;
  {
    // The failing file system is confined to this block, so the checks below read the job through
    // the usual one.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("TYL"));
    scale(3);
  }
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 1u);
  // The loads must keep their old type number when the new type cannot be written, or they would
  // refer to a type that TYL does not hold.
  EXPECT_EQ(state->scheme.SchemeBeamLineLoads[0].type, loads[0].type);
  EXPECT_FALSE(state->scheme.SchemeChanged);
}

// The solver applies the scaled scheme k times: a 2 kN/m load on a 5 m
// beam in both schemes, scheme 2 scaled by 3.
TEST(SchemeScaling, SolverAppliesTheScaledLoad) {
  test::TempFolder folder;
  JobBuilder b(folder.path(), "BELKA", ModelKind::PlaneFrame);
  // The load has a Z component alone, so the frame is laid in the XZ plane, where that load acts.
  b.header().planeInXZ = 1;
  b.node(0, 0, 0);
  b.node(5, 0, 0);
  b.bar(1, 2);
  b.material();
  b.section("IPE", 50, 3000);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(2, {1, 1, 1, 1, 1, 1});
  b.scheme("A");
  b.scheme("B");
  b.lineLoadType("q", 0, 0, -2);
  b.barLineLoad(1, 1, 1);
  b.barLineLoad(2, 1, 1);
  ASSERT_TRUE(b.write());
  ScriptedUserInterface ui;
  EditorState* raw = nullptr;
  EditorState state(JobFiles(folder.path(), "BELKA"));
  raw = &state;
  state.store.header = test::headerOf(state.store.job);
  ASSERT_TRUE(LoadJobModel(state.store, ui));
  test::RecordingLoadWindow window{&raw};
  Recording dialogs;
  DistributionMemory memory;
  SchemeContext sc{state, window, ui};
  SelectScheme(sc, 2, false);
  dialogs.answer = 3;
  DistributionContext c{state, memory, window, dialogs, ui};
  ScaleSchemeLoads(c, 2);
  // The solver works from the job's files, so the scaled scheme has to be saved before it is
  // solved.
  ASSERT_TRUE(EndLoadEditing(sc));
  ASSERT_EQ(test::prepareAndSolve(state.store.job).end, RunEnd::Computed);
  const auto sums = records<TLoadSumRec>(state.store.job, "SUM");
  ASSERT_EQ(sums.size(), 2u);
  // Scheme 1 sums to -2 * 5 = -10 kN and scheme 2 to three times that, -30 kN, which also shows
  // that scaling left scheme 1 alone.
  EXPECT_NEAR(sums[0].forces[2], -2 * 5, 1e-4);
  EXPECT_NEAR(sums[1].forces[2], -3 * 2 * 5, 1e-4);
}

}  // namespace
}  // namespace tarvo
