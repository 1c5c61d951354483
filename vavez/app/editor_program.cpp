#include "vavez/app/editor_program.h"

#include <QApplication>
#include <QFrame>
#include <algorithm>
#include <memory>
#include <system_error>

#include "common/core/caught_exception.h"
#include "common/ui/message_box_user_interface.h"
#include "platform/widgets/program_application.h"
#include "vavez/app/service_registration.h"
#include "vavez/core/timed_backup.h"
#include "vavez/loads/scheme_files.h"
#include "vavez/window/display_commands.h"
#include "vavez/window/job/job_commands.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/selection/selection_window_ops_tools.h"

namespace tarvo {

EditorArguments parseEditorArguments(const std::vector<std::string>& arguments) {
  EditorArguments a;
  a.first = arguments.empty() ? std::string("$$$") : arguments[0];
  if (arguments.size() > 1) a.kindWord = arguments[1];
  if (a.first == "$$$") {
    a.JobName = "Bez_nazwy";
    return a;
  }
  const std::filesystem::path path(a.first);
  a.folder = path.parent_path();
  a.JobName = path.filename().string();
  return a;
}

void saveAutoPackBeforeEnd(TFormDane& window, const Settings& settings) {
  EditorState& state = window.state;
  // A copy as if the interval had passed, taken when the model is changed.
  TimedBackupState due = state.backup;
  due.intervalMinutes = std::max(due.intervalMinutes, 1);
  due.lastAutoPackTime = 0;
  std::string archiveExtension;
  (void)settings.RegReadString(setup_key::kZuzadozo, "ExtPak", archiveExtension);
  // The redraw's copy waits for the loads panel to close, since the open
  // scheme's loads are only in memory; this is the last copy, so it holds
  // the scheme as "Koniec obc." would write it, written into the copy alone:
  // the job's files stay as they are.
  const bool schemeOpen = window.PanelObc->isVisibleTo(&window);
  const bool schemeToWrite = schemeOpen && state.scheme.SchemeChanged && state.data.CurrentScheme > 0;
  AutoPackAddition openScheme;
  if (schemeToWrite)
    openScheme = [&state](const JobFiles& copy) {
      return writeOpenSchemeTo(copy, state.store.header, state.data.CurrentScheme, state.scheme);
    };
  const AutoPackRequest request{false, state.store.modelChanged() || schemeToWrite, archiveExtension};
  const AutoPackGeometry geometry = autoPackGeometryOf(state.store);
  if (auto copied = SaveAutoPack(due, state.store.job, request, *state.backupClock, &geometry, openScheme);
      copied && *copied)
    state.backup.lastAutoPackTime = due.lastAutoPackTime;
}

EditorProgram::EditorProgram(Settings& settings, UserInterface& ui)
    : settings_(settings), ui_(ui), exceptionsTold_([&ui](const std::string& what) { showCaughtException(ui, what); }) {}

EditorProgram::~EditorProgram() {
  // The window goes before the state it refers to.
  window_.reset();
}

bool EditorProgram::start(const std::vector<std::string>& arguments) {
  const EditorArguments args = parseEditorArguments(arguments);
  std::error_code ec;
  if (!args.folder.empty()) {
    std::filesystem::current_path(args.folder, ec);
    if (ec) {
      showError(ui_, "Nie można otworzyć folderu", args.folder.string());
      exitStatus_ = 1;
      return false;
    }
  }
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  state_ = std::make_unique<EditorState>(JobFiles(folder, args.JobName));
  state_->JobName = args.JobName;
  state_->firstArgument = args.first;
  readPrinterSettings(settings_, state_->printer);
  registerEditorServices({*state_, [this] { return window_.get(); }, settings_, ui_, undo_});
  if (registerServices) registerServices(*state_);
  window_ = std::make_unique<TFormDane>(*state_, settings_, ui_);
  installJobCommands(*window_, ui_, undo_);
  connectSelectionMenu(*window_);
  installLoadCommands(*window_, ui_);
  installDisplayCommands(*window_, settings_, ui_);
  window_->ZakonczDane = [this] {
    exitStatus_ = 0;
    window_->close();
  };
  StartEnd end = window_->FormCreate(args.kindWord);
  if (end == StartEnd::Running) {
    window_->show();
    end = window_->FormActivate();
  }
  if (end != StartEnd::Running) {
    exitStatus_ = 1;
    window_->hide();
    return false;
  }
  return true;
}

int runEditor(QApplication& app, const std::vector<std::string>& arguments,
              const std::function<void(TFormDane&)>& started) {
  installPolishQtTexts(app);
  selectWholeTextOnFocus(app);
  SettingsFile settings(SettingsFile::defaultPath());
  MessageBoxUserInterface ui({SuiteProgram::Vavez, &settings, nullptr});
  EditorProgram program(settings, ui);
  if (!program.start(arguments)) return program.exitStatus();
  ui.setOwner(program.window());
  endWithMainWindow(*program.window());
  // The job's files stay as they are; what was changed since the last save
  // is in the timed copy, which the next start offers.
  quitOnTerminationSignals(app, [&program, &settings] { saveAutoPackBeforeEnd(*program.window(), settings); });
  if (started) started(*program.window());
  app.exec();
  quitOnTerminationSignals(app);  // the program it would copy for is ending
  return program.exitStatus();
}

}  // namespace tarvo
