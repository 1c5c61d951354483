#pragma once
// "Podkład CAD": the underlay kept whole or clipped to a window, its unit
// changed, turned, its plane coordinate and pick radius given. It works on
// the underlay file handed over (a staged one while a new drawing waits);
// "OK" rewrites that file and the job header as one set.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

struct CadDialogHooks {
  // The main window repaints after a change of the underlay's picture.
  std::function<void()> repaint;
  // "Inny podkład CAD": the file dialog; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>()> chooseDxf;
};

class TFormCAD : public TarvoDialog {
 public:
  TFormCAD(EditorState& state, std::filesystem::path underlayFile, UserInterface& ui, CadDialogHooks hooks,
           const Settings* colours, QWidget* owner = nullptr);

  void ButtonOKClick();
  void SpeedButtonAnulujClick();
  void ApplyUnitMultiplier();
  // Enter in ComboBoxJedn: the multiplier typed (0 puts "1x" back) applied,
  // and the view refitted to the underlay and centred on its middle.
  void ComboBoxJednEnter();
  void ProjectCadSegments();
  void SpeedButtonKatClick();
  void SpeedButtonZrodloClick();
  void SpeedButtonNowyClick();
  void EditZEnter();
  void EditREnter();
  // The multiplier of ComboBoxJedn: the number its text begins with, 1
  // while that is not positive.
  double unit() const;

  NumericEdit *EditXp, *EditYp, *EditXk, *EditYk, *EditKat, *EditZ, *EditR;
  UpDown *UpDownXp, *UpDownYp, *UpDownXk, *UpDownYk, *UpDownKat, *UpDownZ, *UpDownR;
  QLabel *LabelXp, *LabelYp, *LabelXk, *LabelYk, *LabelZ;
  QComboBox *ComboBoxKrok, *ComboBoxJedn;
  QCheckBox* CheckBoxCaly;
  QToolButton *SpeedButtonKat, *SpeedButtonZrodlo, *SpeedButtonNowy, *SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  void showSize();
  void repaint();
  void refitToUnderlay();
  double step() const;

  EditorState& s_;
  std::filesystem::path file_;
  UserInterface& ui_;
  CadDialogHooks hooks_;
  // The segments as the file holds them, in its unit.
  std::vector<TCadSegmentRec> segments_;
  double width_ = 0, height_ = 0;  // the file's size, in its unit
  bool withNodes_ = false;
  double modelWidth_ = 0, modelHeight_ = 0;
  // The header's plane coordinate and pick radius at the start: "Anuluj"
  // puts them back.
  float startZ_ = 0, startR_ = 0;
};

}  // namespace tarvo
