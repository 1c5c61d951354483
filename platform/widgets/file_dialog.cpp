#include "platform/widgets/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace tarvo {

std::optional<std::filesystem::path> pickFileToOpen(const OpenFileRequest& request) {
  QFileDialog dialog(request.owner, request.title, QString::fromStdString(request.folder.string()), request.filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(request.picked == PickedName::MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (request.accept == AcceptButton::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Zapisz"));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return std::filesystem::path(files.front().toStdString());
}

}  // namespace tarvo
