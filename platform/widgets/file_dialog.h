#pragma once
// The open-file dialog of the suite: Qt's own dialog rather than the
// desktop's, so it looks the same everywhere and the modal-dialog test
// driver answers it (select a name, accept) like any other dialog.

#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace tarvo {

struct OpenFileRequest {
  QString title;
  QString filter;  // "Zadania (*.OGL)"
  std::filesystem::path folder;
  QString fileName;  // proposed name, may be empty
  QWidget* owner = nullptr;
};

// The picked file as an absolute path; nothing when the dialog was
// cancelled. The file must exist.
std::optional<std::filesystem::path> pickFileToOpen(const OpenFileRequest& request);

}  // namespace tarvo
