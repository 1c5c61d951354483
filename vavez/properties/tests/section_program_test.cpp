// Sections with an outline: the hand-over to a stand-in for the section
// program, and the section library.

#include "vavez/properties/sections.h"

#include <fstream>

#include "tests/support/stub_program.h"
#include "vavez/properties/material_classes.h"
#include "vavez/properties/tests/section_fixture.h"

namespace tarvo::test {
namespace {

using deded::WriteDoneFlag;

// The digits before the first dot form the number and an ampersand among them is dropped, so
// "1&2.Nowy" gives 12. A caption with no digits before its dot, or with no dot at all, gives 0,
// which is not a section number.
TEST(SectionCaption, NumberBeforeTheFirstDot) {
  EXPECT_EQ(sectionNumberOfCaption("3.IPE 200"), 3);
  EXPECT_EQ(sectionNumberOfCaption("1&2.Nowy"), 12);
  EXPECT_EQ(sectionNumberOfCaption("&4.Nowy"), 4);
  EXPECT_EQ(sectionNumberOfCaption("Nowy.."), 0);
  EXPECT_EQ(sectionNumberOfCaption("7"), 0);
}

// The folders hang off folder(), which is built from the round number, so one step of the counter
// gives a table case a fresh program, control folder, record and job.
class SectionProgramTest : public SectionTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(programFolder());
    std::filesystem::create_directories(control());
  }
  // Each case of a table works in a folder of its own.
  void nextRound() {
    // The counter moves first because SetUp() creates its folders from it. Round 0 is the one made
    // before the test body, so the first case of a table works in folder "1".
    ++round;
    SetUp();
  }
  std::filesystem::path folder() const { return temp.path() / std::to_string(round); }
  std::filesystem::path programFolder() const { return folder() / "program"; }
  std::filesystem::path control() const { return folder() / "control"; }
  std::filesystem::path record() const { return folder() / "record.txt"; }
  // The stub gets the record and control paths of the current round when it is written, so install
  // it after nextRound(), never before.
  void installStub() {
    writeSectionProgramStub(programFolder() / "deded", record(), control());
    state->ProgramFolder = programFolder();
  }
  // The job lives in a folder whose name has a blank.
  void loadJob(int bars, const std::vector<TSectionRec>& sections, const std::vector<TMaterialRec>& materials = {}) {
    std::filesystem::create_directories(folder() / "moje prace");
    JobBuilder b(folder() / "moje prace", "Hala 1", ModelKind::SpaceFrame);
    for (const TMaterialRec& m : materials) b.material(m);
    // A job without a given material still gets the builder's default one, for which the hand-over
    // test expects no material argument.
    if (materials.empty()) b.material();
    for (const TSectionRec& s : sections) b.section(s);
    // One node more than bars: two bars need nodes at x = 0, 1 and 2, joined as 1-2 and 2-3. Each
    // bar starts on section 1, or on 0 when the job has no sections.
    for (int i = 0; i <= bars; ++i) b.node(i, 0, 0);
    for (int i = 1; i <= bars; ++i) b.bar(i, i + 1, 1, sections.empty() ? 0 : 1);
    ASSERT_TRUE(b.write());
    reload(b.job());
  }
  // The flag the command looks for lies beside the job. It is a different file from control() /
  // "TNZ", which a test prepares for the stub.
  std::filesystem::path flag() const { return job().folder() / "TNZ"; }
  int round = 0;
};

// Each case loads a job, lays out what the stub is to answer, plants an old flag and runs the
// command. The stored sections, pick state and messages are checked first, then the arguments the
// stub recorded.
TEST_F(SectionProgramTest, HandOverCases) {
  enum class Stub { Accepts, Declines, NoFlag, EmptyFlag, Missing };
  struct Case {
    const char* name;
    int sections;  // typed sections the job has
    std::string caption;
    Stub stub;
    int count;              // sections afterwards
    std::vector<int> bars;  // bar sections afterwards
    const char* message;    // the message shown, none when empty
  };
  const Case cases[] = {
      {"first computed section goes to every bar", 0, "1.Nowy", Stub::Accepts, 1, {1, 1}, ""},
      {"an existing section computed again is replaced", 2, "2.B", Stub::Accepts, 2, {1, 1}, ""},
      {"declined: nothing changes", 0, "1.Nowy", Stub::Declines, 0, {0, 0}, ""},
      {"ended without a flag", 1, "2.Nowy", Stub::NoFlag, 1, {1, 1}, "Program przekrojów zakończył się bez przekroju"},
      {"no program", 1, "2.Nowy", Stub::Missing, 1, {1, 1}, "Nie ma programu Deded"},
      // A flag that stays empty past the short wait is no answer.
      {"empty flag", 1, "2.Nowy", Stub::EmptyFlag, 1, {1, 1}, "Przekroju nie przyjęto"},
  };
  // Counts the cases that got through the command, including the one without a program, which
  // leaves the loop body early. A new row in the table needs the total at the end raised too.
  int run = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    nextRound();
    std::vector<TSectionRec> sections;
    for (int i = 0; i < k.sections; ++i) sections.push_back(typedSection(i == 0 ? "A" : "B", 1, 1));
    loadJob(2, sections);
    if (k.stub != Stub::Missing) {
      installStub();
    } else {
      // The program folder exists but is empty, so the command meets a missing program and not a
      // missing folder.
      state->ProgramFolder = programFolder();
    }
    // A good section file is ready in every case, even where none may be taken over. An unchanged
    // job is then due to the answer and not to a lack of data.
    ASSERT_TRUE(writeRectangleSection(control() / "section", "Prostokąt 200x100", 200, 100));
    if (k.stub == Stub::Accepts || k.stub == Stub::Declines) {
      ASSERT_TRUE(WriteDoneFlag(control() / "TNZ", k.stub == Stub::Accepts));
    }
    // Opening and closing the stream leaves a file of zero bytes: the flag exists but says neither
    // yes nor no.
    if (k.stub == Stub::EmptyFlag) std::ofstream(control() / "TNZ").close();
    // A stale flag of an earlier run must not be taken for this one's.
    ASSERT_TRUE(WriteDoneFlag(flag(), true));
    // The messages pile up over the cases, so each case compares with the count before its own
    // run.
    const std::size_t before = ui.messages().size();
    auto c = context();
    ComputeNumberedSection(c, k.caption);
    ++run;

    EXPECT_EQ(filedCount(), k.count);
    EXPECT_EQ(barSections(), k.bars);
    EXPECT_FALSE(std::filesystem::exists(flag()));
    // A section of a job with several is then given to bars by a pick.
    const bool picking = k.stub == Stub::Accepts && k.count > 1;
    EXPECT_EQ(state->flags.SectionPending, picking);
    EXPECT_EQ(state->data.CurrentSection, picking ? sectionNumberOfCaption(k.caption) : 0);
    EXPECT_EQ(window.mainButtons, !picking);
    if (*k.message) {
      ASSERT_EQ(ui.messages().size(), before + 1);
      EXPECT_EQ(ui.messages().back().text, k.message);
    } else {
      EXPECT_EQ(ui.messages().size(), before);
    }
    // Without a program nobody writes a record, so there is nothing to wait for.
    if (k.stub == Stub::Missing) continue;
    const auto lines = waitForStubRecord(record());
    // The working folder and one argument. Both the folder "moje prace" and the job "Hala 1"
    // contain a blank, so a name split at it would show up here.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::filesystem::path(lines[0]), job().folder());
    const int number = sectionNumberOfCaption(k.caption);
    // The brackets mark where an argument begins and ends; for "1.Nowy" the line is "[Hala
    // 1.001]".
    EXPECT_EQ(lines[1], "[" + MakeSectionFileName(job().base(), number).filename().string() + "]");
    if (k.stub == Stub::Accepts) {
      // Section numbers start at 1 and the records at index 0.
      const TSectionRec r = filedRecords()[static_cast<std::size_t>(number - 1)];
      EXPECT_EQ(r.name, "Prostokąt 200x100");
      // The outline is 200 by 100 mm: 20000 mm² make 200 cm². The inertias are divided by 1e4 to
      // turn mm⁴ into cm⁴, giving about 6666.67 and 1666.67, and 600 mm of edge make 60 cm.
      EXPECT_DOUBLE_EQ(r.area, 200);                       // cm²
      EXPECT_DOUBLE_EQ(r.inertiaY, 100 * 8e6 / 12 / 1e4);  // h·b³/12
      EXPECT_DOUBLE_EQ(r.inertiaZ, 200 * 1e6 / 12 / 1e4);  // b·h³/12
      EXPECT_DOUBLE_EQ(r.perimeter, 60);                   // cm
      EXPECT_EQ(r.outlinePointCount, 4);
      EXPECT_EQ(r.hasOutline, 1);
    }
  }
  EXPECT_EQ(run, 6);
}

// The material word follows the file name as a separate argument, and is left out altogether, not
// passed empty, when the material has none.
TEST_F(SectionProgramTest, MaterialWordIsItsOwnArgument) {
  TMaterialRec concrete;
  concrete.name = "Beton";
  concrete.materialKind = static_cast<std::uint8_t>(MaterialKind::ConcretePN84);
  TMaterialRec c24 = timberRecord({TimberCode::PN2000, false, 1}, {});
  TMaterialRec k27 = timberRecord({TimberCode::PN1981, false, 1}, {});
  struct Case {
    const char* name;
    TMaterialRec material;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"concrete", concrete, {"[Hala 1.001]", "[Beton]"}},
      {"PN-2000 C24", c24, {"[Hala 1.001]", "[C24]"}},
      {"PN-1981 K27: none", k27, {"[Hala 1.001]"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    nextRound();
    loadJob(1, {}, {k.material});
    // No section file or flag is prepared, since this test looks only at how the program was
    // started and not at what the command stores.
    installStub();
    auto c = context();
    ComputeNumberedSection(c, "1.Nowy");
    auto lines = waitForStubRecord(record());
    // Must hold before the erase below, which is undefined on an empty vector. The line erased is
    // the working folder, leaving the arguments alone.
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());
    EXPECT_EQ(lines, k.arguments);
  }
}

// The flag says the section was accepted, yet the file behind it is cut short. The message has to
// name that file, and the job keeps its one section.
TEST_F(SectionProgramTest, DamagedSectionFileIsReportedAndNothingStored) {
  loadJob(2, {typedSection("A", 1, 1)});
  installStub();
  // Record 0 only: the figure it counts is missing.
  ASSERT_TRUE(writeRectangleSection(control() / "section", "Krótki", 10, 10));
  std::filesystem::resize_file(control() / "section", kSectionFileRecordSize);
  ASSERT_TRUE(WriteDoneFlag(control() / "TNZ", true));
  auto c = context();
  ComputeNumberedSection(c, "2.Nowy");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].secondLine, "Hala 1.002");
  EXPECT_EQ(filedCount(), 1);
}

// Three reads through one context: a good entry, a damaged one and a sketch with no description.
// Messages and stored sections carry over from one to the next.
TEST_F(SectionProgramTest, LibraryEntryBecomesTheNextSection) {
  loadJob(2, {typedSection("A", 1, 1)});
  const std::filesystem::path library = temp.path() / "baza";
  std::filesystem::create_directories(library);
  // The sketch and its description with the extensions' case mixed.
  ASSERT_TRUE(writeRectangleSection(library / "RURA20.Prm", "ABCDEFGHIJKLMNOPQRST", 100, 100));
  { std::ofstream(library / "RURA20.bmp") << "BM"; }
  state->ProfileBaseFolder = temp.path();
  window.sketch = library / "RURA20.bmp";
  auto c = context();
  ReadSectionFromProfileBase(c);
  EXPECT_EQ(window.libraryFolders, std::vector<std::filesystem::path>{temp.path()});
  EXPECT_EQ(filedCount(), 2);
  // The name has exactly 20 characters, the most a section file holds, and must arrive without
  // losing the last one.
  EXPECT_EQ(filedNames()[1], "ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(std::filesystem::exists(sectionFile(2)));
  EXPECT_TRUE(state->flags.SectionPending);
  std::string folder;
  EXPECT_TRUE(settings.RegReadString(setup_key::kZure, "Baza profili", folder));
  // The folder remembered is the one the sketch was picked from, "baza", and not the base folder
  // above it.
  EXPECT_EQ(std::filesystem::path(folder), library);
  EXPECT_TRUE(ui.messages().empty());

  // A damaged description is reported and its copy removed again.
  ASSERT_TRUE(writeRectangleSection(library / "ZLY.PRM", "Zły", 10, 10));
  // Cut 100 bytes after record 0, so the file breaks off inside the data that follows and not at
  // the end of the record.
  std::filesystem::resize_file(library / "ZLY.PRM", kSectionFileRecordSize + 100);
  { std::ofstream(library / "ZLY.bmp") << "BM"; }
  window.sketch = library / "ZLY.bmp";
  ReadSectionFromProfileBase(c);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].secondLine, "Hala 1.003");
  // Two sections are stored by now, so the failed copy would have been number 3. The number stays
  // free for the next section.
  EXPECT_FALSE(std::filesystem::exists(sectionFile(3)));
  EXPECT_EQ(filedCount(), 2);

  // A sketch without its description.
  { std::ofstream(library / "SAM.bmp") << "BM"; }
  window.sketch = library / "SAM.bmp";
  ReadSectionFromProfileBase(c);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "Nie ma pliku z opisem przekroju");
}

}  // namespace
}  // namespace tarvo::test
