#pragma once
// "Pręty na łuku": the kind of arc, how its three points define it, its
// angle, the division, the count and the section axis of the new bars. The
// dialog opens on the kept settings and rewrites them on "OK".

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/curve_settings.h"
#include "vavez/window/geometry/new_bar_dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormLuki : public TarvoDialog {
 public:
  TFormLuki(ArcSettings& settings, ModelKind kind, const MaterialSectionNames& names, UserInterface& ui,
            const Settings* colours, QWidget* owner = nullptr);

  void RadioButtonKoloClick();
  void RadioButtonEliClick();
  void RadioButtonParaClick();
  void WayClick();
  void AngleClick();
  void DivisionClick();
  void CheckBoxWgPowlokiClick();
  void ButtonOKClick();

  QGroupBox *GroupBoxLuk, *GroupBoxSposob, *GroupBoxKat, *GroupBoxPrz, *GroupBox1, *GroupBoxElement;
  QRadioButton *RadioButtonKolo, *RadioButtonEli, *RadioButtonPara;
  QRadioButton *RadioButton3P, *RadioButtonWys, *RadioButtonProp, *RadioButtonR, *RadioButtonSr;
  QRadioButton *RadioButtonPK, *RadioButtonZad, *RadioButton9, *RadioButton18, *RadioButton36;
  QRadioButton *RadioButtonPrzSr, *RadioButtonPrzPr, *RadioButtonPrzX, *RadioButtonPrzY, *RadioButtonPrzZ;
  QRadioButton *RadioButtonPoLuku, *RadioButtonPoCieciwie;
  QCheckBox* CheckBoxWgPowloki;
  QLabel *LabelL, *LabelLl, *LabelH, *LabelHh, *LabelK, *LabelKk, *LabelMat, *LabelPrz;
  NumericEdit *EditL, *EditH, *EditK;
  UpDown *UpDownL, *UpDownH, *UpDownK;
  QComboBox *ComboBoxMat, *ComboBoxPrz;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  int way() const;
  void showH(bool shown);
  void showK(bool shown);
  void keepCount();
  void restore();

  ArcSettings& settings_;
  UserInterface& ui_;
};

}  // namespace tarvo
