/*
 * Works on subsoil lists held in memory: it checks entries against the model, assigns and clears
 * them, keeps type numbers free of gaps and turns spring records into values per node. Nothing
 * here touches files or the screen, so the caller loads and stores the lists. Elements, nodes and
 * types are numbered from 1. An entry with bar 0 is a cleared one, and type numbers fit one byte,
 * which is why the tables by type have 256 places.
 */
#include "vavez/properties/subsoil_lists.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tarvo {

// The first entry of an element wins. With 3 bars, entries for bars 2, 5, 2 and 0 leave only the
// first. Axisymmetric and Disc models get their entries back unchecked.
std::vector<TSubsoilElementRec> checkedSubsoilEntries(const std::vector<TSubsoilElementRec>& filed, ModelKind kind,
                                                      std::int32_t barCount, std::int32_t planeCount) {
  if (kind == ModelKind::Axisymmetric || kind == ModelKind::Disc) return filed;
  const std::int32_t count = isBarModel(kind) ? barCount : planeCount;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(std::max(count, 0)), 0);
  std::vector<TSubsoilElementRec> kept;
  for (const TSubsoilElementRec& r : filed) {
    // The range tests must come before the look into `seen`, which has places only for 1 to
    // `count`.
    if (r.bar < 1 || r.bar > count || seen[static_cast<std::size_t>(r.bar - 1)]) continue;
    seen[static_cast<std::size_t>(r.bar - 1)] = 1;
    kept.push_back(r);
  }
  return kept;
}

// Values are compared exactly. The number, the description and the maximum element length are left
// out, so types differing only there count as one.
bool subsoilTypeMatches(const TSubsoilTypeRec& a, const TSubsoilTypeRec& b) {
  return a.bedding == b.bedding && a.tangentialBedding == b.tangentialBedding && a.tangential == b.tangential &&
         a.oneSided == b.oneSided && a.limited == b.limited && a.upperLimit == b.upperLimit &&
         a.lowerLimit == b.lowerLimit && a.friction == b.friction;
}

// Only neighbouring repeats are dropped: numbers 1, 1, 2, 0, 2 give captions for 1, 2 and 2. Each
// caption begins with the number and a dot.
std::vector<std::string> subsoilTypeCaptions(const std::vector<TSubsoilTypeRec>& types, int subsoilKind,
                                             const NumberFormat& format) {
  std::vector<std::string> captions;
  int previous = -1;
  for (const TSubsoilTypeRec& t : types) {
    const int number = t.typeNumber;
    if (number == 0 || number == previous) {
      previous = number;
      continue;
    }
    previous = number;
    std::string caption = std::to_string(number) + ".";
    if (subsoilKind == 3)
      caption += "C=" + FormatReal(RealMode::Fixed, 4, t.bedding, 2, format) + "MPa/m";
    else
      caption += t.description.empty() ? std::string("Warstwy") : t.description;
    captions.push_back(caption);
  }
  return captions;
}

// A gap counts as unused even without a type record: entries on types 1 and 3 alone give true
// because of 2.
bool hasUnusedSubsoilTypes(const std::vector<TSubsoilElementRec>& elements, const std::vector<TSubsoilTypeRec>& types) {
  std::array<bool, 256> used{};
  int highest = 0;
  for (const TSubsoilElementRec& e : elements) {
    used[e.subsoilType] = true;
    highest = std::max<int>(highest, e.subsoilType);
  }
  for (const TSubsoilTypeRec& t : types) highest = std::max<int>(highest, t.typeNumber);
  for (int t = 1; t <= highest; ++t)
    if (!used[static_cast<std::size_t>(t)]) return true;
  return false;
}

void assignSubsoilType(std::vector<TSubsoilElementRec>& elements, const std::vector<std::int32_t>& picked,
                       std::uint8_t type) {
  std::unordered_map<std::int32_t, std::size_t> first;
  // Going backwards lets the earliest entry of an element overwrite later ones in the map. Indices
  // are kept because push_back may move the entries.
  for (std::size_t i = elements.size(); i-- > 0;) first[elements[i].bar] = i;
  for (std::int32_t element : picked) {
    if (element <= 0) continue;
    const auto found = first.find(element);
    if (found != first.end()) {
      elements[found->second].subsoilType = type;
      continue;
    }
    TSubsoilElementRec r;
    r.bar = element;
    r.subsoilType = type;
    // The new entry is recorded too, so an element picked twice is not appended twice.
    first[element] = elements.size();
    elements.push_back(r);
  }
}

std::vector<std::int32_t> clearSubsoilEntries(std::vector<TSubsoilElementRec>& elements,
                                              const std::vector<std::int32_t>& picked) {
  std::unordered_map<std::int32_t, std::size_t> first;
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].bar > 0) first[elements[i].bar] = i;
  std::vector<std::int32_t> cleared;
  for (std::int32_t element : picked) {
    const auto found = first.find(element);
    if (found == first.end()) continue;
    // The entry stays in its place with bar 0 instead of being erased, which keeps the indices in
    // the map valid.
    elements[found->second].bar = 0;
    // Forgetting the element makes a repeated pick pass without a second report.
    first.erase(found);
    cleared.push_back(element);
  }
  return cleared;
}

// With types 1, 3 and 4 in use, 3 becomes 2 and 4 becomes 3. Unused numbers give 0, and 0 itself
// stays 0.
std::vector<std::uint8_t> subsoilRenumbering(const std::vector<TSubsoilElementRec>& elements) {
  std::array<bool, 256> used{};
  for (const TSubsoilElementRec& e : elements) used[e.subsoilType] = true;
  std::vector<std::uint8_t> renumbered(256, 0);
  int unusedBelow = 0;
  for (int t = 1; t < 256; ++t) {
    if (!used[static_cast<std::size_t>(t)]) {
      ++unusedBelow;
      continue;
    }
    renumbered[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(t - unusedBelow);
  }
  return renumbered;
}

void removeUnusedSubsoilTypes(std::vector<TSubsoilElementRec>& elements, std::vector<TSubsoilTypeRec>& types) {
  const std::vector<std::uint8_t> renumbered = subsoilRenumbering(elements);
  int highest = 0;
  for (const TSubsoilElementRec& e : elements) highest = std::max<int>(highest, e.subsoilType);
  std::vector<TSubsoilTypeRec> kept;
  // Each type is copied so that the old number can be tested before it is replaced; the order of
  // the kept types does not change.
  for (TSubsoilTypeRec t : types) {
    if (t.typeNumber == 0 || t.typeNumber > highest || renumbered[t.typeNumber] == 0) continue;
    t.typeNumber = renumbered[t.typeNumber];
    kept.push_back(std::move(t));
  }
  types = std::move(kept);
  for (TSubsoilElementRec& e : elements) e.subsoilType = renumbered[e.subsoilType];
}

// Stiffness 5000 with ratio 2 gives 5000 / 2 / 1000 = 2.5. Nodes without a record stay 0, and a
// later record for the same node replaces the earlier one.
std::vector<double> layeredSubsoilStiffness(const std::vector<TSubsoilSpringRec>& springs, std::int32_t nodeCount) {
  std::vector<double> values(static_cast<std::size_t>(std::max(nodeCount, 0)), 0.0);
  for (const TSubsoilSpringRec& r : springs) {
    if (r.node < 1 || r.node > nodeCount) continue;
    // A record without its second value gives no spring rather than an
    // infinite one.
    values[static_cast<std::size_t>(r.node - 1)] = r.reactionRatio != 0 ? r.stiffness / r.reactionRatio / 1000 : 0;
  }
  return values;
}

}  // namespace tarvo
