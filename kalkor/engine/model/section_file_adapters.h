#pragma once
// What the tapered-bar and jointed-timber routines take from a section file.

#include <string_view>

#include "jobfiles/section_file.h"
#include "kalkor/engine/elements/jointed_timber_section.h"
#include "kalkor/engine/elements/tapered_section.h"

namespace tarvo {

// Reads a parameter text of a section file ("12,5 cm") as a number.
using NumberParser = double (*)(std::string_view);

// The shape family from the page's choices at 1204, 1208 and 1220.
TaperFamily taperFamily(int choice1, int choice2, int choice3);

// Family, polygons of the first figure and the family's dimensions.
TaperSectionData taperSectionData(const SectionFileData& file, NumberParser parse);

// Kind, part sizes (cm texts to m), fasteners and classes of a jointed
// timber section.
TimberSectionData timberSectionData(const SectionFileData& file, NumberParser parse);

}  // namespace tarvo
