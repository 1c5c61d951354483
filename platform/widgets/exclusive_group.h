#pragma once
// One choice among radio buttons, kept apart from every other choice on the
// same form.

#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace tarvo {

// `buttons` made one exclusive choice owned by `owner`: exactly one stays
// checked, clicking the checked one included. Qt's automatic grouping takes
// every radio button under a parent, those of nested group boxes too, so two
// choices on one form would otherwise clear each other.
QButtonGroup* exclusiveGroup(QWidget* owner, std::initializer_list<QAbstractButton*> buttons);

}  // namespace tarvo
