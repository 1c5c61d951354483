#pragma once
// The results window as its command units see it: the controls they show
// and the few calls back into the window's spine. TFormWyniki implements
// it; the command units include this header and never the main window's,
// so the window and its commands do not include each other's headers.

#include <array>

#include "postra/core/results/variant_results.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;
class QWidget;

namespace tarvo {

class PanelCommands;
class ResultsPicture;

class ResultsWindow {
 public:
  // The window itself: the parent of popups and dialogs.
  virtual QWidget& widget() = 0;
  // After a command loaded results: the variant number, or the end of the
  // program when a file failed.
  virtual void afterVariantLoad(VariantLoad load) = 0;
  // The window closes at once: the job went to another program.
  virtual void closeWithoutQuestion() = 0;
  // An item of the window's own popups by its object name; null when none.
  virtual QAction* menuItem(const char* objectName) const = 0;
  // The side panel's commands (menu point, prompter, panel state).
  virtual PanelCommands& commands() = 0;

  // The controls, made by the window and owned by it through Qt.
  QFrame* PanelSzkic = nullptr;
  ResultsPicture* PaintBoxSzkic = nullptr;
  QFrame* PanelLegenda = nullptr;
  QFrame* PanelWLegenda = nullptr;
  QFrame* PanelSklad = nullptr;
  QFrame* StatusBar1 = nullptr;
  std::array<QLabel*, 8> statusPanels{};
  QFrame* PanelMenu = nullptr;
  QLabel* LabelNrWar = nullptr;
  QSpinBox* UpDownNrWar = nullptr;
  QGroupBox* GroupBoxMenu = nullptr;
  QToolButton *SpeedButtonWariant = nullptr, *SpeedButtonM = nullptr, *SpeedButtonObwiednia = nullptr,
              *SpeedButtonUgiecia = nullptr, *SpeedButtonSily = nullptr, *SpeedButtonNaprezenia = nullptr,
              *SpeedButtonReakcje = nullptr, *SpeedButtonOdpory = nullptr, *SpeedButtonRozne = nullptr,
              *SpeedButtonWyboczenie = nullptr, *SpeedButtonPokaz = nullptr, *SpeedButtonSufler = nullptr,
              *SpeedButtonNieliniowe = nullptr, *SpeedButtonDane = nullptr, *SpeedButtonRysuj = nullptr;
  QLabel* LabelPrz = nullptr;
  QSpinBox* UpDownPrz = nullptr;
  QToolButton* SpeedButtonZakoncz = nullptr;
  QGroupBox* GroupBoxOFP = nullptr;
  QToolButton *SpeedButtonOsie = nullptr, *SpeedButtonFragment = nullptr, *SpeedButtonPowieksz = nullptr;
  QToolButton* ButtonZamknij = nullptr;
  QMenu* PopupMenuWybor = nullptr;
  QMenu* PopupMenuWariant = nullptr;
  QMenu* WyborWariantu = nullptr;   // submenu "Wybór wariantu"
  QMenu* DefiniujDodany = nullptr;  // submenu "Definiuj dodany"
  QMenu* PopupMenuObwiednia = nullptr;
  QMenu* ZestawAtrybutow = nullptr;  // submenu "Zestaw atrybutów"

 protected:
  ~ResultsWindow() = default;
};

}  // namespace tarvo
