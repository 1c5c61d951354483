// The frames of the animation on the portal whose screen points are set by
// hand: nodes at (100, 300), (100, 150), (300, 150), (300, 300) of a
// 400 x 400 paint box.

#include "postra/picture/animation.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/picture/tests/picture_fixture.h"

namespace tarvo::test {
namespace {

QImage frameOf(const ResultsState& s, const AnimationFrames& a) {
  QImage image(a.width, a.height, QImage::Format_RGB32);
  ImageCanvas canvas(image);
  drawAnimationFrame(s, a, canvas);
  return image;
}

int pixelsOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(Animation, FramesSwingThereAndBack) {
  AnimationFrames a;
  std::vector<int> seen;
  for (int k = 0; k < 34; ++k) {
    stepAnimation(a);
    seen.push_back(a.AnimationFrame);
  }
  std::vector<int> expected;
  for (int f = 1; f <= 17; ++f) expected.push_back(f);
  for (int f = 16; f >= 1; --f) expected.push_back(f);
  expected.push_back(2);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(kAnimationAmplitudes[1], 100);
  EXPECT_EQ(kAnimationAmplitudes[9], 0);
  EXPECT_EQ(kAnimationAmplitudes[17], -100);
}

// Without displacement the picture covers the model and 2 pixels more
// (203 x 153 from (100, 150)) and every frame is the same.
TEST(Animation, StillShapeGivesTheSameFrameEveryTick) {
  ensureApplication();
  ResultsState s = portalInMemory();
  s.picture.DisplacedScreenPoints = s.picture.view.NodeScreenPoints;
  AnimationFrames a = prepareAnimation(s, kPictureSize, kPictureSize);
  EXPECT_EQ(a.AnimationOrigin, (ScreenPoint{100, 150}));
  EXPECT_EQ(a.width, 203);
  EXPECT_EQ(a.height, 153);
  stepAnimation(a);
  const QImage first = frameOf(s, a);
  EXPECT_GT(pixelsOf(first, qRgb(0, 0, 128)), 500);  // the three bars in navy
  for (int k = 0; k < 20; ++k) {
    stepAnimation(a);
    EXPECT_EQ(frameOf(s, a), first) << a.AnimationFrame;
  }
}

// The top moves 20 pixels right: frame 1 shows it there, frame 17 at its
// mirror image 20 pixels left, frame 9 undeformed.
TEST(Animation, TopSwingsToItsMirrorImage) {
  ensureApplication();
  ResultsState s = portalInMemory();
  auto& moved = s.picture.DisplacedScreenPoints;
  moved = s.picture.view.NodeScreenPoints;
  moved[1].x += 20;
  moved[2].x += 20;
  AnimationFrames a = prepareAnimation(s, kPictureSize, kPictureSize);
  EXPECT_EQ(a.AnimationOrigin, (ScreenPoint{80, 150}));
  EXPECT_EQ(a.width, 243);
  const QRgb navy = qRgb(0, 0, 128);
  const std::pair<int, int> columnsAtTop[] = {{1, 120 - 80}, {9, 100 - 80}, {17, 80 - 80}};
  for (auto [frame, x] : columnsAtTop) {
    SCOPED_TRACE(frame);
    while (a.AnimationFrame != frame) stepAnimation(a);
    const QImage image = frameOf(s, a);
    EXPECT_EQ(image.pixel(x + 100, 0), navy);  // the beam, 200 pixels long
    EXPECT_EQ(image.pixel(x, 0), navy);
  }
}

// With "Ikony podpór" each support with a calculation node gets a square at
// its node; one whose node is not calculated gets none.
TEST(Animation, SupportSquaresOnlyAtCalculatedNodes) {
  ensureApplication();
  ResultsState s = portalInMemory();
  s.picture.DisplacedScreenPoints = s.picture.view.NodeScreenPoints;
  TSupportRec lost;
  lost.node = 9;
  s.model.Supports.push_back(lost);
  s.options.supportIcons = true;
  AnimationFrames a = prepareAnimation(s, kPictureSize, kPictureSize);
  EXPECT_EQ(a.AnimationSupports, (std::vector<std::int32_t>{1, 4, 0}));
  stepAnimation(a);
  const QImage image = frameOf(s, a);
  // Two 6 x 6 squares in red, less the pixels of the bars drawn before.
  const int red = pixelsOf(image, qRgb(255, 0, 0));
  EXPECT_GT(red, 2 * 20);
  EXPECT_LE(red, 2 * 36);
  EXPECT_EQ(image.pixel(0, 150), qRgb(255, 0, 0));  // node 1 at (100, 300)
}

// A deflection scale that throws the top far out of the window: the
// picture stays within the paint box and the bars are drawn up to its edge.
TEST(Animation, FarSwingIsCutToThePaintBox) {
  ensureApplication();
  ResultsState s = portalInMemory();
  auto& moved = s.picture.DisplacedScreenPoints;
  moved = s.picture.view.NodeScreenPoints;
  moved[1] = {1'000'000'000, -900'000'000};
  moved[2] = {1'000'000'200, -900'000'000};
  AnimationFrames a = prepareAnimation(s, kPictureSize, kPictureSize);
  EXPECT_EQ(a.AnimationOrigin, (ScreenPoint{0, 0}));
  EXPECT_EQ(a.width, kPictureSize);
  EXPECT_EQ(a.height, kPictureSize);
  for (int frame : {1, 9, 12}) {
    SCOPED_TRACE(frame);
    while (a.AnimationFrame != frame) stepAnimation(a);
    const QImage image = frameOf(s, a);
    // The columns leave their feet towards the edge of the picture.
    EXPECT_EQ(image.pixel(100, 300), qRgb(0, 0, 128));
    EXPECT_GT(pixelsOf(image, qRgb(0, 0, 128)), 100);
  }
}

}  // namespace
}  // namespace tarvo::test
