#pragma once
// Load records that are not per scheme: line-load types, ground-deformation
// types, node masses, the multipliers of a derived job and moving-load sets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvo {

// .TYL: a line-load type, named by TLineLoadRec::type.
struct TLineLoadTypeRec {
  static constexpr std::size_t kSize = 92;
  static constexpr std::size_t kNameField = 41;  // length byte + 40 characters
  enum Kind : std::uint8_t {
    kPerLength = 1,           // per length, global directions
    kPerProjectedLength = 2,  // per projected length, global directions
    kIcing = 3,               // "Oblodzenie": direction, ice thickness and unit weight
    kPerLengthLocal = 4,      // per length, the bar's local axes
  };

  std::string name;                     //  0: str  length byte + 40 chars
  std::uint8_t kind = 0;                // 41: u8   Kind
  std::array<float, 3> startForce{};    // 44: 3 x f32  X, Y, Z, kN/m; icing: direction of the load
  std::array<float, 3> endForce{};      // 56: 3 x f32  kN/m; icing: [0] ice thickness m, [1] unit weight kN/m3
  std::array<float, 3> startMoment{};   // 68: 3 x f32  kNm/m
  std::array<float, 3> endMoment{};     // 80: 3 x f32  kNm/m

  std::array<std::uint8_t, kSize> raw{};  // reserved 42..43 and the name's tail

  float iceThickness() const { return endForce[0]; }
  float iceUnitWeight() const { return endForce[1]; }

  static TLineLoadTypeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .TYW: a ground-deformation type, named by TInitialDisplacementRec::displacementType.
struct TDisplacementTypeRec {
  static constexpr std::size_t kSize = 56;
  static constexpr std::size_t kNameField = 41;
  enum Shape : std::uint8_t {
    kLinear = 1,  // "Rozpełzanie" ("Liniowe" in model kinds 5 and 9)
    kBulge = 2,   // "Wybrzuszenie"
    kHollow = 3,  // "Wklęśnięcie"
  };

  std::string name;        //  0: str  length byte + 40 chars
  std::uint8_t shape = 0;  // 41: u8   Shape
  float start = 0;         // 44: f32  linear: displacement at the start, mm; bulge, hollow: radius, m
  float end = 0;           // 48: f32  linear: displacement at the end, mm
  std::uint8_t axis = 0;   // 52: u8   1 X, 2 Y, 3 Z

  std::array<std::uint8_t, kSize> raw{};  // reserved 42..43, 53..55 and the name's tail

  static TDisplacementTypeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// The gravity masses are weighed with (m/s²): a unit weight in kN/m³ over it
// is a density in t/m³. The masses of .MAS are kept in kg.
inline constexpr double kGravity = 9.81;

// .MAS: a concentrated node mass, the same in every scheme.
struct TMassRec {
  static constexpr std::size_t kSize = 8;
  std::int32_t node = 0;  // 0: i32
  float mass = 0;         // 4: f32  kg

  static TMassRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .DEF: record k - 1 is the multiplier of primary scheme k in a derived job.
struct TDerivedLoadFactorRec {
  static constexpr std::size_t kSize = 8;
  double multiplier = 0;  // 0: f64

  static TDerivedLoadFactorRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// Header byte 407 and TMovingLoadRec byte 51.
enum class MovingLoadKind : std::uint8_t {
  None = 0,
  Road = 1,         // "UKŁAD SIŁ DROGOWYCH"
  Rail = 2,         // "UKŁAD SIŁ KOLEJOWYCH"
  UserDefined = 3,  // "DEFINIOWANY UKŁAD SIŁ"
};

// .DRU: one moving-load set.
struct TMovingLoadRec {
  static constexpr std::size_t kSize = 4840;
  static constexpr std::size_t kNameField = 51;  // length byte + 50 characters
  static constexpr std::size_t kMaxForces = 80;
  static constexpr std::size_t kMaxTracks = 20;
  using Point = std::array<double, 3>;  // X, Y, Z, m

  std::string name;                 //    0: str  length byte + 50 chars
  std::uint8_t kind = 0;            //   51: u8   MovingLoadKind
  std::uint8_t vehicle = 0;         //   52: u8   road: 1 K, 2 S, 3 special 100, 4 special 150, 5 trams
  std::uint8_t loadClass = 0;       //   53: u8   road K/S: bridge class 1-5; rail: load class 1-7
  std::uint8_t recordNumber = 0;    //   54: u8   1-based record of the set in .DRU
  std::uint8_t distribution = 0;    //   55: u8   0-4: 1, 4, 9, 16 or 25 forces per moving force
  std::int32_t LastTrackPositions = 0;  // 64: i32  vehicle positions of the last generated track
  std::int32_t stepCount = 0;       //   68: i32  positions generated along all tracks
  double loadMultiplier = 0;        //   72: f64
  double dynamicMultiplier = 0;     //   80: f64
  double brakingForce = 0;          //   88: f64  %, 0 = none
  double stepLength = 0;            //   96: f64  m
  double spanLength = 0;            //  104: f64  m (rail)
  double axleLoad = 0;              //  112: f64  kN (rail)
  double wagonLoad = 0;             //  120: f64  kN/m (rail), 0 = none
  double pickTolerance = 0;         //  128: f64  m, distance within which a force point finds its bar
  double spreadSide = 0;            //  136: f64  m, side of the square a force is spread over
  std::uint8_t forceCount = 0;      //  168: u8   at most 80
  std::array<std::array<double, 3>, kMaxForces> forces{};          //  176: 80 x 3 x f64  Zs, Xs, Ys, kN
  std::array<std::array<double, 2>, kMaxForces> forcePositions{};  // 2096: 80 x 2 x f64  Xr, Yr, m
  std::uint8_t trackCount = 0;      // 3376: u8   at most 20
  std::array<std::uint8_t, kMaxTracks> straightTracks{};  // 3377: 20 x u8  1 = straight (start, end)
  std::array<std::array<Point, 3>, kMaxTracks> trackPoints{};  // 3400: 20 x 3 points x 3 x f64

  // Reserved 56..63, 144..167, 169..175, 3397..3399 and the name's tail.
  std::array<std::uint8_t, kSize> raw{};

  static TMovingLoadRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
