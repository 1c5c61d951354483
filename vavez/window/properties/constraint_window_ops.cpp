/*
 * Connects the constraint routines to the main window and publishes them as services of the editor
 * state. registerConstraintServices() fills the service slots with closures; when one is called it
 * looks up the current window, builds a ConstraintWindowOps and a ConstraintContext on the stack
 * and passes them to the routine. The routine reaches menus, picking, redrawing and the two modal
 * dialogs through that adapter, which lives only for the one call. Without a window the routine
 * does not run.
 */
#include "vavez/window/properties/constraint_window_ops.h"

#include <QAction>
#include <array>

#include "vavez/properties/constraints.h"
#include "vavez/window/properties/constraint_dialogs.h"
#include "vavez/window/properties/hinge_dialogs.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/property_window_ops.h"

namespace tarvo {

namespace {

// The menu rows of the items, by ConstraintItem.
constexpr std::array<const char*, kConstraintItemCount> kItemNames{
    "PokazWiezy",   "UsunWszystkieSt", "UsunWybraneSt",   "OdczytStopni",    "ListaStopni",
    "PokazZalezne", "UsunWezlyZalAll", "UsunWezlyZalWyb", "OdczytWezlowZal", "ListaWezlowZal"};

// Several overrides just forward to the inherited window operations. The MainWindowOps:: qualifier
// is essential there: an unqualified call would resolve to the override itself and recurse without
// end.
class ConstraintWindowOps : public PropertyWindowOps, public ConstraintWindow {
 public:
  ConstraintWindowOps(TFormDane& window, Settings& settings, UserInterface& ui)
      : PropertyWindowOps(window, settings), ui_(ui) {}

  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  // The enum value is the index into kItemNames, so the table must follow the order of
  // ConstraintItem.
  void setItemVisible(ConstraintItem item, bool visible) override {
    setMenuItemVisible(kItemNames[static_cast<std::size_t>(item)], visible);
  }
  void showConstraintChecks() override {
    const DisplayOptions& d = w_.state.display;
    if (QAction* a = w_.menuItem(MenuItem::PokazWiezy)) a->setChecked(d.PokazWiezy);
    // Two menu items mirror the same WezZalpokaz flag and have to be updated together. An item
    // without an action is skipped.
    for (MenuItem item : {MenuItem::PokazZalezne, MenuItem::WezZalpokaz})
      if (QAction* a = w_.menuItem(item)) a->setChecked(d.WezZalpokaz);
  }
  void setConstraintsButtonPurple(bool purple) override { markButton(MainButton::Constraints, purple); }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void offerPlaneTool() override { setMenuItemVisible("PlaszczWybor", true); }
  void drawNodePickMarks() override { MainWindowOps::drawNodePickMarks(); }
  void redraw() override { MainWindowOps::redraw(); }

  // Every way of closing other than "OK" yields nullopt, which keeps a cancelled dialog distinct
  // from an answer with all flags zero.
  std::optional<ComponentFlags> EditRemovedDofs(ModelKind kind, const ComponentFlags& shown) override {
    TFormOpisSym form(materialDialogContext(), kind, shown);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  // Borrows the hinge dialog to choose components: the flags travel in as the releases of a hinge
  // type and come back the same way.
  std::optional<ComponentFlags> EditCommonComponents(ModelKind kind, const ComponentFlags& shown) override {
    HingeDialogRequest request;
    request.use = ReleaseDialogUse::DependentNodes;
    // A non-zero tag makes "OK" close at once, without the questions about a gap or a rigid
    // connection, which concern hinges.
    request.tag = 1;
    request.caption = "Węzły zależne";
    request.kind = kind;
    request.maxHidden = true;
    request.globalCaptions = true;
    for (std::size_t i = 0; i < 6; ++i) request.type.releases[i] = shown[i];
    TFormOpisPrg form(materialDialogContext(), request, ui_);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    const THingeTypeRec answer = form.answer();
    // Only the releases are taken over, reduced to 0 or 1; the distance and stiffness in the
    // answer are ignored.
    ComponentFlags common{};
    for (std::size_t i = 0; i < 6; ++i) common[i] = answer.releases[i] ? 1 : 0;
    return common;
  }

 private:
  UserInterface& ui_;
};

}  // namespace

// `state`, `settings` and `ui` are captured by reference and must outlive the registered services;
// the `window` function is copied into them.
void registerConstraintServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                UserInterface& ui) {
  // The window is asked for on each call instead of being kept, so a service can be registered
  // before a window exists and follows a change of window.
  const auto run = [&state, window, &settings, &ui](const std::function<void(ConstraintContext&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    ConstraintWindowOps ops(*w, settings, ui);
    ConstraintContext c{state, ops, ui, settings};
    routine(c);
  };
  // Adapts a plain routine to a service without arguments.
  const auto slot = [run](void (*routine)(ConstraintContext&)) {
    return [run, routine] { run([routine](ConstraintContext& c) { routine(c); }); };
  };
  // Adapts a routine with a bool to a service with an int mode. With onMode 1, mode 1 passes true
  // and any other value, such as 0 or 2, passes false.
  const auto withMode = [run](void (*routine)(ConstraintContext&, bool), int onMode) {
    return [run, routine, onMode](int mode) {
      run([routine, on = mode == onMode](ConstraintContext& c) { routine(c, on); });
    };
  };
  PropertyServices& p = state.propertyServices;
  p.BuildConstraintsMenu = slot(BuildConstraintsMenu);
  p.StartSymmetry = slot(StartSymmetry);
  p.DefineRemovedDofs = slot(DefineRemovedDofs);
  p.DeleteRemovedDofs = withMode(DeleteRemovedDofs, 1);
  p.StartRemovedDofsReadout = withMode(StartRemovedDofsReadout, 1);
  p.DefineDependentNodes = slot(DefineDependentNodes);
  p.DeleteDependentNodes = withMode(DeleteDependentNodes, 1);
  p.StartDependentNodesReadout = withMode(StartDependentNodesReadout, 1);
  // The result of the load is deliberately dropped here, as in the next service.
  p.LoadRemovedDofs = [run] { run([](ConstraintContext& c) { (void)LoadRemovedDofs(c); }); };
  p.LoadDependentNodes = [run] { run([](ConstraintContext& c) { (void)LoadDependentNodes(c); }); };
  p.FinishConstraintsPick = slot(FinishConstraintsPick);
  p.ApplySymmetryConstraints = slot(ApplySymmetryConstraints);
  p.DeleteRemovedDofsOfPicked = slot(DeleteRemovedDofsOfPicked);
  p.FinishDependentNodesPick = slot(FinishDependentNodesPick);
  p.DeleteDependentNodesOfPicked = slot(DeleteDependentNodesOfPicked);
  p.UpdateConstraintsButtonColour = slot(UpdateConstraintsButtonColour);
  // The status starts as ok, so a flush without a window reports success. Capturing `st` by
  // reference works because run() calls the routine before it returns.
  p.FlushStructureLists = [run]() -> Status {
    Status st = Status::ok();
    run([&st](ConstraintContext& c) { st = FlushStructureLists(c); });
    return st;
  };
  // Both layers are drawn by the redraw while their checks are on.
  const auto repaint = [window] {
    if (TFormDane* w = window()) w->RedrawModel();
  };
  p.DrawSymmetryConstraints = repaint;
  p.DrawDependentNodes = repaint;
}

}  // namespace tarvo
