/*
 * Exercises the description files, term lists in which a line's position ties a Polish term to its
 * translations. The first two tests read the real data folder; the fixture tests write small OPISY
 * files to a temporary folder, run TranslateLabel or SetDescriptionLanguage on them and read the
 * bytes back. Text is cp1250 on disk and UTF-8 in memory, so file contents are converted before
 * they are compared. A term moves from lookup to label, and an unknown one also to the end of the
 * Polish file or of its user copy.
 */
#include "common/ui/descriptions_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/ui/prompter_file.h"
#include "platform/core/cp1250.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

const fs::path kDataFolder = TARVO_DATA_FOLDER;

// Passes an empty user folder, where the fixture tests give a real path. readLines wraps an
// optional list in a status: a failed read fails the test here, but an absent list only comes back
// as an empty vector, so callers check the size before they index.
std::vector<std::string> installedLines(DescriptionLanguage language) {
  DescriptionFiles files(kDataFolder, {});
  auto lines = files.readLines(language);
  EXPECT_TRUE(lines.isOk()) << lines.message();
  return lines && lines->has_value() ? **lines : std::vector<std::string>{};
}

// Line i of a translation belongs to line i of the Polish list, so one dropped line would shift
// the terms after it. Equal sizes and no blank lines guard that pairing.
TEST(InstalledDescriptions, EveryLanguageLinesUpWithThePolishTerms) {
  const auto polish = installedLines(DescriptionLanguage::Polish);
  ASSERT_GT(polish.size(), 50u);
  EXPECT_EQ(polish.front(), "Kratownica płaska");
  for (auto language : {DescriptionLanguage::English, DescriptionLanguage::German, DescriptionLanguage::Other}) {
    const auto translated = installedLines(language);
    // An ASSERT, because the loop below indexes the translated list with Polish positions.
    ASSERT_EQ(translated.size(), polish.size());
    for (std::size_t i = 0; i < polish.size(); ++i) {
      EXPECT_FALSE(polish[i].empty()) << "line " << i + 1;
      EXPECT_FALSE(translated[i].empty()) << "line " << i + 1 << " " << polish[i];
    }
  }
  const auto english = installedLines(DescriptionLanguage::English);
  // Finds the term's position in the Polish list and reads the English line at that position. The
  // term must be in the Polish list, since a failed find gives an index past the end.
  const auto at = [&](std::string_view term) {
    return english[static_cast<std::size_t>(std::find(polish.begin(), polish.end(), term) - polish.begin())];
  };
  EXPECT_EQ(at("Przekrój"), "Cross-section");
  EXPECT_EQ(at("Schemat"), "Load case");
  EXPECT_EQ(installedLines(DescriptionLanguage::German)[3], "Balken");  // "Belka"
}

TEST(InstalledPrompter, HoldsTheTopicsAndTipsTheProgramsAskFor) {
  const auto prompter = PrompterFile::read(kDataFolder / "VAVEZ6.HLP");
  ASSERT_TRUE(prompter.has_value());
  for (const char* topic : {"Format", "Opisy", "Powiększ", "Pokaż/Suflera", "Osie", "Zmiana modelu"}) {
    // Entries are looked up by mode and name together. On-request topics must also carry text,
    // while the tips below need only exist.
    const auto entry = prompter->find(PrompterMode::OnRequest, topic);
    ASSERT_TRUE(entry.has_value()) << topic;
    EXPECT_FALSE(entry->text.empty()) << topic;
  }
  for (const char* tip : {"Kratownica płaska", "Kratownica przestrzenna", "Belka prosta", "Rama płaska", "Ruszt",
                          "Rama przestrzenna"})
    EXPECT_TRUE(prompter->find(PrompterMode::Tip, tip).has_value()) << tip;
}

// The installation folder is created for each test but the user folder is not, so a test can tell
// whether the code under test made it.
class Descriptions : public ::testing::Test {
 protected:
  test::TempFolder temp;
  fs::path install() const { return temp.path() / "install"; }
  fs::path user() const { return temp.path() / "user"; }
  void SetUp() override { fs::create_directories(install()); }
  // Takes bytes already in cp1250. Plain ASCII can be passed as it is, but Polish letters need
  // escapes, not UTF-8 literals.
  void writeInstalled(std::string_view name, std::string_view cp1250) {
    test::writeBytes(install() / std::string(name), std::vector<std::uint8_t>(cp1250.begin(), cp1250.end()));
  }
  // Works on raw bytes so that the \r\n line ends stay visible in the comparison.
  std::string readText(const fs::path& file) {
    const auto bytes = test::readBytes(file);
    return cp1250ToUtf8(std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(Descriptions, UnknownTermIsAppendedOnceAndKeepsItsPolishText) {
  // A hex escape runs on through any hex digits that follow it. Here z and y end the two escapes;
  // a letter from a to f would need the literal split.
  writeInstalled("OPISY.POL", "Belka\r\nW\xEAz\xB3y\r\n");  // "Węzły" in cp1250
  writeInstalled("OPISY.ANG", "Beam\r\n");
  DescriptionFiles files(install(), user());
  // The 2 is the output target, for which labels are translated; target 0 at the end of the test
  // keeps them Polish.
  DescriptionContext context{DescriptionLanguage::English, 2, false};
  std::string label;
  ASSERT_TRUE(TranslateLabel(files, context, "Węzły", ": ", label).isOk());
  EXPECT_EQ(label, "Węzły: ");  // the English file has no line 2
  EXPECT_TRUE(context.MissingTranslation);

  // Cleared by hand before each step, so that a set flag can come only from the calls that follow.
  context.MissingTranslation = false;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(TranslateLabel(files, context, "Pręt", "", label).isOk());
  EXPECT_EQ(readText(install() / "OPISY.POL"), "Belka\r\nWęzły\r\nPręt\r\n");
  EXPECT_TRUE(context.MissingTranslation);

  context.MissingTranslation = false;
  ASSERT_TRUE(TranslateLabel(files, context, "Belka", ":", label).isOk());
  EXPECT_EQ(label, "Beam:");
  EXPECT_FALSE(context.MissingTranslation);

  context.OutputTarget = 0;  // on the screen the Polish text stays
  ASSERT_TRUE(TranslateLabel(files, context, "Belka", ":", label).isOk());
  EXPECT_EQ(label, "Belka:");
}

TEST_F(Descriptions, TheResultsProgramSplitsATermAtItsParenthesis) {
  writeInstalled("OPISY.POL", "Belka\r\nSila\r\n");
  writeInstalled("OPISY.ANG", "Beam\r\nForce\r\n");
  DescriptionFiles files(install(), user());
  ScriptedUserInterface ui;
  DescriptionContext context{DescriptionLanguage::English, 2, false, SuiteProgram::Postra, &ui};
  std::string label;
  ASSERT_TRUE(TranslateLabel(files, context, "Sila (kN)", ":", label).isOk());
  EXPECT_EQ(label, "Force (kN):");
  EXPECT_TRUE(ui.messages().empty());
  // A term new to the file is added and, drawn in a foreign language, named.
  ASSERT_TRUE(TranslateLabel(files, context, "Slup", "", label).isOk());
  EXPECT_EQ(label, "Slup");
  EXPECT_EQ(readText(install() / "OPISY.POL"), "Belka\r\nSila\r\nSlup\r\n");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, "Nie ma opisu hasła:");
  EXPECT_EQ(ui.messages()[0].secondLine, "Slup");
  // The editor keeps the parenthesis in the term.
  context.program = SuiteProgram::Vavez;
  ASSERT_TRUE(TranslateLabel(files, context, "Belka (a)", "", label).isOk());
  EXPECT_EQ(readText(install() / "OPISY.POL"), "Belka\r\nSila\r\nSlup\r\nBelka (a)\r\n");
}

TEST_F(Descriptions, MissingPolishFileIsCreated) {
  DescriptionFiles files(install(), user());
  DescriptionContext context;
  std::string label;
  ASSERT_TRUE(TranslateLabel(files, context, "Skala", " 1:", label).isOk());
  EXPECT_EQ(label, "Skala 1:");
  EXPECT_EQ(readText(install() / "OPISY.POL"), "Skala\r\n");
}

// The user copy starts with the installed lines and takes the new term after them, so line numbers
// still match the installed translations. From then on readPath names the copy.
TEST_F(Descriptions, ReadOnlyInstallationKeepsAdditionsInTheUserCopy) {
  writeInstalled("OPISY.POL", "Belka\r\n");
  FaultInjectingFileSystem faulty;
  // Declared after the file system it refers to, so it is destroyed first.
  ScopedFileSystem use(faulty);
  faulty.makeReadOnly(install());
  DescriptionFiles files(install(), user());
  DescriptionContext context;
  std::string label;
  EXPECT_TRUE(TranslateLabel(files, context, "Słup", "", label).isOk());
  EXPECT_FALSE(faulty.failedAny());  // the folder was asked, not tried
  EXPECT_EQ(readText(install() / "OPISY.POL"), "Belka\r\n");
  EXPECT_EQ(readText(user() / "OPISY.POL"), "Belka\r\nSłup\r\n");
  EXPECT_EQ(files.readPath(DescriptionLanguage::Polish), user() / "OPISY.POL");
}

TEST_F(Descriptions, ReadOnlyInstalledFileIsNotTouched) {
  writeInstalled("OPISY.POL", "Belka\r\n");
  FaultInjectingFileSystem faulty;
  ScopedFileSystem use(faulty);
  // Only the file is marked and its folder stays writable, so a check of the folder alone would
  // not send the addition to the user copy.
  faulty.makeReadOnly(install() / "OPISY.POL");
  DescriptionFiles files(install(), user());
  DescriptionContext context;
  std::string label;
  EXPECT_TRUE(TranslateLabel(files, context, "Słup", "", label).isOk());
  EXPECT_FALSE(faulty.failedAny());
  EXPECT_EQ(readText(install() / "OPISY.POL"), "Belka\r\n");
  EXPECT_EQ(readText(user() / "OPISY.POL"), "Belka\r\nSłup\r\n");
}

// A term that cannot be added leaves the file as it was, with no temporary
// beside it, and the error reaches the caller.
TEST_F(Descriptions, RefusedAdditionKeepsTheFile) {
  // Each case arms one fault. The rename counts as a step of its own because the new text is
  // written to a temporary first and then renamed over the old file.
  const std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>> cases[] = {
      {"write", [](auto& f) { f.failNth(FileOperation::Write, 1); }},
      {"rename", [](auto& f) { f.failNth(FileOperation::Rename, 1); }},
      {"disk full", [](auto& f) { f.fillDiskAfter(4); }},
  };
  for (const auto& [name, arm] : cases) {
    SCOPED_TRACE(name);
    // Written before the faulty file system is in use, so this write cannot be the first one that
    // the armed fault counts.
    writeInstalled("OPISY.POL", "Belka\r\n");
    FaultInjectingFileSystem faulty;
    ScopedFileSystem use(faulty);
    arm(faulty);
    DescriptionFiles files(install(), user());
    DescriptionContext context;
    std::string label;
    const Status s = TranslateLabel(files, context, "Słup", ":", label);
    EXPECT_EQ(s.kind(), StatusKind::InputOutput);
    EXPECT_NE(s.message().find("OPISY.POL"), std::string::npos) << s.message();
    // The label is filled in although the call failed, so a caller still has the Polish text to
    // draw.
    EXPECT_EQ(label, "Słup:");
    EXPECT_EQ(readText(install() / "OPISY.POL"), "Belka\r\n");
    // One entry means the term file alone, with no temporary left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(install()), {}), 1);
    // A failed write is reported and does not fall back to the user folder, unlike a read-only
    // place.
    EXPECT_FALSE(fs::exists(user()));
  }
}

TEST_F(Descriptions, InstallationFolderThatCannotBeWrittenKeepsNewFilesInTheUserCopy) {
  // A folder that does not exist cannot be written, whoever runs the test.
  DescriptionFiles files(temp.path() / "absent", user());
  DescriptionContext context;
  std::string label;
  ASSERT_TRUE(TranslateLabel(files, context, "Słup", "", label).isOk());
  EXPECT_FALSE(fs::exists(temp.path() / "absent"));
  EXPECT_EQ(readText(user() / "OPISY.POL"), "Słup\r\n");
  // The second addition must find the user copy made by the first and extend it, not start a new
  // one.
  ASSERT_TRUE(TranslateLabel(files, context, "Belka", "", label).isOk());
  EXPECT_EQ(readText(user() / "OPISY.POL"), "Słup\r\nBelka\r\n");
}

TEST_F(Descriptions, SetDescriptionLanguageReportsMissingAndEmptyFiles) {
  writeInstalled("OPISY.POL", "Belka\r\n");
  // Two line ends make a file that has bytes but only blank lines, which counts as empty.
  writeInstalled("OPISY.NIE", "\r\n\r\n");
  DescriptionFiles files(install(), user());
  ScriptedUserInterface ui;
  TJobHeaderRec header;
  int writes = 0;
  // Stands for storing the header; its count shows whether a choice was accepted.
  auto write = [&] {
    ++writes;
    return Status::ok();
  };
  ASSERT_TRUE(SetDescriptionLanguage(files, ui, header, write, 1).isOk());  // no OPISY.ANG
  EXPECT_EQ(writes, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nie ma pliku:");
  EXPECT_EQ(ui.messages()[0].secondLine, (install() / "OPISY.ANG").string());

  // An empty file only brings a warning: the choice still goes into the header and is written,
  // unlike the missing file above.
  ASSERT_TRUE(SetDescriptionLanguage(files, ui, header, write, 2).isOk());
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(header.descriptionLanguage, 2);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].secondLine, "jest pusty");

  // Going back to 0 is written too and adds no message.
  ASSERT_TRUE(SetDescriptionLanguage(files, ui, header, write, 0).isOk());
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(ui.messages().size(), 2u);
}

TEST(TextLines, SplitAndJoin) {
  // Both \r\n and a lone \n end a line, a blank line between others is kept, and text after the
  // last line end counts as a line. A final line end opens no extra one.
  EXPECT_EQ(splitTextLines("a\r\nb\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(splitTextLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(splitTextLines("").empty());
  // Each line gets its own \r\n, the last included, and the text is converted to cp1250, where Ł
  // is the byte A3.
  EXPECT_EQ(joinTextLines({"Łuk", ""}), "\xA3uk\r\n\r\n");
}

}  // namespace
}  // namespace tarvo
