#pragma once
// "Cięgna": the limit of the cables the next pick makes: Euler's force or a
// given force in compression, or a breaking force in tension. The three
// choices exclude each other across the two groups.

#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/curve_settings.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormCiegna : public TarvoDialog {
 public:
  TFormCiegna(CableSettings& settings, const Settings* colours, QWidget* owner = nullptr);

  void RadioButtonClick();
  void ButtonOKClick();

  QGroupBox *GroupBoxSciskanie, *GroupBoxRozciaganie;
  QRadioButton *RadioButtonEuler, *RadioButtonSilaC, *RadioButtonSilaR;
  NumericEdit *EditSilaC, *EditSilaR;
  UpDown *UpDownSilaC, *UpDownSilaR;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  CableSettings& settings_;
};

}  // namespace tarvo
