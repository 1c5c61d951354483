#pragma once
// "Powielanie elementów": the way a motif is copied and its values. The
// dialog is read after "OK" (choice()); the spiral button closes it with
// "OK" at once. Also the slots of the duplication, registered by the
// geometry family.

#include <functional>
#include <optional>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/prompter_file.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/duplication.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormDane;

class TFormMotyw : public TarvoDialog {
 public:
  // What the job and the program offer the dialog.
  struct Offer {
    bool supports = false;  // the job has supports: "Podpory"
    bool schemes = false;   // the job has load schemes: "Obciążenie"
    bool spiral = false;    // the spiral bars that carry a motif exist
  };
  // `kept` gives the copy boxes and the repeated pick.
  TFormMotyw(ModelKind kind, const DuplicationSettings& kept, const Offer& offer, const Settings* settings,
             QWidget* owner = nullptr);

  void FormActivate();
  void RadioButtonLiniowyClick();
  void RadioButtonObrotClick();
  void RadioButtonLustroClick();
  void RadioButtonSpiralaClick();
  void CheckBoxXYZClick();
  void ButtonOKClick();

  // What "OK" gave; nullopt otherwise.
  std::optional<MotifChoice> choice() const { return choice_; }

  QRadioButton *RadioButtonLiniowy, *RadioButtonObrot, *RadioButtonLustro, *RadioButtonSpirala;
  NumericEdit *EditdX, *EditdY, *EditdZ, *EditKat, *EditRazy;
  UpDown *UpDowndX, *UpDowndY, *UpDowndZ, *UpDownKat, *UpDownRazy;
  QLabel *LabeldX, *LabeldY, *LabeldZ;
  QCheckBox *CheckBoxProsto, *CheckBoxWieleRazy, *CheckBoxPodp, *CheckBoxObc, *CheckBoxXYZ, *CheckBoxOsZ;
  QLabel* LabelOsZ;
  QGroupBox *GroupBoxRazy, *GroupBoxPowtorz, *GroupBoxSkala;
  QLabel *LabelBiegun, *LabelSkala, *LabelX0, *LabelY0, *LabelZ0, *LabelsX, *LabelsY, *LabelsZ;
  NumericEdit *EditX0, *EditY0, *EditZ0, *EditsX, *EditsY, *EditsZ;
  UpDown *UpDownX0, *UpDownY0, *UpDownZ0, *UpDownsX, *UpDownsY, *UpDownsZ;
  QToolButton *SpeedButtonHelp, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

  // Set on the prompter: called with "Elementy/Motyw" on activation (when
  // "Pokazuj suflera" is checked, which `prompterChecked` tells) and on "?".
  std::function<void(PrompterMode)> prompter;
  bool prompterChecked = false;

 private:
  void modeClicked();
  void showScaling();
  MotifChoice read(DuplicationMode mode) const;

  ModelKind kind_;
  bool repeatPick_;
  NumberFormat format_;
  std::optional<MotifChoice> choice_;
};

// The slots of the duplication: its menu start, the end of the motif pick
// with the dialog, and the copies.
void registerDuplicationServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                 UserInterface& ui, const UndoState& undo);

}  // namespace tarvo
