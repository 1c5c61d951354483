/*
 * Vehicle wheels come from built-in tables, or from an axle load for the locomotive, and
 * storeWheels turns them into the forces of a moving-load set. The two "OK" functions first check
 * the input, then compose a separate record and copy it over the caller's set at the end, so a
 * refusal leaves both the set and its state as they were. A road set grows by one track per "OK",
 * while a rail set is replaced whole.
 */
#include "vavez/loads/vehicle_loads.h"

#include <array>

#include "common/core/number_format.h"

namespace tarvo {

namespace {

// Wheels at every Xr, one per Yr, in the order given.
void addAxles(std::vector<Wheel>& wheels, double zs, std::initializer_list<double> xrs,
              std::initializer_list<double> yrs) {
  // The outer loop runs over Xr, so the wheels of one axle stay next to each other. storeWheels
  // depends on this when it adds consecutive wheels, which must share an Xr.
  for (double xr : xrs)
    for (double yr : yrs) wheels.push_back({zs, xr, yr});
}

std::uint8_t classIndex(std::uint8_t loadClass, std::uint8_t classes) {
  // A class out of range, such as the 0 stored for vehicles without classes, falls back to the
  // first entry, which keeps the table lookups within bounds.
  return loadClass >= 1 && loadClass <= classes ? static_cast<std::uint8_t>(loadClass - 1) : 0;
}

}  // namespace

std::vector<Wheel> roadWheels(RoadVehicle vehicle, std::uint8_t loadClass) {
  std::vector<Wheel> w;
  const std::uint8_t c = classIndex(loadClass, 5);
  switch (vehicle) {
    case RoadVehicle::K: {
      // Eight wheels per vehicle: 8 × 100 kN makes the 800 kN of the first name in
      // roadVehicleName, so both tables must keep the same order.
      static constexpr std::array<double, 5> kWheel = {100, 75, 50, 40, 30};
      addAxles(w, kWheel[c], {3.6, 2.4, 1.2, 0}, {1.35, -1.35});
      break;
    }
    case RoadVehicle::S:
      // Classes A to C share three axles, 2 × 30 + 4 × 60 = 300 kN. D and E have two axles, adding
      // up to 200 and 150 kN.
      if (c <= 2) {
        addAxles(w, 30, {4.8}, {0.875, -0.875});
        addAxles(w, 60, {1.2, 0}, {0.875, -0.875});
      } else {
        const bool d = c == 3;
        addAxles(w, d ? 40 : 25, {3.6}, {0.875, -0.875});
        addAxles(w, d ? 60 : 50, {0}, {0.875, -0.875});
      }
      break;
    case RoadVehicle::Class100:
      addAxles(w, 66.5, {13.11}, {1.564, -1.564});
      // A four-wheel axle makes two merged forces at the same Xr on a plane model, here 133.5 kN
      // each.
      addAxles(w, 66.75, {9.45, 7.62}, {1.564, 0.533, -0.533, -1.564});
      addAxles(w, 44.5, {1.52, 0}, {1.564, 0.533, -0.533, -1.564});
      break;
    case RoadVehicle::Class150:
      addAxles(w, 98, {14.33}, {1.725, -1.725});
      addAxles(w, 93.5, {10.67, 8.54}, {1.725, 0.61, -0.61, -1.725});
      addAxles(w, 71.25, {1.83, 0}, {1.725, 0.61, -0.61, -1.725});
      break;
    case RoadVehicle::Trams:
      addAxles(w, 37.5,
               {80.65, 79.35, 74.65, 73.35, 66.15, 64.85, 60.15, 58.85, 51.65, 50.35, 45.65, 44.35,
                35.65, 34.35, 29.65, 28.35, 21.15, 19.85, 15.15, 13.85, 6.65, 5.35, 0.65, -0.65},
               {0.75, -0.75});
      break;
  }
  return w;
}

std::string roadVehicleName(RoadVehicle vehicle, std::uint8_t loadClass) {
  const std::uint8_t c = classIndex(loadClass, 5);
  switch (vehicle) {
    case RoadVehicle::K: {
      static constexpr std::array<const char*, 5> kNames = {"Pojazd K=800 kN", "Pojazd K=600 kN", "Pojazd K=400 kN",
                                                            "Pojazd K=320 kN", "Pojazd K=240 kN"};
      return kNames[c];
    }
    case RoadVehicle::S: return c <= 2 ? "Pojazd S=300 kN" : c == 3 ? "Pojazd S=200 kN" : "Pojazd S=150 kN";
    case RoadVehicle::Class100: return "Specjalny klasy 100";
    case RoadVehicle::Class150: return "Specjalny klasy 150";
    case RoadVehicle::Trams: return "Tramwaje";
  }
  return {};
}

std::vector<Wheel> locomotiveWheels(double axleLoad) {
  std::vector<Wheel> w;
  addAxles(w, axleLoad / 2, {4.8, 3.2, 1.6, 0}, {0.75, -0.75});
  return w;
}

double railClassFactor(std::uint8_t loadClass) {
  static constexpr std::array<double, 7> kAlpha = {1.33, 1.21, 1.10, 1.0, 0.90, 0.81, 0.73};
  // Class 4 gives 1.0; a class outside 1..7 gives the factor of class 1, 1.33.
  return kAlpha[classIndex(loadClass, 7)];
}

bool mergesWheelPairs(ModelKind kind) {
  return kind == ModelKind::PlaneTruss || kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame ||
         kind == ModelKind::Disc;
}

void storeWheels(TMovingLoadRec& set, const std::vector<Wheel>& wheels, double brakingPercent, ModelKind kind) {
  const bool pairs = mergesWheelPairs(kind);
  std::size_t n = 0;
  // k walks the wheels and n the forces, so merging advances k by two for each force. Wheels left
  // over once n reaches kMaxForces are not stored.
  for (std::size_t k = 0; k < wheels.size() && n < TMovingLoadRec::kMaxForces; k += pairs ? 2 : 1, ++n) {
    double zs = wheels[k].zs;
    // Two 100 kN wheels become one force of 200 kN, with Xs = 20 kN at 10 % braking. An unpaired
    // last wheel keeps its own load.
    if (pairs && k + 1 < wheels.size()) zs += wheels[k + 1].zs;
    set.forces[n] = {zs, brakingPercent / 100 * zs, 0};
    set.forcePositions[n] = {wheels[k].xr, pairs ? 0 : wheels[k].yr};
  }
  // Entries from n onwards are not cleared, so this count marks where the valid forces end.
  set.forceCount = static_cast<std::uint8_t>(n);
}

SetRefusal roadVehicleOk(TMovingLoadRec& set, std::uint8_t& movingLoadState, const RoadValues& values,
                         const TrackChoice& track, ModelKind kind) {
  if (zeroArea(track)) return SetRefusal::ZeroArea;
  if (SetRefusal r = checkStepAndSpan(values.step, 0, 0); r != SetRefusal::None) return r;
  const bool fresh = movingLoadState == 0;
  TMovingLoadRec next = fresh ? TMovingLoadRec{} : set;
  // Name, factors, braking and wheels are taken only when the set is new. A later "OK" changes
  // just the tracks, the step and the vehicle number.
  if (fresh) {
    const bool classed = values.vehicle == RoadVehicle::K || values.vehicle == RoadVehicle::S;
    const std::uint8_t loadClass = classed ? values.loadClass : 0;
    next.name = values.name.empty() ? roadVehicleName(values.vehicle, loadClass)
                                    : cutToCharacters(values.name, TMovingLoadRec::kNameField - 1);
    next.kind = static_cast<std::uint8_t>(MovingLoadKind::Road);
    next.loadMultiplier = values.loadFactor;
    next.dynamicMultiplier = values.dynamicFactor;
    next.brakingForce = values.brakingPercent.value_or(0);
    next.pickTolerance = track.tolerance;
    next.distribution = track.forceModel;
    if (track.forceModel > 0) next.spreadSide = track.areaSide;
    next.vehicle = static_cast<std::uint8_t>(values.vehicle);
    next.loadClass = loadClass;
    storeWheels(next, roadWheels(values.vehicle, loadClass), next.brakingForce, kind);
  }
  if (!addTrack(next, track.straight)) return SetRefusal::TracksFull;
  next.stepLength = values.step;
  if (values.vehicle == RoadVehicle::S && !values.sameVehicle) {
    // Tested before the increment, so the number never passes kMaxExclusionGroups.
    if (next.recordNumber >= kMaxExclusionGroups) return SetRefusal::VehiclesFull;
    ++next.recordNumber;
  } else {
    next.recordNumber = 1;
  }
  set = next;
  if (fresh) movingLoadState = static_cast<std::uint8_t>(MovingLoadKind::Road);
  return SetRefusal::None;
}

SetRefusal railVehicleOk(TMovingLoadRec& set, std::uint8_t& movingLoadState, const RailValues& values,
                         const TrackChoice& track, ModelKind kind) {
  if (zeroArea(track)) return SetRefusal::ZeroArea;
  if (SetRefusal r = checkStepAndSpan(values.step, values.wagonLoad, values.span); r != SetRefusal::None) return r;
  // Starting from a default record drops everything the earlier set held, its tracks included,
  // whatever movingLoadState says.
  TMovingLoadRec next;
  next.name = values.name.empty() ? kRailSetName : cutToCharacters(values.name, TMovingLoadRec::kNameField - 1);
  next.kind = static_cast<std::uint8_t>(MovingLoadKind::Rail);
  next.loadClass = values.loadClass;
  next.loadMultiplier = values.loadFactor;
  next.dynamicMultiplier = values.dynamicFactor;
  next.brakingForce = values.brakingPercent.value_or(0);
  next.distribution = track.forceModel;
  if (track.forceModel > 0) next.spreadSide = track.areaSide;
  next.pickTolerance = track.tolerance;
  next.stepLength = values.step;
  next.spanLength = values.span;
  next.axleLoad = values.axleLoad;
  next.wagonLoad = values.wagonLoad;
  (void)addTrack(next, track.straight);
  next.recordNumber = 1;
  // The generation takes the locomotive's Xs as stored and brakes only the
  // wagon loads, so the locomotive's braking is stored here.
  storeWheels(next, locomotiveWheels(values.axleLoad), next.brakingForce, kind);
  set = next;
  // Header state 1 stands for the one road or rail set.
  movingLoadState = static_cast<std::uint8_t>(MovingLoadKind::Road);
  return SetRefusal::None;
}

}  // namespace tarvo
