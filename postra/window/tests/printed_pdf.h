#pragma once
// A printed PDF file read back with poppler's tools through QProcess, for
// the window tests that also compute their jobs (whose solver headers the
// shared PDF helpers of tests/support cannot sit beside).

#include <QProcess>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pdf_pixels.h"
#include "tests/support/pdf_words.h"

namespace tarvo::test {

// The text of a printed PDF file as pdftotext reads it.
inline std::string pdfText(const std::filesystem::path& pdf) {
  QProcess run;
  run.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
  run.waitForFinished(60000);
  return run.readAllStandardOutput().toStdString();
}

// Every word of every page with its box in points.
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
  QProcess run;
  run.start("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
  run.waitForFinished(60000);
  return parsePdfWords(run.readAllStandardOutput().toStdString());
}

// The top of the first word `word` of a printed PDF file in points from its
// page's top; -1 when it is not there.
inline double pdfWordTop(const std::filesystem::path& pdf, const std::string& word) {
  for (const PdfWord& w : pdfWords(pdf))
    if (w.text == word) return w.yMin;
  return -1;
}

inline int pdfPages(const std::filesystem::path& pdf) {
  QProcess run;
  run.start("pdfinfo", {QString::fromStdString(pdf.string())});
  run.waitForFinished(60000);
  const std::string info = run.readAllStandardOutput().toStdString();
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// Page `page` (1-based) rendered at `dpi` beside the PDF, with its words.
inline RenderedPage renderedPage(const std::filesystem::path& pdf, int page, int dpi = 100) {
  const std::filesystem::path picture = pdf.parent_path() / (pdf.stem().string() + "-strona" + std::to_string(page));
  const QString number = QString::number(page);
  QProcess run;
  run.start("pdftoppm", {"-r", QString::number(dpi), "-f", number, "-l", number, "-gray", "-singlefile",
                         QString::fromStdString(pdf.string()), QString::fromStdString(picture.string())});
  run.waitForFinished(60000);
  return RenderedPage(QImage(QString::fromStdString(picture.string() + ".pgm")), dpi, pdfWords(pdf), page);
}

}  // namespace tarvo::test
