#pragma once
// The main window of the section program on a fresh state, started in a
// temporary folder with settings of its own; a show answers the start's
// information box.

#include <QApplication>
#include <QDialog>
#include <memory>

#include "deded/window/arbitrary_page.h"
#include "deded/window/cold_formed_page.h"
#include "deded/window/composite_page.h"
#include "deded/window/drewno_page.h"
#include "deded/window/proste_page.h"
#include "deded/window/ribbed_page.h"
#include "deded/window/rolled_page.h"
#include "deded/window/welded_page.h"
#include "deded/window/zelbet_page.h"
#include "deded/window/zestawy_page.h"
#include "deded/window/t_deded.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded::test {

class DedededWindow {
 public:
  explicit DedededWindow(std::vector<std::string> arguments = {}, const std::filesystem::path& executableFolder = {})
      : generators_(standardGenerators()) {
    ensureApplication();
    settings_ = std::make_unique<MemorySettings>();
    window_ = std::make_unique<TDeded>(*settings_, readStartParameters(arguments, start_.path()), generators_,
                                       executableFolder.empty() ? start_.path() : executableFolder);
  }
  TDeded& window() { return *window_; }
  MemorySettings& settings() { return *settings_; }
  const std::filesystem::path& startFolder() const { return start_.path(); }
  std::filesystem::path flagFile() const { return start_.path() / "TNZ"; }

  // Shows the window and runs its first activation, answering the
  // information box.
  void showAndActivate() {
    ModalDialogScript script;
    script.then([](QDialog& d) { d.accept(); });
    window_->show();
    for (int k = 0; k < 20 && script.remaining() > 0; ++k) QApplication::processEvents();
  }
  // Ends the window as the program does when it closes.
  void destroy() { window_.reset(); }

 private:
  tarvo::test::TempFolder start_;
  GeneratorSet generators_;
  std::unique_ptr<MemorySettings> settings_;
  std::unique_ptr<TDeded> window_;
};

}  // namespace tarvo::deded::test
