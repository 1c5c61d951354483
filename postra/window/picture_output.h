#pragma once
// "Rysuj" of the results window: the caption dialog, then the picture as a
// BMP or PCX file, on the clipboard, or as one figure of a printer page
// (through the page dialog while it is offered), with the page counter of
// the printer document the program's printouts share.

#include <QImage>
#include <functional>
#include <string_view>

#include "platform/core/status.h"
#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

class PrinterLink;
class ResultsWindow;

// The results program's word for a custom picture taller than 4000 pixels.
inline constexpr const char* kResultsTallPictureMessage = "Pionowa rozdzielczość większa od 4000";

// Where the output goes (the system's clipboard and the program's printer
// unless replaced, as tests do) and the side panel it reaches.
struct PictureOutputLinks {
  PrinterLink* printer = nullptr;  // none: listPrinter()
  std::function<void(const QImage&)> clipboard;
  // The prompter topic when "Suflera" is ticked.
  std::function<void(std::string_view topic)> prompt;
  // The side panel shows ResultsState::panel again.
  std::function<void()> applyPanel;
};

void SavePicture(ResultsWindow& form, ResultsState& state, ResultsContext& context, PictureOutputLinks& links);

// A figure printed without the page dialog, at the next free position of
// the begun page (or of a page laid out as the job header says): `printOne`
// draws it there; a full page ends.
void printFigureOnBegunPage(ResultsState& state, ResultsContext& context, PrinterLink& printer,
                            const std::function<Status()>& printOne);

// The page dialog "Rysunek" before a printed figure, at the dialogs' saved
// place: its "OK" stores the page's choice in the job header and prints the
// figure with `printOne` at the chosen position. Its prompter topic comes
// up on opening while "Suflera" is ticked and on its "?". False when it was
// cancelled.
bool figurePageConfirmed(ResultsState& state, ResultsContext& context, QWidget& owner, PrinterLink& printer,
                         const std::function<Status()>& printOne);

}  // namespace tarvo
