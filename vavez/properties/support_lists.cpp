// The support list and the type table changed in memory, and the texts and
// springs of a support type.

#include "vavez/properties/support_lists.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tarvo {

namespace {

// Indexed like ComponentFlags, translations first and rotations after them. supportTypeText pairs
// label i with fixed[i], so a change of order here would name the wrong components.
constexpr std::array<const char*, 6> kComponentLabels{"X", "Y", "Z", "Xx", "Yy", "Zz"};

std::string number(double value, const NumberFormat& format) {
  return FormatReal(RealMode::Variable, 4, value, 2, format);
}

std::string joinedNumbers(std::initializer_list<double> values, const NumberFormat& format) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : "/") + number(v, format);
  return text;
}

// The first record of every node, so each pick finds its support at once.
class NodeIndex {
 public:
  // Positions are taken once and not updated, so an index serves only while no record is inserted
  // or removed; changing the flags of a record does not disturb it.
  explicit NodeIndex(const std::vector<TSupportRec>& supports) {
    first_.reserve(supports.size());
    for (std::size_t i = 0; i < supports.size(); ++i) first_.emplace(supports[i].node, i);
  }
  const std::size_t* find(std::int32_t node) const {
    auto at = first_.find(node);
    return at == first_.end() ? nullptr : &at->second;
  }

 private:
  std::unordered_map<std::int32_t, std::size_t> first_;  // emplace keeps the first
};

bool anyFixed(const ComponentFlags& flags) {
  return std::any_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f != 0; });
}

}  // namespace

// A rigid or elastic type is named by its fixed components, the other kinds by their sizes. A kind
// byte that matches no case gives an empty text.
std::string supportTypeText(const TSupportTypeRec& t, const NumberFormat& format) {
  switch (static_cast<SupportKind>(t.supportKind)) {
    case SupportKind::Rigid:
    case SupportKind::Elastic: {
      std::string text = t.supportKind == static_cast<std::uint8_t>(SupportKind::Rigid) ? "Sztywna " : "Podatna ";
      std::string labels;
      for (std::size_t i = 0; i < 6; ++i)
        if (t.fixed[i]) labels += (labels.empty() ? "" : "/") + std::string(kComponentLabels[i]);
      return text + labels;
    }
    case SupportKind::Column:
      // Column kind 0 has three sizes to show, the other kinds two, so value3 is left out for
      // them.
      return "Słup " + (t.columnKind == 0 ? joinedNumbers({t.value1, t.value2, t.value3}, format)
                                          : joinedNumbers({t.value1, t.value2}, format));
    case SupportKind::Wall: return "Ściana " + joinedNumbers({t.value1, t.value2}, format);
    case SupportKind::Foundation:
      return "Fundament " +
             joinedNumbers({t.blockDimensions[0], t.blockDimensions[1], t.blockDimensions[2]}, format);
  }
  return {};
}

// Cuts the caption up to its first blank, which takes the type number away with the kind's word:
// "3.Słup 0,3/0,4" becomes "0,3/0,4" and then "Sł.0,3/0,4". The number is not lost, because the
// row's position in the list still gives it. A caption without one of the five words stays whole.
std::string supportListRow(std::string text) {
  struct Replacement {
    const char* word;
    const char* prefix;
  };
  static constexpr Replacement kRows[] = {
      {"Sztywna", ""}, {"Podatna", "P."}, {"Słup", "Sł."}, {"Ściana", "Śc."}, {"Fundament", "Fu."}};
  for (const Replacement& r : kRows) {
    if (text.find(r.word) == std::string::npos) continue;
    const auto blank = text.find(' ');
    if (blank != std::string::npos) text.erase(0, blank + 1);
    text = r.prefix + text;
  }
  return text;
}

ComponentFlags offeredSupportComponents(ModelKind kind) {
  const ComponentFlags free = kindDegreesOfFreedom(kind);
  // A model kind that reports no degrees of freedom gets all six components offered, so the dialog
  // is not left without a choice.
  return free == ComponentFlags{} ? ComponentFlags{1, 1, 1, 1, 1, 1} : free;
}

// The four kinds listed here give a foundation no fixed component at all, so an empty set is a
// valid result and callers must not take it for a type left undefined.
ComponentFlags foundationFixedComponents(ModelKind kind) {
  switch (kind) {
    case ModelKind::Axisymmetric:
    case ModelKind::Disc:
    case ModelKind::Plate:
    case ModelKind::Solid: return {};
    default: return offeredSupportComponents(kind);
  }
}

// Each translational spring is C times the block face across that axis, and each rotational one
// sums the second moments of two faces. With C = 10 and a block of 2 by 3 by 1 the springs along
// X, Y and Z are 30, 20 and 60; about X it is 10 * 2 * (27 + 1) / 12 = 46.67 MNm per radian, about
// 814 kNm per degree.
std::array<double, 6> ComputeFoundationStiffness(const TSupportTypeRec& type) {
  const double c = type.beddingModulus;
  const double x = type.blockDimensions[0], y = type.blockDimensions[1], z = type.blockDimensions[2];
  // C in MPa/m times m² is MN/m, which is kN/mm; C times m⁴ is MNm per
  // radian, times 1000 kNm, times pi/180 per degree.
  const double perDegree = 1000 * std::numbers::pi / 180;
  return {c * y * z,
          c * z * x,
          c * x * y,
          c * x * (y * y * y + z * z * z) / 12 * perDegree,
          c * y * (x * x * x + z * z * z) / 12 * perDegree,
          c * z * (x * x * x + y * y * y) / 12 * perDegree};
}

void elasticStiffnessLists(const std::vector<TSupportTypeRec>& types, std::vector<double>& translations,
                           std::vector<double>& rotations) {
  translations.clear();
  rotations.clear();
  // Duplicates are found by exact comparison of the float widened to double, so two stiffnesses
  // that differ only in the last digit both stay in the list.
  const auto add = [](std::vector<double>& list, float value) {
    if (value > 0 && std::find(list.begin(), list.end(), double(value)) == list.end()) list.push_back(value);
  };
  for (const TSupportTypeRec& t : types) {
    if (t.supportKind != static_cast<std::uint8_t>(SupportKind::Elastic)) continue;
    for (float v : t.translationStiffness) add(translations, v);
    for (float v : t.rotationStiffness) add(rotations, v);
  }
  if (translations.empty()) translations.push_back(10);
  if (rotations.empty()) rotations.push_back(10);
}

std::vector<std::uint8_t> supportedNodes(const std::vector<TSupportRec>& supports, std::int32_t nodeCount) {
  // Node n is marked at index n - 1. A negative count is taken as 0 and gives an empty list, and
  // records of nodes outside the range are passed over.
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(std::max(nodeCount, 0)), 0);
  for (const TSupportRec& s : supports)
    if (s.node >= 1 && s.node <= nodeCount) marked[static_cast<std::size_t>(s.node - 1)] = 1;
  return marked;
}

void placeSupportType(std::vector<TSupportRec>& supports, const std::vector<std::int32_t>& pickedNodes,
                      std::uint8_t typeNumber, const ComponentFlags& typeFixed, SupportPlacement placement) {
  // Every record of a node, as a chain from its first.
  std::unordered_map<std::int32_t, std::size_t> first;
  constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
  std::vector<std::size_t> next(supports.size(), kEnd);
  std::unordered_map<std::int32_t, std::size_t> last;
  // Appends record i to the chain of its node. For records on nodes 5, 7, 5 the chain of 5 starts
  // at 0, next[0] becomes 2 and last[5] is 2, so all records of a node are reached without a
  // search through the list.
  const auto link = [&](std::size_t i) {
    const std::int32_t node = supports[i].node;
    if (auto tail = last.find(node); tail != last.end()) next[tail->second] = i;
    else first.emplace(node, i);
    last[node] = i;
  };
  for (std::size_t i = 0; i < supports.size(); ++i) link(i);

  std::unordered_map<std::int32_t, bool> done;
  for (std::int32_t node : pickedNodes) {
    if (!done.emplace(node, true).second) continue;
    auto at = first.find(node);
    if (at == first.end()) {
      TSupportRec added;
      added.node = node;
      added.supportType = typeNumber;
      added.fixed = typeFixed;
      supports.push_back(added);
      // The chain table must grow together with the list before link runs, so that index i means
      // the same record in both.
      next.push_back(kEnd);
      link(supports.size() - 1);
      continue;
    }
    for (std::size_t i = at->second; i != kEnd; i = next[i]) {
      TSupportRec& r = supports[i];
      // The type number is replaced in both placements; only the flags can be merged. Merged flags
      // come out as 0 or 1, so X on the support and Z in the type give X and Z.
      r.supportType = typeNumber;
      for (std::size_t c = 0; c < 6; ++c)
        r.fixed[c] = placement == SupportPlacement::AddToExisting ? std::uint8_t((r.fixed[c] | typeFixed[c]) != 0)
                                                                  : typeFixed[c];
    }
  }
}

ComponentFlags pickedSupportComponents(const std::vector<TSupportRec>& supports,
                                       const std::vector<std::int32_t>& pickedNodes) {
  // Unlike placement, this looks at the first record of a node only, the same one that
  // removeSupportComponents clears.
  const NodeIndex index(supports);
  ComponentFlags all{};
  for (std::int32_t node : pickedNodes)
    if (const std::size_t* i = index.find(node))
      for (std::size_t c = 0; c < 6; ++c) all[c] = std::uint8_t(all[c] | (supports[*i].fixed[c] != 0));
  return all;
}

std::vector<std::int32_t> removeSupportComponents(std::vector<TSupportRec>& supports,
                                                  const std::vector<std::int32_t>& pickedNodes,
                                                  const ComponentFlags& removed) {
  {
    // The index lives only in this block: its positions hold while flags are cleared, and would be
    // wrong once the list is compacted below.
    const NodeIndex index(supports);
    for (std::int32_t node : pickedNodes)
      if (const std::size_t* i = index.find(node))
        for (std::size_t c = 0; c < 6; ++c)
          if (removed[c]) supports[*i].fixed[c] = 0;
  }
  std::vector<std::int32_t> dropped;
  std::vector<TSupportRec> kept;
  kept.reserve(supports.size());
  for (const TSupportRec& s : supports) {
    if (anyFixed(s.fixed)) kept.push_back(s);
    else dropped.push_back(s.node);
  }
  supports = std::move(kept);
  return dropped;
}

void removeUnusedSupportTypes(std::vector<TSupportTypeRec>& types, std::vector<TSupportRec>& supports,
                              std::int32_t nodeCount) {
  const std::size_t count = types.size();
  // One slot more than there are types, so a type number is its own index and slot 0 stands for no
  // type.
  std::vector<std::uint8_t> used(count + 1, 0);
  for (const TSupportRec& s : supports)
    for (std::uint8_t t : {s.supportType, s.secondSupportType})
      if (t != 0 && t <= count) used[t] = 1;
  // The shift of type t: the unused types below it.
  std::vector<int> shift(256, 0);
  int unused = 0;
  // With four types of which 1 and 3 are used, the shifts of 1 to 4 are 0, 0, 1, 1: type 3 becomes
  // 2 and matches its new place in keptTypes. The table covers every byte value, so a number above
  // the type count can be looked up too.
  for (std::size_t t = 1; t < shift.size(); ++t) {
    shift[t] = unused;
    if (t <= count && !used[t]) ++unused;
  }
  std::vector<TSupportTypeRec> keptTypes;
  for (std::size_t t = 1; t <= count; ++t)
    if (used[t]) keptTypes.push_back(types[t - 1]);
  types = std::move(keptTypes);

  std::vector<TSupportRec> kept;
  kept.reserve(supports.size());
  for (TSupportRec s : supports) {
    if (s.node < 1 || s.node > nodeCount) continue;
    // Number 0 means no type and must stay 0. A used number never falls to 0, since fewer than t
    // numbers lie below t.
    if (s.supportType != 0) s.supportType = std::uint8_t(s.supportType - shift[s.supportType]);
    if (s.secondSupportType != 0) s.secondSupportType = std::uint8_t(s.secondSupportType - shift[s.secondSupportType]);
    if (s.supportType != 0 || s.secondSupportType != 0) kept.push_back(s);
  }
  supports = std::move(kept);
}

// Expects 1-based numbers, with newType being the record of `to`. The wall branch leaves flags and
// reference nodes as they are, and tests both type numbers separately because a support may hold
// `from` in either or in both.
void replaceSupportTypeOf(std::vector<TSupportRec>& supports, int from, int to, const TSupportTypeRec& newType) {
  const auto o = static_cast<std::uint8_t>(from), n = static_cast<std::uint8_t>(to);
  const bool wall = newType.supportKind == static_cast<std::uint8_t>(SupportKind::Wall);
  for (TSupportRec& s : supports) {
    if (wall) {
      if (s.supportType == o) s.supportType = n;
      if (s.secondSupportType == o) s.secondSupportType = n;
      continue;
    }
    if (s.supportType != o) continue;
    s.supportType = n;
    s.fixed = newType.fixed;
    s.secondSupportType = 0;
    s.referenceNodes[2] = s.referenceNodes[3] = 0;
  }
}

}  // namespace tarvo
