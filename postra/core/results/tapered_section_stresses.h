#pragma once
// The section of a tapered bar at a point along it, for stresses: the shape
// read from the section file <job>.NNN once per section, and the section
// record rebuilt from it with every dimension in the growing direction
// increased by 2e (e on each side).

#include <array>
#include <cstdint>
#include <filesystem>

#include "jobfiles/property_records.h"
#include "jobfiles/section_file.h"

namespace tarvo {

// Shape codes: 1 solid circle, 2 circular tube, 3 polygonal circle or
// tube, 4 square and 5 rectangular hollow section, 6 I section and 7 box
// girder given by dimensions, 0 any other outline.
struct TSectionShapeRec {
  std::uint8_t code = 0;
  std::int32_t outlineCount = 0;  // without the closing repetition
  std::int32_t holeCount = 0;
  std::int32_t headerPointCount = 0;
  std::array<SectionPoint, kSectionContourPoints> outline{};  // mm
  std::array<SectionPoint, kSectionContourPoints> hole{};     // mm
  // mm
  double mainDimension = 0;  // diameter or height
  double flangeWidth1 = 0, flangeWidth2 = 0;
  double flangeThickness1 = 0, flangeThickness2 = 0;
  double webSpacing1 = 0, webSpacing2 = 0;
  double secondDimension = 0;  // height (codes 6, 7) or width (codes 4, 5)
  double thickness = 0;        // wall or web
  double cornerRadius = 0;
  double torsionDivisor = 0;  // of the torsion modulus, code 0
  double torsionFactor = 0;   // of the torsion modulus, code 7
};

// False when the file is missing or cannot be read.
bool ReadSectionFile(TSectionShapeRec& shape, const std::filesystem::path& jobBase, int sectionNumber);

// Rebuilds `record` (keeping only its slope) for growth e in mm. False when
// the rebuilt area is not positive. A value whose divisor is zero (a wall
// without thickness, a shape without torsion divisor) stays 0, so the
// stress it gives is marked as not computable.
bool ComputeSectionStressPoints(const TSectionShapeRec& shape, TSectionRec& record, double e);

}  // namespace tarvo
