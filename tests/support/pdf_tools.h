#pragma once
// A printed PDF read back with the poppler tools, which tests use to see
// what reached the paper.

#include <filesystem>
#include <string>

#include "platform/core/program_run.h"

namespace tarvo::test {

// The text of every page, pages ended by form feeds; with `layout` the
// columns keep their places on the line.
inline std::string pdfText(const std::filesystem::path& pdf, bool layout = true) {
  PatientWait wait;
  ProgramRun run{"pdftotext", {}, {}};
  if (layout) run.arguments.push_back("-layout");
  run.arguments.insert(run.arguments.end(), {pdf.string(), "-"});
  return runProgram(run, wait).output;
}

// 0 when the file is no PDF the tool can read.
inline int pdfPageCount(const std::filesystem::path& pdf) {
  PatientWait wait;
  const RunOutcome info = runProgram({"pdfinfo", {pdf.string()}, {}}, wait);
  const auto at = info.output.find("Pages:");
  return info.exitCode != 0 || at == std::string::npos ? 0 : std::stoi(info.output.substr(at + 6));
}

}  // namespace tarvo::test
