#pragma once
// Records of the geometry files: nodes (.WEZ), auxiliary points (.KIE, .KIZ,
// .KIS), bars (.BEL), nodal coordinate systems (.KIW, .KIG), imperfections
// (.IMP), element groups (.GRP), axes and levels (.OSI) and the drawing
// underlay (.CAD). Node and bar numbers are 1-based record positions: node n
// is record n - 1 of .WEZ, and every reference in any job file uses them.
// Lengths in m. Fields are listed as "offset: type  meaning".

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/codes.h"
#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

// .WEZ, also the undo snapshot of nodes.
struct TNodeRec {
  static constexpr std::size_t kSize = 24;
  double x = 0;  //  0: f64  X, m
  double y = 0;  //  8: f64  Y, m
  double z = 0;  // 16: f64  Z, m (the vertical axis of plane frames and trusses)

  static TNodeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .KIE: direction point whose x'y' plane fixes the local axes of the bars that
// refer to it. .KIZ: reference point of tapered bars. .KIS: direction point of
// supports of the older layout (count in header +172).
struct TDirectionPointRec {
  static constexpr std::size_t kSize = 24;
  double x = 0;  //  0: f64  X, m
  double y = 0;  //  8: f64  Y, m
  double z = 0;  // 16: f64  Z, m

  static TDirectionPointRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// Bar kind at offset 37.
enum class BarKind : std::uint8_t {
  Ordinary = 0,
  ShearDeformation = 1,  // shear deformation taken into account
  CableEuler = 2,        // cable whose compressive limit is the Euler force
  CableLimited = 3,      // cable with the limit force at offset 28
};

// What an end code (offsets 17, 18) of a bar refers to.
struct BarEnd {
  enum class Kind { Rigid, Hinge, EndZone, Invalid };
  Kind kind = Kind::Rigid;
  int number = 0;  // hinge type (record of .TYG) or end zone (record of .KON), 1-based
};
BarEnd decodeBarEnd(std::uint8_t code);
inline constexpr int kMaxHingeTypeNumber = 99;
inline constexpr int kMaxEndZoneNumber = 255 - 100;
// The end code of hinge type 1..99 and of end zone 1..155; 0 (rigid) for a
// number outside those ranges, so code 100 is never produced.
std::uint8_t hingeEndCode(int hingeType);
std::uint8_t endZoneEndCode(int endZone);

// .BEL (hidden bars included), also the undo snapshot of bars and a part of
// the calculation-model bar record.
struct TBarRec {
  static constexpr std::size_t kSize = 40;
  std::int32_t firstNode = 0;        //  0: i32  first node; negative = hidden bar, minus its node; never 0
  std::int32_t secondNode = 0;       //  4: i32  second node, 1..node count
  std::int32_t directionPoint = 0;   //  8: i32  record of .KIE, 1-based, 0 = none
  std::uint8_t quarterTurns = 0;     // 12: u8   turn of the section about the bar axis, 0-3 quarter turns
  std::uint8_t material = 0;         // 13: u8   record of .MAT, 1-based
  std::uint8_t secondMaterial = 0;   // 14: u8   0 = none
  std::uint8_t section = 0;          // 15: u8   record of .PRZ, 1-based
  std::uint8_t secondSection = 0;    // 16: u8   section at the second end of a tapered bar, 0 = none
  std::uint8_t firstEndCode = 0;     // 17: u8   0 rigid, 1..99 hinge type, 101.. end zone code - 100
  std::uint8_t secondEndCode = 0;    // 18: u8   same coding
  std::int32_t taperPoint = 0;       // 20: i32  record of .KIZ, 1-based, 0 = none
  std::int16_t memberFirstBar = 0;   // 24: i16  first bar of the design member, 0 = none
  std::int16_t memberLastBar = 0;    // 26: i16  last bar of the design member, 0 = none
  float designLengthOrLimit = 0;     // 28: f32  kinds 0, 1: buckling length, m, 0 = none;
                                     //          kind 3: cable limit force, kN, > 0 tension, <= 0 compression
  std::int16_t sourceBar = 0;        // 32: i16  0 in .BEL; segment bars: the model bar cut
  std::uint8_t group = 0;            // 34: u8   record of .GRP, 0 = no group
  std::uint8_t axisCode = 0;         // 36: u8   without direction point: 0 default, 1..6 = +X +Y +Z -X -Y -Z in x'y'
  std::uint8_t kind = 0;             // 37: u8   BarKind
  std::array<std::uint8_t, kSize> raw{};  // bytes as read; reserved 19, 35, 38-39 come from here

  static TBarRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  bool isActive() const { return firstNode > 0; }
  bool isHidden() const { return firstNode < 0; }
  // The first node whether the bar is hidden or not; 0 for an invalid record.
  std::int32_t firstNodeNumber() const;
  void hide();
  void restore();
  bool isCable() const;
  // A cable has no hinges or end zones: both end codes become 0. The limit
  // force is kept only by kind 3.
  void makeCable(BarKind cableKind, float limitForce = 0);
  // Back to an ordinary bar: kind 0 and no buckling length or limit force.
  void makeOrdinary();
};

// Every cross-section deleted: no section, taper or design-member data left.
void clearSectionReferences(std::vector<TBarRec>& bars);
// The second cross-sections deleted.
void clearSecondSections(std::vector<TBarRec>& bars);
// The axis code a bar of a beam, plane frame or grillage gets by default
// (beam 2; plane frame 1 when vertical, i.e. end X differ by less than
// 0.001 m, else 3; grillage 3); nothing for the other model kinds.
std::optional<std::uint8_t> defaultPlaneAxisCode(ModelKind modelKind, const TNodeRec& first,
                                                 const TNodeRec& second);

// Definition kind at offset 4 of a nodal system.
enum class NodalSystemKind : std::uint8_t {
  Deleted = 0,    // an entry removed in memory; never written
  AxisPoint = 1,  // x' axis through one point
  TwoPoints = 2,  // x' axis and x'y' plane through two points
  Rotated = 3,    // the global system turned by the angles at 56-64
};

// .KIW (node commands) and .KIG (generated for the solver).
struct TNodalSystemRec {
  static constexpr std::size_t kSize = 72;
  std::int32_t node = 0;                // 0: i32  node number
  std::uint8_t kind = 0;                // 4: u8   NodalSystemKind
  std::array<double, 3> axisPoint{};    // 8: 3 x f64  point on the x' axis, absolute X, Y, Z, m (kinds 1, 2)
  std::array<double, 3> planePoint{};   // 32: 3 x f64 point in the x'y' plane, m (kind 2)
  float angleX = 0;                     // 56: f32  kind 3: rotation about X, degrees
  float angleY = 0;                     // 60: f32  kind 3: rotation about Y, degrees
  float angleZ = 0;                     // 64: f32  kind 3: rotation about Z, degrees
  std::array<std::uint8_t, kSize> raw{};  // reserved 5-7, 68-71

  static TNodalSystemRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// The system of a node: the last record of the node wins; null when none.
const TNodalSystemRec* nodalSystemOfNode(const std::vector<TNodalSystemRec>& systems, std::int32_t node);
// Rewrites .KIW or .KIG without the deleted entries; deletes it when none is
// left.
Status writeNodalSystems(const TypedFile<TNodalSystemRec>& file, const std::vector<TNodalSystemRec>& systems);

enum class ImperfectionKind { Vector, Inclination, Bow, Eccentricity };

// .IMP, one record per node with an imperfection; exactly one of the kind
// flags 0-3 is 1.
struct TImperfectionRec {
  static constexpr std::size_t kSize = 72;
  std::uint8_t vector = 0;             //  0: u8   1 = given as a vector ("Wektor")
  std::uint8_t inclination = 0;        //  1: u8   1 = inclination from the vertical ("Od pionu")
  std::uint8_t bow = 0;                //  2: u8   1 = bow ("Wygięcie")
  std::uint8_t eccentricity = 0;       //  3: u8   1 = eccentricity ("Mimośród")
  std::uint8_t axes = 0;               //  4: u8   0 global, 1 of the bar, 2 local
  std::int32_t node = 0;               //  8: i32  node number; non-positive records are not written
  std::array<double, 3> entered{};     // 24: 3 x f64  components entered (in mm), X, Y, Z, m
  std::array<double, 3> displacement{};// 48: 3 x f64  displacement of the node it causes, X, Y, Z, m
  std::array<std::uint8_t, kSize> raw{};  // reserved 5-7, 12-23

  static TImperfectionRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  // The kind whose flag is set (the first one when the record is damaged).
  std::optional<ImperfectionKind> imperfectionKind() const;
  // Sets the flag of `k` and clears the three others.
  void setImperfectionKind(ImperfectionKind k);
};

// Rewrites .IMP with the records of a positive node; deletes it when none.
Status writeImperfections(const TypedFile<TImperfectionRec>& file, const std::vector<TImperfectionRec>& records);

// .GRP: group g is record g - 1; bars refer to it by offset 34.
struct TElementGroupRec {
  static constexpr std::size_t kSize = 81;
  static constexpr std::size_t kNameLimit = 80;
  std::string name;  // 0: str  length byte + up to 80 characters
  std::array<std::uint8_t, kSize> raw{};  // bytes after the name

  static TElementGroupRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};
inline constexpr int kMaxElementGroups = 255;

// .OSI: one construction axis or level.
struct TAxisLevelRec {
  static constexpr std::size_t kSize = 48;
  static constexpr std::size_t kDescriptionField = 21;
  std::uint8_t axis = 0;     //  0: u8   coordinate that defines the plane: 1 X, 2 Y, 3 Z
  double minimum = 0;        //  8: f64  minimal coordinate of the places on the axis or level, m
  double maximum = 0;        // 16: f64  maximal coordinate, m
  std::string description;   // 24: str  length byte + up to 20 characters
  std::array<std::uint8_t, kSize> raw{};  // reserved 1-7, 45-47 and the tail of the description

  static TAxisLevelRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .CAD: one segment of the drawing underlay, in the underlay's plane (header
// +239).
struct TCadSegmentRec {
  static constexpr std::size_t kSize = 32;
  double x1 = 0;  //  0: f64  m
  double y1 = 0;  //  8: f64  m
  double x2 = 0;  // 16: f64  m
  double y2 = 0;  // 24: f64  m

  static TCadSegmentRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
