#include "platform/widgets/pcx_writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/byte_codec.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/pcx_decoder.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::DecodedPcx;
DecodedPcx decode(const std::vector<std::uint8_t>& bytes) { return test::decodePcx(bytes); }

TEST(PcxWriter, WhitePictureHeaderAndRuns) {
  QImage image(1024, 768, QImage::Format_RGB32);
  image.fill(Qt::white);
  const auto bytes = encodePcx(image);
  const DecodedPcx d = decode(bytes);
  EXPECT_EQ(d.xmax, 1023);
  EXPECT_EQ(d.ymax, 767);
  EXPECT_EQ(d.hres, 1024);
  EXPECT_EQ(d.vres, 768);
  EXPECT_EQ(d.lineBytes, 128);
  EXPECT_EQ(d.rows.size(), 768u);
  // 128 white bytes: runs of 63, 63 and 2.
  const std::vector<std::uint8_t> firstRow(bytes.begin() + 128, bytes.begin() + 134);
  EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xC2, 0xFF}));
  EXPECT_EQ(bytes.size(), 128u + 768u * 6u);
}

TEST(PcxWriter, HighlightsBecomeWhiteAndDrawingBlack) {
  QImage image(16, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(255, 255, 0));  // yellow
  image.setPixel(1, 0, qRgb(0, 255, 255));  // aqua
  image.setPixel(2, 0, qRgb(0, 0, 0));
  image.setPixel(3, 0, qRgb(0, 0, 128));    // navy bar
  image.setPixel(4, 0, qRgb(254, 255, 255));  // nearly white is drawn
  const DecodedPcx d = decode(encodePcx(image));
  EXPECT_EQ(d.lineBytes, 2);
  EXPECT_TRUE(d.white(0, 0));
  EXPECT_TRUE(d.white(1, 0));
  EXPECT_FALSE(d.white(2, 0));
  EXPECT_FALSE(d.white(3, 0));
  EXPECT_FALSE(d.white(4, 0));
  EXPECT_TRUE(d.white(5, 0));
  EXPECT_EQ(d.rows[0][0], 0b11000111);
}

// Widths that are no multiple of 8 or 16 keep their last pixels, and a row
// wider than any fixed buffer is whole.
TEST(PcxWriter, EveryPixelOfAnyWidthReadsBack) {
  const std::pair<int, int> cases[] = {{1001, 126}, {6000, 750}, {9, 2}, {17, 4}};
  for (const auto& [width, lineBytes] : cases) {
    SCOPED_TRACE(width);
    QImage image(width, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, (x * 7 + y * 3) % 5 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const DecodedPcx d = decode(encodePcx(image));
    ASSERT_EQ(d.lineBytes, lineBytes);
    EXPECT_EQ(d.xmax, width - 1);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) ASSERT_EQ(d.white(x, y), (x * 7 + y * 3) % 5 != 0) << x << "," << y;
    // The padding past the last pixel is white.
    for (int x = width; x < lineBytes * 8; ++x) EXPECT_TRUE(d.white(x, 0)) << x;
  }
}

TEST(PcxWriter, RefusedWriteKeepsTheOldPicture) {
  const std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>> cases[] = {
      {"write", [](auto& f) { f.failNth(FileOperation::Write, 1); }},
      {"rename", [](auto& f) { f.failNth(FileOperation::Rename, 1); }},
      {"disk full", [](auto& f) { f.fillDiskAfter(kPcxHeaderSize); }},
  };
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (const auto& [name, arm] : cases) {
    SCOPED_TRACE(name);
    test::TempFolder folder;
    const auto path = folder / "Rys1.PCX";
    const std::vector<std::uint8_t> old{1, 2, 3};
    test::writeBytes(path, old);
    FaultInjectingFileSystem faulty;
    ScopedFileSystem use(faulty);
    arm(faulty);
    const Status s = writePcx(path, image);
    EXPECT_EQ(s.kind(), StatusKind::InputOutput);
    EXPECT_NE(s.message().find("Rys1.PCX"), std::string::npos) << s.message();
    EXPECT_EQ(test::readBytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  }
}

}  // namespace
}  // namespace tarvo
