#include "kalkor/engine/iteration/iteration_log.h"

#include <charconv>
#include <cmath>

#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

std::string rightAligned(std::string text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string integerField(int value, std::size_t width) { return rightAligned(std::to_string(value), width); }

// Fixed notation with a point whatever the locale; halves round away from
// zero, as the log has always been written.
std::string fixedField(double value, int decimals, std::size_t width) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return rightAligned(std::move(text), width);
}

// The first line of a log makes the file anew; later lines go at its end.
Status writeLine(const std::filesystem::path& path, const std::string& line, bool startNewFile) {
  const Bytes bytes(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
  if (startNewFile || !fileSystem().isFile(path)) return writeFreshFile(path, bytes);
  auto file = fileSystem().open(path, OpenMode::Update);
  if (!file) return file.status();
  if (Status s = (*file)->append(bytes); !s) return s;
  return (*file)->close();
}

}  // namespace

std::string CaseLogLine(int caseNumber, int iterations, SolveCode status, const std::vector<double>& history) {
  std::string line = integerField(caseNumber, 5) + integerField(iterations, 5);
  if (status != 0)
    line += utf8ToCp1250("  Za duże");
  else
    line += fixedField(history.empty() ? 0.0 : history.back(), 2, 9);
  return line + "\r\n";
}

std::string CheckLogLine(int iterationCounter, double maxTranslation, double changePercent) {
  return integerField(iterationCounter, 5) + fixedField(maxTranslation * 1000, 2, 9) + fixedField(changePercent, 2, 9) +
         "\r\n";
}

Status AppendIterationLog(RunState& s, SolveCode status, int caseNumber) {
  return writeLine(s.results.path("ITE"), CaseLogLine(caseNumber, s.IterationCounter, status, s.ConvergenceHistory),
                   caseNumber == 1);
}

Status WriteCheckLogLine(RunState& s, double maxTranslation, double changePercent) {
  return writeLine(s.results.path("ITE"), CheckLogLine(s.IterationCounter, maxTranslation, changePercent),
                   s.IterationCounter == 0);
}

}  // namespace tarvo
