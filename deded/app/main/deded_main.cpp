// The section program: one window, one running copy per user. Started by
// the model editor with the job's section file and a material word, it
// hands the section back through that file and the flag file TNZ.

#include <exception>

#include "common/core/caught_exception.h"
#include "common/ui/message_box_user_interface.h"
#include "deded/engine/hand_back.h"
#include "deded/window/t_deded.h"
#include "platform/core/command_line.h"
#include "platform/core/program_start.h"
#include "platform/core/settings.h"
#include "platform/instance/single_instance.h"
#include "platform/widgets/program_application.h"

int main(int argc, char* argv[]) {
  using namespace tarvo;
  const std::vector<std::string> arguments = ownArguments(argc, argv);
  const std::filesystem::path startFolder = std::filesystem::current_path();
  const deded::StartParameters start = deded::readStartParameters(arguments, startFolder);
  int toolkitArgc = 1;
  ProgramApplication app(toolkitArgc, argv);
  installPolishQtTexts(app);

  SingleInstance instance("deded", SingleInstance::defaultFolder());
  if (instance.role() == SingleInstance::Role::Second) {
    instance.requestActivation();
    // The editor that started this copy waits for the flag: it is told the
    // section was not accepted.
    if (start.sectionFile) (void)deded::DoneFlag(start.doneFlag).write(false);
    return 0;
  }

  deded::DoneFlag lastResort(start.doneFlag);
  try {
    SettingsFile settings(SettingsFile::defaultPath());
    const deded::GeneratorSet generators = deded::standardGenerators();
    deded::TDeded window(settings, start, generators, executableFolder());
    // The section in work stays; the user may save it or hand it back.
    MessageBoxUserInterface boxes({SuiteProgram::Deded, &settings, &window});
    ExceptionTelling exceptionsTold([&boxes](const std::string& what) { showCaughtException(boxes, what); });
    instance.setActivationHandler([&window] {
      window.show();
      window.raise();
      window.activateWindow();
    });
    endWithMainWindow(window);
    // The editor that started this copy waits for the flag.
    quitOnTerminationSignals(app, [&] {
      if (start.sectionFile && !std::filesystem::exists(start.doneFlag)) (void)lastResort.write(false);
    });
    window.show();
    return app.exec();
  } catch (const std::exception&) {
    // The window is gone without its flag when it threw while closing.
    if (!std::filesystem::exists(start.doneFlag)) (void)lastResort.write(false);
    return 1;
  }
}
