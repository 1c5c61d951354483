#pragma once
// The hinge dialogs: the description dialog TFormOpisPrg, in which a hinge
// type is defined or shown (and, with the same check-box table by model
// kind, the common components of dependent nodes are chosen), and the end
// zone dialog TFormKonce ("Końce belek"). Each is built on demand, shown
// modally and read after "OK"; the commands decide what it means.

#include <array>

#include "common/core/user_interface.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/properties/hinge_window.h"
#include "vavez/window/properties/material_dialogs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormOpisPrg : public MaterialDialogBase {
 public:
  // `ui` asks the questions of "OK".
  TFormOpisPrg(const MaterialDialogContext& context, const HingeDialogRequest& request, UserInterface& ui);
  // The releases ticked among the shown boxes, the distance, the stiffness
  // multiplier and the capacities; the kind is the request's.
  THingeTypeRec answer() const;

  void UpdateCapacityEdits();
  void SpeedButtonMaxClick();
  void EditOdlChange();
  void ButtonOKClick();
  void EditKeyPress(NumericEdit* edit, const char* unit, char& key);

  QGroupBox* GroupBoxPrg;
  std::array<QCheckBox*, 6> boxes{};  // CheckBoxX, CheckBoxY, CheckBoxZ, CheckBoxXx, CheckBoxYy, CheckBoxZz
  QGroupBox* GroupBoxNos;
  std::array<NumericEdit*, 6> EditNos{};  // EditNosX .. EditNosZz
  std::array<UpDown*, 6> UpDownNos{};
  QGroupBox* GroupBoxParam;
  NumericEdit* EditOdl;
  UpDown* UpDownOdl;
  NumericEdit* EditSzt;
  UpDown* UpDownSzt;
  std::array<QLabel*, 3> stiffnessLabels{};  // "Zmiana", "sztywności", "końca belki"
  QToolButton* SpeedButtonMax;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  void adaptToModelKind();
  bool boxShown(std::size_t i) const;
  void stepOdl(UpDownButton button);
  void stepSzt(UpDownButton button);
  void stepNos(std::size_t i, UpDownButton button);
  HingeDialogRequest request_;
  UserInterface& ui_;
  int narrowWidth_ = 0;
};

class TFormKonce : public MaterialDialogBase {
 public:
  TFormKonce(const MaterialDialogContext& context, const BarEndDialogRequest& request, UserInterface& ui);
  // The zone of the three edits, hidden rows included.
  TBarEndRec answer() const;

  void ButtonOKClick();
  void EditKeyPress(NumericEdit* edit, const char* unit, char& key);

  NumericEdit* EditOdl;
  UpDown* UpDownOdl;
  NumericEdit* EditZmy;
  UpDown* UpDownZmy;
  NumericEdit* EditZmz;
  UpDown* UpDownZmz;
  std::array<QLabel*, 2> rowLabels{};  // y`, z`
  QToolButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  std::string shown(double value, const char* unit) const;
  TBarEndRec template_;
  UserInterface& ui_;
};

}  // namespace tarvo
