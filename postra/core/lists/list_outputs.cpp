/*
 * Turns a finished result table into the text that leaves the program. The text file takes its
 * product, title and head lines from small builders here, followed by the rows; the screen and
 * printed titles share one builder and differ only in the variant's name. The file with forces is
 * made straight from the picked nodes and the reaction rows instead of from a table. Lines stay in
 * UTF-8 until textFileBytes converts them for writing.
 */
#include "postra/core/lists/list_outputs.h"

#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"
#include "postra/core/lists/table_columns.h"
#include "postra/core/results/reader_support.h"

namespace tarvo {

namespace {

constexpr int kCoordinateDecimals = 3;

// True when one of the full value lists is asked for; titleLine then names neither a variant nor
// an envelope.
bool fullValueList(const ListState& l) {
  for (ListKind k : {ListKind::AllDeflections, ListKind::AllForces, ListKind::AllStresses, ListKind::AllReactions,
                     ListKind::AllSubgrade})
    if (l.flag(k)) return true;
  return false;
}

// Unused columns have an empty title. listHeadsLine skips the same ones, so the file and the
// clipboard show the same heads.
std::vector<std::string> nonEmptyHeads(const BuiltList& table) {
  std::vector<std::string> heads;
  for (const std::string& h : table.titles)
    if (!h.empty()) heads.push_back(h);
  return heads;
}

}  // namespace

std::filesystem::path listOutputPath(const std::filesystem::path& chosen) {
  std::string name = chosen.filename().string();
  // Only the file name is searched, so a dot in a folder name does no harm: "a.b.txt" becomes
  // "a.b.TXT", and "list" becomes "list.TXT".
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  std::filesystem::path out = chosen;
  return out.replace_filename(name + ".TXT");
}

std::string resultsProductLine(ModelKind kind, const LabelTranslator& translate) {
  if (kind == ModelKind::Axisymmetric) return "Tarvo Vavavi-Kappa  " + translate("wersja", " ") + "6.10";
  // A kind without a product name of its own gets this general line; the axisymmetric kind is
  // settled before the test.
  if (productName(kind).empty()) return "Tarvo Solidus  " + translate("wersja", " ") + "6.10";
  return listProductLine(kind, translate);
}

namespace {

std::string titleLine(const ResultsState& s, const std::string& caption, const LabelTranslator& translate,
                      bool variantName) {
  const bool envelope = envelopeShown(s);
  // With an envelope shown its own mode decides the kind of values; otherwise the designValues
  // switch does, the other way round.
  const bool characteristic = envelope ? s.options.envelopeMode == EnvelopeMode::Characteristic : !s.options.designValues;
  // The second argument is the suffix put after the translated word. This ")" closes the bracket
  // that the branches below open, so values has to come last in each of them.
  const std::string values = translate(characteristic ? "charakterystyczne" : "obliczeniowe", ")");
  if (fullValueList(s.lists)) return translate(caption, "; ") + " (" + values;
  if (envelope)
    return translate(caption, "; ") + translate("obwiednia", " ") +
           translate(s.options.envelopeRule == EnvelopeRule::Summation ? "przez sumowanie" : "wybór ze stałych", " (") +
           values;
  const std::int32_t v = s.variants.CurrentVariant[0];
  std::string name;
  // Variant numbers count from 1. A number outside the list of names leaves the name empty, and
  // then no hyphen is written either.
  if (variantName && v >= 1 && static_cast<std::size_t>(v) <= s.variants.VariantNames.size())
    name = s.variants.VariantNames[static_cast<std::size_t>(v) - 1];
  if (!name.empty()) name += "-";
  return translate(caption, "; ") + translate("wariant", ": ") + std::to_string(v) + " (" + name + values;
}

}  // namespace

std::string listTitleLine(const ResultsState& s, const std::string& caption, const LabelTranslator& translate) {
  return titleLine(s, caption, translate, false);
}

std::string printedListTitleLine(const ResultsState& s, const std::string& caption, const LabelTranslator& translate) {
  return titleLine(s, caption, translate, true);
}

std::string listHeadsLine(const BuiltList& table) {
  std::string line;
  for (std::size_t k = 0; k < table.titles.size(); ++k)
    if (!table.titles[k].empty()) line += padLeft(table.titles[k], table.widths[k]);
  return line;
}

std::vector<std::string> resultListFileLines(const ResultsState& s, const ResultTable& table,
                                             const std::string& caption, const std::string& dateLine,
                                             const LabelTranslator& translate) {
  const std::string rule(140, '-');
  std::vector<std::string> lines{resultsProductLine(s.JobHeader.kind(), translate), rule, dateLine, rule,
                                 translate("Opis", ": ") + s.JobHeader.title, listTitleLine(s, caption, translate),
                                 listHeadsLine(table.table)};
  lines.insert(lines.end(), table.table.lines.begin(), table.table.lines.end());
  if (table.lowerShown) {
    lines.push_back("  Minimum");
    // The heads are repeated because the lower list has the same columns as the upper one.
    lines.push_back(listHeadsLine(table.table));
    lines.insert(lines.end(), table.lowerLines.begin(), table.lowerLines.end());
  }
  return lines;
}

std::vector<std::string> forceFileLines(const ResultsState& s, const std::string& description) {
  const ListState& l = s.lists;
  const ListNumberText text(s);
  NumberFormat coordinates;
  coordinates.minimumNumber = s.JobHeader.minimumNumber;
  coordinates.decimalPoint = s.settings.DecimalPoint;
  std::array<bool, 6> mask{};
  // With the full menu the user's ticks choose the components, otherwise the model's own mask. A
  // component left out is still written, as 0, so each line keeps its nine values.
  for (std::size_t c = 0; c < 6; ++c)
    mask[c] = s.options.fullMenu ? l.ReactionListOptions.components[c] : s.model.ReactionComponentMask[c] != 0;
  std::vector<std::string> lines{description};
  const auto& picked = s.pick.PickedItems;
  for (std::size_t i = 0; i < picked.size(); ++i) {
    std::string line;
    // A picked number of 0 wraps to a huge index here, fails the size test below and gets a
    // default position.
    const auto node = static_cast<std::size_t>(picked[i] - 1);
    const Vec3 at = node < s.model.CalcNodes.size() ? s.model.CalcNodes[node] : Vec3{};
    for (double x : {at.x, at.y, at.z}) line += FormatResultValue(kCoordinateDecimals, x, coordinates) + "  ";
    for (std::size_t c = 0; c < 6; ++c) {
      // Row i belongs to picked item i, so both lists must be in the same order. The sign turns a
      // reaction of 12.5 into a load of -12.5; a missing row counts as 0.
      const double value = mask[c] && i < l.ListRowsMax.size() ? -l.ListRowsMax[i][c] : 0.0;
      line += text(value) + "  ";
    }
    lines.push_back(line);
  }
  return lines;
}

std::string textFileBytes(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += utf8ToCp1250(line);
    // The last line is ended too, so the text closes with CR LF.
    out += "\r\n";
  }
  return out;
}

Status writeListTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  const std::string bytes = textFileBytes(lines);
  Status written = writeFileAtomically(
      path, Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  // The error is rebuilt to carry the path, with the original message kept after it.
  if (!written) return Status::ioError("Nie można zapisać pliku " + path.string() + ": " + written.message());
  return written;
}

std::string resultListClipboardText(const ResultTable& table, const std::string& caption,
                                    const LabelTranslator& translate) {
  const std::vector<std::string> heads = nonEmptyHeads(table.table);
  std::string out = listClipboardText(caption, heads, table.table.lines, translate);
  if (table.lowerShown)
    out += listClipboardText("Minimum", heads, table.lowerLines, [](std::string_view term, std::string_view suffix) {
      return std::string(term) + std::string(suffix);
    });
  return out;
}

}  // namespace tarvo
