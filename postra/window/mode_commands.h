#pragma once
// The result-mode buttons of the side panel ("Ugięcia", "Siły wew.",
// "Naprężenia", "Reakcje", "Odpory", "Różne"), their popup menus built from
// the core's row tables (with the submenus "Składowa", "Wiodąca",
// "Strona rzędnych" and the like), the dialogs their items open, the
// composition panel's buttons and the corner and close buttons of the two
// legend panels and of the composition panel. Every item goes to the
// results core; the menus and the panels then show the core's values.

#include <QObject>
#include <array>
#include <vector>

#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_state.h"
#include "postra/picture/colour_map.h"

class QAction;
class QFrame;
class QMenu;

namespace tarvo {

class ResultsWindow;

// The corners of the picture a panel can sit in, in the order of the
// panels' corner buttons.
enum class PanelCorner { TopLeft = 1, TopRight, BottomLeft, BottomRight };

class ModeCommands : public QObject {
 public:
  ModeCommands(ResultsWindow& form, ResultsState& state, ResultsContext& context);

  // The menus in the order of ResultMenu.
  std::array<QMenu*, static_cast<std::size_t>(ResultMenu::Count)> menus{};
  QMenu* PopupMenuUgiecia() const { return menus[0]; }
  QMenu* PopupMenuSilyWew() const { return menus[1]; }
  QMenu* PopupMenuSigmaB() const { return menus[2]; }
  QMenu* PopupMenuReakcje() const { return menus[3]; }
  QMenu* PopupMenuOdpory() const { return menus[4]; }
  QMenu* PopupMenuRozne() const { return menus[5]; }
  // The action of an item (a submenu's own action for a submenu caption).
  QAction* action(ResultMenu menu, ModeItem id) const;

  // A side-panel mode button; `open` false leaves its menu closed (tests).
  void modeButtonClick(ResultMenu menu, bool open = true);
  void SpeedButtonSkladClick(int button);
  // An item of a mode menu, as its click runs it.
  void itemClick(ResultMenu menu, ModeItem id);
  // The menus and the composition panel as the core holds them.
  void apply();

  // A corner button of PanelLegenda, PanelWLegenda or PanelSklad.
  void cornerClick(QFrame* panel, PanelCorner corner);
  // Every corner button of the two legend panels visible again.
  void SetLegendCorner();
  // The three panels in their corners of the picture (after a resize).
  void placePanels();
  // PanelLegenda filled with a colour map's legend, or hidden.
  void showLegend(const LegendPanelContent& legend);

 private:
  void afterItem(ResultMenu menu, const ModeOutcome& outcome);
  void openMenu(ResultMenu menu);

  ResultsWindow& form_;
  ResultsState& state_;
  ResultsContext& context_;
  // The actions of each menu, one per row of its table.
  std::array<std::vector<QAction*>, static_cast<std::size_t>(ResultMenu::Count)> actions_;
  PanelCorner legendCorner_ = PanelCorner::BottomLeft;
  PanelCorner valueLegendCorner_ = PanelCorner::TopLeft;
  PanelCorner compositionCorner_ = PanelCorner::TopRight;
};

}  // namespace tarvo
