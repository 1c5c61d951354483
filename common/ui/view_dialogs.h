#pragma once
// The small dialogs of the view commands of the editor and the results
// window: the view rotation "Obroty" and the working field "Obszar roboczy".

#include <QString>
#include <functional>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QPushButton;
class QToolButton;

namespace tarvo {

// Turns the view step by step about the global axes while it is open: every
// arrow of UpDownX, UpDownY, UpDownZ calls `rotate` with the axis (1..3) and
// the angle of EditKat, negative for the left arrow, and the caller turns,
// refits and redraws at once. `rotationStep` (degrees, 0 before the first
// "OK" of a run) is shown at the opening and takes the angle on "OK".
class TFormWokol : public TarvoDialog {
 public:
  using Rotate = std::function<void(int axis, double degrees)>;
  TFormWokol(QWidget* owner, double& rotationStep, Rotate rotate);

  // Some arrow turned the view, whichever way the dialog then closed.
  bool turned() const { return turned_; }
  double angle() const;

  void EditKatKeyPress(char& key);
  void UpDownKatClick(UpDownButton button);
  void UpDownXClick(UpDownButton button) { rotateAbout(1, button); }
  void UpDownYClick(UpDownButton button) { rotateAbout(2, button); }
  void UpDownZClick(UpDownButton button) { rotateAbout(3, button); }
  void ButtonZamknijClick();

  UpDown* UpDownX;
  UpDown* UpDownY;
  UpDown* UpDownZ;
  NumericEdit* EditKat;
  UpDown* UpDownKat;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonZamknij;

 private:
  void rotateAbout(int axis, UpDownButton button);
  double& rotationStep_;
  Rotate rotate_;
  bool turned_ = false;
};

// The share of the sketch the model may fill, in percent. Enter in the edit
// appends " %" and accepts; the arrows step by 1 and hold 50 to 95; a typed
// value is left to the caller to check.
class TFormObszar : public TarvoDialog {
 public:
  explicit TFormObszar(QWidget* owner = nullptr);

  void EditObszarKeyPress(char& key);
  void UpDown1Click(UpDownButton button);

  NumericEdit* EditObszar;  // percent text, e.g. "85%"
  UpDown* UpDown1;
  QCheckBox* CheckBoxAll;   // "Dla wszystkich"
  QToolButton* SpeedButtonHelp;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;
};

}  // namespace tarvo
