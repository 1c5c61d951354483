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
#include "vavez/core/model_check_outcome.h"
#include "vavez/core/model_store.h"

namespace tarvo {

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
