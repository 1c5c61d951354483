#pragma once
// The selection popup and the factor dialog of the distribution and
// scaling commands, recorded and answered by the test.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vavez/loads/distribution_window.h"

namespace tarvo::test {

class RecordingDistributionWindow : public DistributionWindow {
 public:
  void popupGroupMenu(std::int32_t groupCount) override { popups.push_back(groupCount); }
  std::optional<double> askScaleFactor(std::string_view what, double factor) override {
    asked.emplace_back(std::string(what), factor);
    return answer;
  }
  std::vector<std::int32_t> popups;
  std::vector<std::pair<std::string, double>> asked;
  std::optional<double> answer;  // the factor of "OK"; none: cancelled
};

}  // namespace tarvo::test
