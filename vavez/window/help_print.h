#pragma once
// "Drukuj" of the help window in the editor: the topic's caption and lines
// on a page of their own, 65 lines long, after the page header.

#include <QString>
#include <QStringList>

#include "platform/core/status.h"
#include "vavez/state/editor_state.h"
#include "common/ui/printed_lines.h"
#include "common/ui/printer_link.h"

namespace tarvo {

// The job's lines per page are back as they were afterwards, also when the
// printout fails; an error names the printer.
Status PrintHelpTopic(EditorState& state, PrinterLink& printer, const QString& caption, const QStringList& lines);

}  // namespace tarvo
