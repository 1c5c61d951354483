#pragma once
// The prompter file ("VAVEZ6.HLP" of the editor, "POSTRA6.HLP" of the
// results program) in the installation folder: cp1250 text. First the tips,
// each a line "$" + title followed by its text, up to a line "$$"; then the
// topics, each a line "#" + name followed by its text ("##" lines are not
// topics). An entry's text runs up to the next line that begins with '$' or
// '#'. Names match exactly, letter case included.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

inline constexpr std::string_view kEditorPrompterFile = "VAVEZ6.HLP";
inline constexpr std::string_view kResultsPrompterFile = "POSTRA6.HLP";

enum class PrompterMode : std::uint8_t { Tip = 0, Automatic = 1, OnRequest = 2 };

struct PrompterEntry {
  // 1-based count of the lines beginning with the entry's marker, up to and
  // including its title line; for topics, the index + 1 of its TopicFlags.
  int ordinal = 0;
  std::vector<std::string> text;
};

class PrompterFile {
 public:
  PrompterFile() = default;
  explicit PrompterFile(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // Nothing when the file is missing or cannot be read.
  static std::optional<PrompterFile> read(const std::filesystem::path& file);

  // Tip (mode 0) or topic (other modes) of that exact name.
  std::optional<PrompterEntry> find(PrompterMode mode, std::string_view name) const;
  // Titles of the tips before "$$" and names of the topics after it.
  std::vector<std::string> tipTitles() const;
  std::vector<std::string> topicNames() const;
  // Lines beginning with '#': the size of TopicFlags.
  int topicLineCount() const;

 private:
  std::vector<std::string> lines_;
};

// The prompter's program-wide state.
struct PrompterState {
  std::optional<PrompterFile> file;  // nothing: the prompter items are hidden
  std::vector<std::uint8_t> TopicFlags;
  bool prompterChecked = false;  // the main window's "Pokazuj suflera"

  // Every flag set to the state of "Pokazuj suflera".
  void resetFlags();
  bool topicFlag(int ordinal) const;
  void setTopicFlag(int ordinal, bool on);
};

// The prompter file of a program in its installation folder, with the flags
// set to `prompterChecked`.
PrompterState loadPrompter(const std::filesystem::path& installFolder, std::string_view fileName,
                           bool prompterChecked);

}  // namespace tarvo
