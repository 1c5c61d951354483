#pragma once
// A cross-section of a job (<job>.PRZ) made from a section the engine
// built: the values the solver and the results program read, in the bar's
// axes (bar y along the section's principal x, bar z along its principal
// y), and its stress points. The bundled example jobs and the benchmark
// buildings take their rolled sections from the catalogue this way.

#include <filesystem>
#include <string_view>

#include "deded/engine/section_state.h"
#include "jobfiles/property_records.h"
#include "platform/core/status.h"

namespace tarvo::deded {

// The job's record of the section in `state`, named `name`. The stress
// points are the corners of the convex hull of every figure's outline, in
// the principal axes about the centroid; of a hull with more than eight
// corners the eight that span the most of it are kept.
TSectionRec jobSectionRecord(const SectionState& state, std::string_view name);

// The section `def` built as the section program builds it, with the
// catalogue PROFILE.DAT of `installFolder`, as the job's record. Not found,
// with the engine's message, when it cannot be built.
Result<TSectionRec> buildJobSection(const TSectionDefRec& def, std::string_view name,
                                    const std::filesystem::path& installFolder);

// A rolled I or H section of the catalogue by its series and size ("IPE",
// "360"), named "IPE 360"; an unknown series is invalid.
Result<TSectionRec> rolledJobSection(std::string_view series, std::string_view size,
                                     const std::filesystem::path& installFolder);

}  // namespace tarvo::deded
