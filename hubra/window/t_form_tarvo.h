#pragma once
// TFormTarvo, the launcher's main window: the work folder and the status of
// the computer, the task buttons in three groups, "M" for all options, help,
// and the starts of the other programs. The job list and the job operations
// hang their handlers on the buttons that do nothing yet.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/user_interface.h"
#include "hubra/core/archiving.h"
#include "hubra/core/launcher_state.h"
#include "hubra/core/program_starts.h"
#include "hubra/window/help_window.h"
#include "hubra/window/window_scheme.h"
#include "platform/core/settings.h"
#include "platform/widgets/file_dialog.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace tarvo {
class LinkButton;
}

namespace tarvo::hubra {

inline constexpr const char* kWebAddress = "https://www.example.com/tarvo";
inline constexpr const char* kMailAddress = "mailto:tarvo@example.com";

// What the window takes from outside; tests replace each.
struct TarvoServices {
  UserInterface* ui = nullptr;  // none: the launcher's message box
  ProgramStarter starter = startDetached;
  // Shows the popup and gives the item picked, none when dismissed; by
  // default the menu pops up at the cursor.
  std::function<QAction*(QMenu&)> popup;
  int archiverWaitDelayMs = 700;
  PrintSurfaceFactory printer = defaultPrinter();
};

class TFormTarvo : public QWidget {
 public:
  TFormTarvo(LauncherState& state, Settings& settings, TarvoServices services = {});
  ~TFormTarvo() override;

  // The start-up; false when the program is to end (the installation is
  // missing, or the start settings cannot be read).
  bool FormActivate();
  bool ReadStartSettings();
  void ShowComputerStatus(const std::filesystem::path& folder);
  void ShowHelpText(int mode, const std::string& topic = {});

  void SpeedButtonPelneClick();
  void SpeedButtonHelpClick();
  void SpeedButtonOProgramieClick();
  void SpeedButtonWWWClick();
  void SpeedButtonUwagiClick();
  void SpeedButtonKoniecClick();
  void LabelArchiwClick();
  void LabelDededClick();
  void LabelKonfigClick();

  // The colour scheme the window shows: the stored one from the start, then
  // the one chosen in the configuration.
  WindowScheme windowScheme() const { return windowScheme_; }
  void applyWindowScheme(WindowScheme scheme, const QColor& colour);

  bool UnpackJob();
  void StartInputProgram();
  void StartResultsProgram(bool statics);
  // The start choice after `LastJob` was set and `KindWord` is "Stare".
  void startChoice();

  // The job list and the job operations on whole file sets.
  void LabelListaClick();
  void LabelNoweClick();
  void LabelOstatnieClick();
  void LabelStareClick();
  void LabelKatalogClick();
  void LabelZmianaClick();
  void LabelUsunClick();
  void CaleZadanieClick();
  void BezArchiwumClick();
  // `LastJob` unpacked when its header is missing; false when that failed.
  bool unpackedJob();
  // A picture dialog of the job thumbnails ("Szkice zadań").
  std::optional<std::filesystem::path> pickPicture(const char* title, const std::string& name,
                                                   PickedName picked, QWidget* owner);
  QString offeredFileName(const std::string& job, std::string_view extension) const;
  QAction* choosePopupItem(QMenu& menu);
  Settings& settings() { return settings_; }

  LauncherState& state() { return state_; }
  UserInterface& ui() { return *ui_; }
  ArchiveContext archiveContext();

  QLabel* LabelDysk;
  QLabel* LabelWolne;
  QLabel* LabelPamiec;
  QLabel* LabelZadan;
  QLabel* LabelTarvo;
  QLabel* LabelWersja;
  QToolButton* SpeedButtonWWW;
  QGroupBox* GroupBoxA;
  QGroupBox* GroupBoxB;
  QGroupBox* GroupBoxC;
  LinkButton* SpeedButtonOstatnie;
  LinkButton* SpeedButtonNowe;
  LinkButton* SpeedButtonLista;
  LinkButton* SpeedButtonZmiana;
  LinkButton* SpeedButtonKatalog;
  LinkButton* SpeedButtonStare;
  LinkButton* SpeedButtonArchiw;
  LinkButton* SpeedButtonUsun;
  LinkButton* SpeedButtonKonfig;
  LinkButton* SpeedButtonOProgramie;
  LinkButton* SpeedButtonUwagi;
  LinkButton* SpeedButtonDeded;
  QToolButton* SpeedButtonPelne;
  QToolButton* SpeedButtonHelp;
  QPushButton* SpeedButtonKoniec;
  QMenu* PopupMenuDanWyn;
  QAction* Zadanie;
  QAction* DaneDoObliczen;
  QAction* WynikiStatyki;
  QAction* WynikiDynamiki;
  QMenu* PopupMenuUsun;
  QAction* UsunZadanie;
  QAction* UsunBezArchiwum;
  QAction* UsunCale;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Back in the launcher (from the editor that made or deleted a job, say)
  // the status panel counts the jobs anew.
  void changeEvent(QEvent* event) override;

 private:
  void FormDestroy();
  void buildStatusAndProduct();
  void buildTaskGroups();
  void buildRightColumn();
  void buildPopups();
  void connectJobOperations();
  StartContext startContext();
  void afterStart();

  LauncherState& state_;
  Settings& settings_;
  TarvoServices services_;
  std::unique_ptr<UserInterface> ownUi_;
  UserInterface* ui_;
  std::filesystem::path helpTextFile_;  // empty: no help file
  bool destroyed_ = false;
  bool started_ = false;  // FormActivate has run
  WindowScheme windowScheme_ = WindowScheme::Face;
};

}  // namespace tarvo::hubra
