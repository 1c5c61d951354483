#pragma once
// "Skala ugięć": one small window for the analysis step along the bars
// ("Krok analizy", while StepDialogMode is set), the scale of the deflected
// shape (in deflection mode) or the scale of the result diagrams ("Skala
// rzędnych"). Scales take effect at once: the picture follows every Enter
// and every step of the up-downs while the window is open.

#include <functional>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tarvo {

class TFormSkalaU : public TarvoDialog {
 public:
  TFormSkalaU(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  // What the deflection-scale command does before showing the window: the
  // arithmetic up-down and its two labels become visible.
  void showArithmeticStep();
  // Fills the window for its mode; runs when it is shown.
  void FormActivate();
  void EditSkalaKeyPress(char& key);
  void UpDownClick(UpDownButton button);
  void UpDownPlusClick(UpDownButton button);
  // The value typed in the edit (its unit ignored).
  double value() const;

  NumericEdit* EditSkala;
  UpDown* UpDown1;  // "UpDown": x2 and /2
  QLabel *LabelX2, *LabelPrzez2;
  UpDown* UpDownPlus;
  QLabel *LabelPlus, *LabelMinus;
  QCheckBox* CheckBoxStala;
  QLabel* Label3;
  QPushButton* ButtonPomoc;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Mode { Step, Deflection, Diagram };
  Mode mode() const;
  void showValue(double value, bool withUnit);
  void applyScale(double value);

  ResultsState& state_;
  ResultsContext& context_;
};

// "Krok analizy": the window in step mode; after "OK" `apply` gets the
// typed step (m) and whether it holds for every job ("Dla wszystkich").
void ShowAnalysisStepDialog(ResultsState& state, ResultsContext& context, QWidget* owner,
                            const std::function<void(double step, bool forAllJobs)>& apply);

}  // namespace tarvo
