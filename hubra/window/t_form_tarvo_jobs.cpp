// The main window's job list and job operations: each handler gathers the
// picks and answers, leaves the work on file sets to hubra/core, and shows
// what came of it.

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

#include "hubra/core/job_list.h"
#include "hubra/core/job_names.h"
#include "hubra/core/job_operations.h"
#include "hubra/core/new_job_kinds.h"
#include "platform/widgets/form_controls.h"
#include "hubra/window/t_form_lista.h"
#include "hubra/window/t_form_nowa_rama.h"
#include "hubra/window/t_form_tarvo.h"
#include "hubra/window/t_form_zmiana.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/file_system.h"
#include "platform/widgets/link_button.h"

namespace tarvo::hubra {

namespace {


UserMessage notAJob() { return launcherError("To nie jest zadanie"); }

// A picked thumbnail of a job becomes the last job and its folder the work
// folder; any other picture is refused. False when nothing was taken.
bool takePickedJob(const std::optional<std::filesystem::path>& picked, LauncherState& state, UserInterface& ui) {
  if (!picked) return false;
  if (!isJobThumbnail(*picked)) {
    ui.showMessage(notAJob());
    return false;
  }
  state.LastJob = jobNameOfFile(*picked);
  state.WorkFolder = picked->parent_path();
  return true;
}

}  // namespace

void TFormTarvo::connectJobOperations() {
  const std::pair<LinkButton*, void (TFormTarvo::*)()> handlers[] = {
      {SpeedButtonOstatnie, &TFormTarvo::LabelOstatnieClick}, {SpeedButtonNowe, &TFormTarvo::LabelNoweClick},
      {SpeedButtonLista, &TFormTarvo::LabelListaClick},       {SpeedButtonZmiana, &TFormTarvo::LabelZmianaClick},
      {SpeedButtonKatalog, &TFormTarvo::LabelKatalogClick},   {SpeedButtonStare, &TFormTarvo::LabelStareClick},
      {SpeedButtonUsun, &TFormTarvo::LabelUsunClick}};
  for (const auto& [button, handler] : handlers)
    connect(button, &QToolButton::clicked, this, [this, button, handler] {
      RunningLink running(button);
      (this->*handler)();
    });
}

std::optional<std::filesystem::path> TFormTarvo::pickPicture(const char* title, const std::string& name,
                                                             PickedName picked, QWidget* owner) {
  return pickFileToOpen({QString::fromUtf8(title), QString::fromUtf8("Szkice zadań (*.bmp)"), state_.workFolder(),
                         offeredFileName(name, "BMP"), owner ? owner : this, picked});
}

// The job's file of that extension as it stands in the work folder, so
// that Enter takes the name offered; the bare name when there is none.
QString TFormTarvo::offeredFileName(const std::string& job, std::string_view extension) const {
  if (job.empty()) return {};
  const std::filesystem::path file = JobFiles(state_.workFolder(), job).path(extension);
  return utf8(fileSystem().isFile(file) ? file.filename().string() : job);
}

QAction* TFormTarvo::choosePopupItem(QMenu& menu) {
  return services_.popup ? services_.popup(menu) : menu.exec(QCursor::pos());
}

bool TFormTarvo::unpackedJob() {
  return JobFiles(state_.workFolder(), state_.LastJob).exists("OGL") || UnpackJob();
}

void TFormTarvo::LabelListaClick() {
  TFormLista lista(*this);
  if (lista.showModal() == ModalResult::OK) ShowComputerStatus(state_.WorkFolder);
}

void TFormTarvo::LabelNoweClick() {
  TFormNowaRama dialog(*this);
  dialog.chooseKind(storedNewJobKind(settings_));
  if (dialog.showModal() != ModalResult::OK) return;
  if (state_.KindWord.empty()) {
    const int kind = dialog.chosenKind();
    storeNewJobKind(settings_, kind);
    const std::string name = dialog.EditNazwa->text().toStdString();
    state_.LastJob = name.empty() ? std::string(kUnnamedJob) : name;
    state_.KindWord = std::string(kNewJobKinds[static_cast<std::size_t>(kind)].word);
  }
  StartInputProgram();
}

void TFormTarvo::LabelOstatnieClick() {
  if (!JobFiles(state_.workFolder(), state_.LastJob).exists("BMP")) {
    ui_->showMessage({std::string(kTitleWarning), "Nie mogę znaleźć ostatniego zadania", "(" + state_.LastJob + ")",
                      std::string(kButtonOK), {}});
    return;
  }
  if (!unpackedJob()) return;
  state_.KindWord = kKindWordOld;
  startChoice();
}

void TFormTarvo::LabelStareClick() {
  if (!takePickedJob(pickPicture("Wybór starego zadania", state_.LastJob, PickedName::MustExist, this), state_, *ui_))
    return;
  setWindowTitle(utf8("Katalog: " + state_.WorkFolder.string()));
  state_.KindWord = kKindWordOld;
  if (!JobFiles(state_.workFolder(), state_.LastJob).exists("OGL")) {
    if (UnpackJob()) StartInputProgram();
    return;
  }
  startChoice();
}

void TFormTarvo::LabelKatalogClick() {
  const auto picked = pickPicture("Zmiana katalogu roboczego", "I", PickedName::MayBeMissing, this);
  if (!picked) return;
  state_.WorkFolder = picked->parent_path();
  ShowComputerStatus(state_.WorkFolder);
  if (!isJobThumbnail(*picked)) return;
  state_.LastJob = jobNameOfFile(*picked);
  state_.KindWord = kKindWordOld;
  if (unpackedJob()) startChoice();
}

void TFormTarvo::LabelZmianaClick() {
  if (!takePickedJob(pickPicture("Zmiana nazwy zadania", state_.LastJob, PickedName::MustExist, this), state_, *ui_))
    return;
  TFormZmiana dialog(utf8(state_.LastJob), *ui_, &settings_, this);
  if (dialog.showModal() != ModalResult::OK || dialog.newName().isEmpty()) return;
  const std::string newName = dialog.newName().toStdString();
  WaitCursor hourglass;
  if (!renameJob(archiveContext(), state_.workFolder(), state_.LastJob, newName)) return;
  state_.LastJob = newName;
  SpeedButtonOstatnie->setToolTip(utf8(newName));
}

void TFormTarvo::LabelUsunClick() {
  const auto picked = pickPicture("Wybór zadania do usunięcia", state_.LastJob, PickedName::MustExist, this);
  if (picked && !fileSystem().isFile(*picked)) return;
  if (!takePickedJob(picked, state_, *ui_)) return;
  const bool archived = !archiveOf(settings_, state_.workFolder(), state_.LastJob).empty();
  if (!archived || !JobFiles(state_.workFolder(), state_.LastJob).exists("OGL")) {
    CaleZadanieClick();
    return;
  }
  UsunZadanie->setText(utf8(state_.LastJob));
  QAction* item = choosePopupItem(*PopupMenuUsun);
  if (item == UsunZadanie || item == UsunBezArchiwum)
    BezArchiwumClick();
  else if (item == UsunCale)
    CaleZadanieClick();
}

void TFormTarvo::CaleZadanieClick() {
  if (!askQuestion(*ui_, "Usunąć zadanie?", "(" + state_.LastJob + ")")) return;
  WaitCursor hourglass;
  (void)deleteWholeJob(archiveContext(), state_.workFolder(), state_.LastJob);
}

void TFormTarvo::BezArchiwumClick() {
  if (!askQuestion(*ui_, "Usunąć pliki zadania bez archiwum?", "(" + state_.LastJob + ")")) return;
  WaitCursor hourglass;
  (void)deleteJobKeepingArchive(archiveContext(), state_.workFolder(), state_.LastJob);
}

}  // namespace tarvo::hubra
