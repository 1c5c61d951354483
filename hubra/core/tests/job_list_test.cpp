// Which pictures of a folder are job thumbnails, their order, and the
// paging of the job list.

#include <gtest/gtest.h>

#include <QImage>

#include "hubra/core/computer_status.h"
#include "hubra/core/job_list.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra {
namespace {

using tarvo::test::readBytes;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

void writePicture(const std::filesystem::path& file, int width, int height, const char* format = "BMP") {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format));
}

TEST(JobListTest, OnlyReadableThumbnailsOfOneDotAreListedInNameOrder) {
  TempFolder work;
  for (const char* name : {"beta.BMP", "Alfa.BMP", "rama.bmp", "Gamma.Bmp", "a.b.BMP", ".ukryty.BMP"})
    writePicture(work / name, 150, 150);
  writePicture(work / "Niski.BMP", 150, 149);
  writePicture(work / "Png.BMP", 150, 150, "PNG");
  writePicture(work / "Broken.BMP", 150, 150);
  auto bytes = readBytes(work / "Broken.BMP");
  bytes.resize(bytes.size() / 2);
  writeBytes(work / "Broken.BMP", bytes);
  std::filesystem::create_directory(work / "Katalog.BMP");

  std::vector<std::string> jobs;
  for (const JobEntry& e : JobEntries(work.path())) jobs.push_back(e.job);
  EXPECT_EQ(jobs, (std::vector<std::string>{"Alfa", "beta", "Gamma", "rama"}));
  EXPECT_EQ(JobEntries(work.path())[3].fileName, "rama.bmp");
  // The status panel counts every picture, jobs or not.
  EXPECT_EQ(countPictures(work.path()), 8);  // the hidden one is no picture of the folder
}

TEST(JobListTest, PagingOverTheButtonsPressed) {
  using B = PageButton;
  struct Step {
    B button;
    int first, last;
    bool start, previous, next, end;
  };
  const struct {
    int n;
    JobPage opening;
    std::vector<Step> steps;
  } cases[] = {
      {0, {1, 0, false, false, false, false, false}, {{B::Next, 1, 0, false, false, false, false}}},
      {8, {1, 8, false, false, false, false, false}, {{B::End, 1, 8, false, false, false, false}}},
      {9,
       {1, 8, true, false, false, true, true},
       {{B::Next, 9, 9, true, true, false, false},
        {B::Next, 9, 9, true, true, false, false},  // disabled: nothing changes
        {B::Previous, 1, 8, false, false, true, true}}},
      {20,
       {1, 8, true, false, false, true, true},
       {{B::End, 13, 20, true, true, false, false},
        {B::Previous, 5, 12, true, true, true, true},
        {B::Previous, 1, 8, false, false, true, true},
        {B::Previous, 1, 8, false, false, true, true},
        {B::Next, 9, 16, true, true, true, true},
        {B::Next, 17, 20, true, true, false, false},
        {B::Start, 1, 8, false, false, true, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    JobPage page = firstJobPage(c.n);
    EXPECT_EQ(page, c.opening);
    int index = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE("step " + std::to_string(++index));
      page = turnJobPage(page, c.n, s.button);
      EXPECT_EQ(page.FirstShown, s.first);
      EXPECT_EQ(page.LastShown, s.last);
      EXPECT_EQ(page.paging, c.n > 8);
      EXPECT_EQ(page.startEnabled, s.start);
      EXPECT_EQ(page.previousEnabled, s.previous);
      EXPECT_EQ(page.nextEnabled, s.next);
      EXPECT_EQ(page.endEnabled, s.end);
    }
  }
}

}  // namespace
}  // namespace tarvo::hubra
