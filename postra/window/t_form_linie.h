#pragma once
// "Linie wpływu" (TFormLinie): which moving load cases an influence line
// runs over and which fixed cases it adds as a constant.

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormLinie : public TarvoDialog {
 public:
  TFormLinie(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void FormActivate();
  void ButtonOKClick();
  void SpeedButtonZmienClick();
  void CheckBoxStaleClick();
  void SpeedButtonHelpClick();

  QListWidget* CheckListBoxZm;  // moving cases ("Warunkowy")
  QListWidget* CheckListBoxSt;  // fixed cases ("Stały")
  QToolButton* SpeedButtonZmien;
  QCheckBox* CheckBoxStale;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ResultsState& state_;
  ResultsContext& context_;
  bool activated_ = false;
};

}  // namespace tarvo
