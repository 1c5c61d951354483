#pragma once
// Records of the load-kind files. Every such file holds the records of all
// load schemes, each carrying its 1-based scheme number, grouped by scheme in
// ascending order (the solver reads a kind file sequentially and stops at the
// first record of a later scheme).

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// .SKU: a concentrated force, in the node's own axes when it has a nodal system.
struct TNodalForceRec {
  static constexpr std::size_t kSize = 32;
  std::int32_t node = 0;    //  0: i32  node number
  std::int32_t scheme = 0;  //  4: i32  load scheme
  float px = 0;             //  8: f32  kN
  float py = 0;             // 12: f32  kN
  float pz = 0;             // 16: f32  kN
  float mx = 0;             // 20: f32  kNm
  float my = 0;             // 24: f32  kNm
  float mz = 0;             // 28: f32  kNm

  static TNodalForceRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .LIB (bars) and .LIP (plate edges): a line load of a type of .TYL.
struct TLineLoadRec {
  static constexpr std::size_t kSize = 28;
  std::int32_t bar = 0;                // 0: i32  bar (.LIP: plate element)
  std::array<std::int32_t, 2> edge{};  // 4: 2 x i32  loaded edge of a plate (.LIP), 0 in .LIB
  std::int32_t scheme = 0;             // 12: i32  load scheme
  std::int32_t type = 0;               // 16: i32  line-load type, record of .TYL (1-based)
  float a = 0;  // 20: f32  position of the bar's first end in the loaded run, fraction 0..1
  float b = 0;  // 24: f32  position of the second end; a = b = 1 for a constant load

  static TLineLoadRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .TEW: a node temperature.
struct TNodeTemperatureRec {
  static constexpr std::size_t kSize = 12;
  std::int32_t node = 0;    // 0: i32
  std::int32_t scheme = 0;  // 4: i32  load scheme
  float temperature = 0;    // 8: f32  deg C

  static TNodeTemperatureRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .TEO: the two-value form of TNodeTemperatureRec (model kind 10).
struct TNodeTemperaturePairRec {
  static constexpr std::size_t kSize = 16;
  std::int32_t node = 0;    //  0: i32
  std::int32_t scheme = 0;  //  4: i32  load scheme
  float temperature1 = 0;   //  8: f32  deg C
  float temperature2 = 0;   // 12: f32  deg C

  static TNodeTemperaturePairRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .TEB (bars) and .TEP (plate elements): temperature increments of the two
// faces in the bar's local axes.
struct TTemperatureIncrementRec {
  static constexpr std::size_t kSize = 16;
  std::int32_t bar = 0;     //  0: i32  bar (.TEP: plate element)
  std::int32_t scheme = 0;  //  4: i32  load scheme
  float increment1 = 0;     //  8: f32  deg C
  float increment2 = 0;     // 12: f32  deg C

  static TTemperatureIncrementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .SKB (bars) and .SKP (plate elements).
struct TShrinkageRec {
  static constexpr std::size_t kSize = 12;
  std::int32_t bar = 0;     // 0: i32  bar (.SKP: plate element)
  std::int32_t scheme = 0;  // 4: i32  load scheme
  float strain = 0;         // 8: f32  shrinkage strain, %

  static TShrinkageRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .MON: tensioning of a bar by a force or an elongation.
struct TTensioningRec {
  static constexpr std::size_t kSize = 16;
  static constexpr std::uint8_t kForce = 1;
  static constexpr std::uint8_t kElongation = 0;
  std::int32_t bar = 0;     //  0: i32
  std::int32_t scheme = 0;  //  4: i32  load scheme
  std::uint8_t kind = 0;    //  8: u8   kForce or kElongation
  float value = 0;          // 12: f32  kN (force) or mm (elongation)

  std::array<std::uint8_t, kSize> raw{};  // reserved bytes 9..11

  static TTensioningRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .PRW: initial displacement of a supported node.
struct TInitialDisplacementRec {
  static constexpr std::size_t kSize = 36;
  std::int32_t node = 0;              //  0: i32  supported node
  std::int32_t scheme = 0;            //  4: i32  load scheme
  std::int32_t displacementType = 0;  //  8: i32  ground-deformation type, record of .TYW, 0 = none
  float ux = 0;                       // 12: f32  mm
  float uy = 0;                       // 16: f32  mm
  float uz = 0;                       // 20: f32  mm
  float rx = 0;                       // 24: f32  degrees
  float ry = 0;                       // 28: f32  degrees
  float rz = 0;                       // 32: f32  degrees

  static TInitialDisplacementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .SRU (moving forces on a track) and .SPR (forces placed from a file).
struct TMovingForceRec {
  static constexpr std::size_t kSize = 56;
  std::int32_t scheme = 0;        //  0: i32  load scheme
  std::array<double, 3> force{};  //  8: 3 x f64  FX, FY, FZ, kN
  std::array<double, 3> point{};  // 32: 3 x f64  X, Y, Z of the point of action, m

  std::array<std::uint8_t, kSize> raw{};  // reserved bytes 4..7

  static TMovingForceRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .CIS: a pressure load of a plate model. No program of the suite interprets
// its values; they are carried as bytes.
struct TPressureLoadRec {
  static constexpr std::size_t kSize = 24;
  std::int32_t element = 0;               // 0: i32  plate element
  std::int32_t scheme = 0;                // 4: i32  load scheme
  std::array<std::uint8_t, 16> values{};  // 8: 16 bytes, uninterpreted

  static TPressureLoadRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
