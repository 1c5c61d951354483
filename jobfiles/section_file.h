#pragma once
// Read-only view of a section file <job>.NNN written by the section program:
// 1792-byte records, record 0 the whole section, then one record per figure.
// Only the fields that the editor, the solver and the results program read
// are decoded here; the section program owns the full layout.
//
// Record 0, by byte offset:
//      0  u8        figure count
//   1192  int32     point count
//   1200  int32     page kind of the section (0..9)
//   1204  int32     first choice of the page (shape; timber: kind)
//   1208  int32     second choice (kind of tube)
//   1212  int32     timber: strength class of part 1 in the low byte (1..9)
//   1216  int32     timber: strength class of the web in the low byte
//   1220  int32     exact (0) or polygonal (1) circles; timber: class of part 3
//   1228  int32     timber: joint 1 pre-drilled when 1
//   1232  int32     timber: joint 3 pre-drilled when 1
//   1236  8 x str   parameter texts, length byte + 10 characters each, 11 apart
//   1352  5 x f64   dimensions of the shape, mm (1352, 1360, 1368, 1376, 1384)
//   1408  f64       further dimension of a jointed timber section, cm
//   1560  2 x f64   centroid x, y, mm
//   1576  f64       angle of the principal axes, rad
//   1776  2 x f64   fastener spacings of the two timber joints, mm
// Figure records:
//      8  37 x (f64 x, f64 y)  outline, mm
//    600  37 x (f64 x, f64 y)  hole, mm
//   1192  int32     outline point count (with the closing point, except page 6)
//   1196  int32     hole point count
//   1776  f64       record 1 only: thickness divisor of the torsion modulus
//   1784  f64       record 1 only: torsion-modulus factor of box girders

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

inline constexpr std::size_t kSectionFileRecordSize = 1792;
inline constexpr std::size_t kSectionContourPoints = 37;
inline constexpr std::size_t kSectionParameterCount = 8;

// <job>.00n, <job>.0nn or <job>.nnn for section n (more digits above 999).
std::filesystem::path MakeSectionFileName(const std::filesystem::path& jobBase, int sectionNumber);

struct SectionPoint {
  double x = 0, y = 0;  // mm
  bool operator==(const SectionPoint&) const = default;
};

struct SectionFigure {
  // The stored counts clamped to 0..37; the points are exactly that many.
  std::vector<SectionPoint> outline;
  std::vector<SectionPoint> hole;
  double torsionDivisor = 0;  // f64 at 1776, meaningful in the first figure
  double torsionFactor = 0;   // f64 at 1784, meaningful in the first figure
};

struct SectionFileData {
  int figureCount = 0;  // as stored; figures holds one entry per stored figure
  std::int32_t pointCount = 0;
  std::int32_t page = 0;
  std::int32_t choice1 = 0;  // 1204
  std::int32_t choice2 = 0;  // 1208
  std::int32_t choice3 = 0;  // 1220 as a whole
  std::array<std::uint8_t, 3> timberClasses{};  // low bytes of 1212, 1216, 1220
  std::array<bool, 2> predrilled{};             // 1228, 1232
  std::array<std::string, kSectionParameterCount> parameters;  // UTF-8
  std::array<double, 5> dimensions{};  // 1352..1384, mm
  double timberDimension = 0;          // 1408, cm
  double centroidX = 0, centroidY = 0;
  double principalAngle = 0;
  std::array<double, 2> fastenerSpacings{};  // mm
  std::vector<SectionFigure> figures;
  std::vector<std::uint8_t> header;  // record 0 as stored, for readers of further fields
};

// Nothing when the file is missing, unreadable, or shorter than record 0 and
// the figure records that record 0 counts.
std::optional<SectionFileData> readSectionFile(const std::filesystem::path& file);

}  // namespace tarvo
