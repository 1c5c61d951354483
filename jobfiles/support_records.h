#pragma once
// Records of the boundary conditions: supports (.POD), support types (.TYP),
// nonlinear supports (.NPD), removed degrees of freedom (.WIE), dependent
// nodes (.ZAL) and the Winkler subsoil (.TGR types, .EGR elements, .WGR
// springs). Support and subsoil types are 1-based record numbers stored in a
// byte. Components are always in the order UX, UY, UZ, RX, RY, RZ. Fields are
// listed as "offset: type  meaning"; "flag" is a byte with 0 = no, 1 = yes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

using ComponentFlags = std::array<std::uint8_t, 6>;  // UX, UY, UZ, RX, RY, RZ

// .POD: at most one record per node.
struct TSupportRec {
  static constexpr std::size_t kSize = 36;
  std::int32_t node = 0;                       //  0: i32  supported node
  std::array<std::int32_t, 4> referenceNodes{};//  4: 4 x i32  reference nodes of a turned support, 0 = none
  std::uint8_t supportType = 0;                // 20: u8   record of .TYP, 1-based
  std::uint8_t secondSupportType = 0;          // 21: u8   0 = none
  std::uint8_t turned = 0;                     // 22: flag turned by its reference nodes (plates: by the angle)
  float angle = 0;                             // 24: f32  plates: turn about Z, degrees
  ComponentFlags fixed{};                      // 28: 6 flags  fixed components, copied from the type
  std::array<std::uint8_t, kSize> raw{};       // reserved 23, 34-35

  static TSupportRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// What assigning a support does to a support already standing at the node.
enum class SupportPlacement {
  Replace,        // the new support replaces it
  AddToExisting,  // "Dodaj do istniejącej podpory": its fixed flags are kept as well
};

// Puts a support of type `typeNumber` at `node`: a new record with the type
// number and the type's fixed flags replaces the node's record in place (with
// AddToExisting the old fixed flags are OR-ed in) or is appended.
void assignSupport(std::vector<TSupportRec>& supports, std::int32_t node, std::uint8_t typeNumber,
                   const ComponentFlags& typeFixed, SupportPlacement placement);
// Rewrites .POD; deletes it when no support is left. The caller sets the
// header's support count to supports.size().
Status writeSupports(const TypedFile<TSupportRec>& file, const std::vector<TSupportRec>& supports);

// Byte 41 of a support type.
enum class SupportKind : std::uint8_t { Rigid = 1, Elastic = 2, Column = 3, Wall = 4, Foundation = 5 };

// .TYP.
struct TSupportTypeRec {
  static constexpr std::size_t kSize = 192;
  static constexpr std::size_t kDescriptionField = 41;  // length byte + 40 characters
  std::string description;                       //   0: str  "Sztywna ", "Podatna ", ... and the values
  std::uint8_t supportKind = 0;                  //  41: u8   SupportKind
  ComponentFlags fixed{};                        //  42: 6 flags  fixed components
  std::array<float, 3> translationStiffness{};   //  48: 3 x f32  springs along X, Y, Z, kN/mm (elastic)
  std::array<float, 3> rotationStiffness{};      //  60: 3 x f32  springs about X, Y, Z, kNm per degree
  std::uint8_t columnKind = 0;                   // 115: u8   0 = the third value is in the description
  double value1 = 0;                             // 128: f64  column, wall: first value of the description
  double value2 = 0;                             // 136: f64  column, wall: second value
  double value3 = 0;                             // 144: f64  column: third value (when byte 115 is 0)
  double beddingModulus = 0;                     // 152: f64  foundation block: C, MPa/m
  std::array<double, 3> blockDimensions{};       // 160: 3 x f64  foundation block a, b, c, m
  std::array<std::uint8_t, kSize> raw{};         // reserved 72-114, 116-127, 184-191, description tail

  static TSupportTypeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// Same kind, fixed components and values, the column and wall data among
// them; the description (built from them) and the unused bytes are not
// compared.
bool sameSupportType(const TSupportTypeRec& a, const TSupportTypeRec& b);
// The 1-based number of an equal support type, appended to .TYP when none
// exists; a 256th type cannot be referred to by a support and is refused.
Result<int> findOrAppendSupportType(const TypedFile<TSupportTypeRec>& file, const TSupportTypeRec& type);

// One component of a nonlinear support (24 bytes). Forces in kN or kNm, gaps
// in mm for translations and degrees for rotations.
struct NonlinearComponent {
  std::uint8_t active = 0;      // +0: the component's number 1..6; 0 = never edited
  std::uint8_t oneSided = 0;    // +1: flag
  std::uint8_t limited = 0;     // +2: flag
  std::uint8_t gap = 0;         // +3: flag
  float threshold = 0;          // +4: f32  one-sided threshold
  float upperLimit = 0;         // +8: f32  upper force limit
  float lowerLimit = 0;         // +12: f32 lower force limit
  float gapStart = 0;           // +16: f32
  float gapEnd = 0;             // +20: f32
};

// .NPD.
struct TNonlinearSupportRec {
  static constexpr std::size_t kSize = 160;
  static constexpr std::size_t kComponentsOffset = 8;
  static constexpr std::size_t kComponentSize = 24;
  std::int32_t node = 0;                          //   0: i32  a supported node
  std::uint8_t active = 0;                        //   4: flag record active
  std::array<NonlinearComponent, 6> components{}; //   8: 6 x 24 bytes, UX..RZ
  std::uint8_t frictionKind = 0;                  // 152: u8   0 none, 2 or 3
  float friction = 0;                             // 156: f32  friction coefficient
  std::array<std::uint8_t, kSize> raw{};          // reserved 5-7, 153-155

  static TNonlinearSupportRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .WIE: removed degrees of freedom, symmetry conditions among them.
struct TRemovedDofRec {
  static constexpr std::size_t kSize = 16;
  std::int32_t node = 0;           // 0: i32  node
  std::int32_t referenceNode = 0;  // 4: i32  0 = none
  std::uint8_t conditionNumber = 0;  // 8: u8  0 removed directly, n the n-th symmetry condition
  ComponentFlags removed{};        // 9: 6 flags  degree of freedom removed
  std::array<std::uint8_t, kSize> raw{};  // reserved 15

  static TRemovedDofRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .ZAL: two nodes sharing some components.
struct TDependentNodesRec {
  static constexpr std::size_t kSize = 40;
  std::int32_t nodeA = 0;                 //  0: i32
  std::int32_t nodeB = 0;                 //  4: i32
  std::array<std::int8_t, 6> common{};    //  8: 6 x i8  1 = component common to both nodes
  std::array<float, 6> stiffness{};       // 16: 6 x f32  link stiffness per component, 0 = rigid
  std::array<std::uint8_t, kSize> raw{};  // reserved 14-15

  static TDependentNodesRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .TGR: Winkler subsoil types (defining one makes header +386 equal 3).
struct TSubsoilTypeRec {
  static constexpr std::size_t kSize = 84;
  static constexpr std::size_t kDescriptionField = 41;
  std::string description;          //  0: str  length byte + up to 40 characters
  std::uint8_t typeNumber = 0;      // 41: u8   records of one number form one type (a layer each)
  std::uint8_t tangential = 0;      // 42: flag "Sztywność styczna": springs in all three directions
  std::uint8_t oneSided = 0;        // 43: flag "Jednostronne"
  std::uint8_t limited = 0;         // 44: flag "Ograniczone"
  float bedding = 0;                // 48: f32  C, MPa/m
  float tangentialBedding = 0;      // 52: f32  MPa/m
  float side = 0;                   // 64: f32  3D objects: above 0 the subsoil lies on the blue side
  float maxElementLength = 0;       // 68: f32  m; longer bars are divided on assignment
  float upperLimit = 0;             // 72: f32  one-sided: threshold; limited: upper limit; kPa
  float lowerLimit = 0;             // 76: f32  limited: lower limit, kPa
  float friction = 0;               // 80: f32  friction coefficient ("Z tarciem")
  std::array<std::uint8_t, kSize> raw{};  // reserved 45-47, 56-63, description tail

  static TSubsoilTypeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .EGR: a bar on subsoil; at most one record per bar.
struct TSubsoilElementRec {
  static constexpr std::size_t kSize = 16;
  std::int32_t bar = 0;             //  0: i32  bar number
  std::int32_t nodeA = 0;           //  4: i32  0 = none
  std::int32_t nodeB = 0;           //  8: i32  0 = none
  std::uint8_t subsoilType = 0;     // 12: u8   record of .TGR, 1-based
  std::array<std::uint8_t, kSize> raw{};  // reserved 13-15

  static TSubsoilElementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// Replaces the record of the element's bar, or appends it.
void placeSubsoilElement(std::vector<TSubsoilElementRec>& elements, const TSubsoilElementRec& element);

// .WGR: a layered-subsoil spring at a node (read only in this suite).
struct TSubsoilSpringRec {
  static constexpr std::size_t kSize = 24;
  std::int32_t node = 0;       //  0: i32
  double stiffness = 0;        //  8: f64  kN/m
  double reactionRatio = 0;    // 16: f64  used to show subgrade reactions
  std::array<std::uint8_t, kSize> raw{};  // reserved 4-7

  static TSubsoilSpringRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
