#include "platform/widgets/edit_controls.h"

#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

QToolButton* namedSpeedButton(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                              std::string_view hint) {
  auto* button = named(new QToolButton(parent), name, geometry);
  button->setText(utf8(caption));
  if (!hint.empty()) button->setToolTip(utf8(hint));
  return button;
}

NumericEdit* namedNumericEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                              std::string_view hint) {
  auto* edit = named(new NumericEdit(parent), name, geometry);
  edit->setText(text);
  if (!hint.empty()) edit->setToolTip(utf8(hint));
  return edit;
}

UpDown* upDownBesideEdit(QWidget* parent, const char* name, const QLineEdit& edit) {
  return named(new UpDown(parent), name, {edit.x() + edit.width(), edit.y(), 16, edit.height()});
}

}  // namespace tarvo
