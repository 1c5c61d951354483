#pragma once
// Road and rail vehicles as moving-load sets: the built-in wheel tables, the
// vehicle names, the rail class factors, and the "OK" steps of the road and
// rail dialogs as functions from the dialog's values and the stored set to
// the set.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/load_type_records.h"
#include "vavez/loads/moving_sets.h"

namespace tarvo {

// TMovingLoadRec byte 52 of a road set.
enum class RoadVehicle : std::uint8_t { K = 1, S = 2, Class100 = 3, Class150 = 4, Trams = 5 };

// One wheel: vertical force Zs [kN] at Xr [m] along the vehicle and Yr [m]
// across it.
struct Wheel {
  double zs = 0;
  double xr = 0;
  double yr = 0;
  bool operator==(const Wheel&) const = default;
};

// The wheels in their stored order; `loadClass` 1..5 (A..E) counts for K
// and S only.
std::vector<Wheel> roadWheels(RoadVehicle vehicle, std::uint8_t loadClass);
// The name a road set gets when "Opis" is empty.
std::string roadVehicleName(RoadVehicle vehicle, std::uint8_t loadClass);
// Four axles of two wheels, each wheel half the axle load.
std::vector<Wheel> locomotiveWheels(double axleLoad);
inline constexpr const char* kRailSetName = "Kolejowe";

// α of rail load class 1 ("+3") .. 7 ("-3"); applied by the generation of
// the positions, never stored in the forces.
double railClassFactor(std::uint8_t loadClass);

// Plane models (kinds 1, 3, 4, 8) take each pair of consecutive wheels as
// one force at the pair's Xr on the axis.
bool mergesWheelPairs(ModelKind kind);
// The wheels into ForceCount, Forces and Positions: Xs = `brakingPercent`
// of Zs, pairs merged for plane models.
void storeWheels(TMovingLoadRec& set, const std::vector<Wheel>& wheels, double brakingPercent, ModelKind kind);

// What the road and rail dialogs both collect.
struct VehicleSetValues {
  std::string name;  // empty: the vehicle's name, or kRailSetName
  double loadFactor = 0;
  double dynamicFactor = 0;
  std::optional<double> brakingPercent;  // "Siły hamowania" ticked
  double step = 0;                       // m
};

struct RoadValues : VehicleSetValues {
  RoadVehicle vehicle = RoadVehicle::K;
  std::uint8_t loadClass = 1;  // A..E
  bool sameVehicle = false;    // "Ten sam pojazd"
};

// "OK" of the road dialog: with `movingLoadState` 0 the set is built anew
// (the state becomes 1); every "OK" adds a track with its step; an S
// vehicle that is not "Ten sam pojazd" gets the next number, any other 1.
SetRefusal roadVehicleOk(TMovingLoadRec& set, std::uint8_t& movingLoadState, const RoadValues& values,
                         const TrackChoice& track, ModelKind kind);

struct RailValues : VehicleSetValues {
  std::uint8_t loadClass = 4;  // 1 "+3" .. 7 "-3"
  double span = 0;       // m, "Długość przęsła""
  double axleLoad = 0;   // kN
  double wagonLoad = 0;  // kN/m
};

// "OK" of the rail dialog: always a new set of one track, number 1.
SetRefusal railVehicleOk(TMovingLoadRec& set, std::uint8_t& movingLoadState, const RailValues& values,
                         const TrackChoice& track, ModelKind kind);

}  // namespace tarvo
