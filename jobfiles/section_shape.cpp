/*
 * Sorts a section into a shape family by its stored choices, then maps the family's dimensions
 * into one common order. Most families take them from the numeric dimensions of record 0, while
 * the plate families parse the parameter texts. Polygons come from the first figure alone and stay
 * empty when there is none.
 */
#include "jobfiles/section_shape.h"

namespace tarvo {

TaperFamily taperFamily(int choice1, int choice2, int choice3) {
  switch (choice1) {
    case 0:
      return TaperFamily::ThinPlate;
    case 1:
      // A nonzero third choice means the circle is stored as a polygon, so even a solid one joins
      // the polygonal tubes.
      return choice3 == 0 ? TaperFamily::SolidCircle : TaperFamily::PolygonalTube;
    case 2:
      if (choice2 == 0) return choice3 == 0 ? TaperFamily::CircularTube : TaperFamily::PolygonalTube;
      if (choice2 == 2) return TaperFamily::SquareBox;
      if (choice2 == 3) return TaperFamily::RectangularBox;
      return TaperFamily::Other;
    case 4:
      return TaperFamily::ThreePlates;
    case 5:
      return TaperFamily::TrapezoidalBox;
    default:
      return TaperFamily::Other;
  }
}

TaperSectionData taperSectionData(const SectionFileData& file, NumberParser parse) {
  TaperSectionData d;
  d.family = taperFamily(file.choice1, file.choice2, file.choice3);
  if (!file.figures.empty()) {
    d.outline = file.figures[0].outline;
    // The stored outline repeats its first point at the end, except on pages
    // that store none; only a true repetition is dropped.
    if (d.outline.size() > 1 && d.outline.back() == d.outline.front()) d.outline.pop_back();
    d.hole = file.figures[0].hole;
  }
  auto& dim = d.dimensions;
  const auto& f = file.dimensions;  // 1352, 1360, 1368, 1376, 1384
  switch (d.family) {
    case TaperFamily::ThinPlate:
      // A plate's thickness is the fourth stored value, not the third as in the circular and box
      // families.
      dim[0] = f[0], dim[2] = f[3];
      break;
    case TaperFamily::SolidCircle:
    case TaperFamily::CircularTube:
    case TaperFamily::PolygonalTube:
      dim[0] = f[0], dim[2] = f[2];
      break;
    case TaperFamily::SquareBox:
    case TaperFamily::RectangularBox:
      // Boxes store width before height, so the first two values swap: 200, 300 becomes main 300,
      // second 200.
      dim[0] = f[1], dim[1] = f[0], dim[2] = f[2];
      break;
    case TaperFamily::ThreePlates:
    case TaperFamily::TrapezoidalBox: {
      double t[8];
      for (int k = 0; k < 8; ++k) t[k] = parse(file.parameters[k]);
      dim[1] = t[0], dim[2] = t[1], dim[3] = t[2];
      // A zero second width, thickness or spacing means the same as the first: widths 200 and 0
      // give 200 and 200. The spacings are crossed, with t[6] in slot 8 serving as the fallback
      // for slot 7.
      dim[4] = t[3] != 0 ? t[3] : dim[3];
      dim[5] = t[4];
      dim[6] = t[5] != 0 ? t[5] : dim[5];
      dim[8] = t[6];
      dim[7] = t[7] != 0 ? t[7] : dim[8];
      break;
    }
    case TaperFamily::Other:
      break;
  }
  if (d.family == TaperFamily::SquareBox || d.family == TaperFamily::RectangularBox) d.cornerRadius = f[4];
  d.headerPointCount = file.pointCount;
  if (!file.figures.empty()) {
    d.torsionDivisor = file.figures[0].torsionDivisor;
    d.torsionFactor = file.figures[0].torsionFactor;
  }
  return d;
}

}  // namespace tarvo
