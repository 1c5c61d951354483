#pragma once
// The options of the deflection read-out (TFormOdczytU): the components
// read out, the full value list or the variable variants, the places at a
// distance from the nearer node and the nodal axes. "OK" stores them in
// the read-out's options.

#include <array>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormOdczytU : public TarvoDialog {
 public:
  TFormOdczytU(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void CheckBoxOdlClick();
  void LabelWezlowyClick();
  void SpeedButtonZmienClick();
  void CheckBoxPelnaLClick();
  void CheckBoxZmClick();
  void SpeedButtonUsunClick();
  void UpDownOdlClick(UpDownButton button);
  void SpeedButtonHelpClick();
  void ButtonOKClick();

  std::array<QCheckBox*, 6> CheckBoxSkladowe{};  // CheckBoxX .. CheckBoxZz
  QCheckBox* CheckBoxPelnaL;
  QCheckBox* CheckBoxZm;
  QCheckBox* CheckBoxPrg;
  QCheckBox* CheckBoxOdl;
  NumericEdit* EditOdl;
  UpDown* UpDownOdl;
  QCheckBox* CheckBoxUklad;
  QToolButton* LabelWezlowy;
  QToolButton* SpeedButtonZmien;
  QToolButton* SpeedButtonUsun;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ResultsState& state_;
  ResultsContext& context_;
};

}  // namespace tarvo
