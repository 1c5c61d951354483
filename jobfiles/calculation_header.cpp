#include "jobfiles/calculation_header.h"

namespace tarvo {

std::optional<std::string> calculationHeaderFault(const TJobHeaderRec& header) {
  if (header.blockDivisor < 0) return "Błędna liczba bloków";
  // Natural vibration takes no static analysis kind.
  if (header.naturalVibration != 0) return std::nullopt;
  switch (static_cast<AnalysisKind>(header.analysisKind)) {
    case AnalysisKind::Linear:
    case AnalysisKind::VariableStructure:
    case AnalysisKind::SecondOrder:
    case AnalysisKind::Nonlinear: return std::nullopt;
    case AnalysisKind::CrackedPlate:
      if (header.kind() != ModelKind::Plate) return "Ten rodzaj obliczeń dotyczy tylko płyt";
      return std::nullopt;
  }
  return "Nieznany rodzaj obliczeń";
}

}  // namespace tarvo
