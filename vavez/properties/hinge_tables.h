#pragma once
// Hinges and end zones as codes in the bars' end bytes: 0 free, 1..99 a
// hinge type of .TYG, 101..255 an end zone of .KON (100 + its record). These
// functions change the bar table and the type lists in memory; the commands
// write the files. Each walks the bars once, so large models stay linear.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/property_records.h"

namespace tarvo {

inline constexpr int kZoneCodeBase = 100;
// An end byte holds 100 + the zone's record number.
inline constexpr int kMaxBarEndRecords = 255 - kZoneCodeBase;

constexpr bool isHingeCode(int code) { return code >= 1 && code <= 99; }
constexpr bool isZoneCode(int code) { return code > kZoneCodeBase; }

bool carriesHinge(const TBarRec& bar);
bool carriesZone(const TBarRec& bar);

// Which codes a deletion clears.
enum class EndCodes { Hinges, Zones };

// The bars a new hinge or zone may be put on: plain bars (kind 0) with a
// free end, where they are shown.
std::vector<std::uint8_t> hingePickableBars(std::span<const TBarRec> bars, std::span<const std::uint8_t> barVisible);
// 1 for every bar carrying a hinge (or a zone), else 0.
std::vector<std::uint8_t> barsCarrying(std::span<const TBarRec> bars, EndCodes codes);

// Gives every bar of `workingBars` that ends at one of `pickedNodes` the
// code at that end, whatever the end held. Returns how many ends changed.
int placeEndCode(std::span<TBarRec> bars, std::span<const std::int32_t> workingBars,
                 std::span<const std::int32_t> pickedNodes, std::uint8_t code);

// Clears the codes of that kind at both ends of the picked bars; the other
// kind stays. Returns how many ends changed.
int clearEndCodes(std::span<TBarRec> bars, std::span<const std::int32_t> picked, EndCodes codes);
// "Usuń wszystkie": every end byte below 100 becomes 0; zones stay.
int clearAllHinges(std::span<TBarRec> bars);

// Shown bars (first node above 0) carrying a hinge.
bool anyShownBarCarries(std::span<const TBarRec> bars, EndCodes codes);

// Hinge codes beyond the last type become type 1; gives, per type (index
// t - 1), whether an end uses it.
std::vector<bool> repairHingeCodes(std::span<TBarRec> bars, int typeCount);

// Drops the types no end uses and renumbers the hinge codes so every end
// keeps its type. Returns how many types were dropped.
int removeUnusedHingeTypes(std::vector<THingeTypeRec>& types, std::span<TBarRec> bars);

// The caption of type `number` in "Zadaj przegub" and "Pokaż typy"; empty
// for kinds that have none.
std::string hingeTypeCaption(int number, const THingeTypeRec& type, const NumberFormat& format);

// "Zastąp": the zone an elastic hinge of this type becomes; false for a
// type that releases a shift or the twist, or neither bending rotation.
bool elasticZoneOf(const THingeTypeRec& type, TBarEndRec& zone);

struct ElasticReplacement {
  int replaced = 0;         // ends turned into zones
  bool hingesLeft = false;  // some end still holds a hinge code
  bool tooManyZones = false;  // the zones would pass kMaxBarEndRecords: nothing changed
};
// Turns every end whose hinge type qualifies into the zone it becomes,
// reusing the last equal zone of `zones` or appending one. When the zones
// would pass the limit, neither the bars nor the zones change.
ElasticReplacement replaceHingesWithZones(std::span<TBarRec> bars, const std::vector<THingeTypeRec>& types,
                                          std::vector<TBarEndRec>& zones);

}  // namespace tarvo
