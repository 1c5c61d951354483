#pragma once
// The results program's main window: the picture with its legends and the
// composition panel, the status bar, and the side panel of buttons that open
// the popup menus. It keeps the controls and the spine (start, layout,
// paint, close) and forwards every command to the results core; commands of
// later families add their own units.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "postra/core/state/results_state.h"
#include "postra/core/state/startup.h"
#include "postra/window/envelope_menu.h"
#include "postra/window/results_window.h"
#include "postra/window/variant_menu.h"

class QAction;

class QWindow;

namespace tarvo {

class PickCommands;
class ModeCommands;
class ResultsAnimation;

class TFormWyniki : public QWidget, public ResultsWindow {
 public:
  // The state, settings and user interface are not owned and outlive the
  // window. `argument` is the first command-line parameter. Stage 1 runs
  // here; when it ends the program, finished() is true and the window is
  // not to be shown.
  TFormWyniki(ResultsState& state, Settings& settings, UserInterface& ui, std::string argument);
  ~TFormWyniki() override;

  void FormCreate();
  // Stage 2; runs when the window is first shown and again on a return
  // from another non-modal window of the program.
  void FormActivate();
  // The focus moved to `now`: back from another non-modal window of the
  // program (the chart window), stage 2 runs again, outside chart and
  // influence-line picks; back from a modal dialog it does not.
  void focusWindowChanged(QWindow* now);
  void FormDestroy();
  void ButtonZamknijClick();
  void SpeedButtonWariantClick();
  // An item of "Wybór wariantu" or of "Definiuj dodany", by the variant it
  // stands for.
  void WyborWariantuClick(std::int32_t variant);
  void DefiniujDodanyItemClick(std::int32_t variant);
  void CharakterWarClick();
  void ObliczenWarClick();
  void UsunDodaneClick();
  void UsunAktualnyClick();
  void ListaSkladnikowClick();
  // "Obwiednia" and the items of PopupMenuObwiednia.
  void SpeedButtonObwiedniaClick();
  void ZestawAtrybutowClick(int index);

  // The commands of the side panel's other buttons and of their popups.
  PanelCommands& commands() override { return *commands_; }
  // The picture's mouse and the pick menus.
  PickCommands& picks() { return *picks_; }
  // The result modes, their menus and the composition panel.
  ModeCommands& modes() { return *modes_; }
  // The animation of the deflected shape ("Animacja").
  ResultsAnimation& animation() { return *animation_; }
  // Esc asks whether to close the results program.
  void FormKeyPress(int key);
  void FormResize();
  QWidget& widget() override { return *this; }
  void closeWithoutQuestion() override;
  void afterVariantLoad(VariantLoad load) override;

  // The program ends: the start failed or the window closed.
  bool finished() const { return finished_; }
  // Program starts can be replaced for tests.
  std::function<Status(const ProgramStart&)>& startProgram() { return context_.startProgram; }
  QAction* menuItem(const char* objectName) const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class View;
  void buildPicturePanels();
  void buildStatusBar();
  void buildSidePanel();
  void buildVariantMenu();
  void buildEnvelopeMenu();
  void applyEnvelopeMenu(const EnvelopeMenu& menu);
  void layOut();
  void applyVariantMenu(const VariantMenu& menu);
  void showVariantNumber();
  // The status bar and the variant controls after ShowVariantStatus.
  void showStatusLine();
  void MnoznikWarClick();
  // A reload that failed closes the program without the question.
  void afterLoad(VariantLoad load);
  // Runs a modal dialog of the variant menu with the side panel taken, and
  // gives the panel back enabled after it.
  void withPanelTaken(const std::function<void()>& dialog);
  void endProgram();

  ResultsState& state_;
  Settings& settings_;
  std::unique_ptr<View> view_;
  std::unique_ptr<PanelCommands> commands_;
  std::unique_ptr<PickCommands> picks_;
  std::unique_ptr<ModeCommands> modes_;
  std::unique_ptr<ResultsAnimation> animation_;
  ResultsContext context_;
  std::string argument_;
  bool activated_ = false;
  bool returningFromWindow_ = false;
  bool finished_ = false;
  bool startWarningsPending_ = false;
  bool closing_ = false;
};

}  // namespace tarvo
