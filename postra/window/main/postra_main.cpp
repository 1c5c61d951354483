// The results program: one window on the computed job named on the command
// line.

#include <QApplication>

#include "common/ui/message_box_user_interface.h"
#include "platform/core/large_blocks.h"
#include "platform/core/settings.h"
#include "platform/widgets/program_application.h"
#include "postra/core/state/results_state.h"
#include "postra/window/t_form_wyniki.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tarvo::installPolishQtTexts(app);
  tarvo::keepFreedMemoryInProcess();
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  tarvo::SettingsFile settings(tarvo::SettingsFile::defaultPath());
  tarvo::MessageBoxUserInterface ui({tarvo::SuiteProgram::Postra, &settings, nullptr});
  tarvo::ResultsState state;
  tarvo::TFormWyniki window(state, settings, ui, arguments.isEmpty() ? std::string() : arguments.first().toStdString());
  if (window.finished()) return 1;
  ui.setOwner(&window);
  tarvo::endWithMainWindow(window);
  window.show();
  return app.exec();
}
