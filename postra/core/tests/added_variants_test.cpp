// Added variants on jobs computed in the test: their records in .DOD and
// .WAR, their result blocks summed from the solver's blocks, redefinition,
// deletion, refusals that leave every file as it was, and the recomputation
// at the start after a new run.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/added_variants.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A clamped portal with `schemes` schemes, each loading both top nodes
// differently, and two combination sets.
struct AddedJob {
  // Builds and solves the job, doubles .WAR into two combination sets on disk, and only then opens
  // the job in the results program, so that run.state starts from the changed files.
  explicit AddedJob(int schemes) : run(dir / "setup.ini") {
    JobBuilder b(dir.path(), "DOD", ModelKind::PlaneFrame);
    b.material();
    b.section("Słup", 50, 5000);
    b.portalFrame(4, 3);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
    // The two loads vary differently with k: S1 has 10 and -10, S2 20 and -15, S3 30 and -5, S4 40
    // and -10. No scheme is a multiple of another, so a sum over the wrong components shows up in
    // the results.
    for (int k = 1; k <= schemes; ++k) {
      const int s = b.scheme("S" + std::to_string(k));
      b.nodalForce(s, 2, static_cast<float>(10 * k), 0, 0);
      b.nodalForce(s, 3, 0, 0, static_cast<float>(-5 * (k % 3 + 1)));
    }
    solved = prepareAndSolve(b);
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed);
    JobFiles job(dir / "DOD");
    auto war = job.readAll(files::kWAR);
    EXPECT_TRUE(war.isOk());
    // The second set is a full copy placed after the first: with 4 schemes, records 0 to 3 are set
    // one and 4 to 7 the same schemes with " zima" in the name.
    std::vector<TLoadSchemeRec> two = *war;
    for (TLoadSchemeRec r : *war) {
      r.name += " zima";
      two.push_back(r);
    }
    EXPECT_TRUE(job.typed(files::kWAR).rewrite(two).isOk());
    TJobHeaderRec h = *readJobHeader(job.path("OGL"));
    // The header must agree with the two blocks now in .WAR before the job is opened.
    h.highestCombinationSet = 1;
    EXPECT_TRUE(writeJobHeader(job.path("OGL"), h).isOk());
    EXPECT_TRUE(run.start((dir / "DOD.PRS").string())) << ::testing::PrintToString(run.texts());
  }
  std::filesystem::path path(const char* ext) const { return dir / (std::string("DOD.") + ext); }
  JobFiles job() const { return JobFiles(dir / "DOD"); }
  // Read from disk at each call, so it shows what was really written, while run.state.JobHeader is
  // the program's own copy.
  TJobHeaderRec header() const { return *readJobHeader(path("OGL")); }
  DefinitionResult define(std::int32_t variant, std::vector<AddedComponent> components) {
    return StoreAddedVariant(run.state, run.context, {variant, std::move(components), "Dodany"});
  }
  template <typename T>
  std::vector<T> block(const JobFile<T>& file, std::size_t variant, std::size_t count) const {
    // Variants count from 1 and each owns `count` consecutive records, so with count 4 variant 5
    // covers records 16 to 19.
    auto records = job().typed(file).readRange((variant - 1) * count, count);
    EXPECT_TRUE(records.isOk()) << records.message();
    return records ? *records : std::vector<T>{};
  }

  TempFolder dir;
  SolvedJob solved;
  ResultsRun run;
};

// The raw bytes of one variant's block, for checks that must also cover bytes the typed fields do
// not show.
std::vector<std::uint8_t> blockBytes(const std::filesystem::path& file, std::size_t recordSize, std::size_t variant,
                                     std::size_t count) {
  const std::vector<std::uint8_t> all = readBytes(file);
  const auto from = static_cast<std::ptrdiff_t>((variant - 1) * count * recordSize);
  return {all.begin() + from, all.begin() + from + static_cast<std::ptrdiff_t>(count * recordSize)};
}

TEST(AddedVariants, NewVariantIsStoredAndSummedIntoEveryResultFile) {
  AddedJob j(4);
  const std::size_t n = static_cast<std::size_t>(j.run.state.JobHeader.calcNodeCount);
  const std::size_t m = static_cast<std::size_t>(j.run.state.JobHeader.activeBarCount);
  const std::size_t r = static_cast<std::size_t>(j.run.state.JobHeader.elasticSupportCount);
  // Empty blocks would let the comparison loops below pass without comparing anything.
  ASSERT_GT(n, 0u);
  ASSERT_GT(m, 0u);
  ASSERT_GT(r, 0u);
  // With 4 schemes, 5 is the first free number. Components 2 and 4 are left out, so their results
  // must not enter the sum.
  ASSERT_EQ(j.define(5, {{1, 1.35}, {3, 1.5}}), DefinitionResult::Stored);

  EXPECT_EQ(*j.job().readAll(files::kDOD),
            (std::vector<TAddedVariantRec>{{5, 1, 1.35f}, {5, 3, 1.5f}}));
  EXPECT_EQ(j.header().addedVariantCount, 1);
  // Storing a variant also makes it the shown one; the component list at the end of this test
  // relies on that.
  EXPECT_EQ(j.run.state.variants.CurrentVariant[0], 5);
  const auto war = *j.job().readAll(files::kWAR);
  // Two sets of 4 schemes plus the added variant give 2 * 5 = 10 records, the added one closing
  // each set at indices 4 and 9.
  ASSERT_EQ(war.size(), 10u);
  for (std::size_t at : {4u, 9u}) {
    EXPECT_EQ(war[at].name, "Dodany");
    EXPECT_EQ(war[at].attribute, 0);
    EXPECT_EQ(war[at].plusFactor, 1.0f);
    EXPECT_EQ(war[at].participationMultiplier, 1.0f);
  }
  // The second set moved up by one record: its S4 was at index 7 before the insertion.
  EXPECT_EQ(war[8].name, "S4 zima");

  // .DOD keeps the factors in single precision, so the expected sums start from the rounded 1.35f;
  // the double 1.35 would differ by more than EXPECT_DOUBLE_EQ allows.
  const double a = 1.35f, b = 1.5f;
  const auto u1 = j.block(files::kPRS, 1, n), u3 = j.block(files::kPRS, 3, n), u5 = j.block(files::kPRS, 5, n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_DOUBLE_EQ(u5[i].values[k], a * u1[i].values[k] + b * u3[i].values[k]) << "node " << i << " " << k;
  const auto f1 = j.block(files::kSWB, 1, m), f3 = j.block(files::kSWB, 3, m);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t k = 0; k < 12; ++k) {
      const auto f5 = j.block(files::kSWB, 5, m);
      EXPECT_DOUBLE_EQ(f5[i].endForces[k], a * f1[i].endForces[k] + b * f3[i].endForces[k]);
      EXPECT_DOUBLE_EQ(f5[i].intensities[k], a * f1[i].intensities[k] + b * f3[i].intensities[k]);
    }
  // The first 16 bytes of each added bar record must be zero, which is checked on the raw file.
  const auto swb5 = blockBytes(j.path("SWB"), TBarForcesRec::kSize, 5, m);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(swb5[i * TBarForcesRec::kSize + k], 0);
  // Only the reactions are summed. Node and states must match variant 4, the last solved one,
  // although it is not a component here.
  const auto r1 = j.block(files::kSWR, 1, r), r3 = j.block(files::kSWR, 3, r), r4 = j.block(files::kSWR, 4, r),
             r5 = j.block(files::kSWR, 5, r);
  for (std::size_t i = 0; i < r; ++i) {
    EXPECT_EQ(r5[i].node, r4[i].node);
    EXPECT_EQ(r5[i].states, r4[i].states);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(r5[i].reactions[k], a * r1[i].reactions[k] + b * r3[i].reactions[k]);
  }
  const ComponentList list = ListVariantComponents(j.run.state);
  EXPECT_EQ(list.caption, "Składniki wariantu: 5/1");
  EXPECT_EQ(list.lines, (std::vector<std::string>{"1.(1,35)S1", "3.(1,5)S3"}));
}

TEST(AddedVariants, RedefineDeleteAndRecomputeAtStart) {
  AddedJob j(5);
  const std::size_t n = static_cast<std::size_t>(j.run.state.JobHeader.calcNodeCount);
  ASSERT_EQ(j.define(6, {{1, 1.0}, {2, 2.0}}), DefinitionResult::Stored);
  ASSERT_EQ(j.define(7, {{3, 1.0}}), DefinitionResult::Stored);
  const auto block7 = blockBytes(j.path("PRS"), TNodeDisplacementRec::kSize, 7, n);

  // Redefining 6: 7 stays after it, only block 6 changes, and the later of
  // two entries of component 4 counts.
  ASSERT_EQ(j.define(6, {{4, 0.5}, {4, 2.0}}), DefinitionResult::Stored);
  EXPECT_EQ(*j.job().readAll(files::kDOD),
            (std::vector<TAddedVariantRec>{{6, 4, 0.5f}, {6, 4, 2.0f}, {7, 3, 1.0f}}));
  // Redefinition replaces the records in place: 2 * (5 + 2) = 14, as before it.
  EXPECT_EQ(j.job().readAll(files::kWAR)->size(), 14u);
  EXPECT_EQ(j.header().addedVariantCount, 2);
  EXPECT_EQ(blockBytes(j.path("PRS"), TNodeDisplacementRec::kSize, 7, n), block7);
  const auto u3 = j.block(files::kPRS, 3, n), u4 = j.block(files::kPRS, 4, n);
  auto u6 = j.block(files::kPRS, 6, n);
  // The factor is 2.0 alone; adding both entries would give 2.5.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(u6[i].values[k], 2.0 * u4[i].values[k]);

  // Deleting 6 (the shown one): 7 becomes 6 and its results move to block 6.
  ASSERT_EQ(j.run.state.variants.CurrentVariant[0], 6);
  // The deletion asks first, so the answer has to be queued before the call.
  j.run.ui.addAnswer(true);
  ASSERT_EQ(DeleteAddedVariants(j.run.state, j.run.context, AddedDeletion::Current), VariantLoad::Loaded);
  EXPECT_EQ(*j.job().readAll(files::kDOD), (std::vector<TAddedVariantRec>{{6, 3, 1.0f}}));
  EXPECT_EQ(j.header().addedVariantCount, 1);
  EXPECT_EQ(j.run.state.variants.CurrentVariant[0], 1);
  const auto war = *j.job().readAll(files::kWAR);
  ASSERT_EQ(war.size(), 12u);
  EXPECT_EQ(war[11].name, "Dodany");
  u6 = j.block(files::kPRS, 6, n);
  // The former variant 7 was 1.0 times scheme 3, so the moved block must equal u3, read before the
  // deletion.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(u6[i].values[k], u3[i].values[k]);

  // A new run (byte 359 = 0) with the added blocks wiped: the start
  // computes them again.
  ASSERT_EQ(j.define(7, {{1, -1.0}}), DefinitionResult::Stored);
  const FileSet computed = filesIn(j.dir.path());
  std::vector<std::uint8_t> prs = readBytes(j.path("PRS"));
  // Block 6 starts after 5 * n records, so the fill clears the added blocks and keeps the scheme
  // blocks they are summed from.
  std::fill(prs.begin() + static_cast<std::ptrdiff_t>(5 * n * TNodeDisplacementRec::kSize), prs.end(), 0);
  writeBytes(j.path("PRS"), prs);
  TJobHeaderRec h = j.header();
  h.addedVariantsRecomputed = 0;
  ASSERT_TRUE(writeJobHeader(j.path("OGL"), h).isOk());
  // A second program run is needed because the recomputation happens while a job is being opened.
  ResultsRun again(j.dir / "setup.ini");
  ASSERT_TRUE(again.start(j.path("PRS").string())) << ::testing::PrintToString(again.texts());
  EXPECT_EQ(readBytes(j.path("PRS")), computed.at("DOD.PRS"));
  EXPECT_EQ(again.state.JobHeader.addedVariantsRecomputed, 1);
}

TEST(AddedVariants, RefusalsAndFailuresLeaveEveryFile) {
  AddedJob j(5);
  ASSERT_EQ(j.define(6, {{1, 1.0}}), DefinitionResult::Stored);
  ASSERT_EQ(j.define(7, {{2, 1.0}}), DefinitionResult::Stored);
  const FileSet before = filesIn(j.dir.path());
  // Drops the messages gathered so far, so the indices below count from the first refusal.
  j.run.ui = ScriptedUserInterface{};

  EXPECT_EQ(j.define(6, {{1, 0.0}, {2, 0.0}}), DefinitionResult::Refused);
  // Component 7 is itself an added variant, beyond the 5 solved schemes, and the message must name
  // it.
  EXPECT_EQ(j.define(8, {{1, 1.0}, {7, 2.0}}), DefinitionResult::Refused);
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Rename, 1);
    j.run.ui.addAnswer(true);
    // Loaded comes back although the deletion failed, so only the files and the header count tell
    // the outcome.
    EXPECT_EQ(DeleteAddedVariants(j.run.state, j.run.context, AddedDeletion::All), VariantLoad::Loaded);
  }
  // Compares the whole folder by name and content, so a leftover temporary file would fail it too.
  EXPECT_EQ(filesIn(j.dir.path()), before);
  EXPECT_EQ(j.run.state.JobHeader.addedVariantCount, 2);
  // Two refusals, the question, and one more message after the failed rename.
  ASSERT_EQ(j.run.ui.messages().size(), 4u);
  EXPECT_EQ(j.run.ui.messages()[0].text, "Nie zdefiniowano nowego wariantu");
  EXPECT_EQ(j.run.ui.messages()[1].title, "BŁĄD");
  EXPECT_NE(j.run.ui.messages()[1].text.find("Składnik 7"), std::string::npos);
  EXPECT_EQ(j.run.ui.messages()[2].text, "Usunąć wszystkie dodane warianty?");

  // With the files writable, "Usuń dodane" keeps B records per block and
  // the result blocks at the end of the files.
  j.run.ui.addAnswer(true);
  EXPECT_EQ(DeleteAddedVariants(j.run.state, j.run.context, AddedDeletion::All), VariantLoad::Loaded);
  EXPECT_EQ(j.header().addedVariantCount, 0);
  // With no added variant left, .DOD is removed rather than left empty.
  EXPECT_FALSE(j.job().exists("DOD"));
  EXPECT_EQ(j.job().readAll(files::kWAR)->size(), 10u);
  EXPECT_EQ(readBytes(j.path("PRS")), before.at("DOD.PRS"));
}

}  // namespace
}  // namespace tarvo::test
