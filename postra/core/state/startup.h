#pragma once
// Start and end of the results program without windows: the argument, the
// job and its header (stage 1, when the window is made), the settings, the
// model, the sets and the first variant (stage 2, when the window is first
// shown), and the close with what it writes back.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "postra/core/state/results_state.h"

namespace tarvo {

struct ResultsArgument {
  std::filesystem::path JobPath;  // folder kept, extension of the file name dropped
  bool dynamics = false;          // the argument names <job>.PRD, in any case
};
// "$$$" is the unnamed job "Bez_nazwy".
ResultsArgument parseResultsArgument(std::string_view argument);

// The 70 extensions the results program binds, in its order of binding:
// the editor's set less the files only the editor uses, plus the result
// files, iteration logs, its own files and the design results.
std::span<const std::string_view> resultsJobExtensions();

// Window caption by model kind, job and title.
std::string resultsCaption(const TJobHeaderRec& header, const std::filesystem::path& jobPath);

struct ScreenSize {
  int width = 0, height = 0;
};

// Stage 1. False when the program ends at once (no job, or a damaged
// header), after its message; nothing is written then.
bool StartStageOne(ResultsState& state, ResultsContext& context, std::string_view argument, ScreenSize screen);

// The paint box is given as a PictureSize (pixels).
// Stage 2, run once when the window is first shown. False when the program
// ends (no calculation nodes, a missing or damaged file) after one message;
// nothing is written into the job or the settings then. Files of a wrong
// count (.ZKB, .DST, .DDR) are deleted only once everything else loaded.
bool StartStageTwo(ResultsState& state, ResultsContext& context, PictureSize picture);
// The warnings of a whole start ("Zbyt duże przemieszczenia", "Zadanie
// niestabilne", "Do modelu wprowadzono zmiany"), in that order; the window
// shows them once it has been drawn.
void ShowStartWarnings(const ResultsState& state, UserInterface& ui);

// Hint of the "Naprężenia" button by model kind.
std::string stressButtonHint(ModelKind kind);

enum class CloseQuestion { AskWhenSet, Skip };
// "Zamknij": the CLOSE "Zamknij" question (unless skipped), the header
// written back, the section numbers of .BEL and the start of the model
// editor after a model change. True when the window is to close.
bool CloseResults(ResultsState& state, ResultsContext& context, CloseQuestion question);

// Byte 15 of .BEL record b := the section of the calculation bar whose .BES
// number is b (1 <= b <= M); every other record stays. Nothing is written
// unless .BEL holds the header's M records.
Status UpdateBarFlagsFile(const ResultsState& state);

// The window's settings written when it is destroyed, only after stage 2
// completed.
void SaveResultsSettings(const ResultsState& state, Settings& settings);

// The installation folder: "Miejsce", or the folder of the running program.
std::filesystem::path resultsInstallFolder(const Settings& settings);

}  // namespace tarvo
