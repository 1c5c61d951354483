// The picture of computed jobs, drawn into images the way the screen and a
// picture file get it.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/widgets/canvas.h"
#include "jobfiles/builder/job_builder.h"
#include "postra/core/readouts/readout_labels.h"
#include "platform/core/file_system.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/state/result_modes.h"
#include "tests/support/postra/mode_items.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/tests/picture_fixture.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// Solves small jobs into a temporary folder, opens their results through ResultsRun and draws the
// loaded state with DrawResultsPicture. What comes out is judged in two ways: by counting
// non-white pixels of a QImage, or by reading the texts a RecordingCanvas collected. The order is
// fixed: solve, start the run, choose a mode through the menus, then draw. Choosing changes the
// run's state, while picture() takes it as const, so one state can be drawn for several targets.
// With TARVO_PICTURE_PNG naming a folder, the images are also saved there to be looked at.
constexpr int kWidth = 1000, kHeight = 800;

QImage picture(const ResultsState& state, OutputTarget target) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels. The white fill is the background that every markedPixels
  // count is measured against.
  image.fill(Qt::white);
  ImageCanvas canvas(image);
  PictureOutput output;
  output.target = target;
  output.date = "14.12.2026";
  ResultsDrawContext c = makeResultsDrawContext(canvas, state, output, nullptr, kWidth, kHeight);
  DrawResultsPicture(c);
  return image;
}

// One job to solve and reopen: solve writes into the folder it is given, and file is the results
// file then opened from that same folder, so the two must agree.
struct ComputedJob {
  const char* name;
  std::function<SolvedJob(const std::filesystem::path&)> solve;
  const char* file;
};

const ComputedJob kJobs[] = {{"portal", [](const auto& f) { return computedPortal(f); }, "RAMA.PRS"},
                             {"space frame", [](const auto& f) { return computedSpaceFrame(f); }, "PRZESTRZEN.PRS"}};

TEST(ComputedPicture, FramesAreDrawnAndTheTitleBlockOnlyOffTheScreen) {
  // Qt needs an application object before it can draw text, even into an image.
  ensureApplication();
  for (const ComputedJob& job : kJobs) {
    SCOPED_TRACE(job.name);
    // A new folder for each job. It is declared before the run, so it is destroyed after the run
    // that reads from it.
    TempFolder dir;
    const SolvedJob solved = job.solve(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / job.file).string()));
    ResultsState& s = run.state;
    s.options.supportIcons = true;
    s.drawing.checks.nodeNumbers = true;
    s.drawing.checks.barNumbers = true;

    // Both images come from the same unchanged state, so they can differ only through the output
    // target.
    const QImage screen = picture(s, OutputTarget::Screen);
    const QImage file = picture(s, OutputTarget::Bitmap);
    if (const char* folder = std::getenv("TARVO_PICTURE_PNG")) {
      screen.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-screen.png"));
      file.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-file.png"));
    }
    const QRgb white = qRgb(255, 255, 255);
    const QRect whole(0, 0, kWidth, kHeight);
    // The model, its numbers and symbols cover a good part of the picture.
    EXPECT_GT(markedPixels(screen, whole, white), 1000);
    EXPECT_GT(markedPixels(file, whole, white), 1000);
    // The frame: the edge of the picture file is in the model colour (navy),
    // the screen's is background.
    EXPECT_EQ(file.pixel(kWidth / 2, 0), qRgb(0, 0, 128));
    EXPECT_EQ(file.pixel(0, kHeight / 2), qRgb(0, 0, 128));
    EXPECT_EQ(screen.pixel(kWidth / 2, 0), white);
    EXPECT_EQ(screen.pixel(0, kHeight / 2), white);
    // The title block: the variant at the top right, the job at the bottom
    // left; the screen leaves both places empty.
    const QRect variant(kWidth - 300, 2, 298, 20), jobLine(2, kHeight - 30, 300, 28);
    // Both places stay clear of the outermost pixels, so the frame's edge is not counted: the
    // variant covers x 700 to 997 and y 2 to 21, the job line x 2 to 301 and y 770 to 797.
    EXPECT_GT(markedPixels(file, variant, white), 20);
    EXPECT_GT(markedPixels(file, jobLine, white), 20);
    // Exactly zero, so this also fails if the model or its numbers reach into these corners on the
    // screen.
    EXPECT_EQ(markedPixels(screen, variant, white), 0);
    EXPECT_EQ(markedPixels(screen, jobLine, white), 0);
  }
}

// Counts every look at the files of the job: a repaint draws from memory.
class CountingFileSystem final : public FileSystem {
 public:
  int looks = 0;
  // Only the opening counts, not later reads through the returned file. A file opened before the
  // counter was put in place would go unnoticed.
  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    ++looks;
    return base_.open(path, mode);
  }
  // The comma operator counts first and then returns the forwarded answer, so a call that fails is
  // counted too.
  bool isFile(const std::filesystem::path& path) override { return ++looks, base_.isFile(path); }
  bool isFolder(const std::filesystem::path& path) override { return ++looks, base_.isFolder(path); }
  Result<std::uint64_t> fileSize(const std::filesystem::path& path) override { return ++looks, base_.fileSize(path); }
  Result<FileStamp> stamp(const std::filesystem::path& path) override { return ++looks, base_.stamp(path); }
  Result<EntryInfo> entry(const std::filesystem::path& path) override { return ++looks, base_.entry(path); }
  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ++looks, base_.rename(from, to);
  }
  Status remove(const std::filesystem::path& path) override { return ++looks, base_.remove(path); }
  Status removeAll(const std::filesystem::path& path) override { return ++looks, base_.removeAll(path); }
  Status createFolders(const std::filesystem::path& path) override { return ++looks, base_.createFolders(path); }
  Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& folder) override {
    return ++looks, base_.list(folder);
  }
  bool canWriteIn(const std::filesystem::path& path) override { return ++looks, base_.canWriteIn(path); }
  Result<std::uint64_t> freeSpace(const std::filesystem::path& folder) override { return ++looks, base_.freeSpace(folder); }

 private:
  FileSystem& base_ = posixFileSystem();
};

// Each result mode of a variant and of the envelope on the plane and the
// space frame: the picture shows its layer (more than the bare outline),
// and drawing it looks at no file.
TEST(ComputedPicture, EveryModeDrawsItsLayerFromMemory) {
  ensureApplication();
  for (const ComputedJob& job : kJobs) {
    SCOPED_TRACE(job.name);
    TempFolder dir;
    // The returned SolvedJob is dropped once its outcome is checked; the run below works from the
    // files left in the folder.
    ASSERT_EQ(job.solve(dir.path()).outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / job.file).string()));
    ResultsState& s = run.state;
    s.options.maxPlaces = true;
    const bool space = s.JobHeader.kind() == ModelKind::SpaceFrame;
    struct Mode {
      const char* name;
      std::function<void()> choose;
    };
    // ASSERT_TRUE returns from this lambda only. A failed click is recorded as a failure, but the
    // calling mode carries on.
    auto click = [&](ResultMenu menu, const char* item) {
      ASSERT_TRUE(resultItemClick(s, run.context, menu, modeItem(menu, item)));
    };
    // The order matters: "moment-map" opens no menu itself and relies on "moments" having just
    // shown the forces and picked a component.
    const Mode modes[] = {
        {"deformed",
         [&] {
           ShowDeflectionsMenu(s, run.context);
           click(ResultMenu::Deflections, "Widok");
         }},
        {"moments",
         [&] {
           ShowForcesMenu(s, run.context);
           click(ResultMenu::Forces, space ? "My" : "Mg");
         }},
        {"moment-map", [&] { click(ResultMenu::Forces, "Rozkład kolorowy"); }},
        {"stresses",
         [&] {
           ShowStressesMenu(s, run.context);
           click(ResultMenu::Stresses, "Normalne (+)");
         }},
    };
    const QRgb white = qRgb(255, 255, 255);
    const QRect whole(0, 0, kWidth, kHeight);
    // The variant goes first because the switch to the envelope is not undone within the loop.
    for (const bool envelope : {false, true}) {
      if (envelope) {
        ASSERT_EQ(SwitchToEnvelope(s, run.context), VariantLoad::Loaded);
      }
      for (const Mode& mode : modes) {
        SCOPED_TRACE(std::string(mode.name) + (envelope ? " envelope" : " variant"));
        // Choosing a mode may read files, so it happens before the counting file system is put in
        // place.
        mode.choose();
        ASSERT_TRUE(s.diagram.blocks > 0 || s.modes.DeflectionMode);
        // The envelope's deflected shape has its maxima and its minima.
        if (s.modes.DeflectionMode) {
          // With n calculation nodes the variant has n displaced points and the envelope 2n.
          EXPECT_EQ(s.picture.DisplacedScreenPoints.size(), (envelope ? 2 : 1) * s.model.CalcNodes.size());
        }
        CountingFileSystem files;
        QImage image;
        {
          // In force for the drawing alone; the braces end it before the next mode is chosen.
          ScopedFileSystem use(files);
          image = picture(s, OutputTarget::Screen);
        }
        EXPECT_EQ(files.looks, 0);
        const int marks = markedPixels(image, whole, white);
        EXPECT_GT(marks, 500);
        if (const char* folder = std::getenv("TARVO_PICTURE_PNG"))
          image.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-" + mode.name +
                                            (envelope ? "-envelope" : "") + ".png"));
        if (std::string(mode.name) == "moment-map") {
          // On paper the legend goes to the lower left corner.
          const QImage file = picture(s, OutputTarget::Bitmap);
          if (const char* folder = std::getenv("TARVO_PICTURE_PNG"))
            file.save(QString::fromStdString(std::string(folder) + "/" + job.name + "-moment-map-file" +
                                             (envelope ? "-envelope" : "") + ".png"));
          // The legend is looked for in x 2 to 41 and y 580 to 729, where at least 201 of the 6000
          // pixels must be marked.
          EXPECT_GT(markedPixels(file, QRect(2, kHeight - 220, 40, 150), white), 200);
          // Back from the colour map to ordinates, so the map does not carry over into the
          // stresses or the envelope's pass.
          click(ResultMenu::Forces, "Wykresy rzędnych");
        }
      }
    }
  }
}

// A stiff beam of three bars on Winkler subsoil 1 m wide under q = 10
// kN/m settles evenly: the subsoil presses 10 kPa under every node. The
// subgrade read-out at two nodes writes one label at each, the same on the
// screen and in a picture file.
TEST(ComputedPicture, SubgradeReadoutLabelsOnABeamOnWinklerSubsoil) {
  ensureApplication();
  TempFolder dir;
  JobBuilder b(dir.path(), "LAWA", ModelKind::PlaneFrame);
  b.material();
  b.section("Ława", 10000, 1e9);
  // Four nodes at x = 0, 2, 4 and 6, joined by three bars of 2 m.
  for (int i = 0; i <= 3; ++i) b.node(2 * i, 0, 0);
  for (int i = 1; i <= 3; ++i) b.bar(i, i + 1);
  // Only the first of the six components is held, which leaves the vertical load to the subsoil.
  b.rigidSupport(1, {1, 0, 0, 0, 0, 0});
  TSubsoilTypeRec soil;
  soil.description = "Winkler";
  soil.bedding = 10;
  b.append("TGR", soil);
  for (int bar = 1; bar <= 3; ++bar) {
    TSubsoilElementRec e;
    e.bar = bar;
    e.subsoilType = 1;
    b.append("EGR", e);
  }
  b.header().subsoilKind = 3;
  const int scheme = b.scheme("q");
  const int q = b.lineLoadType("q", 0, 0, -10);
  // All three bars are loaded: 10 kN/m over 6 m is 60 kN, and spread over 6 m by 1 m that gives
  // the expected 10 kPa.
  for (int bar = 1; bar <= 3; ++bar) b.barLineLoad(scheme, bar, q);
  SolveOptions options;
  options.checkEquilibrium = false;  // the subsoil, not a support, holds the load
  const SolvedJob solved = prepareAndSolve(b, options);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "LAWA.PRS").string()));
  ResultsState& s = run.state;
  ShowSubgradeMenu(s, run.context);
  ASSERT_TRUE(s.modes.SubgradeMode);
  // A place holds the node's index in the model, not its number, hence the lookup for nodes 2 and
  // 3.
  for (std::int32_t n : {2, 3}) s.later.ReadoutPlaces.push_back({s.model.NodeIndexOfNumber[static_cast<std::size_t>(n)], 0, 0, 0});
  s.pick.flag(PendingAction::SubgradeReadout) = true;
  // Runs after the places and the flag are set and before any drawing; one preparation serves both
  // targets.
  PrepareReadouts(s, run.ui);
  for (OutputTarget target : {OutputTarget::Screen, OutputTarget::Bitmap}) {
    SCOPED_TRACE(static_cast<int>(target));
    // A new canvas for each target, otherwise the second pass would also find the first one's
    // labels.
    RecordingCanvas canvas;
    PictureOutput output;
    output.target = target;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, kWidth, kHeight);
    DrawResultsPicture(c);
    std::vector<std::string> labels;
    // Labels are recognised by their unit. The length test comes first because size() - 4 would
    // wrap around on a shorter text and make substr throw.
    for (const auto& call : canvas.callsOf(RecordingCanvas::Call::Kind::Text))
      if (call.text.size() > 4 && call.text.substr(call.text.size() - 4) == " kPa") labels.push_back(call.text);
    ASSERT_EQ(labels.size(), 2u) << ::testing::PrintToString(labels);
    for (const std::string& label : labels) {
      // The four characters of the unit are cut off before the conversion; std::stod throws if no
      // number is left in front.
      const double value = std::stod(label.substr(0, label.size() - 4));
      // Only the size of the pressure is compared, to within 0.01, so the sign may be either.
      EXPECT_NEAR(std::fabs(value), 10, 1e-2) << label;
    }
  }
  if (const char* folder = std::getenv("TARVO_PICTURE_PNG"))
    picture(s, OutputTarget::Bitmap).save(QString::fromStdString(std::string(folder) + "/subgrade-readout.png"));
}

}  // namespace
}  // namespace tarvo::test
