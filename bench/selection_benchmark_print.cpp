// The printing part of selection_benchmark: one list printed as a table into
// a PDF file as "Drukuj" of the list window prints it (numbered pages of 60
// lines, no numbered drawing, one document), with the pages and the time
// of the whole printout, the PDF written.

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "jobfiles/job_header.h"
#include "platform/core/file_system.h"
#include "platform/widgets/print_surface.h"
#include "vavez/window/job/list_printing.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

}  // namespace

int benchmarkListPrint(const std::string& jobBase, const ListTable& table, const std::string& dateLine) {
  // No display is needed for a file.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "selection_benchmark";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  EditorState state{JobFiles(std::filesystem::path(jobBase))};
  auto header = readJobHeader(state.store.job.path("OGL"));
  if (!header) {
    std::fprintf(stderr, "%s\n", header.status().message().c_str());
    return 1;
  }
  TJobHeaderRec& h = state.store.header;
  h = *header;
  h.firstPageNumber = 1;
  h.linesPerPage = 60;
  h.noNewPage = 0;
  h.noPageHeader = 0;
  h.tablesWithDrawing = 0;
  h.topMargin = 15;
  h.leftMargin = 25;
  state.printer.PrintableWidth = 196;
  state.printer.ContinuousPrintJob = true;
  const auto pdf = std::filesystem::temp_directory_path() / "tarvo-lista.pdf";
  PrinterLink printer;
  printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string()); };
  PrintedLines out{state.store.header, state.printer, printer, state.output.OutputPixelsPerMm, {}, {}};

  const Timer::time_point start = Timer::now();
  const Status printed = printListTable(out, table, {"Lista węzłów", dateLine, {}});
  printer.endDocument();
  const double seconds = std::chrono::duration<double>(Timer::now() - start).count();
  if (!printed) {
    std::fprintf(stderr, "%s\n", printed.message().c_str());
    return 1;
  }
  // Each numbered page ends with its footer, which counts it.
  const int pages = h.firstPageNumber - 1;
  const auto bytes = fileSystem().fileSize(pdf);
  std::printf("druk %s: %zu wierszy, %d stron, %.2f s, PDF %.1f MB\n", table.caption.c_str(), table.lines.size(),
              pages, seconds, bytes ? static_cast<double>(*bytes) / 1e6 : 0.0);
  (void)fileSystem().remove(pdf);
  return 0;
}
