/*
 * Computes the maximum and minimum of each component at one point and records which variants
 * produced them. prepare fixes the factor products and sizes the tables, the caller fills
 * PointValues, and CombineAtPoint sets the zero bands and then follows one of two rules. Summation
 * adds the permanent variants, gathers variable ones, exclusion group winners and dependents in
 * that order, and applies their factors last. Two records of the same choice run side by side: the
 * contributor columns, which answer membership tests and are shown to callers, and the working
 * lists, which drive the final sums.
 */
#include "postra/core/combination/combination_engine.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/load_scheme_record.h"

namespace tarvo {

namespace {

constexpr auto kPermanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
constexpr auto kVariable = static_cast<std::uint8_t>(SchemeAttribute::Variable);

// Components are counted from 1, array positions from 0. Component 0 would wrap to a huge index,
// so callers must exclude it first.
std::size_t at(int component) { return static_cast<std::size_t>(component - 1); }

}  // namespace

// A variant beyond a table gets the factor 0 and so adds nothing; variant 0 wraps to a huge index
// and ends the same way. In design mode plus 1.2, minus 0.9 and multiplier 0.5 give {0.6, 0.45},
// in characteristic mode {0.5, 0.5}.
FactorProducts factorProducts(const VariantInputs& inputs, EnvelopeMode mode, std::int32_t variant) {
  const auto i = static_cast<std::size_t>(variant - 1);
  const double multiplier = i < inputs.LoadMultipliers.size() ? inputs.LoadMultipliers[i] : 0.0;
  if (mode == EnvelopeMode::Characteristic) return {multiplier, multiplier};
  const double plus = i < inputs.PlusFactors.size() ? inputs.PlusFactors[i] : 0.0;
  const double minus = i < inputs.MinusFactors.size() ? inputs.MinusFactors[i] : 0.0;
  return {plus * multiplier, minus * multiplier};
}

void CombinationEngine::prepare(const VariantInputs& inputs, EnvelopeMode mode, EnvelopeRule rule,
                                const PointRow& scale) {
  // Attributes, exclusion groups and dependencies are read through this pointer at each point,
  // while the factor products are copied below. A factor changed later has no effect until prepare
  // runs again.
  inputs_ = &inputs;
  rule_ = rule;
  ComponentScale = scale;
  const std::size_t count = inputs.VariantAttributes.size();
  PointValues.assign(count, PointRow{});
  products_.resize(count);
  for (std::size_t i = 0; i < count; ++i) products_[i] = factorProducts(inputs, mode, static_cast<std::int32_t>(i + 1));
  // A column never holds more than every variant once, so these capacities
  // are never outgrown.
  MaxContributors.clear();
  MinContributors.clear();
  MaxContributors.reserve(count + 1);
  MinContributors.reserve(count + 1);
  maxLists_.resize(kPointComponents);
  minLists_.resize(kPointComponents);
  for (int j = 0; j < kPointComponents; ++j) {
    maxLists_[static_cast<std::size_t>(j)].clear();
    minLists_[static_cast<std::size_t>(j)].clear();
    maxLists_[static_cast<std::size_t>(j)].reserve(count);
    minLists_[static_cast<std::size_t>(j)].reserve(count);
  }
}

bool CombinationEngine::CombineAtPoint(int n, int lead, PointRow& max, PointRow& min) {
  // Out-of-range arguments are corrected, not reported: n is brought into 1..kPointComponents, and
  // a lead outside 1..n means that each component is combined alone.
  if (n < 1) n = 1;
  if (n > kPointComponents) n = kPointComponents;
  if (lead < 0 || lead > n) lead = 0;
  // Both rules use the sign tests, which read these bands, so the bands must be set for this point
  // first.
  setZeroBands(n);
  if (rule_ == EnvelopeRule::PermanentChoice) return chooseAmongPermanent(n, lead, max, min);
  return sumByAttributes(n, lead, max, min);
}

void CombinationEngine::setZeroBands(int n) {
  for (int j = 1; j <= n; ++j) {
    // With a model scale of 500 and a largest point value of 200 the band is 500 x 1e-9 = 5e-7. If
    // all values and the scale are 0 the band is 0, and the strict comparisons still count 0 as
    // neither positive nor negative.
    double largest = std::abs(ComponentScale[at(j)]);
    for (const PointRow& row : PointValues) largest = std::max(largest, std::abs(row[at(j)]));
    zero_[at(j)] = kSignTolerance * largest;
  }
}

bool CombinationEngine::sumByAttributes(int n, int lead, PointRow& maxOut, PointRow& minOut) {
  MaxContributors.clear();
  MinContributors.clear();
  // Sums kept in the caller's rows, which the compiler cannot tell apart
  // from PointValues, would be stored and read back at every term.
  PointRow max{}, min{};
  for (int j = 1; j <= n; ++j) {
    maxLists_[at(j)].clear();
    minLists_[at(j)].clear();
  }
  const auto count = static_cast<std::int32_t>(PointValues.size());

  // Permanent variants enter both sums, with plus and minus swapped between them. With products
  // 1.1 and 0.9, a value of 10 adds 11 to the maximum and 9 to the minimum, while -10 adds -9 and
  // -11.
  for (std::int32_t v = 1; v <= count; ++v) {
    if (attribute(v) != kPermanent) continue;
    const FactorProducts f = products_[static_cast<std::size_t>(v - 1)];
    if (lead == 0) {
      for (int j = 1; j <= n; ++j) {
        const double x = value(v, j);
        max[at(j)] += x * (!isNegative(x, j) ? f.plus : f.minus);
        min[at(j)] += x * (!isNegative(x, j) ? f.minus : f.plus);
      }
    } else {
      // The sign of the lead component picks one product for the whole row, so the other
      // components stay those that occur together with the lead's extreme.
      const bool up = !isNegative(value(v, lead), lead);
      for (int j = 1; j <= n; ++j) {
        max[at(j)] += value(v, j) * (up ? f.plus : f.minus);
        min[at(j)] += value(v, j) * (up ? f.minus : f.plus);
      }
    }
  }

  // Each variable variant comes once per component, after none but the
  // earlier ones: it is never in a column yet and goes to the row after
  // the column's last entry, the row its list's length gives.
  auto append = [](std::vector<ContributorRow>& contributors, std::vector<std::int32_t>& list, int component,
                   std::int32_t variant) {
    const std::size_t row = list.size();
    if (row == contributors.size()) contributors.push_back(ContributorRow{});
    contributors[row][at(component)] = variant;
    list.push_back(variant);
  };
  // Variable variants are only listed here: positive values for the maximum, negative ones for the
  // minimum, and values within the zero band for neither. Their factors wait until the lists are
  // complete.
  for (std::int32_t v = 1; v <= count; ++v) {
    if (attribute(v) != kVariable) continue;
    for (int j = lead == 0 ? 1 : lead; j <= (lead == 0 ? n : lead); ++j) {
      const double x = value(v, j);
      if (isPositive(x, j)) append(MaxContributors, maxLists_[at(j)], j, v);
      if (isNegative(x, j)) append(MinContributors, minLists_[at(j)], j, v);
    }
  }

  for (const std::vector<std::int32_t>& group : inputs_->ExclusionGroups)
    if (!group.empty()) SelectInExclusionGroup(group, n, lead);

  // Dependents come after the groups because their leaders are looked up in the contributor
  // columns, which must already hold the group winners.
  if (!inputs_->Dependencies.empty()) ApplyDependentVariants(n, lead);

  if (lead == 0) {
    for (int j = 1; j <= n; ++j) {
      // The sign is taken from the permanent sum before any listed variant is added, so one
      // product kind serves the whole list whatever its order. With a maximum of 11 and listed
      // values 5 and 3 at plus 1.5, the result is 11 + 7.5 + 4.5 = 23. A sum of 0 counts as
      // positive.
      const bool maxPositive = !isNegative(max[at(j)], j);
      const bool minPositive = !isNegative(min[at(j)], j);
      for (std::int32_t v : maxLists_[at(j)]) {
        const FactorProducts f = products_[static_cast<std::size_t>(v - 1)];
        max[at(j)] += value(v, j) * (maxPositive ? f.plus : f.minus);
      }
      for (std::int32_t v : minLists_[at(j)]) {
        const FactorProducts f = products_[static_cast<std::size_t>(v - 1)];
        min[at(j)] += value(v, j) * (minPositive ? f.minus : f.plus);
      }
    }
  } else {
    const bool maxPositive = !isNegative(max[at(lead)], lead);
    const bool minPositive = !isNegative(min[at(lead)], lead);
    // The list of the lead component stands for whole rows: each listed variant adds all n of its
    // components, including those that work against the extreme.
    for (std::int32_t v : maxLists_[at(lead)]) {
      const FactorProducts f = products_[static_cast<std::size_t>(v - 1)];
      for (int j = 1; j <= n; ++j) max[at(j)] += value(v, j) * (maxPositive ? f.plus : f.minus);
    }
    for (std::int32_t v : minLists_[at(lead)]) {
      const FactorProducts f = products_[static_cast<std::size_t>(v - 1)];
      for (int j = 1; j <= n; ++j) min[at(j)] += value(v, j) * (minPositive ? f.minus : f.plus);
    }
  }
  maxOut = max;
  minOut = min;
  return true;
}

bool CombinationEngine::chooseAmongPermanent(int n, int lead, PointRow& max, PointRow& min) {
  // One row is enough, since a single variant governs each extreme. With a lead, only the lead's
  // column is filled.
  MaxContributors.assign(1, ContributorRow{});
  MinContributors.assign(1, ContributorRow{});
  max.fill(0);
  min.fill(0);
  // Only components 1..n get the starting bounds, so those beyond n stay 0 in the result.
  for (int j = 1; j <= n; ++j) {
    max[at(j)] = -1e20;
    min[at(j)] = 1e20;
  }
  bool anyPermanent = false;
  const auto count = static_cast<std::int32_t>(PointValues.size());
  for (std::int32_t v = 1; v <= count; ++v) {
    if (attribute(v) != kPermanent) continue;
    anyPermanent = true;
    const FactorProducts f = products_[static_cast<std::size_t>(v - 1)];
    if (lead != 0) {
      const double r = !isNegative(value(v, lead), lead) ? f.plus : f.minus;
      // The comparison is on the lead alone, and the winner's whole row replaces the previous one.
      // Being strict, it keeps the earlier variant on a tie.
      if (r * value(v, lead) > max[at(lead)]) {
        MaxContributors[0][at(lead)] = v;
        for (int j = 1; j <= n; ++j) max[at(j)] = r * value(v, j);
      }
      if (r * value(v, lead) < min[at(lead)]) {
        MinContributors[0][at(lead)] = v;
        for (int j = 1; j <= n; ++j) min[at(j)] = r * value(v, j);
      }
    } else {
      // Each component picks its own governing variant. With products 1.1 and 0.9, the values 10
      // and -4 become 11 and -3.6, so the first variant governs the maximum and the second the
      // minimum; a lone permanent variant governs both.
      for (int j = 1; j <= n; ++j) {
        const double x = value(v, j);
        const double w = x * (isPositive(x, j) ? f.plus : f.minus);
        if (w > max[at(j)]) {
          MaxContributors[0][at(j)] = v;
          max[at(j)] = w;
        }
        if (w < min[at(j)]) {
          MinContributors[0][at(j)] = v;
          min[at(j)] = w;
        }
      }
    }
  }
  if (!anyPermanent) {
    // The sentinels would otherwise reach ranges, legends and screen
    // coordinates as if they were values.
    max.fill(0);
    min.fill(0);
    return false;
  }
  return true;
}

// At most one member enters each extreme of a component: of the values 3, 7 and -2, the 7 joins
// the maximum, the -2 the minimum, and the 3 stays out. The choice is made on values without
// factors.
void CombinationEngine::SelectInExclusionGroup(const std::vector<std::int32_t>& group, int n, int lead) {
  for (int j = lead == 0 ? 1 : lead; j <= (lead == 0 ? n : lead); ++j) {
    const GroupExtremes e = FindGroupExtremes(group, j);
    // The add call comes before enter because it returns false for a variant already in the
    // column, which keeps the variant from being summed twice.
    if (isPositive(e.maxValue, j) && AddMaxContributor(e.maxMember, j)) enter(maxLists_, j, e.maxMember);
    if (isNegative(e.minValue, j) && AddMinContributor(e.minMember, j)) enter(minLists_, j, e.minMember);
  }
}

GroupExtremes CombinationEngine::FindGroupExtremes(const std::vector<std::int32_t>& members, int component) const {
  GroupExtremes e;
  for (std::int32_t v : members) {
    // Numbers without a row are passed over. If no member is left, the starting values of -1e20
    // and 1e20 fail the caller's sign tests and nothing is entered.
    if (v < 1 || static_cast<std::size_t>(v) > PointValues.size()) continue;
    const double x = value(v, component);
    if (x > e.maxValue) {
      e.maxValue = x;
      e.maxMember = v;
    }
    if (x < e.minValue) {
      e.minValue = x;
      e.minMember = v;
    }
  }
  return e;
}

// Each column is filled from the top without gaps, so its first 0 is both its end and the next
// free cell. For a column 4, 7, 0 the variant 7 is refused and 9 takes the third row. A row added
// for one component holds 0 in the others.
bool CombinationEngine::addContributor(std::vector<ContributorRow>& contributors, std::int32_t variant, int component) {
  const std::size_t j = at(component);
  for (ContributorRow& row : contributors) {
    if (row[j] == variant) return false;
    if (row[j] == 0) {
      row[j] = variant;
      return true;
    }
  }
  ContributorRow row{};
  row[j] = variant;
  contributors.push_back(row);
  return true;
}

bool CombinationEngine::AddMaxContributor(std::int32_t variant, int component) {
  return addContributor(MaxContributors, variant, component);
}

bool CombinationEngine::AddMinContributor(std::int32_t variant, int component) {
  return addContributor(MinContributors, variant, component);
}

bool CombinationEngine::isContributor(const std::vector<ContributorRow>& contributors, int component,
                                      std::int32_t variant) const {
  if (attribute(variant) == kPermanent) return true;
  for (const ContributorRow& row : contributors) {
    // A 0 ends the column, so rows below it, which exist for longer columns, need no look.
    if (row[at(component)] == 0) return false;
    if (row[at(component)] == variant) return true;
  }
  return false;
}

bool CombinationEngine::AllLeadersContribute(const std::vector<ContributorRow>& contributors, int component,
                                             std::span<const TDependencyRec> leaders) const {
  // An empty span would count as fulfilled here but not in AnyLeaderContributes.
  // ApplyDependentVariants passes at least one record.
  for (const TDependencyRec& d : leaders)
    if (!isContributor(contributors, component, d.leader)) return false;
  return true;
}

bool CombinationEngine::AnyLeaderContributes(const std::vector<ContributorRow>& contributors, int component,
                                             std::span<const TDependencyRec> leaders) const {
  for (const TDependencyRec& d : leaders)
    if (isContributor(contributors, component, d.leader)) return true;
  return false;
}

// Splits the records into runs with the same dependent, so those of one dependent must be
// adjacent; separated ones would be judged as separate conditions. Dependents 5, 5, 8 give runs of
// two and one. The first record of a run decides whether all leaders are needed.
void CombinationEngine::ApplyDependentVariants(int n, int lead) {
  const std::vector<TDependencyRec>& all = inputs_->Dependencies;
  std::size_t first = 0;
  // The index goes one past the end so that the last run is handled too.
  for (std::size_t i = 1; i <= all.size(); ++i) {
    if (i < all.size() && all[i].dependent == all[first].dependent) continue;
    const std::span<const TDependencyRec> leaders(all.data() + first, i - first);
    ApplyDependentVariant(all[first].dependent, leaders, all[first].allLeaders != 0, n, lead);
    first = i;
  }
}

void CombinationEngine::ApplyDependentVariant(std::int32_t dependent, std::span<const TDependencyRec> leaders,
                                              bool allLeaders, int n, int lead) {
  if (dependent < 1 || static_cast<std::size_t>(dependent) > PointValues.size()) return;
  for (int j = lead == 0 ? 1 : lead; j <= (lead == 0 ? n : lead); ++j) {
    // Maximum and minimum are judged separately and per component, so a dependent may join one and
    // not the other. Its own value must also have the matching sign. Once entered, it can serve as
    // a leader for a dependent handled later.
    const bool maxTest = allLeaders ? AllLeadersContribute(MaxContributors, j, leaders)
                                    : AnyLeaderContributes(MaxContributors, j, leaders);
    const bool minTest = allLeaders ? AllLeadersContribute(MinContributors, j, leaders)
                                    : AnyLeaderContributes(MinContributors, j, leaders);
    const double x = value(dependent, j);
    if (maxTest && isPositive(x, j) && AddMaxContributor(dependent, j)) enter(maxLists_, j, dependent);
    if (minTest && isNegative(x, j) && AddMinContributor(dependent, j)) enter(minLists_, j, dependent);
  }
}

// Adds to `marks` without clearing it, so marks of several points can be gathered in one list. It
// must run before the engine combines the next point. An a or b outside the component range leaves
// out that side, and cells with 0 are skipped because columns differ in length.
void CollectContributors(const CombinationEngine& engine, int a, int b, std::int32_t point,
                         std::vector<ContributorMark>& marks) {
  if (a >= 1 && a <= kPointComponents)
    for (const ContributorRow& row : engine.MaxContributors)
      if (row[at(a)] != 0) marks.push_back({point, row[at(a)], 1});
  if (b >= 1 && b <= kPointComponents)
    for (const ContributorRow& row : engine.MinContributors)
      if (row[at(b)] != 0) marks.push_back({point, row[at(b)], 0});
}

}  // namespace tarvo
