#pragma once
// A printed PDF read back with the poppler tools, which tests use to see
// what reached the paper.

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/program_run.h"
#include "tests/support/pdf_pixels.h"
#include "tests/support/pdf_words.h"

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

// Every word of every page with its box, as `pdftotext -bbox` gives them;
// the markup's entities (&amp; and the like) are left as they are.
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
  PatientWait wait;
  return parsePdfWords(runProgram({"pdftotext", {"-bbox", pdf.string(), "-"}, {}}, wait).output);
}

// Page `page` (1-based) rendered at `dpi` beside the PDF, with its words.
inline RenderedPage renderedPage(const std::filesystem::path& pdf, int page, int dpi = 100) {
  const std::filesystem::path picture = pdf.parent_path() / (pdf.stem().string() + "-strona" + std::to_string(page));
  const std::string number = std::to_string(page);
  PatientWait wait;
  (void)runProgram({"pdftoppm",
                    {"-r", std::to_string(dpi), "-f", number, "-l", number, "-gray", "-singlefile", pdf.string(),
                     picture.string()},
                    {}},
                   wait);
  return RenderedPage(QImage(QString::fromStdString(picture.string() + ".pgm")), dpi, pdfWords(pdf), page);
}

// A line of printed text as `pdftohtml -xml` groups it, with its font.
struct PdfLine {
  int page = 0;  // 1-based
  std::string text;
  std::string family;
  bool bold = false;
  bool fixedPitch = false;  // a typewriter family
};

// Every text line of every page in reading order; markup inside a line
// (bold, entities) is taken out of its text.
inline std::vector<PdfLine> pdfLines(const std::filesystem::path& pdf) {
  PatientWait wait;
  const std::string xml =
      runProgram({"pdftohtml", {"-xml", "-i", "-q", "-stdout", pdf.string()}, {}}, wait).output;
  static const std::regex item(
      R"re(<page number="([0-9]+)"|<fontspec id="([0-9]+)"[^>]*family="([^"]*)"|<text [^>]*font="([0-9]+)"[^>]*>(.*)</text>)re");
  static const std::regex tag("<[^>]*>");
  std::vector<std::string> families;
  std::vector<PdfLine> lines;
  int page = 0;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      page = std::stoi(m[1].str());
    } else if (m[2].matched) {
      const auto id = static_cast<std::size_t>(std::stoi(m[2].str()));
      if (families.size() <= id) families.resize(id + 1);
      families[id] = m[3].str();
    } else {
      PdfLine line;
      line.page = page;
      const std::string body = m[5].str();
      line.bold = body.find("<b>") != std::string::npos;
      line.text = std::regex_replace(body, tag, "");
      const auto id = static_cast<std::size_t>(std::stoi(m[4].str()));
      if (id < families.size()) line.family = families[id];
      line.fixedPitch = line.family.find("Mono") != std::string::npos ||
                        line.family.find("Courier") != std::string::npos;
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace tarvo::test
