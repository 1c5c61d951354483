/*
 * Keeps named, typed settings in groups and turns them to and from a line-based text form. The Reg
 * routines check or wrap the type and leave storage to the virtual readValue and writeValue, which
 * the file store and the memory store each supply; both turn a key path into a group name first
 * and then search a SettingsContent. In the file store a read compares the file's stamp with the
 * cached one and parses again when the text differs, all under mutex_. A write takes the lock
 * file, drops the cache, loads the file anew, changes one value and replaces the whole file.
 */
#include "settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// Folds ASCII letters whatever the locale; bytes of a UTF-8 sequence pass unchanged, so accented
// letters still differ by case.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// Makes the keys of the hash indices. It must fold exactly as sameName does, or hasKey and find
// would disagree about which names are equal.
std::string lowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = lowerAscii(c);
  return lower;
}

// Blanks, tabs and the CR of a CR LF line end around a piece of a line.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A non-blank was found above, so the search from the end cannot fail. For "  a b" plus CR,
  // first is 2 and the last is 4, which gives the 3 characters "a b".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool startsWithName(std::string_view text, std::string_view prefix) {
  // Compares characters, not path parts: "ZURE" is a prefix of "ZUREX" too. Callers must look at
  // the character after the prefix themselves.
  return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// Names that the text form can hold unambiguously.
bool validValueName(std::string_view name) {
  // A line that starts with one of these characters would be read back as a group or skipped as a
  // remark, and the value would be lost.
  if (name.empty() || name.front() == '[' || name.front() == ';' || name.front() == '#') return false;
  // The parser ends a name at the first "=", and a line break would split the entry in two.
  return name.find_first_of("=\r\n") == std::string_view::npos;
}

// An empty name passes, since it stands for the setup key itself and is written as "[]".
bool validGroupName(std::string_view name) { return name.find_first_of("]\r\n") == std::string_view::npos; }

// Escaping the line breaks keeps each value on one line, which the parser relies on as it splits
// the text at line feeds before it looks at quotes.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Undoes quote and accepts nothing looser. The empty result lets parseSettings try the text as an
// integer next, and skip the line if that fails too.
std::optional<std::string> unquote(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    // A bare quote before the end means the text is not one quoted string, as in "a" "b".
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // Here the backslash has used up the closing quote: in the three characters "\" i moves to 2,
    // and 2 + 1 reaches the size, so the string has no end.
    if (++i + 1 >= text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x" stops early and is refused, and so is a value beyond
  // 32 bits. A minus sign is accepted, a plus sign is not.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The coarsest grain of file times on the disks the settings may live on.
constexpr std::int64_t kStampGrainNs = std::int64_t{2} * 1000000000;

// Wall-clock time, because current() compares it with the file's change time.
std::int64_t nowNs() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Closes the descriptor, which also drops its flock.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool Settings::RegReadString(std::string_view key, std::string_view name, std::string& value) const {
  auto stored = readValue(key, name);
  if (!stored || !std::holds_alternative<std::string>(*stored)) return false;
  value = std::get<std::string>(*stored);
  return true;
}

bool Settings::RegReadBool(std::string_view key, std::string_view name, bool& value) const {
  auto stored = readValue(key, name);
  if (!stored || !std::holds_alternative<std::int32_t>(*stored)) return false;
  value = std::get<std::int32_t>(*stored) != 0;
  return true;
}

bool Settings::RegWriteString(std::string_view key, std::string_view name, std::string_view value) {
  return writeValue(key, name, SettingValue(std::string(value)));
}

bool Settings::RegWriteBool(std::string_view key, std::string_view name, bool value) {
  // Stored through the integer alternative, the one RegReadBool looks for.
  return writeValue(key, name, SettingValue(std::int32_t{value ? 1 : 0}));
}

std::string settingsGroupOf(std::string_view key) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  // The prefix alone does not decide. "SOFTWARE\VODEZA\Setup\ZURE" leaves "\ZURE" and yields
  // "ZURE", whereas "SOFTWARE\VODEZA\Setup2" leaves "2", falls through and becomes the outside
  // group "\SOFTWARE\VODEZA\Setup2".
  if (startsWithName(key, kSetupKey)) {
    std::string_view rest = key.substr(kSetupKey.size());
    if (rest.empty()) return "";
    if (rest.front() == '\\') return std::string(rest.substr(1));
  }
  std::string outside(1, '\\');
  outside.append(key);
  return outside;
}

// The pointer leads into groups_, so adding a group may invalidate it.
const SettingsContent::Group* SettingsContent::findGroup(std::string_view name) const {
  auto at = index_.find(lowerName(name));
  return at == index_.end() ? nullptr : &groups_[at->second];
}

bool SettingsContent::hasKey(std::string_view name) const {
  // The root has no parent to imply it; it exists as soon as any group does.
  if (name.empty()) return !groups_.empty();
  if (findGroup(name)) return true;
  // The index finds whole names, so a parent known just through its sub-keys needs this scan. The
  // size test comes first because it makes the look at the next character valid, and the backslash
  // test keeps "ZU" from matching "ZURE".
  for (const Group& g : groups_)
    if (g.name.size() > name.size() && startsWithName(g.name, name) && g.name[name.size()] == '\\') return true;
  return false;
}

SettingsContent::Group& SettingsContent::group(std::string_view name) {
  // The current size is the position a new group will take, so the index entry is right once the
  // push below has run. Groups are never removed or reordered, which keeps stored positions valid.
  auto [at, added] = index_.try_emplace(lowerName(name), groups_.size());
  if (added) groups_.push_back({std::string(name), {}, {}});
  return groups_[at->second];
}

const SettingValue* SettingsContent::find(std::string_view groupName, std::string_view name) const {
  const Group* g = findGroup(groupName);
  if (!g) return nullptr;
  auto at = g->index.find(lowerName(name));
  return at == g->index.end() ? nullptr : &g->entries[at->second].value;
}

void SettingsContent::set(std::string_view groupName, std::string_view name, const SettingValue& value) {
  Group& g = group(groupName);
  // A repeated name replaces the value in place: "Top=1" followed by "TOP=2" leaves one entry,
  // still called "Top", holding 2.
  auto [at, added] = g.index.try_emplace(lowerName(name), g.entries.size());
  if (added)
    g.entries.push_back({std::string(name), value});
  else
    g.entries[at->second].value = value;
}

SettingsContent parseSettings(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would hide the "[" of a group on the first line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  SettingsContent content;
  // Empty until the first group line, which is not the same as the empty name that "[]" gives.
  // Values ahead of any group line are skipped.
  std::optional<std::string> current;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(at, end - at));
    at = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') continue;
      // This just remembers the name. The group is created by its first parsed value, so a group
      // line with nothing below it makes no key.
      current = std::string(trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    // The first "=" divides the line, so a string value may contain further ones.
    const std::size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos) continue;
    const std::string_view name = trimmed(line.substr(0, eq));
    const std::string_view raw = trimmed(line.substr(eq + 1));
    if (name.empty()) continue;
    // The quotes carry the type: "5" in quotes stays a string and a bare 5 becomes an integer.
    if (auto value = unquote(raw))
      content.set(*current, name, SettingValue(std::move(*value)));
    else if (auto number = parseInteger(raw))
      content.set(*current, name, SettingValue(*number));
  }
  return content;
}

std::string formatSettings(const SettingsContent& content) {
  std::string out;
  for (const auto& g : content.groups()) {
    out += "[" + g.name + "]\n";
    for (const auto& e : g.entries) {
      out += e.name + "=";
      if (const auto* s = std::get_if<std::string>(&e.value))
        out += quote(*s);
      else
        out += std::to_string(std::get<std::int32_t>(e.value));
      out += "\n";
    }
  }
  return out;
}

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

// A variable that is set but empty counts as unset at each step. Without a HOME the path is
// relative to the working folder.
std::filesystem::path SettingsFile::defaultPath() {
  if (const char* over = std::getenv("TARVO_SETTINGS"); over && *over) return over;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tarvo" / "setup.ini";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "tarvo" / "setup.ini";
}

std::optional<std::vector<std::uint8_t>> SettingsFile::readText() const {
  if (fileSystem().isFolder(file_)) return std::nullopt;
  auto bytes = readWholeFile(file_);
  if (!bytes) {
    // A missing file reads as empty text, so the first write can start from an empty store. Other
    // failures must stay distinct, or writeValue would replace a file whose values it never saw.
    if (bytes.kind() == StatusKind::NotFound) return std::vector<std::uint8_t>{};
    return std::nullopt;
  }
  return std::move(*bytes);
}

// Leaves the cache and mutex_ alone, so a write can call it without holding the mutex.
std::optional<SettingsContent> SettingsFile::load() const {
  auto text = readText();
  if (!text) return std::nullopt;
  return parseSettings(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

const SettingsContent* SettingsFile::current() const {
  // Nothing for a missing file, which reads as an empty store.
  auto stampNow = [this]() -> Result<std::optional<FileStamp>> {
    auto stamp = fileSystem().stamp(file_);
    if (stamp) return std::optional<FileStamp>(*stamp);
    if (stamp.kind() == StatusKind::NotFound) return std::optional<FileStamp>();
    return stamp.status();
  };
  // Taken ahead of the text, so that a file replaced during the read is kept under its old stamp
  // and the next read notices the difference.
  auto before = stampNow();
  if (!before) {
    cache_.reset();
    return nullptr;
  }
  // Two empty stamps are equal as well, so a file that is still missing is answered from the
  // cache.
  if (cache_ && cache_->trusted && cache_->stamp == *before) return &cache_->content;
  auto text = readText();
  if (!text) {
    cache_.reset();
    return nullptr;
  }
  // The stamp is trusted only when the file stood still while it was read
  // and had changed last well before: file times are coarse (a tick of the
  // clock, two seconds on some disks), so a change within the same tick
  // might leave the stamp as it was. Until then each read compares the text.
  auto after = stampNow();
  // With a change at 10.0 s, a read at 11.5 s has its limit at 9.5 s and is not settled, while one
  // at 12.5 s has it at 10.5 s and is. A missing file has no time to doubt.
  const bool settled = !*before || (*before)->changedNs < nowNs() - kStampGrainNs;
  const bool trusted = settled && after && *after == *before;
  if (!cache_ || cache_->text != *text) {
    SettingsContent content =
        parseSettings(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    // The text can be moved now because it is already parsed, and the content holds its own copies
    // of names and strings.
    cache_ = Cache{*before, trusted, std::move(*text), std::move(content)};
  } else {
    cache_->stamp = *before;
    cache_->trusted = trusted;
  }
  // Points into cache_, which the next call may replace, so callers must finish with it before
  // they release mutex_.
  return &cache_->content;
}

bool SettingsFile::keyExists(std::string_view key) const {
  std::lock_guard<std::mutex> hold(mutex_);
  const SettingsContent* content = current();
  return content && content->hasKey(settingsGroupOf(key));
}

std::optional<SettingValue> SettingsFile::readValue(std::string_view key, std::string_view name) const {
  std::lock_guard<std::mutex> hold(mutex_);
  const SettingsContent* content = current();
  if (!content) return std::nullopt;
  const SettingValue* value = content->find(settingsGroupOf(key), name);
  if (!value) return std::nullopt;
  // The copy is made while the mutex is still held.
  return *value;
}

bool SettingsFile::writeValue(std::string_view key, std::string_view name, const SettingValue& value) {
  const std::string group = settingsGroupOf(key);
  // Refused before anything on the disk is touched, since such a name would not survive being
  // written and read back.
  if (!validGroupName(group) || !validValueName(name)) return false;
  if (file_.has_parent_path() && !fileSystem().createFolders(file_.parent_path())) return false;

  // The lock only orders the programs' read-modify-write cycles; it holds no
  // data, so it is a plain POSIX lock beside the file and not a file of the
  // file system in use.
  std::filesystem::path lockPath = file_;
  lockPath += ".lock";
  // Close-on-exec keeps a started program from inheriting the descriptor and with it the lock. The
  // lock file is left in place afterwards: removing it could let two writers lock different files
  // of the same name.
  Descriptor lock{::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
  if (lock.fd < 0) return false;
  // Waits for the current holder; a signal that interrupts the wait just starts it again. Each
  // call opens its own descriptor, so threads of one program exclude each other too.
  while (::flock(lock.fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;

  // The cache is no guide here: another program may have written a moment
  // ago, and only the file read under the lock is safe to modify.
  {
    std::lock_guard<std::mutex> hold(mutex_);
    cache_.reset();
  }
  auto content = load();
  // Stopping here keeps an unreadable file from being replaced by one with a single value.
  if (!content) return false;
  // A value that is already stored needs no write: a program's close
  // stores its window values, mostly unchanged, and each write waits for
  // the disk.
  if (const SettingValue* stored = content->find(group, name); stored && *stored == value) return true;
  content->set(group, name, value);
  const std::string text = formatSettings(*content);
  // The lock's destructor runs after this call has returned, so the next writer reads the replaced
  // file.
  return writeFileAtomically(file_, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).isOk();
}

bool MemorySettings::keyExists(std::string_view key) const {
  return content_.hasKey(settingsGroupOf(key));
}

// Stores any integer, where the public Reg routines write just 0 and 1.
void MemorySettings::setInteger(std::string_view key, std::string_view name, std::int32_t value) {
  writeValue(key, name, SettingValue(value));
}

std::optional<SettingValue> MemorySettings::readValue(std::string_view key, std::string_view name) const {
  const SettingValue* value = content_.find(settingsGroupOf(key), name);
  if (!value) return std::nullopt;
  return *value;
}

bool MemorySettings::writeValue(std::string_view key, std::string_view name, const SettingValue& value) {
  const std::string group = settingsGroupOf(key);
  // The same checks as in the file store, so a name refused there is refused here too.
  if (!validGroupName(group) || !validValueName(name)) return false;
  content_.set(group, name, value);
  return true;
}

}  // namespace tarvo
