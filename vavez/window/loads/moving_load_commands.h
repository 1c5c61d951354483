#pragma once
// The moving-load commands of the loads menu: a new road, rail or user set,
// a further track of a stored set, and the listing of a set's definition.
// Each opens its dialog and, after "OK", arms the pick of the new track.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "platform/core/settings.h"

class QWidget;

namespace tarvo {

class TFormDane;
struct EditorState;
struct TMovingLoadRec;

// The file dialogs of "Zapisz" and "Czytaj", replaced by tests. Each gives
// the chosen path, or nothing when cancelled.
struct MovingLoadFileDialogs {
  std::function<std::optional<std::filesystem::path>(QWidget* owner)> chooseSaveFile;
  std::function<std::optional<std::filesystem::path>(QWidget* owner)> chooseOpenFile;
};
MovingLoadFileDialogs defaultMovingLoadFileDialogs();

class MovingLoadCommands {
 public:
  MovingLoadCommands(std::function<TFormDane*()> window, const Settings& settings, UserInterface& ui);

  void StartUserMovingLoad();
  void StartUserSetTrack(const std::string& caption);
  void ShowUserSetDefinition(const std::string& caption);
  void ShowMovingLoadDefinition();
  void StartRoadVehicleLoad();
  void StartRailVehicleLoad();
  void StartVehicleTrack();

  MovingLoadFileDialogs dialogs = defaultMovingLoadFileDialogs();

 private:
  enum class Vehicle { Road, Rail };
  void openUserSetDialog(const std::optional<TMovingLoadRec>& stored);
  void openVehicleDialog(Vehicle vehicle, const std::optional<TMovingLoadRec>& stored);
  void listSet(const TMovingLoadRec& set);
  void showStoredTracks();
  void armTrackPick(std::uint8_t stateBefore, bool drawStoredTracks);
  double tolerance() const;
  // The number format and the context every dialog here gets.
  struct DialogSetup {
    NumberFormat format;
    DialogContext context;
  };
  DialogSetup dialogSetup(TFormDane& w) const;

  std::function<TFormDane*()> window_;
  const Settings& settings_;
  UserInterface& ui_;
};

// Fills the moving-load slots with `commands`.
void registerMovingLoadServices(EditorState& state, std::shared_ptr<MovingLoadCommands> commands);

}  // namespace tarvo
