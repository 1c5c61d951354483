/*
 * Shows the table dialog for a list and prints the list once it is confirmed, working on the
 * editor's own header and printer state. Cancelling returns before the description or the header
 * file is written. While printing, the output target is switched away from the screen and must be
 * switched back on success and failure alike.
 */
#include "vavez/window/job/list_printing.h"

#include "common/ui/table_dialog.h"
#include "jobfiles/job_header.h"

namespace tarvo {

Status LabelDrukujClick(ListPrintCommand& command, const ListTable& table) {
  EditorState& s = command.state;
  TJobHeaderRec& h = s.store.header;
  PrintedLines out{s.store.header, s.printer, command.printer, s.output.OutputPixelsPerMm, command.translateLabel, {}};
  if (command.prompterOn && command.showPrompterTopic) command.showPrompterTopic(kListPrintTopic, 1);
  TableDialogContext context{h, s.printer.PrintedLinesOnPage, static_cast<int>(table.lines.size()), command.ui,
                             command.place, command.pageLayout, {}, command.choosePrinter, {}, command.prompterOn};
  if (command.showPrompterTopic)
    context.showPrompter = [&command](int mode) { command.showPrompterTopic(kTableDialogTopic, mode); };
  // Runs while the dialog is open, so `out` and `h` are captured by reference and the page number
  // is read at that moment.
  context.endBufferedPage = [&] { endBufferedTablePage(out, h.firstPageNumber); };
  TFormNumerStr form(context, command.owner);
  form.prepare(s.printer.TableDescription);
  const bool ok = form.showModalAt(command.place) == ModalResult::OK;
  if (!ok) return Status::ok();
  s.printer.TableDescription = form.EditOpis->text().toStdString();
  // A hidden field leaves the stored page number unchanged.
  if (!form.EditNumer->isHidden()) h.firstPageNumber = form.pageNumber();
  // Labels leave the program while the table prints, in the job's
  // description language.
  s.output.target = OutputTarget::Bitmap;
  s.output.MissingTranslation = false;
  Status printed = Status::ok();
  // When the dialog has already printed the buffer, the table is not printed again, but the header
  // is still saved.
  if (!form.bufferPrinted()) {
    const std::string dateLine = command.dateLine ? command.dateLine() : std::string();
    printed = printListTable(out, table, {s.printer.TableDescription, dateLine, command.drawing});
  }
  s.output.target = OutputTarget::Screen;
  // The page number and the dialog's settings persist, also after a failed
  // printout.
  const Status written = writeJobHeader(s.store.job.path("OGL"), h);
  if (s.output.MissingTranslation) showWarning(command.ui, "Brak opisu niektórych haseł", "w obcym języku");
  s.output.MissingTranslation = false;
  if (!printed) return printed;
  return written;
}

}  // namespace tarvo
