#include "vavez/core/calculation_check_bridge.h"

namespace tarvo {

Result<CalculationCheckFindings> RunCalculationCheckStandIn(ModelStore&, UserInterface&) {
  return CalculationCheckFindings{};
}

std::optional<UserMessage> CalculationCheckMessageStandIn(const CalculationCheckFindings&) { return std::nullopt; }

Status RunNodeMergeStandIn(ModelStore&, UserInterface&, double) { return Status::ok(); }

}  // namespace tarvo
