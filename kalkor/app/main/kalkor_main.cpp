// The solver: one window that computes the job named on the command line.

#include <QApplication>

#include "kalkor/app/t_form_solver.h"
#include "platform/core/settings.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  tarvo::SettingsFile settings(tarvo::SettingsFile::defaultPath());
  tarvo::TFormSolver window(settings, arguments);
  window.show();
  if (const int status = app.exec(); status != 0) return status;
  // A run that ended without results ends the program with a failure, so a
  // caller sees a refused job without reading the window.
  const auto outcome = window.outcome();
  return outcome && outcome->end != tarvo::RunEnd::Computed ? 1 : 0;
}
