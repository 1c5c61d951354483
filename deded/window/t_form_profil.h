#pragma once
// "Profil": the page on which a new figure of a composite section is
// defined. The catalogue pages are offered only when the catalogue is
// installed; "Prosty" always.

#include "deded/window/small_dialogs.h"

class QToolButton;

namespace tarvo::deded {

class TFormProfil : public TarvoDialog {
 public:
  TFormProfil(const Settings& settings, bool catalogueInstalled, QWidget* owner = nullptr);
  QToolButton *SpeedButtonWalc, *SpeedButtonSpaw, *SpeedButtonGiety, *SpeedButtonProsty, *SpeedButtonAnuluj;
  // The page chosen (SectionPage code), after OK.
  int chosenPage() const { return page_; }

 private:
  int page_ = 0;
};

}  // namespace tarvo::deded
