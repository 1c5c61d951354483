#include "kalkor/engine/iteration/iteration_log.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "platform/core/cp1250.h"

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

Status writeLine(const std::filesystem::path& path, const std::string& line, bool startNewFile) {
  std::ofstream f(path, std::ios::binary | (startNewFile ? std::ios::trunc : std::ios::app));
  if (!f) return Status::ioError("Nie można zapisać pliku " + path.string());
  f.write(line.data(), static_cast<std::streamsize>(line.size()));
  f.close();
  if (!f) return Status::ioError("Błąd zapisu pliku " + path.string());
  return Status::ok();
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
  return writeLine(s.job.path("ITE"), CaseLogLine(caseNumber, s.IterationCounter, status, s.ConvergenceHistory),
                   caseNumber == 1);
}

Status WriteCheckLogLine(RunState& s, double maxTranslation, double changePercent) {
  return writeLine(s.job.path("ITE"), CheckLogLine(s.IterationCounter, maxTranslation, changePercent),
                   s.IterationCounter == 0);
}

}  // namespace tarvo
