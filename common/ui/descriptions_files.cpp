/*
 * Keeps one text file of descriptions per language, matched by position: line n of a translation
 * belongs to line n of the Polish file, so lines must not be reordered or dropped in one file
 * alone. Text is CP1250 with CRLF on disk and UTF-8 in memory. Reading prefers the user's copy to
 * the installed file, and writing makes such a copy when the installation cannot be written.
 * TranslateLabel adds unknown terms at the end of the Polish file, which leaves existing positions
 * valid.
 */
#include "common/ui/descriptions_files.h"

#include <cstdlib>

#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// The enum values serve as indexes into kDescriptionFileNames, so both must keep the same order.
std::size_t indexOf(DescriptionLanguage language) { return static_cast<std::size_t>(language); }

Result<std::string> readWhole(const fs::path& path) {
  auto bytes = readWholeFile(path);
  if (!bytes) return bytes.status();
  return std::string(bytes->begin(), bytes->end());
}

Status writeWhole(const fs::path& path, std::string_view text) {
  // The user's folder may not exist before the first write.
  if (Status s = fileSystem().createFolders(path.parent_path()); !s) return s;
  return writeFileAtomically(path, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

// A variable that is set but empty counts as unset. With HOME at /home/u and no XDG_DATA_HOME the
// result is /home/u/.local/share/tarvo; without either it is a folder under the temporary
// directory.
fs::path defaultUserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "tarvo";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return fs::path(home) / ".local" / "share" / "tarvo";
  return fs::temp_directory_path() / "tarvo";
}

// Empty lines inside the text are kept, since positions carry meaning, but a final line break adds
// no extra line: "a\r\n\r\nb\r\n" gives "a", "" and "b". Both LF and CRLF endings are accepted.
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

// The last line is ended too, so an empty last entry survives being read back by splitTextLines.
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

// Falls back to the installed path without testing it, so a file missing in both places shows up
// as NotFound when it is read.
fs::path DescriptionFiles::readPath(DescriptionLanguage language) const {
  const fs::path user = userPath(language);
  if (!user_.empty() && fileSystem().isFile(user)) return user;
  return installedPath(language);
}

bool DescriptionFiles::exists(DescriptionLanguage language) const { return fileSystem().isFile(readPath(language)); }

bool DescriptionFiles::installWritable(DescriptionLanguage language) const {
  FileSystem& files = fileSystem();
  // A user's copy, once made, stays the file that is written.
  if (!user_.empty() && files.isFile(userPath(language))) return false;
  const fs::path file = installedPath(language);
  if (files.isFile(file) && !files.canWriteIn(file)) return false;
  // The folder is tested as well, which covers a file that does not exist yet.
  return files.canWriteIn(install_);
}

// A missing file is a success without a value, a file of no length is a success with no lines, and
// other read failures are returned as errors.
Result<std::optional<std::vector<std::string>>> DescriptionFiles::readLines(DescriptionLanguage language) const {
  auto text = readWhole(readPath(language));
  if (!text) {
    if (text.kind() == StatusKind::NotFound) return std::optional<std::vector<std::string>>{};
    return text.status();
  }
  return std::optional<std::vector<std::string>>{splitTextLines(*text)};
}

Status DescriptionFiles::writeLines(DescriptionLanguage language, const std::vector<std::string>& lines) const {
  // Without a user folder the installed file is the target even if it cannot be written, and the
  // write then reports the failure. Once a user's copy exists, reading and writing both settle on
  // it.
  const fs::path target = installWritable(language) || user_.empty() ? installedPath(language) : userPath(language);
  return writeWhole(target, joinTextLines(lines));
}

// Rewrites the whole file, so when the target is a new user's copy the installed lines are carried
// over with the added one. A missing file starts with this line.
Status DescriptionFiles::appendLine(DescriptionLanguage language, std::string_view line) const {
  auto lines = readLines(language);
  if (!lines) return lines.status();
  std::vector<std::string> all = lines->value_or(std::vector<std::string>{});
  all.emplace_back(line);
  return writeLines(language, all);
}

Status TranslateLabel(const DescriptionFiles& files, DescriptionContext& context, std::string_view term,
                      std::string_view suffix, std::string& result) {
  std::string tail;
  if (context.program == SuiteProgram::Postra)
    if (const std::size_t open = term.find('('); open != std::string_view::npos) {
      // The character before the bracket goes with the tail: "Moment (kNm)" is looked up as
      // "Moment" and " (kNm)" is put back after the translation.
      const std::size_t cut = open > 0 ? open - 1 : 0;
      tail = std::string(term.substr(cut));
      term = term.substr(0, cut);
    }
  // Set before any file is read, so an error or a missing translation still leaves the caller the
  // untranslated label.
  result = std::string(term) + tail + std::string(suffix);
  auto polish = files.readLines(DescriptionLanguage::Polish);
  if (!polish) return polish.status();
  std::vector<std::string> lines = polish->value_or(std::vector<std::string>{});
  std::size_t line = 0;
  while (line < lines.size() && lines[line] != term) ++line;
  // After a failed search, line equals the old length, which is exactly the index the appended
  // term receives. Of duplicate terms the first one counts.
  const bool appended = line == lines.size();
  if (appended) {
    lines.emplace_back(term);
    if (Status s = files.writeLines(DescriptionLanguage::Polish, lines); !s) return s;
  }
  // Placed after the append, so new terms are collected even when no translation is wanted.
  if (context.language == DescriptionLanguage::Polish || context.OutputTarget == 0) return Status::ok();
  if (appended && context.program == SuiteProgram::Postra && context.ui)
    showWarning(*context.ui, "Nie ma opisu hasła:", term);
  auto translated = files.readLines(context.language);
  if (!translated) {
    context.MissingTranslation = true;
    return translated.status();
  }
  // A translation file shorter than the Polish one, or an empty line in it, counts as missing.
  // MissingTranslation is just raised here, never cleared, so it can gather over many labels.
  if (translated->has_value() && line < (*translated)->size() && !(**translated)[line].empty())
    result = (**translated)[line] + tail + std::string(suffix);
  else
    context.MissingTranslation = true;
  return Status::ok();
}

Status SetDescriptionLanguage(const DescriptionFiles& files, UserInterface& ui, TJobHeaderRec& header,
                              const std::function<Status()>& writeHeader, int code) {
  // The range is checked before the cast, because the value later indexes the table of file names.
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
    // A file of empty lines counts as empty, which is how the descriptions dialog saves a language
    // nobody has translated yet. It brings a warning, and the header is still written.
    bool anyText = false;
    for (const std::string& line : lines->value_or(std::vector<std::string>{})) anyText = anyText || !line.empty();
    if (!anyText)
      showWarning(ui, "Plik " + files.installedPath(language).string(), "jest pusty");
  }
  return writeHeader();
}

}  // namespace tarvo
