#include "vavez/window/help_print.h"

#include "jobfiles/job_header.h"
#include "platform/widgets/canvas.h"
#include "common/ui/printed_lines.h"

namespace tarvo {

namespace {

class LinesPerPageRestore {
 public:
  LinesPerPageRestore(TJobHeaderRec& header, int during) : header_(header), saved_(header.linesPerPage) {
    header_.linesPerPage = during;
  }
  ~LinesPerPageRestore() { header_.linesPerPage = saved_; }
  LinesPerPageRestore(const LinesPerPageRestore&) = delete;
  LinesPerPageRestore& operator=(const LinesPerPageRestore&) = delete;

 private:
  TJobHeaderRec& header_;
  std::int32_t saved_;
};

void setFont(PrinterLink& printer, const char* name, bool bold) {
  CanvasFont font;
  font.name = name;
  font.pointSize = 10;
  font.bold = bold;
  printer.canvas().setFont(font);
}

}  // namespace

Status PrintHelpTopic(EditorState& state, PrinterLink& printer, const QString& caption, const QStringList& lines) {
  TJobHeaderRec& h = state.store.header;
  LinesPerPageRestore linesPerPage(h, kHelpLinesPerPage);
  // The page layout dialog, when there is one, moves margins inside the
  // printer's out of them; without it the printed lines raise them.
  const bool insidePrinter = h.leftMargin - state.printer.PrinterMarginLeft < 1 ||
                             h.topMargin - state.printer.PrinterMarginTop < 1;
  if (insidePrinter && state.generalServices.TFormStrona && state.generalServices.TFormStrona()) {
    if (Status written = writeJobHeader(state.store.job.path("OGL"), h); !written) return written;
  }
  PrintedLines out{state.store.header, state.printer, printer, state.output.OutputPixelsPerMm, {}, {}};
  int pageNumber = -1;
  if (Status s = PrintPageHeader(out, false, pageNumber); !s) return s;
  if (Status s = PrintLine(out, "", pageNumber); !s) return s;
  setFont(printer, "Times New Roman", true);
  if (Status s = PrintLine(out, caption.toStdString(), pageNumber); !s) return s;
  setFont(printer, "Times New Roman", false);
  if (Status s = PrintLine(out, "", pageNumber); !s) return s;
  setFont(printer, "Courier New", false);
  for (const QString& line : lines)
    if (Status s = PrintLine(out, line.toStdString(), pageNumber); !s) return s;
  endTextPrintout(out);
  return Status::ok();
}

}  // namespace tarvo
