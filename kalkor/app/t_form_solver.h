#pragma once
// The solver's only window: what job is computed, its statistics, the five
// operations with their progress panels, and the buttons that start the run,
// stop it, and hand the job to the results program or the model editor. It
// watches the run (SolverProgress) and handles pending input between the
// run's steps, so "Koniec" stays live while the run computes.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "platform/core/program_start.h"
#include "platform/core/settings.h"

class QFrame;
class QGroupBox;

namespace tarvo {

class TFormSolver : public QWidget, public SolverProgress {
 public:
  // `arguments` are the command-line parameters after the program name.
  TFormSolver(Settings& settings, QStringList arguments, SolverPhases phases = defaultSolverPhases());
  ~TFormSolver() override;

  void FormCreate();
  void FormActivate();
  void ButtonLiczClick();
  void ButtonLiczKeyPress(int key);
  void LabelKoniecClick();
  // The system asks the program to end: a running run stops at its next
  // step without a question.
  void stopAtSystemRequest() { stopRequested_ = true; }
  void ButtonWynikiClick();
  void LabelDaneClick();
  void PaintBoxNrWarPaint();

  // SolverProgress
  bool showMessage(const SolverMessage& message) override;
  bool processEvents() override;
  void runStarted(const std::string& startTime) override;
  void operationStarted(SolverOperation operation) override;
  void operationProgress(SolverOperation operation, std::int64_t done, std::int64_t total) override;
  void resetPanels(bool elementPanelToo) override;
  void showProgressBox(const std::string& line) override;
  void showWaiting(const std::string& line) override;
  void showStatistic(SolverStatistic statistic, const std::string& value) override;
  void showAccuracies(const std::vector<std::string>& labels) override;
  void runFinished(const std::string& endTime) override;
  void showFaultyBars(const std::vector<std::int32_t>& modelBars) override;

  const RunState* runState() const { return state_.get(); }
  std::optional<RunOutcome> outcome() const { return outcome_; }
  // The window closed, which ends the program.
  bool finished() const { return finished_; }

  QLineEdit* EditTypModelu;
  QLineEdit* EditTemat;
  QLabel *LabelWezlow, *LabelPretow, *LabelPlyt, *LabelPodpor, *LabelPodlozy, *LabelObc, *LabelObcCaption,
      *LabelRownan, *LabelPasmo, *LabelBlok, *LabelTStart, *LabelTKoniec;
  QLabel *LabelMacElem, *LabelAgreg, *LabelRozklad, *LabelPrzem, *LabelSilyWew, *LabelNumer;
  QFrame *PanelElem, *PanelAgreg, *PanelRozklad, *PanelDisp, *PanelSW;
  QFrame* FrameSW;
  QLabel* PaintBoxNrWar;
  std::array<QLabel*, 6> LabelIter{};
  QPushButton* ButtonLicz;
  QPushButton* ButtonWyniki;
  QToolButton* SpeedButtonKoniec;
  QToolButton* SpeedButtonDane;
  QLabel* LabelData;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  QFrame* panelOf(SolverOperation operation) const;
  QLabel* labelOf(SolverOperation operation) const;
  void startProgram(const ProgramStart& start);
  void endProgram();

  Settings& settings_;
  QStringList arguments_;
  SolverPhases phases_;
  std::unique_ptr<RunState> state_;
  std::optional<RunOutcome> outcome_;
  int progressWidth_ = 0;
  bool activated_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
  bool finished_ = false;
  // Whether the progress box was shown before a wait for the job took it.
  bool boxShownBeforeWait_ = false;
};

}  // namespace tarvo
