#pragma once
// Two small dialogs of the read-out subsystem that the results core already
// names: "Przedział", the value range of a colour display, whose caller
// reads its six controls after "OK", and "Wektor korekty", the displacement
// added to the deflected shape. Their callers come with that subsystem.

#include <array>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QLabel;
class QRadioButton;
class QToolButton;
class QPushButton;

namespace tarvo {

class NumericEdit;

class TFormOd_do : public TarvoDialog {
 public:
  explicit TFormOd_do(QWidget* owner = nullptr);
  NumericEdit* EditMax;  // "Wartość maksymalna"
  NumericEdit* EditMin;  // "Wartość minimalna"
  QRadioButton* RadioButtonPlus;   // "Dodatnie"
  QRadioButton* RadioButtonMinus;  // "Ujemne"
  QRadioButton* RadioButtonOdDo;   // "Od - do"
  QRadioButton* RadioButtonCaly;   // "Cały"
  QToolButton* SpeedButtonHelp;    // "?"
  QPushButton* ButtonOK;
  QPushButton* ButtonAnuluj;
};

class TFormDodajW : public TarvoDialog {
 public:
  // The correction vector AddedDisplacement (X, Y, Z in m) receives the
  // edits, typed in mm, on "OK". The edits of the axes a model kind does
  // not deflect along are hidden.
  explicit TFormDodajW(ResultsState& state, QWidget* owner = nullptr);
  // The largest shown displacement per axis, as a start.
  void FormActivate();
  void SpeedButtonZeroClick();
  void ButtonOKClick();
  std::array<NumericEdit*, 3> EditWektor{};
  std::array<QLabel*, 3> LabelOs{};
  QToolButton* SpeedButtonZero;
  QToolButton* SpeedButtonHelp;  // "?"
  QPushButton* ButtonOK;
  QPushButton* ButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ResultsState& state_;
};

}  // namespace tarvo
