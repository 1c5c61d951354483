/*
 * Connects the side panel's buttons and their popup menus to the results core and copies the
 * core's panel state back onto the widgets. A click usually stores the menu point, shows a help
 * topic, changes the state, and ends in applyPanel, a repaint or both. The core never touches a
 * widget for the zoom: it speaks to the nested Zoom adapter, which forwards to this class. Help
 * windows can take the activation away from the main window, so popup menus open through
 * openAtMenuPoint, which relies on storeMenuPoint having run first. Commands that change the
 * stored view or number format also write the job header.
 */
#include "postra/window/panel_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "common/core/number_format.h"
#include "common/ui/descriptions_dialog.h"
#include "common/ui/descriptions_files.h"
#include "common/ui/number_format_dialog.h"
#include "common/ui/prompter_dialog.h"
#include "common/ui/prompter_window.h"
#include "common/ui/view_dialogs.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/popup_menu.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/combination/set_editing.h"
#include "postra/core/lists/list_services.h"
#include "postra/core/model/data_grid.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/state/later_routines.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/picture_requests.h"
#include "postra/core/state/results_view.h"
#include "postra/window/list_picture.h"
#include "postra/core/state/results_zoom.h"
#include "postra/picture/picture_services.h"
#include "postra/window/command_popups.h"
#include "postra/window/results_picture.h"
#include "postra/window/results_window.h"
#include "postra/window/show_dialogs.h"
#include "postra/window/step_spin_box.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/variant_menu.h"

namespace tarvo {

// The zoom's view of the window.
class PanelCommands::Zoom : public ZoomControls {
 public:
  explicit Zoom(PanelCommands& c) : c_(c) {}
  bool prompterShown() const override { return c_.state_.options.prompterChecked; }
  void showPrompterTopic(std::string_view topic) override { c_.prompt(topic); }
  void showPrompt(std::string_view text) override {
    c_.form_.PaintBoxSzkic->setToolTip(utf8(text));
  }
  // The adapter's panel calls share one pattern: change the switch in state_.panel, then let
  // applyPanel carry it to the widgets. Changing the switch alone would leave the window looking
  // as before.
  void enableMainButtons(bool enabled) override {
    c_.state_.panel.enableMainButtons(enabled, enabled);
    c_.applyPanel();
  }
  void enableDrawButtonByState() override {}
  void SetPickMenuItems(bool shown) override {
    c_.state_.panel.setPickMenuItems(shown);
    c_.applyPanel();
  }
  bool windowPickPending() const override { return pickRunning(c_.state_); }
  // Sets only the selection tool; the pick itself then runs through the picture and ends in
  // finishZoomWindow.
  void startWindowPick() override { c_.state_.later.selectionTool = 1; }
  void setFinishVisible(bool visible) override {
    c_.state_.panel.finishShown = visible;
    c_.applyPanel();
  }
  void setZoomButton(ZoomButtonLook look) override {
    // Indexed by the numeric value of ZoomButtonLook, so the order of these styles has to follow
    // the order of its enumerators, and a new look needs a new entry here.
    static const char* kStyles[] = {"color: blue", "color: purple", "color: red; font-weight: bold",
                                    "color: purple; text-decoration: underline"};
    QToolButton* b = c_.form_.SpeedButtonPowieksz;
    b->setText(QString::fromUtf8(look == ZoomButtonLook::EndClicks ? "Koniec kliku" : "Powiększ"));
    b->setStyleSheet(kStyles[static_cast<int>(look)]);
  }
  void setZoomStatus(std::string_view text) override {
    c_.form_.statusPanels[5]->setText(utf8(text));
  }
  void setPictureCursor(PictureCursor cursor) override {
    c_.form_.PaintBoxSzkic->setCursor(cursor == PictureCursor::FourArrows ? Qt::SizeAllCursor : Qt::ArrowCursor);
  }
  void setStatusBarCursor(StatusBarCursor cursor) override {
    c_.form_.StatusBar1->setCursor(cursor == StatusBarCursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void setStatusBarEnabled(bool enabled) override { c_.form_.StatusBar1->setEnabled(enabled); }
  void setZoomWindowItemVisible(bool visible) override { c_.item("Oknem")->setVisible(visible); }
  void setZoomOneItemVisible(bool visible) override { c_.item("JedenDoJednego")->setVisible(visible); }
  void openZoomPopup() override { c_.openAtMenuPoint(c_.PopupMenuZoom); }
  void repaint() override { c_.repaint(); }

 private:
  PanelCommands& c_;
};

// Zoom only keeps a reference to this object, so it can be created in the initializer list, before
// the menus exist. The menus must be built before the first on() or item() call, because item()
// searches them through their pointers.
PanelCommands::PanelCommands(ResultsWindow& form, ResultsState& state, ResultsContext& context)
    : QObject(&form.widget()), form_(form), state_(state), context_(context), zoom_(std::make_unique<Zoom>(*this)) {
  PopupMenuOsie = buildPopup(&form.widget(), "PopupMenuOsie", kPopupMenuOsie);
  PopupMenuFragment = buildPopup(&form.widget(), "PopupMenuFragment", kPopupMenuFragment);
  PopupMenuZoom = buildPopup(&form.widget(), "PopupMenuZoom", kPopupMenuZoom);
  PopupMenuPokaz = buildPopup(&form.widget(), "PopupMenuPokaz", kPopupMenuPokaz);
  PopupMenuWymiar = buildPopup(&form.widget(), "PopupMenuWymiar", kPopupMenuWymiar);

  // Binds a button to a member function, with this object as the connection's context, so the
  // connection ends when the object is destroyed.
  auto click = [this](QToolButton* b, void (PanelCommands::*handler)()) {
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click(form.SpeedButtonPokaz, &PanelCommands::SpeedButtonPokazClick);
  click(form.SpeedButtonSufler, &PanelCommands::SpeedButtonSuflerClick);
  click(form.SpeedButtonNieliniowe, &PanelCommands::SpeedButtonNielinioweClick);
  click(form.SpeedButtonDane, &PanelCommands::SpeedButtonDaneClick);
  click(form.SpeedButtonOsie, &PanelCommands::SpeedButtonOsieClick);
  click(form.SpeedButtonFragment, &PanelCommands::SpeedButtonFragmentClick);
  click(form.SpeedButtonPowieksz, &PanelCommands::SpeedButtonPowiekszClick);
  // SavePicture gets its access to the help topics and the panel through these links, so they are
  // filled before its button is connected.
  pictureLinks.prompt = [this](std::string_view topic) { prompt(topic); };
  pictureLinks.applyPanel = [this] { applyPanel(); };
  connect(form.SpeedButtonRysuj, &QToolButton::clicked, this, [this] { SavePicture(form_, state_, context_, pictureLinks); });
  connect(form.SpeedButtonWyboczenie, &QToolButton::clicked, this, [this] {
    storeMenuPoint();
    StartCriticalForces(state_, context_);
    // The command's state (purple caption, "Zakończ", the greyed buttons)
    // shows from its start, not only after the first pick.
    applyPanel();
  });
  // The form declares plain spin boxes; the cast relies on it having created StepSpinBox objects
  // for both. The handler receives the direction of a step, not a number to show.
  static_cast<StepSpinBox*>(form.UpDownNrWar)->onStep = [this](int d) { UpDownNrWarClick(StepDirection{d}); };
  static_cast<StepSpinBox*>(form.UpDownPrz)->onStep = [this](int d) { UpDownPrzClick(StepDirection{d}); };

  // "Osie"
  const std::tuple<const char*, int, int> directions[] = {{"PionowaX", 1, 1}, {"PionowaY", 1, 2}, {"PionowaZ", 1, 3},
                                                          {"RzutXY", 0, 3},   {"RzutXZ", 0, 2},   {"RzutYZ", 0, 1}};
  // The handlers run long after this loop, so each lambda takes its own copies of the two codes.
  // "RzutXZ", for example, calls ViewDirectionClick(0, 2), the same 2 that SpeedButtonOsieClick
  // looks for in viewProjection.
  for (const auto& [name, vertical, axis] : directions)
    on(name, [this, v = vertical, a = axis] { ViewDirectionClick(v, a); });
  on("Obrot", &PanelCommands::ObrotClick);
  on("WokolX", [this] { WokolClick(1); });
  on("WokolY", [this] { WokolClick(2); });
  on("WokolZ", [this] { WokolClick(3); });

  connectFragmentItems();

  // "Powiększ"
  on("Oknem", [this] { StartZoomWindow(state_, *zoom_); });
  on("Klikiem", [this] { StartZoomByClick(state_, *zoom_); });
  on("JedenDoJednego", [this] { ResetZoom(state_, context_.ui, *zoom_); });

  // "Pokaż"
  on("PodkladCAD", [this] { repaint(); });
  item("Statyka")->setChecked(!state_.dynamics);
  on("Statyka", &PanelCommands::StatykaClick);
  on("Dynamika", &PanelCommands::DynamikaClick);
  on("MasySkupione", [this] {
    prompt("Masy skupione");
    state_.drawing.checks.masses = item("MasySkupione")->isChecked();
    repaint();
  });
  on("Suflera", &PanelCommands::SufleraClick);
  on("PoradyIOpisy", &PanelCommands::SpeedButtonSuflerClick);
  on("PoleRobocze", &PanelCommands::PoleRoboczeClick);
  on("FormatLiczb", &PanelCommands::FormatClick);
  // The tolerance command decides when the main buttons are released or greyed; the callback only
  // carries that out on the panel.
  on("Odchylka", [this] {
    prompt("Wybór/Odchyłka");
    AskPickTolerance(state_, context_, &form_.widget(), [this](bool on) {
      state_.panel.enableMainButtons(on, on);
      applyPanel();
    });
  });
  const std::pair<const char*, int> languages[] = {{"Polski", 0}, {"Angielski", 1}, {"Niemiecki", 2}, {"InnyJezyk", 3}};
  for (const auto& [name, code] : languages) on(name, [this, c = code] { JezykClick(c); });
  on("ZmienOpis", &PanelCommands::ZmienOpisClick);
  on("SiatkaDanych", &PanelCommands::SiatkaDanychClick);
  on("PokazWsp", [this] { repaint(); });
  // Unlike the plain display items, the read-out items start a pick, so they go through
  // startReadout, which also refreshes the panel.
  on("CzytajWsp", [this] {
    prompt("Pokaż/Współrzędne");
    startReadout(&StartCoordinateReadout);
  });
  on("UsunWybraneWsp", [this] { startReadout(&StartRemoveCoordinateReadouts); });
  on("UsunWszystkieWsp", &PanelCommands::UsunWszystkieWspClick);
  on("TylkoMarkery", [this] { repaint(); });
  on("Odleglosci", [this] {
    prompt("Pokaż/Odległości");
    startReadout(&StartDistanceReadout);
  });
  on("Gabaryty", [this] {
    prompt("Pokaż/Wymiary");
    repaint();
  });
  on("PokazWymiary", [this] { repaint(); });
  on("NowyWymiar", [this] {
    prompt("Wybierz wymiary");
    startReadout(&StartDimension);
  });
  on("UsunWybraneWym", [this] { startReadout(&StartRemoveDimension); });
  on("UsunWszystkieWym", &PanelCommands::UsunWszystkieWymClick);
  const std::pair<const char*, const char*> prompted[] = {{"NumeryWezlow", "Pokaż/Numery węzłów"},
                                                          {"NumeryBelek", "Pokaż/Numery elementów"},
                                                          {"UkladyBelek", "Pokaż/Układy belkowe"},
                                                          {"UkladyWezlowe", "Pokaż/Układy węzłowe"},
                                                          {"MiejscaMax", "Pokaż/Miejsca max"}};
  // These items do nothing but show their topic and repaint; what the picture draws comes from the
  // checks.
  for (const auto& [name, topic] : prompted)
    on(name, [this, t = topic] {
      prompt(t);
      repaint();
    });
  // The show menu's checks the picture's layers read; set before the
  // items' own handlers repaint.
  const std::pair<const char*, bool PictureChecks::*> pictureChecks[] = {
      {"NumeryWezlow", &PictureChecks::nodeNumbers},   {"NumeryBelek", &PictureChecks::barNumbers},
      {"UkladyBelek", &PictureChecks::barSystems},     {"UkladyWezlowe", &PictureChecks::nodalSystems},
      {"IkonyWezlow", &PictureChecks::nodeIcons},      {"Przeguby", &PictureChecks::hinges},
      {"Gabaryty", &PictureChecks::overallDimensions}, {"PokazWymiary", &PictureChecks::userDimensions},
      {"PokazWsp", &PictureChecks::coordinates},       {"TylkoMarkery", &PictureChecks::markersOnly}};
  for (const auto& [name, field] : pictureChecks)
    if (QAction* a = item(name)) {
      // The check is set before the connection is made, so filling it from the state doesn't write
      // back. Afterwards Qt emits toggled ahead of triggered, so the field already holds the new
      // value when the item's own handler repaints, whichever was connected first.
      a->setChecked(state_.drawing.checks.*field);
      connect(a, &QAction::toggled, this, [this, f = field](bool on) { state_.drawing.checks.*f = on; });
    }
  on("IkonyWezlow", [this] { repaint(); });
  on("IkonyPodpor", &PanelCommands::IkonyPodporClick);
  on("Przeguby", [this] { repaint(); });
  // The size dialog can leave the hinge display changed in the state, so the menu's check is read
  // back from there afterwards.
  on("IkonaPrzegubu", [this] {
    SetHingeIconSize(state_, context_, &form_.widget());
    item("Przeguby")->setChecked(state_.drawing.checks.hinges);
  });
  item("MiejscaMax")->setChecked(state_.options.maxPlaces);
  // workingDistance is an optional hook; while it is empty this does nothing, and
  // SpeedButtonPokazClick greys the item.
  on("KrokAnalizy", [this] {
    if (workingDistance) workingDistance();
  });
  on("OProgramie", &PanelCommands::OProgramieClick);

  // "Wymiar" while a dimension is placed; the list window's saves.
  on("Poziomo", [this] { chooseDimensionDirection(state_, context_, DimensionDirection::Horizontal); });
  on("Pionowo", [this] { chooseDimensionDirection(state_, context_, DimensionDirection::Vertical); });

  // The prompter topics of the variant and envelope items follow their
  // commands, which the window connected first.
  const std::pair<const char*, const char*> topics[] = {{"CharakterWar", "Wariant/Charakterystyczne"},
                                                        {"ObliczenWar", "Wariant/Obliczeniowe"},
                                                        {"RazemObw", "Obwiednia/Razem"},
                                                        {"MinObw", "Obwiednia/Minimum"},
                                                        {"MaxObw", "Obwiednia/Maksimum"},
                                                        {"CharakterObw", "Obwiednia/Charakterystyczne"},
                                                        {"ObliczenObw", "Obwiednia/Obliczeniowe"},
                                                        {"WspJednoczesnosci", "Obwiednia/Wsp.jednoczesności"},
                                                        {"SumujObw", "Obwiednia/Sumowanie"},
                                                        {"WyborObw", "Obwiednia/Wybór ze stałych"}};
  // Names the window's menus don't have are skipped here, whereas on() asserts that its item
  // exists.
  for (const auto& [name, topic] : topics)
    if (QAction* a = form.menuItem(name)) connect(a, &QAction::triggered, this, [this, t = topic] { prompt(t); });

  // The variant and envelope lists.
  if (QAction* a = form.menuItem("ListaMnoznikow"))
    connect(a, &QAction::triggered, this, [this] { ListaMnoznikowClick(); });
  // Both lists are the same table, so the two items share one handler.
  if (QAction* a = form.menuItem("ListaAtrybutow"))
    connect(a, &QAction::triggered, this, [this] { ListaMnoznikowClick(); });
}

// Defined here because Zoom is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
PanelCommands::~PanelCommands() = default;

QAction* PanelCommands::item(const char* name) const {
  // The unit's own menus first: the pick menu has items of the same names
  // ("Odchylka", "Plaszczyzna").
  for (QMenu* menu : {PopupMenuPokaz, PopupMenuFragment, PopupMenuOsie, PopupMenuZoom, PopupMenuWymiar})
    if (QAction* a = menu->findChild<QAction*>(name)) return a;
  // The last resort is a search through the whole window, which yields null when no action has the
  // name; callers that can't be sure of a name must test the result.
  return form_.widget().findChild<QAction*>(name);
}

// Starts a read-out or dimension command that takes the state and context. The command changes the
// state only, so the panel and the picture are brought up to date after it.
void PanelCommands::startReadout(void (*start)(ResultsState&, ResultsContext&)) {
  start(state_, context_);
  applyPanel();
  repaint();
}

void PanelCommands::on(const char* name, void (PanelCommands::*handler)()) {
  on(name, [this, handler] { (this->*handler)(); });
}

// The name must belong to an existing action, so the menus have to be built first. A handler hangs
// on triggered, which only a user's choice or a trigger call emits; setting a check from code
// doesn't run it.
void PanelCommands::on(const char* name, std::function<void()> handler) {
  QAction* a = item(name);
  Q_ASSERT(a);
  connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
}

// Must run at the start of a click, before any topic is shown: the pointer may have moved by the
// time the menu opens, and prompt() may raise the help flag that this clears.
void PanelCommands::storeMenuPoint() {
  MenuPoint = QCursor::pos();
  helpSinceMenuPoint_ = false;
}

namespace {

// Opens a popup menu once its window is active again, or after a short
// wait when the window manager never says so; then it deletes itself.
class PopupOnActivation : public QObject {
 public:
  // Two routes lead to open(): the window's activation event and the longest wait. The window is
  // the parent, so the object and its pending timers go with it if it closes first.
  PopupOnActivation(QWidget& window, QMenu& menu, QPoint at) : QObject(&window), menu_(&menu), at_(at) {
    window.installEventFilter(this);
    QTimer::singleShot(kLongestWaitMs, this, [this] { open(); });
  }
  // The menu is opened by a zero timer, after the activation event has been fully handled, and not
  // from within the filter. Returning false lets the window receive the event as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { open(); });
    return false;
  }

 private:
  static constexpr int kLongestWaitMs = 400;
  void open() {
    // Several activations and the timeout can each call this. The mark is set before the menu is
    // shown, so a call that arrives while the menu is up doesn't open it a second time.
    if (done_) return;
    done_ = true;
    if (menu_) popupMenuAt(*menu_, at_);
    deleteLater();
  }
  // Turns null if the menu is destroyed during the wait, and open() then shows nothing.
  QPointer<QMenu> menu_;
  QPoint at_;
  bool done_ = false;
};

}  // namespace

void PanelCommands::openAtMenuPoint(QMenu* menu) {
  QWidget& window = form_.widget();
  // The menu opens at once if no help came up since the click, if the window is already active, or
  // if it is hidden, in which case no activation can be waited for.
  if (!helpSinceMenuPoint_ || QApplication::activeWindow() == &window || !window.isVisible()) {
    popupMenuAt(*menu, MenuPoint);
    return;
  }
  // A help window came up between the click and the menu. Closing it gives
  // the activation back to this window through the window manager, which
  // raises the window as it does so: a menu shown before that stands under
  // the window, unseen, and takes the next click on the button as a pick of
  // its first item. So the menu opens once the window is active again.
  new PopupOnActivation(window, *menu, MenuPoint);
  // The filter is installed before the activation is asked for, so the resulting event can't be
  // missed.
  window.activateWindow();
}

void PanelCommands::repaint() { context_.view.repaint(); }

void PanelCommands::refitAndRepaint() {
  refit(state_, context_.ui);
  repaint();
}

namespace {

// The window a help window stands over: the open modal dialog, else a tool
// window of the main window (the chart window), else the main window, so
// help never opens behind the window the user asked it from.
QWidget* helpOwner(QWidget& mainWindow) {
  // The order of these checks matters: a modal dialog may itself stand over a tool window, and it
  // is the one the user is working in.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* child : mainWindow.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->isVisible() && child->windowType() == Qt::Tool) return child;
  return &mainWindow;
}

}  // namespace

// Collects what each help window needs. The state is handed over as a pointer to prompter_, so
// topic flags changed by one help window are there for the next. The owner is worked out anew for
// each call, because the window in front may differ.
PrompterContext PanelCommands::prompterContext(DialogPlace& place) {
  PrompterContext c;
  c.program = SuiteProgram::Postra;
  c.state = &prompter_;
  c.settings = &context_.settings;
  c.ui = &context_.ui;
  c.place = &place;
  c.owner = helpOwner(form_.widget());
  c.printTopic = [this](const QString& caption, const QStringList& lines) {
    std::vector<std::string> text;
    for (const QString& line : lines) text.push_back(line.toStdString());
    // A failed print is reported to the user here and leaves the help window as it is.
    if (Status s = printResultsHelpTopic(state_, context_, listPrinter(), caption.toStdString(), text); !s)
      showError(context_.ui, s.message());
  };
  return c;
}

std::function<void(const QString&, int)> PanelCommands::dialogPrompter() {
  return [this](const QString& topic, int mode) {
    // Dialogs pass the mode as a number: 2 means the user asked for help, and any other value is
    // treated as an automatic topic.
    prompt(topic.toStdString(), mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic);
  };
}

// Shows a help topic, loading the help file at the first call. The state holds the lasting values:
// the switch and the flags are copied into prompter_ before the topic is shown, and the flags go
// back through afterClose.
void PanelCommands::prompt(std::string_view topic, PrompterMode mode) {
  if (!prompterLoaded_) {
    prompter_ = loadPrompter(state_.InstallFolder, kResultsPrompterFile, state_.options.prompterChecked);
    // Marked as loaded even if the file wasn't found, so a missing file is looked for once and
    // later topics return quietly below.
    prompterLoaded_ = true;
  }
  if (!prompter_.file) return;
  prompter_.prompterChecked = state_.options.prompterChecked;
  // Flags kept in the state are used only if there is one for each topic of the loaded file. With
  // 40 stored flags and 42 topics, the flags that came with the file stay.
  if (state_.PromptTopicFlags.size() == prompter_.TopicFlags.size()) prompter_.TopicFlags = state_.PromptTopicFlags;
  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  PrompterContext c = prompterContext(place);
  // Help can be switched off from within its window. Setting the menu check doesn't emit
  // triggered, so SufleraClick doesn't run and toggle it back.
  c.uncheckPrompter = [this] {
    state_.options.prompterChecked = false;
    item("Suflera")->setChecked(false);
  };
  // A topic shown clears its flag; a topic shown beside an opening dialog
  // does so when it closes, after this returns.
  c.afterClose = [this, before = prompter_.TopicFlags] {
    if (prompter_.TopicFlags != before) helpSinceMenuPoint_ = true;
    state_.PromptTopicFlags = prompter_.TopicFlags;
  };
  ShowPrompterTopic(c, mode, topic);
}

void PanelCommands::showJobMenus(bool shown) {
  SetDynamicsMenuCaptions(panel_, state_, shown);
  // The menu range is applied only for an open job; without one, the captions alone are set.
  if (shown) ApplyMenuRange(panel_, state_);
}

void PanelCommands::applyMenuRange() {
  // Works on the panel model only; applyPanel then brings the result to the buttons.
  ApplyMenuRange(panel_, state_);
  applyPanel();
}

// The one place where the panel's state reaches the widgets. EnableMainButtons first works out
// panel_ from the state, then each control's visibility, enabling, caption and hint are copied
// over. Code that changes state_.panel must call this for the change to be seen.
void PanelCommands::applyPanel() {
  EnableMainButtons(panel_, state_);
  const SidePanel& p = panel_;
  const std::pair<PanelControl, QWidget*> controls[] = {
      {PanelControl::Wariant, form_.SpeedButtonWariant},       {PanelControl::M, form_.SpeedButtonM},
      {PanelControl::Obwiednia, form_.SpeedButtonObwiednia},   {PanelControl::Ugiecia, form_.SpeedButtonUgiecia},
      {PanelControl::Sily, form_.SpeedButtonSily},             {PanelControl::Naprezenia, form_.SpeedButtonNaprezenia},
      {PanelControl::Reakcje, form_.SpeedButtonReakcje},       {PanelControl::Odpory, form_.SpeedButtonOdpory},
      {PanelControl::Rozne, form_.SpeedButtonRozne},           {PanelControl::Wyboczenie, form_.SpeedButtonWyboczenie},
      {PanelControl::Pokaz, form_.SpeedButtonPokaz},           {PanelControl::Sufler, form_.SpeedButtonSufler},
      {PanelControl::Nieliniowe, form_.SpeedButtonNieliniowe}, {PanelControl::Dane, form_.SpeedButtonDane},
      {PanelControl::Rysuj, form_.SpeedButtonRysuj},           {PanelControl::Zakoncz, form_.SpeedButtonZakoncz},
      {PanelControl::Osie, form_.SpeedButtonOsie},             {PanelControl::Fragment, form_.SpeedButtonFragment},
      {PanelControl::Powieksz, form_.SpeedButtonPowieksz},     {PanelControl::GroupBoxMenu, form_.GroupBoxMenu},
      {PanelControl::GroupBoxOFP, form_.GroupBoxOFP}};
  for (const auto& [control, widget] : controls) {
    const PanelButton& b = p[control];
    widget->setVisible(b.visible);
    widget->setEnabled(b.enabled);
    // The two group boxes in the table aren't tool buttons, so they take visibility and enabling
    // only.
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
      // The zoom button's caption follows the zoom.
      if (control != PanelControl::Powieksz) button->setText(QString::fromStdString(b.caption));
      // An empty hint normally leaves the tooltip as it was. Ugiecia and Rozne are the exceptions:
      // their tooltip is cleared too.
      if (!b.hint.empty() || control == PanelControl::Ugiecia || control == PanelControl::Rozne)
        button->setToolTip(QString::fromStdString(b.hint));
      // A result button's caption is purple while its results are shown.
      if (isResultButton(control)) button->setStyleSheet(b.blue ? "color: blue" : "color: purple");
    }
  }
  {
    // Without the blocker, setting the check would emit the button's signals as if the full menu
    // had been switched by the user.
    const QSignalBlocker block(form_.SpeedButtonM);
    form_.SpeedButtonM->setChecked(state_.options.fullMenu);
  }
  form_.LabelNrWar->setVisible(state_.options.variantNumberShown);
  form_.UpDownNrWar->setVisible(state_.options.variantNumberShown);
  form_.StatusBar1->setToolTip(p.zoomHintShown ? QString::fromUtf8("Skala 1:1") : QString());
}

// The second half of the window zoom that "Oknem" starts: the rectangle picked in the picture
// becomes the view.
void PanelCommands::finishZoomWindow() { ZoomToRectangle(state_, context_.ui, *zoom_); }

void PanelCommands::SpeedButtonPokazClick() {
  storeMenuPoint();
  prompt("Pokaż");
  // Each row changes only what it carries: a row without a check value keeps its check, and an
  // empty caption keeps the old text. Setting the checks runs no command, because the commands
  // hang on triggered.
  for (const ShowMenuItem& row : PrepareShowMenu(state_)) {
    QAction* a = item(row.objectName);
    a->setVisible(row.visible);
    if (row.checked) a->setChecked(*row.checked);
    if (!row.caption.empty()) a->setText(QString::fromStdString(row.caption));
  }
  item("Suflera")->setChecked(state_.options.prompterChecked);
  item("Suflera")->setVisible(state_.options.prompterItemsShown);
  item("PoradyIOpisy")->setVisible(state_.options.prompterItemsShown);
  item("IkonyPodpor")->setChecked(state_.JobHeader.showSupportIcons != 0);
  item("KrokAnalizy")->setEnabled(static_cast<bool>(workingDistance));
  // Opens last, when all rows are up to date and the topic shown above may already have taken the
  // activation.
  openAtMenuPoint(PopupMenuPokaz);
}

void PanelCommands::SpeedButtonSuflerClick() {
  state_.panel.enableMainButtons(false, false);
  applyPanel();
  // The button can be used before any topic was shown, so the help file may still have to be
  // loaded here. Unlike prompt(), it goes on to open the window in any case.
  if (!prompterLoaded_) {
    prompter_ = loadPrompter(state_.InstallFolder, kResultsPrompterFile, state_.options.prompterChecked);
    prompterLoaded_ = true;
  }
  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  PrompterContext c = prompterContext(place);
  ShowPrompterWindow(c);
  // The window leaves its closing position in place; storing it lets the next dialog open there.
  state_.DialogPlace = {place.left, place.top};
  state_.panel.enableMainButtons(true, true);
  applyPanel();
}

void PanelCommands::SpeedButtonNielinioweClick() {
  // The qualified name calls the free function; unqualified, it would find this member and
  // recurse. A true result means that the window has to give way, and it then closes without
  // asking.
  if (tarvo::SpeedButtonNielinioweClick(state_, context_, &form_.widget())) form_.closeWithoutQuestion();
}

void PanelCommands::SpeedButtonDaneClick() {
  // Works as above: true from the core command closes the window.
  if (tarvo::SpeedButtonDaneClick(state_, context_)) form_.closeWithoutQuestion();
}

void PanelCommands::SpeedButtonOsieClick() {
  storeMenuPoint();
  context_.view.hideCompositionPanel();
  const TJobHeaderRec& h = state_.JobHeader;
  // A projection takes precedence over an axonometric preset. With viewProjection 2, "RzutXZ" is
  // marked whatever axonometricView holds; with 0 and axonometricView 3, it is "PionowaZ".
  const char* checked = h.viewProjection == 3   ? "RzutXY"
                        : h.viewProjection == 2 ? "RzutXZ"
                        : h.viewProjection == 1 ? "RzutYZ"
                        : h.axonometricView == 1 ? "PionowaX"
                        : h.axonometricView == 2 ? "PionowaY"
                        : h.axonometricView == 3 ? "PionowaZ"
                                                : nullptr;
  // A freely turned view has both codes at zero, so checked is null and all six items lose their
  // marks.
  for (const char* name : {"PionowaX", "PionowaY", "PionowaZ", "RzutXY", "RzutXZ", "RzutYZ"})
    item(name)->setChecked(checked && std::string_view(name) == checked);
  openAtMenuPoint(PopupMenuOsie);
}

void PanelCommands::SpeedButtonPowiekszClick() {
  // HandleZoomButton may answer by opening the zoom menu, which appears at this point.
  storeMenuPoint();
  HandleZoomButton(state_, context_.ui, *zoom_);
}

void PanelCommands::StatusBarClick() { ResetZoom(state_, context_.ui, *zoom_); }

void PanelCommands::UpDownNrWarClick(StepDirection direction) {
  // The step can end in a load that succeeds or fails; the window gets the outcome either way and
  // reacts to it.
  form_.afterVariantLoad(tarvo::UpDownNrWarClick(state_, context_, direction));
  const EnvelopeExtent e = state_.options.envelopeExtent;
  // The extent is read after the step, so the three marks show what is now in force, and at most
  // one of them is set.
  if (QAction* a = form_.menuItem("RazemObw")) a->setChecked(e == EnvelopeExtent::Together);
  if (QAction* a = form_.menuItem("MinObw")) a->setChecked(e == EnvelopeExtent::OnlyMinimum);
  if (QAction* a = form_.menuItem("MaxObw")) a->setChecked(e == EnvelopeExtent::OnlyMaximum);
}

void PanelCommands::ViewDirectionClick(int vertical, int axis) {
  SetViewDirection(state_, vertical, axis);
  refitAndRepaint();
  // The view belongs to the job header, so it is written to keep the direction for the next
  // opening of the job.
  WriteJobHeader(state_, context_);
}

void PanelCommands::ObrotClick() {
  // Panning stays blocked for as long as the dialog is open, and both switches must be reset after
  // it on every path.
  state_.picture.panningBlocked = true;
  // While the view is turned only the outline follows.
  state_.drawing.modes.OutlineOnly = true;
  // Every arrow turns the view at once; a turned view is neither a
  // projection nor a preset, however the dialog then closes.
  TFormWokol dialog(&form_.widget(), rotationStep_, [this](int axis, double degrees) {
    // The matrix is read from the header and stored back at each arrow, so the turns add up: two
    // turns of 15 degrees about one axis give 30.
    Mat3 m = viewMatrixOf(state_.JobHeader);
    RotateView(axis, m, degrees);
    storeViewMatrix(state_.JobHeader, m);
    // With both codes at zero, the axes menu marks no item for this view.
    state_.JobHeader.viewProjection = 0;
    state_.JobHeader.axonometricView = 0;
    state_.ScreenAxes = {0, 0, 0};
    refitAndRepaint();
  });
  dialog.setHelpHandler([this] { prompt("Osie/Obrót", PrompterMode::OnRequest); });
  prompt("Osie/Obrót");
  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  (void)dialog.showModalAt(place);
  state_.DialogPlace = {place.left, place.top};
  state_.picture.panningBlocked = false;
  state_.drawing.modes.OutlineOnly = false;
  // Nothing was turned, so the fit and the header are still right. The repaint is needed all the
  // same, to bring back the full picture in place of the outline.
  if (!dialog.turned()) {
    repaint();
    return;
  }
  refitAndRepaint();
  // Written once after the dialog, not at each arrow.
  WriteJobHeader(state_, context_);
}

void PanelCommands::WokolClick(int axis) {
  RotateView(state_, axis);
  refitAndRepaint();
  // The menu comes back at the stored point, so a further turn takes a single click.
  openAtMenuPoint(PopupMenuOsie);
}

// Reloads the results after a switch between statics and dynamics; both handlers use it. The
// caller sets dynamics, the variant and the modes first, because the menus, the status and the
// load all read them.
void PanelCommands::reloadStatics() {
  applyMenuRange();
  ShowVariantStatus(state_);
  // The displacements of the earlier results are dropped before the load, so they can't remain in
  // the picture if it fails.
  state_.shown.ShownDisplacements.clear();
  const VariantLoad load = LoadVariantResults(state_, context_);
  // The view is fitted only to results that really loaded, while afterVariantLoad hears of every
  // outcome.
  if (load == VariantLoad::Loaded) refitAndRepaint();
  form_.afterVariantLoad(load);
}

void PanelCommands::StatykaClick() {
  prompt("Wyniki statyki");
  item("Statyka")->setChecked(true);
  state_.dynamics = false;
  // The variant chosen under the other kind of results may not exist here, so the first one is
  // taken.
  state_.variants.CurrentVariant[0] = 1;
  // Read before reloadStatics, which loads the results of the variant just set.
  ReadCombinationSet(state_, context_);
  reloadStatics();
}

void PanelCommands::DynamikaClick() {
  prompt("Wyniki dynamiki");
  item("Dynamika")->setChecked(true);
  state_.dynamics = true;
  // Only the deflection mode is on and every other member returns to its default, except the
  // component mask, which is carried over. The new value is built in full before the assignment,
  // so the mask is read from the old modes.
  state_.modes = ResultModes{.DeflectionMode = true, .DeflectionComponentMask = state_.modes.DeflectionComponentMask};
  state_.variants.CurrentVariant[0] = 1;
  reloadStatics();
}

void PanelCommands::SufleraClick() {
  // The toggle changes the state alone; the menu check and the copies in prompter_ take over its
  // result below.
  togglePrompter(state_);
  item("Suflera")->setChecked(state_.options.prompterChecked);
  prompter_.prompterChecked = state_.options.prompterChecked;
  prompter_.TopicFlags = state_.PromptTopicFlags;
}

void PanelCommands::PoleRoboczeClick() {
  // The working field is drawn over the picture while the dialog is open, so its frame can be seen
  // while the percentage is typed.
  form_.PaintBoxSzkic->setOverlay(
      [this](Canvas& canvas, int width, int height) { drawWorkingField(state_, canvas, width, height); });
  state_.panel.enableMainButtons(false, false);
  applyPanel();
  TFormObszar dialog(&form_.widget());
  // The dialog is a shared one with a check box that has no meaning for the working field.
  dialog.CheckBoxAll->hide();
  dialog.EditObszar->setToolTip(QString::fromUtf8("Stopień wykorzystania ekranu"));
  dialog.EditObszar->setText(QString::fromStdString(workingFieldText(state_.JobHeader)));
  dialog.setHelpHandler([this] { prompt("Pokaż/Pole robocze", PrompterMode::OnRequest); });
  prompt("Pokaż/Pole robocze");
  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  // The text is applied only after OK; any other closing leaves the field as it was.
  if (dialog.showModalAt(place) == ModalResult::OK)
    (void)applyWorkingField(state_, context_, dialog.EditObszar->text().toStdString());
  state_.DialogPlace = {place.left, place.top};
  // An empty function removes the overlay, and the repaint after it clears the frame from the
  // picture.
  form_.PaintBoxSzkic->setOverlay({});
  repaint();
  state_.panel.enableMainButtons(true, true);
  applyPanel();
}

void PanelCommands::FormatClick() {
  TJobHeaderRec& h = state_.JobHeader;
  // The dialog edits a copy made from the header. The decimal point comes from the settings and is
  // only passed in; after the dialog, the decimals and the minimum number alone are taken back.
  NumberFormat format{NumberFormat::decimalsFromHeaderByte(h.screenDecimals), h.minimumNumber,
                      state_.settings.DecimalPoint};
  NumberFormatDialogContext c;
  c.program = SuiteProgram::Postra;
  c.settings = &context_.settings;
  c.owner = &form_.widget();
  c.prompterOn = state_.options.prompterChecked;
  c.showPrompterTopic = dialogPrompter();
  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  const bool changed = ShowNumberFormatDialog(format, c, place);
  state_.DialogPlace = {place.left, place.top};
  // The dialog's position is already stored, so it is kept even when the format didn't change.
  if (!changed) return;
  h.screenDecimals = static_cast<std::uint8_t>(format.decimals);
  h.minimumNumber = format.minimumNumber;
  WriteJobHeader(state_, context_);
  repaint();
}

void PanelCommands::JezykClick(int language) {
  const DescriptionFiles files(state_.InstallFolder, defaultUserDataFolder());
  // The core gets the header's writing as a callback and decides when to call it. A failure comes
  // back as a status and is shown to the user.
  if (Status s = SetDescriptionLanguage(files, context_.ui, state_.JobHeader,
                                        [this] { return writeJobHeader(state_.job.path("OGL"), state_.JobHeader); },
                                        language);
      !s)
    showError(context_.ui, s.message());
}

void PanelCommands::ZmienOpisClick() {
  const DescriptionFiles files(state_.InstallFolder, defaultUserDataFolder());
  DescriptionsDialogContext c;
  c.program = SuiteProgram::Postra;
  c.files = &files;
  // A stored language outside 0 to 3 is brought to the nearest valid code, so 7 is treated as 3
  // and -1 as 0.
  c.language = static_cast<DescriptionLanguage>(std::clamp(state_.JobHeader.descriptionLanguage, 0, 3));
  c.settings = &context_.settings;
  c.owner = &form_.widget();
  c.ui = &context_.ui;
  c.prompterOn = state_.options.prompterChecked;
  c.showPrompterTopic = dialogPrompter();
  DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
  ShowDescriptionsDialog(c, place);
  state_.DialogPlace = {place.left, place.top};
}

void PanelCommands::SiatkaDanychClick() { (void)RestoreDataGrid(state_, context_); }

void PanelCommands::UsunWszystkieWspClick() {
  // Any answer but yes leaves the read-outs in place; clearing them can't be undone here.
  if (!askQuestion(context_.ui, "Usunąć odczytane współrzędne")) return;
  state_.later.CoordinateReadouts.clear();
  repaint();
}

void PanelCommands::UsunWszystkieWymClick() {
  // The same question guards the user's dimensions.
  if (!askQuestion(context_.ui, "Usunąć wszystkie wymiary?")) return;
  state_.later.DimensionList.clear();
  repaint();
}

void PanelCommands::IkonyPodporClick() {
  prompt("Pokaż/Ikony podpór");
  // Qt has already switched the check when triggered arrives, so this is the new value. It goes to
  // the header, which is written to the job, and to the options; the two must stay equal.
  const bool on = item("IkonyPodpor")->isChecked();
  state_.JobHeader.showSupportIcons = on ? 1 : 0;
  state_.options.supportIcons = on;
  WriteJobHeader(state_, context_);
  repaint();
}

void PanelCommands::OProgramieClick() { showInformation(context_.ui, "Wersja z: 2012-02-17"); }

void PanelCommands::ListaMnoznikowClick() {
  // Taken before the records are loaded; its caption becomes the window's title.
  const AttributeList list = ListMultipliersAndAttributes(state_);
  // The table shows the groups and leaders of the set's records; without
  // them it falls back on the combination inputs.
  if (Status s = LoadSetRecords(state_); !s) state_.dialogs.EditedSetRecords.clear();
  // Both modes are set before the window is built, because it reads its contents from the state.
  state_.lists.ListPairMode = false;
  state_.later.AttributeListMode = true;
  {
    // The inner block destroys the window before the mode and the records are reset, so it never
    // works with a state that is half cleared.
    TFormListy window(state_, QString::fromStdString(list.caption), &form_.widget(), &context_);
    window.CheckBoxNumery->hide();
    (void)window.showModal();
  }
  state_.later.AttributeListMode = false;
  // The loaded records served this list only; left in the state, they could be taken for a set
  // under editing.
  state_.dialogs.EditedSetRecords.clear();
  // The list took the side panel; ending the pick gives it back.
  ZakonczWyborClick(state_, context_);
  applyPanel();
  repaint();
}

}  // namespace tarvo
