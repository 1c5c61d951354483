#include "platform/widgets/window_geometry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// A title bar of 20 pixels and a border of 1, as on the desktop where the
// stored place crept by (-1, -20) with every start.
const QMargins kFrame(1, 20, 1, 1);

TEST(WindowGeometry, FitsTheFrameIntoTheAvailableArea) {
  struct Case {
    const char* name;
    QRect available;
    WindowPlace wanted;
    QSize minimum;
    WindowPlace fitted;
  };
  const QRect screen(0, 0, 800, 600);
  const QRect belowTaskBar(0, 30, 800, 570);  // a bar along the top edge
  const QRect secondScreen(1920, 0, 1280, 1024);
  const Case cases[] = {
      {"fits as it is", screen, {{100, 50}, {300, 200}}, {}, {{100, 50}, {300, 200}}},
      {"screen-sized inner area shrinks by the frame", screen, {{0, 0}, {800, 600}}, {}, {{0, 0}, {798, 579}}},
      {"half the width keeps its left edge", screen, {{200, 0}, {400, 600}}, {}, {{200, 0}, {400, 579}}},
      {"right and below the screen comes back", screen, {{5000, 4000}, {300, 200}}, {}, {{498, 379}, {300, 200}}},
      {"left and above the screen comes back", screen, {{-3000, -20}, {300, 200}}, {}, {{0, 0}, {300, 200}}},
      {"the title bar stays below a top task bar", belowTaskBar, {{10, 0}, {300, 200}}, {}, {{10, 30}, {300, 200}}},
      {"screen-sized under a task bar", belowTaskBar, {{0, 0}, {800, 600}}, {}, {{0, 30}, {798, 549}}},
      {"a frame reaching over the right edge of the second screen", secondScreen, {{3000, 100}, {400, 300}}, {},
       {{2798, 100}, {400, 300}}},
      {"a window larger than the area keeps its title bar in", screen, {{300, 300}, {900, 700}}, {900, 700},
       {{0, 0}, {900, 700}}},
      {"the minimum size wins over the area", screen, {{0, 0}, {800, 600}}, {820, 500}, {{0, 0}, {820, 579}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const WindowPlace fitted = fitIntoArea(k.wanted, k.available, kFrame, k.minimum);
    EXPECT_EQ(fitted.frameTopLeft, k.fitted.frameTopLeft);
    EXPECT_EQ(fitted.clientSize, k.fitted.clientSize);
    // Stored and restored again, start after start, the place stays.
    WindowPlace stored = fitted;
    for (int start = 0; start < 10; ++start)
      stored = {fitIntoArea({stored.frameTopLeft, k.wanted.clientSize}, k.available, kFrame, k.minimum).frameTopLeft,
                k.wanted.clientSize};
    EXPECT_EQ(stored.frameTopLeft, fitted.frameTopLeft);
  }
}

// A window placed on the offscreen screen: the place it reports is the one
// it was given, start after start, and its frame lies on the screen.
TEST(WindowGeometry, AShownWindowReportsThePlaceItWasGiven) {
  ensureApplication();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QPoint stored;
    QSize client;
  };
  const Case cases[] = {
      {"inside", area.topLeft() + QPoint(40, 30), area.size() / 2},
      {"screen-sized", area.topLeft(), area.size()},
      {"off screen", QPoint(-5000, 9000), area.size() / 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QPoint stored = k.stored;
    QPoint first;
    for (int start = 0; start < 10; ++start) {
      QWidget window;
      placeWindow(window, {stored, k.client});
      window.show();
      QCoreApplication::processEvents();
      EXPECT_TRUE(area.contains(window.frameGeometry())) << start;
      stored = framePosition(window);
      if (start == 0) first = stored;
      EXPECT_EQ(stored, first) << start;
    }
    if (area.contains(QRect(k.stored, k.client))) {
      EXPECT_EQ(first, k.stored);
    }
  }
}

}  // namespace
}  // namespace tarvo
