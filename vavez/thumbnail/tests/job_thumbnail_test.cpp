#include "vavez/thumbnail/job_thumbnail.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QImage>
#include <QString>

#include "platform/widgets/bmp_writer.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using Kind = RecordingCanvas::Call::Kind;

TBarRec bar(int a, int b) {
  TBarRec r;
  r.firstNode = a;
  r.secondNode = b;
  return r;
}

using Corners = std::array<int, 4>;
Corners corners(const RecordingCanvas::Call& call) { return {call.x1, call.y1, call.x2, call.y2}; }

TSupportRec support(int node) {
  TSupportRec r;
  r.node = node;
  r.supportType = 1;
  return r;
}

// A portal frame 4 m wide and 3 m high in the XZ plane, supported at both
// feet. By hand: u = X, v = Z; s = min(130/4, 130/3) = 32.5; ox = (150 - 130)
// div 2 = 10; [97.5] = 98 (halves to even), oy = (150 - 98) div 2 + 6 = 32.
// Feet at (10, 118) and (140, 118), top corners at (10, 20) and (140, 20).
struct Portal {
  TJobHeaderRec header = newJobHeader(ModelKind::PlaneFrame);
  std::vector<TNodeRec> nodes = {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}};
  std::vector<TBarRec> bars = {bar(1, 2), bar(2, 3), bar(3, 4)};
  std::vector<TSupportRec> supports = {support(1), support(4), support(9)};
  Portal() {
    header.title = "Rama";
    header.nodeCount = 4;
    header.barCount = 3;
    header.supportCount = 3;
  }
};

TEST(JobThumbnail, PortalFrameReadBackFromTheBitmap) {
  ensureApplication();  // the title needs the font database
  test::TempFolder folder;
  const JobFiles job(folder.path(), "PORTAL");
  Portal portal;
  ASSERT_TRUE(job.typed(files::kPOD).rewrite(portal.supports));
  ASSERT_TRUE(WriteJobThumbnail(job, portal.header, portal.nodes, portal.bars, ThumbnailView::Standard));

  auto read = readBmp(folder / "PORTAL.BMP");
  ASSERT_TRUE(read) << read.message();
  QImage qt;
  ASSERT_TRUE(qt.load(QString::fromStdString((folder / "PORTAL.BMP").string()), "BMP"));
  for (const QImage& image : {*read, qt}) {
    ASSERT_EQ(image.size(), QSize(150, 150));
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    // The bars: both columns and the beam, end to end.
    for (int y = 20; y < 116; ++y) {
      EXPECT_EQ(image.pixel(10, y), black) << y;
      EXPECT_EQ(image.pixel(140, y), black) << y;
    }
    for (int x = 10; x <= 140; ++x) EXPECT_EQ(image.pixel(x, 20), black) << x;
    EXPECT_EQ(image.pixel(75, 19), white);
    EXPECT_EQ(image.pixel(75, 21), white);
    // A support square from (x - 2, y - 2) up to (x + 2, y + 2), the last
    // row and column excluded, at each foot; none for the support of node 9.
    int reds = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 150; ++x) reds += image.pixel(x, y) == red;
    EXPECT_EQ(reds, 2 * 16);
    for (int foot : {10, 140})
      for (int dy = -2; dy < 2; ++dy)
        for (int dx = -2; dx < 2; ++dx) EXPECT_EQ(image.pixel(foot + dx, 118 + dy), red) << foot << dx << dy;
    EXPECT_EQ(image.pixel(12, 118), white);
    EXPECT_EQ(image.pixel(7, 118), white);
    EXPECT_EQ(image.pixel(10, 120), white);
    // The title sits in the band below the model, around the middle.
    int titleLeft = 150, titleRight = -1;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 150; ++x)
        if (image.pixel(x, y) != white && image.pixel(x, y) != red && y > 120) {
          EXPECT_GE(y, 136);
          titleLeft = std::min(titleLeft, x);
          titleRight = std::max(titleRight, x);
        }
    ASSERT_GE(titleRight, 0);
    EXPECT_NEAR((titleLeft + titleRight) / 2.0, 75, 4);
  }
}

TEST(JobThumbnail, NoNodesNoPicture) {
  test::TempFolder folder;
  const JobFiles job(folder.path(), "PUSTE");
  const TJobHeaderRec header = newJobHeader(ModelKind::SpaceFrame);
  ASSERT_TRUE(WriteJobThumbnail(job, header, {}, {}, ThumbnailView::Standard));
  EXPECT_FALSE(std::filesystem::exists(folder / "PUSTE.BMP"));
}

TEST(JobThumbnail, PixelsOfDegenerateModels) {
  const Mat3 identity = Mat3::identity();
  // One node: both spans zero, scale 1e20 on zero differences; ox = 75,
  // oy = 75 + 6.
  EXPECT_EQ(thumbnailNodePixels(identity, {{3, 4, 5}}), (std::vector<ThumbnailPixel>{{75, 69}}));
  // All nodes on one vertical line: the scale is 130 / 2 from v alone;
  // ox = 75, oy = (150 - 130) div 2 + 6 = 16.
  EXPECT_EQ(thumbnailNodePixels(identity, {{1, 0, 0}, {1, 2, 0}, {1, 1, 0}}),
            (std::vector<ThumbnailPixel>{{75, 134}, {75, 4}, {75, 69}}));
}

TEST(JobThumbnail, StandardViewByModelKind) {
  TJobHeaderRec header = newJobHeader(ModelKind::SpaceFrame);
  const double c40 = std::cos(40 * std::numbers::pi / 180), s40 = std::sin(40 * std::numbers::pi / 180);
  const std::array<double, 6> axonometric = {c40, s40, 0, -s40 / 2, c40 / 2, std::sqrt(3.0) / 2};
  for (ModelKind kind : {ModelKind::SpaceTruss, ModelKind::SpaceFrame, ModelKind::Solid}) {
    header.modelKind = static_cast<std::uint8_t>(kind);
    const auto m = thumbnailViewMatrix(header, ThumbnailView::Standard);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(m.v[i], axonometric[i], 1e-12) << static_cast<int>(kind) << " " << i;
  }
  header.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneTruss);
  auto m = thumbnailViewMatrix(header, ThumbnailView::Standard);
  EXPECT_EQ((std::array<double, 6>{m.v[0], m.v[1], m.v[2], m.v[3], m.v[4], m.v[5]}),
            (std::array<double, 6>{1, 0, 0, 0, 0, 1}));
  header.modelKind = static_cast<std::uint8_t>(ModelKind::Grillage);
  EXPECT_EQ(thumbnailViewMatrix(header, ThumbnailView::Standard).v, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  header.viewMatrix = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  EXPECT_EQ(thumbnailViewMatrix(header, ThumbnailView::Current).v, header.viewMatrix);
}

TEST(JobThumbnail, DrawingCalls) {
  Portal portal;
  portal.bars[1].hide();
  portal.header.modelKind = static_cast<std::uint8_t>(ModelKind::Plate);  // kinds above 6: half side 1
  portal.header.viewMatrix = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  RecordingCanvas canvas;
  DrawJobThumbnail(canvas, portal.header, portal.nodes, portal.bars, portal.supports, ThumbnailView::Current);
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2u);  // the hidden beam is not drawn
  EXPECT_EQ(corners(lines[0]), (Corners{10, 118, 10, 20}));
  const auto squares = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(squares.size(), 2u);
  EXPECT_EQ(corners(squares[1]), (Corners{139, 117, 141, 119}));
  const auto texts = canvas.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Rama");
  EXPECT_EQ(texts[0].x1, 75 - 24 / 2);
  EXPECT_EQ(texts[0].y1, 136);
}

// 30 characters of 6 pixels are 180 pixels: cut to the 25 that fit in 150,
// whole characters only.
TEST(JobThumbnail, LongTitleIsCutFromTheEnd) {
  Portal portal;
  std::string title;
  for (int i = 0; i < 15; ++i) title += "Żu";
  portal.header.title = title;
  RecordingCanvas canvas;
  DrawJobThumbnail(canvas, portal.header, portal.nodes, portal.bars, {}, ThumbnailView::Standard);
  const auto text = canvas.callsOf(Kind::Text).at(0);
  EXPECT_EQ(QString::fromStdString(text.text).size(), 25);
  EXPECT_EQ(text.text, title.substr(0, 12 * 3 + 2));  // 12 "Żu" (3 bytes each) and one "Ż" (2)
  EXPECT_EQ(text.x1, 0);
  EXPECT_TRUE(canvas.callsOf(Kind::Rectangle).empty());
}

}  // namespace
}  // namespace tarvo
