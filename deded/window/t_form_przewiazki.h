#pragma once
// "Przewiązki": how the branches of a built-up set are joined, by battens
// (kind 1: spacing L1 in m, width b and thickness in mm) or by lacing
// (kinds 2 to 4: the angle of the diagonals in degrees and their area in
// cm²). The caller reads `battens()` after "OK".

#include <array>

#include "jobfiles/section_records.h"
#include "platform/widgets/dialog_base.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {
class NumericEdit;
class UpDown;
}  // namespace tarvo

namespace tarvo::deded {

class TFormPrzewiazki : public TarvoDialog {
 public:
  // `current` fills the edits when its kind matches the pressed picture.
  TFormPrzewiazki(const Settings& settings, const TBattenRec& current, QWidget* owner = nullptr);

  // Presses the picture of `kind` (1..4; 0 leaves the first pressed).
  void pressKind(int kind);
  int pressedKind() const { return kind_; }
  // The values of the edits for the pressed picture.
  TBattenRec battens() const;

  void FormActivate();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton4Click();
  void UpDown1Click(bool up);
  void UpDown2Click(bool up);
  void UpDown3Click(bool up);
  void ButtonOKClick();
  void LabelAnulujClick();

  std::array<QToolButton*, 4> SpeedButtons{};
  QLabel *Label1, *Label2, *Label3;
  NumericEdit *Edit1, *Edit2, *Edit3;
  UpDown *UpDown1, *UpDown2, *UpDown3;
  QPushButton* ButtonOK;
  QToolButton* LabelAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void editKeyPress(NumericEdit* edit, char& key);

  TBattenRec current_;
  int kind_ = 1;
};

}  // namespace tarvo::deded
