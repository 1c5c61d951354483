#pragma once
// Holds a program's prompter file to the program's table of the names it
// asks for, both ways: every tip and topic of the table has a text in the
// file, and every tip and topic of the file is in the table, so no "?"
// meets "Nie ma opisu hasła" and no text sits in the file unread.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui/prompter_file.h"

namespace tarvo::test {

// The prompter's help window grows to its longest line up to 600 pixels and
// wraps a longer one, which then takes two rows; 56 characters of its font
// fit, with room for wide letters.
inline constexpr std::size_t kLongestPrompterLine = 56;

inline std::size_t utf8Length(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The names of one kind (tips or topics) in the file against the table.
inline void expectSameNames(const char* kind, const std::vector<std::string>& inFile,
                            std::span<const std::string_view> table) {
  const std::set<std::string> tableNames(table.begin(), table.end());
  EXPECT_EQ(tableNames.size(), table.size()) << kind << ": a name is twice in the table";
  const std::set<std::string> fileNames(inFile.begin(), inFile.end());
  EXPECT_EQ(fileNames.size(), inFile.size()) << kind << ": a name is twice in the file, its second text is never shown";
  for (const std::string& name : tableNames)
    EXPECT_TRUE(fileNames.count(name)) << kind << " without a text in the file: " << name;
  for (const std::string& name : fileNames)
    EXPECT_TRUE(tableNames.count(name)) << kind << " of the file that no command asks for: " << name;
}

// Each entry of the table has a text of at least one line, none too long.
inline void expectTexts(const PrompterFile& file, PrompterMode mode, std::span<const std::string_view> table,
                        std::size_t longestLine) {
  for (std::string_view name : table) {
    const auto entry = file.find(mode, name);
    if (!entry) continue;  // reported by expectSameNames
    const bool written = std::any_of(entry->text.begin(), entry->text.end(),
                                     [](const std::string& line) { return !line.empty(); });
    EXPECT_TRUE(written) << "empty text: " << name;
    for (const std::string& line : entry->text)
      EXPECT_LE(utf8Length(line), longestLine) << name << ": " << line;
  }
}

inline void expectPrompterFileMatchesTable(const std::filesystem::path& path, std::span<const std::string_view> tips,
                                           std::span<const std::string_view> topics,
                                           std::size_t longestLine = kLongestPrompterLine) {
  const auto file = PrompterFile::read(path);
  ASSERT_TRUE(file) << path;
  expectSameNames("tip", file->tipTitles(), tips);
  expectSameNames("topic", file->topicNames(), topics);
  expectTexts(*file, PrompterMode::Tip, tips, longestLine);
  expectTexts(*file, PrompterMode::OnRequest, topics, longestLine);
}

}  // namespace tarvo::test
