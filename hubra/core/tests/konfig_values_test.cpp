// The rules of the configuration that need no window: numbers read from its
// edits, the key filter, the stored ranges, the archiver presets and the
// colour map files.

#include <gtest/gtest.h>

#include <filesystem>

#include "hubra/core/colour_map.h"
#include "hubra/core/konfig_values.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra {
namespace {

using tarvo::test::readBytes;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

TEST(KonfigValues, CzytajLiczbeReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"10 min", 10}, {"", 0}, {"1,5", 1.5}, {"+3x", 3}, {"-2", -2}, {"abc", 0}, {"7.25mm", 7.25}, {"-", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CzytajLiczbe(c.text), c.value) << c.text;
}

TEST(KonfigValues, FilterKeyPassesOnlyWhatTheNumberTakes) {
  const struct {
    KeyNumbers numbers;
    KeyMinus minus;
    char key;
    bool refused;
  } cases[] = {
      {KeyNumbers::Whole, KeyMinus::Refused, '5', false}, {KeyNumbers::Whole, KeyMinus::Refused, 8, false},
      {KeyNumbers::Whole, KeyMinus::Refused, 13, false},  {KeyNumbers::Whole, KeyMinus::Refused, 'a', true},
      {KeyNumbers::Whole, KeyMinus::Refused, '-', true},  {KeyNumbers::Whole, KeyMinus::Allowed, '-', false},
      {KeyNumbers::Whole, KeyMinus::Refused, ',', true},  {KeyNumbers::Real, KeyMinus::Refused, ',', false},
      {KeyNumbers::Real, KeyMinus::Refused, '.', false},  {KeyNumbers::Real, KeyMinus::Refused, '-', true},
  };
  for (const auto& c : cases) {
    char key = c.key;
    EXPECT_EQ(FilterKey(c.numbers, c.minus, key), c.refused) << int(c.key);
    EXPECT_EQ(key, c.refused ? '\0' : c.key);
  }
}

TEST(KonfigValues, TypedNumbersAreKeptToTheirRanges) {
  EXPECT_EQ(konfigNumberOf("50", kClickNumber), 10);
  EXPECT_EQ(konfigNumberOf("0", kClickNumber), 2);
  EXPECT_EQ(konfigNumberOf("5", kUndoStepsNumber), 10);
  EXPECT_EQ(konfigNumberOf("0", kSupportIconNumber), 5);
  EXPECT_EQ(konfigNumberOf("", kSupportIconNumber), 15);
  EXPECT_EQ(konfigNumberOf("25 min", kBackupNumber), 25);
  EXPECT_EQ(konfigNumberOf("2", kStressLineNumber), 3);
  EXPECT_EQ(printScaleOf("0"), 100);
  EXPECT_EQ(printScaleOf(""), 197);
  EXPECT_EQ(printScaleOf("205"), 205);
}

TEST(KonfigValues, TheChosenArchiverPresetsTheOtherEdits) {
  TempFolder bin;
  writeBytes(bin / "zip", {'#'});
  writeBytes(bin / "unzip", {'#'});
  TempFolder lone;
  writeBytes(lone / "zip", {'#'});
  const std::string arj = "/dos/ARJ.EXE", pkzip = "/dos/PKZIP.EXE", rar = "/dos/RAR.EXE";
  const struct {
    std::string path;
    ArchiverChoice expected;
  } cases[] = {
      {arj, {"m", ".ARJ", true, arj, "e"}},
      {pkzip, {"m", ".ZIP", true, pkzip, "e"}},  // the test for "zip" heeds the case
      {rar, {"m", ".RAR", true, rar, "e"}},
      {"/opt/gzip", {"-m", ".ZIP", false, "", ""}},
      {(bin / "zip").string(), {"-q -nw", ".ZIP", true, (bin / "unzip").string(), "-o"}},
      {(lone / "zip").string(), {"-q -nw", ".ZIP", false, "", ""}},
  };
  for (const auto& c : cases) {
    const ArchiverChoice got = archiverChoiceFor(c.path);
    EXPECT_EQ(got.ParamPak, c.expected.ParamPak) << c.path;
    EXPECT_EQ(got.ExtPak, c.expected.ExtPak) << c.path;
    EXPECT_EQ(got.setsUnpacker, c.expected.setsUnpacker) << c.path;
    EXPECT_EQ(got.SciezkaUnPak, c.expected.SciezkaUnPak) << c.path;
    EXPECT_EQ(got.ParamUnPak, c.expected.ParamUnPak) << c.path;
  }
  EXPECT_EQ(unpackerParameterFor("/usr/bin/unzip"), "-o");
  EXPECT_EQ(unpackerParameterFor("/dos/ARJ.EXE"), "e");
}

TEST(KonfigValues, TheLauncherTellsTheExtensionFromTheArchiversName) {
  const struct {
    const char* path;
    const char* extension;
  } cases[] = {{"", ""},         {"/dos/arj.exe", ".ARJ"}, {"/dos/LHA.EXE", ".LZH"}, {"/x/rar", ".RAR"},
               {"zip", ".ZIP"},  {"/usr/bin/packer", ""}, {"/zip/packer", ""}};
  for (const auto& c : cases) EXPECT_EQ(extensionOfArchiverName(c.path), c.extension) << c.path;
}

TEST(ColourMap, RecordsAreThreeBytesInSlotOrder) {
  TempFolder folder;
  const auto file = folder / "Kolory.map";
  EXPECT_EQ(readColourMap(file).kind(), StatusKind::NotFound);
  MapColourSlots slots = defaultColourMap();
  slots[2] = {1, 2, 3};
  ASSERT_TRUE(writeColourMap(file, slots));
  const auto bytes = readBytes(file);
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 6, bytes.begin() + 9), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 3), (std::vector<std::uint8_t>{255, 255, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<std::uint8_t>{0, 255, 255}));
  auto back = readColourMap(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, slots);
  for (std::size_t size : {59u, 57u, 63u}) {
    writeBytes(file, std::vector<std::uint8_t>(size, 7));
    const auto damaged = readColourMap(file);
    EXPECT_EQ(damaged.kind(), StatusKind::Damaged) << size;
    EXPECT_NE(damaged.status().message().find("Kolory.map"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvo::hubra
