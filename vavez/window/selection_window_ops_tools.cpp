#include "vavez/window/selection_window_ops_tools.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QToolButton>
#include <array>

#include "common/ui/one_value_dialog.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/selection/selection_tools.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

constexpr std::array<const char*, 6> kToolItems{"OknoWybor",     "OdcinekWybor", "LamanaWybor",
                                                "LukWybor",      "WielokatWybor", "PlaszczWybor"};

// Runs a selection routine with the window as it is when the routine runs.
void withContext(EditorState& state, const std::function<TFormDane*()>& window, const Settings& settings,
                 UserInterface& ui, const std::function<void(SelectionContext&)>& routine) {
  TFormDane* w = window();
  if (!w) return;
  WindowSelectionOps ops(*w, settings);
  SelectionContext c{state, ops, ui};
  routine(c);
}

}  // namespace

void WindowSelectionOps::checkSelectionTool(int tool) {
  if (tool >= 1 && tool <= 6)
    if (QAction* item = w_.menuItem(kToolItems[static_cast<std::size_t>(tool - 1)])) item->setChecked(true);
}

void WindowSelectionOps::setSelectionToolItemsVisible(bool visible) {
  for (const char* name : kToolItems)
    if (QAction* item = w_.menuItem(name)) item->setVisible(visible);
}

bool WindowSelectionOps::gridChecked() const {
  const QAction* grid = w_.menuItem("SiatkaWybor");
  return grid && grid->isChecked();
}

bool WindowSelectionOps::prompterShown() const {
  const QAction* prompter = w_.menuItem("PokazSuflera");
  return prompter && prompter->isChecked();
}

void WindowSelectionOps::showPrompterTopic(std::string_view topic) {
  w_.showPrompterTopic(PrompterMode::Automatic, topic);
}

void WindowSelectionOps::setSketchCursor(SelectionCursor cursor) {
  const Qt::CursorShape shape = cursor == SelectionCursor::Cross  ? Qt::CrossCursor
                                : cursor == SelectionCursor::Wait ? Qt::WaitCursor
                                                                  : Qt::ArrowCursor;
  w_.PaintBoxSzkic->setCursor(shape);
}

void WindowSelectionOps::setFinishEnabled(bool enabled) { w_.SpeedButtonZakoncz->setEnabled(enabled); }

void WindowSelectionOps::setFinishVisible(bool visible) {
  w_.SpeedButtonZakoncz->setVisible(visible);
  if (QAction* item = w_.menuItem("ZakonczWybor")) item->setVisible(visible);
}

void WindowSelectionOps::SetPickMenuItems(bool shown) { w_.SetPickMenuItems(shown); }

void WindowSelectionOps::EnableMainButtons(bool enabled, bool drawEnabled) { w_.EnableMainButtons(enabled, drawEnabled); }

void WindowSelectionOps::redraw() { w_.RedrawModel(); }

std::optional<std::string> WindowSelectionOps::askOneValue(const OneValueRequest& request) {
  TFormOdchylka form(&settings_, {request.signedValue, request.massUnit}, &w_);
  form.setWindowTitle(QString::fromStdString(request.caption));
  form.Label1->setText(QString::fromStdString(request.label));
  form.EditOdchylka->setText(QString::fromStdString(request.text));
  form.onCancel = [this] { w_.EnableMainButtons(true, true); };
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
  return form.EditOdchylka->text().toStdString();
}

bool WindowSelectionOps::decimalPointChosen() const {
  return readSettingBool(settings_, setup_key::kClose, "Kropka", false);
}

void WindowSelectionOps::checkCoordinateReadoutItem() {
  if (QAction* item = w_.menuItem("PokazWsp")) item->setChecked(true);
}

void registerSelectionTools(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui) {
  auto run = [&state, window, &settings, &ui](std::function<void(SelectionContext&)> routine) {
    withContext(state, window, settings, ui, routine);
  };
  state.services.SetSelectionMode = [run](int tool) { run([tool](SelectionContext& c) { SetSelectionMode(c, tool); }); };
  PickServices& p = state.pickServices;
  p.ApplySelectionTool = [run] { run([](SelectionContext& c) { ApplySelectionTool(c); }); };
  p.AskPickTolerance = [run] { run([](SelectionContext& c) { AskPickTolerance(c); }); };
  p.AddCoordinateReadouts = [run] { run([](SelectionContext& c) { AddCoordinateReadouts(c); }); };
  // The routine reads the rectangle the mouse left, of which the area given
  // is the search square.
  p.PickInWindow = [run](int mode, const ScreenRect&) {
    std::int32_t first = 0;
    run([&first, mode](SelectionContext& c) { first = PickInWindow(c, mode); });
    return first;
  };
  // The underlay point belongs to the polygon tool; it makes no node, so a
  // tool that asks for a node at the underlay gets none.
  p.PickCadUnderlayPoint = [run, &state]() -> std::int32_t {
    if (state.display.tool != SelectionTool::Polygon) return 0;
    const ScreenRect& r = state.view.PickRect;
    run([&r](SelectionContext& c) { (void)PickCadUnderlayPoint(c, r.right, r.bottom); });
    return 0;
  };
}

void connectSelectionMenu(TFormDane& window) {
  EditorState& state = window.state;
  QAction* plane = window.menuItem("PlaszczWybor");
  plane->setEnabled(static_cast<bool>(state.services.SetSelectionMode));
  QObject::connect(plane, &QAction::triggered, &window, [&state] {
    state.display.tool = SelectionTool::Plane;
    if (state.services.SetSelectionMode) state.services.SetSelectionMode(static_cast<int>(SelectionTool::Plane));
  });
  QAction* tolerance = window.menuItem("OdchylkaWybor");
  tolerance->setEnabled(static_cast<bool>(state.pickServices.AskPickTolerance));
  QObject::connect(tolerance, &QAction::triggered, &window, [&state] {
    if (state.pickServices.AskPickTolerance) state.pickServices.AskPickTolerance();
  });
}

}  // namespace tarvo
