#include "platform/widgets/file_dialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>

#include "platform/widgets/link_button.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

TEST(FileDialog, TheDriverPicksAFileAndACancelPicksNone) {
  ensureApplication();
  test::TempFolder folder;
  test::writeBytes(folder / "Rama.OGL", {1});
  QString title, filter, directory;
  ModalDialogScript script;
  script
      .then([&](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        title = dialog.windowTitle();
        filter = dialog.nameFilters().join(";");
        directory = dialog.directory().absolutePath();
        dialog.selectFile("Rama.OGL");
        QMetaObject::invokeMethod(&dialog, "accept");
      })
      .then([](QDialog& d) { d.reject(); });
  const OpenFileRequest request{"Wybór zadania", "Zadania (*.OGL)", folder.path(), "Rama", nullptr};
  const auto picked = pickFileToOpen(request);
  ASSERT_TRUE(picked);
  EXPECT_EQ(std::filesystem::canonical(*picked), std::filesystem::canonical(folder / "Rama.OGL"));
  EXPECT_EQ(title, "Wybór zadania");
  EXPECT_EQ(filter, "Zadania (*.OGL)");
  EXPECT_EQ(directory.toStdString(), std::filesystem::canonical(folder.path()).string());
  EXPECT_FALSE(pickFileToOpen(request));
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST(LinkButton, PurpleWhileItsTaskRuns) {
  ensureApplication();
  LinkButton button(nullptr, "SpeedButtonX", "Zadanie");
  EXPECT_EQ(button.textColour(), LinkButton::idleColour());
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(button.font().underline());
  {
    RunningLink running(&button);
    EXPECT_EQ(button.textColour(), LinkButton::runningColour());
  }
  EXPECT_EQ(button.textColour(), LinkButton::idleColour());
}

}  // namespace
}  // namespace tarvo
