// The read-outs and the reaction layer on the picture: reactions as arrows
// with their numbers, the read-out boxes and their sum, the section box
// kept inside the picture, and the whole picture of computed frames with
// read-outs drawn into images.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

#include "jobfiles/section_file.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/readout_layers.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/section_box.h"
#include "postra/picture/title_block.h"
#include "postra/picture/value_label.h"
#include "postra/picture/tests/picture_fixture.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

std::string num(const ResultsState& s, double v) {
  const NumberFormat f = resultsNumberFormat(s);
  return FormatResultValue(f.decimals, v, f);
}

TEST(ReactionLayer, AllReactionsZeroShowOnlyTheMessage) {
  ResultsState s = portalInMemory();
  s.modes.ReactionMode = true;
  s.model.ReactionComponentMask = {1, 1, 1, 0, 0, 0};
  for (std::int32_t node : {1, 4}) {
    TReactionRec r;
    r.node = node;
    s.shown.ShownReactions.push_back(r);
  }
  s.maxima.rangeMin = s.maxima.rangeMax = 0;
  s.dialogs.WholeRange = true;
  const RecordingCanvas canvas = drawnBy(s, DrawReactionLayer);
  EXPECT_EQ(textsOf(canvas), std::vector<std::string>{std::string(kZeroValues)});
}

TEST(ReactionLayer, ASimplySupportedBeamCarriesHalfTheForceAtEachSupport) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedSimpleBeam(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  ShowReactionsMenu(s, run.context);
  ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
  s.resultMenus.item(ResultMenu::Reactions, ModeItem::Liczby).checked = true;
  s.options.maxPlaces = false;
  // The numbers of both supports: RZ = F/2 upwards (X carries nothing).
  const RecordingCanvas layer = drawnBy(s, DrawReactionLayer);
  const auto texts = textsOf(layer);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), num(s, 5)), 2);

  // The read-out of both supports: a box each and the sum below the title.
  s.options.fullMenu = true;
  s.later.readoutOptions.reactions.components = {false, false, true, false, false, false};
  s.pick.flag(PendingAction::ReactionReadout) = true;
  s.later.ReadoutPlaces = {{s.model.NodeIndexOfNumber[1], 0, 0, 0}, {s.model.NodeIndexOfNumber[3], 0, 0, 0}};
  PrepareReadouts(s, run.ui);
  // The picture the run was started for.
  RecordingCanvas canvas;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, {}, nullptr, 1000, 800);
  DrawResultsPicture(c);
  const auto all = textsOf(canvas);
  EXPECT_EQ(std::count(all.begin(), all.end(), "RZ=" + num(s, 5) + "kN"), 2);
  EXPECT_TRUE(hasText(canvas, "Suma odczytanych: RZ=" + num(s, 10) + "kN"));
  // The title sums what the layer drew: both supports, F upwards.
  const auto titled = [&](const RecordingCanvas& drawn, const std::string& part) {
    const auto texts = textsOf(drawn);
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.rfind("Suma", 0) == 0 && t.find(part) != std::string::npos;
    });
  };
  EXPECT_TRUE(titled(canvas, "Z=" + num(s, 10) + "kN"));
  // A shown range that leaves every reaction out sums none of them.
  s.maxima.rangeMin = s.maxima.rangeMax = 0;
  s.dialogs.WholeRange = true;
  RecordingCanvas empty;
  ResultsDrawContext e = makeResultsDrawContext(empty, s, {}, nullptr, 1000, 800);
  DrawResultsPicture(e);
  EXPECT_TRUE(hasText(empty, std::string(kZeroValues)));
  EXPECT_TRUE(titled(empty, "Z=" + num(s, 0) + "kN"));
}

// "Liczby" chosen from the menu of a plane frame, a beam of 4 m in XZ on a
// pin and a roller with F = 12 kN down 1 m from the pin: the vertical
// reactions F·3/4 = 9 kN and F/4 = 3 kN stand at their supports, and the
// title sums them to the load.
TEST(ReactionLayer, NumbersOfAPlaneFrameAreItsVerticalReactions) {
  ensureApplication();
  TempFolder dir;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("Belka", 50, 5000);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  b.node(4, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
  b.nodalForce(b.scheme("F"), 2, 0, 0, -12);
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  ShowReactionsMenu(s, run.context);
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::Reakcje));
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::Liczby));
  EXPECT_TRUE(ticked(s, ResultMenu::Reactions, ModeItem::RZ));
  EXPECT_EQ(s.model.ReactionComponentMask, (std::array<std::uint8_t, 6>{0, 0, 1, 0, 0, 0}));
  RecordingCanvas canvas;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, {}, nullptr, 1000, 800);
  DrawResultsPicture(c);
  const auto texts = canvas.callsOf(RecordingCanvas::Call::Kind::Text);
  // Each number beside its own support, nearer to it than to the other.
  const std::pair<int, double> supports[] = {{1, 9.0}, {3, 3.0}};
  for (const auto& [node, value] : supports) {
    SCOPED_TRACE(node);
    const ScreenPoint at = s.picture.view.NodeScreenPoints[static_cast<std::size_t>(s.model.calcNodeOf(node))];
    const ScreenPoint other =
        s.picture.view.NodeScreenPoints[static_cast<std::size_t>(s.model.calcNodeOf(node == 1 ? 3 : 1))];
    const auto label = std::find_if(texts.begin(), texts.end(),
                                    [&](const RecordingCanvas::Call& t) { return t.text == num(s, value); });
    ASSERT_NE(label, texts.end()) << ::testing::PrintToString(textsOf(canvas));
    EXPECT_LT(std::abs(label->x1 - at.x), std::abs(label->x1 - other.x));
  }
  const auto all = textsOf(canvas);
  EXPECT_NE(std::find(all.begin(), all.end(), "Suma: Z=" + num(s, 12) + "kN"), all.end());
}

// A read-out at a support near the picture's bottom right corner turns its
// box away from the axes triad drawn there.
TEST(ReadoutLabels, KeepOffTheAxesTriad) {
  ResultsState s = portalInMemory();
  const RecordingCanvas probe = drawnBy(s, DrawAxesTriad);
  RecordingCanvas sized;
  const ResultsDrawContext c = contextOn(sized, s);
  const ScreenRect triad = axesTriadBox(c);
  // Node 4 just left of and above the triad: a box right of and below it
  // would cover the triad.
  s.picture.view.NodeScreenPoints[3] = {triad.left - 8, triad.top - 4};
  s.later.ReadoutPlaces = {{4, 0, 0, 0}};
  s.later.readouts.marks.labels = {{{AnchorKind::Node, 3, 0, false}, {"RZ=12,5kN", "RX=3,0kN"}, false, true, true}};
  const RecordingCanvas canvas = drawnBy(s, DrawReactionReadouts);
  const auto boxes = canvas.callsOf(RecordingCanvas::Call::Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  const QRect box(QPoint(boxes[0].x1, boxes[0].y1), QPoint(boxes[0].x2, boxes[0].y2));
  EXPECT_FALSE(box.intersects(QRect(QPoint(triad.left, triad.top), QPoint(triad.right, triad.bottom))));
  // Every arrow of the triad lies in its box.
  for (const auto& line : probe.callsOf(RecordingCanvas::Call::Kind::Line))
    for (const QPoint p : {QPoint(line.x1, line.y1), QPoint(line.x2, line.y2)})
      EXPECT_TRUE(QRect(QPoint(triad.left, triad.top), QPoint(triad.right, triad.bottom)).contains(p));
}

// A cantilever of 1 m in XZ pulled by 1000 kN along it and loaded by
// 100 kN across: its clamp takes RX = 1000 kN, RZ = 100 kN and a moment of
// 100 kNm, a tenth of the largest value, so its turning arrow is small; the
// value label stands clear above the arrow, not across it.
TEST(ReactionLayer, ASmallClampMomentsLabelStandsClearOfItsArrow) {
  ensureApplication();
  TempFolder dir;
  JobBuilder b(dir.path(), "WSPORNIK", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.header().viewProjection = 2;
  b.material();
  b.section("Belka", 50, 5000);
  b.bar(b.node(0, 0, 0), b.node(1, 0, 0));
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("P"), 2, 1000, 0, -100);
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "WSPORNIK.PRS").string()));
  ResultsState& s = run.state;
  ShowReactionsMenu(s, run.context);
  ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
  s.resultMenus.item(ResultMenu::Reactions, ModeItem::Liczby).checked = true;
  s.options.reactionForces = s.options.reactionMoments = true;
  s.options.maxPlaces = false;
  const RecordingCanvas layer = drawnBy(s, DrawReactionLayer);
  const auto arcs = layer.callsOf(RecordingCanvas::Call::Kind::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  const int arcTop = std::min(arcs[0].y1, arcs[0].y2);
  const auto texts = layer.callsOf(RecordingCanvas::Call::Kind::Text);
  const auto label = std::find_if(texts.begin(), texts.end(),
                                  [](const RecordingCanvas::Call& t) { return t.text.find('/') != std::string::npos; });
  ASSERT_NE(label, texts.end());
  EXPECT_LE(label->y1 + layer.textHeight(label->text), arcTop) << label->text;
}

TEST(SectionBox, ABoxNearTheEdgeStaysInsideThePicture) {
  ResultsState s = portalInMemory();
  RecordingCanvas canvas;
  ResultsDrawContext c = contextOn(canvas, s);
  const int t = sectionBoxHalfSide(c);
  for (const ScreenPoint p : {ScreenPoint{2, 2}, ScreenPoint{398, 2}, ScreenPoint{2, 398}, ScreenPoint{398, 398}}) {
    for (const bool above : {false, true})
      for (const bool left : {false, true}) {
        SectionSketch sketch;
        sketch.above = above, sketch.left = left;
        const ScreenPoint centre = sectionBoxCentre(c, sketch, p.x, p.y);
        EXPECT_GE(centre.x - t, 0);
        EXPECT_LE(centre.x + t, kPictureSize);
        EXPECT_GE(centre.y - t, 0);
        EXPECT_LE(centre.y + t, kPictureSize);
      }
  }
  // Away from the edges the first sketch goes above and to the right.
  SectionSketch sketch;
  sketch.above = true;
  EXPECT_EQ(sectionBoxCentre(c, sketch, 200, 200), (ScreenPoint{272, 128}));
}

// Force read-outs with zero places and stress read-outs with section
// sketches on the computed plane and space frames, drawn into images (saved
// as PNG files when TARVO_PICTURE_PNG names a folder).
TEST(ReadoutPicture, ComputedFramesShowTheirReadouts) {
  ensureApplication();
  struct Job {
    const char* name;
    std::function<SolvedJob(const std::filesystem::path&)> solve;
    const char* file;
  };
  const Job jobs[] = {{"portal", [](const auto& f) { return computedPortal(f); }, "RAMA"},
                      {"space frame", [](const auto& f) { return computedSpaceFrame(f); }, "PRZESTRZEN"}};
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    TempFolder dir;
    ASSERT_EQ(job.solve(dir.path()).outcome.end, RunEnd::Computed);
    // A rectangle 100 x 200 mm as the section's file.
    {
      std::vector<std::uint8_t> bytes(2 * TSectionFileRec::kSize);
      TSectionFileRec head, figure;
      head.FigureCount = 1;
      const SectionPoint corners[] = {{-50, -100}, {50, -100}, {50, 100}, {-50, 100}, {-50, -100}};
      for (std::size_t k = 0; k < 5; ++k) figure.Outline[k] = corners[k];
      figure.OutlineCount = 5;
      head.encode(bytes.data());
      figure.encode(bytes.data() + TSectionFileRec::kSize);
      writeBytes(MakeSectionFileName(dir / job.file, 1), bytes);
    }
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / (std::string(job.file) + ".PRS")).string()));
    ResultsState& s = run.state;
    s.options.fullMenu = true;
    s.drawing.checks.barNumbers = true;
    constexpr int kWidth = 1000, kHeight = 800;
    auto draw = [&](const char* what) {
      PrepareReadouts(s, run.ui);
      QImage image(kWidth, kHeight, QImage::Format_RGB32);
      image.fill(Qt::white);
      ImageCanvas canvas(image);
      PictureOutput output;
      ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, kWidth, kHeight);
      DrawResultsPicture(c);
      if (const char* folder = std::getenv("TARVO_PICTURE_PNG"))
        image.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-" + what + ".png"));
      return image;
    };
    auto aquaPixels = [](const QImage& image) {
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(0, 255, 255);
      return n;
    };

    ShowForcesMenu(s, run.context);
    ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
    s.later.readoutOptions.forces.components = {true, false, false, false, false, true};
    s.later.readoutOptions.forces.mode = 2;
    s.pick.flag(PendingAction::ForceReadout) = true;
    s.later.ReadoutPlaces = {{2, 1, 0, 0}, {0, 2, 0.5, 0}};
    const QImage forces = draw("forces");
    EXPECT_GT(aquaPixels(forces), 500);  // two label boxes

    ShowStressesMenu(s, run.context);
    ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
    s.later.readoutOptions.stresses.components[0] = true;
    s.later.readoutOptions.stresses.sectionOutline = true;
    s.pick.flag(PendingAction::StressReadout) = true;
    s.later.ReadoutPlaces = {{0, 1, 0.5, 0}};
    const QImage stresses = draw("stresses");
    EXPECT_TRUE(run.ui.messages().empty() || run.texts().back().find("przekroju") == std::string::npos);
    ASSERT_EQ(s.later.readouts.marks.sections.size(), 1u);
    EXPECT_GT(aquaPixels(stresses), 100 * 100);  // the section box, 120 pixels a side
  }
}

}  // namespace
}  // namespace tarvo::test
