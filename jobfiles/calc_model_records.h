#pragma once
// Records of the calculation model the model editor writes before every
// calculation and the solver and the results program read: calculation
// nodes (.WES), active bars (.BES), equation numbers (.NUR), the freedoms a
// model kind uses (.ROW), the stiffness multipliers of segment bars (.ZMS)
// and the node temperatures of the extended node table (.TEM). Calculation
// node k is record k - 1. Fields are listed as "offset: type  meaning".
//
// The other calculation-model files reuse model records: .KIG holds
// TNodalSystemRec (geometry_records.h), .ZMC TSwitchedBarRec
// (switched_records.h) and .MOS the TTensioningRec records of .MON copied
// unchanged (load_records.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "jobfiles/geometry_records.h"
#include "jobfiles/load_records.h"

namespace tarvo {

// Order of the six freedoms of a node in every calculation-model record.
enum class Freedom : int { UX = 0, UY = 1, UZ = 2, RX = 3, RY = 4, RZ = 5 };
inline constexpr int kFreedomCount = 6;

// .WES: one calculation node.
struct TEquationNodeRec {
  static constexpr std::size_t kSize = 32;
  std::int32_t node = 0;      //  0: i32  node of the extended node table
  std::int32_t hostNode = 0;  //  4: i32  model node an auxiliary node stands for, 0 = none
  double x = 0;               //  8: f64  X, m, imperfection included
  double y = 0;               // 16: f64  Y, m
  double z = 0;               // 24: f64  Z, m

  static TEquationNodeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .BES: one active bar, in ascending bar number.
struct TEquationBarRec {
  static constexpr std::size_t kSize = 48;
  static constexpr std::size_t kBarOffset = 8;
  std::int32_t barNumber = 0;  //  0: i32  bar of the extended bar table (segment bars follow the model bars)
  float lengthRatio = 0;       //  4: f32  uncut / shortened length of a cut model bar; 1.0 otherwise
  TBarRec bar;                 //  8: 40 bytes  the bar's record; its node fields (8, 12) hold
                               //     calculation node numbers; kind at 45, source bar at 40

  static TEquationBarRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .NUR: the equation numbers of one calculation node, 0 = no equation;
// linked freedoms share one number.
struct TEquationNumbersRec {
  static constexpr std::size_t kSize = 24;
  std::array<std::int32_t, kFreedomCount> equations{};  // 0: 6 x i32  UX, UY, UZ, RX, RY, RZ

  static TEquationNumbersRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .ROW: per node of the extended node table, which freedoms the model kind
// uses.
struct TDofLinkRec {
  static constexpr std::int32_t kUsed = 0;
  static constexpr std::int32_t kUnused = -1;
  static constexpr std::size_t kSize = 24;
  std::array<std::int32_t, kFreedomCount> links{};  // 0: 6 x i32  kUsed or kUnused, UX..RZ

  static TDofLinkRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .ZMS: per bar of the extended bar table, multipliers of the bending
// stiffness; model bars hold 0 and 0.
struct TSegmentStiffnessRec {
  static constexpr std::size_t kSize = 16;
  double aboutY = 0;  // 0: f64  multiplier about y'
  double aboutZ = 0;  // 8: f64  multiplier about z'

  static TSegmentStiffnessRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .TEM: the two-value node temperature of .TEO, extended to the auxiliary
// nodes; grouped by ascending scheme, within a scheme by ascending node.
using TNodeTemperatureCalcRec = TNodeTemperaturePairRec;

}  // namespace tarvo
