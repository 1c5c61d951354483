#pragma once
// The open-file dialog of the suite: Qt's own dialog rather than the
// desktop's, so it looks the same everywhere and the modal-dialog test
// driver answers it (select a name, accept) like any other dialog.

#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace tarvo {

// Whether the name confirmed must be a file of the folder. A name that may
// be missing lets the user confirm the folder on view with a made-up name.
enum class PickedName { MustExist, MayBeMissing };

// What the dialog's accept button says: "Otwórz" for a file to be read,
// "Zapisz" for one the program writes (whose overwriting the caller asks
// about itself).
enum class AcceptButton { Open, Save };

struct OpenFileRequest {
  QString title;
  QString filter;  // "Zadania (*.OGL)"
  std::filesystem::path folder;
  QString fileName;  // proposed name, may be empty
  QWidget* owner = nullptr;
  PickedName picked = PickedName::MustExist;
  AcceptButton accept = AcceptButton::Open;
};

// The picked file as an absolute path; nothing when the dialog was
// cancelled. The file must exist unless the request says it may be missing.
std::optional<std::filesystem::path> pickFileToOpen(const OpenFileRequest& request);

}  // namespace tarvo
