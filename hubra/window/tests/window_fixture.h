#pragma once
// A launcher window on folders of the test's own: an installation folder
// holding a stand-in "hubra" (and a help file when the test writes one), a
// work folder and a start folder, settings in memory, messages recorded.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "hubra/window/t_form_tarvo.h"
#include "platform/core/cp1250.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra::test {

using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    writeBytes(install_ / "hubra", {'#', '!'});
    (void)settings_.RegWriteString(setup_key::kZure, "Miejsce", install_.path().string());
    state_.startFolder = start_.path();
  }
  void writeHelpFile(const std::string& utf8) {
    std::string crlf;
    for (char c : utf8ToCp1250(utf8)) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    writeBytes(install_ / "TARVO6.HLP", std::vector<std::uint8_t>(crlf.begin(), crlf.end()));
  }
  static void writePicture(const std::filesystem::path& file, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
  }
  TarvoServices services() {
    TarvoServices s;
    s.ui = &ui_;
    s.starter = [this](const ProgramStart& start) {
      starts_.push_back(start);
      return Status::ok();
    };
    s.archiverWaitDelayMs = waitDelayMs_;
    s.printer = [this] {
      auto surface = std::make_unique<RecordingPrintSurface>();
      surface->refuseToStart(refusePrinter_);
      return std::unique_ptr<PrintSurface>(surface.release());
    };
    return s;
  }
  std::unique_ptr<TFormTarvo> makeWindow() { return std::make_unique<TFormTarvo>(state_, settings_, services()); }

  TempFolder install_, work_, start_;
  LauncherState state_;
  MemorySettings settings_;
  ScriptedUserInterface ui_;
  std::vector<ProgramStart> starts_;
  bool refusePrinter_ = false;
  // Quick runs never see the wait window; a test of its cancel sets 0.
  int waitDelayMs_ = 60000;
};

}  // namespace tarvo::hubra::test
