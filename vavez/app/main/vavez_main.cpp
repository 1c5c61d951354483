// The model editor: one main window on the job named on the command line.

#include <QApplication>

#include "common/ui/message_box_user_interface.h"
#include "platform/core/command_line.h"
#include "platform/core/settings.h"
#include "platform/widgets/program_application.h"
#include "vavez/app/editor_program.h"

int main(int argc, char* argv[]) {
  // The job is taken before the toolkit sees the command line: it would
  // take a job named like one of its options for itself.
  const std::vector<std::string> arguments = tarvo::ownArguments(argc, argv);
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  tarvo::installPolishQtTexts(app);
  tarvo::selectWholeTextOnFocus(app);
  tarvo::SettingsFile settings(tarvo::SettingsFile::defaultPath());
  tarvo::MessageBoxUserInterface ui({tarvo::SuiteProgram::Vavez, &settings, nullptr});
  tarvo::EditorProgram program(settings, ui);
  if (!program.start(arguments)) return program.exitStatus();
  ui.setOwner(program.window());
  tarvo::endWithMainWindow(*program.window());
  app.exec();
  return program.exitStatus();
}
