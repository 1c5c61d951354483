#pragma once
// The result-mode buttons of the side panel ("Ugięcia", "Siły wew.",
// "Naprężenia", "Reakcje", "Odpory", "Różne"), their popup menus built from
// the core's caption tables, and the composition panel's buttons. Every
// item goes to the results core; the menus and the panel then show the
// core's values.

#include <QObject>
#include <array>

#include "postra/core/result_modes.h"
#include "postra/core/results_state.h"

class QMenu;

namespace tarvo {

class TFormWyniki;

class ModeCommands : public QObject {
 public:
  ModeCommands(TFormWyniki& form, ResultsState& state, ResultsContext& context);

  // The menus in the order of ResultMenu.
  std::array<QMenu*, static_cast<std::size_t>(ResultMenu::Count)> menus{};
  QMenu* PopupMenuUgiecia() const { return menus[0]; }
  QMenu* PopupMenuSilyWew() const { return menus[1]; }
  QMenu* PopupMenuSigmaB() const { return menus[2]; }
  QMenu* PopupMenuReakcje() const { return menus[3]; }
  QMenu* PopupMenuOdpory() const { return menus[4]; }
  QMenu* PopupMenuRozne() const { return menus[5]; }

  // A side-panel mode button; `open` false leaves its menu closed (tests).
  void modeButtonClick(ResultMenu menu, bool open = true);
  void SpeedButtonSkladClick(int button);
  // The menus and the composition panel as the core holds them.
  void apply();

 private:
  void itemClick(ResultMenu menu, std::string_view caption);

  TFormWyniki& form_;
  ResultsState& state_;
  ResultsContext& context_;
};

}  // namespace tarvo
