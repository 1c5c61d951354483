#pragma once
// The consistency test of the model before a calculation. It runs on the
// tables in memory and on the job files after the merge of close nodes and
// the purge of hidden elements, and before anything of the calculation model
// is built. What it can mend without asking it mends: numbers in the bar
// table (kept in memory, the caller saves them), and records of the job files
// that refer to nodes, bars, elements or schemes that do not exist (each such
// file repair is announced by a warning beginning "Zmieniono układ"). What it
// cannot mend it reports by a one-byte code; a check that ends with a code
// other than 0 leaves every job file as it was, apart from the announced
// repairs.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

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

// What other units do for the check; a service left empty does nothing.
struct ModelCheckServices {
  // Draws the given bars highlighted over the model picture; called before
  // the question about lone bars. None: nothing is drawn.
  std::function<void(const std::vector<std::int32_t>& bars)> showMarkedBars;
  // Writes the editors' in-memory lists of subsoil elements, removed freedoms
  // and node links back to their files and frees them, colouring their side
  // buttons. None: no list is loaded.
  std::function<Status()> flushStructureLists;
};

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

// Runs the checks in their fixed order. The first code that ends the
// calculation wins over later findings; code 7 (short bars) is kept only
// when nothing else ends it. An error is a file that cannot be read or
// written; the repairs made before it stay.
Result<ModelCheckOutcome> CheckModelForCalculation(ModelStore& store, UserInterface& ui,
                                                   const ModelCheckServices& services = {});

// The message the calculation start shows for a code: title, text, buttons
// and second line; nullopt for the codes that show none (0, 1, 2). Code 7 is
// the question whether to go on, with the shortest length in `format`.
std::optional<UserMessage> ModelCheckMessage(std::uint8_t code, double shortestBarLength, const NumberFormat& format);

}  // namespace tarvo
