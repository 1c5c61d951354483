// The section sketch of a stress read-out: its contours from the section
// file, its zero line, and what a missing or bad section file gives when
// the read-out is made.

#include <gtest/gtest.h>

#include <functional>

#include "jobfiles/bound_files.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/section_sketch.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using Points = std::vector<SectionPoint>;

// A rectangle 2b x 2h about its centroid under pure bending about its u
// axis: the stress is proportional to v.
const Points kCorners = {{-10, -20}, {10, -20}, {10, 20}, {-10, 20}};

TEST(SectionSketch, ZeroLineOfPureBendingRunsThroughTheCentroid) {
  const auto line = zeroLineCrossings(kCorners, {-30, -30, 30, 30});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->first, (SectionPoint{10, 0}));
  EXPECT_EQ(line->second, (SectionPoint{-10, 0}));
  // Stresses of one sign (a zero among them included) give no line.
  EXPECT_FALSE(zeroLineCrossings(kCorners, {5, 10, 20, 10}));
  EXPECT_FALSE(zeroLineCrossings(kCorners, {0, 10, 20, 10}));
  // A corner of stress exactly 0 is a crossing, and a second one ends it:
  // the diagonal.
  const auto diagonal = zeroLineCrossings(kCorners, {-5, 0, 5, 0});
  ASSERT_TRUE(diagonal);
  EXPECT_EQ(diagonal->first, kCorners[1]);
  EXPECT_EQ(diagonal->second, kCorners[3]);
}

SectionFileData fileOf(std::vector<Points> outlines, std::int32_t page = 1) {
  SectionFileData f;
  f.page = page;
  f.figureCount = static_cast<int>(outlines.size());
  for (Points& o : outlines) {
    SectionFigure figure;
    if (!o.empty()) o.push_back(o.front());
    figure.outline = std::move(o);
    f.figures.push_back(std::move(figure));
  }
  return f;
}

TEST(SectionSketch, ContoursOfTheFiguresInPrincipalAxes) {
  TSectionRec record;
  record.furtherConstants128 = {5, 10, 0};  // centroid y, z; angle
  const Points square = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  const SketchContours one = sectionSketchContours(fileOf({square}), record, 0);
  ASSERT_TRUE(one.error.empty());
  ASSERT_EQ(one.contours.size(), 1u);
  EXPECT_EQ(one.contours[0], (Points{{-5, -10}, {5, -10}, {5, 10}, {-5, 10}}));

  // A ribbed plate is drawn from its second figure only.
  const Points other = {{0, 0}, {1, 0}, {1, 1}};
  const SketchContours ribbed = sectionSketchContours(fileOf({other, square}, 7), record, 0);
  ASSERT_EQ(ribbed.contours.size(), 1u);
  EXPECT_EQ(ribbed.contours[0].size(), 4u);

  // A figure of two points is left out; with none left, or every point
  // the same, the description is bad.
  const SketchContours skipped = sectionSketchContours(fileOf({{{0, 0}, {1, 1}}, square}), record, 0);
  EXPECT_EQ(skipped.contours.size(), 1u);
  EXPECT_EQ(sectionSketchContours(fileOf({{{0, 0}, {1, 1}}}), record, 0).error, kBadSectionDescription);
  EXPECT_EQ(sectionSketchContours(fileOf({{{3, 3}, {3, 3}, {3, 3}}}), record, 0).error, kBadSectionDescription);
}

// The section file of section 1 of the job, record 0 and its figures.
void writeSectionFile(const std::filesystem::path& file, const std::vector<TSectionFileRec>& figures,
                      std::size_t cutTo = 0) {
  std::vector<std::uint8_t> bytes((figures.size() + 1) * TSectionFileRec::kSize);
  TSectionFileRec head;
  head.FigureCount = static_cast<std::uint8_t>(figures.size());
  head.Page = 1;
  head.encode(bytes.data());
  for (std::size_t f = 0; f < figures.size(); ++f) figures[f].encode(bytes.data() + (f + 1) * TSectionFileRec::kSize);
  if (cutTo) bytes.resize(cutTo);
  writeBytes(file, bytes);
}

TSectionFileRec figure(const Points& points, std::int32_t count) {
  TSectionFileRec r;
  for (std::size_t k = 0; k < points.size(); ++k) r.Outline[k] = points[k];
  r.OutlineCount = count;
  return r;
}

// A stress read-out with the section sketch on the computed portal, whose
// section file is missing, short, of one figure of two points, or counts
// 40 points: the message is given once when the read-out is made, and
// later preparations and paints say nothing.
TEST(SectionSketch, ABadSectionFileIsSaidOnceWhenTheReadoutIsMade) {
  const Points square = {{-10, -20}, {10, -20}, {10, 20}, {-10, 20}, {-10, -20}};
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
    std::string message;  // empty: a sketch is made
  };
  const Case cases[] = {
      {"missing", [](const auto&) {}, "Brak pliku z opisem przekroju: 1"},
      {"short", [&](const auto& f) { writeSectionFile(f, {figure(square, 5)}, TSectionFileRec::kSize + 100); },
       "Zły opis przekroju"},
      {"two points", [&](const auto& f) { writeSectionFile(f, {figure({{0, 0}, {5, 5}, {0, 0}}, 3)}); },
       "Zły opis przekroju"},
      {"forty points", [&](const auto& f) { writeSectionFile(f, {figure(square, 40)}); }, ""},
      {"good", [&](const auto& f) { writeSectionFile(f, {figure(square, 5)}); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
    c.write(MakeSectionFileName(dir / "RAMA", 1));
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
    ResultsState& s = run.state;
    ShowStressesMenu(s, run.context);
    ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
    const std::size_t before = run.ui.messages().size();
    s.options.fullMenu = true;
    s.later.readoutOptions.stresses.components[0] = true;
    s.later.readoutOptions.stresses.sectionOutline = true;
    s.pick.flag(PendingAction::StressReadout) = true;
    s.later.ReadoutPlaces = {{0, 1, 0.5, 0}, {0, 2, 0.5, 0}};
    PrepareReadouts(s, run.ui);
    const auto& messages = run.ui.messages();
    if (c.message.empty()) {
      EXPECT_EQ(messages.size(), before);
      EXPECT_EQ(s.later.readouts.marks.sections.size(), 2u);
      if (std::string(c.name) == "good") EXPECT_EQ(s.later.readouts.marks.sections[0].contours[0].size(), 4u);
    } else {
      ASSERT_EQ(messages.size(), before + 1);
      EXPECT_EQ(messages.back().title, kTitleError);
      EXPECT_EQ(messages.back().text, c.message);
      EXPECT_TRUE(s.later.readouts.marks.sections.empty());
    }
    // Another variant: the labels are made again, the message is not.
    s.variants.CurrentVariant[0] = 2;
    ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
    PrepareReadouts(s, run.ui);
    EXPECT_EQ(run.ui.messages().size(), before + (c.message.empty() ? 0 : 1));
  }
}

}  // namespace
}  // namespace tarvo::test
