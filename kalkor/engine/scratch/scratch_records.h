#pragma once
// The records of the solver's scratch files that the element, load and
// iteration phases keep (through ScratchRecordStore). Reals marked "ext" are
// 10-byte x87 extended reals on disk and doubles in memory; a double
// survives the round trip exactly. Bytes not listed are zero.
//
// "MacPod.$$$", TSupportSpringRec, 88 bytes: first one record per support at
// a calculation node in .POD order, then one per .WGR record.
//    0: 6 x ext  spring stiffness UX, UY, UZ [kN/m], RX, RY, RZ [kNm/rad], node axes
//   60: 6 x i32  equation number of each component, 0 where it has no spring
//   84: i32      calculation node of the support or layered-subsoil spring
//
// "MacWin.$$$", TFoundationElementRec, 768 bytes, one per foundation element
// (room for 5 nodes, bar elements use 2):
//     0: 5 x 3 x ext  per node n at 30 (n - 1): stiffness in local directions 1, 2, 3 [kN/m]
//   152: 5 x ext      per node: tributary area [m²]
//   204: 5 x 3 x i32  per node at 204 + 12 (n - 1): equation numbers of UX, UY, UZ
//   284: u8           number of nodes (2)
//   285: u8           subsoil type, 1-based record of .TGR
//   288: i32          element number (the bar of the subsoil element)
//   292: 2 x i32      further nodes of plate elements, zero for bars
//   304: f64          element length [m]
//   312: 5 x 9 x ext  per node at 312 + 90 (n - 1): 3 x 3 direction matrix by rows
//
// "Korekta.$$$", TCorrectionRec, 136 bytes, one per element in the order of
// the element phase: active bars, plate elements (none here), the spring
// records of "MacPod.$$$", the foundation elements of "MacWin.$$$".
//     0: 15 x u8   component flags: 0 acts; 1 switched off; 2 switched off and
//                  replaced by a friction force; 255 acts outside the gap
//    15: u8        reserved
//    16: 15 x f64  component values; a bar's value 1 is its axial force [kN]
// A bar uses component 1, a spring components 1..6 (UX..RZ), a foundation
// element components 3 (n - 1) + 1..3 for its node n.
//
// "SilWez.$$$", TNodeLoadRec, 88 bytes, one per calculation node with a
// non-zero load, cases ascending, nodes ascending within a case:
//    0: 6 x ext  FX, FY, FZ [kN], MX, MY, MZ [kNm] in the node's own axes
//                (global axes for a node without own axes)
//   60: 6 x i32  equation numbers of the node's six components (0 = none)
//   84: i32      load case

#include <array>
#include <cstddef>
#include <cstdint>

#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

inline constexpr const char* kSupportSpringFileName = "MacPod.$$$";
inline constexpr const char* kFoundationElementFileName = "MacWin.$$$";
inline constexpr const char* kCorrectionFileName = "Korekta.$$$";
inline constexpr const char* kNodeLoadFileName = "SilWez.$$$";

struct TSupportSpringRec {
  static constexpr std::size_t kSize = 88;
  std::array<double, 6> stiffness{};
  std::array<std::int32_t, 6> equations{};  // UX .. RZ, 0 = no spring
  std::int32_t node = 0;

  static TSupportSpringRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

struct TFoundationElementRec {
  static constexpr std::size_t kSize = 768;
  static constexpr std::size_t kMaxNodes = 5;
  std::array<std::array<double, 3>, kMaxNodes> stiffness{};
  std::array<double, kMaxNodes> areas{};
  std::array<std::array<std::int32_t, 3>, kMaxNodes> equations{};
  std::uint8_t nodeCount = 0;
  std::uint8_t subsoilType = 0;
  std::int32_t element = 0;
  std::array<std::int32_t, 2> plateNodes{};
  double length = 0;
  std::array<Mat3, kMaxNodes> directions{};

  static TFoundationElementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

struct TCorrectionRec {
  static constexpr std::size_t kSize = 136;
  static constexpr std::size_t kComponents = 15;
  static constexpr std::uint8_t kActs = 0;
  static constexpr std::uint8_t kSwitchedOff = 1;
  static constexpr std::uint8_t kFriction = 2;
  static constexpr std::uint8_t kOutsideGap = 255;
  std::array<std::uint8_t, kComponents> flags{};
  std::array<double, kComponents> values{};

  static TCorrectionRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

struct TNodeLoadRec {
  static constexpr std::size_t kSize = 88;
  std::array<double, 6> loads{};
  std::array<std::int32_t, 6> equations{};  // UX .. RZ, 0 = none
  std::int32_t caseNumber = 0;

  static TNodeLoadRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
