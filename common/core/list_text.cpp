// Clipboard and file text of lists.

#include "common/core/list_text.h"

#include <cstdio>
#include <ctime>
#include <iterator>

#include "common/core/list_table.h"
#include "common/core/number_format.h"

namespace tarvo {
namespace {

std::size_t characters(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string padLeft(const std::string& text, int width) {
  const int missing = width - static_cast<int>(characters(text));
  return missing > 0 ? std::string(static_cast<std::size_t>(missing), ' ') + text : text;
}

const char* kindName(ModelKind kind) {
  static const char* const kNames[] = {"Kratownica płaska", "Kratownica 3D", "Belka",  "Rama płaska",
                                       "Ruszt",             "Vodeza",        "Osiowa Symetria",
                                       "Tarcza",            "Płyta",         "Solidus"};
  const auto code = static_cast<std::size_t>(kind);
  return code >= 1 && code <= std::size(kNames) ? kNames[code - 1] : "";
}

}  // namespace

std::string_view productName(ModelKind kind) {
  if (isBarModel(kind)) return "Tarvo Vodeza";
  if (kind == ModelKind::Axisymmetric || kind == ModelKind::Disc) return "Tarvo Vavavi";
  if (kind == ModelKind::Plate) return "Tarvo Zidavu";
  if (kind == ModelKind::Solid) return "Tarvo Solidus";
  return "";
}

std::string listClipboardText(std::string_view caption, const std::vector<std::string>& titles,
                              const std::vector<std::string>& lines, const LabelTranslator& translate) {
  std::string out = translate(caption, "");
  out += "\r\n";
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (i > 0) out += '\t';
    out += titles[i];
  }
  out += "\r\n";
  for (const std::string& line : lines) {
    std::string fields;
    bool pendingGap = false;
    for (char c : line) {
      if (c == ' ') {
        pendingGap = !fields.empty();
        continue;
      }
      if (pendingGap) fields += '\t';
      pendingGap = false;
      fields += c;
    }
    out += fields.empty() ? std::string(" ") : fields;
    out += "\r\n";
  }
  return out;
}

ListDateTime localDateTime() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

std::string shortDate(const ListDateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", when.day, when.month, when.year);
  return text;
}

std::string listProductLine(ModelKind modelKind, const LabelTranslator& translate) {
  return std::string(productName(modelKind)) + "  " + translate("wersja", " ") + "6.10";
}

std::string BuildDateLine(const ListDateTime& now, std::string_view jobName, ModelKind modelKind,
                          const LabelTranslator& translate) {
  const std::string date = shortDate(now);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", now.hour, now.minute);
  return translate("Data", ": ") + date + "; " + translate("Czas", ": ") + time + "; " +
         translate("Zadanie", ": ") + std::string(jobName) + "; " + translate("Typ", ": ") +
         translate(kindName(modelKind), "");
}

std::string listTitleLine(const std::array<std::string, 10>& titles, const std::array<int, 10>& widths,
                          const LabelTranslator& translate) {
  std::array<std::string, 10> labels;
  bool suffixFits = true;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (titles[i].empty()) continue;
    labels[i] = translate(titles[i], "");
    if (titles[i] != "Opis" && static_cast<int>(characterCount(labels[i])) + 2 > widths[i]) suffixFits = false;
  }
  std::string line;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (titles[i].empty()) continue;
    const std::string label = labels[i] + (suffixFits ? "= " : "");
    // Column 0's title is padded one wider, as its header section is, and
    // loses that first blank: every title then ends where its column does.
    line += titles[i] == "Opis" ? " " + label : padLeft(label, widths[i]);
  }
  return line;
}

std::string listFileText(const ListFileContent& c, const LabelTranslator& translate) {
  const std::string dashes(140, '-');
  std::vector<std::string> lines = {listProductLine(c.modelKind, translate), dashes, c.dateLine, dashes,
                                    cutToCharacters("Opis: " + c.jobTitle, 86)};
  if (c.titleLine) lines.push_back(listTitleLine(c.titles, c.widths, translate));
  lines.insert(lines.end(), c.lines.begin(), c.lines.end());
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

}  // namespace tarvo
