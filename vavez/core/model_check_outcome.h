#pragma once
// What the consistency test before a calculation ends with: the result
// code and what it found, shared by the test and its steps.

#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/support_records.h"

namespace tarvo {

// Result codes. 0 goes on, 1 repeats the preparation (merge, purge, check),
// 2 stops without a message; every other code ends the command with its
// message (ModelCheckMessage), except 7, which the user may confirm.
inline constexpr std::uint8_t kCheckGoOn = 0;
inline constexpr std::uint8_t kCheckRepeat = 1;
inline constexpr std::uint8_t kCheckStop = 2;
inline constexpr std::uint8_t kCheckSectionsWithoutData = 3;     // area and constants all exactly 1.0
inline constexpr std::uint8_t kCheckZeroSectionConstants = 4;
inline constexpr std::uint8_t kCheckBarsWithoutLocalSystem = 5;
inline constexpr std::uint8_t kCheckDegenerateBars = 6;          // equal end nodes, zero length, bad node
inline constexpr std::uint8_t kCheckShortBars = 7;
inline constexpr std::uint8_t kCheckMaterialErrors = 8;
inline constexpr std::uint8_t kCheckSectionErrors = 9;
inline constexpr std::uint8_t kCheckWallSupportErrors = 12;

// The shortest length before any bar was found too short, m.
inline constexpr double kNoShortBar = 1e20;
// The minimal bar length a header without one gets, m.
inline constexpr double kDefaultMinBarLength = 0.1;

struct ModelCheckOutcome {
  std::uint8_t code = kCheckGoOn;
  // The shortest of the bars shorter than the minimal length (code 7), m;
  // kNoShortBar when none is or the test did not run.
  double shortestBarLength = kNoShortBar;
  // Bars (1-based) for the caller to mark: without a local system (code 5),
  // of zero length (code 6), too short (code 7); empty for other codes.
  std::vector<std::int32_t> markedBars;
  // Nodes of the turned supports that have no direction (code 12).
  std::vector<std::int32_t> markedSupportNodes;
  // The subsoil elements of .EGR that refer to existing elements, when the
  // file exists; the calculation model takes them from here.
  std::optional<std::vector<TSubsoilElementRec>> subsoilElements;
};

}  // namespace tarvo
