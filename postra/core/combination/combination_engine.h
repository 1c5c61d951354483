#pragma once
// The envelope at one result point: the maximum and the minimum of each
// component over the variants of the current combination set, by summation
// by attributes or by choice among permanent variants, and the variants
// that governed them. The readers of every quantity fill PointValues once
// per point and call CombineAtPoint; the engine sizes its storage once per
// loader (prepare), so a point costs no allocation.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "postra/core/combination/variant_inputs.h"

namespace tarvo {

using ContributorRow = std::array<std::int32_t, kPointComponents>;

// Radio items of PopupMenuObwiednia.
enum class EnvelopeExtent { Together, OnlyMinimum, OnlyMaximum };  // "Pokaż razem", "Tylko minimum", "Tylko maximum"
enum class EnvelopeMode { Characteristic, Design };                // CharakterObw, ObliczenObw
enum class EnvelopeRule { Summation, PermanentChoice };            // SumujObw, WyborObw

// The (+) and (-) products of one variant: in design mode the partial
// factors times the participation multiplier, in characteristic mode the
// multiplier alone.
struct FactorProducts {
  double plus = 0, minus = 0;
};
FactorProducts factorProducts(const VariantInputs& inputs, EnvelopeMode mode, std::int32_t variant);

// One governing variant of a point for the stress drawing.
struct ContributorMark {
  std::int32_t point = 0;
  std::int32_t variant = 0;
  std::uint8_t maximum = 0;  // 1 maximum, 0 minimum
  bool operator==(const ContributorMark&) const = default;
};

struct GroupExtremes {
  std::int32_t maxMember = 0;
  double maxValue = -1e20;
  std::int32_t minMember = 0;
  double minValue = 1e20;
};

class CombinationEngine {
 public:
  // Sizes every table for the B + A variants of `inputs` (which must
  // outlive the calls) and takes the factor products of `mode` and the
  // model-wide `scale` of the quantity combined (zeros when unknown). Run
  // again when the set, the variant count, the mode, the rule or the
  // quantity changes.
  void prepare(const VariantInputs& inputs, EnvelopeMode mode, EnvelopeRule rule, const PointRow& scale = {});

  // Row v - 1 holds the point's values in variant v (zeros where the
  // variant does not reach the point). Filled by the caller.
  std::vector<PointRow> PointValues;

  // The largest magnitude of each component in the model (ModelScales),
  // as prepare took it; a caller that combines another quantity with the
  // same engine sets it before combining. A value below kSignTolerance of
  // it (or of the largest at the point, whichever is larger, for a
  // quantity whose scale is not known) is rounding noise and counts as zero
  // in every sign test of the summation and of the choice among permanent
  // variants, so a section free of some component does not flip between
  // rows with the rounding of the solver.
  static constexpr double kSignTolerance = 1e-9;
  PointRow ComponentScale{};

  // The sign tests themselves, for a value of component j (1-based) of the
  // last CombineAtPoint: what repeats the engine's choices asks them here.
  bool isPositive(double x, int component) const { return x > zero_[static_cast<std::size_t>(component - 1)]; }
  bool isNegative(double x, int component) const { return x < -zero_[static_cast<std::size_t>(component - 1)]; }

  // Combines components 1..n (lead 0: each alone; 1..n: component `lead`
  // decides for the whole row). False when the point has no value: under
  // choice among permanent variants with no permanent variant; Max and Min
  // are then 0 and no variant governs, and the caller shows nothing.
  bool CombineAtPoint(int n, int lead, PointRow& max, PointRow& min);

  // Columns j - 1: the variants that entered the maximum (minimum) of
  // component j, in order of entry, ended by 0 or by the last row; under
  // choice one row of governing variants. Valid until the next call.
  std::vector<ContributorRow> MaxContributors;
  std::vector<ContributorRow> MinContributors;

  // The steps of CombineAtPoint.
  void SelectInExclusionGroup(const std::vector<std::int32_t>& group, int n, int lead);
  GroupExtremes FindGroupExtremes(const std::vector<std::int32_t>& members, int component) const;
  bool AddMaxContributor(std::int32_t variant, int component);
  bool AddMinContributor(std::int32_t variant, int component);
  void ApplyDependentVariants(int n, int lead);
  void ApplyDependentVariant(std::int32_t dependent, std::span<const TDependencyRec> leaders, bool allLeaders, int n,
                             int lead);
  // A permanent leader counts as contributing: it always takes part.
  bool AllLeadersContribute(const std::vector<ContributorRow>& contributors, int component,
                            std::span<const TDependencyRec> leaders) const;
  bool AnyLeaderContributes(const std::vector<ContributorRow>& contributors, int component,
                            std::span<const TDependencyRec> leaders) const;

 private:
  bool sumByAttributes(int n, int lead, PointRow& max, PointRow& min);
  bool chooseAmongPermanent(int n, int lead, PointRow& max, PointRow& min);
  void setZeroBands(int n);
  double value(std::int32_t variant, int component) const {
    return PointValues[static_cast<std::size_t>(variant - 1)][static_cast<std::size_t>(component - 1)];
  }
  std::uint8_t attribute(std::int32_t variant) const {
    const auto i = static_cast<std::size_t>(variant - 1);
    return variant >= 1 && i < inputs_->VariantAttributes.size() ? inputs_->VariantAttributes[i] : 0;
  }
  bool isContributor(const std::vector<ContributorRow>& contributors, int component, std::int32_t variant) const;
  bool addContributor(std::vector<ContributorRow>& contributors, std::int32_t variant, int component);
  // Entry of variant v: to list `list` of component j, or (lead) to the
  // list of whole rows held at index 0.
  void enter(std::vector<std::vector<std::int32_t>>& lists, int component, std::int32_t variant) {
    lists[static_cast<std::size_t>(component - 1)].push_back(variant);
  }

  const VariantInputs* inputs_ = nullptr;
  EnvelopeRule rule_ = EnvelopeRule::Summation;
  std::vector<FactorProducts> products_;  // variant v at v - 1
  // Working lists of variant numbers per component (with a lead, the list
  // of the lead component holds whole rows).
  std::vector<std::vector<std::int32_t>> maxLists_, minLists_;
  PointRow zero_{};  // magnitudes that count as zero, per component
};

// Appends (point, variant, 1) per variant of column a of MaxContributors
// and (point, variant, 0) per variant of column b of MinContributors.
void CollectContributors(const CombinationEngine& engine, int a, int b, std::int32_t point,
                         std::vector<ContributorMark>& marks);

}  // namespace tarvo
