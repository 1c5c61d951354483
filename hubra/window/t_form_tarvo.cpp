#include "hubra/window/t_form_tarvo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

#include "common/ui/message_box_user_interface.h"
#include "hubra/core/computer_status.h"
#include "hubra/core/full_options.h"
#include "hubra/core/help_texts.h"
#include "hubra/core/job_names.h"
#include "hubra/core/job_operations.h"
#include "hubra/core/start_cleanup.h"
#include "hubra/window/archiver_wait_window.h"
#include "hubra/window/product_label.h"
#include "platform/core/file_system.h"
#include "platform/widgets/file_dialog.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/link_button.h"
#include "platform/widgets/window_geometry.h"

namespace tarvo::hubra {

namespace {

constexpr int kClientWidth = 798;
constexpr int kClientHeight = 347;


}  // namespace

TFormTarvo::TFormTarvo(LauncherState& state, Settings& settings, TarvoServices services)
    : state_(state), settings_(settings), services_(std::move(services)) {
  setObjectName("FormTarvo");
  if (services_.ui) {
    ui_ = services_.ui;
  } else {
    ownUi_ = std::make_unique<MessageBoxUserInterface>(MessageBoxContext{SuiteProgram::Hubra, &settings_, this});
    ui_ = ownUi_.get();
  }
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  setWindowTitle("Katalog: ");
  buildStatusAndProduct();
  buildTaskGroups();
  buildRightColumn();
  buildPopups();
  applyWindowScheme(storedScheme(settings_), storedCustomColour(settings_));
  connectJobOperations();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    placeWindow(*this, {screen->availableGeometry().center() - rect().center(), size()});
}

TFormTarvo::~TFormTarvo() { FormDestroy(); }

void TFormTarvo::buildStatusAndProduct() {
  auto* computer = named(new QGroupBox(" Komputer ", this), "GroupBoxKomputer", QRect(8, 8, 200, 120));
  LabelDysk = named(new QLabel("Dysk : ", computer), "LabelDysk", QRect(12, 24, 180, 20));
  LabelWolne = named(new QLabel("Wolne : ", computer), "LabelWolne", QRect(12, 46, 180, 20));
  LabelPamiec = named(new QLabel(QString::fromUtf8("Pamięć : "), computer), "LabelPamiec", QRect(12, 68, 180, 20));
  LabelZadan = named(new QLabel(QString::fromUtf8("Zadań : "), computer), "LabelZadan", QRect(12, 90, 180, 20));

  auto* product = named(new QGroupBox(this), "PanelProdukt", QRect(8, 136, 200, 170));
  LabelTarvo = productLabel(product, QRect(8, 16, 184, 56));
  LabelWersja = named(new QLabel("wersja 6.10", product), "LabelWersja", QRect(8, 76, 184, 20));
  LabelWersja->setAlignment(Qt::AlignCenter);
  SpeedButtonWWW = named(new QToolButton(product), "SpeedButtonWWW", QRect(8, 116, 184, 28));
  SpeedButtonWWW->setText(QString(kWebAddress).mid(8));
  SpeedButtonWWW->setAutoRaise(true);
  SpeedButtonWWW->setCursor(Qt::PointingHandCursor);
  connect(SpeedButtonWWW, &QToolButton::clicked, this, [this] { SpeedButtonWWWClick(); });
}

void TFormTarvo::buildTaskGroups() {
  struct Task {
    LinkButton** button;
    const char* name;
    const char* caption;
    std::function<void()> handler;
  };
  const auto group = [this](const char* title, const char* name, int x, std::initializer_list<Task> tasks) {
    auto* box = named(new QGroupBox(title, this), name, QRect(x, 8, 172, 298));
    int y = 28;
    for (const Task& t : tasks) {
      auto* b = new LinkButton(box, t.name, QString::fromUtf8(t.caption));
      b->setGeometry(10, y, 152, 30);
      *t.button = b;
      if (t.handler) connect(b, &QToolButton::clicked, this, t.handler);
      y += 66;
    }
    return box;
  };
  // The handlers of the job list, the job operations and the configuration
  // come with them; these buttons do nothing until then.
  GroupBoxA = group(" A ", "GroupBoxA", 216, {{&SpeedButtonOstatnie, "SpeedButtonOstatnie", "Ostatnie zadanie", {}},
                                             {&SpeedButtonNowe, "SpeedButtonNowe", "Nowe zadanie", {}},
                                             {&SpeedButtonLista, "SpeedButtonLista", "Lista zadań", {}},
                                             {&SpeedButtonZmiana, "SpeedButtonZmiana", "Zmiana nazwy", {}}});
  GroupBoxB = group(" B ", "GroupBoxB", 396,
                    {{&SpeedButtonKatalog, "SpeedButtonKatalog", "Zmiana katalogu", {}},
                     {&SpeedButtonStare, "SpeedButtonStare", "Stare zadanie", {}},
                     {&SpeedButtonArchiw, "SpeedButtonArchiw", "Archiwizacja zadań", [this] { LabelArchiwClick(); }},
                     {&SpeedButtonUsun, "SpeedButtonUsun", "Usuwanie zadań", {}}});
  GroupBoxC = group(" C ", "GroupBoxC", 576,
                    {{&SpeedButtonKonfig, "SpeedButtonKonfig", "Konfiguracja", [this] { LabelKonfigClick(); }},
                     {&SpeedButtonOProgramie, "SpeedButtonOProgramie", "O programie",
                      [this] { SpeedButtonOProgramieClick(); }},
                     {&SpeedButtonUwagi, "SpeedButtonUwagi", "Uwagi i pytania", [this] { SpeedButtonUwagiClick(); }},
                     {&SpeedButtonDeded, "SpeedButtonDeded", "Parametry przekrojowe", [this] { LabelDededClick(); }}});
}

void TFormTarvo::buildRightColumn() {
  SpeedButtonPelne = named(new QToolButton(this), "SpeedButtonPelne", QRect(754, 16, 36, 36));
  SpeedButtonPelne->setText("M");
  SpeedButtonPelne->setCheckable(true);
  SpeedButtonPelne->setToolTip(QString::fromUtf8("Włączenie pełnych możliwości programu"));
  connect(SpeedButtonPelne, &QToolButton::clicked, this, [this] { SpeedButtonPelneClick(); });
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", QRect(754, 60, 36, 36));
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  SpeedButtonKoniec = namedButton(this, "SpeedButtonKoniec", "Koniec", QRect(700, 312, 90, 28));
  connect(SpeedButtonKoniec, &QPushButton::clicked, this, [this] { SpeedButtonKoniecClick(); });
}

void TFormTarvo::buildPopups() {
  PopupMenuDanWyn = new QMenu(this);
  PopupMenuDanWyn->setObjectName("PopupMenuDanWyn");
  Zadanie = PopupMenuDanWyn->addAction("Zadanie");
  Zadanie->setObjectName("Zadanie");
  PopupMenuDanWyn->setDefaultAction(Zadanie);
  PopupMenuDanWyn->addSeparator();
  DaneDoObliczen = PopupMenuDanWyn->addAction(QString::fromUtf8("Dane do obliczeń"));
  DaneDoObliczen->setObjectName("Dane");
  WynikiStatyki = PopupMenuDanWyn->addAction("Wyniki statyki");
  WynikiStatyki->setObjectName("WynikiStatyki");
  WynikiDynamiki = PopupMenuDanWyn->addAction("Wyniki dynamiki");
  WynikiDynamiki->setObjectName("WynikiDynamiki");

  PopupMenuUsun = new QMenu(this);
  PopupMenuUsun->setObjectName("PopupMenuUsun");
  UsunZadanie = PopupMenuUsun->addAction("Zadanie");
  PopupMenuUsun->addSeparator();
  UsunBezArchiwum = PopupMenuUsun->addAction(QString::fromUtf8("Usuń bez archiwum"));
  UsunCale = PopupMenuUsun->addAction(QString::fromUtf8("Usuń całe zadanie"));
}

bool TFormTarvo::ReadStartSettings() {
  bool full = false;
  if (settings_.RegReadBool(setup_key::kZure, "Pelne", full)) SpeedButtonPelne->setChecked(full);
  std::string install;
  // No "Miejsce": the folder of the running program.
  if (settings_.RegReadString(setup_key::kZure, "Miejsce", install) && !install.empty())
    state_.InstallFolder = install;
  else
    state_.InstallFolder = executableFolder();
  std::string text;
  state_.WorkFolder = settings_.RegReadString(setup_key::kZure, "Roboczy", text) ? text : std::string();
  text.clear();
  state_.LastJob = settings_.RegReadString(setup_key::kZure, "Ostatnie", text) ? text : std::string();
  return true;
}

bool TFormTarvo::FormActivate() {
  if (!ReadStartSettings()) {
    close();
    return false;
  }
  if (!fileSystem().isFile(state_.InstallFolder / "hubra")) {
    ui_->showMessage(launcherError("Przeprowadź instalację Tarvo"));
    close();
    return false;
  }
  (void)removeLeftoversOfKilledRuns(state_.workFolder());
  SpeedButtonOstatnie->setEnabled(!state_.LastJob.empty());
  SpeedButtonDeded->setEnabled(true);
  ShowComputerStatus(state_.WorkFolder);
  started_ = true;
  const std::filesystem::path help = state_.InstallFolder / kHelpFileName;
  if (fileSystem().isFile(help)) {
    helpTextFile_ = help;
  } else {
    helpTextFile_.clear();
    SpeedButtonHelp->hide();
  }
  state_.ArchiverPath = readArchiverSettings(settings_).SciezkaPak;
  for (LinkButton* b : {SpeedButtonOstatnie, SpeedButtonNowe, SpeedButtonLista, SpeedButtonZmiana, SpeedButtonKatalog,
                        SpeedButtonStare, SpeedButtonArchiw, SpeedButtonUsun, SpeedButtonKonfig, SpeedButtonOProgramie,
                        SpeedButtonUwagi, SpeedButtonDeded})
    b->setVisible(true);
  SpeedButtonPelne->setVisible(true);
  SpeedButtonPelneClick();
  return true;
}

void TFormTarvo::ShowComputerStatus(const std::filesystem::path& folder) {
  setWindowTitle(utf8("Katalog: " + folder.string()));
  const ComputerStatus s = computerStatus(folder, folder.empty() ? state_.startFolder : folder);
  LabelDysk->setText(utf8("Dysk : " + s.disk));
  LabelWolne->setText(utf8("Wolne : " + s.free));
  LabelPamiec->setText(utf8("Pamięć : " + s.memory));
  LabelZadan->setText(utf8("Zadań : " + s.jobs));
}

void TFormTarvo::SpeedButtonPelneClick() {
  const TaskVisibility v = taskVisibility(SpeedButtonPelne->isChecked(), state_.ArchiverPath);
  SpeedButtonPelne->setToolTip(utf8(v.hint));
  for (LinkButton* b : {SpeedButtonOstatnie, SpeedButtonLista, SpeedButtonZmiana, SpeedButtonKatalog, SpeedButtonUsun,
                        SpeedButtonKonfig, SpeedButtonUwagi, SpeedButtonDeded})
    b->setVisible(v.further);
  SpeedButtonArchiw->setVisible(v.archive);
}

void TFormTarvo::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  (void)settings_.RegWriteBool(setup_key::kZure, "Pelne", SpeedButtonPelne->isChecked());
}

void TFormTarvo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && started_ && isActiveWindow()) ShowComputerStatus(state_.WorkFolder);
  QWidget::changeEvent(event);
}

void TFormTarvo::closeEvent(QCloseEvent* event) {
  FormDestroy();
  QWidget::closeEvent(event);
}

void TFormTarvo::ShowHelpText(int mode, const std::string& topic) {
  std::vector<std::string> lines;
  QString caption;
  if (mode == 3) {
    lines = AboutText();
    caption = "O programie";
  } else {
    if (helpTextFile_.empty()) return;
    auto section = helpTopic(helpTextFile_, topic);
    if (!section) return;
    lines = std::move(*section);
    caption = utf8("Porada: " + topic);
  }
  TFormHelp help(caption, lines, {&settings_, ui_, services_.printer}, this);
  help.showModal();
}

void TFormTarvo::SpeedButtonHelpClick() { ShowHelpText(2, std::string(kHelpTopicMain)); }

void TFormTarvo::SpeedButtonOProgramieClick() { ShowHelpText(3); }

void TFormTarvo::SpeedButtonWWWClick() { QDesktopServices::openUrl(QUrl(kWebAddress)); }

void TFormTarvo::SpeedButtonUwagiClick() { QDesktopServices::openUrl(QUrl(kMailAddress)); }

void TFormTarvo::SpeedButtonKoniecClick() { close(); }

ArchiveContext TFormTarvo::archiveContext() {
  return {settings_, *ui_, archiverWaitWindows(services_.archiverWaitDelayMs, this)};
}

void TFormTarvo::LabelArchiwClick() {
  RunningLink running(SpeedButtonArchiw);
  const auto picked = pickFileToOpen({QString::fromUtf8("Wybór zadania do archiwizacji"), "Zadania (*.OGL)",
                                      state_.workFolder(), offeredFileName(state_.LastJob, "OGL"), this});
  if (!picked || !fileSystem().isFile(*picked)) return;
  state_.LastJob = jobNameOfFile(*picked);
  state_.WorkFolder = picked->parent_path();
  bool packed = false;
  {
    WaitCursor hourglass;
    packed = packJob(archiveContext(), state_.workFolder(), state_.LastJob);
  }
  if (packed)
    showInformation(*ui_, "Zadanie zarchiwizowane", "(" + archiveOf(settings_, state_.workFolder(), state_.LastJob).filename().string() + ")");
}

bool TFormTarvo::UnpackJob() {
  bool unpacked = false;
  {
    WaitCursor hourglass;
    unpacked = hubra::UnpackJob(archiveContext(), state_);
  }
  if (unpacked) showInformation(*ui_, "Zadanie rozpakowane", "(" + state_.LastJob + ")");
  return unpacked;
}

StartContext TFormTarvo::startContext() { return {state_, settings_, *ui_, services_.starter}; }

void TFormTarvo::afterStart() {
  if (state_.LastJob.empty()) return;
  SpeedButtonOstatnie->setToolTip(utf8(state_.LastJob));
  SpeedButtonOstatnie->setEnabled(true);
}

void TFormTarvo::StartInputProgram() {
  WaitCursor hourglass;
  StartContext context = startContext();
  if (hubra::StartInputProgram(context)) afterStart();
}

void TFormTarvo::StartResultsProgram(bool statics) {
  WaitCursor hourglass;
  StartContext context = startContext();
  if (hubra::StartResultsProgram(context, statics ? ResultsKind::Statics : ResultsKind::Dynamics,
                                 [this] { return UnpackJob(); }))
    afterStart();
}

void TFormTarvo::LabelDededClick() {
  RunningLink running(SpeedButtonDeded);
  WaitCursor hourglass;
  StartContext context = startContext();
  (void)hubra::LabelDededClick(context);
}

void TFormTarvo::startChoice() {
  const StartChoice choice = startChoiceFor(state_);
  if (!choice.popup()) {
    StartInputProgram();
    return;
  }
  Zadanie->setText(utf8(state_.LastJob));
  WynikiStatyki->setVisible(choice.statics);
  WynikiDynamiki->setVisible(choice.dynamics);
  QAction* picked = services_.popup ? services_.popup(*PopupMenuDanWyn) : PopupMenuDanWyn->exec(QCursor::pos());
  if (picked == Zadanie || picked == DaneDoObliczen)
    StartInputProgram();
  else if (picked == WynikiStatyki)
    StartResultsProgram(true);
  else if (picked == WynikiDynamiki)
    StartResultsProgram(false);
}

}  // namespace tarvo::hubra
