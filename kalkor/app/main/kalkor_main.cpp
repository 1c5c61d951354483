// The solver: one window that computes the job named on the command line.

#include "common/core/caught_exception.h"
#include "common/ui/message_box_user_interface.h"
#include "kalkor/app/t_form_solver.h"
#include "kalkor/engine/solution/sparse_cholesky.h"
#include "platform/core/command_line.h"
#include "platform/core/settings.h"
#include "platform/widgets/program_application.h"

int main(int argc, char* argv[]) {
  // The BLAS library started its threads when it loaded: the ones the run
  // does not use end before anything else.
  tarvo::setUpSolverThreads();
  // The job is taken before the toolkit sees the command line: it would
  // take a job named like one of its options for itself.
  QStringList arguments;
  for (const std::string& a : tarvo::ownArguments(argc, argv)) arguments << QString::fromLocal8Bit(a.c_str());
  int toolkitArgc = 1;
  tarvo::ProgramApplication app(toolkitArgc, argv);
  tarvo::installPolishQtTexts(app);
  tarvo::SettingsFile settings(tarvo::SettingsFile::defaultPath());
  tarvo::TFormSolver window(settings, arguments);
  tarvo::MessageBoxUserInterface boxes({tarvo::SuiteProgram::Kalkor, &settings, &window});
  tarvo::ExceptionTelling exceptionsTold([&boxes](const std::string& what) { tarvo::showCaughtException(boxes, what); });
  tarvo::endWithMainWindow(window);
  // A run in progress stops at its next step; the job keeps its results.
  tarvo::quitOnTerminationSignals(app, [&window] { window.stopAtSystemRequest(); });
  window.show();
  if (const int status = app.exec(); status != 0) return status;
  // A run that ended without results ends the program with a failure, so a
  // caller sees a refused job without reading the window.
  const auto outcome = window.outcome();
  return outcome && outcome->end != tarvo::RunEnd::Computed ? 1 : 0;
}
