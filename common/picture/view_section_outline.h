#pragma once
// The outline of a cross-section read from its section file <job>.NNN and
// fitted into a small square: the section sketches of the property dialogs
// and of the section read-out.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "common/picture/view_state.h"
#include "jobfiles/section_file.h"

namespace tarvo {

struct SectionContoursRead {
  SectionContours contours;
  TSectionFileRec record0;  // record 0 of the file, for the caller
};

// Reads the contours of section `sectionNumber` of the job, turned into the
// section's principal axes and further by quarterTurns · 90° (the bar's
// section turn during a section read-out, else 0). A missing file, or one
// too short for the figures it counts, is reported ("Brak pliku: ") and gives
// nothing. Stored point counts beyond the 37 points a figure holds, or
// negative, are clamped.
std::optional<SectionContoursRead> ReadSectionContours(const std::filesystem::path& jobBase, int sectionNumber,
                                                       int quarterTurns, UserInterface& ui);

// Screen points of the outline fitted into a square of `size` pixels with the
// y axis upwards: point 0 is the centroid, then every figure's outline and
// hole points in order. Empty without contours.
std::vector<ScreenPoint> FitSectionOutline(const SectionContours& contours, int size);

}  // namespace tarvo
