#include "common/picture/view_section_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/byte_codec.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using Points = std::vector<SectionPoint>;

struct Figure {
  Points outline;
  std::int32_t outlineCount;  // as stored
  Points hole;
};

// A section file of the given figures; record 0 holds the page kind,
// centroid and principal angle.
std::vector<std::uint8_t> sectionFile(const std::vector<Figure>& figures, std::int32_t page, double cx, double cy,
                                      double angle) {
  std::vector<std::uint8_t> bytes(kSectionFileRecordSize * (figures.size() + 1), 0);
  std::uint8_t* r = bytes.data();
  encodeU8(r, static_cast<std::uint8_t>(figures.size()));
  encodeI32(r + 1200, page);
  encodeF64(r + 1560, cx);
  encodeF64(r + 1568, cy);
  encodeF64(r + 1576, angle);
  for (std::size_t f = 0; f < figures.size(); ++f) {
    std::uint8_t* fr = r + kSectionFileRecordSize * (f + 1);
    for (std::size_t i = 0; i < figures[f].outline.size(); ++i) {
      encodeF64(fr + 8 + 16 * i, figures[f].outline[i].x);
      encodeF64(fr + 16 + 16 * i, figures[f].outline[i].y);
    }
    for (std::size_t i = 0; i < figures[f].hole.size(); ++i) {
      encodeF64(fr + 600 + 16 * i, figures[f].hole[i].x);
      encodeF64(fr + 608 + 16 * i, figures[f].hole[i].y);
    }
    encodeI32(fr + 1192, figures[f].outlineCount);
    encodeI32(fr + 1196, static_cast<std::int32_t>(figures[f].hole.size()));
  }
  return bytes;
}

const Points kRectangle{{0, 0}, {100, 0}, {100, 200}, {0, 200}, {0, 0}};  // closed: 5 stored points

TEST(ReadSectionContours, ClosedOutlineLosesItsRepeatedPointAndTurnsAboutTheCentroid) {
  test::TempFolder temp;
  test::writeBytes(temp.path() / "Job.042", sectionFile({{kRectangle, 5, {}}}, 1, 50, 100, 0));
  ScriptedUserInterface ui;
  auto read = ReadSectionContours(temp.path() / "Job", 42, 0, ui);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->contours.size(), 1u);
  EXPECT_EQ(read->contours[0].outline, (Points{{-50, -100}, {50, -100}, {50, 100}, {-50, 100}}));
  EXPECT_EQ(read->record0.FigureCount, 1);

  // A bar turned by a quarter: α = 90°, (x, y) → (y, −x).
  read = ReadSectionContours(temp.path() / "Job", 42, 1, ui);
  ASSERT_TRUE(read.has_value());
  EXPECT_NEAR(read->contours[0].outline[0].x, -100, 1e-12);
  EXPECT_NEAR(read->contours[0].outline[0].y, 50, 1e-12);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(ReadSectionContours, MissingOrShortFileIsReportedAsNoData) {
  test::TempFolder temp;
  ScriptedUserInterface ui;
  EXPECT_FALSE(ReadSectionContours(temp.path() / "Job", 7, 0, ui).has_value());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Brak pliku: Job.007");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zadaj na nowo przekrój");

  auto bytes = sectionFile({{kRectangle, 5, {}}, {kRectangle, 5, {}}}, 1, 0, 0, 0);
  bytes.resize(kSectionFileRecordSize * 2 + 100);  // the second figure cut short
  test::writeBytes(temp.path() / "Job.123", bytes);
  EXPECT_FALSE(ReadSectionContours(temp.path() / "Job", 123, 0, ui).has_value());
  EXPECT_EQ(ui.messages().size(), 2u);
}

TEST(ReadSectionContours, StoredCountsOutsideTheRecordAreClamped) {
  test::TempFolder temp;
  test::writeBytes(temp.path() / "Job.001",
                      sectionFile({{kRectangle, 5000, {}}, {kRectangle, -3, {}}}, 1, 0, 0, 0));
  ScriptedUserInterface ui;
  auto read = ReadSectionContours(temp.path() / "Job", 1, 0, ui);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->contours.size(), 2u);
  EXPECT_EQ(read->contours[0].outline.size(), 36u);  // 37 stored points less the closing one
  EXPECT_TRUE(read->contours[1].outline.empty());
}

TEST(SectionContoursOf, OpenOutlinePageAndCompositePage) {
  SectionFileData data;
  data.page = 6;
  data.figures.push_back({{{0, 0}, {1, 0}, {1, 1}}, {}, 0, 0});
  EXPECT_EQ(sectionContoursOf(data, 0)[0].outline.size(), 3u);  // no closing point to drop
  data.page = 7;
  data.figures.push_back({{{0, 0}, {2, 0}, {2, 2}, {0, 0}}, {{0.5, 0.5}}, 0, 0});
  const auto composite = sectionContoursOf(data, 0);
  ASSERT_EQ(composite.size(), 1u);  // only the second figure
  EXPECT_EQ(composite[0].outline.size(), 3u);
  EXPECT_EQ(composite[0].hole.size(), 1u);
}

TEST(FitSectionOutline, CentresTheOutlineWithTheYAxisUp) {
  // 100 x 200 mm around its centroid into 100 pixels: s = min(80/100, 80/200) = 0.4.
  const SectionContours contours{{{{-50, -100}, {50, -100}, {50, 100}, {-50, 100}}, {}}};
  const auto points = FitSectionOutline(contours, 100);
  ASSERT_EQ(points.size(), 5u);
  // Scaled: (0,0) (40,0) (40,80) (0,80); ox = 30, oy = 10; y turned: 100 - 10 - y.
  EXPECT_EQ(points[1], (ScreenPoint{30, 90}));
  EXPECT_EQ(points[2], (ScreenPoint{70, 90}));
  EXPECT_EQ(points[3], (ScreenPoint{70, 10}));
  EXPECT_EQ(points[0], (ScreenPoint{50, 50}));  // the centroid in the middle
}

TEST(FitSectionOutline, PointsOnOneVerticalLineTakeTheScaleFromTheHeight) {
  const SectionContours contours{{{{0, 0}, {0, 50}}, {}}};
  const auto points = FitSectionOutline(contours, 100);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].y - points[1].y, -80);  // 0.8 · 100 / 50 per mm over 50 mm
  EXPECT_TRUE(FitSectionOutline({}, 100).empty());
}

}  // namespace
}  // namespace tarvo
