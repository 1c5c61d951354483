#include "settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "platform/core/file_system.h"

namespace tarvo {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool startsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// Names that the text form can hold unambiguously.
bool validValueName(std::string_view name) {
  if (name.empty() || name.front() == '[' || name.front() == ';' || name.front() == '#') return false;
  return name.find_first_of("=\r\n") == std::string_view::npos;
}

bool validGroupName(std::string_view name) { return name.find_first_of("]\r\n") == std::string_view::npos; }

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

std::optional<std::string> unquote(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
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
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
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
  return writeValue(key, name, SettingValue(std::int32_t{value ? 1 : 0}));
}

std::string settingsGroupOf(std::string_view key) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  if (startsWithName(key, kSetupKey)) {
    std::string_view rest = key.substr(kSetupKey.size());
    if (rest.empty()) return "";
    if (rest.front() == '\\') return std::string(rest.substr(1));
  }
  return "\\" + std::string(key);
}

const SettingsContent::Group* SettingsContent::findGroup(std::string_view name) const {
  for (const Group& g : groups)
    if (sameName(g.name, name)) return &g;
  return nullptr;
}

bool SettingsContent::hasKey(std::string_view name) const {
  for (const Group& g : groups)
    if (sameName(g.name, name) || name.empty() ||
        (g.name.size() > name.size() && startsWithName(g.name, name) && g.name[name.size()] == '\\'))
      return true;
  return false;
}

SettingsContent::Group& SettingsContent::group(std::string_view name) {
  for (Group& g : groups)
    if (sameName(g.name, name)) return g;
  groups.push_back({std::string(name), {}});
  return groups.back();
}

const SettingValue* SettingsContent::find(std::string_view groupName, std::string_view name) const {
  const Group* g = findGroup(groupName);
  if (!g) return nullptr;
  for (const Entry& e : g->entries)
    if (sameName(e.name, name)) return &e.value;
  return nullptr;
}

void SettingsContent::set(std::string_view groupName, std::string_view name, const SettingValue& value) {
  Group& g = group(groupName);
  for (Entry& e : g.entries)
    if (sameName(e.name, name)) {
      e.value = value;
      return;
    }
  g.entries.push_back({std::string(name), value});
}

SettingsContent parseSettings(std::string_view text) {
  SettingsContent content;
  SettingsContent::Group* current = nullptr;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') continue;
      current = &content.group(line.substr(1, line.size() - 2));
      continue;
    }
    std::size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos || eq == 0) continue;
    std::string_view name = line.substr(0, eq);
    std::string_view raw = line.substr(eq + 1);
    if (auto text = unquote(raw))
      content.set(current->name, name, SettingValue(std::move(*text)));
    else if (auto number = parseInteger(raw))
      content.set(current->name, name, SettingValue(*number));
  }
  return content;
}

std::string formatSettings(const SettingsContent& content) {
  std::string out;
  for (const auto& g : content.groups) {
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

std::filesystem::path SettingsFile::defaultPath() {
  if (const char* over = std::getenv("TARVO_SETTINGS"); over && *over) return over;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tarvo" / "setup.ini";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "tarvo" / "setup.ini";
}

std::optional<SettingsContent> SettingsFile::load() const {
  if (fileSystem().isFolder(file_)) return std::nullopt;
  auto bytes = readWholeFile(file_);
  if (!bytes) {
    if (bytes.kind() == StatusKind::NotFound) return SettingsContent{};
    return std::nullopt;
  }
  return parseSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool SettingsFile::keyExists(std::string_view key) const {
  auto content = load();
  return content && content->hasKey(settingsGroupOf(key));
}

std::optional<SettingValue> SettingsFile::readValue(std::string_view key, std::string_view name) const {
  auto content = load();
  if (!content) return std::nullopt;
  const SettingValue* value = content->find(settingsGroupOf(key), name);
  if (!value) return std::nullopt;
  return *value;
}

bool SettingsFile::writeValue(std::string_view key, std::string_view name, const SettingValue& value) {
  const std::string group = settingsGroupOf(key);
  if (!validGroupName(group) || !validValueName(name)) return false;
  if (file_.has_parent_path() && !fileSystem().createFolders(file_.parent_path())) return false;

  // The lock only orders the programs' read-modify-write cycles; it holds no
  // data, so it is a plain POSIX lock beside the file and not a file of the
  // file system in use.
  std::filesystem::path lockPath = file_;
  lockPath += ".lock";
  Descriptor lock{::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
  if (lock.fd < 0) return false;
  while (::flock(lock.fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;

  auto content = load();
  if (!content) return false;
  content->set(group, name, value);
  const std::string text = formatSettings(*content);
  return writeFileAtomically(file_, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())).isOk();
}

bool MemorySettings::keyExists(std::string_view key) const {
  return content_.hasKey(settingsGroupOf(key));
}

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
  if (!validGroupName(group) || !validValueName(name)) return false;
  content_.set(group, name, value);
  return true;
}

}  // namespace tarvo
