// Library entries: a section kept as <name>.PRM beside its 100 × 100
// picture <name>.BMP in a folder of the user's choice, and read back by
// picking the picture. Every path is absolute and the current folder is
// never changed, so the hand-back to the editor still goes to the start
// folder after an entry was saved elsewhere.

#include <QFileDialog>
#include <QToolButton>
#include <QTabWidget>

#include "common/core/user_interface.h"
#include "common/ui/message_box.h"
#include "deded/engine/section_files.h"
#include "deded/window/section_sketch.h"
#include "deded/window/t_deded.h"
#include "deded/window/window_page.h"
#include "platform/widgets/bmp_writer.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {
constexpr int kLibraryPictureSize = 100;
const char kPictureFilter[] = "Szkice przekrojów (*.bmp *.BMP)";
}  // namespace

void TDeded::LabelZapiszClick() {
  sketch_.SketchZoom = 1;
  sketch_.SketchPan = {0, 0};
  SaveLibraryEntry(true);
  if (ClosingInProgress) return;
  // The pages of figures were emptied by the write.
  const int page = state_.PageState;
  const bool ofFigures = page == pageCode(SectionPage::Composite) || page == pageCode(SectionPage::Arbitrary) ||
                         page == pageCode(SectionPage::RibbedPlate);
  if (ofFigures && state_.FigureCount == 0) pageOf(page).afterFiguresEmptied();
  state_.PreviousDefinition = TSectionDefRec{};
  RecomputeSection();
  state_.SectionUnsaved = false;
}

void TDeded::SaveLibraryEntry(bool resetComposite) {
  SketchState pictureFit = sketch_;
  const QImage picture = libraryPicture(pictureFit, state_);
  for (;;) {
    QFileDialog dialog(this, QString(), QString::fromStdString(WorkingFolder.string()), QString::fromUtf8(kPictureFilter));
    dialog.setObjectName("SavePictureDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(LibraryEntryName));
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog gives its folder, or nothing, when no name was typed.
    const QStringList picked = dialog.selectedFiles();
    std::filesystem::path chosen = picked.isEmpty() ? std::filesystem::path() : std::filesystem::path(picked.first().toStdString());
    if (const MessageId refused = libraryEntryRefusal(chosen); refused != MessageId::None) {
      showMessage(refused);
      continue;
    }
    std::error_code ec;
    chosen = std::filesystem::absolute(chosen, ec);
    if (ec) {
      showMessage(MessageId::NoFileName);
      continue;
    }
    const std::filesystem::path folder = chosen.parent_path();
    if (isInInstallFolder(folder, InstallFolder)) {
      showMessage(MessageId::InstallFolderRefused);
      continue;
    }
    const LibraryEntryFiles entry = libraryEntryFiles(chosen);
    std::error_code ignored;
    const bool replace = !std::filesystem::exists(entry.picture, ignored) ||
                         askQuestion(utf8(kTitleQuestion), QString::fromUtf8("Plik już jest."),
                                     QString::fromUtf8("Zastąpić?"), "Tak", "Nie");
    if (replace) {
      Status written = writeBmp(entry.picture, picture);
      if (written)
        written = WriteSectionFile(state_, resetComposite ? CompositeAfterWrite::Reset : CompositeAfterWrite::Keep,
                                   entry.section, pageControls());
      if (!written)
        ShowMessageBox({SuiteProgram::Deded, &settings_, this}, utf8(kTitleError),
                       QString::fromStdString(written.message()), "", "OK", "");
      else LibraryEntryName = entry.section.stem().string();
    }
    WorkingFolder = folder;
    settings_.RegWriteString(setup_key::kDeded, "Roboczy", WorkingFolder.string());
    return;
  }
}

void TDeded::LabelCzytajClick() {
  QFileDialog dialog(this, QString(), QString::fromStdString(WorkingFolder.string()), QString::fromUtf8(kPictureFilter));
  dialog.setObjectName("OpenPictureDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  std::error_code ec;
  const std::filesystem::path chosen = std::filesystem::absolute(dialog.selectedFiles().first().toStdString(), ec);
  if (ec || chosen.empty()) return;
  const QImage picture(QString::fromStdString(chosen.string()));
  if (picture.width() != kLibraryPictureSize || picture.height() != kLibraryPictureSize)
    return showMessage(MessageId::NotASection);
  WorkingFolder = chosen.parent_path();
  LibraryEntryName = chosen.stem().string();
  LoadSectionFile(libraryEntryFiles(chosen).section);
}

bool TDeded::LoadSectionFile(const std::filesystem::path& file) {
  const SectionLoad load = deded::LoadSectionFile(state_, file);
  if (!load.loaded()) {
    showMessage(load.message);
    state_.FigureEditMode = false;
    return false;
  }
  UserSectionName = load.userSectionName;
  // A section read from a file was computed when it was written; "Koniec"
  // may hand it back unchanged.
  lastBuildFailed_ = false;
  SpeedButtonZapisz->show();
  showPage(state_.PageState);
  state_.FigureEditMode = false;
  return true;
}

}  // namespace tarvo::deded
