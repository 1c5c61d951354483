#pragma once
// The results program's start, shared by the shipped `postra` and the
// build of it the program's tests run: the application with the suite's
// Polish texts, the settings, the window on the job named on the command
// line, the two stages of its start and the event loop. The caller says
// how messages reach the user.

#include <QApplication>
#include <QStringList>
#include <functional>

#include "platform/core/settings.h"
#include "platform/widgets/program_application.h"

namespace tarvo {

class UserInterface;

class PostraProgram {
 public:
  // `argc` and `argv` are the command line's; they must outlive the program.
  PostraProgram(int& argc, char* argv[]);

  Settings& settings() { return settings_; }
  // The command line after the program's name.
  QStringList arguments() const;

  // Shows the window on the job `job` names (as the command line gives it)
  // and runs the event loop. `windowMade` is told the main window once it
  // exists, before any message of the second stage. Gives 1 when the start
  // ended the program after its message (no results, a damaged file),
  // otherwise the loop's status.
  int run(UserInterface& ui, const std::string& job, const std::function<void(QWidget&)>& windowMade = {});

 private:
  ProgramApplication app_;
  SettingsFile settings_;
};

}  // namespace tarvo
