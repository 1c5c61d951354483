#include "platform/widgets/drop_down_list.h"

#include <QFocusEvent>

namespace tarvo {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);
  setMaxVisibleItems(16);
  connect(this, &QComboBox::activated, this, [this](int) {
    if (change_) change_();
  });
}

void DropDownList::setItems(const QStringList& items) {
  const QSignalBlocker quiet(this);
  clear();
  addItems(items);
  setCurrentIndex(-1);
}

void DropDownList::setItems(std::span<const std::string_view> items) {
  QStringList texts;
  for (std::string_view item : items) texts << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
  setItems(texts);
}

QStringList DropDownList::items() const {
  QStringList out;
  for (int k = 0; k < count(); ++k) out << itemText(k);
  return out;
}

void DropDownList::setItemIndex(int index) {
  const QSignalBlocker quiet(this);
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void DropDownList::chooseItem(int index) {
  setItemIndex(index);
  if (change_) change_();
}

void DropDownList::enter() {
  if (enter_) enter_();
}

void DropDownList::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) enter();
}

}  // namespace tarvo
