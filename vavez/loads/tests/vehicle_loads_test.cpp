/*
 * Checks the moving wheel loads of road and rail vehicles: forces per class, merging for plane
 * models, braking shares, the numbering of tracks and vehicles, and refusals. The helpers road and
 * rail fill a value record with fixed factors, and a test changes just the fields it is about.
 * That record goes through roadVehicleOk or railVehicleOk with a set and a state byte, which
 * starts at 0 and becomes 1 once a set is stored; with it at 1 a further road call adds a track.
 * Expected forces are nominal, without the factors 1.2 and 1.5.
 */
#include "vavez/loads/vehicle_loads.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tarvo {
namespace {

// The sum starts at 0.0 because accumulate takes its type from that argument; an int 0 would cut
// off fractions such as the half in 66.5 at each step.
double sumZs(const std::vector<Wheel>& wheels) {
  return std::accumulate(wheels.begin(), wheels.end(), 0.0, [](double s, const Wheel& w) { return s + w.zs; });
}

RoadValues road(RoadVehicle vehicle, std::uint8_t loadClass) {
  RoadValues v;
  v.vehicle = vehicle;
  v.loadClass = loadClass;
  v.loadFactor = 1.2;
  v.dynamicFactor = 1.5;
  v.step = 1;
  return v;
}

// Stores a first set from state 0 on a straight track with distribution 0. The state byte is
// local, so a caller that goes on with the returned set must supply its own state of 1. EXPECT is
// needed here, since ASSERT does not compile in a function that returns a value; the set therefore
// comes back even after a refusal.
TMovingLoadRec firstRoadSet(const RoadValues& v, ModelKind kind) {
  TMovingLoadRec set;
  std::uint8_t state = 0;
  EXPECT_EQ(roadVehicleOk(set, state, v, {true, 0.1, 0, 0}, kind), SetRefusal::None);
  EXPECT_EQ(state, 1);
  return set;
}

// The nominal weights of the bridge classes A..E.
TEST(RoadWheels, WheelForcesAddUpToTheNominalWeightPerClass) {
  // Both arrays are indexed by class minus 1, so class 3 of K reads 400 over 8 wheels. S goes from
  // six wheels to four at class 4, which is why the wheel count is checked beside the sum.
  const struct {
    RoadVehicle vehicle;
    std::array<double, 5> weight;
    std::array<std::size_t, 5> wheels;
  } rows[] = {
      {RoadVehicle::K, {800, 600, 400, 320, 240}, {8, 8, 8, 8, 8}},
      {RoadVehicle::S, {300, 300, 300, 200, 150}, {6, 6, 6, 4, 4}},
  };
  for (const auto& row : rows)
    for (std::uint8_t c = 1; c <= 5; ++c) {
      // Names the failing round, since the ten rounds share the same two expectations.
      SCOPED_TRACE(std::to_string(static_cast<int>(row.vehicle)) + " class " + std::to_string(c));
      const auto wheels = roadWheels(row.vehicle, c);
      EXPECT_EQ(wheels.size(), row.wheels[c - 1]);
      EXPECT_DOUBLE_EQ(sumZs(wheels), row.weight[c - 1]);
    }
  // 2·66.5 + 8·66.75 + 8·44.5; 2·98 + 8·93.5 + 8·71.25; 48·37.5.
  EXPECT_DOUBLE_EQ(sumZs(roadWheels(RoadVehicle::Class100, 0)), 1023);
  EXPECT_DOUBLE_EQ(sumZs(roadWheels(RoadVehicle::Class150, 0)), 1514);
  EXPECT_DOUBLE_EQ(sumZs(roadWheels(RoadVehicle::Trams, 0)), 1800);
  EXPECT_EQ(roadWheels(RoadVehicle::Trams, 0).size(), 48u);
}

// The number in a K or S name is the nominal weight of the class, not the class itself: class 5 of
// K gives 240 and class 4 of S gives 200. The special vehicle and the trams are asked for with
// class 0 and carry no weight in their names.
TEST(RoadWheels, VehicleNames) {
  EXPECT_EQ(roadVehicleName(RoadVehicle::K, 1), "Pojazd K=800 kN");
  EXPECT_EQ(roadVehicleName(RoadVehicle::K, 5), "Pojazd K=240 kN");
  EXPECT_EQ(roadVehicleName(RoadVehicle::S, 2), "Pojazd S=300 kN");
  EXPECT_EQ(roadVehicleName(RoadVehicle::S, 4), "Pojazd S=200 kN");
  EXPECT_EQ(roadVehicleName(RoadVehicle::S, 5), "Pojazd S=150 kN");
  EXPECT_EQ(roadVehicleName(RoadVehicle::Class100, 0), "Specjalny klasy 100");
  EXPECT_EQ(roadVehicleName(RoadVehicle::Trams, 0), "Tramwaje");
}

// Class 3 of K weighs 400 over eight wheels, so a space frame gets 50 per wheel. In a plane frame
// the two wheels of an axle become one force of 100 at y = 0, which leaves four forces 1.2 apart.
TEST(RoadSet, KClassCOnASpaceFrameAndOnAPlaneFrame) {
  const TMovingLoadRec space = firstRoadSet(road(RoadVehicle::K, 3), ModelKind::SpaceFrame);
  ASSERT_EQ(space.forceCount, 8);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(space.forces[k][0], 50);
  EXPECT_DOUBLE_EQ(space.forcePositions[1][1], -1.35);
  EXPECT_EQ(space.name, "Pojazd K=400 kN");
  EXPECT_EQ(space.vehicle, 1);
  EXPECT_EQ(space.loadClass, 3);
  EXPECT_EQ(space.kind, 1);

  const TMovingLoadRec plane = firstRoadSet(road(RoadVehicle::K, 3), ModelKind::PlaneFrame);
  ASSERT_EQ(plane.forceCount, 4);
  const double xr[] = {3.6, 2.4, 1.2, 0};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(plane.forces[k][0], 100);
    EXPECT_DOUBLE_EQ(plane.forcePositions[k][0], xr[k]);
    EXPECT_EQ(plane.forcePositions[k][1], 0);
  }
  EXPECT_EQ(plane.forceCount, 4);
  // The slot behind the last force must still be 0, so merging leaves nothing of the eight-wheel
  // list beyond the count.
  EXPECT_EQ(plane.forces[4][0], 0);
}

TEST(RoadSet, PairsMergeForPlaneKindsOnly) {
  for (ModelKind k : {ModelKind::PlaneTruss, ModelKind::StraightBeam, ModelKind::PlaneFrame, ModelKind::Disc})
    EXPECT_TRUE(mergesWheelPairs(k)) << static_cast<int>(k);
  for (ModelKind k : {ModelKind::SpaceTruss, ModelKind::Grillage, ModelKind::SpaceFrame, ModelKind::Axisymmetric,
                      ModelKind::Plate, ModelKind::Solid})
    EXPECT_FALSE(mergesWheelPairs(k)) << static_cast<int>(k);
}

// Class 1 of K has 800 / 8 = 100 per wheel, and 20 percent of that is 20. Merging adds the braking
// parts of a pair just as it adds the vertical ones, hence 40.
TEST(RoadSet, BrakingIsAShareOfEveryWheelAndOfEveryMergedForce) {
  RoadValues v = road(RoadVehicle::K, 1);
  v.brakingPercent = 20;
  const TMovingLoadRec space = firstRoadSet(v, ModelKind::SpaceFrame);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(space.forces[k][1], 20);
  EXPECT_DOUBLE_EQ(space.brakingForce, 20);
  const TMovingLoadRec plane = firstRoadSet(v, ModelKind::PlaneFrame);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(plane.forces[k][1], 40);
}

// Eighteen wheels become nine forces: 2·66.5 = 133 once, 2·66.75 = 133.5 four times and 2·44.5 =
// 89 four times, again 1023 in total. Positions such as 9.45 occur twice because wheels are joined
// in pairs and not by equal x. The class 1 passed in is stored as 0.
TEST(RoadSet, Class100InAPlaneModelGivesNineForces) {
  const TMovingLoadRec set = firstRoadSet(road(RoadVehicle::Class100, 1), ModelKind::PlaneFrame);
  ASSERT_EQ(set.forceCount, 9);
  const std::array<std::pair<double, double>, 9> expected = {{{133, 13.11}, {133.5, 9.45}, {133.5, 9.45},
                                                               {133.5, 7.62}, {133.5, 7.62}, {89, 1.52},
                                                               {89, 1.52}, {89, 0}, {89, 0}}};
  for (std::size_t k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(set.forces[k][0], expected[k].first);
    EXPECT_DOUBLE_EQ(set.forcePositions[k][0], expected[k].second);
  }
  EXPECT_EQ(set.loadClass, 0);
  EXPECT_EQ(set.name, "Specjalny klasy 100");
}

TEST(RoadSet, TracksAndVehicleNumbers) {
  RoadValues s = road(RoadVehicle::S, 2);
  TMovingLoadRec set;
  std::uint8_t state = 0;
  const TrackChoice arc{false, 0.1, 0, 0};
  ASSERT_EQ(roadVehicleOk(set, state, s, {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(set.recordNumber, 1);
  EXPECT_EQ(set.name, "Pojazd S=300 kN");
  // A further track: the stored set stays, only the step and the track kind are new.
  s.step = 2;
  // The factor 9 must not arrive: the set keeps 1.2 from its first call, while the step does
  // change from 1 to 2.
  s.loadFactor = 9;
  ASSERT_EQ(roadVehicleOk(set, state, s, arc, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(set.recordNumber, 2);
  EXPECT_EQ(set.trackCount, 2);
  EXPECT_EQ(set.straightTracks[0], 1);
  EXPECT_EQ(set.straightTracks[1], 0);
  EXPECT_DOUBLE_EQ(set.stepLength, 2);
  EXPECT_DOUBLE_EQ(set.loadMultiplier, 1.2);
  // With sameVehicle the record number goes back to 1 instead of on to 3.
  s.sameVehicle = true;
  ASSERT_EQ(roadVehicleOk(set, state, s, arc, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(set.recordNumber, 1);

  TMovingLoadRec k = firstRoadSet(road(RoadVehicle::K, 1), ModelKind::SpaceFrame);
  // firstRoadSet kept its state byte to itself, so 1 is set here to mark k as an existing set. K
  // stays at record number 1 on a second track, where S went on to 2.
  state = 1;
  ASSERT_EQ(roadVehicleOk(k, state, road(RoadVehicle::K, 1), arc, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(k.recordNumber, 1);
}

// The counters are written directly to reach the limits of 10 vehicles and 20 tracks. At record
// number 10 a new vehicle is refused, but sameVehicle passes and resets the number to 1. At 20
// tracks even sameVehicle is refused.
TEST(RoadSet, EleventhVehicleAndTwentyFirstTrackAreRefusedWithNothingChanged) {
  TMovingLoadRec set = firstRoadSet(road(RoadVehicle::S, 1), ModelKind::SpaceFrame);
  set.recordNumber = 10;
  const TMovingLoadRec before = set;
  std::uint8_t state = 1;
  EXPECT_EQ(roadVehicleOk(set, state, road(RoadVehicle::S, 1), {true, 0.1, 0, 0}, ModelKind::SpaceFrame),
            SetRefusal::VehiclesFull);
  EXPECT_EQ(set.trackCount, before.trackCount);
  RoadValues same = road(RoadVehicle::S, 1);
  same.sameVehicle = true;
  EXPECT_EQ(roadVehicleOk(set, state, same, {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(set.recordNumber, 1);

  set.trackCount = 20;
  EXPECT_EQ(roadVehicleOk(set, state, same, {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::TracksFull);
  EXPECT_EQ(set.trackCount, 20);
}

// Distribution 1 with a side of 0 is refused before the state or the set is touched, so the
// corrected call with 0.3 still runs as a first call from state 0.
TEST(RoadSet, ZeroSpreadAreaIsRefused) {
  TMovingLoadRec set;
  std::uint8_t state = 0;
  EXPECT_EQ(roadVehicleOk(set, state, road(RoadVehicle::K, 1), {true, 0.1, 1, 0}, ModelKind::Plate),
            SetRefusal::ZeroArea);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(set.forceCount, 0);
  ASSERT_EQ(roadVehicleOk(set, state, road(RoadVehicle::K, 1), {true, 0.1, 1, 0.3}, ModelKind::Plate),
            SetRefusal::None);
  EXPECT_EQ(set.distribution, 1);
  EXPECT_DOUBLE_EQ(set.spreadSide, 0.3);
}

RailValues rail(std::uint8_t loadClass) {
  RailValues v;
  v.loadClass = loadClass;
  v.loadFactor = 1.2;
  v.dynamicFactor = 1.5;
  v.step = 1;
  v.span = 5;
  v.axleLoad = 250;
  v.wagonLoad = 80;
  return v;
}

TEST(RailSet, LocomotiveCarriesHalfTheAxleLoadPerWheelAndItsBraking) {
  TMovingLoadRec set;
  std::uint8_t state = 0;
  RailValues v = rail(4);
  v.brakingPercent = 10;
  ASSERT_EQ(railVehicleOk(set, state, v, {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(state, 1);
  ASSERT_EQ(set.forceCount, 8);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_DOUBLE_EQ(set.forces[k][0], 125);
    EXPECT_DOUBLE_EQ(set.forces[k][1], 12.5);
  }
  EXPECT_EQ(set.name, "Kolejowe");
  EXPECT_EQ(set.kind, 2);
  EXPECT_EQ(set.recordNumber, 1);
  EXPECT_EQ(set.trackCount, 1);
  EXPECT_DOUBLE_EQ(set.axleLoad, 250);
  EXPECT_DOUBLE_EQ(set.wagonLoad, 80);
  EXPECT_DOUBLE_EQ(set.spanLength, 5);

  // Starts again from rail so that the 10 percent braking does not carry over. The state is 1 by
  // now, yet the rail call replaces the set instead of adding a track: the count stays 1 and the
  // first track is no longer straight. Pairs of 100 merge to the full axle load of 200.
  v = rail(4);
  v.axleLoad = 200;
  ASSERT_EQ(railVehicleOk(set, state, v, {false, 0.1, 0, 0}, ModelKind::PlaneFrame), SetRefusal::None);
  ASSERT_EQ(set.forceCount, 4);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(set.forces[k][0], 200);
    EXPECT_EQ(set.forces[k][1], 0);
  }
  EXPECT_EQ(set.trackCount, 1);
  EXPECT_EQ(set.straightTracks[0], 0);
  EXPECT_EQ(locomotiveWheels(200).front(), (Wheel{100, 4.8, 0.75}));
}

// Classes 1 and 7 store the same forces although their factors are 1.33 and 0.73. The set keeps
// the class number and railClassFactor gives the factor separately, so code that applies it must
// not expect it in the forces already.
TEST(RailSet, ClassFactorIsNotStoredInTheForces) {
  TMovingLoadRec plus, minus;
  std::uint8_t state = 0;
  ASSERT_EQ(railVehicleOk(plus, state, rail(1), {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  ASSERT_EQ(railVehicleOk(minus, state, rail(7), {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  EXPECT_EQ(plus.forces, minus.forces);
  EXPECT_EQ(plus.loadClass, 1);
  EXPECT_EQ(minus.loadClass, 7);
  const double alpha[] = {1.33, 1.21, 1.10, 1.0, 0.90, 0.81, 0.73};
  for (std::uint8_t c = 1; c <= 7; ++c) EXPECT_DOUBLE_EQ(railClassFactor(c), alpha[c - 1]);
}

}  // namespace
}  // namespace tarvo
