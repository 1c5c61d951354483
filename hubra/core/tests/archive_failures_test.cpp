// Every refused or failed packing and unpacking leaves the work folder as it
// was: the job's files, its thumbnail and an old archive byte for byte, and
// no scratch folder.

#include <gtest/gtest.h>

#include "hubra/core/archiving.h"
#include "hubra/core/tests/archive_fixture.h"
#include "tests/support/fault_injecting_file_system.h"

namespace tarvo::hubra {
namespace {

using test::ArchiveTest;
using test::snapshot;
using test::Snapshot;
using test::writeBytes;

// Cancels at the first look, as "Przerwij" pressed at once does.
class CancelAtOnce : public ProgramWait {
 public:
  bool waitUntil(const std::function<bool()>& ended) override { return ended(); }
};

struct PackFailure {
  const char* label;
  const char* script;  // body of the archiver; empty: the program is missing
  const char* extension;
  bool cancel;
  const char* text;
  const char* detail;
};

TEST_F(ArchiveTest, AFailedPackingLeavesTheFolderAsItWas) {
  const PackFailure cases[] = {
      {"missing", "", ".ZIP", false, "Nie można uruchomić archiwizera", "(program)"},
      {"status 3", "#!/bin/sh\nfor a; do case $a in *.ZIP) echo x > \"$a\";; esac; done\nexit 3\n", ".ZIP", false,
       "Archiwizer zakończył pracę z błędem", "(kod 3)"},
      {"nothing made", "#!/bin/sh\nexit 0\n", ".ZIP", false, "Archiwizer nie utworzył archiwum", "Rama.ZIP"},
      {"empty archive", "#!/bin/sh\nfor a; do case $a in *.ZIP) : > \"$a\";; esac; done\n", ".ZIP", false,
       "Archiwizer nie utworzył archiwum", "Rama.ZIP"},
      {"cancelled", "#!/bin/sh\nsleep 30\n", ".ZIP", true, "Przerwano pracę archiwizera", ""},
      {"no extension", "#!/bin/sh\nexit 0\n", "", false, "Niedozwolone rozszerzenie archiwów", "Wywołaj konfigurację"},
      {"a dot", "#!/bin/sh\nexit 0\n", ".", false, "Niedozwolone rozszerzenie archiwów", "Wywołaj konfigurację"},
      {"a job file's", "#!/bin/sh\nexit 0\n", ".OGL", false, "Niedozwolone rozszerzenie archiwów",
       "Wywołaj konfigurację"},
  };
  makeJob("Rama");
  writeBytes(work_.path() / "Rama.ZIP", {'o', 'l', 'd'});
  for (const PackFailure& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string program = *c.script ? script("pack", c.script).string() : (tools_.path() / "none").string();
    setArchiver(program, "-q", c.extension, "unzip", "-o");
    const Snapshot before = snapshot(work_.path());
    ArchiveContext ctx = context();
    if (c.cancel) ctx.waits = [](const std::string&) { return std::make_unique<CancelAtOnce>(); };
    const std::size_t shown = ui_.messages().size();
    EXPECT_FALSE(packJob(ctx, work_.path(), "Rama"));
    EXPECT_EQ(snapshot(work_.path()), before);
    ASSERT_EQ(ui_.messages().size(), shown + 1);
    const UserMessage& m = ui_.messages().back();
    EXPECT_EQ(m.title, c.cancel ? "UWAGA" : "BŁĄD");
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.secondLine, std::string(c.detail) == "(program)" ? program : c.detail);
  }
}

// The new archive replaces the old one by one rename; when the system
// refuses it, the old archive stays and the scratch folder goes.
TEST_F(ArchiveTest, ARefusedReplacementKeepsTheOldArchive) {
  makeJob("Rama");
  writeBytes(work_.path() / "Rama.ZIP", {'o', 'l', 'd'});
  setArchiver("zip", "-q", ".ZIP", "unzip", "-o");
  const Snapshot before = snapshot(work_.path());
  FaultInjectingFileSystem fs;
  fs.failNth(FileOperation::Rename, 1);
  ScopedFileSystem use(fs);
  EXPECT_FALSE(packJob(context(), work_.path(), "Rama"));
  EXPECT_EQ(snapshot(work_.path()), before);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie można zapisać archiwum");
}

TEST_F(ArchiveTest, TwoSpellingsOfTheJobNameAreNotPacked) {
  makeJob("Rama");
  writeBytes(work_.path() / "RAMA.WEZ", {1, 2, 3});
  setArchiver("zip", "-q", ".ZIP", "unzip", "-o");
  const Snapshot before = snapshot(work_.path());
  EXPECT_FALSE(packJob(context(), work_.path(), "Rama"));
  EXPECT_EQ(snapshot(work_.path()), before);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "W katalogu są pliki o nazwie zadania pisanej inaczej");
  EXPECT_EQ(ui_.messages()[0].secondLine, "RAMA.WEZ");
}

TEST_F(ArchiveTest, AJobWithoutItsHeaderIsPassedOverQuietly) {
  makeJob("Rama");
  std::filesystem::remove(work_.path() / "Rama.OGL");
  setArchiver("zip", "-q", ".ZIP", "unzip", "-o");
  EXPECT_FALSE(packJob(context(), work_.path(), "Rama"));
  EXPECT_TRUE(ui_.messages().empty());
}

struct UnpackFailure {
  const char* label;
  std::vector<std::string> members;  // paths inside the staging folder, as zip stores them
  const char* detail;
};

// Archives made with zip from a staging folder, unpacked with unzip.
TEST_F(ArchiveTest, AnArchiveThatDoesNotHoldJustTheJobIsNotUnpacked) {
  const UnpackFailure cases[] = {
      {"another job's file", {"Rama.OGL", "Ram.WEZ"}, "Obcy plik: Ram.WEZ"},
      {"the thumbnail", {"Rama.OGL", "Rama.BMP"}, "Obcy plik: Rama.BMP"},
      {"a sub-folder", {"Rama.OGL", "sub/x"}, "Obcy plik: sub"},
      {"no header", {"Rama.WEZ"}, "Brak pliku Rama.OGL"},
      {"differs from the folder's", {"Rama.OGL", "Rama.WEZ"}, "Plik już jest: Rama.WEZ"},
  };
  setArchiver("zip", "-q", ".ZIP", "unzip", "-o");
  makeJob("Rama");
  for (const UnpackFailure& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempFolder staging;
    std::filesystem::create_directories(staging.path() / "sub");
    for (const std::string& m : c.members) writeBytes(staging.path() / m, {7, 7, static_cast<std::uint8_t>(m.size())});
    std::vector<std::string> arguments{"-q", (staging.path() / "Rama.ZIP").string()};
    arguments.insert(arguments.end(), c.members.begin(), c.members.end());
    PatientWait wait;
    ASSERT_EQ(runProgram({"zip", arguments, staging.path()}, wait).exitCode, 0);
    std::filesystem::copy_file(staging.path() / "Rama.ZIP", work_.path() / "Rama.ZIP",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(work_.path() / "Rama.OGL");
    const Snapshot before = snapshot(work_.path());
    LauncherState state;
    state.WorkFolder = work_.path();
    state.LastJob = "Rama";
    const std::size_t shown = ui_.messages().size();
    EXPECT_FALSE(UnpackJob(context(), state));
    EXPECT_EQ(snapshot(work_.path()), before);
    ASSERT_EQ(ui_.messages().size(), shown + 1);
    EXPECT_EQ(ui_.messages().back().text, "Nie można rozpakować zadania");
    EXPECT_EQ(ui_.messages().back().secondLine, c.detail);
    writeBytes(work_.path() / "Rama.OGL",
               before.count("Rama.OGL") ? before.at("Rama.OGL") : std::vector<std::uint8_t>{1});
  }
}

TEST_F(ArchiveTest, AMemberOutsideTheFolderIsRefused) {
  // zip keeps "../x" as given; unzip drops the "../" with a warning (status
  // 1), and the run is refused either way.
  setArchiver("zip", "-q", ".ZIP", "unzip", "-o");
  makeJob("Rama");
  test::TempFolder staging;
  std::filesystem::create_directories(staging.path() / "in");
  writeBytes(staging.path() / "in" / "Rama.OGL", {1});
  writeBytes(staging.path() / "x", {2});
  PatientWait wait;
  ASSERT_EQ(
      runProgram({"zip", {"-q", (work_.path() / "Rama.ZIP").string(), "Rama.OGL", "../x"}, staging.path() / "in"}, wait)
          .exitCode,
      0);
  std::filesystem::remove(work_.path() / "Rama.OGL");
  const Snapshot before = snapshot(work_.path());
  LauncherState state{.WorkFolder = work_.path(), .LastJob = "Rama"};
  EXPECT_FALSE(UnpackJob(context(), state));
  EXPECT_EQ(snapshot(work_.path()), before);
  ASSERT_EQ(ui_.messages().size(), 1u);
}

TEST_F(ArchiveTest, WithoutAnUnarchiverNothingIsUnpacked) {
  setArchiver("zip", "-q", ".ZIP", "", "");
  makeJob("Rama");
  LauncherState state{.WorkFolder = work_.path(), .LastJob = "Rama"};
  std::filesystem::remove(work_.path() / "Rama.OGL");
  EXPECT_FALSE(UnpackJob(context(), state));
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie ma dostępu do rozzuzadozoa");
  EXPECT_EQ(ui_.messages()[0].secondLine, "Wywołaj konfigurację");
}

}  // namespace
}  // namespace tarvo::hubra
