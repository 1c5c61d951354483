#pragma once
// The pick tolerance of the line, arc and plane tests as the editor and the
// results program both take it from their one-value dialog (TFormOdchylka):
// the edit's text shown from the tolerance, and the typed value checked.

#include <optional>
#include <string>
#include <string_view>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"

namespace tarvo {

// The edit's text: the tolerance in the variable format and " m".
std::string pickToleranceText(double tolerance, const NumberFormat& format);

// The tolerance the typed text gives, or nothing when the old one stays: 0
// becomes 0.01 m after "Przyjęto odchyłkę 0,01 m"; above 0.1 m the question
// "Odchyłka większa od 0,1 m" / "Zostawić?" keeps it on "Tak" and gives
// 0.1 m on "Nie"; a negative value changes nothing.
std::optional<double> checkPickTolerance(std::string_view typed, UserInterface& ui);

}  // namespace tarvo
