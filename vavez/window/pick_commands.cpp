// The spine of every picking command in the main window: the end of a pick
// step and "Zakończ" hand over to the dispatcher, which reaches the window
// through WindowPickControls; the slots of the pick routines that already
// exist in the window and the model store.

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include "vavez/core/element_hiding.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/pick_commands.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

class WindowPickControls : public PickWindow {
 public:
  // The window and the user interface outlive the controls.
  WindowPickControls(TFormDane& w, UserInterface& ui) : w_(w), ui_(ui) {}

  void setDefaultCursor() override { w_.PaintBoxSzkic->setCursor(Qt::ArrowCursor); }
  // "Zostaw / Usuń" opens where the mouse ended the pick.
  void openFragmentPopup() override {
    const ScreenPoint m = w_.state.pickData.MousePoint;
    const QPoint at = w_.PaintBoxSzkic->mapToGlobal(QPoint(m.x, m.y));
    w_.state.fragment.PopupPoint = {at.x(), at.y()};
    w_.popupMenu("PopupMenuZosUs")->popup(at);
  }
  void zoomToRectangle() override { w_.general().zoomToRectangle(); }
  void redraw() override { w_.RedrawModel(); }
  void markDataButtons() override { w_.MarkDataButtons(); }
  void enableMainButtons(bool enabled) override { w_.EnableMainButtons(enabled, enabled); }
  void showPrompterTopic(std::string_view topic) override {
    w_.showPrompterTopic(PrompterMode::Automatic, topic);
  }
  void resetPickMenu() override {
    w_.menuItem(MenuItem::ZakonczWybor)->setVisible(false);
    w_.menuItem(MenuItem::OknoWybor)->setText(QString::fromUtf8("Wybór oknem"));
    w_.SetPickMenuItems(false);
    for (MenuItem icons : {MenuItem::IkonyWezlow, MenuItem::PokazIkonyWezlow})
      if (QAction* item = w_.menuItem(icons)) item->setChecked(false);
    w_.menuItem(MenuItem::CofnijKrok)->setVisible(false);
  }
  void projectAndCentre(bool computeExtents) override {
    const ViewTables tables = tablesOf(w_.store);
    if (computeExtents) ComputeModelExtents(w_.view, tables, w_.store.header);
    // The underlay is projected with the model, so its lines stay on the
    // model's coordinates and "Cały zarys CAD" keeps the view fitted to it.
    const EditorState& s = w_.state;
    const UnderlayOptions underlay{s.display.PokazCAD, s.display.CalyCAD};
    ProjectModel(w_.view, tables, w_.store.header, s.data.CadUnderlay, underlay);
    CentreView(w_.view, tables, viewMatrixOf(w_.store.header), s.data.CadUnderlay, underlay, ui_,
               w_.view.area.width / 2, w_.view.area.height / 2, w_.view.ViewCentre.u, w_.view.ViewCentre.v);
  }
  void showPickListPanel() override { w_.Panel1->show(); }
  void resetViewControls() override {
    w_.menuItem(MenuItem::SiatkaWybor)->setChecked(false);
    w_.mainButton(MainButton::Zoom)->setEnabled(true);
    w_.mainButton(MainButton::Menu)->setEnabled(true);
  }
  void hideSectionPanel() override {
    if (auto* preview = w_.findChild<QFrame*>("PanelPrz")) preview->hide();
  }
  bool loadsPanelShown() const override { return w_.PanelObc->isVisibleTo(&w_); }
  void enableSchemeUpDown() override { w_.UpDownNrObc->setEnabled(true); }
  // The polyline tool disables the button for its pick; the next command
  // finds it working again.
  void hideFinishButton() override {
    w_.SpeedButtonZakoncz->hide();
    w_.SpeedButtonZakoncz->setEnabled(true);
  }
  void startPickControls(SelectionTool tool) override {
    w_.menuItem(kSelectionToolItems[static_cast<int>(tool) - 1])->setChecked(true);
    w_.menuItem(MenuItem::ZakonczWybor)->setVisible(true);
    w_.SpeedButtonZakoncz->show();
    w_.RedrawModel();
  }
  void uncheckShowSection() override {
    if (QAction* item = w_.menuItem(MenuItem::PokazPrz)) item->setChecked(false);
  }

 private:
  TFormDane& w_;
  UserInterface& ui_;
};

namespace {

// Double-clicks on the main panels end the pick.
class PanelDoubleClick : public QObject {
 public:
  PanelDoubleClick(QObject* parent, std::function<void()> onDoubleClick)
      : QObject(parent), onDoubleClick_(std::move(onDoubleClick)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) onDoubleClick_();
    return false;
  }

 private:
  std::function<void()> onDoubleClick_;
};

}  // namespace

std::unique_ptr<QObject> makeSketchMouseFilter(TFormDane& w);

void TFormDane::connectPickCommands() {
  sketchMouse_ = makeSketchMouseFilter(*this);
  PaintBoxSzkic->installEventFilter(sketchMouse_.get());
  PaintBoxSzkic->setMouseTracking(true);
  // The selection menu opens at the right-button press of a pick, not by itself.
  PaintBoxSzkic->setContextMenuPolicy(Qt::PreventContextMenu);
  PaintBoxSzkic->marks = [this](QPainter& painter) { drawTransientMarks(painter); };
  pickControls_ = std::make_unique<WindowPickControls>(*this, ui_);
  connect(SpeedButtonZakoncz, &QToolButton::clicked, this, [this] { ZakonczWyborClick(); });
  connect(menuItem(MenuItem::ZakonczWybor), &QAction::triggered, this, [this] { ZakonczWyborClick(); });
  auto* doubleClick = new PanelDoubleClick(this, [this] { ZakonczWyborClick(); });
  for (QWidget* panel : std::initializer_list<QWidget*>{PanelMenu, GroupBoxGlowne, PanelObc})
    panel->installEventFilter(doubleClick);
}

void registerPickReadouts(EditorState& state, std::function<TFormDane*()> window) {
  state.selectionServices.AddDistanceReadout = [window] { window()->AddDistanceReadout(); };
  // The element descriptions are drawn by the redraw while their flag is on.
  state.selectionServices.DrawBarInfoList = [window] { window()->RedrawModel(); };
}

void registerElementHiding(EditorState& state, std::function<TFormDane*()> window) {
  EditorState* s = &state;
  state.geometryServices.HidePickedElements = [s, window] {
    if (s->selectionServices.ApplySelectionTool) s->selectionServices.ApplySelectionTool();
    (void)tarvo::HidePickedElements(s->store, s->pick.PickedItems);
    window()->ZakonczWyborClick();
  };
  state.geometryServices.UnhidePickedElements = [s, window] {
    if (s->selectionServices.ApplySelectionTool) s->selectionServices.ApplySelectionTool();
    tarvo::UnhidePickedElements(s->store, s->pick.PickedItems);
    window()->RedrawModel();
  };
}

void TFormDane::PickFinished() { tarvo::PickFinished(state, *pickControls_, ui_); }

void TFormDane::ZakonczWyborClick() {
  state.windowPick.DistanceReadouts.clear();
  tarvo::ZakonczWybor(state, *pickControls_, ui_);
}

void TFormDane::startPick(const PickStart& start) { StartPick(state, *pickControls_, start); }

}  // namespace tarvo
