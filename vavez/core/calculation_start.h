#pragma once
// Starting the solver on the open job ("Obliczenia") and the results program
// on its results ("Wyniki"), without windows: the options chosen in the
// options dialog (or the defaults of a start without it) go into the header
// and the settings, the headless preparation writes the model and the
// calculation-model files, and the solver is started detached. A start that
// fails is reported and the editor stays open, so no edit is lost to a
// solver that never ran.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/user_interface.h"
#include "jobfiles/job_header.h"
#include "platform/core/program_start.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/core/calculation_preparation.h"
#include "vavez/core/model_store.h"

namespace tarvo {

enum class AnalysisChoice : std::uint8_t { Linear, Nonlinear, SecondOrder, NaturalVibration };

// What the options dialog hands over after "Licz". Counts are as typed; the
// byte fields of the header take them clamped (StoreCalculationOptions).
struct CalculationOptions {
  AnalysisChoice analysis = AnalysisChoice::Linear;
  int frequencyCount = 1;   // "Liczba częstości"
  int iterationLimit = 10;  // "Maksymalna liczba iteracji"
  double accuracy = 1.0;    // "Dokładność rozwiązania", %
  bool supportFlexibility = false;  // "Podatność podpór"
  bool variableStructure = false;   // "Zmienna struktura"
  bool addImperfections = false;    // "Dodaj imperfekcje", ticked and shown
  int blockCount = 0;               // 0 = automatic
  bool solverWaitsBefore = true;    // "planszę startu": settings "SolBegin"
  bool solverWaitsAfter = true;     // "planszę końca": settings "SolEnd"
  // The user agreed in the dialog that an iterative analysis deletes the
  // added variants; carried out only when "Licz" confirms such an analysis.
  bool deleteAddedVariants = false;
  // "Wybór kierunku sortowania" (1 X, 2 Y, 3 Z); none: the default axis.
  std::optional<std::uint8_t> sortAxis;
};

// Largest value of the one-byte option fields of the header.
inline constexpr int kByteOptionLimit = 255;

// The options into the header: natural vibration keeps the analysis kind and
// sets the frequency count and eigenvalue iterations; statics set the
// analysis kind (variable structure only with more than one scheme) and,
// for iterative analyses and one-sided subsoil, the static iterations.
// Counts stored in one byte are clamped to 0..255, the block count to >= 0.
void StoreCalculationOptions(TJobHeaderRec& header, const CalculationOptions& options);

// True when the choice deletes the added variants of the job (an iterative
// analysis confirmed with variants marked for deletion).
bool deletesAddedVariants(const TJobHeaderRec& header, const CalculationOptions& options);

// Drops the added variants: their records from every block of .WAR (the
// scheme records of every combination set stay), .DOD, and the header's
// count, as one set of files.
Status DeleteAddedVariants(ModelStore& store);

// "Miejsce", or the folder of the running program when it is empty.
std::filesystem::path InstallationFolder(const Settings& settings);

// The solver with the job path (absolute, without extension) as its only
// argument, in the job's folder.
ProgramStart SolverStart(const JobFiles& job, const std::filesystem::path& installFolder);
// The results program with the full path of <job>.<extension> ("PRS" or
// "PRD") in the job's folder; an empty extension gives no argument.
ProgramStart ResultsProgramStart(const JobFiles& job, const std::filesystem::path& installFolder,
                                 std::string_view extension);

struct CalculationStartServices {
  // The options dialog ("M" down): the options after "Licz", nullopt after
  // "Anuluj". Empty: the defaults of a start without the dialog (linear
  // statics; the solver waits for its "Licz" and starts the results program
  // by itself at the end).
  std::function<std::optional<CalculationOptions>(ModelStore&)> chooseOptions;
  // "Zapisz jako" for a job not yet named ("Bez_nazwy"); rebinds store.job.
  std::function<Status(ModelStore&)> saveAs;
  std::function<Status(const ProgramStart&)> startProgram;  // default startDetached
  std::function<Status(ModelStore&)> writeThumbnail;        // <job>.BMP
  PreparationServices preparation;
};

enum class CalculationStartEnd {
  SolverStarted,  // the editor closes
  NotStarted,     // "Brak podparcia poziomego" declined: the editor closes without the solver
  Cancelled,      // "Anuluj" in the options dialog
  Stopped,        // a finding ended it with its message
  StartFailed,    // the solver could not be started; "BŁĄD" was shown
};

struct CalculationStartOutcome {
  CalculationStartEnd end = CalculationStartEnd::Stopped;
  // "Brak podparcia": the window disables its "Obliczenia" button.
  bool noSupport = false;
  PreparationOutcome preparation;
  bool closesEditor() const {
    return end == CalculationStartEnd::SolverStarted || end == CalculationStartEnd::NotStarted;
  }
};

// The calculation command. An error is a job file that could not be read or
// written; the editor then stays open.
Result<CalculationStartOutcome> StartCalculation(ModelStore& store, UserInterface& ui, Settings& settings,
                                                 const CalculationStartServices& services = {});

enum class ResultsFiles { None, Static, Dynamic, Both };
ResultsFiles FindResultsFiles(const JobFiles& job);

struct ResultsStartServices {
  std::function<Status(const ProgramStart&)> startProgram;  // default startDetached
  UndoFilesDeleter deleteUndoFiles;                         // default: with a fresh undo state
  // The calculation command after "Uruchomić obliczenia?" "Tak"; true when
  // the editor is to close.
  std::function<bool()> startCalculation;
  // Both result files exist: "PRS" or "PRD" as the user chose, nullopt when
  // the choice was dismissed.
  std::function<std::optional<std::string>()> chooseResults;
};

// The results command; gives the close flag: true when the editor is to
// close (the results program or the solver was started).
Result<bool> StartResultsProgram(ModelStore& store, UserInterface& ui, const Settings& settings,
                                 const ResultsStartServices& services = {});

}  // namespace tarvo
