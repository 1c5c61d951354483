/*
 * Reads node and bar lists from CP1250 text, one record per line with fields separated by blanks,
 * and writes the record tables back as such text. A file passes from readTextLines through
 * splitTextLines to parseNodeLines or parseBarLines, which skip the first remaining line as a
 * heading. Parsing stops at the first line it cannot accept and returns a status with that line's
 * number, so a caller gets a whole list or none. The writers build UTF-8 text under a comment
 * line, and writeTextFile converts and stores it. The functions share no state.
 */
#include "vavez/core/text_model_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "common/core/number_text.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// Fields are separated by blanks only; a tab belongs to its field.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // Trailing blanks leave start at the end of the line, so they add no empty field.
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// A field of the form ParseReal reads ("-1,5E3"), but whole and finite: a
// text ParseReal would read as 0 or in part ("abc", "nan", "1E309", "12x")
// is no number here.
std::optional<double> wholeReal(const std::string& field) {
  // A tab is part of its field; around the number it is passed over.
  const std::size_t first = field.find_first_not_of('\t');
  if (first == std::string::npos) return std::nullopt;
  std::string text = field.substr(first, field.find_last_not_of('\t') + 1 - first);
  // std::from_chars takes neither a decimal comma nor a leading plus, so both are dealt with
  // first.
  std::replace(text.begin(), text.end(), ',', '.');
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  // Keeps out "nan" and "inf", which from_chars would accept; "-inf" gets through here and falls
  // at the isfinite test below.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                        text.front() == '.'))
    return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Coordinates beyond this many metres are no structure's.
constexpr double kLargestCoordinate = 1e9;

std::optional<double> coordinate(const std::string& field) {
  const auto value = wholeReal(field);
  if (!value || std::fabs(*value) > kLargestCoordinate) return std::nullopt;
  return value;
}

// An integer field: a real rounded to the nearest integer, which must fit
// the 32-bit numbers of the records.
std::optional<std::int32_t> wholeInteger(const std::string& field) {
  const auto value = wholeReal(field);
  if (!value) return std::nullopt;
  const double rounded = std::nearbyint(*value);
  // The range is tested before the cast, because converting a double outside the target's range is
  // undefined behaviour.
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

Status badLine(const std::string& fileName, const TextLine& line) {
  return Status::invalid("Błąd w pliku " + std::filesystem::path(fileName).filename().string() + ", wiersz " +
                         std::to_string(line.number));
}

Status tooFewFields(const std::string& fileName, const TextLine& line, std::size_t needed) {
  return Status::invalid(fileName + ": wiersz " + std::to_string(line.number) + ": za mało pól (potrzeba " +
                         std::to_string(needed) + ")");
}

// Right-aligns to six characters: 42 gives four blanks and "42", while 123456 becomes seven
// characters with its leading blank.
std::string field6(long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%6ld", value);
  std::string s(text);
  // A number of six digits or more would run into the previous field.
  return s.size() >= 6 && s[0] != ' ' ? " " + s : s;
}

void appendPointLine(std::string& out, long number, double x, double y, double z, const NumberFormat& format) {
  out += field6(number);
  for (double v : {x, y, z}) {
    out += ' ';
    out += FormatResultValue(3, v, format);
  }
  out += "\n";
}

}  // namespace

std::vector<TextLine> splitTextLines(std::string_view utf8) {
  std::vector<TextLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string line(utf8.substr(start, end - start));
    ++number;
    // Must come before the blank test, or an empty line ending in CR LF would count as content.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back({number, line});
    start = end + 1;
  }
  return lines;
}

Result<std::vector<TextLine>> readTextLines(const std::filesystem::path& path) {
  auto bytes = readWholeFile(path);
  if (!bytes) return bytes.status();
  return splitTextLines(cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
}

Result<TextNodes> parseNodeLines(const std::vector<TextLine>& lines, TextModelFormat format, bool spaceFrame,
                                 const std::string& fileName) {
  TextNodes out;
  const std::size_t needed = format == TextModelFormat::Texmod ? 3 : 4;
  const std::size_t first = needed - 3;
  std::int64_t counter = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = fieldsOf(lines[i].text);
    if (f.size() < needed) return tooFewFields(fileName, lines[i], needed);
    const auto x = coordinate(f[first]), y = coordinate(f[first + 1]), z = coordinate(f[first + 2]);
    if (!x || !y || !z) return badLine(fileName, lines[i]);
    // Nodes and points share one list here, told apart by their numbers: a number above the
    // counter is a node, and one that falls back starts the points. Numbers 1 2 3 1 2 give three
    // nodes; then 1 is not above 3 and sets the counter to 2, and 2 is not above 2, so both are
    // points. A gap in the points' numbering would turn the next line into a node.
    if (format == TextModelFormat::Version6) {
      const auto number = wholeInteger(f[0]);
      if (!number) return badLine(fileName, lines[i]);
      if (*number > counter) {
        counter = *number;
        out.nodes.push_back({*x, *y, *z});
      } else {
        // Widened to 64 bits first, since the largest 32-bit number plus one would overflow.
        counter = std::int64_t{*number} + 1;
        out.points.push_back({*x, *y, *z});
      }
    } else {
      out.nodes.push_back({*x, *y, *z});
    }
  }
  // The other formats carry no points; for a space frame point i gets the coordinates of node i.
  if (format != TextModelFormat::Version6 && spaceFrame)
    for (const TNodeRec& n : out.nodes) out.points.push_back({n.x, n.y, n.z});
  return out;
}

Result<TextBars> parseBarLines(const std::vector<TextLine>& lines, TextModelFormat format,
                               const std::string& fileName) {
  TextBars out;
  const bool texmod = format == TextModelFormat::Texmod;
  const std::size_t needed = texmod ? 4 : 7;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = fieldsOf(lines[i].text);
    if (f.size() < needed) return tooFewFields(fileName, lines[i], needed);
    // Texmod lines start with the first node; the others start with a bar number, which is skipped
    // unchecked, as are the two fields before the section.
    const std::size_t o = texmod ? 0 : 1;
    const auto n1 = wholeInteger(f[o]), n2 = wholeInteger(f[o + 1]), point = wholeInteger(f[o + 2]),
               section = wholeInteger(f[texmod ? 3 : 6]);
    if (!n1 || !n2 || !point || !section) return badLine(fileName, lines[i]);
    // Only the lower bound can be tested here, as the node list is not at hand.
    if (*n1 < 1 || *n2 < 1)
      return Status::invalid(fileName + ": wiersz " + std::to_string(lines[i].number) + ": numer węzła mniejszy od 1");
    TBarRec bar;
    bar.firstNode = *n1;
    bar.secondNode = *n2;
    bar.directionPoint = *point;
    out.bars.push_back(bar);
    out.lineNumbers.push_back(lines[i].number);
    // The section goes into its own list, not into the bar record; bars, lineNumbers and sections
    // stay parallel by index.
    out.sections.push_back(*section);
  }
  return out;
}

std::string nodeFileText(const std::string& comment, const std::vector<TNodeRec>& nodes,
                         const std::vector<TDirectionPointRec>& points, const NumberFormat& format) {
  std::string out = comment + "\n";
  long number = 0;
  for (const TNodeRec& n : nodes) appendPointLine(out, ++number, n.x, n.y, n.z, format);
  // Numbering starts again at 1 for the points, which is how parseNodeLines recognises them in the
  // Version6 format.
  number = 0;
  for (const TDirectionPointRec& p : points) appendPointLine(out, ++number, p.x, p.y, p.z, format);
  return out;
}

std::string barFileText(const std::string& comment, const std::vector<TBarRec>& bars) {
  std::string out = comment + "\n";
  long number = 0;
  for (const TBarRec& bar : bars) {
    ++number;
    // Skipped after counting, so written numbers remain table positions: with the second of three
    // bars left out, the file holds 1 and 3.
    if (bar.firstNode <= 0) continue;
    out += field6(number) + field6(bar.firstNode) + field6(bar.secondNode) + field6(bar.directionPoint) + "   0   0" +
           field6(bar.section) + "\n";
  }
  return out;
}

Status writeTextFile(const std::filesystem::path& path, const std::string& utf8) {
  const std::string text = utf8ToCp1250(utf8);
  const Status s = writeFileAtomically(
      path, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!s) return Status::ioError("Nie można zapisać pliku " + path.string() + ": " + s.message());
  return s;
}

}  // namespace tarvo
