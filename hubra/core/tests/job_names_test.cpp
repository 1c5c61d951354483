#include "hubra/core/job_names.h"

#include <gtest/gtest.h>

#include "hubra/core/archiver_settings.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra {
namespace {

TEST(JobNames, TheNameRuleAndTheNameOfAPickedFile) {
  const struct {
    const char* name;
    bool allowed;
  } cases[] = {
      {"Rama", true},   {"Rama 1", true},  {"Żuraw_2", true}, {"x*y", true},   {"a;b", true},   {"$$$", true},
      {"", false},      {"a/b", false},    {"a\\b", false},   {"a.b", false},  {"-r", false},   {"a\tb", false},
      {"a\nb", false},  {"a\x7f", false},  {"a-b", true},     {" ", false},    {"  ", false},   {"..", false},
      {" a", true},
  };
  for (const auto& c : cases) {
    const auto refusal = checkJobName(c.name);
    EXPECT_EQ(!refusal, c.allowed) << c.name;
    if (refusal) {
      EXPECT_EQ(refusal->title, "BŁĄD");
      EXPECT_EQ(refusal->text, "Niedozwolona nazwa zadania");
      EXPECT_EQ(refusal->secondLine, c.name);
    }
  }
  EXPECT_EQ(jobNameOfFile("/a.b/Rama 1.OGL.bak"), "Rama 1");
  EXPECT_EQ(jobNameOfFile("Rama"), "Rama");
}

TEST(JobNames, AnotherSpellingInTheFolderIsFound) {
  test::TempFolder folder;
  for (const char* name : {"Rama.OGL", "Rama.WEZ", "Rama1.OGL", "RAM.OGL"}) test::writeBytes(folder / name, {1});
  EXPECT_FALSE(checkOneSpelling(folder.path(), "Rama"));
  test::writeBytes(folder / "RAMA.WEZ", {1});
  test::writeBytes(folder / "rama.PRS", {1});
  const auto refusal = checkOneSpelling(folder.path(), "Rama");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->secondLine, "RAMA.WEZ");
}

TEST(ArchiverSettings, AllowedArchiveExtensions) {
  for (const char* ok : {".ZIP", ".zip", ".TAR", ".7z", ".ARJ"}) EXPECT_TRUE(allowedArchiveExtension(ok)) << ok;
  for (const char* bad : {"", ".", "ZIP", ".OGL", ".ogl", ".BMP", ".bmp", ".PRS", ".tar.gz", ". Z", ".Z/", "..Z"})
    EXPECT_FALSE(allowedArchiveExtension(bad)) << bad;
}

TEST(ArchiverSettings, ThePresetHoldsUntilAValueIsStored) {
  MemorySettings settings;
  const ArchiverSettings preset = readArchiverSettings(settings);
  EXPECT_EQ(preset.SciezkaPak, "zip");
  EXPECT_EQ(preset.ParamPak, "-q -nw");
  EXPECT_EQ(preset.ExtPak, ".ZIP");
  EXPECT_EQ(preset.SciezkaUnPak, "unzip");
  EXPECT_EQ(preset.ParamUnPak, "-o");
  // An empty value is "work without an archiver", not a missing one.
  ASSERT_TRUE(settings.RegWriteString(setup_key::kZuzadozo, "SciezkaPak", ""));
  const ArchiverSettings stored = readArchiverSettings(settings);
  EXPECT_EQ(stored.SciezkaPak, "");
  EXPECT_EQ(stored.ExtPak, "");
  EXPECT_EQ(stored.SciezkaUnPak, "");
}

}  // namespace
}  // namespace tarvo::hubra
