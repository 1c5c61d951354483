#include "vavez/window/help_print.h"

#include "jobfiles/job_header.h"

namespace tarvo {

Status PrintHelpTopic(EditorState& state, PrinterLink& printer, const QString& caption, const QStringList& lines) {
  TJobHeaderRec& h = state.store.header;
  // The page layout dialog, when there is one, moves margins inside the
  // printer's out of them; without it the printed lines raise them.
  const bool insidePrinter = h.leftMargin - state.printer.PrinterMarginLeft < 1 ||
                             h.topMargin - state.printer.PrinterMarginTop < 1;
  if (insidePrinter && state.generalServices.TFormStrona && state.generalServices.TFormStrona()) {
    if (Status written = writeJobHeader(state.store.job.path("OGL"), h); !written) return written;
  }
  PrintedLines out{state.store.header, state.printer, printer, state.output.OutputPixelsPerMm, {}, {}};
  std::vector<std::string> text;
  for (const QString& line : lines) text.push_back(line.toStdString());
  return printHelpTopic(out, caption.toStdString(), text, -1);
}

}  // namespace tarvo
