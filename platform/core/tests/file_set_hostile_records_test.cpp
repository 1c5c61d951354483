// Records of file sets that the suite never writes, as a job folder copied
// from elsewhere may hold them: finishing the folder's sets and cleaning its
// temporaries touches nothing they name, never waits on them, never reads
// them whole, and warns once per record.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_set_commit.h"
#include "platform/core/file_set_record.h"
#include "platform/core/file_system.h"
#include "tests/support/bounded_child.h"
#include "tests/support/ended_process.h"
#include "tests/support/made_up_records.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// Every entry below a folder, links not followed: kind, content and time.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                       std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) {
      std::ifstream in(it->path(), std::ios::binary);
      what += " " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    out[fs::relative(it->path(), folder).string()] = what;
  }
  return out;
}

void put(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// A job PORTAL with a pending temporary, a job KRATA beside it, a link to a
// sentinel folder outside the job's folder, and a record of a process that
// has ended (so every record here would be finished if it were taken).
class HostileRecord : public ::testing::Test {
 public:
  void SetUp() override {
    fs::create_directories(work_);
    fs::create_directories(outside_);
    put(outside_ / "thesis.odt", "praca");
    put(outside_ / "x", "x");
    put(work_ / "PORTAL.OGL", "naglowek");
    put(work_ / "PORTAL.WEZ", "wezly");
    put(temporary("PORTAL.WEZ", 1), "nowe wezly");
    put(work_ / "KRATA.WEZ", "krata");
    fs::create_directory_symlink(outside_, work_ / "dalej");
  }
  fs::path temporary(const std::string& target, std::uint32_t serial) const {
    return temporaryPathOf(work_ / target, dead_, serial);
  }
  fs::path record() const { return temporaryPathOf(work_ / ".zestaw", dead_, 0); }

  TempFolder root_;
  fs::path work_ = root_ / "work";
  fs::path outside_ = root_ / "outside";
  pid_t dead_ = endedProcessId();
};

TEST_F(HostileRecord, NothingItNamesIsTouchedAndTheJobOpensWithOneWarning) {
  const std::string wezTemp = temporary("PORTAL.WEZ", 1).filename().string();
  struct Case {
    std::string name;
    std::function<void(HostileRecord&)> make;
  };
  auto text = [](std::string body) {
    return [body](HostileRecord& t) { put(t.record(), sealed(stampedRecord(body))); };
  };
  const std::vector<Case> cases{
      {"an absolute name", text("forward\nD " + named((outside_ / "thesis.odt").string()) + " 0:\n")},
      {"a temporary up the tree", text("forward\nR " + named("PORTAL.WEZ") + " " + named("../outside/x") + " 0:\n")},
      {"a name through a link", text("forward\nD " + named("dalej/thesis.odt") + " 0:\n")},
      {"a target that is a link",
       [&](HostileRecord& t) {
         fs::create_symlink(t.outside_ / "thesis.odt", t.work_ / "PORTAL.BEL");
         put(t.temporary("PORTAL.BEL", 2), "nadpisane");
         put(t.record(), sealed(stampedRecord("forward\nR " + named("PORTAL.BEL") + " " +
                                named(t.temporary("PORTAL.BEL", 2).filename().string()) + " 0:\n")));
       }},
      {"another job's file", text("forward\nD " + named("PORTAL.WEZ") + " 0:\nD " + named("KRATA.WEZ") + " 0:\n")},
      {"the record itself", [&](HostileRecord& t) {
         put(t.record(), sealed(stampedRecord("forward\nD " + named(t.record().filename().string()) + " 0:\n")));
       }},
      {"a NUL in a name", text("forward\nD " + named(std::string("PORTAL.WEZ\0/../../outside/x", 27)) + " 0:\n")},
      {"a folder",
       [&](HostileRecord& t) {
         fs::create_directory(t.work_ / "PORTAL.KAT");
         put(t.work_ / "PORTAL.KAT" / "w", "w");
         put(t.record(), sealed(stampedRecord("forward\nD " + named("PORTAL.KAT") + " 0:\n")));
       }},
      {"a FIFO as the record", [&](HostileRecord& t) { ASSERT_EQ(::mkfifo(t.record().c_str(), 0600), 0); }},
      {"a link to a FIFO as the record",
       [&](HostileRecord& t) {
         ASSERT_EQ(::mkfifo((t.root_ / "rura").c_str(), 0600), 0);
         fs::create_symlink(t.root_ / "rura", t.record());
       }},
      {"a 1 GB sparse record",
       [&](HostileRecord& t) {
         put(t.record(), "tarvo file set 1\nforward\n");
         fs::resize_file(t.record(), std::uintmax_t{1} << 30);
       }},
      {"a step back to an outside old copy",
       text("back\nR " + named("PORTAL.WEZ") + " " + named(wezTemp) + " " +
            named((outside_ / "thesis.odt").string()) + "\n")},
      {"a step back to another job's file",
       text("back\nR " + named("PORTAL.WEZ") + " " + named(wezTemp) + " " + named("KRATA.WEZ") + "\n")},
      {"a temporary of another process",
       [&](HostileRecord& t) {
         const std::string other = "PORTAL.WEZ.tmp1-0-" + anotherMachineTag();
         put(t.work_ / other, "obce");
         put(t.record(), sealed(stampedRecord("forward\nR " + named("PORTAL.WEZ") + " " + named(other) + " 0:\n")));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(root_.path())) fs::remove_all(entry.path());
    SetUp();
    c.make(*this);
    const auto outsideBefore = snapshot(outside_);
    const auto workBefore = snapshot(work_);
    const ChildOutcome opened = runInChild([&] {
      ::alarm(20);  // a wait on a FIFO ends the child, not the test program
      const FileSetFinishing finished = finishUnfinishedFileSets(work_);
      const bool cleaned = removeStaleTemporaries(work_, "").isOk();
      return std::string(finished.readable() && cleaned ? "read" : "refused") + "\n" +
             std::to_string(finished.warnings.size()) + "\n" + finished.warningText();
    });
    ASSERT_TRUE(opened.endedNormally) << "hung or aborted";
    EXPECT_EQ(opened.output.substr(0, opened.output.find('\n')), "read");
    EXPECT_NE(opened.output.find("\n1\n"), std::string::npos) << opened.output;
    EXPECT_NE(opened.output.find(record().string()), std::string::npos) << opened.output;
    EXPECT_EQ(snapshot(outside_), outsideBefore);
    EXPECT_EQ(snapshot(work_), workBefore);
  }
}

// Only the beginning of a record the suite writes now is one cut short
// (killed before any rename: nothing of its set happened); a record that
// cannot show its set, as one of the older format or one with anything after
// its end line, is damaged and never taken for one cut short.
TEST(RecordReading, OnlyABeginningOfARecordIsCutShort) {
  TempFolder root;
  const fs::path record = temporaryPathOf(root / ".zestaw", endedProcessId(), 0);
  const std::string whole = sealed(stampedRecord("forward\nD " + named("PORTAL.WEZ") + " 0:\n"));
  const std::string older = sealed("tarvo file set 1\nforward\nD " + named("PORTAL.WEZ") + " 0:\n");
  using file_set::Reading;
  std::vector<std::pair<std::string, Reading>> cases = {
      {"", Reading::CutShort},
      {"tarvo fi", Reading::CutShort},
      {"tarvo file set 2\nforw", Reading::CutShort},
      {whole, Reading::Whole},
      {whole + "x", Reading::Damaged},
      {whole + "\n", Reading::Damaged},
      {whole + whole, Reading::Damaged},
      {older, Reading::Damaged},
      {"tarvo file set 1\nforward\nD " + named("PORTAL.WEZ") + " 0:\n", Reading::Damaged},
      {"tarvo file set 2\nforward\nQ 3:abc\n", Reading::Foreign},
      {"tarvo file set 2\nforward\nD " + named("../x") + " 0: - - - - - -\n", Reading::Foreign},
      {"Szanowni Państwo,\n", Reading::Foreign},
  };
  for (std::size_t cut = 1; cut < whole.size(); ++cut) cases.emplace_back(whole.substr(0, cut), Reading::CutShort);
  std::string wrongSum = whole;
  wrongSum[wrongSum.size() - 2] = wrongSum[wrongSum.size() - 2] == '0' ? '1' : '0';
  cases.emplace_back(wrongSum, Reading::Damaged);
  for (const auto& [text, reading] : cases) {
    SCOPED_TRACE(text);
    put(record, text);
    const file_set::ReadRecord read = file_set::readRecord(record, root.path());
    EXPECT_EQ(static_cast<int>(read.reading), static_cast<int>(reading)) << read.why;
  }
}

}  // namespace
}  // namespace tarvo::test
