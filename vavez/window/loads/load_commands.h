#pragma once
// The loads of the main window: the button "Obciążenia" with the scheme
// menu, the loads panel that stands over the main buttons while a scheme is
// open, its buttons and the items of the load-kind menus the window handles
// itself, the button "Masy" with the mass toggle, and the "Struktura" menu.
// The operations themselves are service slots of the load subsystem.

#include <QObject>
#include <array>

#include "common/core/user_interface.h"
#include "vavez/loads/scheme_rules.h"
#include "vavez/window/menu_items.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormDane;
struct EditorState;

class LoadCommands : public QObject {
 public:
  // The window and the user interface outlive the commands, which the
  // window owns.
  LoadCommands(TFormDane& form, UserInterface& ui);

  // The loads panel in place of the main button group (or the main buttons
  // back); the load-kind buttons that have no operation yet are disabled.
  void showLoadsPanel(bool shown);
  bool schemeReview() const;  // the scheme stepper is shown

  // What the scheme rules decided, applied to the panel: the look of the
  // kind buttons, and which buttons can be pressed (a button whose
  // operation is not there yet stays disabled).
  void applyKindButtons(const KindButtons& buttons);
  void applyToolbarState(const ToolbarState& state);
  void setNewButtonVisible(bool visible);
  void setSchemeNumberLabel(const std::string& text);
  QToolButton* button(LoadButton which) const;

  void LabelObciazeniaClick();
  void NowySchematObcClick();
  void LabelSilySClick();
  void LabelCisClick();
  void LabelTermikaClick();
  void LabelSkurczClick();
  void LabelMontClick();
  void LabelPrzemClick();
  void LabelSilyObrClick();
  void LabelTakieSClick();
  void UsunObrClick();
  void PokazToryClick();
  void ObrocUkladClick();
  void LinieTerClick();
  void DodajSiatkeClick(MenuItem itemName);
  void RuchomeChoiceClick(int mode);  // "Edytuj siłę.." 0, "Usuń wybrane" 1
  void SpeedButtonMasyClick();
  void PokazMasyClick(MenuItem triggeredItem);

  QLabel* LabelNrObc;
  QToolButton* SpeedButtonNowy;
  QToolButton* SpeedButtonOpisObc;
  QToolButton* SpeedButtonCW;
  QToolButton* SpeedButtonSilyS;
  QToolButton* SpeedButtonSilyL;
  QToolButton* SpeedButtonCis;
  QToolButton* SpeedButtonObc;
  QToolButton* SpeedButtonTermika;
  QToolButton* SpeedButtonSkurcz;
  QToolButton* SpeedButtonMont;
  QToolButton* SpeedButtonPrzem;
  QToolButton* SpeedButtonObroty;
  QToolButton* SpeedButtonTakieS;
  QPushButton* ButtonKoniecObc;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPanel();
  void layOutPanel();
  void connectItems();
  void refreshOperationButtons();
  void openMenu(const char* menuName);
  void fillSameAsSchemeMenu();

  TFormDane& form_;
  EditorState& state_;
  UserInterface& ui_;
  bool toolbarOn_ = true;
  bool newEnabled_ = true;
};

// Makes the commands (owned by the window) and connects the buttons and items.
LoadCommands& installLoadCommands(TFormDane& form, UserInterface& ui);

}  // namespace tarvo
