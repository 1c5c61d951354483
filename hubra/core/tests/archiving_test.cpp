#include "hubra/core/archiving.h"

#include <gtest/gtest.h>

#include "hubra/core/tests/archive_fixture.h"

namespace tarvo::hubra {
namespace {

using test::ArchiveTest;
using test::readBytes;
using test::snapshot;
using test::Snapshot;
using test::writeBytes;

struct RealArchiver {
  const char* label;
  const char* pack;
  const char* packParameters;
  const char* extension;
  const char* unpack;
  const char* unpackParameters;
  // Lists the members of an archive, one a line.
  const char* lister;
  const char* listOption;
};

const RealArchiver kRealArchivers[] = {
    {"zip", "zip", "-q -nw", ".ZIP", "unzip", "-o", "zipinfo", "-1"},
    {"tar", "tar", "-cf", ".TAR", "tar", "-xf", "tar", "-tf"},
};

std::vector<std::string> members(const RealArchiver& archiver, const std::filesystem::path& archive) {
  PatientWait wait;
  const RunOutcome r = runProgram({archiver.lister, {archiver.listOption, archive.string()}, {}}, wait);
  std::vector<std::string> names;
  std::string line;
  for (char c : r.output) {
    if (c != '\n') {
      line += c;
    } else if (!line.empty()) {
      names.push_back(line);
      line.clear();
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Packing and unpacking with the real programs restores the job byte for
// byte and never touches the other jobs of the folder.
TEST_F(ArchiveTest, RealArchiversPackAndRestoreEveryFileByteForByte) {
  for (const RealArchiver& archiver : kRealArchivers) {
    for (const std::string job : {"Rama", "Rama 1", "Żuraw_2", "x*y"}) {
      SCOPED_TRACE(std::string(archiver.label) + " " + job);
      std::filesystem::remove_all(work_.path());
      std::filesystem::create_directories(work_.path());
      setArchiver(archiver.pack, archiver.packParameters, archiver.extension, archiver.unpack,
                  archiver.unpackParameters);
      makeJob(job, 3u << 20);
      makeJob("Rama1");
      makeJob("Ram");
      makeJob("xAy");  // what "x*y" would match
      const Snapshot before = snapshot(work_.path());
      const std::string archiveName = job + archiver.extension;

      ASSERT_TRUE(packJob(context(), work_.path(), job)) << lastMessage();
      Snapshot after = snapshot(work_.path());
      ASSERT_TRUE(after.count(archiveName));
      after.erase(archiveName);
      EXPECT_EQ(after, before);  // nothing else changed, no scratch folder left
      std::vector<std::string> expected = filesToPack(work_.path(), job, archiver.extension);
      EXPECT_EQ(members(archiver, work_.path() / archiveName), expected);
      EXPECT_EQ(std::count(expected.begin(), expected.end(), job + ".BMP"), 0);

      // The job's files go, the thumbnail and the archive stay.
      for (const std::string& name : expected) std::filesystem::remove(work_.path() / name);
      LauncherState state;
      state.WorkFolder = work_.path();
      state.LastJob = job;
      ASSERT_TRUE(UnpackJob(context(), state)) << lastMessage();
      after = snapshot(work_.path());
      after.erase(archiveName);
      EXPECT_EQ(after, before);

      // Packing again after a file left the job replaces the archive.
      std::filesystem::remove(work_.path() / (job + ".SWB"));
      ASSERT_TRUE(packJob(context(), work_.path(), job)) << lastMessage();
      for (const std::string& name : filesToPack(work_.path(), job, archiver.extension))
        std::filesystem::remove(work_.path() / name);
      ASSERT_TRUE(UnpackJob(context(), state)) << lastMessage();
      EXPECT_FALSE(std::filesystem::exists(work_.path() / (job + ".SWB")));
      EXPECT_EQ(readBytes(work_.path() / (job + ".PRS")), before.at(job + ".PRS"));
      EXPECT_TRUE(ui_.messages().empty()) << lastMessage();
    }
  }
}

// The archiver gets its parameters split as a command line, the archive and
// the job's files, all literally: nothing in a name is expanded.
TEST_F(ArchiveTest, TheArgumentListIsPassedLiterally) {
  const auto record = tools_.path() / "record";
  const auto stub =
      script("pack", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"" + record.string() +
                         "\"\nfor a in \"$@\"; do case $a in *.ARC) printf x > \"$a\";; esac; done\n");
  for (const std::string job : {"Rama", "x*y", "a;b"}) {
    SCOPED_TRACE(job);
    setArchiver(stub.string(), "-r \"a b\" -q", ".ARC", "unzip", "-o");
    makeJob(job);
    ASSERT_TRUE(packJob(context(), work_.path(), job)) << lastMessage();
    std::vector<std::string> lines;
    std::string line;
    for (char c : readBytes(record)) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], std::filesystem::canonical(work_.path()).string());
    EXPECT_EQ(lines[1], "[-r]");
    EXPECT_EQ(lines[2], "[a b]");
    EXPECT_EQ(lines[3], "[-q]");
    EXPECT_EQ(lines[4].substr(lines[4].size() - job.size() - 6), "/" + job + ".ARC]");
    std::vector<std::string> files;
    for (std::size_t k = 5; k < lines.size(); ++k) files.push_back(lines[k].substr(1, lines[k].size() - 2));
    EXPECT_EQ(files, filesToPack(work_.path(), job, ".ARC"));
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_GE(files.size(), 4u);  // header, model files, results
    for (const auto& f : files) EXPECT_EQ(f.substr(0, job.size() + 1), job + ".");
  }
}

}  // namespace
}  // namespace tarvo::hubra
