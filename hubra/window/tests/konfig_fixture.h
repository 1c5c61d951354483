#pragma once
// The configuration dialog on a settings file of the test's own, whose folder
// also holds the colour maps; messages recorded, beeps counted, test pages
// printed on a recording printer the test keeps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>
#include <memory>

#include "hubra/window/t_form_konfig.h"
#include "hubra/window/t_form_tarvo.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra::test {

using tarvo::test::readBytes;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

// Hands the test's recording printer to the dialog, which frees its surface
// after each page.
class BorrowedPrinter : public PrintSurface {
 public:
  explicit BorrowedPrinter(RecordingPrintSurface& printer) : printer_(printer) {}
  bool begin() override { return printer_.begin(); }
  bool active() const override { return printer_.active(); }
  void newPage() override { printer_.newPage(); }
  void end() override { printer_.end(); }
  QSize pageSize() const override { return printer_.pageSize(); }
  int dotsPerInch() const override { return printer_.dotsPerInch(); }
  std::string printerName() const override { return printer_.printerName(); }
  Canvas& canvas() override { return printer_.canvas(); }

 private:
  RecordingPrintSurface& printer_;
};

// A store that refuses every write.
class RefusingSettings : public MemorySettings {
 protected:
  bool writeValue(std::string_view, std::string_view, const SettingValue&) override { return false; }
};

class KonfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ::setenv("TARVO_SETTINGS", (folder_ / "setup.ini").c_str(), 1);
    state_.startFolder = folder_.path();
  }
  void TearDown() override { ::unsetenv("TARVO_SETTINGS"); }

  KonfigLinks links(Settings& settings) {
    KonfigLinks l;
    l.settings = &settings;
    l.ui = &ui_;
    l.printer = [this] { return std::make_unique<BorrowedPrinter>(printer_); };
    l.launcherScheme = [this] { return launcherScheme_; };
    l.applyToLauncher = [this](WindowScheme scheme, const QColor& colour) {
      launcherScheme_ = scheme;
      launcherColour_ = colour;
    };
    l.beep = [this] { ++beeps_; };
    l.settingsName = (folder_ / "setup.ini").string();
    return l;
  }
  std::unique_ptr<TFormKonfig> makeDialog() { return std::make_unique<TFormKonfig>(links(settings_), nullptr); }

  TarvoServices services() {
    TarvoServices s;
    s.ui = &ui_;
    s.starter = [](const ProgramStart&) { return Status::ok(); };
    s.printer = [this] { return std::make_unique<BorrowedPrinter>(printer_); };
    s.archiverWaitDelayMs = 60000;
    return s;
  }
  std::unique_ptr<TFormTarvo> makeWindow() { return std::make_unique<TFormTarvo>(state_, settings_, services()); }
  // A window after its start-up, with "M" as given.
  std::unique_ptr<TFormTarvo> startedWindow(bool fullOptions) {
    writeBytes(folder_ / "hubra", {'#', '!'});
    (void)settings_.RegWriteString(setup_key::kZure, "Miejsce", folder_.path().string());
    (void)settings_.RegWriteBool(setup_key::kZure, "Pelne", fullOptions);
    auto window = makeWindow();
    EXPECT_TRUE(window->FormActivate());
    return window;
  }

  // Opens "Konfiguracja" on the window; `act` works the dialog and closes
  // it, `after` answers what the driver shows next.
  void konfig(TFormTarvo& window, const std::function<void(TFormKonfig&)>& act,
              const std::vector<DialogAnswer>& after = {}) {
    ModalDialogScript script;
    script.then([&](QDialog& d) { act(dynamic_cast<TFormKonfig&>(d)); });
    for (const auto& a : after) script.then(a);
    window.LabelKonfigClick();
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
    EXPECT_EQ(script.remaining(), 0u);
  }

  std::string text(std::string_view key, std::string_view name) {
    std::string value = "<none>";
    if (!settings_.RegReadString(key, name, value)) return "<none>";
    return value;
  }
  std::optional<bool> flag(std::string_view key, std::string_view name) {
    bool value = false;
    if (!settings_.RegReadBool(key, name, value)) return std::nullopt;
    return value;
  }

  TempFolder folder_;
  SettingsFile settings_{folder_ / "setup.ini"};
  LauncherState state_;
  ScriptedUserInterface ui_;
  RecordingPrintSurface printer_{QSize(2480, 3508), 300};
  WindowScheme launcherScheme_ = WindowScheme::Face;
  QColor launcherColour_;
  int beeps_ = 0;
};

}  // namespace tarvo::hubra::test
