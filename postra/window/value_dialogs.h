#pragma once
// Two small dialogs of the read-out subsystem that the results core already
// names: "Przedział", the value range of a colour display, whose caller
// reads its six controls after "OK", and "Wektor korekty", the displacement
// added to the deflected shape. Their callers come with that subsystem.

#include <array>

#include "platform/widgets/dialog_base.h"

class QRadioButton;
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
  QPushButton* ButtonOK;
  QPushButton* ButtonAnuluj;
};

class TFormDodajW : public TarvoDialog {
 public:
  // `vector` (X, Y, Z in m) receives the edits on "OK".
  TFormDodajW(std::array<double, 3>& vector, QWidget* owner = nullptr);
  void ButtonOKClick();
  std::array<NumericEdit*, 3> EditWektor{};
  QPushButton* ButtonOK;
  QPushButton* ButtonAnuluj;

 private:
  std::array<double, 3>& vector_;
};

}  // namespace tarvo
