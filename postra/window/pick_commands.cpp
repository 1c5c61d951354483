/*
 * Passes mouse, wheel and key events to the results core and shows in the window what the core
 * answers. One event filter, installed on four widgets by the constructor, sorts the events to the
 * handlers. Press and release give a MouseOutcome to show(), which opens popups, updates the side
 * panel and redraws. The popup menus built here act on the same ResultsState as the mouse
 * handlers, so the selection menu is set from that state each time it opens.
 */
#include "postra/window/pick_commands.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QKeyEvent>
#include <QWheelEvent>

#include "common/picture/view_zoom.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/picture/pick_overlay.h"
#include "postra/window/panel_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/results_window.h"
#include "postra/window/show_dialogs.h"

namespace tarvo {

namespace {

// The name is the key by which PopupMenuWyborPopup() finds the action again; the caption is UTF-8,
// with "&" before the shortcut letter.
struct ToolItem {
  const char* name;
  const char* caption;
  SelectionTool tool;
};

// The order is shared with the array of visibility flags in PopupMenuWyborPopup(), which is
// matched by index. A tool added or moved here needs the same change there.
constexpr ToolItem kToolItems[] = {
    {"WyborOknem", "&Wybór oknem", SelectionTool::Window}, {"Odcinkiem", "&Odcinkiem", SelectionTool::Segment},
    {"LiniaLamana", "&Linią łamaną", SelectionTool::Polyline}, {"Lukiem", "Ł&ukiem", SelectionTool::Arc},
    {"Wielokatem", "Wielo&kątem", SelectionTool::Polygon}, {"Plaszczyzna", "Płaszczyną", SelectionTool::Plane},
};

QAction* addItem(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  return a;
}

}  // namespace

PickCommands::PickCommands(ResultsWindow& form, ResultsState& state, ResultsContext& context)
    : QObject(&form.widget()), form_(form), state_(state), context_(context) {
  buildSelectionMenu();
  PopupMenuZosUs = new QMenu(&form.widget());
  PopupMenuZosUs->setObjectName("PopupMenuZosUs");
  QActionGroup* keep = new QActionGroup(PopupMenuZosUs);
  // The check mark starts from keepFragment and is then moved by the exclusive group. The handler
  // hangs on triggered, which setChecked() does not emit, so building the menu applies nothing.
  for (auto [name, caption, keeps] : {std::tuple{"Zostaw", "Zostaw", true}, {"Usun", "Usuń", false}}) {
    QAction* a = addItem(PopupMenuZosUs, name, caption);
    a->setCheckable(true);
    a->setChecked(keeps == state_.pick.keepFragment);
    keep->addAction(a);
    connect(a, &QAction::triggered, this, [this, keeps = keeps] {
      applyFragmentChoice(state_, context_, keeps);
      if (fragmentApplied) fragmentApplied();
      showZoom();
      repaint();
    });
  }
  PopupMenuSciany = new QMenu(&form.widget());
  PopupMenuSciany->setObjectName("PopupMenuSciany");
  connect(addItem(PopupMenuSciany, "DodajDoOstatniego", "Dodaj do ostatniego"), &QAction::triggered, this, [this] {
    continueLastWall(state_);
    repaint();
  });
  addItem(PopupMenuSciany, "UsunOstatniOdcinek", "Usuń ostatni odcinek");

  // Right clicks are handled as ordinary presses, and show() opens whichever menu the core asks
  // for, so the widget must not open one itself.
  form.PaintBoxSzkic->setContextMenuPolicy(Qt::NoContextMenu);
  // Without tracking Qt sends moves only while a button is held, and the status text and the
  // cursor's marks would not follow a free cursor.
  form.PaintBoxSzkic->setMouseTracking(true);
  form.PaintBoxSzkic->installEventFilter(this);
  form.PanelMenu->installEventFilter(this);
  form.GroupBoxMenu->installEventFilter(this);
  form.widget().installEventFilter(this);
  form.PaintBoxSzkic->setOverlay(
      [this](Canvas& canvas, int width, int height) { drawPickOverlay(state_, canvas, width, height); });
  connect(form.SpeedButtonZakoncz, &QToolButton::clicked, this, [this] { ZakonczWyborClick(); });
}

void PickCommands::buildSelectionMenu() {
  QMenu* menu = form_.PopupMenuWybor;
  connect(addItem(menu, "UsunOdczyty", "Usuń odczyty"), &QAction::triggered, this, [this] {
    state_.later.ReadoutPlaces.clear();
    repaint();
  });
  QActionGroup* tools = new QActionGroup(menu);
  for (const ToolItem& t : kToolItems) {
    QAction* a = addItem(menu, t.name, t.caption);
    a->setCheckable(true);
    a->setChecked(t.tool == SelectionTool::Window);
    tools->addAction(a);
    // The tool is copied into the lambda because the loop variable is gone by the time the item is
    // chosen. Only the polygon tool gets the cross cursor; choosing another one restores the
    // default.
    connect(a, &QAction::triggered, this, [this, tool = t.tool] {
      form_.commands().prompt(selectionPrompterTopic(static_cast<int>(tool)));
      SetSelectionMode(state_, static_cast<int>(tool));
      if (tool == SelectionTool::Polygon) form_.PaintBoxSzkic->setCursor(Qt::CrossCursor);
      else form_.PaintBoxSzkic->unsetCursor();
      repaint();
    });
  }
  menu->addSeparator();
  connect(addItem(menu, "Odchylka", "O&dchyłka.."), &QAction::triggered, this, [this] {
    form_.commands().prompt("Wybór/Odchyłka");
    AskPickTolerance(state_, context_, &form_.widget(), [this](bool on) {
      state_.panel.enableMainButtons(on, on);
      form_.commands().applyPanel();
    });
    // Choosing the item closed the menu, so it is opened again at the cursor's present position.
    form_.PopupMenuWybor->popup(QCursor::pos());
  });
  connect(addItem(menu, "Zakoncz", "&Zakończ"), &QAction::triggered, this, [this] { ZakonczWyborClick(); });
  connect(menu, &QMenu::aboutToShow, this, [this] { PopupMenuWyborPopup(); });
}

// Runs from aboutToShow, before the menu is visible. The names looked up must be exactly those
// given in buildSelectionMenu(), since the found actions are used directly.
void PickCommands::PopupMenuWyborPopup() {
  const PickMenuItems items = SetPickMenuItems(state_);
  QMenu* menu = form_.PopupMenuWybor;
  auto find = [menu](const char* name) { return menu->findChild<QAction*>(name); };
  find("UsunOdczyty")->setVisible(items.removeReadouts);
  const bool shown[] = {items.window, items.segment, items.polyline, items.arc, items.polygon, items.plane};
  for (std::size_t k = 0; k < std::size(kToolItems); ++k) {
    QAction* a = find(kToolItems[k].name);
    a->setVisible(shown[k]);
    a->setChecked(static_cast<int>(kToolItems[k].tool) == state_.later.selectionTool);
  }
  find("Odchylka")->setVisible(items.tolerance);
  find("Zakoncz")->setVisible(items.finish);
}

// For changes to the picture of the model itself; repaintMarks() is enough when only the overlay
// has changed.
void PickCommands::repaint() { form_.PaintBoxSzkic->invalidate(); }

void PickCommands::repaintMarks() { form_.PaintBoxSzkic->update(); }

void PickCommands::showZoom() {
  form_.statusPanels[5]->setText(QString::fromStdString(zoomFactorText(state_.ZoomFactor)));
  form_.SpeedButtonPowieksz->setStyleSheet(state_.ZoomFactor != 1 ? "color: purple" : "color: blue");
}

// The point is in the picture's own coordinates and is mapped to the screen for the menus.
// QMenu::popup() returns at once, so the panel and the picture are refreshed while a menu is still
// open.
void PickCommands::show(const MouseOutcome& outcome, QPoint at) {
  const QPoint global = form_.PaintBoxSzkic->mapToGlobal(at);
  switch (outcome.popup) {
    case PickPopup::None: break;
    case PickPopup::Selection: form_.PopupMenuWybor->popup(global); break;
    case PickPopup::Walls: PopupMenuSciany->popup(global); break;
    case PickPopup::KeepOrRemove: PopupMenuZosUs->popup(global); break;
  }
  if (outcome.dispatched && dimensionDirectionOpen(state_)) form_.commands().PopupMenuWymiar->popup(global);
  if (outcome.modeEnded || outcome.dispatched) form_.commands().applyPanel();
  repaint();
}

void PickCommands::PaintBoxSzkicMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  // Read before the core call, so the zoom display is refreshed even if handling the click
  // switches this mode off.
  const bool clickZoom = state_.picture.zoom.ZoomByClickActive;
  // Every button other than the right one, the middle one included, counts as left.
  const MouseOutcome out = pictureMouseDown(state_, context_, button == Qt::RightButton ? PickButton::Right
                                                                                         : PickButton::Left,
                                            {x, y});
  if (clickZoom) showZoom();
  if (state_.pick.panning) form_.PaintBoxSzkic->setCursor(Qt::OpenHandCursor);
  show(out, {x, y});
}

void PickCommands::PaintBoxSzkicMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
  // Catches a Ctrl release that never reached the event filter, for example because another window
  // had the keyboard focus.
  if (state_.drawing.modes.wheelZoomOutline && !shift.testFlag(Qt::ControlModifier)) endWheelZoom();
  const std::string text = pictureMouseMove(state_, context_, shift.testFlag(Qt::ShiftModifier), {x, y},
                                            form_.PaintBoxSzkic->width(), form_.PaintBoxSzkic->height());
  // An empty text leaves the previous one standing in the status panel.
  if (!text.empty()) form_.statusPanels[4]->setText(QString::fromStdString(text));
  // The cursor's marks are drawn over the kept picture; only a pan moves
  // the model.
  if (state_.pick.panning) repaint();
  else repaintMarks();
}

void PickCommands::PaintBoxSzkicMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  const MouseOutcome out = pictureMouseUp(state_, context_, {x, y});
  // Also takes away the open hand set by a press that began a pan; an active polygon pick gets its
  // cross back.
  if (state_.later.selectionTool == static_cast<int>(SelectionTool::Polygon) && state_.later.PickActive)
    form_.PaintBoxSzkic->setCursor(Qt::CrossCursor);
  else
    form_.PaintBoxSzkic->unsetCursor();
  show(out, {x, y});
}

// The comparison is exact: Ctrl alone gives CtrlAlone, while Ctrl with Shift gives Other.
void PickCommands::FormMouseWheel(Qt::KeyboardModifiers keys, QPoint at, int delta) {
  wheelZoom(state_, context_.ui, {at.x(), at.y()}, delta,
            keys == Qt::ControlModifier ? WheelKeys::CtrlAlone : WheelKeys::Other);
  showZoom();
  repaint();
}

void PickCommands::endWheelZoom() {
  endWheelZoomOutline(state_);
  repaint();
}

void PickCommands::startPick(PendingAction action, PickTarget target, std::string_view prompt) {
  // The qualifier is needed, as the plain name would find this member instead of the core
  // function.
  tarvo::startPick(state_, context_, action, target, prompt);
  form_.commands().applyPanel();
  repaint();
}

// Finishes the action without a mouse event. It fills a MouseOutcome by hand so that show() does
// the same follow-up as after a click; dispatched is set, so the panel is always updated. A popup
// opens at the stored MenuPoint.
void PickCommands::ZakonczDzialania() {
  MouseOutcome out;
  out.dispatch = tarvo::ZakonczDzialania(state_, context_);
  out.dispatched = true;
  out.modeEnded = out.dispatch.modeEnded;
  if (out.dispatch.keepOrRemoveMenu) out.popup = PickPopup::KeepOrRemove;
  const ScreenPoint at = state_.pick.MenuPoint;
  show(out, {at.x, at.y});
}

// Shared by the finish button, the menu item "Zakoncz" and a double click on the side panel or its
// group box.
void PickCommands::ZakonczWyborClick() {
  tarvo::ZakonczWyborClick(state_, context_);
  form_.commands().applyPanel();
  repaint();
}

// Returning true keeps the event from the watched widget; whatever is not handled here goes on to
// the base class.
bool PickCommands::eventFilter(QObject* watched, QEvent* event) {
  // Only a mouse event is read as one: the picture gets paint, resize and
  // key events through the same filter.
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
  if (watched == form_.PaintBoxSzkic && mouse) {
    const auto* m = static_cast<QMouseEvent*>(event);
    const QPoint at = m->position().toPoint();
    if (type == QEvent::MouseButtonPress) PaintBoxSzkicMouseDown(m->button(), m->modifiers(), at.x(), at.y());
    else if (type == QEvent::MouseMove) PaintBoxSzkicMouseMove(m->modifiers(), at.x(), at.y());
    else PaintBoxSzkicMouseUp(m->button(), m->modifiers(), at.x(), at.y());
    return true;
  }
  if ((watched == form_.PanelMenu || watched == form_.GroupBoxMenu) && event->type() == QEvent::MouseButtonDblClick) {
    ZakonczWyborClick();
    return true;
  }
  // Does not return, so the watched widget still receives the key release.
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control &&
      state_.drawing.modes.wheelZoomOutline)
    endWheelZoom();
  if (event->type() == QEvent::Wheel && (watched == form_.PaintBoxSzkic || watched == &form_.widget())) {
    // Qt's mapping keeps the model point under the cursor wherever the
    // picture sits in the window.
    auto* w = static_cast<QWheelEvent*>(event);
    // The wheel may be turned over the form outside the picture, so the point can lie beyond its
    // edges: 10 pixels left of it gives x = -10.
    const QPoint at = form_.PaintBoxSzkic->mapFromGlobal(w->globalPosition().toPoint());
    FormMouseWheel(w->modifiers(), at, w->angleDelta().y());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvo
