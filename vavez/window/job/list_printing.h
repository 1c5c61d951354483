#pragma once
// "Drukuj" of the editor's list window: the table dialog, then the table
// through the shared list printing, the job header written back and the
// warning about labels without a translation.

#include <functional>
#include <string>
#include <string_view>

#include "common/core/user_interface.h"
#include "common/ui/list_printing.h"
#include "platform/core/status.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// "Drukuj" of the list window as a whole: the table dialog, then the table
// or the buffered page, then the job header written and the warning when
// a label had no translation. Nothing is owned.
struct ListPrintCommand {
  EditorState& state;
  PrinterLink& printer;
  UserInterface& ui;
  DialogPlace& place;  // DialogPosition
  QWidget* owner = nullptr;
  // Labels of the printout; each one that has no translation in the job's
  // description language sets the state's MissingTranslation.
  std::function<std::string(std::string_view term, std::string_view suffix)> translateLabel;
  // BuildDateLine, called while printing so its labels are the printout's.
  std::function<std::string()> dateLine;
  NumberedDrawing drawing;
  // The page layout, true on "OK"; none: "Ustaw stronę" is disabled.
  std::function<bool(DialogPlace& where, bool numberedDrawing)> pageLayout;
  std::function<void()> choosePrinter;
  // A prompter topic: mode 1 while "Pokazuj suflera" is ticked, 2 on "?".
  std::function<void(std::string_view topic, int mode)> showPrompterTopic;
  bool prompterOn = false;  // "Pokazuj suflera"
};

// The topic of the print command itself, before its table dialog.
inline constexpr const char* kListPrintTopic = "Drukowanie";
Status LabelDrukujClick(ListPrintCommand& command, const ListTable& table);

}  // namespace tarvo
