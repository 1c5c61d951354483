/*
 * Converts between the filed switch records and the state table of one scheme. The supports give
 * the starting states, the scheme's records are laid over them, and after editing the table is
 * turned back into records for the whole file. Node n stands at index n - 1 throughout, and
 * nothing is written to disk here.
 */
#include "jobfiles/scheme_support_states.h"

#include <algorithm>

#include "jobfiles/bound_files.h"

namespace tarvo {

SupportStates initialSupportStates(const std::vector<TSupportRec>& supports, std::int32_t nodeCount) {
  SupportStates states(static_cast<std::size_t>(std::max(nodeCount, 0)), std::array<std::int8_t, 6>{});
  for (const TSupportRec& r : supports) {
    if (r.node < 1 || r.node > nodeCount) continue;
    auto& node = states[static_cast<std::size_t>(r.node - 1)];
    // Components are only raised to 1, so supports sharing a node add up: one fixing X and another
    // fixing Z give 1, 0, 1, 0, 0, 0.
    for (std::size_t i = 0; i < 6; ++i)
      if (r.fixed[i] != 0) node[i] = 1;
  }
  return states;
}

Result<std::optional<SupportStates>> schemeSupportStates(const JobFiles& job, std::int32_t scheme,
                                                         const std::vector<TSupportRec>& supports,
                                                         std::int32_t nodeCount) {
  if (!job.exists(files::kZMP.extension())) return std::optional<SupportStates>{};
  auto records = job.readAll(files::kZMP);
  if (!records) return records.status();
  const bool any = std::any_of(records->begin(), records->end(),
                               [scheme](const TSchemeSupportSwitchRec& r) { return r.scheme == scheme; });
  if (!any) return std::optional<SupportStates>{SupportStates{}};
  SupportStates states = initialSupportStates(supports, nodeCount);
  // A record replaces all six states, zeros included, and of several records for one node the last
  // in the file wins.
  for (const TSchemeSupportSwitchRec& r : *records)
    if (r.scheme == scheme && r.node >= 1 && r.node <= nodeCount)
      states[static_cast<std::size_t>(r.node - 1)] = r.components;
  return std::optional<SupportStates>{std::move(states)};
}

std::vector<TSchemeSupportSwitchRec> composeSupportSwitches(const std::vector<TSchemeSupportSwitchRec>& filed,
                                                            std::int32_t scheme, const SupportStates& states) {
  std::vector<TSchemeSupportSwitchRec> out;
  // The scheme's old records are all dropped first, so empty states take the scheme out of the
  // result.
  for (const TSchemeSupportSwitchRec& r : filed)
    if (r.scheme != scheme) out.push_back(r);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto& node = states[i];
    if (std::none_of(node.begin(), node.end(), [](std::int8_t v) { return v < 0; })) continue;
    TSchemeSupportSwitchRec r;
    r.scheme = scheme;
    r.node = static_cast<std::int32_t>(i + 1);
    r.components = node;
    out.push_back(r);
  }
  return out;
}

}  // namespace tarvo
