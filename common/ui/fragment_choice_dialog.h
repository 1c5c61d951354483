#pragma once
// The check-list of the fragments by axes and levels or by element groups,
// for the editor and the results program. It holds no program state: the
// opener hands it a FragmentChoice with the items, the checks and the
// callbacks of a click (the preview) and of a rename, and reads the checks
// and the keep/remove choice back after "OK".

#include <vector>

#include "common/core/fragment_choice.h"
#include "platform/widgets/dialog_base.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormWyborOsi : public TarvoDialog {
 public:
  // `textPlace` is where the renaming dialog opens and goes back to.
  TFormWyborOsi(QWidget* owner, FragmentChoice& choice, DialogPlace& textPlace, const Settings* settings = nullptr);

  void CheckListBoxClick();
  void ButtonOKClick();
  void SpeedButtonNextClick();
  void SpeedButtonNazwaClick();  // also a double click, in the groups mode only
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  QListWidget* CheckListBox;
  QToolButton* SpeedButtonNext;   // "Następna"
  QToolButton* SpeedButtonNazwa;  // "Zmień nazwę"
  QRadioButton* RadioButtonZostaw;
  QRadioButton* RadioButtonUsun;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 private:
  std::vector<bool> checks() const;
  void setChecks(const std::vector<bool>& checks);
  FragmentChoice& choice_;
  DialogPlace& textPlace_;
  const Settings* settings_;
};

// Shows the dialog modally at `place`; true when it closed with "OK" (or
// "Następna"), the choice then holding the checks and the keep/remove choice.
// With `settings` the dialogs take the suite's dialog colour.
bool chooseFragmentItems(QWidget* owner, DialogPlace& place, FragmentChoice& choice,
                         std::function<void()> help = {}, const Settings* settings = nullptr);

}  // namespace tarvo
