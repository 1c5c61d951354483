#pragma once
// The load scheme record of <job>.WAR, 232 bytes. Scheme n is record n - 1 of
// the first block; the results program reuses the record for its variants
// and appends whole blocks of them for its combination sets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvo {

// The kinds of load a scheme may hold, one flag byte each at 128 + kind.
enum class LoadKind : std::uint8_t {
  MovingForces = 0,                // .SRU
  NodalForces = 1,                 // .SKU
  BarLineLoads = 2,                // .LIB
  PlateLineLoads = 3,              // .LIP
  PressureLoads = 4,               // .CIS
  NodeTemperatures = 5,            // .TEW (model kind 10: .TEO)
  BarTemperatureIncrements = 6,    // .TEB
  PlateTemperatureIncrements = 7,  // .TEP
  BarShrinkage = 8,                // .SKB
  PlateShrinkage = 9,              // .SKP
  Tensioning = 10,                 // .MON
  InitialDisplacements = 11,       // .PRW
};
inline constexpr std::size_t kLoadKindCount = 12;

// Byte 152: how a scheme takes part in combinations.
enum class SchemeAttribute : std::uint8_t {
  Excluded = 0,     // "Wyłączony"
  Permanent = 1,    // "Stały"
  Variable = 2,     // "Zmienny"
  Conditional = 3,  // "Warunkowy", with its exclusion groups
  Dependent = 4,    // "Zależny", with its leaders
};

struct TLoadSchemeRec {
  static constexpr std::size_t kSize = 232;
  static constexpr std::size_t kNameOffset = 8;
  static constexpr std::size_t kNameField = 41;     // length byte + 40 characters
  static constexpr std::size_t kLeadersOffset = 157;
  static constexpr std::size_t kLeadersField = 51;  // length byte + 50 characters
  static constexpr std::size_t kLoadKindOffset = 128;

  // offset: type  meaning, unit
  std::int32_t group = 0;                       //   0: i32  distribution group, 0 = none
  std::string name;                             //   8: str  length byte + 40 chars cp1250 (UTF-8 here)
  std::array<float, 3> gravity{};               //  52: 3 x f32  self-weight versor gx, gy, gz; all 0 = none
  float rotationSpeed = 0;                      //  64: f32  rev/min
  float angularAcceleration = 0;                //  68: f32  1/s^2
  float rotationMaxElementLength = 0;           //  72: f32  m
  std::int32_t rotationAxisPointCount = 0;      //  76: i32  1: axis parallel to Z through point 1; 2: through both
  std::array<double, 3> rotationAxisPoint1{};   //  80: 3 x f64  X, Y, Z, m
  std::array<double, 3> rotationAxisPoint2{};   // 104: 3 x f64  X, Y, Z, m
  std::array<std::uint8_t, kLoadKindCount> loadKinds{};  // 128: 12 x u8  LoadKind flags, 1 = records present
  float plusFactor = 0;                         // 140: f32  (+) factor in combinations
  float minusFactor = 0;                        // 144: f32  (-) factor
  float participationMultiplier = 0;            // 148: f32
  std::uint8_t attribute = 0;                   // 152: u8   SchemeAttribute
  std::array<std::uint8_t, 4> exclusionGroups{};  // 153: 4 x u8  0 or group 1..10 (conditional scheme)
  std::string leaders;                          // 157: str  length byte + 50 chars: numbers and ranges a-b
  std::uint8_t followsAllLeaders = 0;           // 208: u8   dependent scheme follows all its leaders
  std::uint8_t addMassWeight = 0;               // 209: u8   "Dodać ciężar": weight of the concentrated masses
  std::uint8_t forcesFromFile = 0;              // 210: u8   the scheme holds forces placed from a file (.SPR)

  // Reserved bytes (4, 49, 211) and the string tails are written back from here.
  std::array<std::uint8_t, kSize> raw{};

  static TLoadSchemeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  bool hasLoadKind(LoadKind kind) const { return loadKinds[static_cast<std::size_t>(kind)] != 0; }
  void setLoadKind(LoadKind kind, bool present) {
    loadKinds[static_cast<std::size_t>(kind)] = present ? 1 : 0;
  }
  // A gravity versor, a rotation, a load-kind flag, file forces or the
  // weight of the masses: the scheme applies some load.
  bool holdsAnything() const;
};

// `setRecord` (a scheme's record in one combination set) with the load
// content of `loads`: the fields that differ between combination sets (name,
// factors, attribute, exclusion groups, leaders, all-leaders flag) and the
// reserved bytes stay those of `setRecord`.
TLoadSchemeRec withLoadContentOf(const TLoadSchemeRec& setRecord, const TLoadSchemeRec& loads);

}  // namespace tarvo
