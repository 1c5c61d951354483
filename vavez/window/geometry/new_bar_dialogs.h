#pragma once
// The two dialogs of the bar drawing: "Dodaj belki" (material, section and
// division of new bars) and "Ustalenia" (grid, lengths, end parts). Each
// reads the editor's state when it is made and writes it back on "OK"; the
// opener stores a requested hinge type and updates the window's checks.

#include <optional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;
class TFormDane;

// The names a job gives its materials and sections; nullopt when the file
// is missing.
struct MaterialSectionNames {
  std::optional<std::vector<std::string>> materials;
  std::optional<std::vector<std::string>> sections;
};
MaterialSectionNames materialSectionNames(const JobFiles& job);
// The material names, and each section as its number, a point and its name.
void fillMaterialSectionCombos(QComboBox* materials, QComboBox* sections, const MaterialSectionNames& names);

class TFormPrzRamy : public TarvoDialog {
 public:
  TFormPrzRamy(EditorState& state, const MaterialSectionNames& names, UserInterface& ui, const Settings* settings,
               QWidget* owner = nullptr);

  void ButtonOKClick();
  void CheckBoxWezClick();
  void CheckBoxPodzClick();

  QCheckBox *CheckBoxCiagle, *CheckBoxPrg, *CheckBoxWez, *CheckBoxPodz;
  NumericEdit *EditDlMin, *EditWez, *EditPodz;
  UpDown *UpDownDlMin, *UpDownWez, *UpDownPodz;
  QRadioButton *RadioButtonM, *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  QGroupBox* GroupBoxMatPrz;
  QComboBox *ComboBoxMat, *ComboBoxPrz;
  QLabel *LabelMat, *LabelPrz, *LabelKierunek;
  QRadioButton *RadioButtonOsX, *RadioButtonOsY, *RadioButtonOsZ;
  QToolButton* SpeedButtonHelp;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 private:
  void enableModes();
  EditorState& s_;
  UserInterface& ui_;
};

class TFormZmianyRamy : public TarvoDialog {
 public:
  TFormZmianyRamy(EditorState& state, const Settings* settings, QWidget* owner = nullptr);

  void ButtonOKClick();
  void CheckBoxRownoClick();
  void CheckBoxDlClick();
  // The groups shown by the view, "M" and the model kind.
  void FormActivate();

  NumericEdit *EditDlMin, *EditPodz, *EditDlMax, *EditOdcP, *EditOdcO, *EditdX, *EditdY;
  QCheckBox *CheckBoxRowno, *CheckBoxDl, *CheckBoxOdcinek, *CheckBoxSiatka, *CheckBoxPrg;
  QGroupBox *GroupBoxSiatka, *GroupBoxDodat;
  QLabel* LabelPrg;
  QToolButton *SpeedButtonM, *SpeedButtonHelp;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 private:
  EditorState& s_;
};

// The openers the slots call: the dialog at the dialog position, applied
// on "OK" (hinge type stored, the window's items checked); true on "OK".
bool EditNewBarProperties(TFormDane& window, Settings& settings, UserInterface& ui);
bool EditBarDrawingSettings(TFormDane& window, Settings& settings, UserInterface& ui);

}  // namespace tarvo
