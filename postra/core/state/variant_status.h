#pragma once
// The status line of the shown result: which variant, envelope or mode
// shape it is and how it is combined, and the report of the computing time.

#include <optional>
#include <string>
#include <string_view>

#include "postra/core/state/results_state.h"

namespace tarvo {

// Rewrites state.dialogs.statusLine for the current variant, the envelope
// or the current mode shape; the window shows it.
void ShowVariantStatus(ResultsState& state);

// The word of a variant attribute 0..4 after a leading space (" Stały"),
// as the status line and the lists show it; empty for another value.
std::string_view attributeWord(std::uint8_t attribute);

// Line `mode` (1-based) of <job>.ITD split into the circular frequency and
// the last change in percent; nothing when the line is missing, cannot be
// read or does not begin with a number.
struct ModeShapeLine {
  double omega = 0;
  double change = 0;
};
std::optional<ModeShapeLine> readModeShapeLine(const ResultsState& state, std::int32_t mode);

// The header holds the time in 1/100000 day; it is shown in seconds,
// minutes or hours with two-digit minutes and seconds.
std::string computingTimeText(std::int32_t dayFractions);
// "Czas obliczeń" of the shown analysis ("Dynamika" or statics).
void ShowComputingTime(const ResultsState& state, UserInterface& ui);

}  // namespace tarvo
