#include "vavez/app/editor_program.h"

#include <memory>
#include <system_error>

#include "vavez/window/display_commands.h"
#include "vavez/window/load_commands.h"
#include "vavez/window/moving_force_readout.h"
#include "vavez/window/straight_beam_dialog.h"
#include "vavez/window/text_export_dialog.h"
#include "vavez/window/text_import_dialog.h"
#include "vavez/window/job_commands.h"
#include "vavez/window/group_commands.h"
#include "vavez/window/selection_window_ops_tools.h"
#include "vavez/window/fragment_commands.h"
#include "vavez/window/drawing/load_layer_rows.h"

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

void registerEditorServices(EditorState& state, UndoState& undo) {
  state.services.DeleteUndoFiles = [&undo](ModelStore& store) { return DeleteUndoFiles(undo, store.job); };
  state.services.StepUndo = [&state, &undo](int delta) -> Status {
    auto stepped = StepUndo(undo, state.store, delta);
    return stepped ? Status::ok() : stepped.status();
  };
}

EditorProgram::EditorProgram(Settings& settings, UserInterface& ui) : settings_(settings), ui_(ui) {}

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
  registerEditorServices(*state_, undo_);
  state_->pickServices.SaveUndoStep = [this] { return SaveUndoStep(undo_, state_->store, ui_); };
  registerWindowServices();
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

// The start and file dialogs need the window, made after the services; they
// reach it through the program when they run.
void EditorProgram::registerWindowServices() {
  state_->services.CreateStraightBeamModel = [this] { return CreateStraightBeamModel(*window_, settings_, ui_, undo_); };
  state_->services.ShowTextImportDialog = [this] { ShowTextImportDialog(*window_, settings_, ui_); };
  auto lastExport = std::make_shared<TOstatniZapis>();
  state_->services.ShowTextExportDialog = [this, lastExport] { ShowTextExportDialog(*window_, settings_, ui_, *lastExport); };
  registerGroupServices(*state_, [this]() -> TFormDane& { return *window_; }, settings_, ui_);
  registerSelectionTools(*state_, [this] { return window_.get(); }, settings_, ui_);
  registerShowCommands(*state_, [this] { return window_.get(); }, settings_, ui_);
  registerFragmentServices(*state_, [this]() -> TFormDane& { return *window_; }, settings_, ui_);
  registerLoadReadouts(state_->pickServices, [this] { window_->RedrawModel(); });
  state_->pickServices.DrawImperfectionValueReadout = [this] { window_->RedrawModel(); };
  state_->pickServices.DrawImperfectionTypeReadout = [this] { window_->RedrawModel(); };
  state_->pickServices.DrawSupportKindReadout = [this] { window_->RedrawModel(); };
  state_->pickServices.DrawNonlinearSupports = [this] { window_->RedrawModel(); };
  // The nodal-system and hinge read-outs are layers the redraw draws while
  // their flags are on.
  state_->pickServices.DrawNodalSystemReadout = [this] { window_->RedrawModel(); };
  state_->pickServices.DrawHingeReadout = [this] { window_->RedrawModel(); };
  registerMovingForceReadout(*state_, [this] { return window_.get(); });
}

}  // namespace tarvo
