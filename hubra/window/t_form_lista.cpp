#include "hubra/window/t_form_lista.h"

#include <QButtonGroup>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "hubra/core/help_texts.h"
#include "hubra/core/job_names.h"
#include "platform/widgets/form_controls.h"
#include "hubra/window/t_form_tarvo.h"
#include "jobfiles/job_file_set.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

namespace {

constexpr int kSketch = 199;
constexpr int kSketchStep = 201;
constexpr int kColumnX = 818;
constexpr int kColumnWidth = 129;


}  // namespace

void SketchButton::mouseDoubleClickEvent(QMouseEvent* event) {
  QToolButton::mouseDoubleClickEvent(event);
  if (onDoubleClick) onDoubleClick();
}

PageArrows::PageArrows(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(b);
  }
}

TFormLista::TFormLista(TFormTarvo& main) : TarvoDialog(&main), main_(main) {
  setObjectName("FormLista");
  setWindowTitle(QString::fromUtf8("Lista zadań"));
  setClientSize(955, 405);
  applyDialogColour(main.settings());
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  for (int k = 0; k < kJobsPerPage; ++k) {
    const std::string name = "SpeedButton" + std::to_string(k + 1);
    auto* b = named(new SketchButton(this), name.c_str(),
                    QRect(8 + kSketchStep * (k % 4), 2 + kSketchStep * (k / 4), kSketch, kSketch));
    b->setCheckable(true);
    b->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    group_->addButton(b, k + 1);
    connect(b, &QToolButton::clicked, this, [this, k] { SpeedButtonClick(k + 1); });
    b->onDoubleClick = [this, k] { SpeedButtonDblClick(k + 1); };
    SpeedButtons[static_cast<std::size_t>(k)] = b;
  }
  const auto columnButton = [this](const char* name, const char* caption, int y) {
    return namedButton(this, name, caption, QRect(kColumnX, y, kColumnWidth, 28));
  };
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", QRect(kColumnX, 8, 28, 28));
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  SpeedButtonZmien = columnButton("SpeedButtonZmien", "Zmień katalog", 48);
  SpeedButtonOtworz = columnButton("SpeedButtonOtworz", "Otwórz zadanie", 84);
  SpeedButtonPoczListy = columnButton("SpeedButtonPoczListy", "Początek listy", 140);
  SpeedButtonPoczListy->setEnabled(false);
  SpeedButtonPop = columnButton("SpeedButtonPop", "Poprzednie", 176);
  SpeedButtonNas = columnButton("SpeedButtonNas", "Następne", 240);
  SpeedButtonPop->setGeometry(kColumnX, 176, kColumnWidth - 26, 28);
  SpeedButtonNas->setGeometry(kColumnX, 212, kColumnWidth - 26, 28);
  UpDown1 = named(new PageArrows(this), "UpDown1", QRect(kColumnX + kColumnWidth - 24, 176, 24, 64));
  SpeedButtonKonListy = columnButton("SpeedButtonKonListy", "Koniec listy", 248);
  LabelZadan = named(new QLabel(this), "LabelZadan", QRect(kColumnX, 296, kColumnWidth, 20));
  ButtonZamknij = columnButton("ButtonZamknij", "Zamknij", 368);

  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonZmien, &QPushButton::clicked, this, [this] { LabelZmienClick(); });
  connect(SpeedButtonOtworz, &QPushButton::clicked, this, [this] { LabelOtworzClick(); });
  connect(SpeedButtonPoczListy, &QPushButton::clicked, this, [this] { SpeedButtonPoczListyClick(); });
  connect(SpeedButtonPop, &QPushButton::clicked, this, [this] { LabelPopClick(); });
  connect(SpeedButtonNas, &QPushButton::clicked, this, [this] { LabelNasClick(); });
  connect(UpDown1->up, &QToolButton::clicked, this, [this] { UpDown1Click(true); });
  connect(UpDown1->down, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
  connect(SpeedButtonKonListy, &QPushButton::clicked, this, [this] { SpeedButtonKonListyClick(); });
  connect(ButtonZamknij, &QPushButton::clicked, this, [this] { ButtonZamknijClick(); });
  centreOn(&main);
}

void TFormLista::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  buildList();
  // The message and the folder dialog wait until the list is on screen.
  if (entries_.empty())
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) offerOtherFolder();
    });
}

void TFormLista::FormActivate() {
  activated_ = true;
  FillJobList();
}

void TFormLista::FillJobList() {
  buildList();
  if (entries_.empty()) offerOtherFolder();
}

void TFormLista::buildList() {
  WaitCursor hourglass;
  const std::filesystem::path folder = main_.state().workFolder();
  entries_ = JobEntries(folder);
  setWindowTitle(utf8("Lista zadań: " + main_.state().WorkFolder.string()));
  const int n = static_cast<int>(entries_.size());
  page_ = firstJobPage(n);
  chosenSlot_ = 0;
  LabelZadan->setText(utf8("Zadań: " + std::to_string(n)));
  LabelZadan->setVisible(n > 0);
  SpeedButtonOtworz->setVisible(n > 0);
  applyPage();
}

void TFormLista::offerOtherFolder() {
  showInformation(main_.ui(), "Tutaj nie ma zadań");
  LabelZmienClick();
}

void TFormLista::applyPage() {
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonPoczListy, SpeedButtonPop, SpeedButtonNas, UpDown1,
                                                    SpeedButtonKonListy})
    w->setVisible(page_.paging);
  SpeedButtonPoczListy->setEnabled(page_.startEnabled);
  SpeedButtonPop->setEnabled(page_.previousEnabled);
  SpeedButtonNas->setEnabled(page_.nextEnabled);
  SpeedButtonKonListy->setEnabled(page_.endEnabled);
  ShowJobPage();
  updateOpen();
}

void TFormLista::ShowJobPage() {
  const std::filesystem::path folder = main_.state().workFolder();
  group_->setExclusive(false);
  for (int k = 1; k <= kJobsPerPage; ++k) {
    SketchButton* button = SpeedButtons[static_cast<std::size_t>(k - 1)];
    button->setChecked(false);
    const int j = page_.FirstShown + k - 1;
    if (j > page_.LastShown) {
      button->hide();
      continue;
    }
    const JobEntry& entry = entries_[static_cast<std::size_t>(j - 1)];
    // A picture that fails to decode leaves the button empty; it still opens.
    QImageReader reader(utf8((folder / entry.fileName).string()), "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage picture = reader.read();
    button->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    button->setToolTip(utf8(entry.job));
    button->show();
  }
  group_->setExclusive(true);
}

void TFormLista::updateOpen() {
  SpeedButtonOtworz->setEnabled(chosenSlot_ > 0 && page_.FirstShown + chosenSlot_ - 1 <= page_.LastShown);
}

void TFormLista::turn(PageButton button) {
  page_ = turnJobPage(page_, static_cast<int>(entries_.size()), button);
  applyPage();
}

void TFormLista::SpeedButtonPoczListyClick() { turn(PageButton::Start); }
void TFormLista::LabelPopClick() { turn(PageButton::Previous); }
void TFormLista::LabelNasClick() { turn(PageButton::Next); }
void TFormLista::SpeedButtonKonListyClick() { turn(PageButton::End); }

void TFormLista::UpDown1Click(bool upper) {
  QPushButton* target = upper ? SpeedButtonPop : SpeedButtonNas;
  if (!UpDown1->isVisibleTo(this) || !target->isEnabled()) return;
  target->click();
}

void TFormLista::SpeedButtonClick(int slot) {
  chosenSlot_ = slot;
  updateOpen();
}

void TFormLista::SpeedButtonDblClick(int slot) {
  chosenSlot_ = slot;
  updateOpen();
  LabelOtworzClick();
}

bool TFormLista::openChosenJob() {
  main_.state().KindWord = kKindWordOld;
  if (!main_.unpackedJob()) return false;
  main_.startChoice();
  closeWith(ModalResult::OK);
  return true;
}

void TFormLista::LabelOtworzClick() {
  const int j = page_.FirstShown + chosenSlot_ - 1;
  if (chosenSlot_ == 0 || j > page_.LastShown) return;
  main_.state().LastJob = entries_[static_cast<std::size_t>(j - 1)].job;
  (void)openChosenJob();
}

void TFormLista::LabelZmienClick() {
  LauncherState& state = main_.state();
  const auto picked = main_.pickPicture("Zmiana katalogu roboczego", "I", PickedName::MayBeMissing, this);
  if (!picked) return;
  state.WorkFolder = picked->parent_path();
  if (isJobThumbnail(*picked)) {
    state.LastJob = jobNameOfFile(*picked);
    if (openChosenJob()) return;
  }
  FillJobList();
}

void TFormLista::ButtonZamknijClick() { closeWith(ModalResult::OK); }

void TFormLista::SpeedButtonHelpClick() { main_.ShowHelpText(2, std::string(kHelpTopicJobList)); }

}  // namespace tarvo::hubra
