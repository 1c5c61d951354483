#include "hubra/window/t_form_nowa_rama.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "hubra/core/job_list.h"
#include "hubra/core/help_texts.h"
#include "hubra/core/job_names.h"
#include "hubra/core/new_job_kinds.h"
#include "hubra/window/product_label.h"
#include "hubra/window/t_form_tarvo.h"
#include "jobfiles/job_file_set.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

namespace {


// The same folder, whatever its spelling: a trailing "/", "..", a symbolic
// link.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

}  // namespace

TFormNowaRama::TFormNowaRama(TFormTarvo& main) : TarvoDialog(&main), main_(main) {
  setObjectName("FormNowaRama");
  setWindowTitle("Nowe zadanie");
  setClientSize(642, 178);
  applyDialogColour(main.settings());
  LabelTarvo = productLabel(this, QRect(8, 8, 200, 60));
  LabelNazwa = named(new QLabel("Nazwa", this), "LabelNazwa", QRect(12, 84, 190, 18));
  EditNazwa = named(new EnterAware<QLineEdit>(this), "EditNazwa", QRect(12, 104, 190, 24));
  EditNazwa->onEnter = [this] { ButtonOkClick(); };

  GroupBoxKatalog = named(new QGroupBox(" Katalog roboczy ", this), "GroupBoxKatalog", QRect(214, 8, 240, 120));
  LabelKatalog = named(new QLabel(GroupBoxKatalog), "LabelKatalog", QRect(10, 24, 220, 40));
  LabelKatalog->setWordWrap(true);
  SpeedButtonZmiana = named(new QToolButton(GroupBoxKatalog), "SpeedButtonZmiana", QRect(10, 76, 220, 30));
  SpeedButtonZmiana->setText("Zmiana katalogu roboczego");
  connect(SpeedButtonZmiana, &QToolButton::clicked, this, [this] { LabelZmianaClick(); });

  RadioGroupModel = named(new QGroupBox(" Rodzaj ramy ", this), "RadioGroupModel", QRect(466, 8, 168, 162));
  kinds = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(kNewJobKinds.size()); ++i) {
    auto* item = new QRadioButton(utf8(kNewJobKinds[static_cast<std::size_t>(i)].item), RadioGroupModel);
    item->setGeometry(12, 22 + 22 * i, 150, 20);
    kinds->addButton(item, i);
  }
  chooseKind(kDefaultNewJobKind);

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", QRect(214, 140, 30, 30));
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", QRect(282, 142, 80, 26));
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { LabelAnulujClick(); });
  ButtonOk = namedButton(this, "ButtonOk", "OK", QRect(374, 142, 80, 26));
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  LabelKatalog->setText(QString::fromStdString(main.state().workFolder().string()));
  FormCreate();
  centreOn(&main);
}

void TFormNowaRama::FormCreate() { main_.state().KindWord.clear(); }

int TFormNowaRama::chosenKind() const { return kinds->checkedId(); }

void TFormNowaRama::chooseKind(int index) { kinds->button(index)->setChecked(true); }

void TFormNowaRama::ButtonOkClick() {
  LauncherState& state = main_.state();
  const std::string name = EditNazwa->text().replace(' ', '_').toStdString();
  EditNazwa->setText(QString::fromStdString(name));
  if (name.empty()) {
    closeWith(ModalResult::OK);
    return;
  }
  if (auto bad = checkJobName(name)) {
    main_.ui().showMessage(*bad);
    return;
  }
  if (!JobFiles(state.workFolder(), name).exists("BMP")) {
    closeWith(ModalResult::OK);
    return;
  }
  if (!askQuestion(main_.ui(), "Otworzyć stare zadanie?", "(" + name + ")")) return;
  const std::string previous = state.LastJob;
  state.LastJob = name;
  if (!main_.unpackedJob()) {
    state.LastJob = previous;
    return;
  }
  state.KindWord = kKindWordOld;
  closeWith(ModalResult::OK);
}

void TFormNowaRama::LabelZmianaClick() {
  LauncherState& state = main_.state();
  const std::string typed = EditNazwa->text().toStdString();
  const auto picked = main_.pickPicture("Zmiana katalogu roboczego", typed.empty() ? "I" : typed,
                                        PickedName::MayBeMissing, this);
  if (picked) {
    if (sameFolder(picked->parent_path(), state.InstallFolder)) {
      main_.ui().showMessage(launcherError("Tu nie wolno mieć zadań"));
      return;
    }
    state.WorkFolder = picked->parent_path();
    if (isJobThumbnail(*picked)) {
      const std::string job = jobNameOfFile(*picked);
      if (askQuestion(main_.ui(), "Otworzyć stare zadanie?", "(" + job + ")")) {
        state.LastJob = job;
        if (main_.unpackedJob()) {
          state.KindWord = kKindWordOld;
          closeWith(ModalResult::OK);
          return;
        }
      } else {
        EditNazwa->setText(QString::fromStdString(job));
      }
    }
  }
  LabelKatalog->setText(QString::fromStdString(state.workFolder().string()));
  EditNazwa->setFocus();
}

void TFormNowaRama::LabelAnulujClick() { closeWith(ModalResult::Abort); }

void TFormNowaRama::SpeedButtonHelpClick() { main_.ShowHelpText(2, std::string(kHelpTopicNewJob)); }

}  // namespace tarvo::hubra
