#pragma once
// The print dialog of the results window: margins, pictures per page, the
// slot of the next picture and the page of values printed beside it.

#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {
class NumericEdit;
class UpDown;
}  // namespace tarvo

namespace tarvo::deded {

class RadioGroup;

class TFormDruk : public TarvoDialog {
 public:
  TFormDruk(const Settings& settings, QWidget* owner);

  void RadioGroupLiczbaClick();
  void marginKeyPress(NumericEdit* edit, char& key);
  void marginStep(NumericEdit* edit, bool up);
  void LabelDrStroneClick();
  // Runs the platform's printer dialog (set by the caller).
  std::function<void()> onConfigure;
  bool endPageNow() const { return endPageNow_; }

  QToolButton* SpeedButtonKonfig;
  QCheckBox* CheckBoxDoPliku;
  NumericEdit *EditGorny, *EditLewy;
  UpDown *UpDownGorny, *UpDownLewy;
  RadioGroup *RadioGroupLiczba, *RadioGroupRysunek, *RadioGroupParam;
  QToolButton *SpeedButtonDrStrone, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  bool endPageNow_ = false;
};

}  // namespace tarvo::deded
