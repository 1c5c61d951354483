/*
 * Gives the option dialogs their distance edits and small building blocks. An edit set up here
 * filters its keys and closes the number with a unit on Enter, metreText writes the same form from
 * a value, and steppedDistance works out the value after an up-down step. The rest creates named,
 * placed controls and switches their visibility in groups.
 */
#include "postra/window/option_edits.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

void installMetreEdit(NumericEdit& edit, QPushButton& ok) {
  edit.setKeyPressHandler([&edit, &ok](char& key) {
    if (key != kEnterKey) {
      filterNumericKeyWithBeep(kUnsignedRealKeys, key);
      return;
    }
    // Clearing the key through the reference uses Enter up, so it isn't handled as a typed
    // character.
    key = '\0';
    const QString text = edit.text().trimmed();
    // Enter pressed twice adds the unit once: "2.5" becomes "2.5 m" and then stays as it is.
    if (!text.endsWith('m')) edit.setText(text + " m");
    ok.setFocus();
  });
}

QString metreText(const ResultsState& state, double value, int decimals) {
  return QString::fromStdString(FormatReal(RealMode::Fixed, 0, value, decimals, resultsNumberFormat(state))) + " m";
}

double steppedDistance(const ResultsState& state, double value, double step) {
  const double next = value + step;
  // With a minimum number of 0.01, stepping 0.5 by -0.5 or 0.3 by -0.5 gives 0, while 0.5 by -0.1
  // gives 0.4.
  return next < state.JobHeader.minimumNumber ? 0 : next;
}

QToolButton* optionSpeedButton(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                               std::string_view hint) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(utf8(caption));
  if (!hint.empty()) b->setToolTip(utf8(hint));
  return b;
}

QCheckBox* optionCheckBox(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                          std::string_view hint) {
  auto* c = named(new QCheckBox(utf8(caption), parent), name, geometry);
  if (!hint.empty()) c->setToolTip(utf8(hint));
  return c;
}

void setShown(std::initializer_list<QWidget*> widgets, bool shown) {
  for (QWidget* w : widgets) w->setVisible(shown);
}

}  // namespace tarvo
