#pragma once
// The number-format dialog: fixed or variable format, the decimals of the
// fixed format, the decimal sign and the exponent of the minimum number. It
// edits a NumberFormat; the caller writes the job header and "Kropka" and
// redraws after "OK".

#include <functional>
#include <optional>

#include "common/core/number_format.h"
#include "common/core/suite_program.h"
#include "platform/widgets/dialog_base.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvo {

class NumericEdit;
class UpDown;
enum class UpDownButton;

struct NumberFormatDialogContext {
  SuiteProgram program = SuiteProgram::Vavez;  // Postra's copy has its own hint
  const Settings* settings = nullptr;          // dialog colour
  QWidget* owner = nullptr;
  // Shows a prompter topic (mode 1 on activation when the prompter is on,
  // mode 2 from "?"); none: nothing is shown.
  std::function<void(const QString& topic, int mode)> showPrompterTopic;
  bool prompterOn = false;  // the menu item "Pokazuj suflera" is checked
};

class TFormFormat : public TarvoDialog {
 public:
  TFormFormat(const NumberFormat& format, const NumberFormatDialogContext& context);

  // The format as the dialog stands (meaningful after "OK").
  const NumberFormat& result() const { return result_; }

  void RadioButtonZmClick();
  void UpDownZeroClick(UpDownButton button);
  void EditZeroKeyPress(char& key);
  void ButtonOKClick();
  void ButtonAnulujClick();

  QRadioButton* RadioButtonSt;
  QRadioButton* RadioButtonZm;
  QComboBox* ComboBoxMiejsc;
  QRadioButton* RadioButtonKr;
  QRadioButton* RadioButtonPr;
  QLabel* LabelDziesiec;
  NumericEdit* EditZero;
  UpDown* UpDownZero;
  QPushButton* SpeedButtonHelp;
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate(const NumberFormat& format);
  void FormActivate();
  // The exponent in EditZero; shows the error and gives nothing when the
  // text is not an integer.
  std::optional<int> exponentShown();

  NumberFormatDialogContext context_;
  NumberFormat result_;
  bool activated_ = false;
};

// The exponent j shown for a stored minimum: the number of multiplications by
// ten that bring it to 1 (0 counts as 1e-6). A float 10^-n gives n.
int minimumExponentOf(float minimumNumber);
// The stored minimum for the exponent shown, -n: 10^-n in the header's float.
float minimumOfExponent(int exponent);

// Opens the dialog at `place` (its closing position is written back); true
// and `format` updated after "OK".
bool ShowNumberFormatDialog(NumberFormat& format, const NumberFormatDialogContext& context, DialogPlace& place);

}  // namespace tarvo
