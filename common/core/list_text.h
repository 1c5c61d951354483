#pragma once
// The text a list leaves the program as: the clipboard copy (fields split
// by TAB, CR LF line ends) and the text file (product line, date line, job
// description, column titles and the lines). Shared by the editor's and the
// results program's list windows; the caller writes the file and fills the
// clipboard. Labels pass through a translator so that a foreign description
// language holds off the screen.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"

namespace tarvo {

// term + suffix, translated; TranslateLabel with OutputTarget 1.
using LabelTranslator = std::function<std::string(std::string_view term, std::string_view suffix)>;

// caption CR LF, the titles joined by TAB CR LF, then each line without its
// leading blanks and with every run of blanks between words one TAB (an
// empty line one blank), CR LF after each.
std::string listClipboardText(std::string_view caption, const std::vector<std::string>& titles,
                              const std::vector<std::string>& lines, const LabelTranslator& translate);

struct ListDateTime {
  int day = 1, month = 1, year = 2000;
  int hour = 0, minute = 0;
};
// The clock the date line reads; tests set their own.
using ListClock = std::function<ListDateTime()>;
ListDateTime localDateTime();
// "dd.mm.yyyy": the short date of date lines and of figure captions.
std::string shortDate(const ListDateTime& when);

// The product a model kind belongs to ("Tarvo Vodeza" for the bar kinds);
// empty for a code outside the set.
std::string_view productName(ModelKind kind);
// "Tarvo Vodeza  wersja 6.10" by model kind.
std::string listProductLine(ModelKind modelKind, const LabelTranslator& translate);
// "Data: dd.mm.yyyy; Czas: hh:mm; Zadanie: <job>; Typ: <kind name>".
std::string BuildDateLine(const ListDateTime& now, std::string_view jobName, ModelKind modelKind,
                          const LabelTranslator& translate);

// The file's title line: each title right-aligned to end where its column
// ends in the lines, followed by "= " when every title leaves room for it
// (else the titles alone, so none runs into its neighbour); "Opis", the
// name column, stands behind one blank.
std::string listTitleLine(const std::array<std::string, 10>& titles, const std::array<int, 10>& widths,
                          const LabelTranslator& translate);

struct ListFileContent {
  ModelKind modelKind{};
  std::string dateLine;
  std::string jobTitle;
  bool titleLine = true;  // off for the model summary
  std::array<std::string, 10> titles;
  std::array<int, 10> widths{};
  std::vector<std::string> lines;
};
// The file's lines in UTF-8, each ended by LF (the line end of the model's
// text files).
std::string listFileText(const ListFileContent& content, const LabelTranslator& translate);

}  // namespace tarvo
