#include "deded/engine/hand_back.h"
#include "deded/engine/section_state.h"

#include <gtest/gtest.h>

#include "platform/core/file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

TEST(StartParameters, ResolvedAgainstTheStartFolderOnce) {
  const std::filesystem::path start = "/jobs/J";
  const StartParameters none = readStartParameters({}, start);
  EXPECT_FALSE(none.sectionFile);
  EXPECT_EQ(none.doneFlag, std::filesystem::path("/jobs/J/TNZ"));

  // The editor passes the material with a leading blank.
  const StartParameters editor = readStartParameters({"RAMA.002", " Beton"}, start);
  EXPECT_EQ(*editor.sectionFile, std::filesystem::path("/jobs/J/RAMA.002"));
  EXPECT_EQ(editor.material, "Beton");
  EXPECT_EQ(editor.sectionFileText, "RAMA.002");

  const StartParameters absolute = readStartParameters({"/elsewhere/X.003"}, start);
  EXPECT_EQ(*absolute.sectionFile, std::filesystem::path("/elsewhere/X.003"));
  EXPECT_EQ(absolute.doneFlag, std::filesystem::path("/jobs/J/TNZ"));
}

TEST(StartParameters, MaterialChoosesTheFirstPage) {
  EXPECT_EQ(pageForMaterial("Beton"), pageCode(SectionPage::ReinforcedConcrete));
  EXPECT_EQ(pageForMaterial("Obiekt"), pageCode(SectionPage::RibbedPlate));
  EXPECT_EQ(pageForMaterial("GL24h"), pageCode(SectionPage::Timber));
  EXPECT_EQ(pageForMaterial("C24"), pageCode(SectionPage::Timber));
  EXPECT_FALSE(pageForMaterial(""));
}

TEST(DoneFlag, WrittenOnceWhateverComesLater) {
  test::TempFolder folder;
  DoneFlag flag(folder.path() / kDoneFlagName);
  ASSERT_TRUE(flag.write(true).isOk());
  EXPECT_TRUE(flag.written());
  auto bytes = readWholeFile(flag.file());
  ASSERT_TRUE(bytes.isOk());
  ASSERT_EQ(bytes.value().size(), 2048u);
  EXPECT_EQ(bytes.value()[0], 1);

  // The editor took the flag and deleted it; the window's end makes none.
  std::filesystem::remove(flag.file());
  EXPECT_TRUE(flag.write(false).isOk());
  EXPECT_FALSE(std::filesystem::exists(flag.file()));
}

}  // namespace
}  // namespace tarvo::deded
