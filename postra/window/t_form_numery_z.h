#pragma once
// "Numery zmiennych": for the last read-out place of the envelope by
// summation, the variable variants that make the maximum and the minimum
// of one component, listed, listed with their values, or turned into a new
// added variant. What it offers is decided by the core
// (postra/core/readouts/governing_variants.h); the form shows it.

#include <array>
#include <string>

#include "platform/widgets/dialog_base.h"
#include "postra/core/readouts/governing_variants.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace tarvo {

class LinkButton;

class TFormNumeryZ : public TarvoDialog {
 public:
  TFormNumeryZ(ResultsState& state, ResultsContext& context, ReadoutKind kind, GoverningPlace place,
               QWidget* owner = nullptr);

  void FormCreate();
  void LabelListaMaxClick();
  void LabelListaMinClick();
  void LabelWarMaxClick();
  void LabelWarMinClick();
  void LabelNowyMaxClick();
  void LabelNowyMinClick();
  void RadioButtonClick(int component);  // 1..6
  void CheckBoxNieClick();
  void ButtonOKClick();
  void SpeedButtonHelpClick();

  LinkButton *SpeedButtonMax, *SpeedButtonMin, *SpeedButtonWarMax, *SpeedButtonWarMin, *SpeedButtonNowyMax,
      *SpeedButtonNowyMin;
  QGroupBox* GroupBoxDla;
  std::array<QRadioButton*, 6> RadioButtons{};  // RadioButtonX .. RadioButtonZz
  QFrame* Bevel;
  QWidget* PanelRight;
  QCheckBox* CheckBoxNie;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonHelp;

 private:
  void showForm();
  void newVariant(Extreme extreme, LinkButton* button);
  bool& variableVariantsFlag();

  ResultsState& state_;
  ResultsContext& context_;
  ReadoutKind kind_;
  GoverningPlace place_;
  GoverningForm form_;
  bool newMaxDone_ = false, newMinDone_ = false;  // a variant was added from this extreme
};

// "Numery zmiennych" for the last read-out place, at DialogPlace.
void showGoverningVariantsDialog(ResultsState& state, ResultsContext& context, const std::string& caption,
                                 QWidget* owner);

}  // namespace tarvo
