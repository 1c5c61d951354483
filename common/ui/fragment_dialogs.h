#pragma once
// The two fragment dialogs the editor and the results program share: the
// box of coordinates and the check list of materials or sections. They hold
// no program state: the opener passes a request and reads it back after
// "OK" (choice()), and applies it itself.

#include <array>
#include <functional>
#include <vector>

#include "common/core/fragment_choices.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;
enum class UpDownButton;

using FragmentDialogContext = DialogContext;

class TFormWyborXYZ : public TarvoDialog {
 public:
  TFormWyborXYZ(const CoordinateBoxChoice& request, const FragmentDialogContext& context);

  // The request with the edits' texts and the keep/remove choice.
  CoordinateBoxChoice choice() const;
  bool toleranceShown(int axis) const;

  // Axis a: 0 X, 1 Y, 2 Z.
  void minimumButtonClick(int axis, bool modelMinimum);  // buttons above the minimum edit
  void maximumButtonClick(int axis, bool modelMaximum);  // buttons above the maximum edit
  void EditMinKeyPress(int axis, char& key);
  void EditMaxKeyPress(int axis, char& key);
  void EditOdchKeyPress(int axis, char& key);
  void UpDownMinClick(int axis, UpDownButton button);
  void UpDownMaxClick(int axis, UpDownButton button);
  void UpDownOdchClick(int axis, UpDownButton button);
  void ButtonZamknijClick();
  void SpeedButtonAnulujClick();

  std::array<NumericEdit*, 3> EditMin{};  // EditXmin, EditYmin, EditZmin
  std::array<NumericEdit*, 3> EditMax{};
  std::array<NumericEdit*, 3> EditOdch{};  // EditOdchX ...
  std::array<UpDown*, 3> UpDownMin{};
  std::array<UpDown*, 3> UpDownMax{};
  std::array<UpDown*, 3> UpDownOdch{};   // UpDowndX ...
  std::array<QPushButton*, 6> SpeedButtonsAboveMin{};  // SpeedButton1..6: "Xmin", "Xmax" of each row
  std::array<QPushButton*, 6> SpeedButtonsAboveMax{};  // SpeedButtonXmin .. SpeedButtonZmax
  std::array<QLabel*, 6> Labels{};
  QLabel* LabelOdch;
  QRadioButton* RadioButtonZos;
  QRadioButton* RadioButtonUsu;
  QPushButton* SpeedButtonHelp;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonWybierz;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setValue(NumericEdit* edit, double value);
  void showTolerance(int axis, bool shown);
  double minimumOf(int axis) const;
  double maximumOf(int axis) const;

  CoordinateBoxChoice request_;
  FragmentDialogContext context_;
  std::array<bool, 3> toleranceShown_{};
  bool activated_ = false;
};

class TFormFragMat : public TarvoDialog {
 public:
  TFormFragMat(const FragmentListChoice& request, const FragmentDialogContext& context);

  FragmentListChoice choice() const;

  void CheckListBoxMaterClick();
  void SpeedButtonZaznaczClick();
  void SpeedButtonNextClick();
  void ButtonOKClick();
  void SpeedButtonAnulujClick();

  QListWidget* CheckListBoxMater;
  QPushButton* SpeedButtonZaznacz;
  QPushButton* SpeedButtonNext;
  QGroupBox* RadioGroupDrugi;
  QRadioButton* RadioButtonZostaw;
  QRadioButton* RadioButtonUsun;
  QPushButton* ButtonOK;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString topic() const;
  int checkedCount() const;

  FragmentListChoice request_;
  std::vector<QRadioButton*> secondRadios_;  // "Pierwszy", "Drugi", "Oba"
  FragmentDialogContext context_;
  bool activated_ = false;
};

}  // namespace tarvo
