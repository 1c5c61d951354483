// Schemes generated from a moving-load set stepped along a track, and the
// removal of every moving load.

#include "vavez/loads/moving_generation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/model_store.h"
#include "vavez/loads/moving_sets.h"

namespace tarvo {
namespace {

using test::records;

// A set of forces (Zs, Xs, Ys at Xr, Yr) with one track slot taken, as the
// dialog's "OK" leaves it.
TMovingLoadRec setOf(std::vector<std::array<double, 5>> forces, double step, bool straight = true) {
  TMovingLoadRec set;
  set.name = "Suwnica";
  set.kind = static_cast<std::uint8_t>(MovingLoadKind::UserDefined);
  set.recordNumber = 1;
  set.loadMultiplier = 1.2;
  set.dynamicMultiplier = 1.1;
  set.stepLength = step;
  set.pickTolerance = 0.01;
  for (std::size_t i = 0; i < forces.size(); ++i) {
    // A row gives the vertical force first, then the one along the travel. {100, 5, 0, 0, 0} is
    // 100 downwards and 5 forwards, and on a track along +X it ends up in a record as {5, 0,
    // -100}.
    set.forces[i] = {forces[i][0], forces[i][1], forces[i][2]};
    set.forcePositions[i] = {forces[i][3], forces[i][4]};
  }
  set.forceCount = static_cast<std::uint8_t>(forces.size());
  // Takes the slot but leaves its points at zero; generating the schemes fills them in. A failure
  // is reported with EXPECT because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(addTrack(set, straight));
  return set;
}

// A single force of 250 at the reference point, so a test can follow one number. The braking force
// of 10 is a percentage: the wagon test expects a tenth of each vertical load along the travel.
TMovingLoadRec railSet(double wagonLoad, double span, std::uint8_t loadClass) {
  TMovingLoadRec set = setOf({{250, 0, 0, 0, 0}}, 1);
  set.name = "Kolejowe";
  set.kind = static_cast<std::uint8_t>(MovingLoadKind::Rail);
  set.loadClass = loadClass;
  set.wagonLoad = wagonLoad;
  set.spanLength = span;
  set.brakingForce = 10;
  return set;
}

// Holds a job on disk and the store loaded from it. A test calls model() first, since the store is
// null until then, and may call it again to replace the job with another.
class MovingGeneration : public ::testing::Test {
 protected:
  // A job of the kind with the bars given by their end points.
  void model(ModelKind kind, const std::vector<std::pair<Vec3, Vec3>>& bars, int schemes = 0) {
    JobBuilder b(folder.path(), "JOB", kind);
    b.material();
    b.section("S", 10, 100);
    for (const auto& [a, e] : bars) b.bar(b.node(a.x, a.y, a.z), b.node(e.x, e.y, e.z));
    for (int n = 1; n <= schemes; ++n) b.scheme("S" + std::to_string(n));
    ASSERT_TRUE(b.write());
    // The store is filled from the written files, not from the builder, so the generator works on
    // what a job opened from disk would give.
    store = std::make_unique<ModelStore>(JobFiles(folder.path(), "JOB"));
    store->header = test::headerOf(store->job);
    ASSERT_TRUE(LoadJobModel(*store, ui));
  }
  const JobFiles& job() const { return store->job; }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<ModelStore> store;
};

// The distance is cut into the smallest whole number of equal steps not longer than the one asked
// for, and there is one position more than steps. 13.6 m at 1 m gives 14 steps of 0.971 m and 15
// positions; a distance of zero still gives one position.
TEST(TrackPositions, SpacingNeverAboveTheStep) {
  struct Case {
    double distance, step;
    std::int32_t count;
    double spacing;
  };
  for (const Case& c : {Case{13.6, 1, 15, 13.6 / 14}, Case{10, 2.5, 5, 2.5}, Case{0.5, 1, 2, 0.5},
                        Case{0, 1, 1, 0}}) {
    SCOPED_TRACE(c.distance);
    const TrackPositions p = trackPositions(c.distance, c.step);
    EXPECT_EQ(p.count, c.count);
    EXPECT_NEAR(p.spacing, c.spacing, 1e-12);
  }
}

// Ten metres at 2.5 m make five positions, at 0, 2.5, 5, 7.5 and 10. With two schemes already in
// the job they become schemes 3 to 7.
TEST_F(MovingGeneration, SingleForceStepsAlongAPlaneBeamOneSchemePerPosition) {
  model(ModelKind::PlaneFrame, {{{0, 0, 0}, {10, 0, 0}}}, 2);
  TMovingLoadRec set = setOf({{100, 5, 0, 0, 0}}, 2.5);
  auto added = generateMovingLoadSchemes(*store, set, {{0, 0, 0}, {10, 0, 0}}, true);
  ASSERT_TRUE(added) << added.message();
  EXPECT_EQ(added->added, 5);
  EXPECT_TRUE(added->offModel.empty());

  const auto forces = records<TMovingForceRec>(job(), "SRU");
  ASSERT_EQ(forces.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(forces[k].scheme, 3 + k);
    EXPECT_DOUBLE_EQ(forces[k].point[0], 2.5 * k);
    EXPECT_EQ(forces[k].force, (std::array<double, 3>{5, 0, -100}));
  }
  const auto war = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(war.size(), 7u);
  EXPECT_EQ(war[0].name, "S1");
  const TLoadSchemeRec& r = war[2];
  EXPECT_EQ(r.name, "Suwnica");
  EXPECT_TRUE(r.hasLoadKind(LoadKind::MovingForces));
  // The set's load multiplier becomes both load factors and its dynamic multiplier the
  // participation multiplier. The comparison is in float because the set holds doubles and the
  // scheme record is narrower.
  EXPECT_FLOAT_EQ(r.plusFactor, 1.2f);
  EXPECT_FLOAT_EQ(r.minusFactor, 1.2f);
  EXPECT_FLOAT_EQ(r.participationMultiplier, 1.1f);
  EXPECT_EQ(r.attribute, static_cast<std::uint8_t>(SchemeAttribute::Conditional));
  // The first exclusion group is the set's record number, here 1, and is shared by the positions
  // of one set. Together with the conditional attribute it ties the schemes that stand for the
  // same load in different places.
  EXPECT_EQ(r.exclusionGroups, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));

  EXPECT_EQ(test::headerOf(job()).schemeCount, 7);
  EXPECT_EQ(store->header.schemeCount, 7);
  auto stored = readMovingLoadSets(job());
  ASSERT_TRUE(stored && stored->size() == 1u);
  EXPECT_EQ((*stored)[0].trackCount, 1);
  EXPECT_EQ((*stored)[0].trackPoints[0][1], (TMovingLoadRec::Point{10, 0, 0}));
  EXPECT_EQ((*stored)[0].LastTrackPositions, 5);
  // The record is encoded again to pin the byte offset of the position count. Reading back through
  // decode alone would not notice if both directions moved the field together.
  std::vector<std::uint8_t> bytes(TMovingLoadRec::kSize);
  (*stored)[0].encode(bytes.data());
  EXPECT_EQ(bytes[64], 5);
  EXPECT_EQ((*stored)[0].stepCount, 5);
}

// The forces stand 3.6 m apart, so the run is 10 + 3.6 = 13.6 m long and has 15 positions. At the
// first the rear force would be at -3.6 m and at the last the front one at 13.6 m, and neither
// gets a record there.
TEST_F(MovingGeneration, FirstPositionHoldsOnlyTheForemostForceAndTheLastOnlyTheRearmost) {
  model(ModelKind::PlaneFrame, {{{0, 0, 0}, {10, 0, 0}}});
  TMovingLoadRec set = setOf({{10, 0, 0, 0, 0}, {20, 0, 0, 3.6, 0}}, 1);
  const GeneratedSchemes g = generatePositions(*store, set, {{0, 0, 0}, {10, 0, 0}}, true, 1);
  EXPECT_EQ(g.positions, 15);
  ASSERT_EQ(g.schemes.size(), 15u);
  ASSERT_GE(g.forces.size(), 2u);
  EXPECT_EQ(g.forces.front().scheme, 1);
  EXPECT_EQ(g.forces.front().point, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(g.forces.front().force[2], -20);
  EXPECT_EQ(g.forces[1].scheme, 2);  // the foremost alone again, 0.971 m on
  EXPECT_NEAR(g.forces[1].point[0], 13.6 / 14, 1e-12);
  EXPECT_EQ(g.forces.back().scheme, 15);
  EXPECT_EQ(g.forces.back().point, (std::array<double, 3>{10, 0, 0}));
  EXPECT_EQ(g.forces.back().force[2], -10);
}

TEST_F(MovingGeneration, RailForcesTakeTheClassFactorLessTheWagonLoadTheyStandOn) {
  // Class "+3" (α 1.33) and 80 kN/m: at s = 2 the locomotive stands on 1.6 m
  // of wagon load, at s = 0.3 on 1.1 m.
  const TMovingLoadRec set = railSet(80, 5, 1);
  std::vector<TMovingForceRec> list;
  // The length before the scheme number is the stretch of wagon load under the locomotive: 80 *
  // 1.6 = 128 comes off the 250, and the factor is applied to what remains, (128 - 250) * 1.33 =
  // -162.26.
  AddMovingForceRecord(set, 0, ModelKind::PlaneFrame, {}, {2, 0, 0}, 1.6, 4, list);
  AddMovingForceRecord(set, 0, ModelKind::PlaneFrame, {}, {0.3, 0, 0}, 0.8 + 0.3, 4, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NEAR(list[0].force[2], (128 - 250) * 1.33, 1e-9);
  EXPECT_NEAR(list[1].force[2], (88 - 250) * 1.33, 1e-9);
  EXPECT_EQ(list[0].scheme, 4);
  // Class 0 takes no factor.
  list.clear();
  AddMovingForceRecord(railSet(0, 5, 0), 0, ModelKind::PlaneFrame, {}, {2, 0, 0}, 1.6, 1, list);
  EXPECT_DOUBLE_EQ(list[0].force[2], -250);
}

// Spans of 5 m on a 12 m track need three segments, starting at 0, 5 and 10 m. Each has a scheme
// of its own, numbered after those of the locomotive's positions.
TEST_F(MovingGeneration, RailWagonSegmentsCoverTheTrackFromItsStart) {
  model(ModelKind::PlaneFrame, {{{0, 0, 0}, {12, 0, 0}}});
  const TMovingLoadRec set = railSet(80, 5, 4);  // α 1
  // With a factor of 1 the expected wagon loads below can be written without it.
  const GeneratedSchemes g = generatePositions(*store, set, {{0, 0, 0}, {12, 0, 0}}, true, 1);
  const std::size_t positions = g.schemes.size() - 3;
  ASSERT_GE(g.schemes.size(), 3u);
  for (std::size_t w = 0; w < 3; ++w) {
    SCOPED_TRACE(w);
    const TLoadSchemeRec& r = g.schemes[positions + w];
    EXPECT_EQ(r.name, "Kolejowe (wagony)");
    EXPECT_EQ(r.attribute, static_cast<std::uint8_t>(SchemeAttribute::Variable));
    EXPECT_EQ(r.exclusionGroups[0], 0);
    std::vector<TMovingForceRec> points;
    // Forces are picked out by scheme number, which is one more than the scheme's index because
    // generation was told to begin at 1.
    for (const TMovingForceRec& f : g.forces)
      if (f.scheme == static_cast<std::int32_t>(positions + w + 1)) points.push_back(f);
    // The last segment reaches past the beam's end at 12 m: its points at
    // 12.5 m and beyond stand on no bar and are left out.
    ASSERT_EQ(points.size(), w < 2 ? 7u : 3u);
    const double delta = 5.0 / 6;
    for (std::size_t j = 0; j < points.size(); ++j) {
      // A segment is six intervals of 5/6 m with seven points. Inner points carry 80 * 5/6 = 66.67
      // and the two ends half of that, so a full segment adds up to 80 * 5 = 400.
      const double load = 80 * delta * (j == 0 || j == 6 ? 0.5 : 1);
      EXPECT_NEAR(points[j].point[0], 5.0 * w + j * delta, 1e-12);
      EXPECT_NEAR(points[j].force[2], -load, 1e-12);
      EXPECT_NEAR(points[j].force[0], load * 0.1, 1e-12);
    }
  }
  // Past the track's end they are not named as lost.
  EXPECT_TRUE(g.offModel.empty());
}

TEST_F(MovingGeneration, WheelOffTheAxisNeedsADeckBarWithinTheTolerance) {
  // Travel along +X puts a wheel at Yr = 1.35 on the right, at Y = -1.35.
  const TMovingLoadRec set = setOf({{50, 0, 0, 0, 1.35}}, 1);
  model(ModelKind::SpaceFrame, {{{0, 0, 0}, {10, 0, 0}}});
  // The only bar lies under the axis, 1.35 m from the wheel. No position puts a force on the
  // model, and positions without forces make no schemes.
  EXPECT_TRUE(generatePositions(*store, set, {{0, 0, 0}, {10, 0, 0}}, true, 1).schemes.empty());
  // The added bar at Y = -1.355 is 0.005 m from the wheel's path, inside the set's tolerance of
  // 0.01. The force keeps its own Y of -1.35 and is not moved onto the bar.
  model(ModelKind::SpaceFrame, {{{0, 0, 0}, {10, 0, 0}}, {{0, -1.355, 0}, {10, -1.355, 0}}});
  const GeneratedSchemes g = generatePositions(*store, set, {{0, 0, 0}, {10, 0, 0}}, true, 1);
  ASSERT_EQ(g.schemes.size(), 11u);
  EXPECT_EQ(g.forces[3].point, (std::array<double, 3>{3, -1.35, 0}));
}

TEST_F(MovingGeneration, WheelOnTheTrackButOffTheModelIsNamedWithItsScheme) {
  // An axle of two wheels, the right one at Yr = 1.35 beside the only bar.
  const TMovingLoadRec set = setOf({{50, 0, 0, 0, 0}, {30, 0, 0, 0, 1.35}}, 2.5);
  model(ModelKind::SpaceFrame, {{{0, 0, 0}, {10, 0, 0}}});
  // The last argument is the number of the first scheme, so the five positions are schemes 4 to 8
  // and the lost wheel must be reported under those numbers.
  const GeneratedSchemes g = generatePositions(*store, set, {{0, 0, 0}, {10, 0, 0}}, true, 4);
  ASSERT_EQ(g.schemes.size(), 5u);
  // Five forces for ten wheel positions: the wheel on the axis is kept in each scheme although its
  // partner is lost.
  EXPECT_EQ(g.forces.size(), 5u);
  std::vector<OffModelForces> expected;
  for (std::int32_t k = 4; k <= 8; ++k) expected.push_back({k, 1, 30});
  EXPECT_EQ(g.offModel, expected);
}

TEST_F(MovingGeneration, ArcResolvesHorizontalForcesAlongTheTravel) {
  // Bars only under the quarter arc's ends.
  model(ModelKind::SpaceFrame, {{{10, -1, 0}, {10, 1, 0}}, {{-1, 10, 0}, {1, 10, 0}}});
  TMovingLoadRec set = setOf({{10, 2, 0, 0, 0}}, 1, false);
  // The three points lie on a circle of radius 10 about the origin. Travel starts towards +Y at
  // (10, 0) and ends towards -X at (0, 10), so a forward force of 2 turns from (0, 2) into (-2,
  // 0).
  const GeneratedSchemes g =
      generatePositions(*store, set, {{10, 0, 0}, {7.0710678, 7.0710678, 0}, {0, 10, 0}}, false, 1);
  EXPECT_EQ(g.positions, 17);  // 10 π / 2 = 15.71 m
  // The second position is 15.71 / 16 = 0.98 m along the arc, where x has dropped to about 9.95.
  // That is some 0.05 m off the first bar and beyond the tolerance, so just the two end positions
  // leave a force.
  ASSERT_EQ(g.forces.size(), 2u);
  EXPECT_EQ(g.forces[0].point, (std::array<double, 3>{10, 0, 0}));
  EXPECT_NEAR(g.forces[0].force[0], 0, 1e-6);
  EXPECT_NEAR(g.forces[0].force[1], 2, 1e-6);
  EXPECT_DOUBLE_EQ(g.forces[0].force[2], -10);
  EXPECT_EQ(g.forces[1].point, (std::array<double, 3>{0, 10, 0}));
  EXPECT_NEAR(g.forces[1].force[0], -2, 1e-6);
  EXPECT_NEAR(g.forces[1].force[1], 0, 1e-6);
}

TEST_F(MovingGeneration, UserSetIsWrittenAsItsOwnRecordOfTheSetFile) {
  model(ModelKind::PlaneFrame, {{{0, 0, 0}, {10, 0, 0}}});
  TMovingLoadRec first = setOf({{1, 0, 0, 0, 0}}, 1), second = first;
  first.name = "Pierwszy", second.name = "Drugi", second.recordNumber = 2;
  ASSERT_TRUE(job().typed(files::kDRU).writeFresh({first, second}));
  TMovingLoadRec third = setOf({{100, 0, 0, 0, 0}}, 2.5);
  third.recordNumber = 3;
  // Record number 3 is one past the two sets stored, so the set is added behind them; both must
  // keep their places and names.
  ASSERT_TRUE(generateMovingLoadSchemes(*store, third, {{0, 0, 0}, {10, 0, 0}}, true));
  auto sets = readMovingLoadSets(job());
  ASSERT_TRUE(sets && sets->size() == 3u);
  EXPECT_EQ((*sets)[0].name, "Pierwszy");
  EXPECT_EQ((*sets)[1].name, "Drugi");
  EXPECT_EQ((*sets)[2].recordNumber, 3);
  // The exclusion group follows the record number, so the schemes of this set do not share a group
  // with those of record 1 or 2.
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[0].exclusionGroups[0], 3);
}

// A straight track takes two points and an arc three. For an arc the heights of the ends are
// compared, even in a solid, and the middle point may lie higher; a straight track may slope in a
// solid but not in a plane frame.
TEST(TrackCheck, PointCountAndLevel) {
  struct Case {
    std::vector<Vec3> points;
    bool straight;
    ModelKind kind;
    TrackCheck expected;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, true, ModelKind::PlaneFrame, TrackCheck::WrongPointCount},
      {{{0, 0, 0}, {10, 0, 0}}, false, ModelKind::PlaneFrame, TrackCheck::WrongPointCount},
      {{{0, 0, 0}, {10, 0, 1}}, true, ModelKind::PlaneFrame, TrackCheck::NotLevel},
      {{{0, 0, 0}, {10, 0, 1}}, true, ModelKind::Solid, TrackCheck::Accepted},
      {{{0, 0, 0}, {5, 5, 0}, {10, 0, 1}}, false, ModelKind::Solid, TrackCheck::NotLevel},
      {{{0, 0, 0}, {5, 5, 3}, {10, 0, 0}}, false, ModelKind::SpaceFrame, TrackCheck::Accepted},
  };
  for (const Case& c : cases) {
    // The trace shows the index of the case, found from its address, which works because the loop
    // takes the cases by reference.
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(checkTrack(c.points, c.straight, c.kind), c.expected);
  }
}

// No circle passes through three points on one line. This counts as a success with nothing added,
// so the caller has to look at the count and not just at the result.
TEST_F(MovingGeneration, CollinearArcMakesNothingAndTakesItsTrackBack) {
  model(ModelKind::SpaceFrame, {{{0, 0, 0}, {10, 0, 0}}}, 1);
  TMovingLoadRec set = setOf({{10, 0, 0, 0, 0}}, 1, false);
  auto added = generateMovingLoadSchemes(*store, set, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false);
  ASSERT_TRUE(added) << added.message();
  EXPECT_EQ(added->added, 0);
  // setOf had taken one slot. It is given back, or the set would keep a track that has no schemes.
  EXPECT_EQ(set.trackCount, 0);
  EXPECT_EQ(test::headerOf(job()).schemeCount, 1);
  ASSERT_TRUE(job().exists("DRU"));
  EXPECT_EQ(records<TMovingForceRec>(job(), "SRU").size(), 0u);
}

TEST_F(MovingGeneration, FailedWriteLeavesTheJobAsItWas) {
  model(ModelKind::PlaneFrame, {{{0, 0, 0}, {10, 0, 0}}}, 1);
  // Taken once for the four rounds: each failure has to restore the job completely, so the next
  // round starts from the same files.
  const auto before = test::folderContents(folder.path());
  for (const char* ext : {"SRU", "WAR", "DRU", "OGL"}) {
    SCOPED_TRACE(ext);
    // A new set for each round, because generation writes the track into the set it is given.
    TMovingLoadRec set = setOf({{100, 0, 0, 0, 0}}, 2.5);
    {
      FaultInjectingFileSystem fs;
      ScopedFileSystem use(fs);
      fs.failWhen(test::writesOf(ext));
      EXPECT_FALSE(generateMovingLoadSchemes(*store, set, {{0, 0, 0}, {10, 0, 0}}, true));
    }
    EXPECT_EQ(test::folderContents(folder.path()), before);
    EXPECT_EQ(store->header.schemeCount, 1);
    // The set in memory is rolled back as well: the end point (10, 0, 0) must not remain in its
    // track slot.
    EXPECT_EQ(set.trackPoints[0][1], (TMovingLoadRec::Point{}));
  }
}

TEST(MovingSetChecks, StepAndWagonSpanThatWouldNeverEndAreRefused) {
  EXPECT_EQ(checkStepAndSpan(0, 0, 0), SetRefusal::StepTooShort);
  EXPECT_EQ(checkStepAndSpan(-1, 0, 0), SetRefusal::StepTooShort);
  EXPECT_EQ(checkStepAndSpan(0.01, 0, 0), SetRefusal::None);
  // A span is asked for only when there is a wagon load to cut into segments; with a load of 0 a
  // span of 0 is accepted.
  EXPECT_EQ(checkStepAndSpan(1, 80, 0), SetRefusal::NoWagonSpan);
  EXPECT_EQ(checkStepAndSpan(1, 0, 0), SetRefusal::None);
  // Nor can a set file bring them back.
  TMovingLoadRec set = setOf({{1, 0, 0, 0, 0}}, 0);
  std::vector<std::uint8_t> bytes(TMovingLoadRec::kSize);
  set.encode(bytes.data());
  EXPECT_FALSE(decodeMovingLoadSets(bytes, "X.DRU"));
  // The step is valid this time, so the refusal can come only from the wagon load with a span of
  // 0. Setting the span to 5 and changing nothing else makes the same record readable.
  set = railSet(80, 0, 1);
  set.encode(bytes.data());
  EXPECT_FALSE(decodeMovingLoadSets(bytes, "X.DRU"));
  set.spanLength = 5;
  set.encode(bytes.data());
  EXPECT_TRUE(decodeMovingLoadSets(bytes, "X.DRU"));
}

TEST_F(MovingGeneration, RemovalLeavesTheOtherSchemesRenumbered) {
  // Schemes 1-3 and 44-45 ordinary with a nodal force each, 4-43 positions.
  JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
  b.material();
  b.section("S", 10, 100);
  b.bar(b.node(0, 0, 0), b.node(10, 0, 0));
  TLoadSchemeRec position;
  // A generated position is imitated by both of its traces, the load kind flag in the scheme and a
  // force in SRU.
  position.setLoadKind(LoadKind::MovingForces, true);
  for (int n = 1; n <= 45; ++n) {
    const bool moving = n >= 4 && n <= 43;
    moving ? b.scheme(position) : b.scheme("S" + std::to_string(n));
    if (moving) {
      TMovingForceRec f;
      f.force = {0, 0, -10};
      f.point = {n * 0.1, 0, 0};
      b.load(kMovingForceFile, n, f);
    } else {
      // Each force carries its old scheme number as its size, so it can be recognised after the
      // renumbering.
      b.nodalForce(n, 1, 0, 0, static_cast<float>(-n));
    }
  }
  b.header().movingLoadKind = 3;
  ASSERT_TRUE(b.write());
  ASSERT_TRUE(b.job().typed(files::kDRU).writeFresh({setOf({{1, 0, 0, 0, 0}}, 1)}));
  // Only the header is loaded here; the removal is run without the bars and nodes in the store.
  store = std::make_unique<ModelStore>(b.job());
  store->header = test::headerOf(store->job);

  const Status st = deleteMovingLoads(*store);
  ASSERT_TRUE(st) << st.message();
  const TJobHeaderRec h = test::headerOf(job());
  EXPECT_EQ(h.schemeCount, 5);
  EXPECT_EQ(h.movingLoadKind, 0);
  const auto war = records<TLoadSchemeRec>(job(), "WAR");
  ASSERT_EQ(war.size(), 5u);
  // With the forty schemes gone, old 44 and 45 become 4 and 5. The name S44 and the force of -44
  // show that the scheme and its load moved together.
  EXPECT_EQ(war[3].name, "S44");
  const auto forces = records<TNodalForceRec>(job(), "SKU");
  ASSERT_EQ(forces.size(), 5u);
  EXPECT_EQ(forces[3].scheme, 4);
  EXPECT_FLOAT_EQ(forces[3].pz, -44);
  EXPECT_EQ(forces[4].scheme, 5);
  for (const char* ext : {"DRU", "SRU"}) EXPECT_FALSE(job().exists(ext)) << ext;
}

}  // namespace
}  // namespace tarvo
