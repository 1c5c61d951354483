#pragma once
// The results picture in the block a printed list leaves for it, and the
// printer document the list printouts of the program share.

#include "common/core/list_text.h"
#include "common/ui/list_printing.h"
#include "common/ui/printer_link.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Draws the results picture fitted into the block, support icons on and
// texts of 8 points, then gives the screen its view, deflection scale and
// support icons back. "Tylko model" and "Rysunek" hold for one table.
NumberedDrawing resultsPictureOnPaper(ResultsState& state, ResultsContext& context);

// The labels of a printout or a picture file in the job's description
// language ("missing" is set when one has no text there); Polish labels
// leave the program as they are.
LabelTranslator resultsOutputTranslator(const ResultsState& state, ResultsContext& context, bool& missing);

// "Drukuj" of the help window: the topic on pages of its own, numbered
// from 1, 65 lines long; an error names the printer.
Status printResultsHelpTopic(ResultsState& state, ResultsContext& context, PrinterLink& printer,
                             const std::string& caption, const std::vector<std::string>& lines);

// The printer every printout of the program goes to (lists and pictures),
// so that what shares a page shares one document.
PrinterLink& listPrinter();

}  // namespace tarvo
