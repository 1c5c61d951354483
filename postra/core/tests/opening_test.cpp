// Computed jobs opened by the results core: the calculation model against
// the files the preparation wrote, the blocks of a variant against the
// solver's records, and the header written back on closing.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "postra/core/combination/variant_choice.h"
#include "platform/core/file_set_commit.h"
#include "postra/core/state/startup.h"
#include "tests/support/commit_on_opening.h"
#include "tests/support/ended_process.h"
#include "tests/support/file_set_leftovers.h"
#include "tests/support/killed_child.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// Counts the reads of every file, to show a block comes in one read.
class CountingFileSystem final : public ForwardingFileSystem {
 public:
  CountingFileSystem() : ForwardingFileSystem(posixFileSystem()) {}
  // Keyed by extension with its dot, so files that share an extension share one count.
  std::map<std::string, int> reads;

  // A failed open is handed back before the map is touched. Otherwise the index creates the
  // extension's count at 0 and the wrapper keeps a reference to it; std::map leaves references
  // valid when later opens insert other extensions, so several files can be open at once.
  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    auto file = inner().open(path, mode);
    if (!file) return file;
    return std::unique_ptr<OpenFile>(new Counted(std::move(*file), reads[path.extension().string()]));
  }

 private:
  class Counted final : public OpenFile {
   public:
    // Holds a reference into the file system's map, so the file system must outlive the files
    // opened through it.
    Counted(std::unique_ptr<OpenFile> file, int& reads) : file_(std::move(file)), reads_(reads) {}
    const std::filesystem::path& path() const override { return file_->path(); }
    Result<std::uint64_t> size() override { return file_->size(); }
    // Counts calls, not bytes, and counts before forwarding, so a read that fails is counted too.
    // A block fetched record by record would show as many reads.
    Status readAt(std::uint64_t offset, MutableBytes out) override {
      ++reads_;
      return file_->readAt(offset, out);
    }
    Status writeAt(std::uint64_t offset, Bytes data) override { return file_->writeAt(offset, data); }
    Status append(Bytes data) override { return file_->append(data); }
    Status sync() override { return file_->sync(); }
    Status close() override { return file_->close(); }

   private:
    std::unique_ptr<OpenFile> file_;
    int& reads_;
  };
};

// Encodes a range of records back to their file form, so results and solver records compare byte
// for byte, with each encoded field included. For two schemes of n records each, first = n and
// count = n picks the second scheme.
template <typename T>
std::vector<std::uint8_t> bytesOf(const std::vector<T>& records, std::size_t first, std::size_t count) {
  std::vector<std::uint8_t> out(count * T::kSize);
  // at() throws when the block holds fewer records than asked for, so a short block fails the test
  // instead of reading past the end.
  for (std::size_t i = 0; i < count; ++i) records.at(first + i).encode(out.data() + i * T::kSize);
  return out;
}

// The ASSERT lines in here leave this helper alone; a calling test goes on to its next line after
// such a failure.
void expectModelAgreesWithFiles(const ResultsState& state, const SolvedJob& s) {
  const ResultsModel& m = state.model;
  ASSERT_EQ(m.calcNodeCount(), s.nodes.size());
  for (std::size_t i = 0; i < s.nodes.size(); ++i) {
    EXPECT_EQ(m.CalcNodes[i], (Vec3{s.nodes[i].x, s.nodes[i].y, s.nodes[i].z})) << "node " << i;
    // The table is indexed by node number and holds places counted from 1, since 0 marks a number
    // with no calculation node. Hence i + 1.
    EXPECT_EQ(m.NodeIndexOfNumber.at(static_cast<std::size_t>(s.nodes[i].node)), static_cast<std::int32_t>(i + 1));
  }
  ASSERT_EQ(m.CalcBars.size(), s.bars.size());
  for (std::size_t k = 0; k < s.bars.size(); ++k) {
    EXPECT_EQ(m.CalcBars[k].firstNode, s.bars[k].bar.firstNode);
    EXPECT_EQ(m.CalcBars[k].secondNode, s.bars[k].bar.secondNode);
    EXPECT_EQ(m.BarIndexOfNumber.at(static_cast<std::size_t>(s.bars[k].barNumber)), static_cast<std::int32_t>(k + 1));
  }
  // The loop above proves that the calculation bars are mapped, not that others are left out.
  // Counting the non-zero entries catches an extra one, such as a hidden bar given an index.
  std::size_t mapped = 0;
  for (std::int32_t index : m.BarIndexOfNumber) mapped += index != 0;
  EXPECT_EQ(mapped, s.bars.size());
}

TEST(ResultsOpening, PlaneFrameWithTwoSchemes) {
  TempFolder dir;
  const SolvedJob s = computedPortal(dir.path());
  ASSERT_EQ(s.outcome.end, RunEnd::Computed);
  const auto ogl = dir / "RAMA.OGL";
  // Taken before the job is opened, as the state that the header on disk is compared with after
  // closing.
  const std::vector<std::uint8_t> before = readBytes(ogl);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "RAMA.PRS").string())) << ::testing::PrintToString(run.texts());
  EXPECT_TRUE(run.ui.messages().empty()) << ::testing::PrintToString(run.texts());
  EXPECT_EQ(run.state.caption, "Model: ZURE PŁASKA;  Zadanie: " + (dir / "RAMA").string() + ";  Temat: Rama portalowa");
  EXPECT_EQ(run.state.applicationTitle, "WYNIKI:RAMA");
  expectModelAgreesWithFiles(run.state, s);

  const std::size_t n = s.nodes.size(), bars = s.bars.size();
  // The opening leaves the first scheme in the blocks, which is records 0 to n - 1 of the solver's
  // displacements.
  EXPECT_EQ(bytesOf(run.state.blocks.displacements, 0, n), bytesOf(s.displacements, 0, n));
  run.state.modes.ForceMode = true;
  run.state.modes.ReactionMode = true;
  {
    // Installed after the start, so the reads of the opening stay out of the counts. The scope
    // guard is declared after the file system and therefore ends before it.
    CountingFileSystem fs;
    ScopedFileSystem use(fs);
    ASSERT_EQ(SelectVariantItem(run.state, run.context, 2), VariantLoad::Loaded);
    EXPECT_EQ(fs.reads[".PRS"], 1);
    EXPECT_EQ(fs.reads[".SWB"], 1);
    EXPECT_EQ(fs.reads[".SWR"], 1);
  }
  // The solver's records run scheme after scheme, so those of scheme 2 begin at n for nodes and at
  // bars for bar forces.
  EXPECT_EQ(bytesOf(run.state.blocks.displacements, 0, n), bytesOf(s.displacements, n, n));
  EXPECT_EQ(bytesOf(run.state.blocks.barForces, 0, bars), bytesOf(s.barForces, bars, bars));
  // The reactions of both schemes stand in one list, so half of it belongs to each.
  const std::size_t supports = s.reactions.size() / 2;
  EXPECT_EQ(bytesOf(run.state.blocks.reactions, 0, supports), bytesOf(s.reactions, supports, supports));

  ASSERT_TRUE(CloseResults(run.state, run.context, CloseQuestion::AskWhenSet));
  const std::vector<std::uint8_t> after = readBytes(ogl);
  ASSERT_EQ(after.size(), before.size());
  // Tells whether a whole field was zero before, so a field with just some zero bytes does not
  // pass as unset.
  auto zeroAt = [&](std::size_t at, std::size_t size) {
    for (std::size_t i = at; i < at + size; ++i)
      if (before[i] != 0) return false;
    return true;
  };
  // Closing may change just these bytes: 358 turns from 0 to 6 but keeps any other value, 359 and
  // 362 become 1, and the four-byte fields at 444 and 448 may take any value if they were wholly
  // zero. The rest must come back unchanged.
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i == 358 && before[i] == 0) EXPECT_EQ(after[i], 6);
    else if (i == 359 || i == 362) EXPECT_EQ(after[i], 1) << i;
    else if ((i >= 444 && i < 448 && zeroAt(444, 4)) || (i >= 448 && i < 452 && zeroAt(448, 4))) continue;
    else EXPECT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_TRUE(run.started.starts.empty());
}

// The editor added a scheme after the calculation: the results are of the
// earlier model, which is what the user is told, not a damaged file.
TEST(ResultsOpening, ResultsOfAnEarlierModelAskForANewCalculation) {
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
  const JobFiles job(dir.path(), "RAMA");
  auto schemes = job.readAll(files::kWAR);
  ASSERT_TRUE(schemes);
  TLoadSchemeRec added;
  added.name = "Nowy";
  schemes->push_back(added);
  ASSERT_TRUE(job.typed(files::kWAR).rewrite(*schemes));
  auto header = readJobHeader(job.path("OGL"));
  ASSERT_TRUE(header);
  // Raised together with the added record, so the scheme file and the header agree with each other
  // and just the results are behind.
  header->schemeCount += 1;
  header->modelChanged = 1;
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), *header));

  ResultsRun run(dir / "setup.ini");
  EXPECT_FALSE(run.start((dir / "RAMA.PRS").string()));
  std::string texts;
  for (const std::string& t : run.texts()) texts += t + "\n";
  EXPECT_EQ(texts.find("Uszkodzony"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Wyniki dotyczą wcześniejszej wersji modelu"), std::string::npos) << texts;
}

// A FIFO planted under a record's name neither hangs the opening nor stops
// it: the results open with a warning naming it. A save another machine left
// half done keeps the job closed with the reason.
TEST(ResultsOpening, ARecordThatIsNoPlainFileIsToldAndAHalfSetKeepsTheJobClosed) {
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
  // The name carries the number of a process that has ended, so it looks like a leftover and not
  // like a save still running.
  const std::filesystem::path fifo = temporaryPathOf(dir / ".zestaw", endedProcessId(), 0);
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
    ASSERT_EQ(run.ui.messages().size(), 1u) << ::testing::PrintToString(run.texts());
    EXPECT_EQ(run.ui.messages()[0].title, "UWAGA");
    EXPECT_NE(run.ui.messages()[0].text.find(fifo.string()), std::string::npos);
  }
  // Removed so that the second half of the test meets the half-done set alone.
  std::filesystem::remove(fifo);

  const JobFiles job(dir.path(), "RAMA");
  const std::vector<std::uint8_t> header = readBytes(job.path("OGL"));
  // The set replaces two files and the child is killed at its first rename, so the set cannot have
  // been finished.
  ASSERT_EQ(runKilledAfter(FileOperation::Rename, 1,
                           [&] {
                             FileSetCommit set;
                             set.replace(job.path("WAR"), std::vector<std::uint8_t>(8, 0));
                             set.replace(job.path("OGL"), header);
                             (void)set.commit();
                           }),
            ChildEnd::Killed);
  moveFileSetToAnotherMachine(dir.path());
  ResultsRun run(dir / "setup.ini");
  EXPECT_FALSE(run.start((dir / "RAMA.PRS").string()));
  std::string texts;
  for (const std::string& t : run.texts()) texts += t + "\n";
  EXPECT_NE(texts.find("Zadanie jest właśnie zapisywane (komputer " + anotherMachineTag()), std::string::npos)
      << texts;
}

// The opening reads the model, then the first variant's displacements and
// bar forces; a commit between two of those files makes it read the job
// again, so it shows the new run whole, never the old displacements on the
// new frame or beside the new forces.
TEST(ResultsOpening, ACommitDuringTheOpeningIsReadWhole) {
  TempFolder dir;
  const std::filesystem::path job = dir / "job", taller = dir / "taller";
  std::filesystem::create_directories(job);
  std::filesystem::create_directories(taller);
  const SolvedJob old = computedPortal(job, "RAMA", 4, 3);
  const SolvedJob later = computedPortal(taller, "RAMA", 4, 5);
  ASSERT_EQ(old.outcome.end, RunEnd::Computed);
  ASSERT_EQ(later.outcome.end, RunEnd::Computed);
  // If both frames gave the same displacements, the checks below could not tell the old run from
  // the new one.
  ASSERT_NE(bytesOf(old.displacements, 0, old.nodes.size()), bytesOf(later.displacements, 0, later.nodes.size()));
  FileSetCommit run;
  // Both jobs are named RAMA, so the taller frame's files replace the old ones name for name. The
  // set is gathered once and serves both passes of the loop.
  for (const auto& [name, bytes] : filesIn(taller)) run.replaceKeepingEmpty(job / name, bytes);
  for (const std::string extension : {".PRS", ".WES"}) {
    SCOPED_TRACE(extension);
    // The pass before left the taller frame in the folder, so the old job is computed afresh. This
    // comes before the committing file system is installed, whose commit is meant for the opening
    // of the results.
    for (const auto& [name, bytes] : filesIn(dir / "job")) std::filesystem::remove(job / name);
    ASSERT_EQ(computedPortal(job, "RAMA", 4, 3).outcome.end, RunEnd::Computed);
    CommitOnOpening commitOnOpening(extension, run);
    ScopedFileSystem use(commitOnOpening);
    ResultsRun results(dir / "setup.ini");
    ASSERT_TRUE(results.start((job / "RAMA.PRS").string())) << ::testing::PrintToString(results.texts());
    // Without this the test could pass with no commit having struck during the opening.
    ASSERT_TRUE(commitOnOpening.committed);
    EXPECT_TRUE(results.ui.messages().empty()) << ::testing::PrintToString(results.texts());
    expectModelAgreesWithFiles(results.state, later);
    const std::size_t n = later.nodes.size(), bars = later.bars.size();
    EXPECT_EQ(bytesOf(results.state.blocks.displacements, 0, n), bytesOf(later.displacements, 0, n));
    EXPECT_EQ(bytesOf(results.state.blocks.barForces, 0, bars), bytesOf(later.barForces, 0, bars));
  }
}

TEST(ResultsOpening, SpaceFrameWithAHiddenBar) {
  TempFolder dir;
  const SolvedJob s = computedSpaceFrame(dir.path());
  ASSERT_EQ(s.outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "PRZESTRZEN.PRS").string())) << ::testing::PrintToString(run.texts());
  // The first 14 characters are the model's part of the caption; what follows it depends on the
  // temporary folder.
  EXPECT_EQ(run.state.caption.substr(0, 14), "Model: VODEZA;");
  expectModelAgreesWithFiles(run.state, s);
  EXPECT_EQ(run.state.model.CalcBars.size(), 4u);
  // Space frames get intermediate points along their bars: 3 m columns at
  // 0.5 m give 5 each, the 4 m beam 7, the 3 m cantilever 5.
  EXPECT_EQ(run.state.model.IntermediatePointTotal, 5 + 7 + 5 + 5);
}

}  // namespace
}  // namespace tarvo::test
