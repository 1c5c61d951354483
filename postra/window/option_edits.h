#pragma once
// What the option dialogs of the read-outs and lists share: distance edits
// in metres and the steps of their up-downs.

#include <QString>
#include <string_view>

#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QPushButton;
class QRect;
class QToolButton;
class QWidget;

namespace tarvo {

// Reals without a minus sign; Enter writes the unit " m" after the number
// and moves the focus to `ok`.
void installMetreEdit(NumericEdit& edit, QPushButton& ok);

// The distance with `decimals` decimals and " m".
QString metreText(const ResultsState& state, double value, int decimals);
// The value after a step of an up-down: below the job's minimum number it
// becomes 0, so a distance never goes negative.
double steppedDistance(const ResultsState& state, double value, double step);

// A speed button and a check box of an option dialog, named and placed, with
// their captions (UTF-8) and hints.
QToolButton* optionSpeedButton(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                               std::string_view hint = {});
QCheckBox* optionCheckBox(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                          std::string_view hint = {});

// Shows or hides every widget of the list.
void setShown(std::initializer_list<QWidget*> widgets, bool shown);

}  // namespace tarvo
