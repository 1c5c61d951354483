#include "platform/widgets/form_controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <QWidget>

#include "platform/widgets/colours.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// The blue of a link stands for "click here": a disabled link is drawn in
// the grey of disabled text, so it never looks like one to click.
TEST(BlueLink, IsBlueOnlyWhileItActs) {
  ensureApplication();
  QWidget parent;
  QToolButton* link = blueLink(&parent, "Link", "Aktywna figura", {0, 0, 120, 24});
  const QPalette& p = link->palette();
  EXPECT_EQ(p.color(QPalette::Active, QPalette::ButtonText), clBlue);
  EXPECT_EQ(p.color(QPalette::Inactive, QPalette::ButtonText), clBlue);
  EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText), clBlue);
  link->setEnabled(false);
  const QImage drawn = link->grab().toImage();
  int blue = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) blue += QColor(drawn.pixel(x, y)) == clBlue;
  EXPECT_EQ(blue, 0);
}

}  // namespace
}  // namespace tarvo
