#pragma once
// "Elementy na spirali": the rise per turn, the start radius, the division
// by angle or by projected length, the count, the growth of the radius and
// the material and section of the new bars; in the duplication along a
// spiral the same values carry the motif. It opens on the kept settings
// and rewrites them on "OK", refusing divisions no step can make.

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/spiral_bars.h"
#include "vavez/window/geometry/new_bar_dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormSpirala : public TarvoDialog {
 public:
  TFormSpirala(SpiralSettings& settings, const SpiralDialogRequest& request, const MaterialSectionNames& names,
               UserInterface& ui, const Settings* colours, QWidget* owner = nullptr);

  void UpdateTotalAngle();
  void ButtonOKClick();

  QLabel *LabelH, *LabelR, *LabelKatS, *LabelDl, *LabelLicz, *LabelZm, *LabelMat, *LabelPrz;
  NumericEdit *EditH, *EditR, *EditKat, *EditDl, *EditLicz, *EditLog, *EditAr;
  UpDown *UpDownH, *UpDownR, *UpDownKat, *UpDownDl, *UpDownLicz, *UpDownLog, *UpDownAr;
  QLineEdit* EditKatS;
  QGroupBox *GroupBoxPodzial, *GroupBoxZmiana, *GroupBoxElement;
  QRadioButton *RadioButtonKat, *RadioButtonDl, *RadioButtonLog, *RadioButtonAr;
  QComboBox *ComboBoxMat, *ComboBoxPrz;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  SpiralDivision division() const;
  // Typing in or stepping an edit selects its radio button.
  void selects(NumericEdit* edit, QRadioButton* button);
  UpDown* stepper(const char* name, NumericEdit* edit, double step, double lowest, const char* unit);

  SpiralSettings& settings_;
  UserInterface& ui_;
  bool duplication_;
};

}  // namespace tarvo
