#pragma once
// Catalogue I sections built from their records: rolled I-beams with sloped
// or parallel flanges (also the castellated beams cut from them), the welded
// I sections and the half I-beams cut from the rolled ones. Each keeps the
// chord contour for the sketch and the files, and the rolled ones carry the
// exact contour the plastic search integrates.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

BuildResult BuildRolledIBeamTapered(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildRolledIBeamParallel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildWeldedSection(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildHalfIBeamTapered(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildHalfIBeamParallel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

// Shear area of a welded WT web (cm²) by the raw texts of its web height
// and web thickness.
double WtShearAreas(const std::string& height, const std::string& thickness);

}  // namespace tarvo::deded
