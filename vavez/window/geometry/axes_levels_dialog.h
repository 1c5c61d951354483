#pragma once
// "Osie i poziomy": the bands of construction axes and levels in a list,
// added, changed and deleted while the model highlights the bars of the band
// being edited; "OK" writes <job>.OSI.

#include <functional>
#include <vector>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/state/editor_state.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormOsiePoz : public TarvoDialog {
 public:
  // `redraw` repaints the model after the marks change.
  TFormOsiePoz(EditorState& state, const NumberFormat& format, UserInterface& ui, std::function<void()> redraw,
               const Settings* colours, QWidget* owner = nullptr);
  ~TFormOsiePoz() override;

  void ListBoxClick();
  void SpeedButtonDodajClick();
  void SpeedButtonZmienClick();
  void SpeedButtonUsunClick();
  void SpeedButtonUsunAllClick();
  void ButtonOKClick();
  void EditMinEnter();
  void EditMaxEnter();
  // The bands as the list holds them.
  const std::vector<TAxisLevelRec>& bands() const { return bands_; }

  QListWidget* ListBox;
  QRadioButton *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  NumericEdit *EditMin, *EditMax;
  UpDown *UpDownMin, *UpDownMax;
  QLineEdit* EditOpis;
  QToolButton *SpeedButtonDodaj, *SpeedButtonZmien, *SpeedButtonUsun, *SpeedButtonUsunAll, *SpeedButtonHelp;
  QPushButton* ButtonOK;

 private:
  std::uint8_t checkedAxis() const;
  double lowerValue(bool keepSelected) const;
  double upperValue(bool keepSelected) const;
  QString shown(double value) const;
  void removeSelected();
  void markBand();
  // The band the controls give; an untouched limit of the selected line
  // keeps its number when `keepSelected`.
  TAxisLevelRec typedBand(bool keepSelected) const;
  void showBand(const TAxisLevelRec& band);

  EditorState& s_;
  NumberFormat format_;
  UserInterface& ui_;
  std::function<void()> redraw_;
  std::vector<TAxisLevelRec> bands_;
  // The edits' texts as a selected line filled them: an edit still showing
  // its text keeps the line's number.
  QString filledMin_, filledMax_;
};

}  // namespace tarvo
