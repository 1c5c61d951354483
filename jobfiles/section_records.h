#pragma once
// The records of the section program's files: the 1792-byte section record
// of <job>.NNN and of a library entry <name>.PRM (record 0 the whole
// section, then one record per figure), the properties block and the batten
// block inside it, and the 2048-byte flag record of the file TNZ. Fields are
// listed as "offset: type  unit  meaning"; strings are a length byte and
// cp1250 characters. Every byte that no field covers (reserved bytes, the
// unused tail of a string) is written as zero; the records keep no raw bytes.
//
// Contours: outline slots 1..OutlineCount, the last used slot a closing slot
// that no computation reads; hole vertices 1..HoleCount, closed implicitly.
// The outer contour runs counter-clockwise, the hole clockwise (x right,
// y up); coordinates in mm.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

inline constexpr std::size_t kSectionFileRecordSize = 1792;
inline constexpr int kSectionSlots = 37;       // outline slots and hole vertices

struct SectionPoint {
  double x = 0, y = 0;  // mm
  bool operator==(const SectionPoint&) const = default;
};
inline constexpr int kSectionParamsInFile = 8;

// Properties of a section or a figure (392 bytes, at 1328 of a section record).
struct TSectionPropsRec {
  static constexpr std::size_t kSize = 392;
  static constexpr std::size_t kNameField = 21;  // length byte + 20 characters
  std::string Name;               //   0: str  name of the section or figure
  std::array<double, 9> Dim{};    //  24: 9 x f64  page-dependent dimensions, mm unless the page says
  double A = 0;                   //  96: f64  cm²   area
  double Avx = 0;                 // 104: f64  cm²   shear area
  double Avy = 0;                 // 112: f64  cm²   shear area
  double J1 = 0;                  // 120: f64  cm⁴   principal moment about principal x
  double J2 = 0;                  // 128: f64  cm⁴   principal moment about principal y
  double Jt = 0;                  // 136: f64  cm⁴   torsion constant by the standard's rule
  double JtRefined = 0;           // 144: f64  cm⁴   torsion constant from the coefficient table
  double Wcx = 0;                 // 152: f64  cm³   J1 over the largest positive principal y
  double Wtx = 0;                 // 160: f64  cm³   J1 over the most negative principal y
  double Wcy = 0;                 // 168: f64  cm³   J2 over the largest positive principal x
  double Wty = 0;                 // 176: f64  cm³   J2 over the most negative principal x
  double Wplx = 0;                // 184: f64  cm³   plastic modulus about principal x
  double Wply = 0;                // 192: f64  cm³   plastic modulus about principal y
  double Wt = 0;                  // 200: f64  cm³   torsion modulus by the standard's rule
  double WtRefined = 0;           // 208: f64  cm³   refined torsion constant over the largest wall
  double Ivx = 0;                 // 216: f64  cm⁴   as the generators compute it
  double Ivy = 0;                 // 224: f64  cm⁴
  double Xc = 0;                  // 232: f64  mm    centroid x
  double Yc = 0;                  // 240: f64  mm    centroid y
  double Alpha = 0;               // 248: f64  rad   x axis to principal x, counter-clockwise
  double Jw = 0;                  // 256: f64  cm⁶   sectorial moment of inertia
  double W1 = 0;                  // 264: f64  cm²   sectorial area value w1
  double W2 = 0;                  // 272: f64  cm²   sectorial area value w2
  double XT = 0;                  // 280: f64  mm    shear centre x
  double YT = 0;                  // 288: f64  mm    shear centre y
  double PlasticU = 0;            // 312: f64  mm    centroid from the plastic centre, principal x
  double PlasticV = 0;            // 320: f64  mm    the same along principal y
  double AuxValue = 0;            // 328: f64  kg/m  mass per metre, 0 when the density gives it
  double PerimeterInner = 0;      // 336: f64  mm    perimeter of the hole(s)
  double PerimeterOuter = 0;      // 344: f64  mm    perimeter of the outer contour(s)
  double BranchRadius = 0;        // 352: f64  cm    built-up sets: radius of gyration of a branch
  double HeightGradient = 0;      // 360: f64  page unit  variable height; 0 otherwise
  // reserved 21-23, 296-311, 368-391

  static TSectionPropsRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
  bool operator==(const TSectionPropsRec&) const = default;
};

// Battens of a built-up set (32 bytes, at 1720 of record 0).
struct TBattenRec {
  static constexpr std::size_t kSize = 32;
  std::uint8_t kind = 0;  //  0: u8   which of the four batten pictures, 1..4
  double spacing = 0;     //  8: f64  m   axial spacing L1
  double width = 0;       // 16: f64  mm  width b
  double thickness = 0;   // 24: f64  mm  thickness; 0 unless kind 1
  // reserved 1-7

  static TBattenRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
  bool operator==(const TBattenRec&) const = default;
};

// A piece of an exact contour, running from the end of the piece before it
// (or the path's start): a straight line to `point`, or a circular arc about
// the centre `point` turning by `sweep` radians (counter-clockwise when
// positive). Kept in memory only; files hold the chord contour.
struct ExactPiece {
  enum class Kind : std::uint8_t { Line, Arc };
  Kind kind = Kind::Line;
  SectionPoint point;  // mm: the line's end, or the arc's centre
  double sweep = 0;    // rad, arcs only
  bool operator==(const ExactPiece&) const = default;
};

// A closed path of lines and arcs; the path closes by a straight line from
// the last piece's end back to `start` when they differ. Empty: no path.
struct ExactPath {
  SectionPoint start;
  std::vector<ExactPiece> pieces;
  bool empty() const { return pieces.empty(); }
  bool operator==(const ExactPath&) const = default;
};

// The exact contours of a figure beside its chord contour: the outline and,
// in the hole slots' place, the hole (or a double profile's second outline).
struct ExactContour {
  ExactPath outline;
  ExactPath hole;
  bool empty() const { return outline.empty() && hole.empty(); }
  bool operator==(const ExactContour&) const = default;
};

// One record of a section file (1792 bytes).
struct TSectionFileRec {
  static constexpr std::size_t kSize = kSectionFileRecordSize;
  static constexpr std::size_t kParamField = 11;  // length byte + 10 characters
  std::uint8_t FigureCount = 0;                          //    0: u8   record 0: figure records that follow; else 0
  std::array<SectionPoint, kSectionSlots> Outline{};     //    8: 37 x (f64, f64)  mm  outline slots
  std::array<SectionPoint, kSectionSlots> Hole{};        //  600: 37 x (f64, f64)  mm  hole vertices
  std::int32_t OutlineCount = 0;                         // 1192: i32  used outline slots with the closing slot
  std::int32_t HoleCount = 0;                            // 1196: i32  hole vertices
  std::int32_t Page = 0;                                 // 1200: i32  page code of the section
  std::int32_t Family = 0;                               // 1204: i32  first choice of the page
  std::int32_t Variant = 0;                              // 1208: i32  second choice
  std::int32_t Option1 = 0;                              // 1212: i32  third choice
  std::int32_t Option2 = 0;                              // 1216: i32  fourth choice
  std::int32_t Option3 = 0;                              // 1220: i32  fifth choice
  std::int32_t ListIndex1 = 0;                           // 1224: i32  index in the first designation list
  std::int32_t ListIndex2 = 0;                           // 1228: i32  index in the second list
  std::int32_t ListIndex3 = 0;                           // 1232: i32  third list index or page flag
  std::array<std::string, kSectionParamsInFile> Params;  // 1236: 8 x str[10], 11 bytes apart
  TSectionPropsRec Props;                                // 1328: properties of the section or figure
  TBattenRec Battens;                                    // 1720: record 0 of a built-up set
  double InsertX = 0;                                    // 1752: f64  mm   insertion point x
  double InsertY = 0;                                    // 1760: f64  mm   insertion point y
  double Rotation = 0;                                   // 1768: f64  deg  accumulated rotation
  double ThicknessG = 0;                                 // 1776: f64  cm   first wall thickness
  double ThicknessT = 0;                                 // 1784: f64  cm   second wall thickness
  // reserved 1-7, 1324-1327
  ExactContour exact;  // memory only: never written, empty after decoding

  static TSectionFileRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// The flag file TNZ (2048 bytes): byte 0 is 1 when the section was accepted.
struct TSectionFlagRec {
  static constexpr std::size_t kSize = 2048;
  std::uint8_t accepted = 0;  // 0: u8  1 accepted, else 0
  // bytes 1-2047 zero

  static TSectionFlagRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
