#include "postra/window/attribute_radios.h"

#include <QGroupBox>
#include <QRadioButton>

#include "platform/widgets/form_controls.h"
#include "postra/core/combination/set_editing.h"

namespace tarvo {

AttributeRadios buildAttributeRadios(QWidget* parent, QPoint at, std::function<void()> clicked) {
  AttributeRadios r;
  r.group = named(new QGroupBox(" Atrybut ", parent), "RadioGroupAtryb", {at.x(), at.y(), 124, 136});
  for (int a = 0; a < 5; ++a) {
    QRadioButton* b = new QRadioButton(utf8(kAttributeCaptions[a]), r.group);
    b->setObjectName(QString("RadioAtryb%1").arg(a));
    b->setGeometry(8, 20 + a * 22, 110, 20);
    QObject::connect(b, &QRadioButton::clicked, parent, [clicked] { clicked(); });
    r.buttons[static_cast<std::size_t>(a)] = b;
  }
  return r;
}

int checkedAttribute(const std::array<QRadioButton*, 5>& buttons) {
  for (int a = 0; a < 5; ++a)
    if (buttons[static_cast<std::size_t>(a)]->isChecked()) return a;
  return 1;
}

LeaderRadios buildLeaderRadios(QWidget* parent, const QRect& geometry, int rowStep) {
  LeaderRadios r;
  r.group = named(new QGroupBox(parent), "GroupBoxJeden", geometry);
  r.one = named(new QRadioButton("Jeden", r.group), "RadioButtonJeden", {6, 4, 100, 20});
  r.all = named(new QRadioButton("Wszystkie", r.group), "RadioButtonWszystkie", {6, 4 + rowStep, 100, 20});
  r.one->setChecked(true);
  return r;
}

}  // namespace tarvo
