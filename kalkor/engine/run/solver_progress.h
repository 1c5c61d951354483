#pragma once
// How a solver run talks to whoever watches it: the progress window, or a
// console tool that prints what the window would show. The run has no
// threads; it hands control to the watcher at every progress step, and the
// watcher's answer tells it whether the user asked to stop.

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/user_interface.h"

namespace tarvo {

// A message of the run: title word, text, second line ("detail") and the
// captions of the confirming and of the optional second button.
struct SolverMessage {
  std::string title;
  std::string text;
  std::string detail;
  std::string okCaption = "OK";
  std::string secondCaption;
  bool operator==(const SolverMessage&) const = default;
};

// The usual forms under the suite's title words.
inline SolverMessage solverError(std::string text, std::string detail = {}) {
  return {std::string(kTitleError), std::move(text), std::move(detail)};
}
inline SolverMessage solverWarning(std::string text, std::string detail = {}) {
  return {std::string(kTitleWarning), std::move(text), std::move(detail)};
}
inline SolverMessage solverInformation(std::string text, std::string detail = {}) {
  return {std::string(kTitleInformation), std::move(text), std::move(detail)};
}
// "Tak" confirms, "Nie" is the second button.
inline SolverMessage solverQuestion(std::string text, std::string detail = {}) {
  return {std::string(kTitleQuestion), std::move(text), std::move(detail), std::string(kButtonYes),
          std::string(kButtonNo)};
}

// The five operations of the window, each with a progress panel.
enum class SolverOperation { ElementMatrices, Assembly, Decomposition, Displacements, InternalForces };
inline constexpr int kSolverOperationCount = 5;

// Values of the statistics group that phases fill in while they run; the
// load count changes only when a natural-vibration run lowers the number
// of frequencies.
enum class SolverStatistic { HalfBand, BlockEquations, EquationNumber, LoadCount };

class SolverProgress {
 public:
  virtual ~SolverProgress() = default;

  // Shows the message and waits; true when the confirming button was pressed.
  virtual bool showMessage(const SolverMessage& message) = 0;
  // Pending user input is handled; false when the user confirmed stopping.
  virtual bool processEvents() = 0;

  // The run began at the given wall-clock time ("hh:mm:ss").
  virtual void runStarted(const std::string& /*startTime*/) {}
  // The operation's label becomes live.
  virtual void operationStarted(SolverOperation) {}
  // `done` of `total` elements of the operation are done.
  virtual void operationProgress(SolverOperation, std::int64_t /*done*/, std::int64_t /*total*/) {}
  // Every panel back to width 0; the element panel only when asked.
  virtual void resetPanels(bool /*elementPanelToo*/) {}
  // The line of the progress box ("Schemat: 2", "Iteracja: 5").
  virtual void showProgressBox(const std::string& /*line*/) {}
  // The run waits for another run of its job, told by `line`; an empty
  // line when the wait is over.
  virtual void showWaiting(const std::string& line) { showProgressBox(line); }
  virtual void showStatistic(SolverStatistic, const std::string& /*value*/) {}
  // The accuracy labels of an iteration ("3. 0,25"), oldest first, at most
  // five; none hides them with their heading.
  virtual void showAccuracies(const std::vector<std::string>& /*labels*/) {}
  // The run's end steps are done ("hh:mm:ss" of the end).
  virtual void runFinished(const std::string& /*endTime*/) {}
  // The model bar numbers of bars an element phase found faulty; waits
  // until the user has seen them.
  virtual void showFaultyBars(const std::vector<std::int32_t>& /*modelBars*/) {}
};

// Width of a progress panel `fullWidth` pixels wide after `done` of `total`.
inline int progressPanelWidth(int fullWidth, std::int64_t done, std::int64_t total) {
  if (total <= 0) return 0;
  return static_cast<int>((static_cast<std::int64_t>(fullWidth) * done * 2 + total) / (2 * total));
}

}  // namespace tarvo
