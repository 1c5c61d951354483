// The whole picture of a computed moving-load cantilever: every item of the
// result menus drawn for every variant and for the envelope, and the
// influence lines of its displacements and bar forces drawn as charts. Run
// under the sanitizers, this walks every drawing path that meets forces
// standing between a bar's nodes.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "jobfiles/builder/job_builder.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/results/chart_data.h"
#include "postra/core/results/chart_titles.h"
#include "postra/core/state/result_modes.h"
#include "postra/picture/chart_picture.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/tests/picture_fixture.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr double kLength = 3, kStep = 0.5, kP = 10;
constexpr int kPositions = 6;  // the force at 0,5 .. 3 m, the tip last

QImage pictureOf(const ResultsState& state, bool chart) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageCanvas canvas(image);
  PictureOutput output;
  output.target = OutputTarget::Screen;
  ResultsDrawContext c = makeResultsDrawContext(canvas, state, output, nullptr, kWidth, kHeight);
  if (chart) PokazWykres(c, SetChartTitles(state), 2);
  else DrawResultsPicture(c);
  return image;
}

// A cantilever of 3 m in one bar, clamped at X = 0, a moving force of 10 kN
// stepped along it (one conditional scheme a position, one excluding the
// others) and a permanent scheme of 5 kN down at the tip.
void computeCantilever(const std::filesystem::path& folder) {
  JobBuilder b(folder, "WSPORNIK", ModelKind::PlaneFrame);
  steelOfEI10000(b);
  b.node(0, 0, 0);
  b.node(kLength, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  for (int k = 1; k <= kPositions; ++k) {
    TLoadSchemeRec s = schemeOf("Pozycja " + std::to_string(k), static_cast<std::uint8_t>(SchemeAttribute::Conditional));
    s.exclusionGroups[0] = 1;
    movingForceDown(b, b.scheme(s), kStep * k, kP);
  }
  b.nodalForce(b.scheme(schemeOf("Stałe", kPermanent)), 2, 0, 0, -5);
  SolveOptions options;
  options.checkEquilibrium = false;  // moving forces stay out of the load sums
  const SolvedJob solved = prepareAndSolve(b, options);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
}

TEST(MovingLoadPicture, EveryItemOfEveryVariantTheEnvelopeAndTheInfluenceLinesAreDrawn) {
  ensureApplication();
  TempFolder dir;
  computeCantilever(dir.path());
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "WSPORNIK.PRS").string())) << ::testing::PrintToString(run.texts());
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  using ShowMenu = void (*)(ResultsState&, ResultsContext&);
  const std::pair<ResultMenu, ShowMenu> menus[] = {{ResultMenu::Deflections, ShowDeflectionsMenu},
                                                   {ResultMenu::Forces, ShowForcesMenu},
                                                   {ResultMenu::Stresses, ShowStressesMenu},
                                                   {ResultMenu::Reactions, ShowReactionsMenu}};
  // Every item of every menu, each drawn; what an item opens (a dialog, a
  // list) is the window's and stays closed here.
  auto drawEveryItem = [&](const std::string& variant) {
    for (const auto& [menu, showMenu] : menus)
      for (const ResultMenuRow& row : resultMenuRows(menu)) {
        SCOPED_TRACE(variant + " / " + std::string(row.caption));
        showMenu(s, run.context);
        (void)resultItemClick(s, run.context, menu, row.id);
        const QImage image = pictureOf(s, false);
        EXPECT_GT(markedPixels(image, image.rect(), qRgb(255, 255, 255)), 0);
      }
  };
  const std::int32_t variants = s.JobHeader.schemeCount;
  ASSERT_EQ(variants, kPositions + 1);
  for (std::int32_t v = 1; v <= variants; ++v) {
    s.variants.CurrentVariant = {v, v};
    s.shown.clear();
    ASSERT_EQ(LoadVariantResults(s, run.context), VariantLoad::Loaded);
    drawEveryItem("variant " + std::to_string(v));
  }
  ASSERT_EQ(SwitchToEnvelope(s, run.context), VariantLoad::Loaded);
  drawEveryItem("envelope");

  // The influence lines over the positions, the permanent scheme added:
  // the tip's deflection and the clamp's end forces.
  auto& chart = s.later.chart;
  chart.InfluenceCaseKinds.assign(static_cast<std::size_t>(variants), InfluenceCaseKind::Moving);
  chart.InfluenceCaseKinds.back() = InfluenceCaseKind::Fixed;
  const std::int32_t clamp = s.model.calcNodeOf(1) + 1, tip = s.model.calcNodeOf(2) + 1;
  struct Line {
    int mode;
    std::int32_t node;
  };
  for (const Line line : {Line{kInfluenceDisplacements, tip}, Line{kInfluenceBarForces, clamp}}) {
    s.later.InfluenceLineMode = line.mode;
    s.later.InfluenceElement = s.model.calcBarOf(1) + 1;
    chart.InfluenceNode = line.node;
    for (int component = 1; component <= 6; ++component) {
      SCOPED_TRACE("influence line " + std::to_string(line.mode) + " component " + std::to_string(component));
      chart.ChartComponent = component;
      ASSERT_TRUE(ComputeInfluenceLine(s, run.ui)) << ::testing::PrintToString(run.texts());
      EXPECT_EQ(chart.ChartPoints.size(), static_cast<std::size_t>(kPositions));
      const QImage image = pictureOf(s, true);
      EXPECT_GT(markedPixels(image, image.rect(), qRgb(255, 255, 255)), 0);
    }
  }
  // The clamp's moment under the force at the tip: P L with the permanent
  // 5 kN L beside it.
  s.later.InfluenceLineMode = kInfluenceBarForces;
  chart.ChartComponent = 6;
  ASSERT_TRUE(ComputeInfluenceLine(s, run.ui));
  EXPECT_NEAR(std::fabs(chart.ChartPoints.back().value), (kP + 5) * kLength, 1e-6);
  EXPECT_TRUE(run.texts().empty()) << ::testing::PrintToString(run.texts());
}

}  // namespace
}  // namespace tarvo::test
