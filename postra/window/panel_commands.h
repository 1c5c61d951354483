#pragma once
// The results window's commands of the view, fragment, zoom and show
// families, the up-downs, the hand-overs "Dane" and "Nieliniowe", the tips
// window and the working field: their popup menus are built from tables
// and each item calls the results core. The side panel's state is kept
// here and shown through applyPanel, from the facts of ResultsState::panel.

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <string_view>

#include "common/picture/view_zoom.h"
#include "common/ui/prompter_file.h"
#include "postra/core/state/results_state.h"
#include "postra/window/menu_states.h"
#include "postra/window/picture_output.h"
#include "postra/window/window_commands.h"

class QAction;
class QMenu;

namespace tarvo {

class ResultsWindow;
struct DialogPlace;
struct PrompterContext;

class PanelCommands : public QObject {
 public:
  PanelCommands(ResultsWindow& form, ResultsState& state, ResultsContext& context);
  ~PanelCommands() override;

  // Shows the side panel as its state and the facts of ResultsState::panel
  // say.
  void applyPanel();
  // The panel's groups hidden while the job opens; shown, with the buttons
  // the job has, once it has opened.
  void showJobMenus(bool shown);
  // The buttons of the range "M" gives, shown.
  void applyMenuRange();
  const SidePanel& panel() const { return panel_; }

  void SpeedButtonPokazClick();
  void SpeedButtonSuflerClick();
  void SpeedButtonNielinioweClick();
  void SpeedButtonDaneClick();
  void SpeedButtonOsieClick();
  void SpeedButtonFragmentClick();
  void SpeedButtonPowiekszClick();
  void StatusBarClick();
  void UpDownNrWarClick(StepDirection direction);
  void UpDownPrzClick(StepDirection direction);

  // "Osie"
  void ViewDirectionClick(int vertical, int axis);
  void ObrotClick();
  void WokolClick(int axis);
  // "Pokaż"
  void StatykaClick();
  void DynamikaClick();
  void SufleraClick();
  void PoleRoboczeClick();
  void FormatClick();
  void JezykClick(int language);
  void ZmienOpisClick();
  void SiatkaDanychClick();
  void UsunWszystkieWspClick();
  void UsunWszystkieWymClick();
  void IkonyPodporClick();
  void OProgramieClick();
  // "Lista mnożników", "Lista atrybutów"
  void ListaMnoznikowClick();
  // The zoom window's rectangle was dragged.
  void finishZoomWindow();
  // The fragment shown: the button "Fragment", the status panel, the
  // section up-down and the check of "Cały model".
  void showFragmentMarks();

  // "Krok analizy": the analysis step dialog of the results core, which
  // rebuilds the intermediate points; registered from outside, the item is
  // disabled while it is empty.
  std::function<void()> workingDistance;

  QMenu* PopupMenuOsie;
  QMenu* PopupMenuFragment;
  QMenu* PopupMenuZoom;
  QMenu* PopupMenuPokaz;
  QMenu* PopupMenuWymiar;
  // The prompter topic, when "Suflera" is ticked and the topic not yet
  // turned off.
  void prompt(std::string_view topic, PrompterMode mode = PrompterMode::Automatic);
  // prompt() as a dialog of the common library calls it, from its "?"
  // (mode 2) or as it opens.
  std::function<void(const QString& topic, int mode)> dialogPrompter();
  // Where the side-panel button that opened a popup was clicked.
  QPoint MenuPoint;
  // Where "Rysuj" puts the picture: the program's printer and clipboard.
  PictureOutputLinks pictureLinks;

 private:
  class Zoom;
  QAction* item(const char* name) const;
  // A pick command of the show menu started and shown.
  void startReadout(void (*start)(ResultsState&, ResultsContext&));
  void on(const char* name, void (PanelCommands::*handler)());
  void on(const char* name, std::function<void()> handler);
  void openAtMenuPoint(QMenu* menu);
  // The items of PopupMenuFragment (fragment_commands.cpp).
  void connectFragmentItems();
  void fragmentDialogStep(std::function<void()> step);
  void prepareFragmentItems();
  void storeMenuPoint();
  void repaint();
  void refitAndRepaint();
  void reloadStatics();
  ZoomContext zoomContext();
  // The prompter's dialogs on this window, placed at `place`.
  PrompterContext prompterContext(DialogPlace& place);

  ResultsWindow& form_;
  ResultsState& state_;
  ResultsContext& context_;
  SidePanel panel_;
  PrompterState prompter_;
  bool prompterLoaded_ = false;
  bool helpSinceMenuPoint_ = false;  // a help window came up after the button's click
  double rotationStep_ = 0;  // the angle step of "Obroty", kept for its next opening
  std::unique_ptr<Zoom> zoom_;
};

}  // namespace tarvo
