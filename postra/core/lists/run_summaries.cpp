// The tables that list no picked places: the natural frequencies and the
// iteration data of the last run, read from the solver's text files, and
// the points of a chart.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "common/core/number_text.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"
#include "postra/core/lists/result_tables.h"
#include "postra/core/lists/table_columns.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The header keeps computing times in 1/100000 day: 0.864 s.
constexpr double kSecondsPerTimeUnit = 0.864;

std::string_view skipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string_view trimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next field of a line, up to a blank, after the leading blanks; the
// line is left after it.
std::string_view takeField(std::string_view& line) {
  line = skipBlanks(line);
  std::size_t end = 0;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

// The lines of a solver's text file; nothing when it cannot be read.
std::optional<std::vector<std::string>> textLines(const std::filesystem::path& path) {
  auto bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  const std::string text = cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(trimEnd(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

std::string cut20(const std::string& unit) { return cutToCharacters(unit, 20); }

// A number the solver wrote with a point, its digits kept, with the decimal
// sign every other number of the list has.
std::string solverNumber(std::string_view field, const NumberFormat& format) {
  std::string text(field);
  if (!format.decimalPoint) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace

std::string computingTimeLabel(long t) {
  if (t <= 0) return "Brak zapisu czasu obliczeń";
  auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (t < 60) return "Czas obliczeń: " + std::to_string(t) + " sek.";
  if (t < 3600) return "Czas obliczeń: " + std::to_string(t / 60) + ":" + two(t % 60) + " min.";
  return "Czas obliczeń: " + std::to_string(t / 3600) + ":" + two(t % 3600 / 60) + ":" + two(t % 60) + " godz.";
}

ResultTable ListFrequencies(const ResultsState& s, const TextMeasurer& measurer) {
  TableColumns table({"Nr", "w[1/s]", "f[Hz]", "T[sek]", "Błąd[%]"});
  const ListNumberText text(s);
  const std::filesystem::path path = s.job.path("ITD");
  const auto lines = textLines(path);
  if (lines) {
    for (std::size_t i = 0; i < s.JobHeader.frequencyCount && i < lines->size(); ++i) {
      std::string_view line = (*lines)[i];
      const std::string_view first = takeField(line);
      const std::string_view accuracy = trimEnd(skipBlanks(line));
      // A line without both fields ends the data.
      if (first.empty() || accuracy.empty()) break;
      const double w = ParseReal(first);
      // A zero frequency has no period.
      const bool none = w == 0;
      table.add({std::to_string(i + 1), text(w), none ? "-" : text(w / kTwoPi), none ? "-" : text(kTwoPi / w),
                 solverNumber(accuracy, resultsNumberFormat(s))});
    }
  }
  ResultTable out = table.finish(measurer);
  if (!lines) out.unreadableFile = path.string();
  out.shrinkTextHeights = 2.3;
  out.labelIter = "Liczba wykonanych iteracji: " + std::to_string(s.JobHeader.eigenIterationsDone);
  out.labelBlad = "Założona dokładność obliczeń: " + variableText(s, s.JobHeader.eigenAccuracy) + "%";
  return out;
}

ResultTable ListIterations(const ResultsState& s, const TextMeasurer& measurer) {
  const bool cracking = s.JobHeader.analysisKind == 5;
  TableColumns table({"Lp", cracking ? "fz[mm]" : "iteracji", "Błąd[%]"});
  const ListNumberText text(s);
  NumberFormat whole = resultsNumberFormat(s);
  const std::size_t rows = cracking ? std::size_t{s.JobHeader.staticIterationsDone} + 1
                                    : static_cast<std::size_t>(std::max(0, s.JobHeader.schemeCount));
  const std::filesystem::path path = s.job.path("ITE");
  const auto lines = textLines(path);
  if (lines) {
    for (std::size_t i = 0; i < rows && i < lines->size(); ++i) {
      std::string_view line = (*lines)[i];
      takeField(line);
      const std::string_view first = takeField(line);
      const std::string_view error = trimEnd(skipBlanks(line));
      if (first.empty() || error.empty()) break;
      const double value = ParseReal(first);
      table.add({std::to_string(cracking ? i : i + 1),
                 cracking ? text(value) : FormatReal(RealMode::Fixed, 4, std::round(value), 0, whole),
                 solverNumber(error, whole)});
    }
  }
  ResultTable out = table.finish(measurer);
  if (!lines) out.unreadableFile = path.string();
  out.shrinkTextHeights = 3.3;
  out.labelCzas = computingTimeLabel(std::lround(s.JobHeader.staticTime * kSecondsPerTimeUnit));
  out.labelIter = "Maks.liczba iteracji: " + std::to_string(s.JobHeader.staticIterationLimit);
  out.labelBlad = "Dokładność: " + variableText(s, s.JobHeader.iterationAccuracy) + "%";
  return out;
}

ResultTable ListChartPairs(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  TableColumns table({"Nr", cut20(l.ChartAbscissaUnit), cut20(l.ChartValueUnit)});
  const ListNumberText text(s);
  const std::size_t picked = s.pick.PickedItems.size();
  // Each curve of a variant runs over the picked items again; once the pick
  // has ended the rows are numbered straight on.
  const bool restart = s.variants.CurrentVariant[0] > 0 && picked > 0 && l.ListRowsMax.size() > picked;
  for (std::size_t i = 0; i < l.ListRowsMax.size(); ++i) {
    const std::size_t number = restart ? i % picked + 1 : i + 1;
    table.add({std::to_string(number), text(l.ListRowsMax[i][0]), text(l.ListRowsMax[i][1])});
  }
  for (std::size_t i = 0; i < l.ListRowsMin.size(); ++i)
    table.add({std::to_string(i + 1), text(l.ListRowsMin[i][0]), text(l.ListRowsMin[i][1])}, true);
  return table.finish(measurer);
}

ResultTable ListChartValues(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  TableColumns table({"Nr", cut20(l.ChartValueUnit)});
  const ListNumberText text(s);
  for (std::size_t i = 0; i < l.ListRowsMax.size(); ++i) table.add({std::to_string(i + 1), text(l.ListRowsMax[i][1])});
  return table.finish(measurer);
}

}  // namespace tarvo
