#include "hubra/core/new_job_kinds.h"

namespace tarvo::hubra {

int storedNewJobKind(const Settings& settings) {
  std::string text;
  if (!settings.RegReadString(setup_key::kZure, "Typ ramy", text) || text.size() != 1) return kDefaultNewJobKind;
  const int index = text[0] - '0';
  return index >= 0 && index < static_cast<int>(kNewJobKinds.size()) ? index : kDefaultNewJobKind;
}

void storeNewJobKind(Settings& settings, int index) {
  (void)settings.RegWriteString(setup_key::kZure, "Typ ramy", std::to_string(index));
}

}  // namespace tarvo::hubra
