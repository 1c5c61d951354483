// The element phase on prepared jobs: its records against the element
// kernels for the same bars, the half band and the springs worked out by
// hand, and the bars it reports.

#include "kalkor/engine/elements/element_phase.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kalkor/engine/model/element_tables.h"
#include "kalkor/engine/elements/frame_bar.h"
#include "kalkor/engine/elements/truss_element.h"
#include "kalkor/engine/tests/element_phase_fixture.h"
#include "tests/support/recording_progress.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::kFrameAreaCm2;
using test::kFrameInertiaCm4;
using test::kSteelE;
using test::kTrussAreaCm2;
using test::PreparedJob;
using test::RecordingProgress;
using test::startRun;
using test::TempFolder;

// Must equal the material the job builder writes, because the records are compared with the
// kernels' results exactly.
const MaterialValues kSteel = materialValues(defaultSteelMaterial(), 1.0);

// Compares without tolerance: the phase and the test call the same kernels, so a difference in the
// last bit already means that some input differs or that storage changed a value.
void expectSameElement(const BarElement& got, const BarElement& want) {
  EXPECT_EQ(got.matrices.stiffness.v, want.matrices.stiffness.v);
  EXPECT_EQ(got.matrices.masses, want.matrices.masses);
  EXPECT_EQ(got.matrices.equations, want.matrices.equations);
  EXPECT_EQ(got.matrices.dofPerNode, want.matrices.dofPerNode);
  EXPECT_EQ(got.forces.axes.v, want.forces.axes.v);
  EXPECT_EQ(got.forces.forces.v, want.forces.forces.v);
  EXPECT_EQ(got.forces.equations, want.forces.equations);
  EXPECT_EQ(got.forces.dofPerNode, want.forces.dofPerNode);
}

// Builds the expected record straight from the kernel. Node k has equations 2k - 1 and 2k with a
// zero for UY, so node 3 gives {5, 0, 6}. An absent axial force is the first-order bar, which is
// not the same input as a force of 0.
BarElement trussKernel(Vec3 a, Vec3 b, int nodeA, int nodeB, std::optional<double> axialForce = {}) {
  TrussBarInput in;
  in.axis = b - a;
  in.first = {kSteel, SectionValues{kTrussAreaCm2 / 1e4}};
  in.equations1 = {2 * nodeA - 1, 0, 2 * nodeA};
  in.equations2 = {2 * nodeB - 1, 0, 2 * nodeB};
  in.axialForce = axialForce;
  return buildTrussElement(in).value();
}

// Node k has equations 3k - 2, 3k - 1 and 3k at UX, UZ and RY, zeros elsewhere; node 3 gives 7, 8
// and 9. The multiplier scales the last two inertias only, so areas, the first inertia and the
// mass stay as they are.
BarElement frameKernel(Vec3 a, Vec3 b, int nodeA, int nodeB, double multiplier = 1) {
  // From cm to m: 50 cm² is 0.005 m² and 3000 cm⁴ is 3e-5 m⁴.
  const double A = kFrameAreaCm2 / 1e4, I = kFrameInertiaCm4 / 1e8;
  FrameBarInput in;
  in.axis = b - a;
  in.axes = frameBarAxes(in.axis, 0, std::nullopt, DefaultAxesRule{ModelKind::PlaneFrame, true}.axes()).axes;
  in.first = {kSteel, SectionValues{A, A, A, I, I * multiplier, I * multiplier}};
  in.massPerLength = A * kSteel.rho;
  in.equations = {3 * nodeA - 2, 0, 3 * nodeA - 1, 0, 3 * nodeA, 0,
                  3 * nodeB - 2, 0, 3 * nodeB - 1, 0, 3 * nodeB, 0};
  return buildFrameElement(in).value();
}

// Reads through the store's own interface, so the same checks serve records held in memory and on
// disk.
std::vector<BarElement> records(RunState& s) {
  std::vector<BarElement> out;
  for (std::size_t i = 0; i < s.solve.elements.count(); ++i) out.push_back(s.solve.elements.read(i).value());
  return out;
}

TEST(ElementPhase, TrussRecordsHalfBandAndSpringsInMemoryAndOnDisk) {
  // A budget of 0 sends the records to scratch files, the default keeps this small job in memory;
  // the results must not depend on which.
  for (std::size_t budget : {kDefaultScratchMemoryBudget, std::size_t{0}}) {
    SCOPED_TRACE(budget);
    TempFolder dir;
    PreparedJob job(dir.path(), "KRATA", ModelKind::PlaneTruss);
    test::writeTruss(job);
    ASSERT_TRUE(job.write());
    RecordingProgress progress;
    RunState s(job.job().base(), progress);
    // Set before the phase runs, so that it governs the records from the first one on.
    s.solve.setMemoryBudget(budget);
    startRun(s);
    ASSERT_TRUE(BuildElementMatrices(s));

    EXPECT_EQ(std::filesystem::exists(s.scratchFolder / "MacBel.$$$"), budget == 0);
    EXPECT_EQ(std::filesystem::exists(s.scratchFolder / "MacPod.$$$"), budget == 0);
    const auto bars = records(s);
    ASSERT_EQ(bars.size(), 3u);
    expectSameElement(bars[0], trussKernel({0, 0, 0}, {3, 0, 0}, 1, 2));
    expectSameElement(bars[1], trussKernel({3, 0, 0}, {3, 0, 4}, 2, 3));
    expectSameElement(bars[2], trussKernel({0, 0, 0}, {3, 0, 4}, 1, 3));
    // Bar 1 lies along X: E A / L at UX of both ends.
    EXPECT_NEAR(bars[0].matrices.stiffness(0, 0), kSteelE * kTrussAreaCm2 / 1e4 / 3, 1e-6);
    // A truss bar has three rows per node, so column 3 is UX of the second end: 205e6 * 0.001 / 3
    // = 68333.3, negative off the diagonal.
    EXPECT_NEAR(bars[0].matrices.stiffness(0, 3), -kSteelE * kTrussAreaCm2 / 1e4 / 3, 1e-6);

    // Bar 1-3 joins equations 1..2 and 5..6.
    EXPECT_EQ(s.HalfBandWidth, 6);
    ASSERT_EQ(s.solve.springs.count(), 2u);
    const TSupportSpringRec pin = s.solve.springs.read(0).value();
    // A rigid support becomes a spring of 1e10 in each fixed component; a released component has
    // neither stiffness nor an equation.
    EXPECT_EQ(pin.stiffness, (std::array<double, 6>{1e10, 0, 1e10, 0, 0, 0}));
    EXPECT_EQ(pin.equations, (EquationSix{1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(pin.node, 1);
    const TSupportSpringRec roller = s.solve.springs.read(1).value();
    EXPECT_EQ(roller.stiffness, (std::array<double, 6>{0, 0, 1e10, 0, 0, 0}));
    EXPECT_EQ(roller.equations, (EquationSix{0, 0, 4, 0, 0, 0}));

    ASSERT_EQ(s.solve.ElementEquationRange.size(), 5u);
    // One range per bar, then one per spring, in the order of the records. Zero equations are left
    // out: the pin's {1, 0, 2, 0, 0, 0} gives 1 to 2, and the roller, with equation 4 alone,
    // starts and ends there.
    const std::pair<int, int> ranges[] = {{1, 4}, {3, 6}, {1, 6}, {1, 2}, {4, 4}};
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(s.solve.ElementEquationRange[i].lowest, ranges[i].first) << i;
      EXPECT_EQ(s.solve.ElementEquationRange[i].highest, ranges[i].second) << i;
    }
    EXPECT_EQ(s.ProgressCounter, s.ElementCount);
    // Three bars and two springs.
    EXPECT_EQ(s.solve.layout.total(), 5u);
    EXPECT_TRUE(progress.messages.empty());
  }
}

TEST(ElementPhase, PortalFrameRecordsAndClosedFormStiffness) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  test::writePortal(job);
  job.bar(1, 3);  // a diagonal joining equations 1..3 and 7..9
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));

  const auto bars = records(s);
  ASSERT_EQ(bars.size(), 4u);
  expectSameElement(bars[0], frameKernel({0, 0, 0}, {0, 0, 3}, 1, 2));
  expectSameElement(bars[1], frameKernel({0, 0, 3}, {4, 0, 3}, 2, 3));
  expectSameElement(bars[2], frameKernel({4, 0, 3}, {4, 0, 0}, 3, 4));
  expectSameElement(bars[3], frameKernel({0, 0, 0}, {4, 0, 3}, 1, 3));
  // By hand, the column gives 205e6 * 0.005 / 3 = 341666.7 and the beam 12 * 205e6 * 3e-5 / 4³ =
  // 1153.125. Row 2 is UZ, which is axial for the column and transverse for the beam.
  const double A = kFrameAreaCm2 / 1e4, I = kFrameInertiaCm4 / 1e8;
  EXPECT_NEAR(bars[0].matrices.stiffness(2, 2), kSteelE * A / 3, 1e-4) << "column: E A / L in UZ";
  EXPECT_NEAR(bars[1].matrices.stiffness(2, 2), 12 * kSteelE * I / 64, 1e-6) << "beam: 12 E I / L³ in UZ";
  // The diagonal sets it: equations 1 to 9 make 9 - 1 + 1 = 9, while the other bars join
  // neighbouring nodes and span 6.
  EXPECT_EQ(s.HalfBandWidth, 9);

  ASSERT_EQ(s.solve.springs.count(), 2u);
  const TSupportSpringRec clamp = s.solve.springs.read(0).value();
  EXPECT_EQ(clamp.stiffness, (std::array<double, 6>{1e10, 1e10, 1e10, 1e10, 1e10, 1e10}));
  EXPECT_EQ(clamp.equations, (EquationSix{1, 0, 2, 0, 3, 0})) << "only freedoms with equations act";
  const TSupportSpringRec pin = s.solve.springs.read(1).value();
  EXPECT_EQ(pin.stiffness, (std::array<double, 6>{1e10, 0, 1e10, 0, 0, 0}));
  // Node 4 has equations 10, 11 and 12; the pin leaves the rotation free, so 12 does not appear.
  EXPECT_EQ(pin.equations, (EquationSix{10, 0, 11, 0, 0, 0}));
  EXPECT_EQ(s.header.layeredSpringCount, 0);
}

// Rewrites the .BES record of the bar at `position` (from 0).
void editBes(const JobFiles& job, std::size_t position, const std::function<void(TEquationBarRec&)>& edit) {
  auto bes = job.typed(files::kBES).readAll().value();
  // The position counts records, not bar numbers, and must lie inside the file, as the index is
  // not checked.
  edit(bes[position]);
  ASSERT_TRUE(job.typed(files::kBES).rewrite(bes));
}

TEST(ElementPhase, UnorientableBarIsListedAndZeroLengthBarKeepsItsPlace) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::SpaceFrame);
  // Nodes 2 and 3 share one point, which gives bar 2 its zero length.
  job.node(0, 0, 0), job.node(0, 4, 0), job.node(0, 4, 0), job.node(4, 4, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4);
  job.builder().material();
  job.builder().section("IPE", kFrameAreaCm2, kFrameInertiaCm4);
  // Has to come before the edit below, which reads the .BES file back and rewrites it.
  ASSERT_TRUE(job.write());
  // Bar 1 runs along Y with the axis code +Y: it cannot be oriented.
  editBes(job.job(), 0, [](TEquationBarRec& r) { r.bar.axisCode = 2; });
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));

  ASSERT_EQ(progress.messages.size(), 2u);
  EXPECT_EQ(progress.messages[0], (SolverMessage{"UWAGA", "Belki o zerowej długości", ""}));
  EXPECT_EQ(progress.messages[1],
            (SolverMessage{"UWAGA", "Belki bez układu elementowego", "Pokazać listę", "Tak", "Nie"}));
  // Only the bar without axes is listed; the zero-length bar 2 has its own message and is not
  // among these.
  EXPECT_EQ(progress.faultyBars, (std::vector<std::int32_t>{1}));

  // Bar 2 has zero length: an empty record in its place, so bar 3's record
  // is still the third.
  ASSERT_EQ(s.solve.elements.count(), 3u);
  const BarElement empty = s.solve.elements.read(1).value();
  EXPECT_EQ(empty.matrices.stiffness.v, Matrix12{}.v);
  EXPECT_EQ(empty.matrices.equations, (std::array<std::int32_t, 12>{}));
  // An empty range: the record keeps its place but touches no equation.
  EXPECT_TRUE(s.solve.ElementEquationRange[1].empty());
  const BarElement third = s.solve.elements.read(2).value();
  // Six equations per node in a space frame: 6 * (3 - 1) + 1 = 13.
  EXPECT_EQ(third.matrices.equations[0], 13) << "node 3 UX";
  EXPECT_NEAR(third.matrices.stiffness(0, 0), kSteelE * kFrameAreaCm2 / 1e4 / 4, 1e-4);

  // Rebuilt (second-order iterations) without asking again.
  ASSERT_TRUE(BuildElementMatrices(s));
  EXPECT_EQ(progress.messages.size(), 2u);
  // Three again, not six: the second build replaces the records instead of adding to them.
  EXPECT_EQ(s.solve.elements.count(), 3u);
}

TEST(ElementPhase, SegmentMultipliersFollowTheBarNumberPastInactiveBars) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  test::writePortal(job);
  // .ZMS holds one record per bar of the bar table.
  job.builder().append("ZMS", TSegmentStiffnessRec{0, 0});
  // The middle record belongs to the bar removed below. Counting active bars instead of bar
  // numbers would give bar 3 this 0.5 rather than its own 0.25.
  job.builder().append("ZMS", TSegmentStiffnessRec{0.5, 0.5});
  job.builder().append("ZMS", TSegmentStiffnessRec{0.25, 0.25});
  ASSERT_TRUE(job.write());
  // Bar 2 is not active: .BES holds bars 1 and 3.
  auto bes = job.job().typed(files::kBES).readAll().value();
  bes.erase(bes.begin() + 1);
  ASSERT_TRUE(job.job().typed(files::kBES).rewrite(bes));
  // The count in the header has to agree with the shortened .BES, and the header is saved again
  // because the job was already written.
  job.header().activeBarCount = 2;
  ASSERT_TRUE(writeJobHeader(job.job().path("OGL"), job.header()));

  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));
  ASSERT_EQ(s.solve.elements.count(), 2u);
  // The 0, 0 record of bar 1 leaves its stiffness unreduced, as with a multiplier of 1.
  expectSameElement(s.solve.elements.read(0).value(), frameKernel({0, 0, 0}, {0, 0, 3}, 1, 2));
  expectSameElement(s.solve.elements.read(1).value(), frameKernel({4, 0, 3}, {4, 0, 0}, 3, 4, 0.25));
}

TEST(ElementPhase, SecondOrderTrussBarsTakeTheirAxialForceFromTheCorrections) {
  TempFolder dir;
  PreparedJob job(dir.path(), "KRATA", ModelKind::PlaneTruss);
  test::writeTruss(job);
  // Set before the job is written, since the run reads its header from the file.
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));
  // On the first build there are no forces yet, so the bar equals the kernel's result without an
  // axial force.
  expectSameElement(s.solve.elements.read(1).value(), trussKernel({3, 0, 0}, {3, 0, 4}, 2, 3));

  // One record per element, bars first: index 1 is bar 2, and its value 0 is the axial force,
  // negative in compression.
  std::vector<TCorrectionRec> corrections(s.solve.layout.total());
  corrections[1].values[0] = -120;  // bar 2 compressed
  ASSERT_TRUE(s.solve.corrections.rewrite(corrections));
  // Past iteration 0 the phase takes the axial forces from the corrections.
  s.IterationCounter = 1;
  ASSERT_TRUE(BuildElementMatrices(s));
  // Bar 1 has a zero correction, and that zero is passed on as a force of 0, not as an absent one.
  expectSameElement(s.solve.elements.read(0).value(), trussKernel({0, 0, 0}, {3, 0, 0}, 1, 2, 0.0));
  expectSameElement(s.solve.elements.read(1).value(), trussKernel({3, 0, 0}, {3, 0, 4}, 2, 3, -120.0));
  EXPECT_EQ(s.solve.springs.count(), 2u) << "the springs are built anew, not appended";
  // Three bars and two springs again, so the ranges are rebuilt along with the records.
  EXPECT_EQ(s.solve.ElementEquationRange.size(), 5u);
}

TEST(ElementPhase, DiskTooSmallStopsBeforeAnyRecord) {
  TempFolder dir;
  PreparedJob job(dir.path(), "KRATA", ModelKind::PlaneTruss);
  test::writeTruss(job);
  ASSERT_TRUE(job.write());
  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  FaultInjectingFileSystem fs;
  // Installed only after the run has started, so that reading the job is not affected. It is
  // destroyed before the file system it refers to, because that was declared first.
  ScopedFileSystem use(fs);
  fs.fillDiskAfter(1000);
  EXPECT_FALSE(BuildElementMatrices(s));
  // The halt reason tells a full disk apart from other failures of the phase.
  EXPECT_EQ(s.halt, RunHalt::DiskFull);
  // The phase stops before storing anything, so no partial set of elements remains.
  EXPECT_EQ(s.solve.elements.count(), 0u);
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_EQ(progress.messages[0].text, "Za mały dysk");
}

}  // namespace
}  // namespace tarvo
