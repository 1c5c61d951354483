#pragma once
// The model editor's main window: the side buttons, the status bar, the
// loads panel, the in-place pick list and the selection menu, with the
// routines that put them into a known state before and after every command.
// Drawing and the commands themselves are added by their own units.

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "common/picture/view_state.h"
#include "common/picture/view_zoom.h"
#include "common/ui/prompter_file.h"
#include "platform/core/program_start.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/core/main_panel_buttons.h"
#include "vavez/core/model_store.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QSpinBox;
class QStatusBar;
class QToolButton;

namespace tarvo {

struct DistanceReadout {
  std::int32_t first = 0, second = 0;
};

class TFormDane : public QMainWindow {
 public:
  // The store, settings and user interface are not owned and outlive the window.
  TFormDane(ModelStore& store, Settings& settings, UserInterface& ui);

  // Status panels 0 to 5 with the model counts.
  void ShowModelCounts();
  void MarkDataButtons();
  void EnableMainButtons(bool enabled, bool drawEnabled);
  void ShowMainButtons(bool visible);
  void SetPickMenuItems(bool shown);
  void ShowPickList(const QString& caption);
  void ShowViewMenu();  // fills and checks the "Osie" popup; opening it is left to the caller
  void ShowViewRotationDialog();
  void ShowDrawingAreaDialog();
  void ToggleDrawingDate();
  void AddPickedPoint(std::int32_t number);
  void AddDistanceReadout();

  // A prompter topic with this window's state (mode Automatic only while
  // "Pokazuj suflera" is on and the topic's flag is set).
  void showPrompterTopic(PrompterMode mode, std::string_view name);

  // "Obliczenia" and "Wyniki" (calculation_commands.cpp); "Zmień model" and
  // the offer to move an old plane job into XZ (model_kind_dialog.cpp).
  void LabelObliczClick();
  void LabelWynikiClick();
  void ZmienModelClick();
  void OfferPlaneJobConversion();
  // The thumbnail writer (the standard view of the model unless replaced)
  // and the end of the editor, set by the program (without it the window
  // closes). Program starts and the choice between
  // static and dynamic results can be replaced for tests.
  std::function<Status(ModelStore&)> writeThumbnail;
  std::function<void()> ZakonczDane;
  std::function<Status(const ProgramStart&)> startProgram;
  std::function<std::optional<std::string>()> chooseResultsFile;

  QToolButton* mainButton(MainButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
  QAction* menuItem(const char* objectName) const;

  // Controls named as in the form.
  QToolButton* SpeedButtonZakoncz;
  QStatusBar* StatusBar1;
  std::array<QLabel*, 7> statusPanels{};
  QFrame* PanelObc;
  QSpinBox* UpDownNrObc;
  QFrame* Panel1;
  QListWidget* ListBox1;
  QLabel* Label1;
  QToolButton* SpeedButton1;
  QMenu* PopupMenuWybor;  // the selection tools
  QMenu* PopupMenuOsie;   // the view directions
  QMenu* MenuPokaz;       // items of "Pokaż" the state routines read

  // Program-wide state the routines read and write.
  ModelStore& store;
  ViewState view;
  ZoomState zoom;
  PrompterState prompter;
  DialogPlace dialogPlace;
  bool DrawButtonState = false;
  bool ArcPickState = false;
  std::array<std::uint8_t, 3> arcPickCode{};
  bool NodePointPick = false;
  bool ElementPickMode = false;
  Vec3 LastPickedPoint{};
  std::vector<DistanceReadout> DistanceReadouts;
  std::vector<std::int32_t> CoordinateReadouts;
  QString currentPrompt;
  QPoint viewMenuPosition;  // where the "Osie" popup opens
  // The working field outlined while its dialog is open (empty otherwise).
  QRect workingFieldOutline;
  int redrawCount = 0;  // full redraws asked for, for tests of the dialogs

 private:
  void buildSideButtons();
  void buildStatusBar();
  void buildPanels();
  void buildMenus();
  void projectAndCentre();
  void redraw();
  ViewTables tables() const;
  Status writeHeader();
  void connectCalculationCommands();
  bool runCalculationCommand();  // true when the editor is to close
  void endEditor();

  Settings& settings_;
  UserInterface& ui_;
  std::array<QToolButton*, kMainButtonCount> buttons_{};
  std::vector<std::uint8_t> ownNodeVisible_;
};

// Copies a job file in blocks of 10000 bytes; the target holds either the
// whole copy or what it held before.
Status CopyJobFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace tarvo
