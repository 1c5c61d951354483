#pragma once
// "Obliczenia nieliniowe": the choices of a job derived from one variant of
// the shown job, and the routine that "Nieliniowe" runs.

#include "platform/widgets/dialog_base.h"
#include "postra/core/lists/derived_job.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class StepSpinBox;

class TFormNielin : public TarvoDialog {
 public:
  TFormNielin(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  // The request the dialog's fields make (after "OK").
  DerivedJobRequest request() const;

  void ListBoxClick(int row);
  void CheckBoxObliczClick();
  void UpDownIterClick(int step);
  void UpDownDokClick(int step);
  void UpDownObliczClick(int step);
  void ButtonOKClick();

  QRadioButton *RadioButtonIIgi, *RadioButtonNielin;
  QGroupBox* GroupBox2;
  QCheckBox *CheckBoxCiegna, *CheckBoxPodpory, *CheckBoxPodloze, *CheckBoxPekaj, *CheckBoxOblicz;
  QLineEdit *EditIter, *EditDok, *EditOblicz, *EditOpis, *EditZadanie;
  StepSpinBox *UpDownIter, *UpDownDok, *UpDownOblicz;
  QLabel* LabelWariant;
  QListWidget* ListBox;
  QToolButton *SpeedButtonKat, *SpeedButtonAnuluj, *SpeedButtonHelp;
  QPushButton* ButtonOK;

 private:
  ResultsState& state_;
  ResultsContext& context_;
};

// "Nieliniowe": the dialog, then the derived job; true when the job was
// written and JobPath names it.
bool ShowNonlinearDialog(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

}  // namespace tarvo
