// The picture of computed jobs, drawn into images the way the screen and a
// picture file get it.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/picture/results_composition.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr int kWidth = 1000, kHeight = 800;

// Pixels of the rectangle whose colour is not `background`.
int marked(const QImage& image, QRect area, QRgb background) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != background) ++n;
  return n;
}

QImage picture(const ResultsState& state, OutputTarget target) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageCanvas canvas(image);
  PictureOutput output;
  output.target = target;
  output.date = "14.12.2026";
  ResultsDrawContext c = makeResultsDrawContext(canvas, state, output, nullptr, kWidth, kHeight);
  DrawResultsPicture(c);
  return image;
}

struct ComputedJob {
  const char* name;
  std::function<SolvedJob(const std::filesystem::path&)> solve;
  const char* file;
};

TEST(ComputedPicture, FramesAreDrawnAndTheTitleBlockOnlyOffTheScreen) {
  ensureApplication();
  const ComputedJob jobs[] = {{"portal", [](const auto& f) { return computedPortal(f); }, "RAMA.PRS"},
                              {"space frame", [](const auto& f) { return computedSpaceFrame(f); }, "PRZESTRZEN.PRS"}};
  for (const ComputedJob& job : jobs) {
    SCOPED_TRACE(job.name);
    TempFolder dir;
    const SolvedJob solved = job.solve(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / job.file).string()));
    ResultsState& s = run.state;
    s.options.supportIcons = true;
    s.drawing.checks.nodeNumbers = true;
    s.drawing.checks.barNumbers = true;

    const QImage screen = picture(s, OutputTarget::Screen);
    const QImage file = picture(s, OutputTarget::Bitmap);
    if (const char* folder = std::getenv("TARVO_PICTURE_PNG")) {
      screen.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-screen.png"));
      file.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-file.png"));
    }
    const QRgb white = qRgb(255, 255, 255);
    const QRect whole(0, 0, kWidth, kHeight);
    // The model, its numbers and symbols cover a good part of the picture.
    EXPECT_GT(marked(screen, whole, white), 1000);
    EXPECT_GT(marked(file, whole, white), 1000);
    // The frame: the edge of the picture file is in the model colour (navy),
    // the screen's is background.
    EXPECT_EQ(file.pixel(kWidth / 2, 0), qRgb(0, 0, 128));
    EXPECT_EQ(file.pixel(0, kHeight / 2), qRgb(0, 0, 128));
    EXPECT_EQ(screen.pixel(kWidth / 2, 0), white);
    EXPECT_EQ(screen.pixel(0, kHeight / 2), white);
    // The title block: the variant at the top right, the job at the bottom
    // left; the screen leaves both places empty.
    const QRect variant(kWidth - 300, 2, 298, 20), jobLine(2, kHeight - 30, 300, 28);
    EXPECT_GT(marked(file, variant, white), 20);
    EXPECT_GT(marked(file, jobLine, white), 20);
    EXPECT_EQ(marked(screen, variant, white), 0);
    EXPECT_EQ(marked(screen, jobLine, white), 0);
  }
}

}  // namespace
}  // namespace tarvo::test
