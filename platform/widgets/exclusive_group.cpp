#include "platform/widgets/exclusive_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace tarvo {

QButtonGroup* exclusiveGroup(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
  auto* group = new QButtonGroup(owner);
  group->setExclusive(true);
  for (QAbstractButton* b : buttons) group->addButton(b);
  return group;
}

}  // namespace tarvo
