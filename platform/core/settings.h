#pragma once
// The suite's common settings, kept in one small text file per user in place
// of a system registry. Key paths are written as the programs name them, e.g.
// "SOFTWARE\VODEZA\Setup\CLOSE"; the setup key is the file's root and each
// sub-key below it ("ZURE", "ZURE\SCREEN", ...) is a group of the file. Key and
// value names compare case-insensitively (ASCII), as registry names do.
//
// Values keep their type: a string, or a 32-bit integer (booleans are stored
// as the integer 1 or 0). No routine lets an error escape: a read that cannot
// deliver a value of the asked type returns false and leaves the caller's
// variable alone, so the caller keeps its default.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/file_system.h"

namespace tarvo {

inline constexpr std::string_view kSetupKey = "SOFTWARE\\VODEZA\\Setup";

namespace setup_key {
inline constexpr std::string_view kZure = "SOFTWARE\\VODEZA\\Setup\\ZURE";
inline constexpr std::string_view kScreen = "SOFTWARE\\VODEZA\\Setup\\ZURE\\SCREEN";
inline constexpr std::string_view kDate = "SOFTWARE\\VODEZA\\Setup\\ZURE\\DATE";
inline constexpr std::string_view kPrinter = "SOFTWARE\\VODEZA\\Setup\\ZURE\\PRINTER";
inline constexpr std::string_view kDeded = "SOFTWARE\\VODEZA\\Setup\\ZURE\\Deded";
inline constexpr std::string_view kZuzadozo = "SOFTWARE\\VODEZA\\Setup\\ZUZADOZO";
inline constexpr std::string_view kClose = "SOFTWARE\\VODEZA\\Setup\\CLOSE";
inline constexpr std::string_view kDrukarka = "SOFTWARE\\VODEZA\\Setup\\DRUKARKA";
inline constexpr std::string_view kEkran = "SOFTWARE\\VODEZA\\Setup\\EKRAN";
}  // namespace setup_key

using SettingValue = std::variant<std::string, std::int32_t>;

// The four routines every program uses. Implementations: the settings file
// below, and an in-memory store for tests and tools.
class Settings {
 public:
  virtual ~Settings() = default;

  // True when the key exists (a group written at least once).
  virtual bool keyExists(std::string_view key) const = 0;
  // A string value. False when the key or the value is missing, the value is
  // an integer, or the store cannot be read.
  bool RegReadString(std::string_view key, std::string_view name, std::string& value) const;
  // An integer value, true when non-zero. False as for strings, and for a
  // value stored as text.
  bool RegReadBool(std::string_view key, std::string_view name, bool& value) const;
  // Create the key when missing; false when the store cannot be written.
  bool RegWriteString(std::string_view key, std::string_view name, std::string_view value);
  bool RegWriteBool(std::string_view key, std::string_view name, bool value);

 protected:
  virtual std::optional<SettingValue> readValue(std::string_view key, std::string_view name) const = 0;
  virtual bool writeValue(std::string_view key, std::string_view name, const SettingValue& value) = 0;
};

// Group of a key path: "" for the setup key itself, the part after
// "SOFTWARE\VODEZA\Setup\" for a sub-key, and the whole path with a leading
// '\' for a key outside the setup key (so it cannot clash with a sub-key).
std::string settingsGroupOf(std::string_view key);

// Groups in file order; each group its values in file order. Names keep the
// case in which they were first written. Groups and values are found through
// hash indices on their lower-case names, so reading or building a store of
// n values costs O(n), however many values one group holds.
class SettingsContent {
 public:
  struct Entry {
    std::string name;
    SettingValue value;
  };
  struct Group {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;  // lower-case name -> entry
  };

  const std::vector<Group>& groups() const { return groups_; }
  const Group* findGroup(std::string_view name) const;
  // A group exists, or one below it (a sub-key implies its parents).
  bool hasKey(std::string_view name) const;
  const SettingValue* find(std::string_view group, std::string_view name) const;
  void set(std::string_view group, std::string_view name, const SettingValue& value);

 private:
  Group& group(std::string_view name);  // created when missing

  std::vector<Group> groups_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> group
};

// Text form: "[group]" lines, then "name=value" lines where a string value is
// written in double quotes with \\, \" , \n, \r and \t escapes and an integer
// bare. Reading also takes what a hand-edited file holds: a UTF-8 byte-order
// mark, blanks around a line, around "=" and inside the brackets of a group.
// Lines that do not parse are skipped.
SettingsContent parseSettings(std::string_view text);
std::string formatSettings(const SettingsContent& content);

// The per-user settings file. Reads take the file as it stands (writers
// replace it by rename, so a reader never sees half a file) and parse it once
// per change: the parsed content is kept with the file's stamp (inode, size,
// times) and its text; a read that finds the same stamp costs one stat, and
// while a recent change makes the stamp doubtful, one read of the text. A write locks
// "<file>.lock" (flock) around read-modify-write, reading the file afresh,
// and replaces the file through a temporary in the same folder, so programs
// writing at once lose nothing.
class SettingsFile : public Settings {
 public:
  explicit SettingsFile(std::filesystem::path file);
  // $TARVO_SETTINGS when set, else $XDG_CONFIG_HOME/tarvo/setup.ini, else
  // ~/.config/tarvo/setup.ini.
  static std::filesystem::path defaultPath();

  const std::filesystem::path& path() const { return file_; }
  bool keyExists(std::string_view key) const override;

 protected:
  std::optional<SettingValue> readValue(std::string_view key, std::string_view name) const override;
  bool writeValue(std::string_view key, std::string_view name, const SettingValue& value) override;

 private:
  // The file as it stands, read and parsed anew. Nothing when the file exists
  // but cannot be read.
  std::optional<SettingsContent> load() const;
  // The file's bytes, none for a missing file. Nothing when the file exists
  // but cannot be read.
  std::optional<std::vector<std::uint8_t>> readText() const;
  // The parsed content, from the cache while the file's stamp or its text is
  // unchanged; called with mutex_ held. Null when the file cannot be read.
  const SettingsContent* current() const;

  std::filesystem::path file_;
  struct Cache {
    std::optional<FileStamp> stamp;  // of the file parsed; nothing: no file
    bool trusted = false;            // the stamp alone tells a change
    std::vector<std::uint8_t> text;  // the file's bytes
    SettingsContent content;
  };
  mutable std::mutex mutex_;
  mutable std::optional<Cache> cache_;
};

// Settings held in memory only: for tests and for tools that must not touch
// the user's file.
class MemorySettings : public Settings {
 public:
  bool keyExists(std::string_view key) const override;
  const SettingsContent& content() const { return content_; }
  void setInteger(std::string_view key, std::string_view name, std::int32_t value);

 protected:
  std::optional<SettingValue> readValue(std::string_view key, std::string_view name) const override;
  bool writeValue(std::string_view key, std::string_view name, const SettingValue& value) override;

 private:
  SettingsContent content_;
};

}  // namespace tarvo
