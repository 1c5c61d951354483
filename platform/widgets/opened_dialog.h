#pragma once
// The dialog being opened: a topic shown from a dialog's own showing speaks
// of that dialog, which is not yet the active modal window then.

class QDialog;

namespace tarvo {

// Set on a window that shows a topic about another dialog (the help window):
// it is never taken for the dialog being opened.
inline constexpr char kTopicWindowProperty[] = "tarvoTopicWindow";

// The dialog of the suite shown last, while it stays open; null when it is
// closed or none was shown.
QDialog* lastOpenedDialog();

}  // namespace tarvo
