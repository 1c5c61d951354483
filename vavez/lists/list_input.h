#pragma once
// What a list is built from: the model store, the picked items, the
// editor's tables and the list format. Shared by the list dispatch and
// the builders of each family.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/core/number_format.h"
#include "common/core/list_table.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class ModelStore;

struct ListInput {
  const ModelStore& store;
  const std::vector<std::int32_t>& picked;  // PickedItems
  // The editor's tables: the current scheme's (the scheme sums read every
  // scheme into them in turn), the masses and the moving-load set, and the
  // boundary conditions.
  SchemeState& scheme;
  const LoadsData& loads;
  const BoundaryState& boundary;
  const TextMeasurer& measurer;
  // Sums PX, PY, PZ, MX, MY, MZ of the scheme numbered by its argument, whose
  // record and tables are in scheme.CurrentSchemeRecord and the scheme's
  // tables; without it the sums list stays empty.
  std::function<std::array<double, 6>(std::int32_t)> SumSchemeLoads;
  NumberFormat format;  // decimal sign and minimum number; decimals come from +405
};

}  // namespace tarvo
