#pragma once
// Records of the bar property files: materials (.MAT and the materials
// database), cross-sections (.PRZ), hinge types (.TYG) and bar end zones
// (.KON). Bars refer to them by 1-based record numbers. Fields are listed as
// "offset: type  meaning"; "flag" is a byte with 0 = no, 1 = yes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

// Byte 123 of a material.
enum class MaterialKind : std::uint8_t {
  Steel = 1,
  Timber = 3,
  OtherIsotropic = 4,
  ConcretePN84 = 11,          // "PN-84/B-03264"
  ConcretePN1999 = 12,        // "PN-B-03264:1999"
  ConcretePN2002 = 13,        // "PN-B-03264:2002"
  BridgeConcrete = 14,        // "PN-91/S-10042 i PN-85/S-10030"
  LightweightConcrete = 15,   // "PN-B-03263:2000"
  ConcreteEN = 16,            // "PN-EN 1992-1-1:2008"
};

// .MAT and "BazaMaterialow".
struct TMaterialRec {
  static constexpr std::size_t kSize = 180;
  static constexpr std::size_t kNameField = 81;      // length byte + 80 characters
  static constexpr std::size_t kStandardField = 41;  // length byte + 40 characters
  std::string name;                    //   0: str  name
  std::string standard;                //  81: str  code of the standard, e.g. "PN-90/B-03200"
  std::uint8_t orthotropic = 0;        // 122: flag the elasticity matrix at 136 applies (plates)
  std::uint8_t materialKind = 0;       // 123: u8   MaterialKind
  std::uint8_t strengthClass = 0;      // 124: u8   1-based position in the class list of the standard
  std::uint8_t timberEn1194 = 0;       // 125: flag timber class of "PN-EN 1194"
  std::uint8_t aggregate = 0;          // 126: u8   position in the aggregate list
  float elasticModulus = 0;            // 128: f32  E, MPa
  float poissonOrShearModulus = 0;     // 132: f32  Poisson's ratio; timber: shear modulus G, MPa
  std::array<float, 6> elasticity{};   // 136: 6 x f32  orthotropic (1,1) (1,2) (1,3) (2,2) (2,3) (3,3), MPa
  float unitWeight = 0;                // 164: f32  kN/m³
  float thermalExpansion = 0;          // 168: f32  1/°C
  float thermalExpansion2 = 0;         // 172: f32  1/°C, written equal to the first
  std::array<std::uint8_t, kSize> raw{};  // reserved 127, 160-163, 176-179 and the string tails

  static TMaterialRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  bool isTimber() const { return materialKind == static_cast<std::uint8_t>(MaterialKind::Timber); }
};

// The default steel "Stal" of "PN-90/B-03200".
TMaterialRec defaultSteelMaterial();

struct OutlinePoint {
  double x = 0;  // mm, principal axes of the section
  double y = 0;  // mm
};

// .PRZ.
struct TSectionRec {
  static constexpr std::size_t kSize = 320;
  static constexpr std::size_t kNameField = 41;  // length byte + 40 characters
  static constexpr int kMaxOutlinePoints = 8;
  // A varying section whose slope is smaller than this is constant.
  static constexpr double kMinVaryingSlope = 0.1;
  std::string name;                        //   0: str  length byte + up to 40 characters
  std::uint8_t hasOutline = 0;             //  41: flag a section file <job>.NNN exists for it
  std::uint8_t varying = 0;                //  43: flag varies along the bar, slope at 152
  std::uint8_t timberKind = 0;             //  44: u8   timber section kind, 0 none
  double area = 0;                         //  48: f64  A, cm²
  double shearAreaY = 0;                   //  56: f64  Ay, cm²
  double shearAreaZ = 0;                   //  64: f64  Az, cm²
  double torsionConstant = 0;              //  72: f64  Js, cm⁴
  double inertiaY = 0;                     //  80: f64  Jy, cm⁴
  double inertiaZ = 0;                     //  88: f64  Jz, cm⁴
  double furtherConstant96 = 0;            //  96: f64  copied from the section file
  double furtherConstant104 = 0;           // 104: f64  the larger of two values of the section file
  double furtherConstant112 = 0;           // 112: f64  the larger of two values of the section file
  double perimeter = 0;                    // 120: f64  cm
  std::array<double, 3> furtherConstants128{};  // 128: 3 x f64  copied from the section file
  double slope = 0;                        // 152: f64  mm of outline growth per m from the taper point
  double furtherConstant160 = 0;           // 160: f64  copied from the section file
  std::int32_t outlinePointCount = 0;      // 184: i32  outline points stored, at most 8
  std::array<OutlinePoint, kMaxOutlinePoints> outline{};  // 192: 8 x (f64 x, f64 y), mm
  std::array<std::uint8_t, kSize> raw{};   // reserved 42, 45-47, 168-183, 188-191 and the name's tail

  static TSectionRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  // The section is evaluated along the bar only with a slope of at least 0.1
  // in magnitude.
  bool isVarying() const;
  // The outline points that may be read: the stored count limited to 0..8,
  // since a damaged record may hold any count.
  int usableOutlinePoints() const;
};

// Byte 0 of a hinge type.
enum class HingeKind : std::uint8_t {
  Beam = 1,       // "Belkowy"
  Ball = 2,       // "Kulowy"
  Telescopic = 3, // "Teleskopowy"
  Purlin = 4,     // "Płatwiowy"
  Sliding = 5,    // "Ślizgowy"
  Plate = 6,      // "Płytowy"
  Defined = 7,    // "Definiowany": releases in the bar's local axes
  Object = 8,     // "Obiektowy": releases in the global axes
};

// .TYG; bars refer to type t by the end code t (1..99).
struct THingeTypeRec {
  static constexpr std::size_t kSize = 68;
  std::uint8_t hingeKind = 0;             //  0: u8   HingeKind
  float distance = 0;                     //  4: f32  from the bar end, m; 0 = at the node
  float stiffnessMultiplier = 0;          //  8: f32  "1x"
  std::array<float, 6> capacities{};      // 36: 6 x f32  along X, Y, Z kN; about X, Y, Z kNm; 0 = none
  std::array<std::uint8_t, 6> releases{}; // 60: 6 flags  UX, UY, UZ, RX, RY, RZ released
  std::array<std::uint8_t, kSize> raw{};  // reserved 1-3, 12-35, 66-67

  static THingeTypeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// Equal in every field with a meaning; reserved bytes are not compared.
bool sameHingeType(const THingeTypeRec& a, const THingeTypeRec& b);
// The 1-based number of an equal hinge type, appended to .TYG when none
// exists. More than 99 types cannot be referred to by an end code and are
// refused.
Result<int> findOrAppendHingeType(const TypedFile<THingeTypeRec>& file, const THingeTypeRec& type);

// .KON; a bar end refers to zone r by the end code 100 + r.
struct TBarEndRec {
  static constexpr std::size_t kSize = 24;
  static constexpr double kDefaultLength = 0.1;
  double length = 0;               //  0: f64  length of the end zone, m; 0 = 0.1 m in the calculation
  double multiplierY = 0;          //  8: f64  multiplier of the bending stiffness about y'
  double multiplierZ = 0;          // 16: f64  multiplier about z'

  static TBarEndRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  double effectiveLength() const { return length == 0 ? kDefaultLength : length; }
};

}  // namespace tarvo
