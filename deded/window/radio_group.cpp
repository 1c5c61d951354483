#include "deded/window/radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvo::deded {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 4, 4);
  layout->setSpacing(0);
}

void RadioGroup::setItems(const QStringList& items) {
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  index_ = -1;
  for (int k = 0; k < items.size(); ++k) {
    auto* b = new QRadioButton(items[k], this);
    b->setAutoExclusive(false);
    layout()->addWidget(b);
    connect(b, &QRadioButton::clicked, this, [this, k] { clickItem(k); });
    buttons_.push_back(b);
  }
}

QStringList RadioGroup::items() const {
  QStringList out;
  for (const QRadioButton* b : buttons_) out << b->text();
  return out;
}

void RadioGroup::setItemIndex(int index) {
  const bool changed = index != index_;
  index_ = index;
  for (int k = 0; k < static_cast<int>(buttons_.size()); ++k) buttons_[static_cast<std::size_t>(k)]->setChecked(k == index);
  if (changed && click_) click_();
}

void RadioGroup::clickItem(int index) {
  setItemIndex(index);
}

}  // namespace tarvo::deded
