#include "postra/window/postra_program.h"

#include "common/core/caught_exception.h"
#include "platform/core/large_blocks.h"
#include "platform/widgets/program_application.h"
#include "postra/core/state/results_state.h"
#include "postra/window/t_form_wyniki.h"

namespace tarvo {

PostraProgram::PostraProgram(int& argc, char* argv[])
    : app_(argc, argv), settings_(SettingsFile::defaultPath()) {
  installPolishQtTexts(app_);
  selectWholeTextOnFocus(app_);
  keepFreedMemoryInProcess();
}

QStringList PostraProgram::arguments() const {
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  return arguments;
}

int PostraProgram::run(UserInterface& ui, const std::string& job, const std::function<void(QWidget&)>& windowMade) {
  ExceptionTelling exceptionsTold([&ui](const std::string& what) { showCaughtException(ui, what); });
  ResultsState state;
  TFormWyniki window(state, settings_, ui, job);
  if (window.finished()) return 1;
  if (windowMade) windowMade(window);
  endWithMainWindow(window);
  quitOnTerminationSignals(app_);
  window.show();
  // The second stage of the start runs as the window is first shown; when it
  // ends the program (no results, a damaged file) there is no loop to run.
  if (window.finished()) return 1;
  return app_.exec();
}

}  // namespace tarvo
