#pragma once
// The preparation of a calculation without a window: the model is brought
// into a calculable state (merge of close nodes, purge of hidden elements,
// model check), the calculation model is built in tables of its own, the
// nodes are renumbered for a narrow band, and the model files, the
// calculation-model files and the header are written as one set. The
// analysis options are those in the job's header.
//
// Every finding that ends the preparation (no support, no load, an option
// the job does not allow, "Brak podparcia poziomego" declined) is found
// before anything of the calculation model is written, so after it the model
// files are as they were (the repairs the check announces aside) and no
// calculation-model file of an earlier run is half replaced.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/band_renumbering.h"
#include "vavez/core/element_hiding.h"
#include "vavez/core/equation_files.h"
#include "vavez/core/model_check.h"
#include "vavez/core/model_store.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

// What the caller brings to the preparation: the services of other units
// and the options of the calculation.
struct PreparationServices {
  // Deletes the job's undo snapshots (the window passes its undo state).
  // None: they are deleted with a fresh state.
  UndoFilesDeleter deleteUndoFiles;
  PurgeServices purge;
  ModelCheckServices check;
  // The format of the shortest bar length in the question of the check;
  // none: the header's decimals and minimum with a decimal comma.
  std::optional<NumberFormat> numberFormat;
  EquationOptions options;
  // The options dialog ("M" down): shown once the model passed its checks and
  // before any calculation file is written. It may change the header's
  // options in the store, the equation options and the sort axis of the
  // renumbering. False ("Anuluj") ends the preparation with nothing written.
  std::function<bool(ModelStore&, EquationOptions&, std::optional<std::uint8_t>& sortAxis)> chooseOptions;
};

enum class PreparationEnd {
  Prepared,  // every file written; the solver may start
  Stopped,   // a finding ended it; its message was shown
  Declined,  // "Brak podparcia poziomego" answered "Nie"
  Cancelled, // "Anuluj" in the options dialog
};

struct PreparationOutcome {
  PreparationEnd end = PreparationEnd::Stopped;
  std::uint8_t checkCode = 0;
  // What the check asks the window to mark on the picture.
  std::vector<std::int32_t> markedBars;
  std::vector<std::int32_t> markedSupportNodes;
  BandRenumbering band;
  std::int32_t equationCount = 0;
};

// Needs the store loaded (LoadJobModel). Messages go to `ui`. An error is a
// file that could not be read or written; a failed final write leaves the
// earlier files in place.
Result<PreparationOutcome> PrepareCalculation(ModelStore& store, UserInterface& ui,
                                              const PreparationServices& services = {});

// Reads the header of the job <jobBase>.OGL, clears what killed writers
// left of the job (clearLeftoversOfKilledWriters), loads the model and
// prepares the calculation. A missing header is the error "Nie ma takiego zadania",
// one whose repairs cannot be written kJobNotWritten, and a name too long to
// save is refused. A job that cannot be loaded is a finding: it is answered
// with the one message kJobDestroyed and ends Stopped, every file as it was.
Result<PreparationOutcome> PrepareJob(const std::filesystem::path& jobBase, UserInterface& ui,
                                      const PreparationServices& services = {});

}  // namespace tarvo
