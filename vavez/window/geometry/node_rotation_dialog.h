#pragma once
// "Obracanie węzłów": every click of its horizontal arrows turns the
// working nodes by the step, rigidly or keeping the chosen coordinate; the
// turns stay however the dialog closes.

#include <functional>

#include "common/core/number_format.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/node_rotation.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormObrocWez : public TarvoDialog {
 public:
  TFormObrocWez(EditorState& state, NodeRotationSession& session, const Settings* settings,
                std::function<void()> redraw = {}, QWidget* owner = nullptr);

  void FormActivate();
  void UpDowndKatClick(UpDownButton button);
  // The right arrow turns forward, the left one back.
  void UpDownKatClick(UpDownButton button);
  void ButtonOKClick();
  RotationKeep keep() const;

  QGroupBox* GroupBox2;
  QRadioButton *RadioButtonR, *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  QLabel *Label1, *Label2;
  NumericEdit* EditdKat;
  UpDown* UpDowndKat;
  QLineEdit* EditKat;
  UpDown* UpDownKat;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;

 private:
  EditorState& s_;
  NodeRotationSession& session_;
  std::function<void()> redraw_;
  NumberFormat format_;
  bool spatial_ = false;
};

}  // namespace tarvo
