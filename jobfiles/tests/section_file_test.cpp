/*
 * Builds section files byte by byte in a temporary folder and checks what readSectionFile makes of
 * them: the fields it takes from fixed offsets, the status it returns for missing, short or
 * non-finite files, and the way it bounds stored point counts. sectionBytes supplies one valid
 * image, which the tests write whole, cut short or with a value altered. The image is encoded with
 * literal offsets rather than through the record type, so a wrong offset in the reader cannot
 * cancel itself out.
 */
#include "jobfiles/section_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;
using test::writeBytes;

constexpr std::size_t kRec = kSectionFileRecordSize;

// A section of `figures` figure records; figure f has outline points
// (f, 10 * i) for i < outlineCount as stored in the count field.
std::vector<std::uint8_t> sectionBytes(int figures, std::int32_t outlineCount = 5, std::int32_t holeCount = 0) {
  // Record 0 is the header and figure f is record f, hence 1 + figures records. The zero fill
  // makes each field that is not set below read as 0 or empty.
  std::vector<std::uint8_t> b((1 + figures) * kRec, 0);
  std::uint8_t* r = b.data();
  encodeU8(r, static_cast<std::uint8_t>(figures));
  encodeI32(r + 1200, 6);
  encodeI32(r + 1204, 4);
  encodeI32(r + 1212, 0x0103);  // class 3 in the low byte
  encodeI32(r + 1220, 7);
  encodeI32(r + 1228, 1);
  encodeShortString(r + 1236, 11, "120 mm");
  // Text slot 7 of the 11-byte slots, 7 * 11 = 77 bytes after the first. The letter outside ASCII
  // tests the text conversion as well as the offset.
  encodeShortString(r + 1236 + 77, 11, "ł 12");
  encodeF64(r + 1352, 300.0);
  encodeF64(r + 1384, 15.5);
  encodeF64(r + 1560, 1.25);
  encodeF64(r + 1568, -2.5);
  encodeF64(r + 1576, 0.1);
  encodeF64(r + 1784, 40.0);
  for (int f = 1; f <= figures; ++f) {
    std::uint8_t* fr = r + f * kRec;
    // All 37 slots are filled whatever the count says, so a reader that ignored the stored count
    // would return extra points.
    for (int i = 0; i < 37; ++i) {
      encodeF64(fr + 8 + 16 * i, f);
      encodeF64(fr + 16 + 16 * i, 10.0 * i);
    }
    encodeI32(fr + 1192, outlineCount);
    encodeI32(fr + 1196, holeCount);
    encodeF64(fr + 1776, 3.0);
  }
  return b;
}

TEST(SectionFile, NameHasAtLeastThreeDigits) {
  EXPECT_EQ(MakeSectionFileName("/z/MOST", 7), "/z/MOST.007");
  EXPECT_EQ(MakeSectionFileName("/z/MOST", 42), "/z/MOST.042");
  EXPECT_EQ(MakeSectionFileName("/z/MOST", 123), "/z/MOST.123");
  EXPECT_EQ(MakeSectionFileName("/z/MOST", 1000), "/z/MOST.1000");
}

TEST(SectionFile, ReadsTheFieldsAtTheirOffsets) {
  TempFolder dir;
  writeBytes(dir / "MOST.007", sectionBytes(2));
  auto data = readSectionFile(MakeSectionFileName(dir / "MOST", 7));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->figureCount, 2);
  EXPECT_EQ(data->page, 6);
  EXPECT_EQ(data->choice1, 4);
  EXPECT_EQ(data->choice3, 7);
  EXPECT_EQ(data->timberClasses[0], 3);
  // The same integer at 1220 feeds both choice3 and the third timber class, so the two are
  // expected to agree.
  EXPECT_EQ(data->timberClasses[2], 7);
  EXPECT_TRUE(data->predrilled[0]);
  EXPECT_FALSE(data->predrilled[1]);
  EXPECT_EQ(data->parameters[0], "120 mm");
  EXPECT_EQ(data->parameters[7], "ł 12");
  EXPECT_EQ(data->dimensions[0], 300.0);
  EXPECT_EQ(data->dimensions[4], 15.5);
  EXPECT_EQ(data->centroidX, 1.25);
  EXPECT_EQ(data->centroidY, -2.5);
  EXPECT_EQ(data->principalAngle, 0.1);
  EXPECT_EQ(data->fastenerSpacings[1], 40.0);
  ASSERT_EQ(data->figures.size(), 2u);
  ASSERT_EQ(data->figures[1].outline.size(), 5u);
  // Figure 2, point 4: x is the figure number 2 and y is 10 * 4 = 40.
  EXPECT_EQ(data->figures[1].outline[4], (SectionPoint{2, 40}));
  EXPECT_TRUE(data->figures[1].hole.empty());
  EXPECT_EQ(data->figures[0].torsionDivisor, 3.0);
  EXPECT_EQ(data->record.FigureCount, 2);
  EXPECT_EQ(data->record.Props.Dim[0], 300.0);
}

TEST(SectionFile, MissingFileIsNotFoundAndShortFileIsDamaged) {
  TempFolder dir;
  EXPECT_EQ(readSectionFile(dir / "MOST.001").kind(), StatusKind::NotFound);
  // A folder under the file's name is reported as not found, not as damaged.
  std::filesystem::create_directory(dir / "MOST.004");
  EXPECT_EQ(readSectionFile(dir / "MOST.004").kind(), StatusKind::NotFound);

  auto bytes = sectionBytes(2);
  // Each size is a prefix of one image of three records (header and two figures), so the only
  // thing wrong is the length.
  const struct {
    const char* name;
    std::size_t size;
  } cases[] = {
      {"MOST.002", kRec - 1},       // record 0 cut short
      {"MOST.003", 2 * kRec},       // record 0 counts two figures, the file holds one
      {"MOST.005", 3 * kRec - 8},   // the second figure cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(dir / c.name, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.size));
    const auto data = readSectionFile(dir / c.name);
    EXPECT_EQ(data.kind(), StatusKind::Damaged);
    // The message has to name the file, so that the user can tell which section is damaged.
    EXPECT_NE(data.message().find(c.name), std::string::npos) << data.message();
  }
}

TEST(SectionFile, ValuesThatAreNoFiniteNumbersMakeTheFileDamaged) {
  TempFolder dir;
  const struct {
    const char* name;
    // 1328 is where the section properties start inside record 0, so the second case hits 1328 +
    // 248 = 1576, the offset that sectionBytes fills with the angle 0.1.
    std::size_t offset;  // of the f64 made NaN
  } cases[] = {
      {"MOST.011", 1328 + 96},          // the area of record 0
      {"MOST.012", 1328 + 248},         // the principal angle
      {"MOST.013", kRec + 8 + 16 * 2},  // an outline point of the first figure
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = sectionBytes(1);
    encodeF64(bytes.data() + c.offset, std::numeric_limits<double>::quiet_NaN());
    writeBytes(dir / c.name, bytes);
    const auto data = readSectionFile(dir / c.name);
    EXPECT_EQ(data.kind(), StatusKind::Damaged);
    EXPECT_NE(data.message().find(c.name), std::string::npos) << data.message();
  }
  // A point beyond the stored count is never read, so it may hold anything.
  auto bytes = sectionBytes(1, 5);
  // Slot 30 lies inside the array of 37 but past the stored count of 5.
  encodeF64(bytes.data() + kRec + 8 + 16 * 30, std::numeric_limits<double>::infinity());
  writeBytes(dir / "MOST.014", bytes);
  EXPECT_TRUE(readSectionFile(dir / "MOST.014").isOk());
}

TEST(SectionFile, PointCountsAreClampedToTheContourArrays) {
  TempFolder dir;
  // 1000 is cut to the 37 slots of the array and -5 is raised to 0, which leaves the hole empty;
  // neither count makes the file damaged.
  writeBytes(dir / "A.001", sectionBytes(1, 1000, -5));
  auto data = readSectionFile(dir / "A.001");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->figures[0].outline.size(), 37u);
  EXPECT_EQ(data->figures[0].outline[36], (SectionPoint{1, 360}));
  EXPECT_TRUE(data->figures[0].hole.empty());
}

}  // namespace
}  // namespace tarvo
