/*
 * Reverses a subsoil element's spring forces into global vectors and accumulates them in the
 * resultants of the shown tables. subgradeEndForces yields the pair for one element; the
 * addSubgradeResultant overloads then add it to the maximum alone or, given one pair per variant,
 * to both sums. Nothing here clears the sums, so a new table must start from empty ones.
 */
#include "postra/core/results/subgrade_resultant.h"

#include "jobfiles/load_scheme_record.h"
#include "postra/core/model/bar_axes.h"

namespace tarvo {

SubgradeEndForces subgradeEndForces(const ResultsModel& model, const TFoundationResultRec& element) {
  Mat3 axes = Mat3::identity();
  const int bar = model.calcBarOf(element.element);
  // calcBarOf counts from 0 and is negative for no bar, while GetBarLocalAxes counts from 1.
  if (bar >= 0) GetBarLocalAxes(model, static_cast<std::size_t>(bar) + 1, axes);
  const auto& f = element.forces;
  const Vec3 a = toGlobal(axes, {f[0], f[1], f[2]}), b = toGlobal(axes, {f[3], f[4], f[5]});
  return {{-a.x, -a.y, -a.z}, {-b.x, -b.y, -b.z}};
}

namespace {

void add(std::array<double, 3>& sum, const Vec3& u) {
  sum[0] += u.x, sum[1] += u.y, sum[2] += u.z;
}

void addColumns(std::array<double, 3>& sum, const std::vector<ContributorRow>& rows,
                const std::vector<SubgradeEndForces>& ends) {
  auto endOf = [&](std::int32_t variant) -> const SubgradeEndForces* {
    // Variant numbers count from 1, so 3 reads ends[2]; 0 or a number past the end adds nothing.
    if (variant < 1 || static_cast<std::size_t>(variant) > ends.size()) return nullptr;
    return &ends[static_cast<std::size_t>(variant - 1)];
  };
  for (const ContributorRow& row : rows) {
    if (const auto* e = endOf(row[0])) add(sum, e->first);
    if (const auto* e = endOf(row[1])) add(sum, e->second);
  }
}

}  // namespace

void addSubgradeResultant(ShownTables& shown, const SubgradeEndForces& ends) {
  add(shown.subgradeResultantMax, ends.first);
  add(shown.subgradeResultantMax, ends.second);
}

void addSubgradeResultant(ShownTables& shown, const VariantInputs& variants, const CombinationEngine& engine,
                          const std::vector<SubgradeEndForces>& ends) {
  const auto permanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
  for (std::size_t v = 0; v < ends.size() && v < variants.VariantAttributes.size(); ++v) {
    // Permanent variants enter both sums whatever the contributor tables hold, so one listed there
    // too would count twice.
    if (variants.VariantAttributes[v] != permanent) continue;
    for (auto* sum : {&shown.subgradeResultantMax, &shown.subgradeResultantMin}) {
      add(*sum, ends[v].first);
      add(*sum, ends[v].second);
    }
  }
  addColumns(shown.subgradeResultantMax, engine.MaxContributors, ends);
  addColumns(shown.subgradeResultantMin, engine.MinContributors, ends);
}

}  // namespace tarvo
