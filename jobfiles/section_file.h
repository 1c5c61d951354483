#pragma once
// Read-only view of a section file <job>.NNN written by the section program,
// for the editor, the solver and the results program. The file is decoded
// by the section record's own codec (section_records.h, where the layout is
// written down); this view names the fields those programs read:
//
// Record 0:
//   FigureCount, OutlineCount (the point count), Page, Family (first
//   choice: shape; timber: kind), Variant (second choice: kind of tube),
//   Option1..3 (timber: strength classes of parts 1, web and 3 in their low
//   bytes; Option3 as a whole: exact (0) or polygonal (1) circles),
//   ListIndex2/3 (timber: joints 1 and 3 pre-drilled when 1), Params,
//   Props.Dim[0..4] (dimensions of the shape, mm), Props.Dim[7] (further
//   dimension of a jointed timber section, cm), Props.Xc/Yc (centroid, mm),
//   Props.Alpha (principal axes, rad), ThicknessG/T (fastener spacings of
//   the two timber joints, mm).
// Figure records:
//   Outline/Hole with their counts; record 1's ThicknessG/T are the thickness
//   divisor of the torsion modulus and the box girders' torsion factor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <optional>

#include "jobfiles/property_records.h"
#include "jobfiles/section_records.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr std::size_t kSectionContourPoints = kSectionSlots;
inline constexpr std::size_t kSectionParameterCount = kSectionParamsInFile;

// <job>.00n, <job>.0nn or <job>.nnn for section n (more digits above 999).
std::filesystem::path MakeSectionFileName(const std::filesystem::path& jobBase, int sectionNumber);

struct SectionFigure {
  // The stored counts clamped to 0..37; the points are exactly that many.
  std::vector<SectionPoint> outline;
  std::vector<SectionPoint> hole;
  double torsionDivisor = 0;  // meaningful in the first figure
  double torsionFactor = 0;   // meaningful in the first figure
};

struct SectionFileData {
  int figureCount = 0;  // as stored; figures holds one entry per stored figure
  std::int32_t pointCount = 0;
  std::int32_t page = 0;
  std::int32_t choice1 = 0;
  std::int32_t choice2 = 0;
  std::int32_t choice3 = 0;
  std::array<std::uint8_t, 3> timberClasses{};
  std::array<bool, 2> predrilled{};
  std::array<std::string, kSectionParameterCount> parameters;  // UTF-8
  std::array<double, 5> dimensions{};  // mm
  double timberDimension = 0;          // cm
  double centroidX = 0, centroidY = 0;
  double principalAngle = 0;
  std::array<double, 2> fastenerSpacings{};  // mm
  std::vector<SectionFigure> figures;
  TSectionFileRec record;  // record 0 decoded whole, for readers of further fields
};

// The section of `file`: not found when the file is missing; damaged, naming
// the file and the record, when it is shorter than record 0 and the figure
// records that record 0 counts, or when a value the programs read from it
// (a constant of record 0, a contour point) is not a finite number.
Result<SectionFileData> readSectionFile(const std::filesystem::path& file);

// One figure's contours in the principal axes of the section, mm; the
// closing repetition of the first outline point is not kept.
struct SectionContour {
  std::vector<SectionPoint> outline;
  std::vector<SectionPoint> hole;
};
using SectionContours = std::vector<SectionContour>;

// The contours of a section turned into its principal axes about the
// centroid and further by quarterTurns · 90° (the bar's section turn during a
// read-out, else 0). A composite section draws only its second figure.
SectionContours sectionContoursOf(const SectionFileData& data, int quarterTurns);

// The points of the contours where the section reaches farthest along one
// principal axis (x for Axis1, y for Axis2), starting from 0: `a` has the
// largest other coordinate of the points on that extreme, `b` the smallest;
// when both lie on one side of the other axis, both are the one farther from
// it. None when no point reaches beyond 0.
enum class FibreAxis { Axis1 = 1, Axis2 = 2 };
enum class FibreSide { Maximum, Minimum };
struct ExtremeFibrePoints {
  SectionPoint a, b;
};
std::optional<ExtremeFibrePoints> FindExtremeFibrePoints(const SectionContours& contours, FibreAxis axis,
                                                         FibreSide side);

// The section's record of <job>.PRZ from record 0 and the contours of its
// section file: the constants (with the file's crossed naming of the shear
// areas and moments kept), the perimeter in cm, the taper, the jointed-timber
// mark and up to eight extreme-fibre points.
TSectionRec ConvertSectionFileToRecord(const SectionFileData& data);

}  // namespace tarvo
