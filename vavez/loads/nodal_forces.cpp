/*
 * Edits and reads the concentrated forces of a scheme, held as a flat list of records that each
 * name a node. Assigning and deleting first build an index from node number to list position, then
 * change the records in place; a record whose node is 0 counts as deleted. Other functions read
 * the same list to mark loaded nodes and to write captions. Value replacement works through
 * pointers into the records, so the list must not grow or be destroyed between building a replacer
 * and its last use.
 */
#include "vavez/loads/nodal_forces.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tarvo {

std::array<std::uint8_t, 6> AllowedComponents(ModelKind kind) { return kindDegreesOfFreedom(kind); }

// The order px, py, pz, mx, my, mz is shared with setValues, the names in forcePrompt and the
// pointers gathered in forceReplacer, so an index means the same component in all of them.
ForceValues valuesOf(const TNodalForceRec& f) { return {f.px, f.py, f.pz, f.mx, f.my, f.mz}; }

void setValues(TNodalForceRec& f, const ForceValues& v) {
  f.px = v[0], f.py = v[1], f.pz = v[2];
  f.mx = v[3], f.my = v[4], f.mz = v[5];
}

bool allZero(const ForceValues& values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return v == 0; });
}

std::string forcePrompt(const ForceValues& values, const NumberFormat& format) {
  static const char* kNames[6] = {"PX=", "PY=", "PZ=", "MX=", "MY=", "MZ="};
  std::string parts;
  for (std::size_t i = 0; i < 6; ++i) {
    // Zero components are left out, so an all-zero force leaves the brackets empty.
    if (values[i] == 0) continue;
    if (!parts.empty()) parts += '/';
    parts += kNames[i] + FormatReal(RealMode::Variable, 0, values[i], kVariableDecimals, format);
  }
  return "Obc.skupione (" + parts + ") - Wybierz węzły";
}

std::vector<std::int32_t> forceIndex(const std::vector<TNodalForceRec>& list, std::int32_t nodeCount) {
  return firstEntryIndex(list, nodeCount);
}

bool assignForce(std::vector<TNodalForceRec>& list, const std::vector<std::int32_t>& nodes,
                 const TNodalForceRec& force, std::int32_t nodeCount) {
  std::vector<std::int32_t> index = forceIndex(list, nodeCount);
  bool appended = false;
  for (std::int32_t n : nodes) {
    if (n < 1 || n > nodeCount) continue;
    TNodalForceRec entry = force;
    entry.node = n;
    // A reference, so an appended position is written back to the index: a node listed twice in
    // `nodes` gets one entry, which its second turn overwrites. Node n sits at slot n, slot 0
    // being spare.
    std::int32_t& at = index[static_cast<std::size_t>(n)];
    if (at >= 0) {
      list[static_cast<std::size_t>(at)] = entry;
    } else {
      at = static_cast<std::int32_t>(list.size());
      list.push_back(entry);
      appended = true;
    }
  }
  return appended;
}

int deleteForcesAt(std::vector<TNodalForceRec>& list, const std::vector<std::int32_t>& nodes, std::int32_t nodeCount) {
  const std::vector<std::int32_t> index = forceIndex(list, nodeCount);
  int deleted = 0;
  for (std::int32_t n : nodes) {
    if (n < 1 || n > nodeCount) continue;
    const std::int32_t at = index[static_cast<std::size_t>(n)];
    // The index is not refreshed while deleting; a node listed twice is recognised by the 0
    // written on its first turn and is not counted again.
    if (at < 0 || list[static_cast<std::size_t>(at)].node == 0) continue;
    list[static_cast<std::size_t>(at)].node = 0;
    ++deleted;
  }
  return deleted;
}

std::vector<std::uint8_t> nodesWithForces(const std::vector<TNodalForceRec>& list, std::size_t nodeCount) {
  std::vector<std::uint8_t> marks(nodeCount, 0);
  for (const TNodalForceRec& f : list)
    if (f.node >= 1 && static_cast<std::size_t>(f.node) <= nodeCount) marks[static_cast<std::size_t>(f.node - 1)] = 1;
  return marks;
}

std::vector<ForceListItem> distinctForceTriples(const std::vector<TNodalForceRec>& records,
                                                const NumberFormat& format) {
  static const char* kAxes[3] = {"X", "Y", "Z"};
  std::vector<ForceListItem> items;
  std::set<std::array<float, 3>> seen;
  for (const TNodalForceRec& r : records) {
    const std::array<float, 3> triple{r.px, r.py, r.pz};
    // Records with moments alone share the triple (0, 0, 0), whose caption is just its number.
    // Records with node 0 are not skipped here.
    if (!seen.insert(triple).second) continue;
    ForceListItem item{triple, std::to_string(items.size() + 1) + "."};
    for (std::size_t i = 0; i < 3; ++i)
      if (triple[i] != 0)
        item.caption += kAxes[i] + FormatReal(RealMode::Variable, 0, triple[i], kVariableDecimals, format) + ",";
    items.push_back(std::move(item));
  }
  return items;
}

ComponentReplacer::ComponentReplacer(ReplaceMode mode, std::vector<std::array<float*, 6>> entries)
    : mode_(mode), entries_(std::move(entries)) {}

std::vector<double> ComponentReplacer::oldValues(int component) const {
  std::set<double> values;
  if (component < 0 || component > 5) return {};
  const auto c = static_cast<std::size_t>(component);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const float v = *entries_[i][c];
    // A force component of 0 is offered only as the first entry's value.
    if (mode_ == ReplaceMode::Forces && v == 0 && i > 0) continue;
    // The set drops duplicates and gives the ascending order; widening a float to double keeps its
    // value exactly.
    values.insert(v);
  }
  return {values.begin(), values.end()};
}

int ComponentReplacer::replace(int component, double oldValue, double newValue) {
  if (component < 0 || component > 5) return 0;
  const auto c = static_cast<std::size_t>(component);
  // For an old value of 250 the tolerance is 0.00025, for 0.5 it is 0.000001. The lower limit
  // keeps an old value of 0 matchable.
  const double tolerance = 1e-6 * std::max(1.0, std::fabs(oldValue));
  int changed = 0;
  for (const auto& entry : entries_) {
    float& v = *entry[c];
    if (std::fabs(v - oldValue) >= tolerance) continue;
    v = static_cast<float>(newValue);
    ++changed;
  }
  return changed;
}

ComponentReplacer forceReplacer(std::vector<TNodalForceRec>& list, const std::vector<std::uint8_t>& nodeVisible) {
  std::vector<std::array<float*, 6>> entries;
  for (TNodalForceRec& f : list) {
    if (f.node <= 0) continue;
    const auto n = static_cast<std::size_t>(f.node);
    // Node n is byte n - 1. A node beyond a non-empty visibility table counts as hidden.
    if (!nodeVisible.empty() && (n > nodeVisible.size() || nodeVisible[n - 1] == 0)) continue;
    entries.push_back({&f.px, &f.py, &f.pz, &f.mx, &f.my, &f.mz});
  }
  return ComponentReplacer(ReplaceMode::Forces, std::move(entries));
}

}  // namespace tarvo
