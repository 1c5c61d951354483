#pragma once
// Controls of the dialogs with numeric edits, built in code: a speed
// button, a numeric edit and the up-down beside it, each named and placed
// as designed.

#include <QRect>
#include <QString>
#include <string_view>

class QLineEdit;
class QToolButton;
class QWidget;

namespace tarvo {

class NumericEdit;
class UpDown;

// A speed button with its caption (UTF-8), named and placed; `hint`, when
// given, becomes its tool tip.
QToolButton* namedSpeedButton(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                              std::string_view hint = {});

// A numeric edit named and placed, holding `text`; `hint` (UTF-8), when
// given, becomes its tool tip.
NumericEdit* namedNumericEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {},
                              std::string_view hint = {});

// An up-down named and placed right beside `edit`, as high as the edit.
UpDown* upDownBesideEdit(QWidget* parent, const char* name, const QLineEdit& edit);

}  // namespace tarvo
