#pragma once
// A fixed offscreen screen for tests of window places: made before the test's
// application, it asks the offscreen platform for one screen of the given
// size with window frames. Each test runs in its own process under CTest; a
// test that finds another screen (its application was made earlier, in a run
// of the whole executable) skips.

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tarvo::test {

class VirtualScreen {
 public:
  static constexpr QSize kSize{1280, 1024};

  VirtualScreen() {
    if (QCoreApplication::instance()) return;
    config_ = std::filesystem::temp_directory_path() / ("tarvo-screen-" + std::to_string(getpid()) + ".json");
    std::ofstream(config_) << R"({"windowFrameMargins": true, "screens": [{"name": "Tarvo", "x": 0, "y": 0, "width": )"
                          << kSize.width() << R"(, "height": )" << kSize.height()
                          << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config_.string()));
  }
  // The platform has read the file once the application is made.
  ~VirtualScreen() {
    std::error_code ec;
    if (!config_.empty()) std::filesystem::remove(config_, ec);
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // False when the test's application was made before this screen was asked for.
  static bool inUse() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->size() == kSize;
  }

 private:
  std::filesystem::path config_;
};

}  // namespace tarvo::test
