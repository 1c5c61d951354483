/*
 * Settings are written through one store and read back through the same store, a fresh one or
 * another process, to show what the text file keeps and what is refused. A read that finds no
 * value, or one of the other type, returns false and leaves the caller's variable alone, so
 * several tests check both the result and the variable. A file system that fails or counts
 * operations shows when the file is really replaced. The last tests build SharedSettings from a
 * store and check its defaults, ranges and conversions, using MemorySettings where no file is
 * needed.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/settings_values.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;
namespace key = setup_key;

// Each step removes the stronger variable so that the next one can decide. XDG_CONFIG_HOME already
// names the configuration folder, while HOME gets ".config" added to it.
TEST(SettingsFile, PathComesFromTarvoSettingsThenXdgThenHome) {
  setenv("TARVO_SETTINGS", "/tmp/own.ini", 1);
  EXPECT_EQ(SettingsFile::defaultPath(), "/tmp/own.ini");
  unsetenv("TARVO_SETTINGS");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsFile::defaultPath(), "/cfg/tarvo/setup.ini");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/ola", 1);
  EXPECT_EQ(SettingsFile::defaultPath(), "/home/ola/.config/tarvo/setup.ini");
}

TEST(SettingsFile, ValuesKeepTheirTypeAndAMismatchLeavesTheVariable) {
  TempFolder dir;
  SettingsFile store(dir / "sub" / "setup.ini");
  // The folder "sub" has not been made, so the first write has to create it along with the file.
  ASSERT_TRUE(store.RegWriteString(key::kZure, "Miejsce", "/opt/tarvo"));
  ASSERT_TRUE(store.RegWriteBool(key::kClose, "Kropka", true));
  ASSERT_TRUE(store.RegWriteString(key::kClose, "Kroki", "1"));

  std::string text = "unchanged";
  bool flag = false;
  EXPECT_TRUE(store.RegReadString(key::kZure, "Miejsce", text));
  EXPECT_EQ(text, "/opt/tarvo");
  EXPECT_TRUE(store.RegReadBool(key::kClose, "Kropka", flag));
  EXPECT_TRUE(flag);

  text = "unchanged";
  flag = false;
  EXPECT_FALSE(store.RegReadString(key::kClose, "Kropka", text));  // integer, not text
  EXPECT_FALSE(store.RegReadBool(key::kClose, "Kroki", flag));     // text, not integer
  EXPECT_FALSE(store.RegReadBool(key::kClose, "Brak", flag));      // value missing
  EXPECT_FALSE(store.RegReadString(key::kDrukarka, "Lewy", text));  // key missing
  EXPECT_EQ(text, "unchanged");
  EXPECT_FALSE(flag);

  // Names compare as registry names do; the root and sub-keys are distinct.
  EXPECT_TRUE(store.RegReadString("software\\vodeza\\setup\\zure", "MIEJSCE", text));
  EXPECT_TRUE(store.keyExists(key::kZure));
  // No value was written directly under the root, yet it exists, while kScreen, to which nothing
  // was written, does not.
  EXPECT_TRUE(store.keyExists(kSetupKey));
  EXPECT_FALSE(store.keyExists(key::kScreen));
  EXPECT_FALSE(store.RegReadString(kSetupKey, "Miejsce", text));
}

TEST(SettingsFile, TextSurvivesTheFileWhateverItHolds) {
  TempFolder dir;
  SettingsFile store(dir / "setup.ini");
  // The text holds the characters the file format itself uses (quotes, backslash, line break, =,
  // brackets) as well as letters outside ASCII. It is read back through a new SettingsFile, so it
  // has to come from the disk and not from what the writing store remembers.
  const std::string awkward = "C:\\Zadania \"stare\"\nżółć=ą;[x]";
  ASSERT_TRUE(store.RegWriteString(key::kZure, "Baza profili", awkward));
  // The same sub-key name under another root is a different key: reading KolorTla from
  // key::kScreen below must fail.
  ASSERT_TRUE(store.RegWriteString("SOFTWARE\\ZQ6\\Setup\\SCREEN", "KolorTla", "3"));
  std::string back;
  EXPECT_TRUE(SettingsFile(dir / "setup.ini").RegReadString(key::kZure, "Baza profili", back));
  EXPECT_EQ(back, awkward);
  EXPECT_TRUE(store.RegReadString("SOFTWARE\\ZQ6\\Setup\\SCREEN", "KolorTla", back));
  EXPECT_FALSE(store.RegReadString(key::kScreen, "KolorTla", back));
  // Names the text form cannot hold are refused, not mangled.
  EXPECT_FALSE(store.RegWriteString(key::kZure, "a=b", "x"));
}

TEST(SettingsFile, AStoreThatCannotBeOpenedReadsFalseAndRefusesWrites) {
  TempFolder dir;
  // A folder standing at the file's path makes opening fail in a way that differs from a missing
  // file, which a write would simply create.
  std::filesystem::create_directories(dir / "setup.ini");  // exists, but is no file
  SettingsFile store(dir / "setup.ini");
  std::string text = "kept";
  bool flag = true;
  EXPECT_FALSE(store.RegReadString(key::kZure, "Miejsce", text));
  EXPECT_FALSE(store.RegReadBool(key::kClose, "Kropka", flag));
  EXPECT_FALSE(store.RegWriteBool(key::kClose, "Kropka", false));
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(flag);
}

// A write the system refuses keeps every value written before, leaves no
// temporary beside the file and reports false.
TEST(SettingsFile, RefusedWriteKeepsTheFile) {
  // Each case arms one fault. With "disk full" the first 10 bytes still go through, so the write
  // breaks off partway instead of failing at its start.
  const std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>> cases[] = {
      {"write", [](auto& f) { f.failNth(FileOperation::Write, 1); }},
      {"rename", [](auto& f) { f.failNth(FileOperation::Rename, 1); }},
      {"disk full", [](auto& f) { f.fillDiskAfter(10); }},
  };
  for (const auto& [name, arm] : cases) {
    SCOPED_TRACE(name);
    TempFolder dir;
    SettingsFile store(dir / "setup.ini");
    ASSERT_TRUE(store.RegWriteString(key::kZure, "Miejsce", "/opt/tarvo"));
    // The first value is stored before the faulty file system is put in place, so these bytes are
    // the state that the refused write must leave behind.
    const auto before = test::readBytes(dir / "setup.ini");
    FaultInjectingFileSystem faulty;
    ScopedFileSystem use(faulty);
    arm(faulty);
    EXPECT_FALSE(store.RegWriteString(key::kZure, "Roboczy", "/prace"));
    EXPECT_TRUE(faulty.failedAny());
    EXPECT_EQ(test::readBytes(dir / "setup.ini"), before);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    // The lock file is expected to stay beside the settings; a forgotten temporary would show up
    // as a third name. The names are sorted because a folder is listed in no fixed order.
    EXPECT_EQ(left, (std::vector<std::string>{"setup.ini", "setup.ini.lock"}));
  }
}

// A close stores the window's values, mostly as they were: those are not
// written again, while a changed one is.
TEST(SettingsFile, AValueStoredAlreadyIsNotWrittenAgain) {
  TempFolder dir;
  SettingsFile store(dir / "setup.ini");
  ASSERT_TRUE(store.RegWriteString(key::kZure, "Top", "120"));
  ASSERT_TRUE(store.RegWriteBool(key::kZure, "Menu", true));
  // No fault is armed here. A write that changes something replaces the file by one rename, so the
  // number of renames tells how many writes reached the disk.
  FaultInjectingFileSystem counting;
  ScopedFileSystem use(counting);
  EXPECT_TRUE(store.RegWriteString(key::kZure, "Top", "120"));
  EXPECT_TRUE(store.RegWriteBool(key::kZure, "Menu", true));
  EXPECT_EQ(counting.count(FileOperation::Rename), 0);
  EXPECT_TRUE(store.RegWriteString(key::kZure, "Top", "140"));
  EXPECT_EQ(counting.count(FileOperation::Rename), 1);
  std::string top;
  EXPECT_TRUE(store.RegReadString(key::kZure, "Top", top));
  EXPECT_EQ(top, "140");
}

TEST(SettingsFile, MalformedLinesAreSkipped) {
  TempFolder dir;
  {
    std::ofstream out(dir / "setup.ini");
    // Sierota stands before any group, "zepsute" has no =, Zle lacks its closing quote and Duzo is
    // above 2147483647, the largest 32-bit integer. The good values stand between them, so a bad
    // line must not end the group or the parsing.
    out << "Sierota=\"bez grupy\"\n[CLOSE]\nKroki=\"5\"\nzepsute\nKropka=1\nZle=\"niedomknięte\nDuzo=99999999999\n";
  }
  SettingsFile store(dir / "setup.ini");
  std::string text;
  bool flag = false;
  EXPECT_TRUE(store.RegReadString(key::kClose, "Kroki", text));
  EXPECT_EQ(text, "5");
  EXPECT_TRUE(store.RegReadBool(key::kClose, "Kropka", flag));
  EXPECT_FALSE(store.RegReadString(key::kClose, "Zle", text));
  EXPECT_FALSE(store.RegReadBool(key::kClose, "Duzo", flag));
  // A later write keeps the good values.
  ASSERT_TRUE(store.RegWriteBool(key::kClose, "Zamknij", true));
  EXPECT_TRUE(store.RegReadString(key::kClose, "Kroki", text));
}

// Hand-edited spellings of one file: each gives "Kropka" = 1 and "Kroki" =
// "5" under CLOSE, or, where the line cannot be read, neither.
TEST(SettingsFile, HandEditedSpellingsAreRead) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  // A byte-order mark is accepted at the very start of the file, but in front of a name further on
  // it keeps that name from being found. When adding a case, do not put a name beginning with A to
  // F or a digit straight after \xBF: the compiler would read that character as part of the
  // escape.
  const Case cases[] = {
      {"as written", "[CLOSE]\nKropka=1\nKroki=\"5\"\n", true},
      {"blanks around =", "[CLOSE]\nKropka = 1\nKroki =\t\"5\"\n", true},
      {"byte-order mark", "\xEF\xBB\xBF[CLOSE]\nKropka=1\nKroki=\"5\"\n", true},
      {"blank after the group", "[CLOSE] \nKropka=1\nKroki=\"5\"\n", true},
      {"blanks inside the brackets", "[ CLOSE ]\nKropka=1\nKroki=\"5\"\n", true},
      {"indented lines, CR LF", "  [CLOSE]\r\n  Kropka=1  \r\n\tKroki=\"5\"\r\n", true},
      {"blanks kept inside quotes", "[CLOSE]\nKropka=1\nKroki= \"5\" \n", true},
      {"no name", "[CLOSE]\n=1\n = \"5\"\n", false},
      {"unclosed group", "[CLOSE\nKropka=1\nKroki=\"5\"\n", false},
      {"mark inside the file", "[CLOSE]\n\xEF\xBB\xBFKropka=1\n\xEF\xBB\xBFKroki=\"5\"\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    test::writeBytes(dir / "setup.ini", std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
    SettingsFile store(dir / "setup.ini");
    bool flag = false;
    std::string text;
    EXPECT_EQ(store.RegReadBool(key::kClose, "Kropka", flag), c.read);
    // The variable starts as false, so comparing it with c.read checks both outcomes: a good read
    // sets it and a failed one leaves it as it was. The text below, which starts empty, works the
    // same way.
    EXPECT_EQ(flag, c.read);
    EXPECT_EQ(store.RegReadString(key::kClose, "Kroki", text), c.read);
    EXPECT_EQ(text, c.read ? "5" : "");
  }
  // Quotes keep blanks that belong to the value.
  TempFolder dir;
  // Blanks around the = are dropped, while those inside the quotes must come back.
  const std::string text = "[ZURE]\nMiejsce = \" /opt/tarvo \"\n";
  test::writeBytes(dir / "setup.ini", std::vector<std::uint8_t>(text.begin(), text.end()));
  std::string folder;
  EXPECT_TRUE(SettingsFile(dir / "setup.ini").RegReadString(key::kZure, "Miejsce", folder));
  EXPECT_EQ(folder, " /opt/tarvo ");
}

// The file is parsed once per change: a store keeps reading what it parsed
// while the file stays, and sees every change another program makes, even
// one that leaves the size alone.
TEST(SettingsFile, ReadsFollowEveryChangeOfTheFile) {
  TempFolder dir;
  const auto path = dir / "setup.ini";
  // This store stays open through the whole test, so every later read shows whether it notices
  // that what it has parsed is out of date.
  SettingsFile reader(path);
  std::string text;
  EXPECT_FALSE(reader.RegReadString(key::kZure, "Miejsce", text));  // no file yet
  SettingsFile writer(path);
  ASSERT_TRUE(writer.RegWriteString(key::kZure, "Miejsce", "/a"));
  EXPECT_TRUE(reader.RegReadString(key::kZure, "Miejsce", text));
  EXPECT_EQ(text, "/a");
  for (const char* next : {"/b", "/c", "/d"}) {  // same size each time
    ASSERT_TRUE(writer.RegWriteString(key::kZure, "Miejsce", next));
    EXPECT_TRUE(reader.RegReadString(key::kZure, "Miejsce", text));
    EXPECT_EQ(text, next);
  }
  // Rewritten in place by hand.
  {
    // Truncating rewrites the same file, whereas the writer above puts a new one in its place by
    // renaming, so the reader cannot rely on the file having been exchanged.
    std::ofstream out(path, std::ios::trunc);
    out << "[ZURE]\nMiejsce=\"/e\"\n";
  }
  EXPECT_TRUE(reader.RegReadString(key::kZure, "Miejsce", text));
  EXPECT_EQ(text, "/e");
  // Once the file is gone the values parsed earlier must not be served any more.
  std::filesystem::remove(path);
  EXPECT_FALSE(reader.RegReadString(key::kZure, "Miejsce", text));
  EXPECT_FALSE(reader.keyExists(key::kZure));
}

// A group of many values is built and searched by name, not by walking it;
// the last write of a name wins and its first spelling is kept.
TEST(SettingsContent, LargeGroupKeepsOrderAndFindsEveryName) {
  std::string text = "[ZURE]\n";
  constexpr int kValues = 20000;
  for (int i = 0; i < kValues; ++i) text += "Wartosc" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // This is the same name as Wartosc7 in another case, so it replaces that value and adds no
  // entry: the count stays 20000, and entry 7 keeps its place and its spelling but holds -7.
  text += "WARTOSC7=-7\n";
  const SettingsContent content = parseSettings(text);
  ASSERT_EQ(content.groups().size(), 1u);
  ASSERT_EQ(content.groups()[0].entries.size(), static_cast<std::size_t>(kValues));
  EXPECT_EQ(content.groups()[0].entries[7].name, "Wartosc7");
  for (int i : {0, 7, kValues - 1}) {
    const SettingValue* value = content.find("zure", "wartosc" + std::to_string(i));
    ASSERT_NE(value, nullptr) << i;
    // Unquoted digits are parsed as an integer; if they had become text, std::get would throw
    // here.
    EXPECT_EQ(std::get<std::int32_t>(*value), i == 7 ? -7 : i);
  }
  // The formatted text is compared with its own round trip and not with the input, because the
  // input names one value twice and the formatted text does not.
  EXPECT_EQ(formatSettings(parseSettings(formatSettings(content))), formatSettings(content));
}

// Runs `body` in a child process and returns its exit status.
template <typename Body>
pid_t spawnChild(Body body) {
  pid_t pid = ::fork();
  // _exit leaves at once, so the child neither goes on to run the remaining tests nor flushes
  // output buffers copied from the parent. The result of the body becomes status 0 or 1, and the
  // parent gets the process id to hand to waitChild.
  if (pid == 0) ::_exit(body() ? 0 : 1);
  return pid;
}

int waitChild(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which keeps a crash apart from the 1 of a body that
  // returned false.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SettingsFile, AValueWrittenByOneProcessIsReadByAnother) {
  TempFolder dir;
  const auto path = dir / "setup.ini";
  pid_t child = spawnChild([&] {
    SettingsFile own(path);
    // Test assertions in a child would not reach the parent's report, so success travels back as
    // the exit status.
    return own.RegWriteString(key::kZure, "Ostatnie", "/prace/most") && own.RegWriteBool(key::kClose, "Zamknij", true);
  });
  ASSERT_EQ(waitChild(child), 0);
  SettingsFile store(path);
  std::string job;
  bool confirm = false;
  EXPECT_TRUE(store.RegReadString(key::kZure, "Ostatnie", job));
  EXPECT_EQ(job, "/prace/most");
  EXPECT_TRUE(store.RegReadBool(key::kClose, "Zamknij", confirm));
  EXPECT_TRUE(confirm);
}

TEST(SettingsFile, ProgramsWritingAtOnceLoseNoValue) {
  TempFolder dir;
  const auto path = dir / "setup.ini";
  constexpr int kWrites = 60;
  auto writer = [&](const std::string& prefix) {
    // The prefix is captured by copy because it is a parameter of the outer lambda and is gone
    // when that returns; path outlives both and may be held by reference.
    return [&, prefix] {
      SettingsFile own(path);
      for (int i = 0; i < kWrites; ++i)
        if (!own.RegWriteString(key::kZure, prefix + std::to_string(i), std::to_string(i))) return false;
      return true;
    };
  };
  // All three children are started before the first is waited for, so that their writes can
  // overlap. Each uses its own prefix, so none overwrites another's names. A write that put back
  // just what its own store had read earlier would drop the others' values, and one of the 180
  // names would be missing below.
  pid_t a = spawnChild(writer("A"));
  pid_t b = spawnChild(writer("B"));
  pid_t c = spawnChild(writer("C"));
  ASSERT_EQ(waitChild(a), 0);
  ASSERT_EQ(waitChild(b), 0);
  ASSERT_EQ(waitChild(c), 0);
  SettingsFile store(path);
  for (const char* prefix : {"A", "B", "C"})
    for (int i = 0; i < kWrites; ++i) {
      std::string value;
      EXPECT_TRUE(store.RegReadString(key::kZure, prefix + std::to_string(i), value)) << prefix << i;
      EXPECT_EQ(value, std::to_string(i));
    }
}

TEST(SharedSettings, AnEmptyStoreGivesEveryDefault) {
  TempFolder dir;
  SharedSettings v = readSharedSettings(SettingsFile(dir / "none.ini"));
  EXPECT_EQ(v.installFolder, "");
  // These come back unset when nothing is stored, so a caller can tell a missing value from a
  // stored one.
  EXPECT_FALSE(v.workFolder || v.lastJob || v.profileFolder || v.crossHairColour || v.underlayPen ||
               v.minimumNumber || v.sectionWorkFolder || v.ownRasterSize);
  EXPECT_EQ(v.mainTop, 0);
  EXPECT_EQ(v.mainLeft, 0);
  EXPECT_FALSE(v.fullMenu || v.showPrompter || v.underlayContinuous || v.sectionPrinterException ||
               v.decimalPoint || v.twoMonitors || v.confirmClose || v.colourPrinter || v.printerException);
  // These flags are true without a stored value, so a missing flag must not be taken for false.
  EXPECT_TRUE(v.solverWaitsBefore && v.solverWaitsAfter && v.listNumbers && v.newerDrawingMode);
  for (bool shown : v.modelKindPromptShown) EXPECT_FALSE(shown);
  EXPECT_EQ(v.resultsScale, 1.0);
  EXPECT_EQ(v.resultsWorkingDistance, 0.5);
  EXPECT_EQ(v.backgroundColour, 0);
  EXPECT_EQ(v.distanceTolerance, 0.01);
  EXPECT_EQ(v.fillFactor, 0.85);
  EXPECT_EQ(v.sectionPrinterLeft, 7);
  EXPECT_EQ(v.sectionPrinterTop, 7);
  EXPECT_EQ(v.sectionPrinterScale, 197);
  EXPECT_EQ(v.sectionLeft, 25);
  EXPECT_EQ(v.sectionTop, 10);
  EXPECT_EQ(v.dialogColour, (DialogColourSetting{true, 250, 250, 250}));
  EXPECT_EQ(v.archiveExtension, "");
  EXPECT_EQ(v.undoSteps, 10);
  EXPECT_EQ(v.backupMinutes, 1);
  EXPECT_EQ(v.supportIconSize, 15);
  EXPECT_EQ(v.hingeIconSize, 2);
  EXPECT_EQ(v.forceIconSize, 30);
  EXPECT_EQ(v.lineLoadIconSize, 30);
  EXPECT_EQ(v.pickSize, 3);
  EXPECT_EQ(v.marginLeft, 7);
  EXPECT_EQ(v.marginRight, 7);
  EXPECT_EQ(v.marginTop, 7);
  EXPECT_EQ(v.marginBottom, 7);
  EXPECT_EQ(v.paperWidth, 210);
  EXPECT_EQ(v.paperHeight, 297);
  EXPECT_EQ(v.printScale, 197);
  EXPECT_EQ(v.stressLineWidth, 5);
  EXPECT_EQ(v.outlineLineWidth, 1);
  EXPECT_EQ(v.pictureFileSize, 1);
}

TEST(SharedSettings, StoredValuesAndTheirSpecialRules) {
  MemorySettings s;
  s.RegWriteString(key::kClose, "Kroki", "0");          // 0 counts as 10
  s.RegWriteString(key::kDate, "Stopien", "1,2");       // outside (0, 1)
  s.RegWriteString(key::kDate, "Od_Linii", "0,005");    // comma accepted
  s.RegWriteString(key::kDrukarka, "Lewy", "x");        // does not convert
  s.RegWriteString(key::kDrukarka, "Prawy", " 12 ");
  s.RegWriteString(key::kScreen, "KolorTla", "9");      // outside 0..7
  s.RegWriteString(key::kScreen, "KolorNici", "4");
  s.RegWriteString(key::kZure, "Roboczy", "");          // empty counts as missing
  s.RegWriteBool(key::kZure, "SolBegin", false);
  s.RegWriteString(key::kZure, "SolEnd", "0");          // text where an integer belongs
  s.RegWriteBool(key::kZure, "Belka", true);
  // This is a snapshot: values written to the store later do not reach v, which is why the minimum
  // number is read again below.
  SharedSettings v = readSharedSettings(s);
  // A value that is out of range or does not convert gives the same default as an empty store, for
  // example 7 for the left margin "x". Blanks around a number are harmless: " 12 " gives 12.
  EXPECT_EQ(v.undoSteps, 10);
  EXPECT_EQ(v.fillFactor, 0.85);
  EXPECT_EQ(v.distanceTolerance, 0.005);
  EXPECT_EQ(v.marginLeft, 7);
  EXPECT_EQ(v.marginRight, 12);
  EXPECT_EQ(v.backgroundColour, 0);
  EXPECT_EQ(v.crossHairColour, 4);
  EXPECT_FALSE(v.workFolder);
  EXPECT_FALSE(v.solverWaitsBefore);
  // "0" was stored as text, so it is not read as a flag and the default true stays, while the real
  // integer in SolBegin takes effect.
  EXPECT_TRUE(v.solverWaitsAfter);
  EXPECT_TRUE(v.modelKindPromptShown[2]);
  // The minimum number: a key without the value gives 1e-6, n gives 10^-n.
  EXPECT_EQ(v.minimumNumber, 1e-6);
  // In an empty store the minimum number is unset; 1e-6 came out above because other values had
  // already created the key kDate. The text "4" gives 10^-4, and a word that is no number falls
  // back to 1e-6.
  s.RegWriteString(key::kDate, "Minimum", "4");
  EXPECT_DOUBLE_EQ(*readMinimumNumberSetting(s), 1e-4);
  s.RegWriteString(key::kDate, "Minimum", "cztery");
  EXPECT_EQ(readMinimumNumberSetting(s), 1e-6);
}

TEST(SharedSettings, DialogColour) {
  struct Case {
    const char* kolor;
    const char* red;
    DialogColourSetting expected;
  };
  // Of these values of Kolor, "2" alone turns the first field off; "3" acts like "1". A colour
  // part is cut to one byte, so 300 becomes 300 - 256 = 44, while "abc" gives the default 250. A
  // stored "0" is a real value and is kept.
  for (const Case& c : {Case{"1", "10", {true, 10, 250, 250}}, Case{"2", "10", {false, 10, 250, 250}},
                        Case{"2", "abc", {false, 250, 250, 250}}, Case{"2", "300", {false, 44, 250, 250}},
                        Case{"3", "0", {true, 0, 250, 250}}}) {
    MemorySettings s;
    s.RegWriteString(key::kZuzadozo, "Kolor", c.kolor);
    s.RegWriteString(key::kZuzadozo, "Red", c.red);
    EXPECT_EQ(readDialogColour(s), c.expected) << c.kolor << " " << c.red;
  }
}

TEST(SharedSettings, DialogColourOfTheSectionProgramComesFromZure) {
  MemorySettings s;
  s.RegWriteString(key::kZure, "Kolor", "2");
  s.RegWriteString(key::kZure, "Red", "300");
  s.RegWriteString(key::kZure, "Blue", "0");
  EXPECT_EQ(readDialogColour(s, key::kZure), (DialogColourSetting{false, 44, 250, 0}));
  // Without a key argument the colour is read from kZuzadozo, where nothing is stored here, so the
  // values under kZure have no effect on it.
  EXPECT_TRUE(readDialogColour(s).systemFace);
}

}  // namespace
}  // namespace tarvo
