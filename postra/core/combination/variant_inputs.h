#pragma once
// The variants of a computed job and the combination inputs of the current
// combination set. Variants 1..B are the load schemes, B+1..B+A the added
// variants; every per-variant table here has B + A entries, variant v at
// index v - 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

inline constexpr int kExclusionGroupCount = 10;

// The values of one result point, one per component (at most 8 are used).
inline constexpr int kPointComponents = 8;
using PointRow = std::array<double, kPointComponents>;

// The quantities whose envelopes measure rounding noise against the whole
// model, each with components of its own (see ModelScales).
enum class ScaledQuantity { Displacements, BarForces, Reactions, Subgrade, Stresses };
inline constexpr std::size_t kScaledQuantities = 5;

// The largest magnitude of each component of a quantity over the whole
// model and every variant that enters the current set's envelope; the
// envelopes count a value below a small fraction of it as zero in their
// sign tests. Each is taken by the first envelope of its quantity from the
// records it reads anyway, and all are forgotten when a set is read.
class ModelScales {
 public:
  std::optional<PointRow>& operator[](ScaledQuantity q) { return scales_[static_cast<std::size_t>(q)]; }
  const std::optional<PointRow>& operator[](ScaledQuantity q) const { return scales_[static_cast<std::size_t>(q)]; }
  void forget() { scales_ = {}; }

 private:
  std::array<std::optional<PointRow>, kScaledQuantities> scales_;
};

// One leading variant of a dependent variant.
struct TDependencyRec {
  std::int32_t dependent = 0;
  std::int32_t leader = 0;
  std::uint8_t allLeaders = 0;  // 1: every leader must contribute ("Wszystkie"); 0: one suffices ("Jeden")
  bool operator==(const TDependencyRec&) const = default;
};

struct VariantInputs {
  // [0] the shown variant, 0 for the envelope; [1] the variant shown before
  // the envelope was switched on.
  std::array<std::int32_t, 2> CurrentVariant{1, 1};
  std::vector<std::string> VariantNames;
  std::vector<double> PlusFactors;
  std::vector<double> MinusFactors;
  std::vector<double> LoadMultipliers;
  std::vector<std::uint8_t> VariantAttributes;  // SchemeAttribute
  std::array<std::vector<std::int32_t>, kExclusionGroupCount> ExclusionGroups;  // group g at g - 1
  std::vector<TDependencyRec> Dependencies;
  std::vector<std::int32_t> ParsedNumbers;
  std::string CurrentSetName;
  ModelScales Scales;
};

// Fills ParsedNumbers from a list of numbers and ranges "a-b" separated by
// commas, consuming `text`. Ranges are clipped to 1..limit (B + A), so no
// text asks for more entries than there are variants. The list ends at an
// item that does not begin with a digit 1..9, at an item with a second "-"
// or a number that cannot be read, and when the text left equals the item
// just read ("4,4" gives 4 once).
void ParseNumberList(VariantInputs& inputs, std::string& text, std::int32_t limit);
// Group 1..10; any other group does nothing.
void AddToExclusionGroup(VariantInputs& inputs, int group, std::int32_t variant);

}  // namespace tarvo
