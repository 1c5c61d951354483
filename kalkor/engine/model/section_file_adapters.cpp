/*
 * Converts the texts and numbers of a section file into the metre-based data of the jointed timber
 * routines.
 */
#include "kalkor/engine/model/section_file_adapters.h"

namespace tarvo {

TimberSectionData timberSectionData(const SectionFileData& file, NumberParser parse) {
  TimberSectionData t;
  t.kind = file.choice1;
  double p[8];
  for (int k = 0; k < 8; ++k) p[k] = parse(file.parameters[k]);
  t.b1 = p[0] / 100, t.h1 = p[1] / 100;
  t.b2 = p[2] / 100, t.h2 = p[3] / 100;
  t.b3 = p[4] / 100, t.h3 = p[5] / 100;
  // Some kinds store half of the parsed width: for kind 4, a first width of 12 cm becomes 0.12 m
  // and then 0.06 m.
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
