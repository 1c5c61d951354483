#pragma once
// The model editor as a program: the command line, the job folder, the
// editor's state and window, and the services later subsystems register.
// main only builds the application around it, so tests run the same start.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/program_application.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"
#include "vavez/window/main_window.h"

class QApplication;

namespace tarvo {

// Argument 1: the job path without extension, "$$$" for a new unnamed job;
// argument 2: the optional kind word.
struct EditorArguments {
  std::string first;               // as given
  std::filesystem::path folder;    // empty: the current folder
  std::string JobName;             // "Bez_nazwy" for "$$$"
  std::string kindWord;
};
EditorArguments parseEditorArguments(const std::vector<std::string>& arguments);

class EditorProgram {
 public:
  // Settings and user interface are not owned and outlive the program.
  EditorProgram(Settings& settings, UserInterface& ui);
  ~EditorProgram();

  // Enters the job folder, makes the state and the window and starts them.
  // False when the program ends at once; exitStatus() says how.
  bool start(const std::vector<std::string>& arguments);

  // Run after the program's own services are registered and before the
  // window is made; tests put their hooks here.
  std::function<void(EditorState&)> registerServices;

  TFormDane* window() const { return window_.get(); }
  EditorState* state() const { return state_.get(); }
  // 0 after "Zamknij" or a cancelled start, 1 when the job could not be
  // opened or its folder entered.
  int exitStatus() const { return exitStatus_; }

 private:
  Settings& settings_;
  UserInterface& ui_;
  // An exception that leaves one of the editor's event handlers is told
  // through `ui_`, and the editor goes on with its model.
  ExceptionTelling exceptionsTold_;
  UndoState undo_;
  std::unique_ptr<EditorState> state_;
  std::unique_ptr<TFormDane> window_;
  int exitStatus_ = 0;
};

// The timed copy taken at once, whatever the time since the last one: the
// program is told to end, and the next start offers the copy. A load scheme
// open in the loads panel goes into the copy with its loads as they stand.
void saveAutoPackBeforeEnd(TFormDane& window, const Settings& settings);

// The `vavez` program inside `app`: the Polish texts of the toolkit, the
// settings file, the message boxes, the start on `arguments` and the event
// loop. `started`, when given, runs once the window is up, before the loop.
// Returns the program's exit status.
int runEditor(QApplication& app, const std::vector<std::string>& arguments,
              const std::function<void(TFormDane&)>& started = {});

}  // namespace tarvo
