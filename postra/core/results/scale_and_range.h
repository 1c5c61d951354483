#pragma once
// The arithmetic step of the deflection scale and the value range of the
// coloured display, without their windows.

#include <string>

#include "postra/core/state/results_state.h"

namespace tarvo {

// The step of the up-down "(+)"/"(-)" for a deflection scale (metres of
// drawing per metre): a power of ten of the order of the scale shown in
// thousands, 1 between 1 and 10 and for a scale of 0.
double ScaleStep(double deflectionScale);

enum class RangeChoice { Positive, Negative, FromTo, Whole };  // "Dodatnie", "Ujemne", "Od - do", "Cały"

// How "Przedział" opens: the largest and smallest shown value, and the
// choice offered for them.
struct ValueRangeSetup {
  std::string maxText;
  std::string minText;
  bool signChoicesEnabled = true;  // "Dodatnie" and "Ujemne"
  RangeChoice choice = RangeChoice::Whole;
};
ValueRangeSetup valueRangeSetup(const ResultsState& state);

// After "OK": WholeRange and ShownRange from the choice and the typed
// limits (a typed limit outside the shown values keeps the extreme); any
// choice but the whole range turns the deflected view off.
void applyValueRange(ResultsState& state, RangeChoice choice, double typedMax, double typedMin);
// After "OK" of the deflection range: one byte per plate element of the
// calculation model, all 1 with "Cały" (drawn whatever the range), else 0.
void markRangeWholeElements(ResultsState& state, RangeChoice choice);

}  // namespace tarvo
