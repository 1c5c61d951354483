#pragma once
// "Belka prosta": the start of a new straight beam. The user picks one of ten
// templates, its lengths and divisions; the caller reads the template, the
// input and the edits' texts after "OK".

#include <array>
#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/core/straight_beam.h"
#include "vavez/core/undo_snapshots.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;
class TFormDane;

class TFormStartBelki : public TarvoDialog {
 public:
  // The user interface shows the refusals of "OK"; not owned.
  explicit TFormStartBelki(UserInterface& ui, QWidget* owner = nullptr);

  BeamTemplate shape() const { return shape_; }
  BeamTexts texts() const;
  // Valid after "OK".
  const StraightBeamInput& input() const { return input_; }
  // Called when the dialog is shown (the tip "Belka prosta").
  std::function<void()> onActivate;

  // In the order of BeamTemplate.
  std::array<QToolButton*, kBeamTemplateCount> templateButtons{};
  NumericEdit *EditL, *EditA, *EditB, *EditC, *EditPa, *EditPb, *EditPc;
  UpDown *UpDownL, *UpDownA, *UpDownB, *UpDownC, *UpDownPa, *UpDownPb, *UpDownPc;
  QLabel* LabelPa;
  QToolButton* SpeedButtonHelp;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

  void templateClick(BeamTemplate shape);
  void EditLKeyPress(char& key);
  void EditAKeyPress(char& key);
  void EditPKeyPress(NumericEdit* edit, char& key);
  void UpDownLClick(UpDownButton button);
  void UpDownSegmentClick(NumericEdit* edit, UpDownButton button);
  void UpDownPClick(NumericEdit* edit, UpDownButton button);
  void ButtonOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  BeamLengthGroup group() const { return beamTemplateInfo(shape_).group; }
  BeamLengths lengths() const;
  void showLengths(const BeamLengths& lengths);
  void showRows();

  UserInterface& ui_;
  BeamTemplate shape_ = BeamTemplate::B1;
  StraightBeamInput input_;
};

// The start of a new beam job: shows "Belka prosta" and, on "OK", builds and
// stores the model with its files, the undo step and the window's menu
// checks. False when the user cancelled (StartCancelled is then set).
bool CreateStraightBeamModel(TFormDane& window, Settings& settings, UserInterface& ui, UndoState& undo);

}  // namespace tarvo
