/*
 * Keeps the prompter file as plain lines and answers every question by scanning them again, with
 * no index. What ties the file to the flags is the ordinal, the running count of '#' lines: find
 * gives it, topicLineCount sizes TopicFlags by it. A state whose file is replaced therefore needs
 * resetFlags before its flags are used.
 */
#include "common/ui/prompter_file.h"

#include "common/ui/descriptions_files.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

bool beginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }
bool isMarker(const std::string& line) { return beginsWith(line, '$') || beginsWith(line, '#'); }

}  // namespace

std::optional<PrompterFile> PrompterFile::read(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  return PrompterFile(splitTextLines(std::string(bytes->begin(), bytes->end())));
}

std::optional<PrompterEntry> PrompterFile::find(PrompterMode mode, std::string_view name) const {
  const char marker = mode == PrompterMode::Tip ? '$' : '#';
  const std::string title = std::string(1, marker) + std::string(name);
  int ordinal = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Every line with the marker counts, "##" lines too: after "#A" and "##x", "#B" has ordinal 3.
    // Of two equal titles the first is found.
    if (!beginsWith(lines_[i], marker)) continue;
    ++ordinal;
    if (lines_[i] != title) continue;
    PrompterEntry entry{ordinal, {}};
    for (std::size_t j = i + 1; j < lines_.size() && !isMarker(lines_[j]); ++j) entry.text.push_back(lines_[j]);
    return entry;
  }
  return std::nullopt;
}

std::vector<std::string> PrompterFile::tipTitles() const {
  std::vector<std::string> titles;
  for (const std::string& line : lines_) {
    if (line == "$$") break;
    if (beginsWith(line, '$')) titles.push_back(line.substr(1));
  }
  return titles;
}

std::vector<std::string> PrompterFile::topicNames() const {
  std::vector<std::string> names;
  bool afterTips = false;
  for (const std::string& line : lines_) {
    // Without a "$$" line no topic is listed. The "##" lines left out here still count in the
    // ordinals, so a row number in this list cannot stand in for an ordinal.
    if (line == "$$") afterTips = true;
    else if (afterTips && beginsWith(line, '#') && line.rfind("##", 0) != 0) names.push_back(line.substr(1));
  }
  return names;
}

int PrompterFile::topicLineCount() const {
  int count = 0;
  for (const std::string& line : lines_) count += beginsWith(line, '#') ? 1 : 0;
  return count;
}

// Without a file the vector becomes empty, and topicFlag then answers false for every ordinal.
void PrompterState::resetFlags() {
  TopicFlags.assign(file ? static_cast<std::size_t>(file->topicLineCount()) : 0, prompterChecked ? 1 : 0);
}

// With 3 flags, ordinal 3 reads index 2, while 0 and 4 give false.
bool PrompterState::topicFlag(int ordinal) const {
  return ordinal >= 1 && static_cast<std::size_t>(ordinal) <= TopicFlags.size() && TopicFlags[ordinal - 1] != 0;
}

void PrompterState::setTopicFlag(int ordinal, bool on) {
  if (ordinal >= 1 && static_cast<std::size_t>(ordinal) <= TopicFlags.size()) TopicFlags[ordinal - 1] = on ? 1 : 0;
}

PrompterState loadPrompter(const std::filesystem::path& installFolder, std::string_view fileName,
                           bool prompterChecked) {
  PrompterState state;
  state.file = PrompterFile::read(installFolder / std::string(fileName));
  state.prompterChecked = prompterChecked;
  // Comes last because it reads both the file and prompterChecked.
  state.resetFlags();
  return state;
}

}  // namespace tarvo
