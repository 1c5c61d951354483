#include "postra/window/option_edits.h"

#include <QPushButton>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

void installMetreEdit(NumericEdit& edit, QPushButton& ok) {
  edit.setKeyPressHandler([&edit, &ok](char& key) {
    if (key != kEnterKey) {
      filterNumericKeyWithBeep(kUnsignedRealKeys, key);
      return;
    }
    key = '\0';
    const QString text = edit.text().trimmed();
    if (!text.endsWith('m')) edit.setText(text + " m");
    ok.setFocus();
  });
}

QString metreText(const ResultsState& state, double value, int decimals) {
  return QString::fromStdString(FormatReal(RealMode::Fixed, 0, value, decimals, resultsNumberFormat(state))) + " m";
}

double steppedDistance(const ResultsState& state, double value, double step) {
  const double next = value + step;
  return next < state.JobHeader.minimumNumber ? 0 : next;
}

void setShown(std::initializer_list<QWidget*> widgets, bool shown) {
  for (QWidget* w : widgets) w->setVisible(shown);
}

}  // namespace tarvo
