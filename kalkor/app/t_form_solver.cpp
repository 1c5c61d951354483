/*
 * Shows one solver job in a window and runs it on the window's own thread. The first show event
 * queues FormActivate, which checks the job, reads its header, fills the statistics and may start
 * the run through ButtonLiczClick. The run reports back through the SolverProgress methods, and
 * some of these handle pending events, so a click handler can execute in the middle of a run. The
 * flags running_, stopRequested_ and finished_, together with outcome_, keep such nested calls in
 * order, and endProgram closes the window.
 */
#include "kalkor/app/t_form_solver.h"

#include <cstdio>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ui/message_box.h"
#include "kalkor/app/t_form_lista_bledow.h"
#include "kalkor/engine/run/run_guards.h"
#include "kalkor/engine/run/run_header.h"
#include "kalkor/engine/run/run_startup.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/window_geometry.h"

namespace tarvo {

namespace {

constexpr int kOperationFrameWidth = 225;
// A progress panel is `ProgressWidth` = frame width - 5 at most: the frame's
// border of 1 and these margins keep it inside the frame.
constexpr int kPanelMargin = 2;

QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// The panel is a plain filled rectangle whose width is the progress. Without the automatic
// background fill the purple Window colour would not be painted.
QFrame* progressPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, clPurple);
  panel->setPalette(p);
  // Width 0 means no progress yet; operationProgress changes only the width, so the height stays
  // 8.
  panel->setFixedSize(0, 8);
  return panel;
}

}  // namespace

// Settings are held by reference and must outlive the window. The controls are built before
// FormCreate, which clears one of them and measures the finished layout. The job itself is not
// touched until the window is shown.
TFormSolver::TFormSolver(Settings& settings, QStringList arguments, SolverPhases phases)
    : settings_(settings), arguments_(std::move(arguments)), phases_(std::move(phases)) {
  setWindowTitle("Statyka");
  // A single border: title, system menu and minimise only; the size
  // follows the controls and cannot be changed.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  buildControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
}

TFormSolver::~TFormSolver() = default;

// Every control gets a Qt parent, so Qt deletes it with the window and the member pointers need no
// cleanup.
void TFormSolver::buildControls() {
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left);

  auto* kindRow = new QGridLayout;
  EditTypModelu = new QLineEdit(this);
  EditTypModelu->setObjectName("EditTypModelu");
  EditTypModelu->setReadOnly(true);
  EditTemat = new QLineEdit(this);
  EditTemat->setObjectName("EditTemat");
  EditTemat->setReadOnly(true);
  kindRow->addWidget(new QLabel("Typ zadania", this), 0, 0);
  kindRow->addWidget(EditTypModelu, 0, 1);
  kindRow->addWidget(new QLabel("Temat", this), 1, 0);
  kindRow->addWidget(EditTemat, 1, 1);
  left->addLayout(kindRow);

  auto* body = new QHBoxLayout;
  left->addLayout(body);
  auto* stats = new QGroupBox(" Statystyka ", this);
  auto* grid = new QGridLayout(stats);
  LabelObcCaption = new QLabel("Obciążeń :", stats);
  // Each row pairs a caption with the address of the member that receives the new label. The null
  // caption stands for LabelObcCaption, which is kept as a member because FormActivate changes its
  // text for dynamics jobs.
  const std::pair<const char*, QLabel**> rows[] = {
      {"Węzłów :", &LabelWezlow}, {"Prętów :", &LabelPretow},   {"Płaskich :", &LabelPlyt},
      {"Podpór :", &LabelPodpor}, {"Podłoży :", &LabelPodlozy}, {nullptr, &LabelObc},
      {"Równań :", &LabelRownan}, {"Pasmo :", &LabelPasmo},     {"R.w bloku:", &LabelBlok},
      {"Start :", &LabelTStart},  {"Koniec :", &LabelTKoniec}};
  // Object names are matched to the rows by position, so both tables need the same order and the
  // same length, here 11.
  const char* names[] = {"LabelWezlow", "LabelPretow", "LabelPlyt",   "LabelPodpor", "LabelPodlozy", "LabelObc",
                         "LabelRownan", "LabelPasmo",  "LabelBlok",   "LabelTStart", "LabelTKoniec"};
  int row = 0;
  for (const auto& [caption, label] : rows) {
    grid->addWidget(caption ? new QLabel(caption, stats) : LabelObcCaption, row, 0);
    *label = valueLabel(stats, names[row]);
    grid->addWidget(*label, row, 1);
    ++row;
  }
  body->addWidget(stats);

  auto* opsColumn = new QVBoxLayout;
  body->addLayout(opsColumn);
  PaintBoxNrWar = valueLabel(this, "PaintBoxNrWar");
  QFont bold = PaintBoxNrWar->font();
  bold.setBold(true);
  PaintBoxNrWar->setFont(bold);
  QPalette navy = PaintBoxNrWar->palette();
  navy.setColor(QPalette::WindowText, clNavy);
  PaintBoxNrWar->setPalette(navy);
  opsColumn->addWidget(PaintBoxNrWar);
  auto* ops = new QGroupBox(" Operacje ", this);
  auto* opsLayout = new QVBoxLayout(ops);
  opsColumn->addWidget(ops);
  // Builds one operation frame and hands its label and panel back through the reference
  // parameters. The label starts disabled and operationStarted enables it. The frame is returned
  // so that a caller can add to it, as for LabelNumer, or hide it later, as for FrameSW.
  auto operation = [&](const char* caption, const char* labelName, QLabel*& label, const char* panelName,
                       QFrame*& panel) {
    auto* frame = new QFrame(ops);
    frame->setFrameShape(QFrame::Panel);
    frame->setFixedWidth(kOperationFrameWidth);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin + 1);
    v->setSpacing(kPanelMargin);
    label = new QLabel(caption, frame);
    label->setObjectName(labelName);
    label->setEnabled(false);
    panel = progressPanel(frame, panelName);
    v->addWidget(label);
    v->addWidget(panel);
    opsLayout->addWidget(frame);
    return frame;
  };
  operation("Macierze elementów", "LabelMacElem", LabelMacElem, "PanelElem", PanelElem);
  operation("Agregacja macierzy", "LabelAgreg", LabelAgreg, "PanelAgreg", PanelAgreg);
  QFrame* decomposition = operation("Rozkład macierzy", "LabelRozklad", LabelRozklad, "PanelRozklad", PanelRozklad);
  LabelNumer = valueLabel(decomposition, "LabelNumer");
  decomposition->layout()->addWidget(LabelNumer);
  operation("Przemieszczenia", "LabelPrzem", LabelPrzem, "PanelDisp", PanelDisp);
  FrameSW = operation("Siły wewnętrzne", "LabelSilyWew", LabelSilyWew, "PanelSW", PanelSW);

  auto* buttons = new QVBoxLayout;
  root->addLayout(buttons);
  ButtonLicz = new QPushButton("Licz", this);
  ButtonLicz->setObjectName("ButtonLicz");
  ButtonWyniki = new QPushButton("Wyniki", this);
  ButtonWyniki->setObjectName("ButtonWyniki");
  SpeedButtonKoniec = linkButton(this, "SpeedButtonKoniec", "Koniec");
  SpeedButtonDane = linkButton(this, "SpeedButtonDane", "Dane");
  buttons->addWidget(ButtonLicz);
  buttons->addWidget(ButtonWyniki);
  // Label 0 is the heading and labels 1 to 5 hold the accuracies that showAccuracies fills in.
  for (int i = 0; i < 6; ++i) {
    LabelIter[i] = valueLabel(this, ("LabelIter" + std::to_string(i)).c_str());
    // Hidden labels keep their room, so the window keeps its size when
    // an iteration shows them.
    QSizePolicy policy = LabelIter[i]->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    LabelIter[i]->setSizePolicy(policy);
    // The minimum width is measured on a sample text, so shorter numbers do not change the width
    // of the column.
    LabelIter[i]->setMinimumWidth(LabelIter[i]->fontMetrics().horizontalAdvance("9999. 9999,99"));
    LabelIter[i]->setVisible(false);
    buttons->addWidget(LabelIter[i]);
  }
  LabelIter[0]->setText("Nr.Błąd");
  buttons->addStretch();
  buttons->addWidget(SpeedButtonDane);
  buttons->addWidget(SpeedButtonKoniec);
  LabelData = new QLabel("Wersja z: 2012-02-17", this);
  LabelData->setObjectName("LabelData");
  buttons->addWidget(LabelData);

  connect(ButtonLicz, &QPushButton::clicked, this, [this] { ButtonLiczClick(); });
  connect(ButtonWyniki, &QPushButton::clicked, this, [this] { ButtonWynikiClick(); });
  connect(SpeedButtonKoniec, &QToolButton::clicked, this, [this] { LabelKoniecClick(); });
  connect(SpeedButtonDane, &QToolButton::clicked, this, [this] { LabelDaneClick(); });
}

void TFormSolver::FormCreate() {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, dialogColourOf(readDialogColour(settings_)));
  setPalette(p);
  LabelNumer->clear();
  // The size has to be settled here, because the placement below is computed from width() and
  // height().
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const bool twoMonitors = readSettingBool(settings_, setup_key::kClose, "Double", false);
    // With "Double" set, the window is centred on the left half of the screen area. For an area
    // 3840 wide and a window 600 wide, left is 960 - 300 = 660, against 1620 without it.
    const int left = twoMonitors ? area.width() / 4 - width() / 2 : (area.width() - width()) / 2;
    placeWindow(*this, {{left, (area.height() - height()) / 2}, size()});
  }
}

void TFormSolver::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The zero timer lets the show event finish first, since FormActivate can open message boxes,
  // run the whole job or close the window.
  if (!activated_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFormSolver::FormActivate() {
  // Several show events may queue this call before the first one runs, so the flag is tested again
  // here.
  if (activated_) return;
  activated_ = true;
  // The full panel width is 225 - 5 = 220; it stays 0 until this point.
  progressWidth_ = kOperationFrameWidth - 5;
  ButtonWyniki->setVisible(false);
  resetPanels(true);

  if (arguments_.isEmpty() || arguments_.front().isEmpty()) {
    ButtonLicz->setVisible(false);
    SpeedButtonDane->setVisible(false);
    showMessage(solverError("Nie podano nazwy zadania"));
    SpeedButtonKoniec->setAutoRaise(false);
    // The user may answer no, and then the window stays open with state_ null. The button handlers
    // therefore test state_ before using it.
    LabelKoniecClick();
    return;
  }
  // The run state gets this window as its progress receiver, so messages of the run arrive in the
  // methods below.
  state_ = std::make_unique<RunState>(std::filesystem::path(arguments_.front().toStdString()), *this);
  // A job that could not write its results is refused before it is read.
  Status named = checkJobNameLength(state_->job);
  // A set of files a killed run left goes wholly in before the job is read;
  // one being written now keeps the job closed, one left as it stands is
  // told.
  if (named) {
    const FileSetFinishing finished = finishUnfinishedFileSets(state_->job.folder());
    // A busy file set replaces the name status, so it ends in the same error branch as a name that
    // is too long.
    named = finished.busy;
    for (const std::string& warning : finished.warnings) showMessage(solverWarning(warning));
  }
  // A failed status is passed on as the header result without reading the file, so one branch
  // below reports all the refusals.
  auto header = named ? readJobHeader(state_->job.path("OGL")) : Result<TJobHeaderRec>(named);
  if (!header) {
    ButtonLicz->setVisible(false);
    showMessage(solverError(header.message()));
    endProgram();
    return;
  }
  state_->header = *header;
  auto view = solverStartView(state_->job, state_->header);
  if (!view) {
    showMessage(solverError(view.message()));
    endProgram();
    return;
  }
  setWindowTitle(QString::fromStdString(view->caption));
  if (view->dynamics) {
    LabelPrzem->setText("Wektory własne");
    FrameSW->setVisible(false);
    LabelObcCaption->setText("Częstości :");
  }
  EditTypModelu->setText(QString::fromStdString(view->modelKind));
  EditTemat->setText(QString::fromStdString(view->title));
  LabelWezlow->setNum(view->nodes);
  LabelPretow->setNum(view->bars);
  LabelPlyt->setNum(view->planeElements);
  LabelPodpor->setNum(view->supports);
  LabelPodlozy->setNum(view->subsoil);
  LabelObc->setNum(view->loads);
  LabelRownan->setNum(view->equations);
  // The band and block figures are not known yet; showStatistic fills them in during the run.
  LabelPasmo->clear();
  LabelBlok->clear();
  LabelTStart->setText(QString::fromStdString(clockText(state_->clock())));
  LabelTKoniec->clear();
  PaintBoxNrWar->setVisible(view->progressBoxVisible);

  readRunSettings(*state_, settings_);
  // When SolBegin is false the run starts at once, and FormActivate returns only after that run
  // has ended.
  if (!state_->SolBegin) ButtonLiczClick();
}

void TFormSolver::ButtonLiczClick() {
  // A click can arrive while the run handles events, and outcome_ stays set afterwards, so a
  // window computes its job at most once.
  if (running_ || !state_ || outcome_) return;
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  outcome_ = runSolver(*state_, phases_);
  QApplication::restoreOverrideCursor();
  // The flag has to be cleared before the switch, because endProgram ends the scratch files only
  // when no run is in progress.
  running_ = false;
  // A computed job leaves the window open unless the results program is to start by itself. A data
  // error opens the model editor on the job, and the other ends close the window.
  switch (outcome_->end) {
    case RunEnd::Computed:
      if (startsResultsAtEnd(*state_, outcome_->end)) ButtonWynikiClick();
      break;
    case RunEnd::CriticalLoad:
    case RunEnd::Aborted:
    case RunEnd::Failed:
      endProgram();
      break;
    case RunEnd::DataError:
      LabelDaneClick();
      break;
  }
}

// Key 27 is Escape, which ends the program without the question that "Koniec" asks.
void TFormSolver::ButtonLiczKeyPress(int key) {
  if (key == 27) endProgram();
}

void TFormSolver::keyPressEvent(QKeyEvent* event) {
  // Escape counts only while "Licz" is visible and focused. Once runStarted hides the button, the
  // key no longer closes the window.
  if (event->key() == Qt::Key_Escape && ButtonLicz->isVisible() && ButtonLicz->hasFocus())
    ButtonLiczKeyPress(27);
  else
    QWidget::keyPressEvent(event);
}

// During a run, a yes only sets stopRequested_. The run sees it when processEvents next returns
// false, and ButtonLiczClick closes the window after runSolver has returned.
void TFormSolver::LabelKoniecClick() {
  QCoreApplication::processEvents();
  const bool stop = showMessage(solverQuestion("Przerwać obliczenia?"));
  if (!stop) return;
  // A running run stops at its next step and cleans up after itself.
  if (running_)
    stopRequested_ = true;
  else
    endProgram();
}

// The window closes even if the results program could not be started; startProgram has shown the
// reason by then.
void TFormSolver::ButtonWynikiClick() {
  if (state_) startProgram(resultsProgramStart(*state_, installationFolder(settings_)));
  endProgram();
}

void TFormSolver::LabelDaneClick() {
  if (state_)
    startProgram(editorProgramStart(*state_, installationFolder(settings_), std::filesystem::current_path()));
  endProgram();
}

void TFormSolver::startProgram(const ProgramStart& start) {
  if (Status s = startDetached(start); !s) {
    const StartFailureMessage m = startFailureMessage(s, start);
    showMessage(solverError(m.text, m.path));
  }
}

// Handlers can reach this more than once, so finished_ lets only the first call through. Scratch
// files are left to a run that is still in progress, and a failure to end them is ignored because
// the window closes anyway.
void TFormSolver::endProgram() {
  if (finished_) return;
  finished_ = true;
  if (state_ && !running_) (void)endScratchFiles(*state_);
  close();
}

void TFormSolver::PaintBoxNrWarPaint() {
  QCoreApplication::processEvents();
  if (state_) PaintBoxNrWar->setText(QString::fromStdString(progressBoxLine(*state_)));
}

bool TFormSolver::showMessage(const SolverMessage& m) {
  // The box needs a normal pointer instead of the wait cursor. The wait cursor is not set again
  // afterwards, and the later restore in ButtonLiczClick then finds nothing to undo, which Qt
  // permits.
  QApplication::restoreOverrideCursor();
  return ShowMessageBox(MessageBoxContext{SuiteProgram::Kalkor, &settings_, this}, QString::fromStdString(m.title),
                        QString::fromStdString(m.text), QString::fromStdString(m.detail),
                        QString::fromStdString(m.okCaption), QString::fromStdString(m.secondCaption));
}

bool TFormSolver::processEvents() {
  // Events come first, so a confirmed "Koniec" click takes effect in this same call. The name must
  // stay qualified, since the bare one would call this method again without end.
  QCoreApplication::processEvents();
  return !stopRequested_;
}

// "Wyniki" has been hidden since FormActivate, so "Koniec" is the one button left during the run.
void TFormSolver::runStarted(const std::string& startTime) {
  LabelTStart->setText(QString::fromStdString(startTime));
  ButtonLicz->setVisible(false);
  SpeedButtonDane->setVisible(false);
}

// The operation's value is used as an unchecked index, so this array and the one in labelOf must
// follow the order of the SolverOperation enumerators.
QFrame* TFormSolver::panelOf(SolverOperation op) const {
  const std::array<QFrame*, kSolverOperationCount> panels = {PanelElem, PanelAgreg, PanelRozklad, PanelDisp, PanelSW};
  return panels[static_cast<std::size_t>(op)];
}

QLabel* TFormSolver::labelOf(SolverOperation op) const {
  const std::array<QLabel*, kSolverOperationCount> labels = {LabelMacElem, LabelAgreg, LabelRozklad, LabelPrzem,
                                                             LabelSilyWew};
  return labels[static_cast<std::size_t>(op)];
}

void TFormSolver::operationStarted(SolverOperation op) { labelOf(op)->setEnabled(true); }

void TFormSolver::operationProgress(SolverOperation op, std::int64_t done, std::int64_t total) {
  // The new width appears on screen when events are next handled, because the run occupies the
  // window's thread.
  panelOf(op)->setFixedWidth(progressPanelWidth(progressWidth_, done, total));
}

// With false, the element panel keeps its width while the other four go back to 0.
void TFormSolver::resetPanels(bool elementPanelToo) {
  for (QFrame* panel : {PanelElem, PanelAgreg, PanelRozklad, PanelDisp, PanelSW})
    if (panel != PanelElem || elementPanelToo) panel->setFixedWidth(0);
}

void TFormSolver::showProgressBox(const std::string& line) {
  QCoreApplication::processEvents();
  PaintBoxNrWar->setText(QString::fromStdString(line));
}

// A text starts or continues a wait and an empty line ends it, which gives the box back its
// earlier visibility.
void TFormSolver::showWaiting(const std::string& line) {
  // The box tells the user, the error output whoever started the program.
  if (!line.empty()) {
    // isHidden reads the box's own flag, whereas isVisible would also be false whenever the window
    // itself is not shown.
    boxShownBeforeWait_ = !PaintBoxNrWar->isHidden();
    PaintBoxNrWar->setVisible(true);
    // The run has begun: it only waits for its turn ("Koniec" still stops it).
    ButtonLicz->setVisible(false);
    SpeedButtonDane->setVisible(false);
    std::fprintf(stderr, "%s\n", line.c_str());
  } else {
    PaintBoxNrWar->setVisible(boxShownBeforeWait_);
  }
  PaintBoxNrWar->setText(QString::fromStdString(line));
  // Handling events here paints the line before control goes back to the waiting run.
  QCoreApplication::processEvents();
}

void TFormSolver::showStatistic(SolverStatistic statistic, const std::string& value) {
  const QString text = QString::fromStdString(value);
  switch (statistic) {
    case SolverStatistic::HalfBand: LabelPasmo->setText(text); break;
    case SolverStatistic::BlockEquations: LabelBlok->setText(text); break;
    case SolverStatistic::EquationNumber: LabelNumer->setText(text); break;
    // This overwrites the count that FormActivate took from the start view.
    case SolverStatistic::LoadCount: LabelObc->setText(text); break;
  }
}

// Entry i - 1 goes to label i. With two entries the heading and labels 1 and 2 are shown, while
// labels 3 to 5 are hidden and emptied; entries beyond the fifth are not shown.
void TFormSolver::showAccuracies(const std::vector<std::string>& labels) {
  LabelIter[0]->setVisible(!labels.empty());
  for (std::size_t i = 1; i < LabelIter.size(); ++i) {
    const bool shown = i <= labels.size();
    LabelIter[i]->setVisible(shown);
    LabelIter[i]->setText(shown ? QString::fromStdString(labels[i - 1]) : QString());
  }
}

// The buttons change over: "Koniec" goes, while "Dane" and "Wyniki" become the ways on from a
// finished run.
void TFormSolver::runFinished(const std::string& endTime) {
  SpeedButtonDane->setVisible(true);
  LabelTKoniec->setText(QString::fromStdString(endTime));
  SpeedButtonKoniec->setVisible(false);
  ButtonWyniki->setVisible(true);
}

// The list is modal, so the run that reported the bars waits until the user closes it.
void TFormSolver::showFaultyBars(const std::vector<std::int32_t>& modelBars) {
  TFormListaBledow list(settings_, this, modelBars);
  list.showModal();
}

}  // namespace tarvo
