#include "common/ui/descriptions_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/core/cp1250.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

std::size_t indexOf(DescriptionLanguage language) { return static_cast<std::size_t>(language); }

Result<std::string> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::ioError("Nie można czytać pliku " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Status::ioError("Błąd czytania pliku " + path.string());
  return text.str();
}

Status writeWhole(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Status::ioError("Nie można zapisać pliku " + path.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return Status::ioError("Błąd zapisu pliku " + path.string());
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Status::ioError("Nie można zapisać pliku " + path.string());
  }
  return Status::ok();
}

}  // namespace

fs::path defaultUserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "tarvo";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return fs::path(home) / ".local" / "share" / "tarvo";
  return fs::temp_directory_path() / "tarvo";
}

std::vector<std::string> splitTextLines(std::string_view cp1250) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < cp1250.size()) {
    std::size_t end = cp1250.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = cp1250.size();
    std::string_view line = cp1250.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(cp1250ToUtf8(line));
    start = end + 1;
  }
  return lines;
}

std::string joinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += utf8ToCp1250(line);
    text += "\r\n";
  }
  return text;
}

DescriptionFiles::DescriptionFiles(fs::path installFolder, fs::path userFolder)
    : install_(std::move(installFolder)), user_(std::move(userFolder)) {}

fs::path DescriptionFiles::installedPath(DescriptionLanguage language) const {
  return install_ / std::string(kDescriptionFileNames[indexOf(language)]);
}

fs::path DescriptionFiles::userPath(DescriptionLanguage language) const {
  return user_ / std::string(kDescriptionFileNames[indexOf(language)]);
}

fs::path DescriptionFiles::readPath(DescriptionLanguage language) const {
  std::error_code ec;
  const fs::path user = userPath(language);
  if (!user_.empty() && fs::exists(user, ec)) return user;
  return installedPath(language);
}

bool DescriptionFiles::exists(DescriptionLanguage language) const {
  std::error_code ec;
  return fs::exists(readPath(language), ec);
}

bool DescriptionFiles::installWritable(DescriptionLanguage language) const {
  // A user's copy, once made, stays the file that is written.
  std::error_code ec;
  if (!user_.empty() && fs::exists(userPath(language), ec)) return false;
  const fs::path file = installedPath(language);
  if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return false;
  return ::access(install_.c_str(), W_OK) == 0;
}

Result<std::optional<std::vector<std::string>>> DescriptionFiles::readLines(DescriptionLanguage language) const {
  const fs::path path = readPath(language);
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::optional<std::vector<std::string>>{};
  auto text = readWhole(path);
  if (!text) return text.status();
  return std::optional<std::vector<std::string>>{splitTextLines(*text)};
}

Status DescriptionFiles::writeLines(DescriptionLanguage language, const std::vector<std::string>& lines) const {
  const fs::path target = installWritable(language) || user_.empty() ? installedPath(language) : userPath(language);
  return writeWhole(target, joinTextLines(lines));
}

Status DescriptionFiles::appendLine(DescriptionLanguage language, std::string_view line) const {
  auto lines = readLines(language);
  if (!lines) return lines.status();
  std::vector<std::string> all = lines->value_or(std::vector<std::string>{});
  all.emplace_back(line);
  return writeLines(language, all);
}

Status TranslateLabel(const DescriptionFiles& files, DescriptionContext& context, std::string_view term,
                      std::string_view suffix, std::string& result) {
  result = std::string(term) + std::string(suffix);
  auto polish = files.readLines(DescriptionLanguage::Polish);
  if (!polish) return polish.status();
  std::vector<std::string> lines = polish->value_or(std::vector<std::string>{});
  std::size_t line = 0;
  while (line < lines.size() && lines[line] != term) ++line;
  if (line == lines.size()) {
    lines.emplace_back(term);
    if (Status s = files.writeLines(DescriptionLanguage::Polish, lines); !s) return s;
  }
  if (context.language == DescriptionLanguage::Polish || context.OutputTarget == 0) return Status::ok();
  auto translated = files.readLines(context.language);
  if (!translated) {
    context.MissingTranslation = true;
    return translated.status();
  }
  if (translated->has_value() && line < (*translated)->size() && !(**translated)[line].empty())
    result = (**translated)[line] + std::string(suffix);
  else
    context.MissingTranslation = true;
  return Status::ok();
}

Status SetDescriptionLanguage(const DescriptionFiles& files, UserInterface& ui, TJobHeaderRec& header,
                              const std::function<Status()>& writeHeader, int code) {
  if (code < 0 || code > 3) return Status::invalid("Nieznany język opisów");
  header.descriptionLanguage = code;
  const auto language = static_cast<DescriptionLanguage>(code);
  if (!files.exists(language)) {
    showWarning(ui, "Nie ma pliku:", files.installedPath(language).string());
    return Status::ok();
  }
  if (language != DescriptionLanguage::Polish) {
    auto lines = files.readLines(language);
    if (!lines) return lines.status();
    bool anyText = false;
    for (const std::string& line : lines->value_or(std::vector<std::string>{})) anyText = anyText || !line.empty();
    if (!anyText)
      showWarning(ui, "Plik " + files.installedPath(language).string(), "jest pusty");
  }
  return writeHeader();
}

}  // namespace tarvo
