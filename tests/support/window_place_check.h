#pragma once
// The check that a program's main window keeps the place it stores: with
// "Top", "Left" and CLOSE "Double" set, the program is started and closed ten
// times; each time the window's frame lies in the screen's available area, its
// status bar in the window, and the place stored at the close is the one kept.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/core/settings.h"

namespace tarvo::test {

struct StartedWindow {
  QWidget* window = nullptr;
  QWidget* statusBar = nullptr;
};

inline void expectPlaceKeptThroughTenStarts(Settings& settings, const std::function<StartedWindow()>& start,
                                            const std::function<void()>& close) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    bool twoMonitors;
    QPoint stored;
    QPoint kept;
  };
  const Case cases[] = {
      {"screen-sized", false, area.topLeft(), area.topLeft()},
      {"half the width, moved right", true, area.topLeft() + QPoint(100, 0), area.topLeft() + QPoint(100, 0)},
      {"off screen", true, QPoint(-4000, 9000), area.topLeft()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(settings.RegWriteBool(setup_key::kClose, "Double", k.twoMonitors));
    ASSERT_TRUE(settings.RegWriteString(setup_key::kZure, "Left", std::to_string(k.stored.x())));
    ASSERT_TRUE(settings.RegWriteString(setup_key::kZure, "Top", std::to_string(k.stored.y())));
    for (int run = 0; run < 10; ++run) {
      SCOPED_TRACE(run);
      const StartedWindow started = start();
      ASSERT_TRUE(started.window && started.statusBar);
      QCoreApplication::processEvents();
      EXPECT_TRUE(area.contains(started.window->frameGeometry()));
      EXPECT_TRUE(started.window->rect().contains(started.statusBar->geometry()));
      close();
      std::string left, top;
      ASSERT_TRUE(settings.RegReadString(setup_key::kZure, "Left", left));
      ASSERT_TRUE(settings.RegReadString(setup_key::kZure, "Top", top));
      EXPECT_EQ(QPoint(std::stoi(left), std::stoi(top)), k.kept);
    }
  }
}

}  // namespace tarvo::test
