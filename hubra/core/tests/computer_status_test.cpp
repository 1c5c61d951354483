#include "hubra/core/computer_status.h"

#include <gtest/gtest.h>

#include "platform/core/system_resources.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra {
namespace {

TEST(ComputerStatus, EveryPlainVisiblePictureCounts) {
  test::TempFolder folder;
  for (const char* name : {"Rama.BMP", "x.bmp", "Foto.Bmp", ".ukryty.bmp", "a.bmpx", "Rama.OGL"})
    test::writeBytes(folder / name, {1});
  std::filesystem::create_directories(folder / "katalog.bmp");
  EXPECT_EQ(countPictures(folder.path()), 3);

  const ComputerStatus shown = computerStatus(folder.path(), folder.path());
  EXPECT_EQ(shown.disk, mountPointOf(folder.path()).string());
  EXPECT_FALSE(shown.disk.empty());
  EXPECT_EQ(shown.memory, std::to_string(totalMemoryBytes() >> 20) + " MB");
  EXPECT_EQ(shown.jobs, "3");
  EXPECT_EQ(shown.free.substr(shown.free.size() - 3), " MB");
  EXPECT_EQ(computerStatus({}, folder.path()).disk, "");
  EXPECT_EQ(computerStatus({}, "/no/such/folder").free, "0 MB");
}

}  // namespace
}  // namespace tarvo::hubra
