/*
 * Connects the menu commands for switched-off, nonlinear and subsoil supports to the main window.
 * Registration fills the service slots of the editor state with closures that share one runner.
 * When a slot is called, the runner asks for the current window, builds a short-lived adapter and
 * context on the stack, and passes the context to the command routine. The routine then works
 * through the adapter, which changes menus, lists and pick marks or shows a modal dialog and
 * returns its answer. The state, settings and user interface are held by reference, so they must
 * outlive the slots.
 */
#include "vavez/window/properties/boundary_window_ops.h"

#include <QAction>
#include <array>
#include <memory>

#include "platform/widgets/form_controls.h"
#include "vavez/properties/nonlinear_supports.h"
#include "vavez/properties/scheme_supports.h"
#include "vavez/properties/subsoil.h"
#include "vavez/window/properties/boundary_dialogs.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/property_window_ops.h"

namespace tarvo {

namespace {

// Indexed by the numeric value of VariableStructureItem, so the order must follow that enum. A
// name too few would still compile and leave a null pointer at the end.
constexpr std::array<const char*, kVariableStructureItemCount> kVariableNames{
    "ElemZbedne", "ElemWroc", "ElemAllObc", "ElemAll", "PodpZbedne", "PodpWroc", "PodpAllObc", "PodpAll", "PodlozeAll"};
// Indexed by SubsoilItem in the same way; both the visible and the checked setter look names up
// here.
constexpr std::array<const char*, kSubsoilItemCount> kSubsoilNames{
    "PokazPodloze", "Winklera",     "ZadajPodloze", "UsunAllPodloze",    "UsunWybPodloze",
    "UsunZbednePodloze", "OdczytPodloza", "ListaPodloza", "ListaMiejscPodloza"};

using Runner = std::function<void(const std::function<void(BoundaryContext&)>&)>;

// Lives for one command only, so nothing stored in it survives to the next one.
class BoundaryWindowOps : public PropertyWindowOps, public BoundaryWindow {
 public:
  BoundaryWindowOps(TFormDane& window, Settings& settings, Runner run)
      : PropertyWindowOps(window, settings), run_(std::move(run)) {}

  // The base class is named explicitly here and in the similar forwards below, because an
  // unqualified call would find this override again and recurse without end.
  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  void setVariableItemVisible(VariableStructureItem item, bool visible) override {
    setMenuItemVisible(kVariableNames[static_cast<std::size_t>(item)], visible);
  }
  void setSubsoilItemVisible(SubsoilItem item, bool visible) override {
    setMenuItemVisible(kSubsoilNames[static_cast<std::size_t>(item)], visible);
  }
  void setSubsoilItemChecked(SubsoilItem item, bool checked) override {
    setMenuItemChecked(kSubsoilNames[static_cast<std::size_t>(item)], checked);
  }
  void fillSubsoilTypeItems(const std::vector<std::string>& captions) override {
    // An item's number is its caption up to the first ".".
    std::vector<int> numbers;
    // atoi stops at the first character that is not a digit, so "12. Sand" gives 12; a caption
    // without a leading number gives 0.
    for (const std::string& caption : captions) numbers.push_back(std::atoi(caption.c_str()));
    // The closure copies the runner and the numbers, since this object and the vector are gone by
    // the time an item is clicked.
    fillNumberedSubmenu("PopupMenuGrunt", "ZadajPodlozeMenu", captions, [run = run_, numbers](int entry) {
      // Entries count from 1. With captions "3. A" and "7. B", entry 2 reads numbers[1] and picks
      // type 7, not type 2.
      const int number = numbers[static_cast<std::size_t>(entry - 1)];
      run([number](BoundaryContext& c) { PickSubsoilTypeFromMenu(c, number); });
    });
    fillListBox(captions);
  }
  void showPickList(std::string_view caption) override { showListBox(caption); }
  void hidePickList() override { hideListBox(); }
  int pickListRow() const override { return listBoxRow(); }
  void setSubsoilButtonPurple(bool purple) override { markButton(MainButton::Subsoil, purple); }
  void checkSupportIcons() override {
    if (QAction* a = w_.menuItem(MenuItem::PokazIkonyPodpor)) a->setChecked(w_.state.display.PokazIkonyPodpor);
  }
  void checkShowSubsoil() override {
    // Two menu items show the same display flag, so both are set together to stay in step.
    for (const char* name : {"PodlozePokaz", "PokazPodloze"}) setMenuItemChecked(name, w_.state.display.PodlozePokaz);
  }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void drawNodePickMarks() override { MainWindowOps::drawNodePickMarks(); }
  void drawElementPickMarks() override { MainWindowOps::drawElementPickMarks(); }
  void redraw() override { MainWindowOps::redraw(); }

  std::optional<ComponentFlags> ChooseSwitchedComponents(const ComponentFlags& offered) override {
    TFormSkladUs form(materialDialogContext(), offered);
    // Any result but OK gives nullopt, which the command can tell apart from an accepted answer.
    // The form is still alive on the stack when its answer is read.
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<TNonlinearSupportRec> EditNonlinearSupport(const NonlinearSupportRequest& request) override {
    TFormNielinPdp form(materialDialogContext(), request);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<TSubsoilTypeRec> EditWinklerSubsoil(const WinklerRequest& request) override {
    TFormWinkler form(materialDialogContext(), request);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }

 private:
  // Holds the runner only through a weak pointer, and is copied into the submenu closures.
  Runner run_;
};

}  // namespace

void registerBoundaryServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                              UserInterface& ui) {
  // The runner outlives this call: the type submenu keeps it for its items.
  auto run = std::make_shared<Runner>();
  *run = [&state, window, &settings, &ui, weak = std::weak_ptr<Runner>(run)](
             const std::function<void(BoundaryContext&)>& routine) {
    // Asked for at each call, not stored, so a command follows the window that exists now and does
    // nothing when there is none.
    TFormDane* w = window();
    if (!w) return;
    // The weak pointer keeps the runner from owning itself. The slots hold the strong references;
    // once they are gone, a remaining menu entry does nothing.
    Runner self = [weak](const std::function<void(BoundaryContext&)>& r) {
      if (auto strong = weak.lock()) (*strong)(r);
    };
    BoundaryWindowOps ops(*w, settings, self);
    BoundaryContext c{state, ops, ui, settings};
    routine(c);
  };
  // Wraps a plain command function as a slot without arguments; each slot shares ownership of the
  // runner.
  const auto slot = [run](void (*routine)(BoundaryContext&)) {
    return [run, routine] { (*run)([routine](BoundaryContext& c) { routine(c); }); };
  };
  // Turns the integer mode of a slot into the bool its command takes: with trueMode 1, mode 1
  // passes true, while 0 or 2 passes false.
  const auto withMode = [run](void (*routine)(BoundaryContext&, bool), int trueMode) {
    return [run, routine, trueMode](int mode) {
      (*run)([routine, mode, trueMode](BoundaryContext& c) { routine(c, mode == trueMode); });
    };
  };
  PropertyServices& p = state.propertyServices;
  p.BuildVariableStructureMenu = slot(BuildVariableStructureMenu);
  p.StartSwitchOffSupports = slot(StartSwitchOffSupports);
  p.RemoveSupportComponents = slot(RemoveSupportComponents);
  p.StartRestoreSupports = slot(StartRestoreSupports);
  p.RestorePickedSupports = slot(RestorePickedSupports);
  p.SaveSwitchedOffSupports = slot(SaveSwitchedOffSupports);
  p.RestoreSupportsInScheme = slot(RestoreSupportsInScheme);
  p.ClearVariableSupports = slot(ClearVariableSupports);
  p.ClearVariableSubsoil = slot(ClearVariableSubsoil);
  p.StartNonlinearSupport = slot(StartNonlinearSupport);
  // This is the free command function, not the adapter method of the same name, which only shows
  // the dialog.
  p.EditNonlinearSupport = slot(EditNonlinearSupport);
  p.StartNonlinearSupportReadout = withMode(StartNonlinearSupportReadout, 1);
  p.FinishNonlinearSupportPick = slot(FinishNonlinearSupportPick);
  p.BuildSubsoilMenu = slot(BuildSubsoilMenu);
  p.DefineWinklerSubsoil = slot(DefineWinklerSubsoil);
  p.AssignSubsoilToPicked = slot(AssignSubsoilToPicked);
  p.DeleteSubsoil = withMode(DeleteSubsoil, 1);
  p.DeleteSubsoilOfPicked = slot(DeleteSubsoilOfPicked);
  p.DeleteUnusedSubsoilTypes = slot(DeleteUnusedSubsoilTypes);
  p.SelectSubsoilTypeFromList = slot(SelectSubsoilTypeFromList);
  p.StartSubsoilReadout = withMode(StartSubsoilReadout, 1);
  p.UpdateSubsoilButtonColour = slot(UpdateSubsoilButtonColour);
}

}  // namespace tarvo
