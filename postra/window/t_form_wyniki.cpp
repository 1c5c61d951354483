/*
 * Builds the results window out of plain widgets at fixed pixel positions and turns clicks into
 * calls of core routines that work on the shared `state_` and `context_`. The constructor makes
 * the widgets first, then the command objects that use them, and ends with stage one of the start;
 * stage two waits for the first showing, when the picture has its real size. The core reaches back
 * into the window through the nested `View`. Handlers that reload results pass their `VariantLoad`
 * to `afterLoad`, which either refreshes the panels or closes the results. A close goes through
 * only after `endProgram` has set its flags.
 */
#include "postra/window/t_form_wyniki.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/widgets/popup_menu.h"
#include "postra/window/buckling_dialogs.h"

#include "postra/core/readouts/readout_labels.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "postra/window/list_picture.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/window_geometry.h"
#include "postra/core/combination/added_variants.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/model/working_distance.h"
#include "postra/core/state/later_routines.h"
#include "postra/window/envelope_menu.h"
#include "postra/window/mode_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/chart_windows.h"
#include "postra/window/readout_windows.h"
#include "postra/window/popup_tables.h"
#include "postra/window/results_animation.h"
#include "postra/window/results_picture.h"
#include "postra/window/step_spin_box.h"
#include "postra/window/t_form_atrybut.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_nowy.h"
#include "postra/window/t_form_numery_z.h"
#include "postra/window/t_form_opis_obc.h"
#include "postra/window/t_form_skala_u.h"

namespace tarvo {

namespace {

// The group boxes stand at x = 4 and are 111 wide, so they end at 115 and leave the same 4 pixels
// at the right edge. `showStatusLine` relies on that margin too.
constexpr int kPanelMenuWidth = 119;
constexpr int kStatusHeight = 20;
constexpr int kButtonHeight = 22;
// Two pixels more than a button's height, which is the gap between rows of buttons.
constexpr int kRowStep = 24;

// The parent owns the button. Caption and hint are UTF-8, since they carry Polish letters; a null
// hint leaves the button without a tip.
QToolButton* sideButton(QWidget* parent, const char* name, const char* caption, const char* hint, QRect geometry) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QString::fromUtf8(caption));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  b->setGeometry(geometry);
  return b;
}

// The background is filled by the panel itself, so the Window colour that `FormActivate` puts into
// a palette is really painted.
QFrame* panel(QWidget* parent, const char* name) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Raised);
  f->setAutoFillBackground(true);
  return f;
}

// The four buttons that move a legend or the composition panel to a corner.
void cornerButtons(QFrame* parent, int width, const char* closeCaption) {
  // The corner buttons start at x = 2, 18, 34 and 50, so the last one ends at 65. On the narrowest
  // panel, 84 wide, the close button starts at 67 and just clears them; a narrower panel would
  // make them overlap.
  const char* captions[] = {"\u2196", "\u2197", "\u2199", "\u2198"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString("SpeedButtonRog%1").arg(i + 1));
    b->setText(QString::fromUtf8(captions[i]));
    b->setGeometry(2 + i * 16, 2, 15, 15);
  }
  auto* close = new QToolButton(parent);
  close->setObjectName("SpeedButtonZamknijPanel");
  close->setText(closeCaption);
  close->setGeometry(width - 17, 2, 15, 15);
}

// Red is in the lowest byte and blue in the third: 0x0000FF gives QColor(255, 0, 0), pure red.
// Passing the number to QColor directly would swap red and blue.
QColor colourOf(ColourRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

// The core's view of the picture.
class TFormWyniki::View : public ResultsView {
 public:
  // The view is made in the form's initializer list, before any widget exists, so it may only keep
  // the reference here. For the same reason several methods below test the widget or the animation
  // before using it.
  explicit View(TFormWyniki& form) : form_(form) {}
  void setLoadingMessage(bool shown) override {
    if (form_.PaintBoxSzkic) form_.PaintBoxSzkic->setLoadingMessage(shown);
  }
  void repaint() override {
    // The read-outs' labels are read before the picture is composed.
    PrepareReadouts(form_.state_, form_.context_.ui);
    if (form_.PaintBoxSzkic) form_.PaintBoxSzkic->invalidate();
  }
  // Qt keeps override cursors on a stack, so each call with true needs its own call with false;
  // one too few leaves the wait cursor on for the whole program.
  void setBusy(bool busy) override {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  }
  void hideCompositionPanel() override {
    if (form_.PanelSklad) form_.PanelSklad->hide();
  }
  void finishZoomWindow() override { form_.commands().finishZoomWindow(); }
  void hideLegend() override {
    if (form_.PanelLegenda) form_.PanelLegenda->hide();
  }
  // Goes through `commands()`, which is filled only in the constructor's body, so the core can ask
  // for a topic from stage one on but not earlier.
  void showPrompterTopic(std::string_view topic, bool onRequest) override {
    form_.commands().prompt(topic, onRequest ? PrompterMode::OnRequest : PrompterMode::Automatic);
  }
  void startAnimation() override {
    if (form_.animation_) form_.animation_->start();
  }
  void stopAnimation() override {
    if (form_.animation_) form_.animation_->stop();
  }
  bool showOptionsDialog(OptionsDialog dialog) override {
    return showReadoutOptions(form_.state_, form_.context_, dialog, &form_);
  }
  bool showResultList(const ResultListRequest& request) override {
    return showResultListWindow(form_.state_, form_.context_, request, &form_);
  }
  void showDeflectionArrow() override { showDeflectionArrowDialog(form_.state_, form_.context_, &form_); }
  void showGoverningVariants(const std::string& caption) override {
    showGoverningVariantsDialog(form_.state_, form_.context_, caption, &form_);
  }
  void showChartWindow() override { showChartWindowOf(form_.state_, form_.context_, form_); }
  bool showInfluenceDialog() override { return showInfluenceDialogOf(form_.state_, form_.context_, form_); }
  void showCourseWindow() override { showCourseWindowOf(form_.state_, form_.context_, form_); }
  SwayAnswer askNodeSway(std::int32_t node, char axis, bool first, bool exact) override {
    return AskNodeSway(form_.state_, form_.context_, form_.PaintBoxSzkic, node, axis, first, exact);
  }
  void askFootModel(std::int32_t node, BucklingChoices& choices) override {
    AskFootModel(form_.state_, form_.context_, form_.PaintBoxSzkic, node, choices);
  }

 private:
  TFormWyniki& form_;
};

// The order matters. `context_` takes a reference to the view, so the view comes first; the
// animation takes `*PaintBoxSzkic`, so the panels are built before it; and `FormCreate` comes last
// because stage one may already call the view, which passes calls on to the command objects.
TFormWyniki::TFormWyniki(ResultsState& state, Settings& settings, UserInterface& ui, std::string argument)
    : state_(state),
      settings_(settings),
      view_(std::make_unique<View>(*this)),
      context_{settings, ui, *view_, {}},
      argument_(std::move(argument)) {
  setObjectName("FormWyniki");
  setWindowTitle("Wyniki");
  buildPicturePanels();
  buildStatusBar();
  buildSidePanel();
  buildVariantMenu();
  buildEnvelopeMenu();
  commands_ = std::make_unique<PanelCommands>(*this, state_, context_);
  // The dialog only hands back the step and whether it is meant for all jobs. Setting it can fail,
  // and the message of the status is then shown to the user.
  commands_->workingDistance = [this] {
    ShowAnalysisStepDialog(state_, context_, this, [this](double step, bool forAllJobs) {
      const Status s = SetWorkingDistance(state_, context_, step, forAllJobs ? StepScope::AllJobs : StepScope::ThisJob);
      if (!s) showError(context_.ui, s.message());
    });
  };
  picks_ = std::make_unique<PickCommands>(*this, state_, context_);
  // The picks do not know the panel commands; this callback is how an applied fragment gets its
  // marks shown on the side panel.
  picks_->fragmentApplied = [this] { commands_->showFragmentMarks(); };
  modes_ = std::make_unique<ModeCommands>(*this, state_, context_);
  animation_ = std::make_unique<ResultsAnimation>(state_, *PaintBoxSzkic, this);
  // The picture supplies the content of a legend and `modes_` shows it. The lambda looks `modes_`
  // up only when called.
  PaintBoxSzkic->setLegendHandler([this](const LegendPanelContent& legend) { modes_->showLegend(legend); });
  // The signal comes from the application object, which outlives the window; giving `this` as the
  // context ends the connection together with the window.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) { focusWindowChanged(now); });
  FormCreate();
}

// Defined here and not in the header because destroying the `unique_ptr` to `View` needs the
// complete class, which exists only in this file.
TFormWyniki::~TFormWyniki() = default;

void TFormWyniki::buildPicturePanels() {
  PanelSzkic = panel(this, "PanelSzkic");
  PanelSzkic->setFrameShape(QFrame::NoFrame);
  // The picture is the first child of `PanelSzkic`. Later siblings are stacked above earlier ones,
  // so the legends and the composition panel made below float over the picture.
  PaintBoxSzkic = new ResultsPicture(state_, PanelSzkic);
  PopupMenuWybor = new QMenu(this);
  PopupMenuWybor->setObjectName("PopupMenuWybor");
  // The signal gives the point in the picture's own coordinates, while `popup` wants screen
  // coordinates.
  connect(PaintBoxSzkic, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuWybor->popup(PaintBoxSzkic->mapToGlobal(at)); });

  PanelLegenda = panel(PanelSzkic, "PanelLegenda");
  PanelLegenda->setGeometry(0, 0, 96, 20 + 21 * 14 + 18);
  cornerButtons(PanelLegenda, 96, "x");
  // The colour fields start at y = 26 and follow each other without a gap, 14 pixels each.
  for (int i = 0; i < kColourClassCount; ++i) {
    auto* c = new QFrame(PanelLegenda);
    c->setObjectName(QString("PanelKolor%1").arg(i + 1));
    c->setAutoFillBackground(true);
    c->setGeometry(4, 26 + i * 14, 16, 14);
  }
  // There is one label more than there are fields, because the labels name the limits between
  // colours. Label i starts at 19 + 14 * i and is 14 high, so its middle lies on the top edge of
  // field i: label 0 is centred on 26, label 1 on 40, where the first field meets the second.
  for (int i = 0; i <= kColourClassCount; ++i) {
    auto* l = new QLabel(QString("P%1").arg(i), PanelLegenda);
    l->setObjectName(QString("LabelP%1").arg(i));
    l->setGeometry(24, 19 + i * 14, 68, 14);
  }
  auto* unit = new QLabel(PanelLegenda);
  unit->setObjectName("LabelJednostka");
  unit->setGeometry(4, 20 + 21 * 14, 88, 14);
  PanelLegenda->hide();

  PanelWLegenda = panel(PanelSzkic, "PanelWLegenda");
  PanelWLegenda->setGeometry(0, 0, 90, 20 + 10 * 14 + 18);
  cornerButtons(PanelWLegenda, 90, "X");
  for (int i = 0; i < 10; ++i) {
    auto* l = new QLabel(PanelWLegenda);
    l->setObjectName(QString("LabelW%1").arg(i + 1));
    l->setGeometry(4, 20 + i * 14, 82, 14);
  }
  PanelWLegenda->hide();

  PanelSklad = panel(PanelSzkic, "PanelSklad");
  PanelSklad->setGeometry(0, 0, 84, 20 + 5 * 22 + 4);
  cornerButtons(PanelSklad, 84, "X");
  // Two columns, filled row by row. For i = 3 the column is 1 and the row 1, so button 4 stands at
  // x = 42, y = 42. Five rows of 22 under the 20 pixels of the corner buttons give the panel's
  // height of 134.
  for (int i = 0; i < 10; ++i) {
    auto* b = new QToolButton(PanelSklad);
    b->setObjectName(QString("SpeedButtonSklad%1").arg(i + 1));
    b->setText(QString::number(i + 1));
    b->setGeometry(4 + (i % 2) * 38, 20 + (i / 2) * 22, 36, 20);
  }
  PanelSklad->hide();
}

void TFormWyniki::buildStatusBar() {
  StatusBar1 = new QFrame(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setToolTip(QString::fromUtf8("Skala 1:1"));
  // A QFrame has no click signal, so presses are caught in `eventFilter`. A press on one of the
  // plain labels is ignored by the label and passed by Qt to the bar, so it arrives there as well.
  StatusBar1->installEventFilter(this);
  // These widths are only the starting ones; `showStatusLine` measures the texts and lays the
  // panels out anew. The array must have as many entries as `statusPanels`, which is filled by the
  // same index.
  const std::array<std::pair<const char*, int>, 8> panels = {{{"Dodatkowy: ", 95},
                                                              {"Opis:", 185},
                                                              {"Mnoż.obc.:", 100},
                                                              {"Wylaczony", 70},
                                                              {"X/Y", 90},
                                                              {"1 : 1", 70},
                                                              {"Caly", 83},
                                                              {"Wyniki", 50}}};
  int x = 0;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    auto* l = new QLabel(QString::fromUtf8(panels[i].first), StatusBar1);
    l->setObjectName(QString("StatusPanel%1").arg(i));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(x, 0, panels[i].second, kStatusHeight);
    if (i + 1 == panels.size()) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x += panels[i].second;
    statusPanels[i] = l;
  }
}

void TFormWyniki::buildSidePanel() {
  PanelMenu = panel(this, "PanelMenu");
  LabelNrWar = new QLabel("Nr:", PanelMenu);
  LabelNrWar->setObjectName("LabelNrWar");
  LabelNrWar->setGeometry(8, 6, 22, 18);
  UpDownNrWar = new StepSpinBox(PanelMenu);
  UpDownNrWar->setObjectName("UpDownNrWar");
  UpDownNrWar->setGeometry(32, 4, 60, 22);
  UpDownNrWar->setMinimum(1);
  // `valueChanged` also fires when the value is set from code, so a value that is already the
  // current variant is dropped, and nothing is loaded before stage two is done.
  // `showVariantNumber` blocks the signal as well.
  connect(UpDownNrWar, &QSpinBox::valueChanged, this, [this](int v) {
    if (v != state_.variants.CurrentVariant[0] && state_.stage2Done) WyborWariantuClick(v);
  });

  GroupBoxMenu = new QGroupBox(PanelMenu);
  GroupBoxMenu->setObjectName("GroupBoxMenu");
  const int w = 101;
  // The top of a row inside a group box: row 0 is at 14, row 9 at 14 + 9 * 24 = 230. The first 14
  // pixels are left for the box's frame.
  auto row = [](int r) { return 14 + r * kRowStep; };
  // In a row shared by two buttons the wide one covers 4 to 79 and the small one 81 to 105, so the
  // pair ends where a full button of width `w` does.
  SpeedButtonWariant = sideButton(GroupBoxMenu, "SpeedButtonWariant", "Wariant",
                                  "Mnożnik obciążenia, obliczeniowe, charakterystyczne", {4, row(0), 75, kButtonHeight});
  SpeedButtonM = sideButton(GroupBoxMenu, "SpeedButtonM", "M", "Pełny zakres menu", {81, row(0), 24, kButtonHeight});
  SpeedButtonM->setCheckable(true);
  SpeedButtonObwiednia = sideButton(GroupBoxMenu, "SpeedButtonObwiednia", "Obwiednia", "Atrybuty, razem czy osobno",
                                    {4, row(1), w, kButtonHeight});
  SpeedButtonUgiecia = sideButton(GroupBoxMenu, "SpeedButtonUgiecia", "Ugięcia", nullptr, {4, row(2), w, kButtonHeight});
  SpeedButtonSily = sideButton(GroupBoxMenu, "SpeedButtonSily", "Siły wew.", nullptr, {4, row(3), w, kButtonHeight});
  SpeedButtonNaprezenia =
      sideButton(GroupBoxMenu, "SpeedButtonNaprezenia", "Naprężenia", nullptr, {4, row(4), w, kButtonHeight});
  SpeedButtonReakcje = sideButton(GroupBoxMenu, "SpeedButtonReakcje", "Reakcje", nullptr, {4, row(5), w, kButtonHeight});
  SpeedButtonOdpory = sideButton(GroupBoxMenu, "SpeedButtonOdpory", "Odpory", nullptr, {4, row(6), w, kButtonHeight});
  SpeedButtonRozne = sideButton(GroupBoxMenu, "SpeedButtonRozne", "Różne", nullptr, {4, row(7), w, kButtonHeight});
  SpeedButtonWyboczenie = sideButton(GroupBoxMenu, "SpeedButtonWyboczenie", "Wyboczenie",
                                     "Siły krytyczne i postacie wyboczenia", {4, row(8), w, kButtonHeight});
  SpeedButtonPokaz = sideButton(GroupBoxMenu, "SpeedButtonPokaz", "Pokaż", "Suflera i różne wielkości modelu",
                                {4, row(9), 75, kButtonHeight});
  SpeedButtonSufler = sideButton(GroupBoxMenu, "SpeedButtonSufler", "?", "Sufler", {81, row(9), 24, kButtonHeight});
  SpeedButtonNieliniowe =
      sideButton(GroupBoxMenu, "SpeedButtonNieliniowe", "Nieliniowe", nullptr, {4, row(10), w, kButtonHeight});
  SpeedButtonDane = sideButton(GroupBoxMenu, "SpeedButtonDane", "Dane", "Wywołanie modułu prezentacji danych",
                               {4, row(11), w, kButtonHeight});
  SpeedButtonRysuj = sideButton(GroupBoxMenu, "SpeedButtonRysuj", "Rysuj", "Rysunek na drukarce, do pliku lub schowka",
                                {4, row(12), w, kButtonHeight});
  // Thirteen rows end at row(13) = 326, and 2 more make a height of 328, so the group reaches from
  // y = 30 to 358. `layOut` places what stands below from this height, so a new row moves the rest
  // down by itself.
  GroupBoxMenu->setGeometry(4, 30, 111, row(13) + 2);
  SpeedButtonUgiecia->setStyleSheet("color: #800080");

  LabelPrz = new QLabel(QString::fromUtf8("Przekrój"), PanelMenu);
  LabelPrz->setObjectName("LabelPrz");
  LabelPrz->hide();
  UpDownPrz = new StepSpinBox(PanelMenu);
  UpDownPrz->setObjectName("UpDownPrz");
  UpDownPrz->hide();
  SpeedButtonZakoncz = sideButton(PanelMenu, "SpeedButtonZakoncz", "Zakończ", nullptr, {8, 0, 103, kButtonHeight});
  SpeedButtonZakoncz->hide();

  GroupBoxOFP = new QGroupBox(PanelMenu);
  GroupBoxOFP->setObjectName("GroupBoxOFP");
  SpeedButtonOsie = sideButton(GroupBoxOFP, "SpeedButtonOsie", "Osie", "Zmiana punktu patrzenia", {4, row(0), w, kButtonHeight});
  SpeedButtonFragment =
      sideButton(GroupBoxOFP, "SpeedButtonFragment", "Fragment", "Wybór fragmentu modelu", {4, row(1), w, kButtonHeight});
  SpeedButtonPowieksz =
      sideButton(GroupBoxOFP, "SpeedButtonPowieksz", "Powiększ", "Powiększanie modelu", {4, row(2), w, kButtonHeight});
  // Only the size is set here; the position depends on the window's height and is given by
  // `layOut`.
  GroupBoxOFP->resize(111, row(3) + 2);
  ButtonZamknij = sideButton(PanelMenu, "ButtonZamknij", "Zamknij", "Zakończenie przeglądania wyników",
                             {8, 0, 103, kButtonHeight + 4});

  connect(SpeedButtonWariant, &QToolButton::clicked, this, [this] { SpeedButtonWariantClick(); });
  connect(SpeedButtonObwiednia, &QToolButton::clicked, this, [this] { SpeedButtonObwiedniaClick(); });
  // `toggled` is used rather than `clicked`, so the `setChecked` in `FormActivate` comes this way
  // too when it changes the button. The test of `commands_` covers a toggle before the command
  // objects exist.
  connect(SpeedButtonM, &QToolButton::toggled, this, [this](bool on) {
    state_.options.fullMenu = on;
    if (commands_) commands_->applyMenuRange();
  });
  connect(ButtonZamknij, &QToolButton::clicked, this, [this] { ButtonZamknijClick(); });
}

void TFormWyniki::buildVariantMenu() {
  // The items are found again by their object names, so a name used here has to match one in the
  // popup table. The results are used without a null test: renaming an entry in the table alone
  // would crash the start.
  PopupMenuWariant = buildPopup(this, "PopupMenuWariant", kPopupMenuWariant);
  WyborWariantu = PopupMenuWariant->findChild<QMenu*>("WyborWariantu");
  DefiniujDodany = PopupMenuWariant->findChild<QMenu*>("DefiniujDodany");
  connect(menuItem("CharakterWar"), &QAction::triggered, this, [this] { CharakterWarClick(); });
  connect(menuItem("ObliczenWar"), &QAction::triggered, this, [this] { ObliczenWarClick(); });
  connect(menuItem("UsunDodane"), &QAction::triggered, this, [this] { UsunDodaneClick(); });
  connect(menuItem("UsunAktualny"), &QAction::triggered, this, [this] { UsunAktualnyClick(); });
  connect(menuItem("ListaSkladnikow"), &QAction::triggered, this, [this] { ListaSkladnikowClick(); });
  menuItem("MnoznikWar")->setEnabled(true);
  connect(menuItem("MnoznikWar"), &QAction::triggered, this, [this] { MnoznikWarClick(); });
  // Without added variants the item itself defines the first one, on a
  // click: `applyVariantMenu` takes its submenu away, so hovering over it
  // opens nothing.
  connect(DefiniujDodany->menuAction(), &QAction::triggered, this, [this] {
    // With added variants the submenu offers them one by one, and its items carry their own
    // numbers.
    if (state_.JobHeader.addedVariantCount > 0) return;
    // Added variants are numbered after the load schemes: with 5 schemes the first added one is
    // variant 6.
    DefiniujDodanyItemClick(state_.schemeCount() + 1);
  });
}

void TFormWyniki::buildEnvelopeMenu() {
  PopupMenuObwiednia = buildPopup(this, "PopupMenuObwiednia", kPopupMenuObwiednia);
  ZestawAtrybutow = PopupMenuObwiednia->findChild<QMenu*>("ZestawAtrybutow");
  const std::pair<const char*, EnvelopeExtent> extents[] = {
      {"RazemObw", EnvelopeExtent::Together}, {"MinObw", EnvelopeExtent::OnlyMinimum}, {"MaxObw", EnvelopeExtent::OnlyMaximum}};
  // `extent` is copied into the lambda, because the lambda is called long after the loop and its
  // array are gone.
  for (const auto& [name, extent] : extents)
    connect(menuItem(name), &QAction::triggered, this,
            [this, e = extent] { afterLoad(chooseEnvelopeExtent(state_, context_, e)); });
  connect(menuItem("CharakterObw"), &QAction::triggered, this,
          [this] { afterLoad(chooseEnvelopeMode(state_, context_, EnvelopeMode::Characteristic)); });
  connect(menuItem("ObliczenObw"), &QAction::triggered, this,
          [this] { afterLoad(chooseEnvelopeMode(state_, context_, EnvelopeMode::Design)); });
  connect(menuItem("SumujObw"), &QAction::triggered, this,
          [this] { afterLoad(chooseEnvelopeRule(state_, context_, EnvelopeRule::Summation)); });
  connect(menuItem("WyborObw"), &QAction::triggered, this,
          [this] { afterLoad(chooseEnvelopeRule(state_, context_, EnvelopeRule::PermanentChoice)); });
  connect(menuItem("WspJednoczesnosci"), &QAction::triggered, this, [this] { toggleSimultaneity(state_, context_); });
  menuItem("AtrybutyObw")->setEnabled(true);
  connect(menuItem("AtrybutyObw"), &QAction::triggered, this,
          [this] {
            // `withPanelTaken` runs the dialog before it returns, so `load` is filled when
            // `afterLoad` reads it. `afterLoad` stays outside because it may close the program,
            // which should happen after the panel has been given back.
            VariantLoad load{};
            withPanelTaken([&] { load = ShowAttributesDialog(state_, context_, this); });
            afterLoad(load);
          });
  connect(menuItem("UsunZestawy"), &QAction::triggered, this,
          [this] { DeleteCombinationSets(state_, context_, SetDeletion::AllButCurrent); });
  connect(menuItem("UsunAktualnyZestaw"), &QAction::triggered, this,
          [this] { DeleteCombinationSets(state_, context_, SetDeletion::Current); });
}

// Searches all descendants of the window, so an object name has to be unique across all its
// popups. An unknown name gives null, and the callers use the result at once.
QAction* TFormWyniki::menuItem(const char* objectName) const { return findChild<QAction*>(objectName); }

void TFormWyniki::FormCreate() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // 800 by 600 stands in when Qt reports no screen, so stage one still gets a usable size.
  const QSize size = screen ? screen->availableGeometry().size() : QSize(800, 600);
  if (!StartStageOne(state_, context_, argument_, {size.width(), size.height()})) {
    // A failed stage one leaves the window built but idle: with `finished_` set, `FormActivate`
    // and `ButtonZamknijClick` return at once. The caller has to look at the flag instead of
    // expecting an exception.
    finished_ = true;
    return;
  }
  setWindowTitle(QString::fromStdString(state_.caption));
  // The side panel and the status bar take the dialog colour of the suite.
  QPalette p = palette();
  p.setColor(QPalette::Window, dialogColourOf(readDialogColour(settings_)));
  setPalette(p);
  setAutoFillBackground(true);
  QApplication::setApplicationName(QString::fromStdString(state_.applicationTitle));
  // "Top" and "Left" place the frame, as they are stored and as the editor reads them.
  placeWindow(*this, {{state_.windowLeft, state_.windowTop}, {state_.windowWidth, state_.windowHeight}});
}

// Places everything from the current client size. At 800 by 600 the side panel starts at 681, the
// picture is 679 wide and 580 high, and 2 pixels stay free between them. The order of the steps
// counts, because later positions are read from widgets already placed.
void TFormWyniki::layOut() {
  const int w = width(), h = height();
  StatusBar1->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
  PanelMenu->setGeometry(w - kPanelMenuWidth, 0, kPanelMenuWidth, h - kStatusHeight);
  PanelSzkic->setGeometry(0, 0, w - kPanelMenuWidth - 2, h - kStatusHeight);
  PaintBoxSzkic->setGeometry(0, 0, PanelSzkic->width(), PanelSzkic->height());
  const int menuHeight = PanelMenu->height();
  ButtonZamknij->move(8, menuHeight - ButtonZamknij->height() - 6);
  // Below the buttons: "Zakończ" of the picks, then the section stepping
  // directly above the view group, which stays clear of "Zamknij".
  const int below = GroupBoxMenu->y() + GroupBoxMenu->height();
  SpeedButtonZakoncz->move(8, below + 4);
  const int stepping = SpeedButtonZakoncz->y() + SpeedButtonZakoncz->height() + 4;
  // 16 for the label, 22 for the number box and 4 for the gap put the view group under the
  // stepping controls. With the full menu box, "Zakończ" stands at 362, `stepping` is 388 and the
  // group goes to 430. In a low window the first value is smaller and the group moves up so as not
  // to cover "Zamknij".
  GroupBoxOFP->move(4, std::min(ButtonZamknij->y() - GroupBoxOFP->height(), stepping + 16 + 22 + 4));
  // Measured upwards from the group and not from `stepping`, so label and box follow the group
  // when a low window pushes it up. With the group at 430 the box is at 404 and the label at 388.
  UpDownPrz->setGeometry(30, GroupBoxOFP->y() - 26, 60, 22);
  LabelPrz->setGeometry(8, UpDownPrz->y() - 16, 100, 16);
  if (modes_) modes_->placePanels();
}

// Runs stage two and fills the window from its results. `showEvent` calls it on every showing, but
// it works only once until `focusWindowChanged` clears the flag. The flag is set before the work,
// so a call that arrives while stage two is running returns at once.
void TFormWyniki::FormActivate() {
  if (activated_ || finished_) return;
  activated_ = true;
  // Comes before stage two, which is given the size of the picture's panel; until this point the
  // panel has no laid-out size.
  layOut();
  commands_->showJobMenus(false);
  if (!StartStageTwo(state_, context_, {PanelSzkic->width(), PanelSzkic->height()})) {
    endProgram();
    return;
  }
  commands_->showJobMenus(true);
  QPalette p = PanelSzkic->palette();
  p.setColor(QPalette::Window, colourOf(state_.BackgroundColour));
  PanelSzkic->setPalette(p);
  // These panels are children of `PanelSzkic` and would otherwise inherit the picture's background
  // colour; the form's own palette keeps them in the dialog colour.
  for (QFrame* f : {PanelLegenda, PanelWLegenda, PanelSklad}) f->setPalette(palette());
  SpeedButtonNaprezenia->setToolTip(QString::fromStdString(stressButtonHint(state_.JobHeader.kind())));
  SpeedButtonM->setChecked(state_.options.fullMenu);
  // The colours are known only after stage two. The names count from 1 and the scale from 0, so
  // `PanelKolor1` takes entry 0.
  for (int i = 0; i < kColourClassCount; ++i)
    if (auto* c = PanelLegenda->findChild<QFrame*>(QString("PanelKolor%1").arg(i + 1))) {
      QPalette cp = c->palette();
      cp.setColor(QPalette::Window, colourOf(state_.ColourScale[static_cast<std::size_t>(i)]));
      c->setPalette(cp);
    }
  showVariantNumber();
  showStatusLine();
  commands_->applyPanel();
  PaintBoxSzkic->update();
  // The warnings come over the drawn window: after the picture's first paint.
  startWarningsPending_ = true;
  // On a repeated activation this adds no second filter, since Qt keeps an object just once in the
  // list of filters.
  PaintBoxSzkic->installEventFilter(this);
}

void TFormWyniki::focusWindowChanged(QWindow* now) {
  // Null means that no window of the program has the focus, for example after a switch to another
  // program. The remembered state is left alone, so coming back from there alone does not start
  // the work again.
  if (!now) return;
  if (now != windowHandle()) {
    // A menu or a tip belongs to the window it opened from.
    if (now->type() == Qt::Popup || now->type() == Qt::ToolTip) return;
    // Only a window that is not modal counts as a place to return from. A modal dialog sets the
    // flag to false, so closing it does not run stage two again.
    returningFromWindow_ = now->modality() == Qt::NonModal;
    return;
  }
  if (!returningFromWindow_) return;
  // Cleared before the next test, so a return during a running pick is used up and does not start
  // anything later.
  returningFromWindow_ = false;
  // The chart and influence-line picks open windows of their own and come
  // back here while they run.
  if (!state_.stage2Done || finished_ || state_.later.ChartPickActive || state_.later.InfluenceLineMode > 0) return;
  // Without this `FormActivate` would return at once. The call then repeats stage two in full,
  // with the menus, colours and start warnings that belong to it.
  activated_ = false;
  FormActivate();
}

void TFormWyniki::showVariantNumber() {
  const bool shown = state_.options.variantNumberShown;
  LabelNrWar->setVisible(shown);
  UpDownNrWar->setVisible(shown);
  // In dynamics the box steps through the frequencies, otherwise through the variants.
  const int count = state_.dynamics ? state_.JobHeader.frequencyCount : state_.variantCount();
  // Changing the maximum or the value would emit `valueChanged` and could load a variant from
  // inside a mere refresh.
  QSignalBlocker block(UpDownNrWar);
  // The maximum goes first: after growing from 5 variants to 8, setting the value 8 under the old
  // limit would be cut to 5. A count or number of 0 is raised to 1, the box's minimum.
  UpDownNrWar->setMaximum(std::max(count, 1));
  UpDownNrWar->setValue(std::max(state_.variants.CurrentVariant[0], 1));
}

void TFormWyniki::showStatusLine() {
  const VariantStatusLine& line = state_.dialogs.statusLine;
  QFont font = StatusBar1->font();
  font.setPointSize(10);
  const QFontMetrics metrics(font);
  int x = 0;
  // The panels are set side by side again, each starting where the one before it ends. Those with
  // a text in `line` are as wide as that text plus four spaces, the one right after them gets a
  // fixed sample width, and the rest keep theirs.
  for (std::size_t i = 0; i < statusPanels.size(); ++i) {
    QLabel* p = statusPanels[i];
    int width = p->width();
    if (i < line.panels.size()) {
      p->setText(QString::fromStdString(line.panels[i]));
      width = metrics.horizontalAdvance(p->text() + "    ");
    } else if (i == line.panels.size()) {
      width = metrics.horizontalAdvance("0.000/0.000/0.000");
    }
    p->setGeometry(x, 0, width, p->height());
    x += width;
  }
  LabelNrWar->setText(QString::fromStdString(line.numberLabel));
  LabelNrWar->resize(std::max(22, LabelNrWar->fontMetrics().horizontalAdvance(LabelNrWar->text()) + 2), LabelNrWar->height());
  // After a long label ("Minimum", "Maximum") the arrows stay inside the
  // panel: the box gives up width, never its right edge.
  const int left = std::max(32, LabelNrWar->x() + LabelNrWar->width() + 2);
  // The right edge is never beyond 119 - 4 = 115. A label 22 wide at x = 8 gives `left` = 32 and
  // the full width of 60; a label 50 wide gives `left` = 60, and only 55 remain for the box.
  UpDownNrWar->setGeometry(left, UpDownNrWar->y(), std::min(60, kPanelMenuWidth - 4 - left), UpDownNrWar->height());
  UpDownNrWar->setToolTip(QString::fromStdString(line.upDownHint));
  SpeedButtonWariant->setVisible(line.variantButtonShown);
  // In dynamics both buttons keep the enabled state they have; only their visibility and colours
  // are handled here.
  if (!state_.dynamics) {
    SpeedButtonWariant->setEnabled(line.sideButtonsEnabled);
    SpeedButtonObwiednia->setEnabled(line.sideButtonsEnabled);
  }
  // `name()` writes the colour as #rrggbb, which is what the style sheet expects, so the byte
  // order has to be turned round by `colourOf` first.
  auto colour = [](std::uint32_t c) { return QString("color: %1").arg(colourOf(c).name()); };
  SpeedButtonWariant->setStyleSheet(colour(line.variantColour));
  SpeedButtonObwiednia->setStyleSheet(colour(line.envelopeColour));
}

void TFormWyniki::MnoznikWarClick() {
  bool stored = false;
  withPanelTaken([&] { stored = showOneVariantDialog(state_, context_, this); });
  if (!stored) return;
  // With design values on, a stored multiplier means loading the variant again. Otherwise the
  // loaded values stay, and only the status texts are renewed, first in the state and then on the
  // screen.
  if (state_.options.designValues) return afterLoad(reloadVariant(state_, context_));
  ShowVariantStatus(state_);
  showStatusLine();
}

void TFormWyniki::withPanelTaken(const std::function<void()>& dialog) {
  // The dialog, or a list it opens, disables the main buttons; whatever it
  // left, they come back with the dialog's end.
  PanelMenu->setEnabled(false);
  state_.panel.enableMainButtons(false, false);
  dialog();
  state_.panel.enableMainButtons(true, true);
  PanelMenu->setEnabled(true);
  // Comes last, so the widgets are set from `state_.panel` after its buttons have been enabled
  // again.
  commands_->applyPanel();
}

// The common end of all loading commands. The number box, the status line and the side panel all
// depend on the variant, so they are renewed together. Any result other than `Loaded` closes the
// results without a question, and the program ends if `CloseResults` agrees.
void TFormWyniki::afterLoad(VariantLoad load) {
  if (load == VariantLoad::Loaded) {
    showVariantNumber();
    showStatusLine();
    commands_->applyPanel();
    return;
  }
  if (CloseResults(state_, context_, CloseQuestion::Skip)) endProgram();
}

void TFormWyniki::SpeedButtonWariantClick() {
  // Taken before the core is called, because the mouse may move while a variant loads and the menu
  // should open where the click was.
  const QPoint at = QCursor::pos();
  VariantMenu menu;
  const VariantLoad load = ShowVariantMenu(state_, context_, menu);
  if (load != VariantLoad::Loaded) return afterLoad(load);
  showVariantNumber();
  showStatusLine();
  applyVariantMenu(menu);
  popupMenuAt(*PopupMenuWariant, at);
}

void TFormWyniki::applyVariantMenu(const VariantMenu& menu) {
  WyborWariantu->menuAction()->setVisible(menu.choiceShown);
  DefiniujDodany->menuAction()->setVisible(menu.defineShown);
  menuItem("ListaSkladnikow")->setVisible(menu.componentsShown);
  menuItem("UsunAktualny")->setVisible(menu.deleteCurrentShown);
  menuItem("UsunDodane")->setVisible(menu.deleteAddedShown);
  menuItem("CharakterWar")->setVisible(menu.factorKindShown);
  menuItem("ObliczenWar")->setVisible(menu.factorKindShown);
  menuItem("MnoznikWar")->setVisible(menu.multiplierShown);
  menuItem("ListaMnoznikow")->setVisible(menu.multiplierListShown);
  // `clear` deletes the actions the menu owns, and their connections go with them, so repeated
  // openings do not pile up handlers. The number is copied into each lambda because `menu` belongs
  // to the caller and is gone by the time of the click.
  WyborWariantu->clear();
  for (const VariantMenuItem& i : menu.choices) {
    QAction* a = WyborWariantu->addAction(QString::fromStdString(i.caption));
    a->setData(i.variant);
    connect(a, &QAction::triggered, this, [this, v = i.variant] { WyborWariantuClick(v); });
  }
  QAction* define = DefiniujDodany->menuAction();
  // An action with a submenu opens it, and one without can be triggered by a click. The submenu is
  // only detached and not deleted, so the next line can attach the same object again once added
  // variants exist.
  if (menu.added.empty() && define->menu()) define->setMenu(static_cast<QMenu*>(nullptr));
  if (!menu.added.empty() && !define->menu()) define->setMenu(DefiniujDodany);
  DefiniujDodany->clear();
  for (const VariantMenuItem& i : menu.added) {
    QAction* a = DefiniujDodany->addAction(QString::fromStdString(i.caption));
    a->setData(i.variant);
    connect(a, &QAction::triggered, this, [this, v = i.variant] { DefiniujDodanyItemClick(v); });
  }
}

// Reached both from the submenu and from the number box, so the two ways of choosing a variant
// behave alike.
void TFormWyniki::WyborWariantuClick(std::int32_t variant) { afterLoad(SelectVariantItem(state_, context_, variant)); }

void TFormWyniki::DefiniujDodanyItemClick(std::int32_t variant) {
  // Tells the state which added variant is meant before the dialog opens; `DefineAddedVariant`
  // itself is not given the number.
  AddedVariantItemClick(state_, variant);
  VariantLoad load{};
  withPanelTaken([&] { load = DefineAddedVariant(state_, context_, false, this); });
  afterLoad(load);
}

void TFormWyniki::UsunDodaneClick() { afterLoad(DeleteAddedVariants(state_, context_, AddedDeletion::All)); }

void TFormWyniki::UsunAktualnyClick() { afterLoad(DeleteAddedVariants(state_, context_, AddedDeletion::Current)); }

void TFormWyniki::ListaSkladnikowClick() {
  const ComponentList list = ListVariantComponents(state_);
  // The flag covers exactly the time the list is open. The inner block destroys the window before
  // the flag is cleared and the pick is ended.
  state_.lists.setFlag(ListKind::VariantComponents, true);
  {
    TFormListy window(state_, QString::fromStdString(list.caption), this, &context_);
    window.CheckBoxNumery->hide();
    (void)window.showModal();
  }
  state_.lists.setFlag(ListKind::VariantComponents, false);
  // The list took the side panel; ending the pick gives it back.
  picks_->ZakonczWyborClick();
}

void TFormWyniki::SpeedButtonObwiedniaClick() {
  const QPoint at = QCursor::pos();
  // The stress colour map shows one extreme: "Pokaż razem" is not offered.
  const EnvelopeMenu menu =
      ShowEnvelopeMenu(state_, context_, {state_.modes.StressMode && state_.modes.stressColourDistribution});
  applyEnvelopeMenu(menu);
  popupMenuAt(*PopupMenuObwiednia, at);
}

void TFormWyniki::applyEnvelopeMenu(const EnvelopeMenu& menu) {
  // What is visible comes from `menu`, while the check marks are read from the options and the job
  // header. The marks are set anew at each opening, so changes made elsewhere show up here.
  const DisplayOptions& o = state_.options;
  menuItem("RazemObw")->setVisible(menu.togetherShown);
  menuItem("RazemObw")->setChecked(o.envelopeExtent == EnvelopeExtent::Together);
  menuItem("MinObw")->setChecked(o.envelopeExtent == EnvelopeExtent::OnlyMinimum);
  menuItem("MaxObw")->setChecked(o.envelopeExtent == EnvelopeExtent::OnlyMaximum);
  for (const char* name : {"CharakterObw", "ObliczenObw"}) menuItem(name)->setVisible(menu.modeShown);
  menuItem("CharakterObw")->setChecked(o.envelopeMode == EnvelopeMode::Characteristic);
  menuItem("ObliczenObw")->setChecked(o.envelopeMode == EnvelopeMode::Design);
  for (const char* name : {"SumujObw", "WyborObw", "WspJednoczesnosci", "AtrybutyObw"})
    menuItem(name)->setVisible(menu.ruleShown);
  menuItem("SumujObw")->setChecked(o.envelopeRule == EnvelopeRule::Summation);
  menuItem("WyborObw")->setChecked(o.envelopeRule == EnvelopeRule::PermanentChoice);
  menuItem("WspJednoczesnosci")->setChecked(state_.JobHeader.simultaneityFactors != 0);
  ZestawAtrybutow->menuAction()->setVisible(menu.setsShown);
  menuItem("UsunZestawy")->setVisible(menu.deleteSetsShown);
  menuItem("UsunAktualnyZestaw")->setVisible(menu.deleteCurrentSetShown);
  ZestawAtrybutow->clear();
  // An action group is exclusive by default, so checking one set unchecks the others.
  auto* group = new QActionGroup(ZestawAtrybutow);
  for (const EnvelopeSetItem& item : menu.sets) {
    QAction* a = ZestawAtrybutow->addAction(QString::fromStdString(item.caption));
    a->setCheckable(true);
    a->setChecked(item.checked);
    a->setData(item.index);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, i = item.index] { ZestawAtrybutowClick(i); });
  }
}

void TFormWyniki::ZestawAtrybutowClick(int index) { afterLoad(SelectCombinationSet(state_, context_, index)); }

void TFormWyniki::CharakterWarClick() {
  // Set before the reload, which takes no argument for the kind of values and can learn it only
  // from the state.
  state_.options.designValues = false;
  afterLoad(reloadVariant(state_, context_));
}

void TFormWyniki::ObliczenWarClick() {
  state_.options.designValues = true;
  afterLoad(reloadVariant(state_, context_));
}

void TFormWyniki::ButtonZamknijClick() {
  // Once the program is ending, a further click or key must not start the closing a second time.
  if (finished_) return;
  if (CloseResults(state_, context_, CloseQuestion::AskWhenSet)) endProgram();
}

void TFormWyniki::closeWithoutQuestion() { endProgram(); }

void TFormWyniki::afterVariantLoad(VariantLoad load) { afterLoad(load); }

void TFormWyniki::endProgram() {
  // Both flags have to be set before `close()`. With `closing_` still false, `closeEvent` would
  // turn the request down, and `ButtonZamknijClick` would then return because of `finished_`, so
  // the window would stay open.
  finished_ = true;
  closing_ = true;
  close();
}

void TFormWyniki::FormDestroy() {
  // A page of figures begun goes out with the program rather than be lost.
  if (listPrinter().active()) endPrintout(state_.lists.printerPage, listPrinter());
  // The position is that of the frame, the same measure `FormCreate` uses to place the window;
  // mixing in the client position would shift the window by its title bar at each start. It has to
  // be in the state before the settings are saved.
  const QPoint place = framePosition(*this);
  state_.windowTop = place.y();
  state_.windowLeft = place.x();
  SaveResultsSettings(state_, settings_);
}

void TFormWyniki::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

void TFormWyniki::closeEvent(QCloseEvent* event) {
  // Only a close begun by `endProgram` gets past this test. Any other request, such as the
  // window's close box, is refused first, because the user may still answer no.
  if (!closing_) {
    // The window's close box is "Zamknij".
    event->ignore();
    ButtonZamknijClick();
    return;
  }
  FormDestroy();
  event->accept();
}

bool TFormWyniki::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StatusBar1 && event->type() == QEvent::MouseButtonPress) commands_->StatusBarClick();
  // The filter sees the event before the picture has painted itself. The timer of 0 ms therefore
  // puts the warnings off until the event loop runs again, after the paint. Clearing the flag at
  // once keeps later paints from queuing them again, and `finished_` is tested late because the
  // program may end in between.
  if (watched == PaintBoxSzkic && event->type() == QEvent::Paint && startWarningsPending_) {
    startWarningsPending_ = false;
    QTimer::singleShot(0, this, [this] {
      if (!finished_) ShowStartWarnings(state_, context_.ui);
    });
  }
  // The events are only watched here and still go on to their widgets; returning true would stop
  // the picture from painting.
  return QWidget::eventFilter(watched, event);
}

void TFormWyniki::keyPressEvent(QKeyEvent* event) {
  // 27 is the character code of Escape, the only key `FormKeyPress` acts on.
  if (event->key() == Qt::Key_Escape) FormKeyPress(27);
  else QWidget::keyPressEvent(event);
}

void TFormWyniki::FormKeyPress(int key) {
  if (key != 27) return;
  // After a yes the normal way of "Zamknij" follows, including any question `CloseResults` asks
  // itself.
  if (askQuestion(context_.ui, "Zamknąć moduł WYNIKI?")) ButtonZamknijClick();
}

void TFormWyniki::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TFormWyniki::FormResize() {
  // Resizes also arrive while the window is being built and placed, before there is anything to
  // lay out for. They can be dropped because `FormActivate` lays the window out itself.
  if (!activated_) return;
  layOut();
}

}  // namespace tarvo
