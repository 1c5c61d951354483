#pragma once
// "Przesuwanie węzłów": the dialog of the node move. Its direction buttons
// move the working nodes at once by the step; its "OK" gives a common
// coordinate or increments for the session to apply. Also the slots of the
// node commands, registered by the geometry family.

#include <array>
#include <functional>
#include <optional>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/prompter_file.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/node_moves.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormDane;

class TFormPrzesunWez : public TarvoDialog {
 public:
  // `redraw` shows the moved nodes; `prompter` shows a topic (mode 1 only
  // while "Pokazuj suflera" is checked, which `prompterChecked` tells).
  TFormPrzesunWez(EditorState& state, NodeMoveSession& session, const Settings* settings,
                  std::function<void()> redraw = {}, QWidget* owner = nullptr);
  ~TFormPrzesunWez() override;

  void FormActivate();
  void ButtonOKClick();
  void RadioButtonWybraneClick();
  void RadioButtonPierwszyClick();
  void UpDown1Click(UpDownButton button);
  void RadioButtonCoordinateClick(int axis);
  void CheckBoxDodClick();
  // The unit moves along X, Y, Z (each -1, 0 or 1) times the step.
  void MoveWorkingNodesByStep(int a, int b, int c);
  void UstawReszte();
  void WylaczReszte();
  void ShowShiftAndAxisLabels();
  // A direction button: `h` and `v` the unit moves across and up the screen.
  void directionClick(int h, int v);

  // What "OK" gives; nullopt after "Anuluj".
  std::optional<NodeMoveEntry> entry() const { return entry_; }
  double step() const;

  QFrame *Panel1, *Panel2, *Bevel1;
  QToolButton *SpeedButtonL, *SpeedButtonP, *SpeedButtonG, *SpeedButtonD;
  QToolButton *SpeedButtonLG, *SpeedButtonPG, *SpeedButtonLD, *SpeedButtonPD;
  QLabel* Label1;
  QComboBox* ComboBoxKrok;
  QRadioButton *RadioButtonWybrane, *RadioButtonPierwszy;
  UpDown* UpDown1;
  QLabel *LabelX, *LabelY;
  NumericEdit *EditpX, *EditpY;
  QGroupBox *GroupBox1, *GroupBox2;
  QRadioButton *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  NumericEdit *EditX, *EditY, *EditZ, *EditdX, *EditdY, *EditdZ;
  UpDown *UpDownX, *UpDownY, *UpDownZ, *UpDowndX, *UpDowndY, *UpDowndZ;
  QLabel *LabeldX, *LabeldY, *LabeldZ;
  QCheckBox* CheckBoxDod;
  QToolButton *SpeedButtonHelp, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

  // Set on the prompter: called with "Węzły/Przesuwaj" on activation
  // (when the prompter is checked) and on "?".
  std::function<void(PrompterMode)> prompter;
  bool prompterChecked = false;

 private:
  EditorState& s_;
  NodeMoveSession& session_;
  std::function<void()> redraw_;
  NumberFormat jobFormat_, shortFormat_;
  double shiftH_ = 0, shiftV_ = 0;
  std::optional<NodeMoveEntry> entry_;
};

// The slots of the node commands: the menu's preparation, the picks and
// the move with its dialog. They reach the window when they run.
void registerNodeCommandServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                 UserInterface& ui, const UndoState& undo);

}  // namespace tarvo
