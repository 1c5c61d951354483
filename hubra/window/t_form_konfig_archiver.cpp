// The "Archiwizer" page of TFormKonfig: choosing the archiver and the
// unarchiver programs.

#include <QGroupBox>
#include <QLineEdit>

#include "hubra/window/t_form_konfig.h"
#include "platform/core/file_system.h"
#include "platform/widgets/file_dialog.h"

namespace tarvo::hubra {

namespace {

// The folder of the program an edit names, when there is one.
std::filesystem::path startFolderFor(const QLineEdit* edit) {
  const std::filesystem::path folder = std::filesystem::path(edit->text().toStdString()).parent_path();
  if (!folder.empty() && fileSystem().isFolder(folder)) return folder;
  return "/usr/bin";
}

}  // namespace

void TFormKonfig::ButtonSzukajPakClick() {
  const auto picked = pickFileToOpen({"Szukaj zuzadozoa", "Programy (*)", startFolderFor(EditPak), {}, this});
  if (!picked) return;
  const std::string path = picked->string();
  const ArchiverChoice choice = archiverChoiceFor(path);
  EditPak->setText(QString::fromStdString(path));
  EditParamPak->setText(QString::fromStdString(choice.ParamPak));
  EditExt->setText(QString::fromStdString(choice.ExtPak));
  if (choice.setsUnpacker) {
    EditUnPak->setText(QString::fromStdString(choice.SciezkaUnPak));
    EditParamUnPak->setText(QString::fromStdString(choice.ParamUnPak));
  }
}

void TFormKonfig::ButtonSzukajUnPakClick() {
  const auto picked = pickFileToOpen({"Szukaj rozzuzadozoa", "Programy (*)", startFolderFor(EditUnPak), {}, this});
  if (!picked) return;
  EditUnPak->setText(QString::fromStdString(picked->string()));
  EditParamUnPak->setText(QString::fromStdString(unpackerParameterFor(picked->string())));
}

void TFormKonfig::ButtonBezClick() {
  for (QLineEdit* edit : {EditPak, EditParamPak, EditExt, EditUnPak, EditParamUnPak}) edit->clear();
}

}  // namespace tarvo::hubra
