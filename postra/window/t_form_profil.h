#pragma once
// The options of the deflection, force and stress lists (TFormProfil): the
// places of the values, the distance and the components. The list served
// is the first of the deflection, force and stress lists whose pick waits;
// "OK" copies the choices into that list's saved options.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace tarvo {

enum class ProfileList { Deflections, Forces, Stresses };
ProfileList servedProfileList(const ResultsState& state);

class TFormProfil : public TarvoDialog {
 public:
  TFormProfil(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void FormActivate();
  void CheckBoxWClick();
  void CheckBoxPClick();
  void CheckBoxSClick();
  void CheckBoxExClick();
  void CheckBoxLokalneClick();
  void CheckBoxElemClick();
  void CheckBoxOdcClick();
  void UpDownWClick(UpDownButton button);
  void UpDownPClick(UpDownButton button);
  void SpeedButtonZeroClick();
  void SpeedButtonHelpClick();
  void ButtonOKClick();

  QGroupBox* GroupBoxWartosci;
  QCheckBox* CheckBoxW;
  NumericEdit* EditW;
  UpDown* UpDownW;
  QCheckBox* CheckBoxP;
  NumericEdit* EditP;
  UpDown* UpDownP;
  QCheckBox* CheckBoxS;
  QCheckBox* CheckBoxEx;
  QCheckBox* CheckBoxLokalne;
  QGroupBox* GroupBoxOdleglosc;
  QCheckBox* CheckBoxElem;
  QCheckBox* CheckBoxOdc;
  QGroupBox* GroupBoxSkladowe;
  std::array<QCheckBox*, 6> CheckBoxSkladowe{};
  QToolButton* SpeedButtonZero;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TListProfileRec& saved();
  std::string topic() const;
  void fallBackToNodes();
  bool shown(const QWidget* w) const;

  ResultsState& state_;
  ResultsContext& context_;
  ProfileList list_;
  TListProfileRec ListProfileWork;
  // The place boxes as this list and model kind show them; the extremes
  // box hides them while it is checked.
  std::vector<std::pair<QWidget*, bool>> placeBoxes_;
};

}  // namespace tarvo
