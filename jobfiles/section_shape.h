#pragma once
// The shape family of a section file and the dimensions of that family, as
// the solver (tapered bars) and the results program (stresses of tapered
// bars) both need them: one classification, so the two programs grow a
// section alike.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "jobfiles/section_file.h"

namespace tarvo {

// The shape families the growth rule knows.
enum class TaperFamily {
  ThinPlate = 0,
  SolidCircle = 1,
  CircularTube = 2,
  PolygonalTube = 3,
  SquareBox = 4,
  RectangularBox = 5,
  ThreePlates = 6,
  TrapezoidalBox = 7,
  Other = 8,  // any other shape: its polygons grow, no torsion term of its own
};

// What a tapered bar needs of its section file.
struct TaperSectionData {
  TaperFamily family = TaperFamily::Other;
  std::vector<SectionPoint> outline;  // mm, principal axes; without the closing repetition of the first point
  std::vector<SectionPoint> hole;     // runs opposite to the outline
  // Dimension k at [k - 1], mm, 0 = not set: 1 main (diameter or height),
  // 2 second (box width; three plates: height), 3 thickness (wall or web),
  // 4 and 5 flange widths, 6 and 7 flange thicknesses, 9 and 8 web spacings.
  std::array<double, 9> dimensions{};
  // Read for the results program only; the solver does without them.
  double cornerRadius = 0;        // boxes: 1384 of record 0, mm
  std::int32_t headerPointCount = 0;  // 1192 of record 0
  double torsionDivisor = 0;      // first figure's 1776
  double torsionFactor = 0;       // first figure's 1784
};

// Reads a parameter text of a section file ("12,5 cm") as a number.
using NumberParser = double (*)(std::string_view);

// The shape family from the page's choices at 1204, 1208 and 1220.
TaperFamily taperFamily(int choice1, int choice2, int choice3);

// Family, polygons of the first figure and the family's dimensions.
TaperSectionData taperSectionData(const SectionFileData& file, NumberParser parse);

}  // namespace tarvo
