#include "vavez/core/text_model_files.h"

#include <cmath>
#include <cstdio>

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
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

long roundedInteger(const std::string& field) { return std::lround(ParseReal(field)); }

Status tooFewFields(const std::string& fileName, const TextLine& line, std::size_t needed) {
  return Status::invalid(fileName + ": wiersz " + std::to_string(line.number) + ": za mało pól (potrzeba " +
                         std::to_string(needed) + ")");
}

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
  long counter = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = fieldsOf(lines[i].text);
    if (f.size() < needed) return tooFewFields(fileName, lines[i], needed);
    const double x = ParseReal(f[first]), y = ParseReal(f[first + 1]), z = ParseReal(f[first + 2]);
    if (format == TextModelFormat::Version6) {
      const long number = roundedInteger(f[0]);
      if (number > counter) {
        counter = number;
        out.nodes.push_back({x, y, z});
      } else {
        counter = number + 1;
        out.points.push_back({x, y, z});
      }
    } else {
      out.nodes.push_back({x, y, z});
    }
  }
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
    const std::size_t o = texmod ? 0 : 1;
    TBarRec bar;
    const long n1 = roundedInteger(f[o]), n2 = roundedInteger(f[o + 1]);
    if (n1 < 1 || n2 < 1)
      return Status::invalid(fileName + ": wiersz " + std::to_string(lines[i].number) + ": numer węzła mniejszy od 1");
    bar.firstNode = static_cast<std::int32_t>(n1);
    bar.secondNode = static_cast<std::int32_t>(n2);
    bar.directionPoint = static_cast<std::int32_t>(roundedInteger(f[o + 2]));
    out.bars.push_back(bar);
    out.lineNumbers.push_back(lines[i].number);
    out.sections.push_back(static_cast<int>(roundedInteger(f[texmod ? 3 : 6])));
  }
  return out;
}

std::string nodeFileText(const std::string& comment, const std::vector<TNodeRec>& nodes,
                         const std::vector<TDirectionPointRec>& points, const NumberFormat& format) {
  std::string out = comment + "\n";
  long number = 0;
  for (const TNodeRec& n : nodes) appendPointLine(out, ++number, n.x, n.y, n.z, format);
  number = 0;
  for (const TDirectionPointRec& p : points) appendPointLine(out, ++number, p.x, p.y, p.z, format);
  return out;
}

std::string barFileText(const std::string& comment, const std::vector<TBarRec>& bars) {
  std::string out = comment + "\n";
  long number = 0;
  for (const TBarRec& bar : bars) {
    ++number;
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
