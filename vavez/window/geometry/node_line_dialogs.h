#pragma once
// The dialogs of the node commands along a line or an arc: the placement
// rule ("Węzły na prostej" / "Węzły na łuku") and the slide along a line
// ("Przesuwanie po prostej"), whose arrows move the nodes at once.

#include <functional>
#include <optional>

#include "common/core/number_format.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/nodes_along_line.h"
#include "vavez/geometry/nodes_on_line.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormNaProstej : public TarvoDialog {
 public:
  TFormNaProstej(const PlacementRequest& request, const Settings* settings, QWidget* owner = nullptr);
  void ButtonOKClick();
  std::optional<PlacementChoice> choice() const { return choice_; }

  QGroupBox* GroupBoxPol;
  QRadioButton *RadioButtonP, *RadioButtonX, *RadioButtonY, *RadioButtonZ, *RadioButtonR;
  QCheckBox* CheckBoxPokaz;
  QToolButton *SpeedButtonHelp, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  std::optional<PlacementChoice> choice_;
};

class TFormPoProstej : public TarvoDialog {
 public:
  TFormPoProstej(EditorState& state, AlongLineSession& session, const Settings* settings,
                 std::function<void()> redraw = {}, QWidget* owner = nullptr);
  ~TFormPoProstej() override;

  void RadioButtonWybraneClick();
  void RadioButtonPierwszyClick();
  // Up: the node before (round to the last), down: the node after.
  void UpDownZmianaClick(UpDownButton button);
  // Right arrow forward from the first point towards the second.
  void UpDownPrzesunClick(UpDownButton button);
  void ButtonOKClick();
  // The number in ComboBoxKrok, 0 when it holds none.
  double step() const;

  QRadioButton *RadioButtonWybrane, *RadioButtonPierwszy;
  UpDown* UpDownZmiana;
  QLabel *Label1, *Label2;
  QComboBox* ComboBoxKrok;
  QLineEdit* EditZmiana;
  UpDown* UpDownPrzesun;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;

 private:
  EditorState& s_;
  AlongLineSession& session_;
  std::function<void()> redraw_;
  NumberFormat format_;
};

}  // namespace tarvo
