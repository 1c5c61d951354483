#pragma once
// The dialogs of switched-off, nonlinear and subsoil supports: the
// components to switch in a scheme ("Zbędna podpora"), the conditions of a
// nonlinear support ("Nieliniowa podpora") and a Winkler subsoil type
// ("Podłoże Winklera"). Each is built on demand, shown modally and read
// after "OK"; the commands decide what the answer means.

#include <array>

#include "platform/widgets/numeric_edit.h"
#include "vavez/properties/boundary_window.h"
#include "vavez/properties/nonlinear_supports.h"
#include "vavez/window/properties/material_dialogs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormSkladUs : public MaterialDialogBase {
 public:
  TFormSkladUs(const MaterialDialogContext& context, const ComponentFlags& offered);
  ComponentFlags answer() const;
  void SpeedButtonWClick();

  QGroupBox* GroupBox1;
  std::array<QCheckBox*, 6> boxes{};  // CheckBoxX .. CheckBoxZz
  QToolButton* SpeedButtonW;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
};

class TFormNielinPdp : public MaterialDialogBase {
 public:
  TFormNielinPdp(const MaterialDialogContext& context, const NonlinearSupportRequest& request);
  // The work record with the component shown stored.
  TNonlinearSupportRec answer();

  void RadioButtonComponentClick(int component);  // 1 X, 2 Y, 3 Z
  void KindClick(NonlinearKind kind);
  void CheckBoxZTarciemClick();
  void EditKeyPress(NumericEdit* edit, char& key);
  int shownComponent() const { return component_; }

  std::array<QRadioButton*, 3> RadioButtonXYZ{};  // RadioButtonX, RadioButtonY, RadioButtonZ
  QRadioButton* RadioButtonJedno;
  QRadioButton* RadioButtonOgran;
  QRadioButton* RadioButtonZLuzem;
  NumericEdit* EditJedn;
  NumericEdit* EditGranPl;
  NumericEdit* EditGranMi;
  NumericEdit* EditLuzPl;
  NumericEdit* EditLuzMi;
  NumericEdit* EditMi;
  UpDown* UpDownJedn;
  UpDown* UpDownGranPl;
  UpDown* UpDownGranMi;
  UpDown* UpDownLuzPl;
  UpDown* UpDownLuzMi;
  UpDown* UpDownMi;
  QCheckBox* CheckBoxZTarciem;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  NonlinearKind chosenKind() const;
  std::array<bool, 3> componentsEnabled() const;
  void showComponent(int c);
  void storeComponent(int c);
  void enableFor(NonlinearKind kind);
  void setValue(NumericEdit* edit, double value);
  NonlinearEdit editKind(const NumericEdit* edit) const;
  void step(NumericEdit* edit, UpDownButton button);

  NonlinearSupportRequest request_;
  TNonlinearSupportRec record_;
  int component_ = 0;
  const char* force_ = " kN";
  const char* gap_ = " mm";
};

class TFormWinkler : public MaterialDialogBase {
 public:
  TFormWinkler(const MaterialDialogContext& context, const WinklerRequest& request);
  TSubsoilTypeRec answer() const;

  void SpeedButtonNielinClick();
  void CheckBoxStycznaClick();
  void CheckBoxTarcieClick();
  void KindClick();
  void EditKeyPress(NumericEdit* edit, char& key);
  void step(NumericEdit* edit, UpDownButton button);

  QLineEdit* EditOpis;
  NumericEdit* EditC;
  UpDown* UpDownC;
  QCheckBox* CheckBoxStyczna;
  NumericEdit* EditSt;
  UpDown* UpDownSt;
  QLabel* LabelMin;
  NumericEdit* EditMin;
  UpDown* UpDownMin;
  QCheckBox* CheckBoxTarcie;  // "Z tarciem "
  NumericEdit* EditMi;
  UpDown* UpDownMi;
  QRadioButton* RadioButtonZolta;
  QRadioButton* RadioButtonNiebieska;
  QToolButton* SpeedButtonNielin;  // "M"
  QGroupBox* GroupBoxNielin;       // " Nieliniowe "
  QRadioButton* RadioButtonJedno;
  QRadioButton* RadioButtonOgran;
  NumericEdit* EditJg;
  UpDown* UpDownJg;
  NumericEdit* EditOg;
  UpDown* UpDownOg;
  NumericEdit* EditOd;
  UpDown* UpDownOd;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  void layoutForNonlinear();
  void showTangential(bool shown);
  WinklerRequest request_;
};

}  // namespace tarvo
