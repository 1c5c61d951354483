/*
 * Checks the encoder's bytes, the file writer and the reader against one small picture. The first
 * test pins the layout byte by byte, the second sends a file through both Qt's loader and readBmp,
 * so an error shared by writer and reader would still show. The rest cover failures: injected
 * file-system faults, a missing, cut or unsupported file, and an empty image.
 */
#include "platform/widgets/bmp_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <functional>

#include "platform/core/byte_codec.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

// 5 x 3 pixels: 15 bytes of pixels per row, padded to 16, and every pixel a
// different colour so a swapped row, column or channel shows.
QImage sample() {
  QImage image(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(10 * x + 1, 50 * y + 2, 200 - 7 * x - 30 * y));
  return image;
}

TEST(BmpWriter, HeaderAndPaddedBottomUpRows) {
  const auto bytes = encodeBmp(sample());
  // A 54-byte header and three padded rows of 16 bytes give 102, the file size expected at offset
  // 2; the 48 bytes of rows alone are expected at offset 34.
  ASSERT_EQ(bytes.size(), 54u + 3 * 16);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(decodeU32(&bytes[2]), 102u);
  EXPECT_EQ(decodeU32(&bytes[10]), 54u);
  EXPECT_EQ(decodeU32(&bytes[14]), 40u);
  EXPECT_EQ(decodeI32(&bytes[18]), 5);
  EXPECT_EQ(decodeI32(&bytes[22]), 3);
  EXPECT_EQ(decodeU16(&bytes[26]), 1);
  EXPECT_EQ(decodeU16(&bytes[28]), 24);
  EXPECT_EQ(decodeU32(&bytes[30]), 0u);
  EXPECT_EQ(decodeU32(&bytes[34]), 48u);
  // The first stored row is the bottom row (y = 2); pixel (1, 2) is
  // r = 11, g = 102, b = 200 - 7 - 60 = 133, stored blue first.
  EXPECT_EQ(bytes[54 + 3], 133);
  EXPECT_EQ(bytes[54 + 4], 102);
  EXPECT_EQ(bytes[54 + 5], 11);
  // Five pixels fill bytes 0 to 14 of the row, so byte 15 is its one padding byte.
  EXPECT_EQ(bytes[54 + 15], 0);  // padding
}

TEST(BmpWriter, FileReadsBackThroughQtAndOurReader) {
  test::TempFolder folder;
  const auto path = folder / "A.BMP";
  test::writeBytes(path, {1, 2, 3});  // replaced
  ASSERT_TRUE(writeBmp(path, sample()));

  QImage byQt;
  ASSERT_TRUE(byQt.load(QString::fromStdString(path.string()), "BMP"));
  auto byUs = readBmp(path);
  ASSERT_TRUE(byUs) << byUs.message();
  const QImage expected = sample();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(byQt.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
      EXPECT_EQ(byUs->pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
}

// A picture that cannot be saved leaves the old file whole and no temporary.
TEST(BmpWriter, RefusedWriteKeepsTheOldPicture) {
  const std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>> cases[] = {
      {"write", [](auto& f) { f.failNth(FileOperation::Write, 1); }},
      {"rename", [](auto& f) { f.failNth(FileOperation::Rename, 1); }},
      {"disk full", [](auto& f) { f.fillDiskAfter(kBmpHeaderSize); }},
  };
  for (const auto& [name, arm] : cases) {
    SCOPED_TRACE(name);
    test::TempFolder folder;
    const auto path = folder / "A.BMP";
    const std::vector<std::uint8_t> old = encodeBmp(QImage(2, 2, QImage::Format_RGB32));
    // The old file is in place before the fault is armed, so the first write or rename that fails
    // belongs to writeBmp.
    test::writeBytes(path, old);
    FaultInjectingFileSystem faulty;
    ScopedFileSystem use(faulty);
    arm(faulty);
    const Status s = writeBmp(path, sample());
    EXPECT_EQ(s.kind(), StatusKind::InputOutput);
    EXPECT_NE(s.message().find("A.BMP"), std::string::npos) << s.message();
    EXPECT_EQ(test::readBytes(path), old);
    // A.BMP must be the folder's only entry; a temporary left behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  }
}

TEST(BmpWriter, ReaderRefusesWhatItCannotRead) {
  test::TempFolder folder;
  EXPECT_EQ(readBmp(folder / "none.BMP").kind(), StatusKind::NotFound);
  auto bytes = encodeBmp(sample());
  // Sixty bytes keep the whole header but only 6 of the 48 pixel bytes.
  bytes.resize(60);
  test::writeBytes(folder / "short.BMP", bytes);
  EXPECT_FALSE(readBmp(folder / "short.BMP"));
  bytes = encodeBmp(sample());
  // Offset 28 holds the bits per pixel, 24 in files from encodeBmp.
  encodeU16(&bytes[28], 8);
  test::writeBytes(folder / "palette.BMP", bytes);
  EXPECT_FALSE(readBmp(folder / "palette.BMP"));
  EXPECT_FALSE(writeBmp(folder / "empty.BMP", QImage()));
}

}  // namespace
}  // namespace tarvo
