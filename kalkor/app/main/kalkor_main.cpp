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
  return app.exec();
}
