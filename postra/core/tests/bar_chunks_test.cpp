// The envelopes along the bars spread over several workers against the
// same envelopes on one: the shown tables, the governing variants in .OBW
// and the words said must not depend on how the bars were split.

#include <gtest/gtest.h>

#include <memory>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "jobfiles/load_scheme_record.h"
#include "platform/core/file_system.h"
#include "postra/core/results/bar_chunks.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr auto kChunkPermanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
constexpr auto kChunkConditional = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
constexpr auto kChunkVariable = static_cast<std::uint8_t>(SchemeAttribute::Variable);

// Sets the workers for one test and gives the default back.
struct ScopedChunkWorkers {
  explicit ScopedChunkWorkers(unsigned n) { setEnvelopeWorkers(n); }
  ~ScopedChunkWorkers() { setEnvelopeWorkers(0); }
};

// Two storeys of a 2 x 2 space frame: 8 columns and 8 beams, a rectangle
// 100 x 200 mm with its corners as stress points on the columns and a
// tapered section without its file on the beams. Scheme 1 loads every
// beam, schemes 2 and 4 push the top sideways alike (so they tie in their
// exclusion group), scheme 3 pushes the other way and scheme 5 lifts a
// corner.
struct ChunkedFrame {
  ChunkedFrame() : run(std::make_unique<ResultsRun>(dir / "setup.ini")) {
    JobBuilder b(dir.path(), "SZKIELET", ModelKind::SpaceFrame);
    b.material();
    TSectionRec s;
    s.name = "Prostokąt";
    s.area = 200;
    s.shearAreaY = s.shearAreaZ = 160;
    s.torsionConstant = 4000;
    s.inertiaY = 100.0 * 200 * 200 * 200 / 12 / 1e4 / 4;
    s.inertiaZ = 100.0 * 200 * 200 * 200 / 12 / 1e4;
    s.furtherConstant96 = 500;
    s.outlinePointCount = 4;
    s.outline[0] = {50, 100};
    s.outline[1] = {-50, 100};
    s.outline[2] = {-50, -100};
    s.outline[3] = {50, -100};
    const int column = b.section(s);
    s.varying = 1, s.slope = 5;
    const int beam = b.section(s);
    int nodes[3][2][2];
    for (int z = 0; z < 3; ++z)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) nodes[z][y][x] = b.node(4.0 * x, 3.0 * y, 3.0 * z);
    std::vector<int> beams;
    for (int z = 0; z < 2; ++z)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) b.bar(nodes[z][y][x], nodes[z + 1][y][x], 1, column);
    for (int z = 1; z < 3; ++z) {
      beams.push_back(b.bar(nodes[z][0][0], nodes[z][0][1], 1, beam));
      beams.push_back(b.bar(nodes[z][1][0], nodes[z][1][1], 1, beam));
      beams.push_back(b.bar(nodes[z][0][0], nodes[z][1][0], 1, beam));
      beams.push_back(b.bar(nodes[z][0][1], nodes[z][1][1], 1, beam));
    }
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) b.rigidSupport(nodes[0][y][x], {1, 1, 1, 1, 1, 1});
    const int dead = b.scheme("Stałe");
    const int floor = b.lineLoadType("Strop", 0, 0, -12);
    for (int bar : beams) b.barLineLoad(dead, bar, floor);
    const int wind = b.scheme("Wiatr X");
    b.nodalForce(wind, nodes[2][0][0], 15, 0, 0);
    b.nodalForce(b.scheme("Wiatr -X"), nodes[2][1][1], -10, 0, 0);
    b.nodalForce(b.scheme("Wiatr X bis"), nodes[2][0][0], 15, 0, 0);
    b.nodalForce(b.scheme("Uniesienie"), nodes[2][1][0], 0, 0, 20, 3, 0, 0);
    const SolvedJob solved = prepareAndSolve(b);
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    EXPECT_TRUE(run->start((dir / "SZKIELET.PRS").string())) << ::testing::PrintToString(run->texts());
    VariantInputs& v = state().variants;
    v.VariantAttributes = {kChunkPermanent, kChunkConditional, kChunkConditional, kChunkConditional, kChunkVariable};
    v.ExclusionGroups[0] = {2, 3, 4};
    v.LoadMultipliers = {1, 1, 1, 1, 0.8};
    v.PlusFactors = {1.35, 1.5, 1.5, 1.5, 1.5};
    v.MinusFactors = {1.0, 0, 0, 0, 0.9};
    v.CurrentVariant = {0, 1};
    state().options.envelopeMode = EnvelopeMode::Design;
  }
  ResultsState& state() { return run->state; }

  TempFolder dir;
  std::unique_ptr<ResultsRun> run;
};

struct BarEnvelopes {
  ShownTables displacements, forces, stresses;
  std::vector<std::uint8_t> obw;
  std::size_t said = 0;
};

BarEnvelopes envelopesOn(unsigned workers) {
  ScopedChunkWorkers use(workers);
  ChunkedFrame f;
  BarEnvelopes out;
  ResultsState& s = f.state();
  EXPECT_EQ(splitBars(s.model, s.model.CalcBars.size()).size(), workers);
  EXPECT_TRUE(LoadNodeDisplacements(s).isOk());
  out.displacements = s.shown;
  EXPECT_TRUE(LoadBarForces(s).isOk());
  out.forces = s.shown;
  EXPECT_TRUE(LoadBarStresses(s, f.run->ui).isOk());
  out.stresses = s.shown;
  auto obw = readWholeFile(f.dir / "SZKIELET.OBW");
  EXPECT_TRUE(obw.isOk()) << obw.message();
  if (obw) out.obw = std::move(*obw);
  out.said = f.run->ui.messages().size();
  return out;
}

TEST(BarChunks, EnvelopesOnSeveralWorkersEqualThoseOnOne) {
  const BarEnvelopes one = envelopesOn(1), five = envelopesOn(5);
  ASSERT_GT(one.forces.ShownBarPointValues.size(), 16u);
  EXPECT_EQ(five.displacements.ShownDisplacements, one.displacements.ShownDisplacements);
  EXPECT_EQ(five.forces.ShownBarEndValues, one.forces.ShownBarEndValues);
  EXPECT_EQ(five.forces.ShownBarPointValues, one.forces.ShownBarPointValues);
  EXPECT_EQ(five.stresses.ShownBarEndValues, one.stresses.ShownBarEndValues);
  EXPECT_EQ(five.stresses.ShownBarPointValues, one.stresses.ShownBarPointValues);
  EXPECT_EQ(five.stresses.BarHasStresses, std::vector<std::uint8_t>(16, 1));
  EXPECT_EQ(five.stresses.BarHasStresses, one.stresses.BarHasStresses);
  ASSERT_FALSE(one.obw.empty());
  EXPECT_EQ(five.obw, one.obw);
  // The beams' missing section file, met in several chunks, is said once.
  EXPECT_EQ(one.said, 1u);
  EXPECT_EQ(five.said, 1u);
}

// Point rows by hand: counts 2, -1, 3, 0, 4 with a total of 7 cut short.
TEST(BarChunks, ChunksStartAtTheirBarsFirstPointRow) {
  ResultsModel m;
  m.IntermediatePointCounts = {2, -1, 3, 0, 4};
  m.IntermediatePointTotal = 7;
  struct Case {
    unsigned workers;
    std::vector<std::array<std::size_t, 3>> chunks;  // first bar, end bar, first point
  };
  const Case cases[] = {
      {1, {{0, 6, 0}}},
      {2, {{0, 3, 0}, {3, 6, 5}}},
      {3, {{0, 2, 0}, {2, 4, 2}, {4, 6, 5}}},
      {6, {{0, 1, 0}, {1, 2, 2}, {2, 3, 2}, {3, 4, 5}, {4, 5, 5}, {5, 6, 7}}},
      {9, {{0, 1, 0}, {1, 2, 2}, {2, 3, 2}, {3, 4, 5}, {4, 5, 5}, {5, 6, 7}}},
  };
  for (const Case& c : cases) {
    ScopedChunkWorkers use(c.workers);
    std::vector<std::array<std::size_t, 3>> got;
    for (const BarChunk& k : splitBars(m, 6)) got.push_back({k.firstBar, k.endBar, k.firstPoint});
    EXPECT_EQ(got, c.chunks) << c.workers << " workers";
  }
}

TEST(BarChunks, AFailingChunkFailsTheRunAfterEveryChunkEnded) {
  const std::vector<BarChunk> chunks(4);
  std::vector<int> ran(4, 0);
  EXPECT_THROW(runChunks(chunks,
                         [&](std::size_t i, const BarChunk&) {
                           ran[i] = 1;
                           if (i == 2) throw std::runtime_error("chunk");
                         }),
               std::runtime_error);
  EXPECT_EQ(ran, std::vector<int>(4, 1));
}

// The first chunks end last, yet their ends are handed on in chunk order,
// after the start; nothing from a failed chunk on.
TEST(BarChunks, EndsAreHandedOnInChunkOrderUpToAFailure) {
  const std::vector<BarChunk> chunks(5);
  std::vector<std::size_t> done;
  EXPECT_THROW(runChunksInOrder(
                   chunks,
                   [&](std::size_t i, const BarChunk&) {
                     std::this_thread::sleep_for(std::chrono::milliseconds(10 * (4 - i)));
                     if (i == 3) throw std::runtime_error("chunk");
                   },
                   [&] { done.push_back(99); }, [&](std::size_t i) { done.push_back(i); }),
               std::runtime_error);
  EXPECT_EQ(done, (std::vector<std::size_t>{99, 0, 1, 2}));
}

}  // namespace
}  // namespace tarvo::test
