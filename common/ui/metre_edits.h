#pragma once
// The edits, up-downs, check boxes and radio buttons of the bar dialogs
// ("Dodaj belki", "Ustalenia", "Podział belek"): lengths shown in metres
// with " m", the key filters with Enter moving to "OK".

#include <QString>
#include <functional>
#include <string_view>

#include "common/ui/numeric_keys.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QRect;
class QWidget;

namespace tarvo::edits {

// The value with `decimals` fixed decimals (decimal comma) and the unit.
QString metres(double value, int decimals, const char* unit = " m");
double valueOf(const NumericEdit* e);
NumericEdit* numericEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                         std::string_view hint = {});
// Enter moves the focus to "OK", after `onEnter` rewrote the value.
void onKeys(NumericEdit* e, NumericKeyRule rule, QPushButton* ok, std::function<void()> onEnter = {});
// An up-down beside `edit` stepping its real value, never below `lowest`;
// the value is written with 2 decimals and " m"; `onStep` runs after.
UpDown* realUpDown(QWidget* parent, const char* name, NumericEdit* edit, double step, std::function<double()> lowest,
                   std::function<void()> onStep = {});
// The editable combo box's text takes the keys of unsigned reals, as the
// numeric edits do; control keys (Backspace, Enter, arrows) pass. With
// `onEnter`, Enter runs it instead of reaching the dialog.
void takeUnsignedRealKeys(QComboBox* box, std::function<void()> onEnter = {});
QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry);
QRadioButton* radio(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                    std::string_view hint = {});

}  // namespace tarvo::edits
