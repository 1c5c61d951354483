#pragma once
// The section sketch of a stress read-out: the contours of the bar's
// section file in the principal axes of its section record (enlarged along
// a tapered bar), and the zero line of the normal stress across the
// stress points.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jobfiles/property_records.h"
#include "jobfiles/section_file.h"

namespace tarvo {

inline constexpr const char* kBadSectionDescription = "Zły opis przekroju";
inline constexpr const char* kMissingSectionDescription = "Brak pliku z opisem przekroju: ";

// The outlines and holes (open polylines) of the figures to draw, in the
// principal axes of `record` (centroid at 128 and 136, angle at 144), each
// point moved outwards by `e` mm where the section tapers. A figure whose
// outline has fewer than three points is left out. None, with the reason,
// when no figure is left or every point is the same.
struct SketchContours {
  std::vector<std::vector<SectionPoint>> contours;
  std::string error;  // empty when contours were made
};
SketchContours sectionSketchContours(const SectionFileData& file, const TSectionRec& record, double e);

// The zero line of a closed list of stress points (the first point is not
// repeated): a point of stress 0 is a crossing, and between consecutive
// points of opposite signs the crossing is interpolated. The first
// crossing starts the line, each later one moves its end, and a point of
// stress 0 met after the start ends the walk. None when the stresses do
// not take both signs or fewer than two crossings are found.
std::optional<std::pair<SectionPoint, SectionPoint>> zeroLineCrossings(const std::vector<SectionPoint>& points,
                                                                       const std::vector<double>& stresses);

}  // namespace tarvo
