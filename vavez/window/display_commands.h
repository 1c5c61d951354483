#pragma once
// The show, general, fragment, view and dimension items the main window
// handles itself: the display options (each one value of the editor's state,
// shared by its twin items), the quarter turns of the view, the questions
// of "Usuń wszystkie", the description languages, the buttons "Rysuj" and
// "?", and the keep-or-remove choice of a fragment pick.

#include <QObject>
#include <filesystem>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/window/menu_items.h"

namespace tarvo {

class TFormDane;
struct EditorState;
struct DrawContext;

class DisplayCommands : public QObject {
 public:
  // The window, the settings and the user interface outlive the commands,
  // which the window owns.
  DisplayCommands(TFormDane& form, Settings& settings, UserInterface& ui);

  void PokazIkonyPodporClick(MenuItem triggeredItem);
  void UkladyBelekClick();
  void IkonyWezlowClick();
  void GabarytyClick();
  void UsunAllWspClick();
  void UsunAllWymClick();
  void OdleglosciClick();
  void WokolClick(int axis);
  void WymiarClick(bool vertical);
  void BelkiPlytyClick();
  void OprogramieClick();
  void PoradyiOpisyClick();
  void FormatPokazClick();
  void SetDescriptionLanguageClick(int code);
  void DodajOpisClick();

 private:
  void connectItems();
  // "Ikony węzłów" and "Pokaż węzły" show the one option.
  void showNodeIconChecks();
  Status writeHeader();

  TFormDane& form_;
  EditorState& state_;
  Settings& settings_;
  UserInterface& ui_;
};

DisplayCommands& installDisplayCommands(TFormDane& form, Settings& settings, UserInterface& ui);

}  // namespace tarvo
