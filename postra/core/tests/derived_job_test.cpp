// The job derived from one variant: built beside its target, the shown job
// never touched, refusals leaving nothing behind.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/support/recording_progress.h"
#include "platform/core/byte_codec.h"
#include "postra/core/lists/derived_job.h"
#include "postra/core/lists/list_services.h"
#include "tests/support/stub_program.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A portal with three schemes: 1 a nodal force and gravity along -Z, 2 a
// line load on the beam, 3 a nodal force and gravity along -X. Added
// variant 4 (= 4/1) is 1.35 x scheme 1 + 1.5 x scheme 3.
SolvedJob threeSchemes(const std::filesystem::path& folder) {
  JobBuilder b(folder, "RAMA", ModelKind::PlaneFrame);
  b.header().title = "Rama";
  b.material();
  b.section("Słup", 50, 5000);
  b.portalFrame(4, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  // Schemes are numbered in the order they are added, and the variant and scheme numbers in the
  // tests below rely on it.
  const int s1 = b.scheme("Stałe");
  b.nodalForce(s1, 2, 10, 0, 0);
  b.gravity(s1, 0, 0, -1);
  const int s2 = b.scheme("Śnieg");
  b.barLineLoad(s2, 2, b.lineLoadType("q", 0, 0, -5));
  const int s3 = b.scheme("Wiatr");
  b.nodalForce(s3, 3, 0, 0, -1000);
  b.gravity(s3, -1, 0, 0);
  // The job is solved here, so its result files hold one block for each of the three schemes.
  return prepareAndSolve(b);
}

// Turns the solved job into one with an added variant by editing its files. It has to run before
// the job is opened, because the program then reads the header and the variants from there.
void addVariant(const std::filesystem::path& folder) {
  const JobFiles job(folder, "RAMA");
  auto h = readJobHeader(job.path("OGL"));
  ASSERT_TRUE(h);
  h->addedVariantCount = 1;
  h->addedVariantsRecomputed = 1;
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), *h).isOk());
  TLoadSchemeRec sum;
  sum.name = "Kombinacja";
  sum.plusFactor = sum.minusFactor = 1;
  // The record goes after those of the three schemes, which makes it variant 4.
  ASSERT_TRUE(job.typed(files::kWAR).append(sum).isOk());
  // Each row gives the variant, the base scheme and its factor. Scheme 2 has no row, so it takes
  // no part in the combination.
  ASSERT_TRUE(job.typed(files::kDOD).rewrite({{4, 1, 1.35f}, {4, 3, 1.5f}}).isOk());
  // Results of the added variant: a copy of the first scheme's block.
  for (std::string_view e : {"PRS", "SWB", "SWR"}) {
    auto bytes = readBytes(job.path(e));
    const std::size_t block = bytes.size() / 3;
    bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(block));
    writeBytes(job.path(e), bytes);
  }
}

// Reads the 32-bit number at offset "at" of each record of "size" bytes, in file order. With 32
// and 4 it reads at 4, 36, 68 and so on; an incomplete record at the end is passed over.
std::vector<std::int32_t> schemesIn(const std::filesystem::path& file, std::size_t size, std::size_t at) {
  std::vector<std::int32_t> out;
  const auto bytes = readBytes(file);
  for (std::size_t r = 0; r + size <= bytes.size(); r += size) out.push_back(decodeI32(bytes.data() + r + at));
  return out;
}

class DerivedJob : public ::testing::Test {
 protected:
  // The order matters: the variant and the stale factor file must be in place before the job is
  // opened, and the snapshot comes last so that it holds the source exactly as each test finds it.
  void SetUp() override {
    ASSERT_EQ(threeSchemes(dir.path()).outcome.end, RunEnd::Computed);
    addVariant(dir.path());
    // A factor file left from an earlier derivation.
    writeBytes(dir / "RAMA.DEF", std::vector<std::uint8_t>(24, 0x11));
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string())) << ::testing::PrintToString(run.texts());
    before = filesIn(dir.path());
  }
  bool derive(const DerivedJobRequest& r) { return CreateDerivedJob(run.state, run.context, r); }
  DerivedJobRequest request(std::int32_t variant, std::string name = "NOWA") {
    DerivedJobRequest r;
    // A job path has no extension; the files of the job add their own to it.
    r.path = dir / name;
    r.description = "Nowa";
    r.variant = variant;
    r.analysisKind = 2;
    r.iterations = 12;
    r.multiplier = 1.2;
    r.accuracy = 0.5;
    return r;
  }
  // Every file of the shown job as it was.
  void expectSourceUnchanged() {
    // Goes by the snapshot, so a changed or missing source file fails while the files of the new
    // job in the same folder are let through.
    for (const auto& [name, bytes] : before) EXPECT_EQ(readBytes(dir / name), bytes) << name;
  }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  FileSet before;
};

TEST_F(DerivedJob, BaseSchemeTwoOfThree) {
  ASSERT_TRUE(derive(request(2)));
  const JobFiles p(dir.path(), "NOWA");
  auto h = readJobHeader(p.path("OGL"));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title, "Nowa");
  EXPECT_EQ(h->schemeCount, 1);
  // A base scheme is recorded as a negative number, an added variant as a positive one, 4 in the
  // next test.
  EXPECT_EQ(h->derivedFromVariant, -2);
  EXPECT_EQ(h->addedVariantCount, 0);
  EXPECT_EQ(h->readOnly, 0);
  EXPECT_EQ(h->analysisKind, 2);
  EXPECT_EQ(h->staticIterationLimit, 12);
  EXPECT_FLOAT_EQ(h->iterationAccuracy, 0.5f);
  EXPECT_FLOAT_EQ(h->loadMultiplier, 1.2f);
  auto war = p.readAll(files::kWAR);
  ASSERT_TRUE(war);
  ASSERT_EQ(war->size(), 1u);
  EXPECT_EQ((*war)[0].name, "Śnieg");
  // The factors go back to 1.
  EXPECT_EQ((*war)[0].plusFactor, 1.0f);
  EXPECT_EQ((*war)[0].minusFactor, 1.0f);
  // The load belonged to scheme 2 and is renumbered to 1, the one scheme the new job has.
  EXPECT_EQ(schemesIn(p.path("LIB"), 28, 12), (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(p.exists("SKU"));  // scheme 2 has no nodal forces
  // The line load types stay because the load kept in LIB refers to one.
  EXPECT_TRUE(p.exists("TYL"));
  EXPECT_FALSE(p.exists("DEF"));  // the copy of the stale one went, the source kept its own
  for (std::string_view e : {"PRS", "SWR"}) EXPECT_FALSE(p.exists(e)) << e;
  // BMP is asked for just when the source has one.
  EXPECT_TRUE(p.exists("BMP") || !JobFiles(dir.path(), "RAMA").exists("BMP"));
  EXPECT_EQ(run.state.JobPath, dir / "NOWA");
  expectSourceUnchanged();
  // The folder in which the job was built must be gone once its files are in place.
  EXPECT_FALSE(std::filesystem::exists(dir / ".NOWA.nowe"));
}

TEST_F(DerivedJob, AddedVariantFour) {
  ASSERT_TRUE(derive(request(4)));
  const JobFiles p(dir.path(), "NOWA");
  auto def = p.readAll(files::kDEF);
  ASSERT_TRUE(def);
  // There is one factor for each base scheme, including a 0 for scheme 2, which the combination
  // leaves out.
  ASSERT_EQ(def->size(), 3u);
  // 1.35 has no exact binary form, so the expected value is the float widened to double; 1.5 is
  // exact and needs no such step.
  EXPECT_DOUBLE_EQ((*def)[0].multiplier, static_cast<double>(1.35f));
  EXPECT_DOUBLE_EQ((*def)[1].multiplier, 0.0);
  EXPECT_DOUBLE_EQ((*def)[2].multiplier, 1.5);
  // The forces keep their scheme numbers 1 and 3, unlike the renumbered single scheme, and so
  // still match the factors by scheme.
  EXPECT_EQ(schemesIn(p.path("SKU"), 32, 4), (std::vector<std::int32_t>{1, 3}));
  EXPECT_FALSE(p.exists("LIB"));
  EXPECT_FALSE(p.exists("TYL"));  // no line loads left
  EXPECT_FALSE(p.exists("DOD"));
  auto war = p.readAll(files::kWAR);
  ASSERT_TRUE(war && war->size() == 1u);
  EXPECT_EQ((*war)[0].name, "Kombinacja");
  // The gravity vectors are summed with the factors: 1.35 x (0, 0, -1) + 1.5 x (-1, 0, 0) = (-1.5,
  // 0, -1.35).
  EXPECT_NEAR((*war)[0].gravity[0], -1.5, 1e-6);
  EXPECT_NEAR((*war)[0].gravity[2], -1.35, 1e-6);
  EXPECT_TRUE((*war)[0].hasLoadKind(LoadKind::NodalForces));
  EXPECT_FALSE((*war)[0].hasLoadKind(LoadKind::BarLineLoads));
  auto h = readJobHeader(p.path("OGL"));
  EXPECT_EQ(h->derivedFromVariant, 4);
  // A job made from an added variant is marked read-only; one made from a base scheme is not.
  EXPECT_EQ(h->readOnly, 1);
  EXPECT_FALSE(p.exists("ZMC"));  // no cables
  expectSourceUnchanged();
}

TEST_F(DerivedJob, SchemeWithoutLineLoadsDropsTheTypesAndLayeredSubsoilItsFiles) {
  run.state.JobHeader.subsoilKind = 1;
  writeBytes(dir / "RAMA.TGR", std::vector<std::uint8_t>(84, 0));
  writeBytes(dir / "RAMA.EGR", std::vector<std::uint8_t>(16, 0));
  // The snapshot is taken again so that the two subsoil files just written count as part of the
  // source.
  before = filesIn(dir.path());
  ASSERT_TRUE(derive(request(1)));
  const JobFiles p(dir.path(), "NOWA");
  EXPECT_FALSE(p.exists("TYL"));
  EXPECT_FALSE(p.exists("LIB"));
  EXPECT_EQ(schemesIn(p.path("SKU"), 32, 4), (std::vector<std::int32_t>{1}));
  // Subsoil kind 1 becomes 4 in the new job, which goes without the TGR and EGR files.
  EXPECT_EQ(readJobHeader(p.path("OGL"))->subsoilKind, 4);
  EXPECT_FALSE(p.exists("TGR"));
  EXPECT_FALSE(p.exists("EGR"));
  expectSourceUnchanged();
}

TEST_F(DerivedJob, ANonlinearJobIsCopiedWithItsResultsDropped) {
  // With this kind of analysis in the shown job no single variant is taken out: the request for
  // variant 2 still gives all three schemes and their unchanged load files. The title and the
  // iteration limit do come from the request.
  run.state.JobHeader.analysisKind = 2;
  ASSERT_TRUE(derive(request(2)));
  const JobFiles p(dir.path(), "NOWA");
  auto h = readJobHeader(p.path("OGL"));
  EXPECT_EQ(h->schemeCount, 3);
  EXPECT_EQ(h->derivedFromVariant, 0);
  EXPECT_EQ(h->title, "Nowa");
  EXPECT_EQ(h->staticIterationLimit, 12);
  EXPECT_EQ(readBytes(p.path("WAR")), before.at("RAMA.WAR"));
  EXPECT_EQ(readBytes(p.path("SKU")), before.at("RAMA.SKU"));
  EXPECT_EQ(readBytes(p.path("DOD")), before.at("RAMA.DOD"));
  for (std::string_view e : {"PRS", "SWR"}) EXPECT_FALSE(p.exists(e)) << e;
  expectSourceUnchanged();
}

TEST_F(DerivedJob, ANewPathInAnotherFolder) {
  TempFolder other;
  DerivedJobRequest r = request(1);
  r.path = other / "INNA";
  ASSERT_TRUE(derive(r));
  EXPECT_TRUE(std::filesystem::exists(other / "INNA.OGL"));
  EXPECT_TRUE(std::filesystem::exists(other / "INNA.WAR"));
  EXPECT_EQ(run.state.JobPath, other / "INNA");
  EXPECT_EQ(run.state.JobFolder, other.path());
  // Stricter than expectSourceUnchanged: comparing the whole folder also rules out any new file
  // beside the source.
  EXPECT_EQ(filesIn(dir.path()), before);
}

TEST_F(DerivedJob, ATakenNameOrTheShownJobIsRefusedWithNothingWritten) {
  // Three bytes are no readable header; the presence of the file is enough to take the name.
  writeBytes(dir / "ZAJETA.OGL", {1, 2, 3});  // a job without a thumbnail
  before = filesIn(dir.path());
  // "rama" differs from the shown job in case alone and must be refused too, even where the file
  // system tells the two apart.
  for (const char* name : {"ZAJETA", "RAMA", "rama"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(derive(request(2, name)));
    EXPECT_EQ(filesIn(dir.path()), before);
    EXPECT_EQ(run.state.JobPath, dir / "RAMA");
  }
  ASSERT_EQ(run.ui.messages().size(), 3u);
  EXPECT_EQ(run.ui.messages()[0].text, "Takie zadanie już jest");
  EXPECT_EQ(run.ui.messages()[0].secondLine, "(" + (dir / "ZAJETA").string() + ")");
}

TEST_F(DerivedJob, AFailedWriteLeavesNoPartOfTheNewJob) {
  // The failures fall early, midway and late in the writing. Variant 4 must need at least 12
  // writes, or the last pass would succeed and fail the test.
  for (int n : {1, 5, 12}) {
    SCOPED_TRACE(n);
    // A new file system in each pass starts the count of writes again from zero.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Write, n);
    EXPECT_FALSE(derive(request(4)));
    EXPECT_EQ(filesIn(dir.path()), before);
    EXPECT_FALSE(std::filesystem::exists(dir / ".NOWA.nowe"));
    EXPECT_EQ(run.state.JobPath, dir / "RAMA");
  }
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // The renames done before the third have to be undone, since the folder must match the snapshot
  // again.
  fs.failNth(FileOperation::Rename, 3);  // the move into place, part way
  EXPECT_FALSE(derive(request(4)));
  EXPECT_EQ(filesIn(dir.path()), before);
}

TEST_F(DerivedJob, TheSolverStartsOnTheNewJobInItsFolderAndAMissingOneIsSaid) {
  TempFolder install, other;
  const auto record = install / "kalkor.txt";
  writeStubProgram(install / "kalkor", record);
  run.state.InstallFolder = install.path();
  run.context.startProgram = nullptr;  // the real start, of the stub
  DerivedJobRequest r = request(1);
  // The job lies in a folder apart from the install folder, so the record shows in which of the
  // two the solver was started.
  r.path = other / "INNA";
  ASSERT_TRUE(derive(r));
  ASSERT_TRUE(StartKalkor(run.state, run.context));
  // The stub runs as a process of its own, so its record has to be waited for. It holds the
  // working folder and then the one argument, the job path without an extension.
  EXPECT_EQ(waitForStubRecord(record),
            (std::vector<std::string>{other.path().string(), "[" + (other / "INNA").string() + "]"}));
  run.state.InstallFolder = other.path();  // no solver there
  EXPECT_FALSE(StartKalkor(run.state, run.context));
  ASSERT_FALSE(run.ui.messages().empty());
  EXPECT_EQ(run.ui.messages().back().title, kTitleError);
}

TEST_F(DerivedJob, TheSolverComputesTheSecondOrderJobOfTheAddedVariant) {
  DerivedJobRequest r = request(4);
  // The request's usual 1.2 would raise the loads and with them the ratio checked below.
  r.multiplier = 1;
  r.iterations = 30;
  r.accuracy = 0.1;
  ASSERT_TRUE(derive(r));
  RecordingProgress progress;
  RunState run(dir / "NOWA", progress);
  // The solver is handed the header already read; it must be set before the run.
  run.header = readJobHeader(dir / "NOWA.OGL").value();
  const RunOutcome outcome = runSolver(run, defaultSolverPhases());
  ASSERT_EQ(outcome.end, RunEnd::Computed);
  // The sway of the top left corner: the linear combination of the shown
  // job's schemes 1 and 3, amplified by the compression of the columns.
  const auto linear = JobFiles(dir.path(), "RAMA").readAll(files::kPRS).value();
  const auto second = JobFiles(dir.path(), "NOWA").readAll(files::kPRS).value();
  // The shown job has four result blocks, three schemes and the copied one, so a quarter of the
  // rows is the node count. Index 1 is node 2, the top left corner.
  const std::size_t nodes = linear.size() / 4, corner = 1;
  ASSERT_EQ(second.size(), nodes);
  // Rows are grouped by variant, so scheme 3 starts after two blocks. The block of variant 4
  // cannot be used: it is a copy of scheme 1, not the combination.
  const double combined = 1.35 * linear[corner].values[0] + 1.5 * linear[2 * nodes + corner].values[0];
  // A sway of 0 would make the ratios meaningless. Its sign does not matter, as the ratio is
  // positive when both sways go the same way.
  ASSERT_GT(std::fabs(combined), 0);
  EXPECT_GT(second[corner].values[0] / combined, 1.0);
  EXPECT_LT(second[corner].values[0] / combined, 1.3);
}

}  // namespace
}  // namespace tarvo::test
