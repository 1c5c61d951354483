// The model summary and the moving-load set report.

#include <algorithm>

#include "jobfiles/switched_records.h"
#include "vavez/lists/tests/list_fixture.h"

namespace tarvo::test {
namespace {

using Lines = std::vector<std::string>;

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Searching backwards from position 0 can only match at the start of a line, so this is a plain
// prefix test.
bool anyStartsWith(const Lines& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST_F(ListFixture, EmptyJobSummaryHasKindAndCountsHeadOnly) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  ModelStore store = open(b);
  EXPECT_EQ(build(ListKind::Report, store).lines, (Lines{"Rodzaj: Rama płaska", "Liczby:"}));
}

TEST_F(ListFixture, SummaryCountsElementsFilesAndSubsoils) {
  JobBuilder b = job(ModelKind::PlaneFrame);
  b.header().title = "Hala stalowa z suwnicą pomostową";
  // The loop runs from 0 to 12 and so adds thirteen nodes, which gives the twelfth bar a second
  // node 13 to end on.
  for (int i = 0; i <= 12; ++i) b.node(i, 0, 0);
  for (int i = 1; i <= 12; ++i) {
    TBarRec bar;
    bar.firstNode = i <= 2 ? -i : i;  // the first two are hidden
    bar.secondNode = i + 1;
    bar.material = bar.section = 1;
    b.bar(bar);
  }
  b.append("ZMP", TSchemeSupportSwitchRec{});
  // Three records carry only two different type numbers, and the summary is expected to count the
  // numbers: 2 below, not 3.
  for (std::uint8_t n : {1, 1, 2}) {
    TSubsoilTypeRec t;
    t.typeNumber = n;
    b.append("TGR", t);
  }
  ModelStore store = open(b);
  const BuiltList list = build(ListKind::Report, store);
  EXPECT_TRUE(has(list.lines, "  węzłów           : 13"));
  // Twelve bars less the two with a negative first node leave 10; the next line expects those two
  // under the removed bars.
  EXPECT_TRUE(has(list.lines, "  elem.belkowych   : 10"));
  EXPECT_TRUE(has(list.lines, "  usuniętych belek : 2"));
  EXPECT_TRUE(has(list.lines, "Zmienna liczba podpór"));
  EXPECT_TRUE(has(list.lines, "  typów podłoży    : 2"));
  ASSERT_EQ(list.sections.size(), 1u);
  EXPECT_EQ(list.sections[0].title, "Hala stalowa z suwni");  // 20 characters
  EXPECT_TRUE(list.sections[0].leftAligned);
  // The cut to 20 characters belongs to the section title alone; building the list must leave the
  // header's title whole.
  EXPECT_EQ(store.header.title, "Hala stalowa z suwnicą pomostową");
  // Width: the longest line plus 2.
  EXPECT_EQ(list.widths[0], static_cast<int>(characterCount("  węzłów           : 13")) + 2);
}

// One force and one straight track from (0, 1, 2) to (10, 1, 2). Y and Z differ, so a printed
// track line shows which axis it was taken from.
TMovingLoadRec movingSet(std::uint8_t kind) {
  TMovingLoadRec m;
  m.name = "Zestaw";
  m.kind = kind;
  m.forceCount = 1;
  m.forces[0] = {100, 0, 0};
  m.forcePositions[0] = {1.5, 0.5};
  m.trackCount = 1;
  m.straightTracks[0] = 1;
  m.trackPoints[0] = {{{0, 1, 2}, {10, 1, 2}, {0, 0, 0}}};
  return m;
}

Lines report(ListFixture& f, ModelKind kind, const TMovingLoadRec& set, std::uint8_t planeInXZ = 0) {
  // Declared first, so it is destroyed last: the folder outlives the builder and the store that
  // work in it.
  TempFolder own;
  JobBuilder b(own.path(), "JOB", kind);
  b.header().listDecimals = 2;
  b.header().planeInXZ = planeInXZ;
  ModelStore store = f.open(b);
  f.loads.CurrentMovingLoad = set;
  return f.build(ListKind::MovingLoadDefinition, store).lines;
}

TEST_F(ListFixture, MovingLoadReportLinesByKindOfSet) {
  TMovingLoadRec rail = movingSet(2);
  rail.loadClass = 3;
  Lines lines = report(*this, ModelKind::SpaceFrame, rail);
  EXPECT_EQ(lines[0], "UKŁAD SIŁ KOLEJOWYCH");
  EXPECT_TRUE(has(lines, "Wsp.alfa: 1,1"));
  // The set leaves wagonLoad and spanLength at their defaults here, and the span line must be
  // missing; it is expected once both are given.
  EXPECT_FALSE(anyStartsWith(lines, "Długość przęsła: "));
  rail.wagonLoad = 80;
  rail.spanLength = 12;
  EXPECT_TRUE(has(report(*this, ModelKind::SpaceFrame, rail), "Długość przęsła: 12 m"));

  TMovingLoadRec road = movingSet(1);
  road.vehicle = 5;
  road.loadClass = 2;
  lines = report(*this, ModelKind::SpaceFrame, road);
  // Vehicle 5 prints its own line and no bridge class, although loadClass is 2. The same class
  // with vehicle 1 must give "Most klasy B".
  EXPECT_TRUE(has(lines, "Tramwaje"));
  EXPECT_FALSE(anyStartsWith(lines, "Most klasy"));
  road.vehicle = 1;
  EXPECT_TRUE(has(report(*this, ModelKind::SpaceFrame, road), "Most klasy B"));

  TMovingLoadRec own = movingSet(3);
  own.distribution = 3;
  own.spreadSide = 0.4;
  lines = report(*this, ModelKind::SpaceFrame, own);
  EXPECT_TRUE(has(lines, "siłami skupionymi w liczbie: 9"));
  // The side 0.4 appears as 0,40 because report() sets two list decimals.
  EXPECT_TRUE(has(lines, "działającymi na kwadrat o boku: 0,40 m"));
}

TEST_F(ListFixture, MovingLoadReportTableAndTracksFollowTheModel) {
  const TMovingLoadRec set = movingSet(3);
  // Widths: every value text is shorter than 6, so w0 = 6 + 2 and the head's
  // first value column one character wider than the rows'.
  Lines frame = report(*this, ModelKind::PlaneFrame, set, 1);
  const auto head = std::find_if(frame.begin(), frame.end(), [](const std::string& l) { return l.rfind(" Nr", 0) == 0; });
  // Stops the test when no table head was found, since the next lines dereference head and the row
  // after it.
  ASSERT_NE(head, frame.end());
  EXPECT_EQ(*head, " Nr   Zs[kN]  Xs[kN]  Ys[kN]     Xr[m]");
  EXPECT_EQ(*(head + 1), "  1  100,00    0,00    0,00      1,50");
  EXPECT_TRUE(has(frame, "   Xp=0,00   Xk=10,00"));
  EXPECT_TRUE(has(frame, "   Zp=2,00    Zk=2,00"));
  // The plane frame was opened with planeInXZ = 1, so its track is given in X and Z and a Y line
  // would be wrong.
  EXPECT_FALSE(anyStartsWith(frame, "   Yp="));

  Lines beam = report(*this, ModelKind::StraightBeam, set);
  EXPECT_TRUE(has(beam, "   Xp=0,00   Xk=10,00"));
  // The beam gets the X line alone, though the same track also holds Y = 1 and Z = 2.
  EXPECT_FALSE(anyStartsWith(beam, "   Yp=") || anyStartsWith(beam, "   Zp="));

  Lines space = report(*this, ModelKind::SpaceFrame, set);
  // Only the space frame is expected to add the Yr[m] column to the head, and with it the Y line
  // of the track.
  EXPECT_NE(std::find(space.begin(), space.end(), " Nr   Zs[kN]  Xs[kN]  Ys[kN]     Xr[m]  Yr[m]"), space.end());
  EXPECT_TRUE(has(space, "   Yp=1,00    Yk=1,00"));
}

}  // namespace
}  // namespace tarvo::test
