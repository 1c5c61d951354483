// Sections drawn along bars and the flat outline of the section on view.

#include "vavez/window/drawing/section_outlines.h"

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using Points = std::vector<QPoint>;

// A section file of one figure with its outline closed by a repeated first
// point; record 0 puts the centroid at the origin with no principal turn.
std::vector<std::uint8_t> sectionFileBytes(const std::vector<SectionPoint>& outline) {
  std::vector<std::uint8_t> bytes(2 * kSectionFileRecordSize, 0);
  encodeU8(bytes.data(), 1);
  std::uint8_t* figure = bytes.data() + kSectionFileRecordSize;
  std::vector<SectionPoint> closed = outline;
  closed.push_back(outline.front());
  for (std::size_t i = 0; i < closed.size(); ++i) {
    encodeF64(figure + 8 + 16 * i, closed[i].x);
    encodeF64(figure + 16 + 16 * i, closed[i].y);
  }
  encodeI32(figure + 1192, static_cast<std::int32_t>(closed.size()));
  return bytes;
}

// Apex up the y′ axis, base below: upside down is plain to see.
const std::vector<SectionPoint> kTriangle{{0, 100}, {100, -100}, {-100, -100}};

class SectionsOnBars : public DrawingTest {
 protected:
  SectionsOnBars() {
    // Both y′ = Z and z′ = −Y of a bar along X show.
    showEveryAxis();
    model({{100, 100}, {200, 100}, {100, 200}, {200, 200}}, {{1, 2}, {3, 4}});
    auto nodes = state.store.editableNodes();
    nodes[0] = {0, 0, 0}, nodes[1] = {100, 0, 0}, nodes[2] = {0, 10, 0}, nodes[3] = {100, 10, 0};
    for (TBarRec& bar : state.store.editableBars()) bar.section = 1;
    state.view.FitScale = 100;  // 0.1 pixel per mm at magnification 1
    state.display.PokazPrz = true;
    state.data.ShownSection = 1;
    sections({TSectionRec{}});
    writeSection(1, sectionFileBytes(kTriangle));
  }
  void sections(std::vector<TSectionRec> records) { ASSERT_TRUE(state.store.job.typed(files::kPRZ).writeFresh(records).isOk()); }
  void writeSection(int n, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(writeFileAtomically(MakeSectionFileName(state.store.job.base(), n), bytes).isOk());
  }
  void draw(std::vector<std::int32_t> bars = {1}) {
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawSectionsOnBars(c, bars, true);
  }
  std::vector<Points> polylines() const {
    std::vector<Points> out;
    for (const auto& call : canvas.callsOf(Kind::Polyline)) out.push_back(call.points);
    return out;
  }
};

// Point (z′, y′) in mm lands at P + (rnd(E(0.36 z′ + 0.48 y′)),
// −rnd(E(0.6 y′ − 0.8 z′))) with E = 0.1, the screen parts of z′ = −Y and
// y′ = Z; turned half round both screen directions change sign.
const Points kUpright{{105, 94}, {99, 114}, {92, 98}, {105, 94}};
const Points kUpsideDown{{95, 106}, {101, 86}, {108, 102}, {95, 106}};

TEST_F(SectionsOnBars, OutlineAtBothEndsFollowsTheTurnExceptDuringTheReadout) {
  struct Case {
    std::uint8_t turn;
    bool readout;
    Points end1;
  };
  for (const Case& k : {Case{0, false, kUpright}, Case{2, false, kUpsideDown}, Case{2, true, kUpright}}) {
    state.store.editableBars()[0].quarterTurns = k.turn;
    state.flags.SectionReadoutPending = k.readout;
    draw();
    Points end2 = k.end1;
    for (QPoint& p : end2) p.rx() += 100;
    EXPECT_EQ(polylines(), (std::vector<Points>{k.end1, end2})) << int(k.turn) << k.readout;
    // Three joining lines along the bar, point by point.
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(lines()[1].x1, k.end1[1].x());
    EXPECT_EQ(lines()[1].x2, k.end1[1].x() + 100);
  }
}

TEST_F(SectionsOnBars, TrussesMagnificationZeroAndMissingFilesGiveThickLines) {
  auto thickOnly = [&] {
    EXPECT_TRUE(polylines().empty());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ((std::array{lines()[0].x1, lines()[0].y1, lines()[0].x2, lines()[0].y2}), (std::array{100, 100, 200, 100}));
  };
  state.store.header.modelKind = 1;
  draw();
  thickOnly();
  state.store.header.modelKind = 4;
  state.data.SectionMagnification = 0;
  draw();
  thickOnly();
  state.data.SectionMagnification = 1;
  state.store.editableBars()[0].section = 2;  // no file <job>.002
  sections({TSectionRec{}, TSectionRec{}});
  draw();
  thickOnly();
}

TEST_F(SectionsOnBars, TaperBelowATenthIsPrismaticAndAboveGrowsWithTheDistanceFromItsPoint) {
  state.store.setTaperPoints({{0, 0, 0}});
  state.store.editableBars()[0].taperPoint = 1;
  TSectionRec tapered;
  tapered.varying = 1;
  tapered.slope = 0.05;
  sections({tapered});
  draw();
  ASSERT_EQ(polylines().size(), 2u);
  EXPECT_EQ(polylines()[0], kUpright);
  EXPECT_EQ(polylines()[1][0], QPoint(205, 94));

  // Slope 0.4: end 1 sits on the point, end 2 lies 100 m off and its y′
  // grows by 100 × 0.4 / 2 = 20 mm: the apex (0, 120) goes to
  // 200 + rnd(5.76), 100 − rnd(7.2).
  tapered.slope = 0.4;
  sections({tapered});
  draw();
  ASSERT_EQ(polylines().size(), 2u);
  EXPECT_EQ(polylines()[0], kUpright);
  EXPECT_EQ(polylines()[1][0], QPoint(206, 93));
}

TEST_F(SectionsOnBars, CutShortFileIsReportedOnceBeforePaintingAndItsBarsAreThick) {
  sections({TSectionRec{}, TSectionRec{}});
  state.store.editableBars()[1].section = 2;
  writeSection(2, sectionFileBytes(kTriangle));
  auto cut = sectionFileBytes(kTriangle);
  cut.resize(kSectionFileRecordSize + 100);
  writeSection(1, cut);
  state.data.SectionBars = {1, 2};
  ScriptedUserInterface ui;
  reportUnreadableSectionFiles(state, ui);
  reportUnreadableSectionFiles(state, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Brak pliku: RYS.001");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zadaj na nowo przekrój");

  draw({1, 2});
  // Bar 1 a thick line, bar 2 (100 pixels lower) its two outlines.
  ASSERT_EQ(polylines().size(), 2u);
  EXPECT_EQ(polylines()[0][0], QPoint(105, 194));
  EXPECT_EQ(lines()[0].y1, 100);
  EXPECT_EQ(lines()[0].y2, 100);
}

class SectionOutline : public DrawingTest {
 protected:
  SectionOutline() {
    state.data.SectionContours = {{{{0, 0}, {1, 0}, {1, 1}}, {}}};
    state.data.OutlinePoints = {{40, 60}, {10, 80}, {90, 80}, {90, 20}};
  }
  void draw(int left, int top) {
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawSectionOutline(c, 97, 97, left, top);
  }
};

TEST_F(SectionOutline, ScreenPreviewHasPlainAxesLabelledTwice) {
  draw(0, 0);
  const auto polys = canvas.callsOf(Kind::Polyline);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].points, (Points{{10, 80}, {90, 80}, {90, 20}, {10, 80}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"y", "y", "z", "z"}));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ((std::array{lines()[0].x1, lines()[0].y1, lines()[0].x2, lines()[0].y2}), (std::array{40, 92, 40, 5}));
  EXPECT_EQ((std::array{lines()[1].x1, lines()[1].y1, lines()[1].x2, lines()[1].y2}), (std::array{5, 60, 92, 60}));
  EXPECT_TRUE(canvas.callsOf(Kind::Rectangle).empty());
}

TEST_F(SectionOutline, ReadoutAndPaperHaveArrowheadsAndPrimedLabels) {
  state.flags.SectionReadoutPending = true;
  draw(0, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"y`", "z`"}));
  const auto polys = canvas.callsOf(Kind::Polyline);
  ASSERT_EQ(polys.size(), 3u);
  EXPECT_EQ(polys[1].points, (Points{{40, 10}, {38, 10}, {40, 2}, {42, 10}, {40, 10}}));
  EXPECT_EQ(polys[2].points, (Points{{87, 60}, {87, 58}, {95, 60}, {87, 62}, {87, 60}}));

  // On paper at 10 pixels per mm e = 2: the frame, and everything moved by
  // the rectangle's corner.
  state.flags.SectionReadoutPending = false;
  state.output.target = OutputTarget::Printer;
  state.output.OutputPixelsPerMm = 10;
  draw(1000, 500);
  ASSERT_EQ(canvas.callsOf(Kind::Rectangle).size(), 1u);
  const auto frame = canvas.callsOf(Kind::Rectangle)[0];
  EXPECT_EQ((std::array{frame.x1, frame.y1, frame.x2, frame.y2}), (std::array{1000, 500, 1097, 597}));
  const auto printed = canvas.callsOf(Kind::Polyline);
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[1].points, (Points{{1040, 520}, {1036, 520}, {1040, 504}, {1044, 520}, {1040, 520}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"y`", "z`"}));
}

}  // namespace
}  // namespace tarvo::test
