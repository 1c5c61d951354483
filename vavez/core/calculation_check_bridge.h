#pragma once
// The calculation start's access to the model check and to the merge of
// close nodes, kept in one place so the preparation does not depend on how
// they are reached.
//
// Both are still stand-ins: the model check and the node merge are being
// added to the library, and these two functions will call them
// (CheckModelForCalculation with ModelCheckMessage, MergeCoincidentNodes)
// once they are in. Until then the check finds nothing and the merge merges
// nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

struct CalculationCheckFindings {
  // 0 go on, 1 repeat merge, purge and check, 2 stop without a message,
  // 7 bars shorter than the minimal length (the user may go on), any other
  // value stops with its message.
  std::uint8_t code = 0;
  double shortestBarLength = 1e20;  // m, for code 7
  std::vector<std::int32_t> markedBars;
};

Result<CalculationCheckFindings> RunCalculationCheckStandIn(ModelStore& store, UserInterface& ui);
// The message of a finding; nullopt for codes that show none.
std::optional<UserMessage> CalculationCheckMessageStandIn(const CalculationCheckFindings& findings);
Status RunNodeMergeStandIn(ModelStore& store, UserInterface& ui, double distance);

}  // namespace tarvo
