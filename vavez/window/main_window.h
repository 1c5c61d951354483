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
#include "platform/widgets/numeric_edit.h"
#include "vavez/core/close_saving.h"
#include "vavez/core/job_copy.h"
#include "vavez/core/main_panel_buttons.h"
#include "vavez/core/model_store.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"
#include "vavez/window/menu_items.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QSpinBox;
class QStatusBar;
class QToolButton;
class QGroupBox;
class QWheelEvent;
class QColor;
class QPainter;

namespace tarvo {
class GeneralCommands;
class LoadCommands;
struct DrawContext;
class SketchBox;
class PrinterLink;
}

namespace tarvo {

// How the start of the editor ended.
enum class StartEnd {
  Running,      // the window is open
  NoSuchJob,    // "Nie ma takiego zadania"
  Destroyed,    // "Zadanie zniszczone" / "Trzeba go usunąć"
  NotWritable,  // the job cannot be written
};

class TFormDane : public QMainWindow {
 public:
  // The state, settings and user interface are not owned and outlive the window.
  TFormDane(EditorState& state, Settings& settings, UserInterface& ui);
  ~TFormDane() override;

  // Start-up (main_window_startup.cpp). FormCreate reads the header (or makes
  // the header of a new job of the kind word's kind); FormActivate lays out
  // the window, loads the model, starts a new job and draws.
  StartEnd FormCreate(const std::string& kindWord);
  StartEnd FormActivate();
  // Close (main_window_close.cpp): "Zamknij" saves what changed and ends the
  // editor; a failed save keeps it open. FormDestroy writes the registry.
  void SpeedButtonZamknijClick();
  // Esc and the window's close box: "Zamknąć moduł DANE?", then the running
  // command and the scheme open in the loads panel are ended (their work
  // written) before "Zamknij". Anything that cannot be saved keeps the
  // editor open.
  void closeOnRequest();
  void FormDestroy();
  bool closed() const { return closed_; }
  // The settings the window was made with, for its command units.
  Settings& settings() const { return settings_; }

  // Draws the model into the sketch's cached picture after the side effects
  // of a redraw (the timed copy), then shows it.
  void RedrawModel();
  // Draws one layer over the picture the sketch shows, without a redraw.
  void drawOver(void (*layer)(DrawContext&));
  // The general, view and zoom commands (general_commands.cpp).
  GeneralCommands& general() { return *general_; }
  // The loads panel's commands, once installed (load_commands.cpp).
  LoadCommands* loadCommands = nullptr;
  // Lays the controls out for the window's size (main_window_layout.cpp).
  void FormResize();
  QString MainCaption;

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

  // "Obliczenia" and "Wyniki" (job/calculation_commands.cpp; their buttons
  // are connected by installJobCommands); "Zmień model" and the offer to
  // move an old plane job into XZ (model_kind_dialog.cpp).
  void connectCalculationCommands();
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

  // Picks (pick_commands.cpp, sketch_mouse.cpp): the end of a pick step,
  // "Zakończ", the start every picking command makes, and the sketch's mouse.
  void PickFinished();
  void ZakonczWyborClick();
  void startPick(const PickStart& start);
  void PaintBoxSzkicMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void PaintBoxSzkicMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void PaintBoxSzkicMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

  QToolButton* mainButton(MainButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
  // The item of a handle; nullptr, logged, when the window has none.
  QAction* menuItem(MenuItem item) const;
  // The item of a row a library's table names (the selection tools and
  // fragment menus name their items); nullptr, logged, when there is none.
  QAction* menuItemNamed(std::string_view objectName) const;

  // Controls named as in the form.
  QToolButton* SpeedButtonZakoncz;
  QStatusBar* StatusBar1;
  std::array<QLabel*, 9> statusPanels{};
  QFrame* PanelObc;
  QSpinBox* UpDownNrObc;
  QFrame* Panel1;
  QListWidget* ListBox1;
  QLabel* Label1;
  QToolButton* SpeedButton1;
  QFrame* PanelMenu;
  QGroupBox* GroupBoxGlowne;
  QGroupBox* GroupBoxOFP;
  // The section browser of the fragment by sections, hidden until it steps.
  UpDown* UpDownPrz;
  QLabel* LabelPrz;
  QToolButton* SpeedButtonZamknij;
  QFrame* PanelSzkic;
  SketchBox* PaintBoxSzkic;
  QMenu* PopupMenuWybor;  // the selection tools
  QMenu* PopupMenuOsie;   // the view directions
  QMenu* PopupMenuZoom;
  QMenu* PopupMenuOgolne;
  QMenu* PopupMenuPokaz;
  QMenu* PopupMenuFragment;
  QMenu* MenuPokaz;       // the same menu as PopupMenuPokaz
  QMenu* popupMenu(const char* objectName) const;

  // Program-wide state the routines read and write.
  EditorState& state;
  ModelStore& store;
  ViewState& view;
  ZoomState& zoom;
  PrompterState prompter;
  DialogPlace dialogPlace;
  QPoint viewMenuPosition;  // where the "Osie" popup opens
  // The dispatcher's side of this window, for commands that start picks.
  PickWindow& pickWindow() { return *pickControls_; }
  // The start dialog of a new frame and the frame it asks for.
  void startNewFrame();

  // "Rysuj" (picture_commands.cpp): the drawing as a picture file, on the
  // clipboard or as a printed figure; the printer document it shares with
  // the help text and the lists.
  void SavePicture();
  PrinterLink& printerLink();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:

  void buildLayout();
  void readStartSettings();
  void bindDescriptionFiles();
  void buildSideButtons();
  void styleSideButtons();
  void buildStatusBar();
  void buildPanels();
  void buildMenus();
  void projectAndCentre();
  void redraw();
  ViewTables tables() const;
  Status writeHeader();
  bool runCalculationCommand();  // true when the editor is to close
  void endEditor();
  bool endRunningWork();  // false when the open scheme could not be saved
  void saveAndClose(CloseQuestion question);

  Settings& settings_;
  UserInterface& ui_;
  bool closed_ = false;
  bool newJob_ = false;
  bool destroyed_ = false;
  std::string autoPackExcludedExt_;  // ZUZADOZO "ExtPak"
  bool activated_ = false;
  std::array<QToolButton*, kMainButtonCount> buttons_{};
  std::vector<std::uint8_t> ownNodeVisible_;
  void connectPickCommands();
  void drawTransientMarks(QPainter& painter);
  std::unique_ptr<PickWindow> pickControls_;
  std::unique_ptr<QObject> sketchMouse_;
  GeneralCommands* general_ = nullptr;  // owned by the window as a child
  std::shared_ptr<PrinterLink> printerLink_;
};

// The caption colour of a side button.
void setCaptionColour(QToolButton* button, const QColor& colour);

}  // namespace tarvo
