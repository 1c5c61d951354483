#pragma once
// "Podział belek": how "Podziel pręty.." divides the picked bars (a number of
// parts, equal or with a first and last part of their own, a maximum part
// length on the extended panel, or one node at a distance). It restores
// itself from the division settings and writes them back on "OK". Also the
// slots of the division, the crossing join, the extension, shear and the
// turns of bar systems, registered by the geometry family.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;
class TFormDane;

class TFormPodzBelek : public TarvoDialog {
 public:
  TFormPodzBelek(EditorState& state, UserInterface& ui, const Settings* settings, QWidget* owner = nullptr);

  void ButtonOKClick();
  void CheckBoxPodzClick();
  void CheckBoxWezClick();
  void CheckBoxRownoClick();
  void CheckBoxDlClick();
  void SpeedButtonClick();  // "M": the extended panel opens or closes

  QCheckBox *CheckBoxPodz, *CheckBoxWez, *CheckBoxRowno, *CheckBoxDl;
  NumericEdit *EditPodz, *EditDlMin, *EditWez, *EditOdcP, *EditOdcO, *EditDlMax;
  UpDown *UpDownPodz, *UpDownDlMin, *UpDownWez, *UpDownOdcP, *UpDownOdcO, *UpDownDlMax;
  QRadioButton *RadioButtonMod, *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  QGroupBox* GroupBox1;
  QToolButton *SpeedButton, *SpeedButtonHelp;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 private:
  void enableEdits();
  void placeButtons();
  EditorState& s_;
  UserInterface& ui_;
};

// The opener the division's slots call: the dialog at the dialog position;
// true on "OK".
bool EditDivisionSettings(TFormDane& window, Settings& settings, UserInterface& ui);

void registerBarEditServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui, const UndoState& undo);

}  // namespace tarvo
