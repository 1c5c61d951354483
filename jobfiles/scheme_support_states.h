#pragma once
// The support states of one load scheme: per node six signed bytes in the
// order X, Y, Z, Xx, Yy, Zz, 1 = a fixed component active in the scheme, a
// negative value = switched off in it, 0 = the node has no such fixed
// component. They are built from the supports (.POD) and the scheme's
// records of .ZMP when a scheme becomes current, changed in memory by the
// switching picks and written back to .ZMP as one record per node with a
// switched-off component.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/support_records.h"
#include "jobfiles/switched_records.h"
#include "platform/core/status.h"

namespace tarvo {

using SupportStates = std::vector<std::array<std::int8_t, 6>>;

// Every fixed component of every support of a node 1..nodeCount gets 1,
// everything else 0.
SupportStates initialSupportStates(const std::vector<TSupportRec>& supports, std::int32_t nodeCount);

// The states of `scheme` as it becomes current. Without .ZMP: nullopt (the
// states in memory stay as they are). With .ZMP: the initial states with
// the six states of each of the scheme's records put over its node, or an
// empty list (no states) when the file holds none of the scheme.
Result<std::optional<SupportStates>> schemeSupportStates(const JobFiles& job, std::int32_t scheme,
                                                         const std::vector<TSupportRec>& supports,
                                                         std::int32_t nodeCount);

// What .ZMP holds after the scheme's switching: the records of every other
// scheme in file order, then one record of `scheme` per node with a
// negative state, nodes ascending.
std::vector<TSchemeSupportSwitchRec> composeSupportSwitches(const std::vector<TSchemeSupportSwitchRec>& filed,
                                                            std::int32_t scheme, const SupportStates& states);

}  // namespace tarvo
