// The launcher: one running copy per user and settings file. A second start
// brings the first one's window to the front and ends with status 0.

#include <filesystem>

#include "common/core/caught_exception.h"
#include "common/ui/message_box_user_interface.h"
#include "hubra/core/instance_name.h"
#include "hubra/core/launcher_state.h"
#include "hubra/window/t_form_tarvo.h"
#include "platform/core/settings.h"
#include "platform/instance/single_instance.h"
#include "platform/widgets/program_application.h"

int main(int, char* argv[]) {
  using namespace tarvo;
  std::error_code ec;
  // With an error code a failure gives an empty path instead of an exception.
  const std::filesystem::path startFolder = std::filesystem::current_path(ec);
  // A count of 1 passes on just the program name, so the toolkit sees no other arguments.
  int toolkitArgc = 1;
  ProgramApplication app(toolkitArgc, argv);
  installPolishQtTexts(app);

  const std::filesystem::path settingsFile = SettingsFile::defaultPath();
  SingleInstance instance(hubra::instanceNameFor(settingsFile), SingleInstance::defaultFolder());
  // Decided before the settings are opened and the window is built, so a second copy does neither.
  if (instance.role() == SingleInstance::Role::Second) {
    instance.requestActivation();
    return 0;
  }

  SettingsFile settings(settingsFile);
  hubra::LauncherState state;
  state.startFolder = startFolder;
  hubra::TFormTarvo window(state, settings);
  MessageBoxUserInterface boxes({SuiteProgram::Hubra, &settings, &window});
  ExceptionTelling exceptionsTold([&boxes](const std::string& what) { showCaughtException(boxes, what); });
  // A refusal ends the program with status 1 before the window is shown or the event loop starts.
  if (!window.FormActivate()) return 1;
  // Set once the window exists, since the handler uses it by reference; showNormal also brings it
  // back from the minimised state.
  instance.setActivationHandler([&window] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  endWithMainWindow(window);
  quitOnTerminationSignals(app);
  window.show();
  return app.exec();
}
