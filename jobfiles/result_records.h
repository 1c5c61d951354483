#pragma once
// Records of the static result files the solver writes and the results
// program reads (and appends its added variants to). A case is the 1-based
// load scheme; counts are those of the job header. Units: m, rad, kN, kNm,
// kN/m, kNm/m. Fields are listed as "offset: type  meaning"; bytes not listed
// are zero in a new record and kept as read otherwise.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// .PRS (statics) and .PRD (mode shapes): displacements of one calculation
// node in global axes, record (case - 1) x calculation nodes + k - 1. A
// freedom without an equation is 0.
struct TNodeDisplacementRec {
  static constexpr std::size_t kSize = 48;
  std::array<double, 6> values{};  // 0: 6 x f64  UX, UY, UZ [m], RX, RY, RZ [rad]

  static TNodeDisplacementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .SWB: one active bar in one case, record (case - 1) x active bars + i - 1
// for the i-th record of .BES. Local bar axes; intensities vary linearly
// from start to end. The end forces act on the bar at its ends (fixed-end
// forces of the loads plus stiffness x displacements).
struct TBarForcesRec {
  static constexpr std::size_t kSize = 208;
  // 16: 12 x f64  qx, qy, qz at the start, at the end [kN/m], then mx, my,
  //               mz at the start, at the end [kNm/m]
  std::array<double, 12> intensities{};
  // 112: 12 x f64 end 1 Fx, Fy, Fz [kN], Mx, My, Mz [kNm], then end 2
  std::array<double, 12> endForces{};
  std::array<std::uint8_t, kSize> raw{};  // reserved 0-15 (two f64, always 0)

  static TBarForcesRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// State of a reaction component.
enum class ReactionState : std::uint8_t {
  NoSpring = 0,   // no spring in the case (or no equation)
  Acting = 1,     // spring acting
  SwitchedOff = 2,// nonlinear statics: the spring left out (gap open, or its correction)
  Friction = 3,   // nonlinear statics: replaced by a friction or limit force
};

// .SWR: one support at a calculation node in one case, record (case - 1) x
// supports at calculation nodes + s - 1, supports in .POD order.
struct TReactionRec {
  static constexpr std::size_t kSize = 64;
  std::int32_t node = 0;                   //  0: i32  model node of the support
  std::int32_t supportWord = 0;            //  4: i32  the 4 bytes at offset 24 of the support's .POD record
  std::array<std::uint8_t, 6> states{};    //  8: 6 x u8  ReactionState of UX..RZ
  std::array<double, 6> reactions{};       // 16: 6 x f64  RX, RY, RZ [kN], MX, MY, MZ [kNm], node axes
  std::array<std::uint8_t, kSize> raw{};   // reserved 14-15

  static TReactionRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .SWG: one subsoil element on an active bar in one case, record (case - 1)
// x subsoil elements + e - 1 in .EGR order. Room for 5 nodes; bar elements
// use nodes 1 and 2.
struct TFoundationResultRec {
  static constexpr std::size_t kSize = 496;
  static constexpr std::size_t kMaxNodes = 5;
  std::int32_t element = 0;                   //   0: i32  element number (the bar)
  std::array<std::int32_t, 2> plateNodes{};   //   4: 2 x i32  zero for bar elements
  std::array<float, 15> forces{};             //  12: 15 x f32  node n at 3 (n - 1): spring forces in local directions 1..3 [kN]
  std::array<std::uint8_t, 15> states{};      //  72: 15 x u8  node n at 3 (n - 1): state of directions 1..3
  std::array<double, 5> areas{};              //  88: 5 x f64  tributary area per node [m²]
  std::array<double, 45> directions{};        // 128: 5 x 9 x f64  node n at 9 (n - 1): direction matrix by rows
  double layerValue = 0;                      // 488: f64  layered subsoil: the element's "Hmax.$$$" value, else 0
  std::array<std::uint8_t, kSize> raw{};      // reserved 87

  static TFoundationResultRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .SWZ: one layered-subsoil spring of .WGR, for one case only.
struct TSpringResultRec {
  static constexpr std::size_t kSize = 24;
  std::int32_t node = 0;         //  0: i32  model node (offset 0 of the .WGR record)
  double force = 0;              //  8: f64  -stiffness x UZ [kN]
  double reactionRatio = 0;      // 16: f64  the .WGR record's f64 at 16, copied
  std::array<std::uint8_t, kSize> raw{};  // reserved 4-7

  static TSpringResultRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .SWP: one plate element in one case; nothing in this suite fills it.
struct TPlateForcesRec {
  static constexpr std::size_t kSize = 96;
  std::array<std::uint8_t, kSize> raw{};

  static TPlateForcesRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// <job>.SUM, sums of the applied loads, 24 bytes, record k - 1 for scheme k:
//    0: 3 x f32  sums of the applied forces in X, Y, Z [kN]
//   12: 3 x f32  sums of the applied node moments about X, Y, Z [kNm]
//               (plain sums of node moments, not moments of the forces)
struct TLoadSumRec {
  static constexpr std::size_t kSize = 24;
  std::array<float, 3> forces{};
  std::array<float, 3> moments{};

  static TLoadSumRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
