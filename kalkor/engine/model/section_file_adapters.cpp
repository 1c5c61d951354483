#include "kalkor/engine/model/section_file_adapters.h"

namespace tarvo {

TaperFamily taperFamily(int choice1, int choice2, int choice3) {
  switch (choice1) {
    case 0:
      return TaperFamily::ThinPlate;
    case 1:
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
      dim[0] = f[0], dim[2] = f[3];
      break;
    case TaperFamily::SolidCircle:
    case TaperFamily::CircularTube:
    case TaperFamily::PolygonalTube:
      dim[0] = f[0], dim[2] = f[2];
      break;
    case TaperFamily::SquareBox:
    case TaperFamily::RectangularBox:
      dim[0] = f[1], dim[1] = f[0], dim[2] = f[2];
      break;
    case TaperFamily::ThreePlates:
    case TaperFamily::TrapezoidalBox: {
      double t[8];
      for (int k = 0; k < 8; ++k) t[k] = parse(file.parameters[k]);
      dim[1] = t[0], dim[2] = t[1], dim[3] = t[2];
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
  return d;
}

TimberSectionData timberSectionData(const SectionFileData& file, NumberParser parse) {
  TimberSectionData t;
  t.kind = file.choice1;
  double p[8];
  for (int k = 0; k < 8; ++k) p[k] = parse(file.parameters[k]);
  t.b1 = p[0] / 100, t.h1 = p[1] / 100;
  t.b2 = p[2] / 100, t.h2 = p[3] / 100;
  t.b3 = p[4] / 100, t.h3 = p[5] / 100;
  if (t.kind == 4) t.b1 /= 2, t.b3 /= 2;
  if (t.kind == 5 || t.kind == 6) t.b2 /= 2;
  t.d1 = p[6], t.d3 = p[7];
  t.s1 = file.fastenerSpacings[0] / 1000, t.s3 = file.fastenerSpacings[1] / 1000;
  t.preDrilled1 = file.predrilled[0], t.preDrilled3 = file.predrilled[1];
  t.class1 = file.timberClasses[0], t.class2 = file.timberClasses[1], t.class3 = file.timberClasses[2];
  t.further = file.timberDimension / 100;
  return t;
}

}  // namespace tarvo
