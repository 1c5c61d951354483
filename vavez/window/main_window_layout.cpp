// The spine of the editor's main window: the layout of its controls, the
// popup menus built from tables, the resize, the redraw, the keyboard and
// the wheel.

#include <QAction>
#include <QActionGroup>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <utility>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "platform/widgets/canvas.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/bar_end_zones.h"
#include "vavez/window/drawing/hinge_layers.h"
#include "vavez/window/drawing/redraw_model.h"
#include "vavez/window/drawing/section_outlines.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"
#include "vavez/window/window_menus.h"

namespace tarvo {

namespace {

// Builds the window's widgets and menus, places them on each resize, and turns key presses and
// wheel turns into commands. buildLayout makes the panels and the sketch box; buildMenus then
// fills the menus and creates general_, which the click handlers use, so it has to run before the
// user can reach those controls. FormResize computes positions in code and stores the sketch size
// in view.area. RedrawModel first does its work on the stored model and then paints into the
// sketch box's image, while drawOver paints a single layer by the same route.
constexpr int kButtonColumnWidth = 119;

// Hidden rows are still created, only invisible, so that code can find them by name and show them
// later, as startNewFrame does with "CofnijKrok".
enum class Item { Plain, Check, Checked, Radio, RadioChecked, Hidden, Separator };

// The name becomes the action's object name, which is how an action can be found again, so
// changing one here breaks such a lookup without any compile error. A null handler means that
// buildMenu connects nothing for the row.
struct MenuRow {
  const char* name;
  const char* caption;
  Item state;
  void (TFormDane::*handler)();
};

constexpr MenuRow kSeparator{"", "", Item::Separator, nullptr};

// "PopupMenuWybor", in the order of the sketch's menu.
const MenuRow kSelectionMenu[] = {
    {"Zerowanie", "Usuń odczyty", Item::Hidden, nullptr},
    kSeparator,
    {"Nastepny", "Następny schemat", Item::Hidden, nullptr},
    {"CofnijKrok", "Cofnij", Item::Hidden, nullptr},
    kSeparator,
    {"OknoWybor", "&Wybór oknem", Item::RadioChecked, nullptr},
    {"OdcinekWybor", "&Odcinkiem", Item::Radio, nullptr},
    {"LamanaWybor", "&Linią łamaną", Item::Radio, nullptr},
    {"LukWybor", "Ł&ukiem", Item::Radio, nullptr},
    {"WielokatWybor", "Wielo&kątem", Item::Radio, nullptr},
    {"PlaszczWybor", "Płaszczyzną", Item::Radio, nullptr},
    kSeparator,
    {"OdchylkaWybor", "O&dchyłka..", Item::Plain, nullptr},
    kSeparator,
    {"SiatkaWybor", "Siatka", Item::Check, nullptr},
    {"BelkiCiagle", "Ciągle", Item::Check, nullptr},
    {"UstalPodzial", "Podział..", Item::Plain, nullptr},
    {"UstalPrzekroj", "Przekrój..", Item::Plain, nullptr},
    {"UsunOstPret", "Usuń ostatni pręt", Item::Plain, nullptr},
    {"UsunOstOdcinek", "Usuń ost. odcinek", Item::Plain, nullptr},
    kSeparator,
    {"ZakonczWybor", "Zakończ", Item::Plain, nullptr},
};

// Menus whose items the tables of the other command families fill.
constexpr const char* kOtherMenus[] = {
    "PopupMenuPrety",   "PopupMenuMat",    "PopupMenuWezly",    "PopupMenuPodpory", "PopupMenuPrz",
    "PopupMenuProsta",  "PopupMenuPrzeg",  "PopupMenuObc",      "PopupMenuSilyL",   "PopupMenuSilyS",
    "PopupMenuStareObc", "PopupMenuObrot", "PopupMenuTermika",  "PopupMenuSkurcz",  "PopupMenuMont",
    "PopupMenuPrzem",   "PopupMenuPodpObc", "PopupMenuWiezy",   "PopupMenuGrunt",   "PopupMenuGr",
    "PopupMenuWyniki",  "PopupMenuMasy",   "PopupMenuZosUs",    "PopupMenuWymiar",  "PopupMenuRuchome"};

// The window owns the menu, and the menu owns its actions and the radio group, so the caller must
// not delete the result. Rows become actions in table order.
QMenu* buildMenu(TFormDane* window, const char* name, std::span<const MenuRow> rows) {
  auto* menu = new QMenu(window);
  menu->setObjectName(name);
  QActionGroup* radio = nullptr;
  for (const MenuRow& row : rows) {
    if (row.state == Item::Separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(row.caption));
    action->setObjectName(row.name);
    // Plain and Hidden rows are the two action states that cannot be checked. "OknoWybor"
    // (RadioChecked) thus comes out checkable, checked, visible and grouped, while "SiatkaWybor"
    // (Check) comes out checkable, unchecked and outside the group.
    action->setCheckable(row.state != Item::Plain && row.state != Item::Hidden);
    action->setChecked(row.state == Item::Checked || row.state == Item::RadioChecked);
    action->setVisible(row.state != Item::Hidden);
    if (row.state == Item::Radio || row.state == Item::RadioChecked) {
      // One group serves the whole menu and is made at its first radio row. An action group is
      // exclusive by default, so checking "OdcinekWybor" unchecks "OknoWybor", and separators do
      // not split the choice.
      if (!radio) radio = new QActionGroup(menu);
      radio->addAction(action);
    }
    if (row.handler)
      QObject::connect(action, &QAction::triggered, window, [window, h = row.handler] { (window->*h)(); });
  }
  return menu;
}

}  // namespace

// Only creates and parents the widgets; the main geometry comes from FormResize. The two group
// boxes are children of PanelMenu, while UpDownPrz and LabelPrz hang on the central widget so that
// they can lie over the sketch.
void TFormDane::buildLayout() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  PanelMenu = new QFrame(central);
  PanelMenu->setObjectName("PanelMenu");
  PanelSzkic = new QFrame(central);
  PanelSzkic->setObjectName("PanelSzkic");
  PanelSzkic->setFrameShadow(QFrame::Sunken);
  PaintBoxSzkic = new SketchBox(PanelSzkic);
  PaintBoxSzkic->beforePaint = [this] {
    // A cancelled start closes the window at its first paint.
    if (!state.StartCancelled) return false;
    // The close is queued so that the window is not closed from inside its own paint. Setting
    // closed_ keeps further paints from queueing a second close, and makes closeEvent skip the
    // question and the saving for a start that was given up.
    if (!closed_) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    closed_ = true;
    return true;
  };
  GroupBoxGlowne = new QGroupBox(PanelMenu);
  GroupBoxGlowne->setObjectName("GroupBoxGlowne");
  GroupBoxOFP = new QGroupBox(PanelMenu);
  GroupBoxOFP->setObjectName("GroupBoxOFP");
  // Beside the menu panel, over the sketch's edge: the column of buttons has
  // no free row for them.
  UpDownPrz = new UpDown(central);
  UpDownPrz->setObjectName("UpDownPrz");
  UpDownPrz->setHorizontal();
  UpDownPrz->setClickHandler([this](UpDownButton b) { general_->UpDownPrzClick(b); });
  UpDownPrz->hide();
  LabelPrz = new QLabel(central);
  LabelPrz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelPrz->setObjectName("LabelPrz");
  LabelPrz->hide();
}

// The order matters: buildWindowMenus has to run before the popupMenu calls, because those look
// the menus up by object name and give null for a menu that does not exist yet.
void TFormDane::buildMenus() {
  PopupMenuWybor = buildMenu(this, "PopupMenuWybor", kSelectionMenu);
  buildWindowMenus(*this);
  PopupMenuOsie = popupMenu("PopupMenuOsie");
  PopupMenuZoom = popupMenu("PopupMenuZoom");
  PopupMenuOgolne = popupMenu("PopupMenuOgolne");
  PopupMenuPokaz = popupMenu("PopupMenuPokaz");
  PopupMenuFragment = popupMenu("PopupMenuFragment");
  MenuPokaz = PopupMenuPokaz;
  // Names that buildWindowMenus does not cover get an empty menu, so that a lookup by name finds
  // something to fill. The isWindowMenu test avoids a second menu under the same name.
  for (const char* name : kOtherMenus)
    if (!isWindowMenu(name)) (new QMenu(this))->setObjectName(name);
  PaintBoxSzkic->setContextMenuPolicy(Qt::CustomContextMenu);
  // popup() also emits aboutToShow, so a right click runs PopupMenuWyborPopup twice. It therefore
  // has to give the same result when repeated.
  connect(PaintBoxSzkic, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
    general_->PopupMenuWyborPopup();
    PopupMenuWybor->popup(PaintBoxSzkic->mapToGlobal(p));
  });
  connect(PopupMenuWybor, &QMenu::aboutToShow, this, [this] { general_->PopupMenuWyborPopup(); });
  connect(SpeedButtonZamknij, &QToolButton::clicked, this, [this] { SpeedButtonZamknijClick(); });
  general_ = new GeneralCommands(*this, settings_, ui_);
  // The arrows show the scheme's own number: a step off it goes to the next
  // or previous scheme, and the number shown follows where that led.
  connect(UpDownNrObc, &QSpinBox::valueChanged, this, [this](int value) {
    // The box is a pair of arrows rather than a number entry. With scheme 3 current, a change to 4
    // or to 7 both give one step of +1. If the command stays on scheme 3, the box is set back to
    // 3, and the blocker keeps that from coming back here as a new step.
    const std::int32_t shown = state.data.CurrentScheme;
    if (value == shown) return;
    general_->UpDownNrObcClick(value > shown ? 1 : -1);
    const QSignalBlocker still(UpDownNrObc);
    UpDownNrObc->setValue(state.data.CurrentScheme);
  });
}

// Searches all descendants of the window and returns null when no menu has that name.
QMenu* TFormDane::popupMenu(const char* objectName) const { return findChild<QMenu*>(objectName); }

// The loop gives every main button the common look first; the special cases follow it, because the
// loop would otherwise turn their colours back to blue.
void TFormDane::styleSideButtons() {
  for (MainButton b : allMainButtons()) {
    QToolButton* button = mainButton(b);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setUnderline(true);
    button->setFont(font);
    button->setAutoRaise(true);
    setCaptionColour(button, clBlue);
  }
  QToolButton* menu = mainButton(MainButton::Menu);
  QFont bold = menu->font();
  bold.setBold(true);
  bold.setUnderline(false);
  menu->setFont(bold);
  setCaptionColour(menu, clRed);
  menu->setToolTip(QString::fromUtf8("Pełny zakres opcji"));
  // The buttons whose family unit sets no hint of its own.
  const std::pair<MainButton, const char*> hints[] = {
      {MainButton::General, "Słowny opis modelu, statystyka"},
      {MainButton::Nodes, "Modyfikacja położenia węzłów"},
      {MainButton::Elements, "Zadawanie i modyfikacja elementów"},
      {MainButton::Material, "Dane materiałowe"},
      {MainButton::Section, "Opis i modyfikacja przekrojów"},
      {MainButton::Hinges, "Opis i modyfikacja przegubów"},
      {MainButton::Supports, "Opis i modyfikacja podparcia"},
      {MainButton::Subsoil, "Opis podłoża sprężystego"},
      {MainButton::Constraints, "Opis i modyfikacja zaawansowanych warunków brzegowych"},
      {MainButton::Show, "Suflera i różne wielkości modelu"},
      {MainButton::Recover, "Odzyskanie modelu po błędzie"},
      {MainButton::Axes, "Zmiana punktu patrzenia"},
      {MainButton::Fragment, "Wybór fragmentu modelu"},
      {MainButton::Zoom, "Powiększanie modelu"},
  };
  for (const auto& [b, hint] : hints) mainButton(b)->setToolTip(QString::fromUtf8(hint));
  setCaptionColour(mainButton(MainButton::Recover), clPurple);
  setCaptionColour(mainButton(MainButton::Draw), clGreen);
}

// Lays out from the window's own width and height. It can be called again at any time, since each
// position is computed afresh; FormActivate calls it once before a resize event is needed.
void TFormDane::FormResize() {
  QWidget* central = centralWidget();
  const int w = width(), h = height();
  const int statusHeight = StatusBar1 ? StatusBar1->sizeHint().height() : 20;
  // At a width of 1024 the button column starts at 905 and the sketch is 895 wide, which leaves a
  // gap of 10 between them.
  PanelMenu->setGeometry(w - kButtonColumnWidth, 0, kButtonColumnWidth, std::max(central->height(), h - statusHeight));
  PanelSzkic->setGeometry(0, 0, w - kButtonColumnWidth - 10, std::max(1, h - statusHeight - 30));
  PaintBoxSzkic->setGeometry(0, 0, PanelSzkic->width(), PanelSzkic->height());
  // The drawing scale and the place of dialogs are derived from this area, so it has to follow the
  // panel's size exactly.
  view.area.width = PanelSzkic->width();
  view.area.height = PanelSzkic->height();
  QToolButton* first = mainButton(MainButton::General);
  QToolButton* last = mainButton(MainButton::Masses);
  GroupBoxGlowne->setGeometry(0, first->y() - 2, kButtonColumnWidth, last->y() + last->height() - first->y() + 4);
  // The view buttons stand in their group box a gap below "Rysuj", and
  // "Zamknij" below the box, so no button of the column lies on another.
  QToolButton* draw = mainButton(MainButton::Draw);
  // With "Rysuj" at 500 and all buttons 22 high, the box starts at 544, the three buttons stand at
  // 546, 570 and 594, the box ends at 620 and "Zamknij" goes to 650.
  const int viewTop = draw->y() + 2 * draw->height();
  int top = viewTop + 2;
  for (MainButton b : {MainButton::Axes, MainButton::Fragment, MainButton::Zoom}) {
    QToolButton* button = mainButton(b);
    button->move(button->x(), top);
    top += button->height() + 2;
  }
  GroupBoxOFP->setGeometry(0, viewTop, kButtonColumnWidth, top - viewTop + 2);
  // The boxes go to the back so that they frame the buttons instead of covering them.
  GroupBoxGlowne->lower();
  GroupBoxOFP->lower();
  SpeedButtonZamknij->move(SpeedButtonZamknij->x(), GroupBoxOFP->y() + GroupBoxOFP->height() + 30);
  // The column stands at fixed places from the top, so the window is never
  // made lower than its last button and the status bar below it, nor
  // narrower than the status bar's panels.
  constexpr int kColumnMargin = 4, kSmallestSketchWidth = 400;
  const int statusWidth = StatusBar1 ? StatusBar1->sizeHint().width() : 0;
  // Setting a minimum may itself cause a resize and bring control back here. None of the terms is
  // taken from the window's present width or height, so the second pass finds the same minimum and
  // the process settles.
  setMinimumSize(std::max(kButtonColumnWidth + 10 + kSmallestSketchWidth, statusWidth),
                 SpeedButtonZamknij->y() + SpeedButtonZamknij->height() + kColumnMargin + statusHeight);
  constexpr int kBrowserWidth = 32, kBrowserHeight = 16, kLabelWidth = 140;
  // Read from PanelMenu after it was placed above, so the arrows keep to its left edge. At a width
  // of 1024 they start at 871 and the label at 729.
  const int browserLeft = PanelMenu->x() - kBrowserWidth - 2;
  UpDownPrz->setGeometry(browserLeft, GroupBoxOFP->y() - kBrowserHeight, kBrowserWidth, kBrowserHeight);
  LabelPrz->setGeometry(browserLeft - kLabelWidth - 2, GroupBoxOFP->y() - 16, kLabelWidth, 16);
  UpDownPrz->raise();
  LabelPrz->raise();
}

// Before FormActivate sets activated_ there may be no loaded model to draw, so an early resize
// only moves the controls.
void TFormDane::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
  if (activated_) RedrawModel();
}

// Steps that can change the model or report on its files run before painting, and only when the
// target is the screen. A new step that edits the store belongs there too, not inside the render
// callback.
void TFormDane::RedrawModel() {
  ++state.windowPick.redrawCount;
  // The legend belongs to the picture it was shown for.
  if (auto* legend = findChild<QFrame*>("PanelLegenda")) legend->hide();
  // The timed copy is a side effect of a redraw and is taken before painting.
  if (state.output.target == OutputTarget::Screen) {
    const AutoPackRequest request{PanelObc->isVisibleTo(this), store.modelChanged(), autoPackExcludedExt_};
    const AutoPackGeometry geometry = autoPackGeometryOf(store);
    // Recovery becomes available only when a copy was really made, and not while the loads panel
    // is open. A failed copy is passed over so that it does not stop the redraw.
    if (auto copied = SaveAutoPack(state.backup, store.job, request, *state.backupClock, &geometry); copied && *copied)
      mainButton(MainButton::Recover)->setEnabled(!PanelObc->isVisibleTo(this));
  }
  state.output.loadsPanelShown = PanelObc->isVisibleTo(this);
  // Hinges too far in for their bars are cleared before the picture is
  // painted, so no paint, picture or printout changes the model.
  if (state.output.target == OutputTarget::Screen)
    removeHingesInShortBars(state, ui_, PaintBoxSzkic->width(), PaintBoxSzkic->height());
  if (state.output.target == OutputTarget::Screen)
    removeEndZonesInShortBars(state, ui_, PaintBoxSzkic->width(), PaintBoxSzkic->height());
  if (state.output.target == OutputTarget::Screen) reportUnreadableSectionFiles(state, ui_);
  RedrawOutcome outcome;
  PaintBoxSzkic->render([&](QImage& image) {
    ImageCanvas canvas(image);
    DrawContext c = makeDrawContext(canvas, state, &settings_, image.width(), image.height());
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function that paints. The outcome is read right after render,
    // so render has to run the callback before it returns.
    outcome = tarvo::RedrawModel(c);
  });
  if (outcome.showCounts) ShowModelCounts();
  PaintBoxSzkic->setCursor(outcome.crossCursor ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Runs just the given layer, without the timed copy, the clearing of short bars, the counts or the
// cursor change of RedrawModel. The parameter is a plain function pointer, so a lambda with
// captures does not fit.
void TFormDane::drawOver(void (*layer)(DrawContext&)) {
  PaintBoxSzkic->render([&](QImage& image) {
    ImageCanvas canvas(image);
    DrawContext c = makeDrawContext(canvas, state, &settings_, image.width(), image.height());
    layer(c);
  });
}

void TFormDane::keyPressEvent(QKeyEvent* event) {
  // The modifiers are compared for equality, so Ctrl+Shift+S is not taken here and goes on to the
  // base class.
  if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
    general_->ZapiszJakoClick();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    closeOnRequest();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TFormDane::wheelEvent(QWheelEvent* event) {
  // Only the direction counts: a delta of 120 and one of 480 are both a single zoom step.
  const int steps = event->angleDelta().y() > 0 ? 1 : -1;
  const bool ctrlAlone = event->modifiers() == Qt::ControlModifier;
  general_->wheelZoom(steps, event->position().toPoint(), ctrlAlone);
  event->accept();
}

}  // namespace tarvo
