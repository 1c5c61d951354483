#pragma once
// The lines of the material report ("Materiał" dialog), top to bottom, as
// the dialog lists them in a fixed-width font.

#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/property_records.h"

namespace tarvo {

std::vector<std::string> materialReportLines(const TMaterialRec& material, const NumberFormat& format);

}  // namespace tarvo
