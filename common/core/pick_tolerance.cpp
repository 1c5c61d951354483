#include "common/core/pick_tolerance.h"

#include "common/core/number_text.h"

namespace tarvo {

std::string pickToleranceText(double tolerance, const NumberFormat& format) {
  return FormatReal(RealMode::Variable, 4, tolerance, 3, format) + " m";
}

std::optional<double> checkPickTolerance(std::string_view typed, UserInterface& ui) {
  double value = ParseReal(typed);
  if (value == 0) {
    showInformation(ui, "Przyjęto odchyłkę 0,01 m");
    value = 0.01;
  }
  if (value > 0.1 && !askQuestion(ui, "Odchyłka większa od 0,1 m", "Zostawić?")) value = 0.1;
  if (value > 0) return value;
  return std::nullopt;
}

}  // namespace tarvo
