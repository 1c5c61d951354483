#pragma once
// What the jointed-timber routines take from a section file (the tapered
// bar's shape is read by jobfiles' section_shape, shared with the results
// program).

#include <string_view>

#include "jobfiles/section_file.h"
#include "jobfiles/section_shape.h"
#include "kalkor/engine/elements/jointed_timber_section.h"
#include "kalkor/engine/elements/tapered_section.h"

namespace tarvo {

// Kind, part sizes (cm texts to m), fasteners and classes of a jointed
// timber section.
TimberSectionData timberSectionData(const SectionFileData& file, NumberParser parse);

}  // namespace tarvo
