#pragma once
// "Obszar początkowy": the size, level and grid of the area a new model is
// drawn in, the plane of its first view, and the two other ways to begin
// (a model read from text files, a DXF drawing as underlay). Its "OK" leads
// straight into drawing bars; the start routine of the main window reads
// the choice.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "common/core/number_format.h"
#include "common/ui/prompter_file.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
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

// What the dialog needs of the window around it.
struct StartAreaHooks {
  std::function<void()> viewChanged;  // " Pole " set another view: redraw
  std::function<void(PrompterMode, std::string_view topic)> prompter;
  bool prompterChecked = false;       // "Pokazuj suflera"
  // "PodkładCAD": the file chosen (nullopt when the file dialog is
  // cancelled), the drawing read as underlay (false when it could not be),
  // and the underlay dialog on it (true on its "OK").
  std::function<std::optional<std::filesystem::path>()> chooseUnderlayFile;
  std::function<bool(const std::filesystem::path&)> importUnderlay;
  std::function<bool()> underlayDialog;
};

class TFormStartRamy : public TarvoDialog {
 public:
  TFormStartRamy(EditorState& state, const Settings* settings, StartAreaHooks hooks, QWidget* owner = nullptr);

  // The tips of the model kind when the dialog first shows.
  void FormActivate();
  void SpeedButtonPlikiClick();
  void SpeedButtonCADClick();
  void SpeedButtonHelpClick();
  void CheckBoxSiatkaClick();
  void RadioButtonClick(int projection);
  // The area as "OK" gives it; `cancelled` unless the dialog closed with "OK".
  StartFrameChoice choice() const;

  NumericEdit *EditX, *EditY, *EditZ, *EditdX, *EditdY;
  UpDown *UpDownX, *UpDownY, *UpDownZ, *UpDowndX, *UpDowndY;
  QLabel *LabelX, *LabelY, *LabelZ, *LabeldX, *LabeldY;
  QCheckBox* CheckBoxSiatka;
  QGroupBox* GroupBoxPole;
  QRadioButton *RadioButtonXY, *RadioButtonXZ, *RadioButtonYZ;
  QToolButton *SpeedButtonPliki, *SpeedButtonCAD, *SpeedButtonHelp;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString metres(double value, int decimals = -1) const;
  void relabel(int projection);
  EditorState& s_;
  const Settings* settings_;
  StartAreaHooks hooks_;
  NumberFormat format_;
  bool readFromFiles_ = false;
  bool activated_ = false;
};

// The slot TFormStartRamy of the main window: the dialog at the dialog
// position, its choice read after it closes.
StartFrameChoice runStartArea(TFormDane& window, Settings& settings);

}  // namespace tarvo
