#pragma once
// What the distribution and scaling commands need of the main window beyond
// LoadWindow: the selection popup after a group pick and the factor dialog
// "Skala". A test records the popup and answers the dialog.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

class DistributionWindow {
 public:
  virtual ~DistributionWindow() = default;
  // The selection popup at the mouse position of the pick: from the second
  // group on it offers "Następny schemat" (checked) and "Ten sam schemat".
  virtual void popupGroupMenu(std::int32_t groupCount) = 0;
  // "Skala" in load mode with "Zmiana" over `what`, offering `factor`: the
  // factor on "OK", nullopt when it was cancelled.
  virtual std::optional<double> askScaleFactor(std::string_view what, double factor) = 0;
};

}  // namespace tarvo
