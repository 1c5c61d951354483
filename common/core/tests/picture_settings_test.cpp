#include "common/core/picture_settings.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ParseResolution, AcceptedAndRefusedTexts) {
  const std::pair<const char*, PictureSize> accepted[] = {
      {"640x480", {640, 480}}, {"1280x1024", {1280, 1024}}, {"6000x4000", {6000, 4000}},
      {"1600x12001", {1600, 1200}},  // the height is at most four characters
  };
  for (const auto& [text, size] : accepted) {
    auto parsed = ParseResolution(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, size) << text;
  }
  for (const char* text : {"Własna", "1600", "x1200", "1600x", "16a0x1200", "1600x12b"}) {
    auto parsed = ParseResolution(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_NE(parsed.message().find("nie jest liczbą całkowitą"), std::string::npos) << text;
  }
}

TEST(FigureCaption, OnlyTheHeadIsReplaced) {
  struct Case {
    const char* caption;
    const char* lastPrefix;
    const char* prefix;
    const char* number;
    const char* after;
  } cases[] = {
      {"Rys.3.Rama", "Rys.", "Rys.", "4", "Rys.4.Rama"},
      {"Rys.3.Rama 1.5 m", "Rys.", "Rys.", "4", "Rys.4.Rama 1.5 m"},
      {"Rama", "Rys.", "Rys.", "1", "Rys.1.Rama"},               // first use: the job title
      {"Rys.12.Rama", "Rys.", "Rys.", "", "Rys.Rama"},          // numbering switched off
      {"Rys.Rama", "Rys.", "Rys.", "2", "Rys.2.Rama"},          // and on again
      {"Rys.3.Rama", "Rys.", "Fig. ", "3", "Fig. 3.Rama"},      // a new prefix
      {"Rama 2.5 m", "Rys.", "Rys.", "7", "Rys.7.Rama 2.5 m"},
      {"3.Rama", "", "", "4", "4.Rama"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rebuildFigureCaption(c.caption, c.lastPrefix, c.prefix, c.number), c.after) << c.caption;
}

TEST(FigureFileName, NextNameProposed) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Rys"}, {"Rys", "Rys1"}, {"Rys3", "Rys4"}, {"Rys41", "Rys42"}, {"Most", "Most"}, {"Rysa", "Rys1"},
  };
  for (const auto& [last, next] : cases) EXPECT_EQ(proposeFigureFileName(last), next) << last;
}

}  // namespace
}  // namespace tarvo
