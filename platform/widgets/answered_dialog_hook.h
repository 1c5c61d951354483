#pragma once
// A look at every dialog the modal-dialog test driver answers, taken as the
// dialog stands when its answer is about to run (its own start-up done). A
// test program installs one to check all the dialogs its tests open.

#include <QDialog>
#include <functional>

namespace tarvo {

using DialogInspector = std::function<void(QDialog& dialog)>;

// Replaces the inspector; an empty one looks at nothing.
void setDialogInspector(DialogInspector inspector);

}  // namespace tarvo
