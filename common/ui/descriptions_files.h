#pragma once
// The keyword description files: "OPISY.POL" holds one Polish term per line;
// "OPISY.ANG", "OPISY.NIE" and "OPISY.INN" hold the English, German and a
// further language's translations, line n translating line n of the Polish
// file (an empty line: no translation yet). The files are cp1250 text in the
// installation folder; lines are read and written here in UTF-8.
//
// The installation folder may not be writable. Whatever the programs add or
// change is then kept in a copy in the user's data folder, and a copy there
// is read in preference to the installed file.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/suite_program.h"
#include "common/core/user_interface.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"

namespace tarvo {

// The job header's description language.
enum class DescriptionLanguage { Polish = 0, English = 1, German = 2, Other = 3 };

inline constexpr std::array<std::string_view, 4> kDescriptionFileNames = {"OPISY.POL", "OPISY.ANG", "OPISY.NIE",
                                                                          "OPISY.INN"};

// Where a program keeps its additions when the installation folder is read
// only: $XDG_DATA_HOME/tarvo, else ~/.local/share/tarvo.
std::filesystem::path defaultUserDataFolder();

// The description files of one installation.
class DescriptionFiles {
 public:
  DescriptionFiles(std::filesystem::path installFolder, std::filesystem::path userFolder);

  const std::filesystem::path& installFolder() const { return install_; }
  // The file that is read: the user's copy when there is one, else the
  // installed file (which may not exist).
  std::filesystem::path readPath(DescriptionLanguage language) const;
  std::filesystem::path installedPath(DescriptionLanguage language) const;
  bool exists(DescriptionLanguage language) const;

  // Every line, or nothing when the file does not exist. An error when the
  // file exists but cannot be read.
  Result<std::optional<std::vector<std::string>>> readLines(DescriptionLanguage language) const;
  // Rewrites the file whole: in the installation folder when it can be
  // written there, else as the user's copy.
  Status writeLines(DescriptionLanguage language, const std::vector<std::string>& lines) const;
  // Appends one line (the user's copy is made first when needed).
  Status appendLine(DescriptionLanguage language, std::string_view line) const;

 private:
  std::filesystem::path userPath(DescriptionLanguage language) const;
  bool installWritable(DescriptionLanguage language) const;

  std::filesystem::path install_;
  std::filesystem::path user_;
};

// cp1250 text to UTF-8 lines: CR LF or LF ends a line; a last line without
// its end is kept; the end of the text after the last line end adds none.
std::vector<std::string> splitTextLines(std::string_view cp1250);
// UTF-8 lines to cp1250 text, each line ended by CR LF.
std::string joinTextLines(const std::vector<std::string>& lines);

// Output of TranslateLabel and the state it reads.
struct DescriptionContext {
  DescriptionLanguage language = DescriptionLanguage::Polish;
  int OutputTarget = 0;  // 0 screen, 1 picture file or clipboard, 2 printer
  bool MissingTranslation = false;
  // The results program splits a term at its first "(" (the character
  // before it and the rest become a tail) and warns on the output of a
  // term it has just added.
  SuiteProgram program = SuiteProgram::Vavez;
  UserInterface* ui = nullptr;
};

// The label `term` + `suffix`, translated when drawing off the screen in a
// foreign language. A term not yet in the Polish file is appended to it once
// (the file is created when missing). A term without a translation sets
// MissingTranslation and keeps the Polish text. File errors are returned;
// `result` is the Polish label then.
Status TranslateLabel(const DescriptionFiles& files, DescriptionContext& context, std::string_view term,
                      std::string_view suffix, std::string& result);

// Makes `code` (0..3) the job's description language. A missing language
// file is reported ("Nie ma pliku:") and nothing else happens; a foreign file
// without a non-empty line is reported as empty ("jest pusty") but still
// chosen. The header is then written through `writeHeader` (each program
// writes its own header) and that result returned.
Status SetDescriptionLanguage(const DescriptionFiles& files, UserInterface& ui, TJobHeaderRec& header,
                              const std::function<Status()>& writeHeader, int code);

}  // namespace tarvo
