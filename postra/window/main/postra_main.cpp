// The results program: one window on the computed job named on the command
// line.

#include <QApplication>
#include <cstdlib>
#include <fstream>

#include "common/ui/message_box_user_interface.h"
#include "platform/core/large_blocks.h"
#include "platform/core/settings.h"
#include "platform/widgets/program_application.h"
#include "postra/core/state/results_state.h"
#include "postra/window/t_form_wyniki.h"

namespace {

// A run with nobody at the screen (the program's own tests) names a file in
// TARVO_MESSAGE_LOG: each message is appended there as one line and taken as
// confirmed.
class LoggedMessages : public tarvo::UserInterface {
 public:
  explicit LoggedMessages(std::string path) : path_(std::move(path)) {}
  bool showMessage(const tarvo::UserMessage& m) override {
    std::ofstream(path_, std::ios::app) << m.title << ' ' << m.text
                                        << (m.secondLine.empty() ? "" : " / " + m.secondLine) << '\n';
    return true;
  }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tarvo::installPolishQtTexts(app);
  tarvo::keepFreedMemoryInProcess();
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  tarvo::SettingsFile settings(tarvo::SettingsFile::defaultPath());
  tarvo::MessageBoxUserInterface boxes({tarvo::SuiteProgram::Postra, &settings, nullptr});
  const char* log = std::getenv("TARVO_MESSAGE_LOG");
  LoggedMessages logged(log ? log : "");
  tarvo::UserInterface& ui = log && *log ? static_cast<tarvo::UserInterface&>(logged) : boxes;
  tarvo::ResultsState state;
  tarvo::TFormWyniki window(state, settings, ui, arguments.isEmpty() ? std::string() : arguments.first().toStdString());
  if (window.finished()) return 1;
  boxes.setOwner(&window);
  tarvo::endWithMainWindow(window);
  window.show();
  // The second stage of the start runs as the window is first shown; when it
  // ends the program (no results, a damaged file) there is no loop to run.
  if (window.finished()) return 1;
  return app.exec();
}
