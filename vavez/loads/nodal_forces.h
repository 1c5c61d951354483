#pragma once
// The concentrated forces of the open scheme without windows: the components
// a model kind offers, the prompt of the force pick, putting a force on
// picked nodes, deleting, the distinct forces of a job for the list
// "Siły[kN]" and the replacement of one component's value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "jobfiles/load_records.h"

namespace tarvo {

// PX, PY, PZ (kN) and MX, MY, MZ (kNm), or the six values of an initial
// displacement (mm, degrees).
using ForceValues = std::array<float, 6>;

// 1 where the force dialog shows the component.
std::array<std::uint8_t, 6> AllowedComponents(ModelKind kind);

ForceValues valuesOf(const TNodalForceRec& force);
void setValues(TNodalForceRec& force, const ForceValues& values);
bool allZero(const ForceValues& values);

// "Obc.skupione (PZ=-10/MY=2) - Wybierz węzły": the non-zero components in
// the variable format.
std::string forcePrompt(const ForceValues& values, const NumberFormat& format);

// Where each node's first live entry stands in `list` (-1: none), for nodes
// 1..nodeCount: one pass over the list, so that a pick of every node of a
// large model stays linear. `Rec` is any record with a node field.
template <typename Rec>
std::vector<std::int32_t> firstEntryIndex(const std::vector<Rec>& list, std::int32_t nodeCount) {
  std::vector<std::int32_t> index(static_cast<std::size_t>(nodeCount > 0 ? nodeCount : 0) + 1, -1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::int32_t n = list[i].node;
    if (n >= 1 && n <= nodeCount && index[static_cast<std::size_t>(n)] < 0)
      index[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i);
  }
  return index;
}
std::vector<std::int32_t> forceIndex(const std::vector<TNodalForceRec>& list, std::int32_t nodeCount);

// `force` (its node field ignored) on every node of `nodes` within
// 1..nodeCount: an entry already there takes all six values, other nodes get
// a new entry. True when an entry was appended.
bool assignForce(std::vector<TNodalForceRec>& list, const std::vector<std::int32_t>& nodes,
                 const TNodalForceRec& force, std::int32_t nodeCount);

// The first live entry of each node of `nodes` gets node 0 (dropped when the
// scheme is saved). Gives the number of entries deleted.
int deleteForcesAt(std::vector<TNodalForceRec>& list, const std::vector<std::int32_t>& nodes, std::int32_t nodeCount);

// One byte per node (1..nodeCount): 1 where a live entry stands.
std::vector<std::uint8_t> nodesWithForces(const std::vector<TNodalForceRec>& list, std::size_t nodeCount);

// An item of "Siły[kN]": the force it was written from and its text.
struct ForceListItem {
  std::array<float, 3> triple{};
  std::string caption;
};
// The distinct (PX, PY, PZ) of `records` in their order, equal only when
// the three values are exactly equal; moments are ignored. Item i reads
// "i." and, per non-zero component, "X", "Y" or "Z", its value and ",".
std::vector<ForceListItem> distinctForceTriples(const std::vector<TNodalForceRec>& records,
                                                const NumberFormat& format);

// The replacement of one component's value in the entries that take part
// ("Zamiana wartości składowej"): forces keep the first entry's value even
// when it is 0 and skip other zeros; displacements list every value. Each
// old value is kept exactly as stored, so what the user chose from the list
// is what is replaced, however many digits the list shows.
enum class ReplaceMode { Forces, Displacements };
class ComponentReplacer {
 public:
  // `entries`: the six values of every taking-part entry; the pointers stay
  // valid while the replacer is used.
  ComponentReplacer(ReplaceMode mode, std::vector<std::array<float*, 6>> entries);
  ReplaceMode mode() const { return mode_; }
  // The old values of component 0..5, ascending.
  std::vector<double> oldValues(int component) const;
  // Sets the component to `newValue` where it lies within 1e-6 relative to
  // the magnitude of `oldValue` (at least 1e-6); gives how many changed.
  int replace(int component, double oldValue, double newValue);

 private:
  ReplaceMode mode_;
  std::vector<std::array<float*, 6>> entries_;
};

// The live entries of `list` whose node is shown (`nodeVisible`, one byte
// per node; empty: all shown).
ComponentReplacer forceReplacer(std::vector<TNodalForceRec>& list, const std::vector<std::uint8_t>& nodeVisible);

}  // namespace tarvo
