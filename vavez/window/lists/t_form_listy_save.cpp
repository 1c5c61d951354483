// "Zapisz" of the list window: the list as a text file in the code page and
// with the line ends of the model's text files, written under a temporary
// name and renamed, so a failed write leaves an existing file as it was.

#include <QDir>
#include <QFileDialog>
#include <cctype>

#include "platform/core/file_system.h"
#include "vavez/core/text_model_files.h"
#include "vavez/state/editor_state.h"
#include "vavez/window/lists/t_form_listy.h"

namespace tarvo {
namespace {

// The job's file name with the list extension: the first ".TXT" (any case)
// removed and ".TXT" appended, so the question is asked about the file that
// will be written.
std::filesystem::path withListExtension(std::filesystem::path chosen) {
  std::string name = chosen.filename().string();
  std::string upper = name;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (const auto at = upper.find(".TXT"); at != std::string::npos) name.erase(at, 4);
  return chosen.replace_filename(name + ".TXT");
}

}  // namespace

void TFormListy::SpeedButtonZapiszClick() {
  QFileDialog dialog(this, "Zapisz", QDir::currentPath(), "*.TXT");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path path = withListExtension(dialog.selectedFiles().front().toStdString());
  if (fileSystem().isFile(path) && !askQuestion(c_.ui, "Plik istnieje", "Zmienić jego zawartość?")) return;
  const LabelTranslator translate = outputTranslator();
  ListFileContent content;
  const TJobHeaderRec& h = c_.state.store.header;
  content.modelKind = h.kind();
  content.dateLine = tarvo::BuildDateLine(c_.clock(), c_.state.JobName, h.kind(), translate);
  content.jobTitle = h.title;
  content.titleLine = kind_ != ListKind::Report;
  content.titles = list_.titles;
  content.widths = list_.widths;
  content.lines = list_.lines;
  if (Status s = writeTextFile(path, listFileText(content, translate)); !s) {
    showError(c_.ui, "Nie można zapisać pliku", path.string());
    return;
  }
  warnMissingTranslation();
}

}  // namespace tarvo
