/*
 * Connects the support commands kept as slots in the editor state to the main window and the
 * support dialogs. Each command slot goes through one shared runner, which looks the window up,
 * builds a window adapter and a context on the stack for that single call, and hands them to the
 * command routine. The routine drives menus, pick list, drawing and modal dialogs through the
 * adapter. Submenu items filled along the way hold a handle back to the runner, so a later click
 * starts again with a fresh context. Registration must come before a slot is called.
 */
#include "vavez/window/properties/support_window_ops.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <array>

#include "common/ui/replace_dialog.h"
#include "platform/widgets/form_controls.h"
#include "vavez/properties/supports.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/property_window_ops.h"
#include "vavez/window/properties/support_dialogs.h"

namespace tarvo {

namespace {

// The menu rows of the items, by SupportItem.
constexpr std::array<const char*, kSupportItemCount> kItemNames{
    "PokazPodpory", "Sztywne",     "Podatne",          "Fundamenty",      "MiejscePodp",  "UsunAllPodp",
    "UsunPodp",     "ZamienPodp",  "PokazOpisPodp",    "UsunZbednePdp",   "OdczytPodp",   "PokazListaTypPdp",
    "OdczytSztywPodp", "OdczytPodpor", "PokazListaPodp", "NielinioweP",   "PokazNielinP", "OdczytNielinP",
    "UsunNielinP"};

// The enumerator's value is the array index, so the rows must stay in the order of SupportItem. If
// the count grows without a new row, the array still compiles and its last entry is a null
// pointer.
const char* nameOf(SupportItem item) { return kItemNames[static_cast<std::size_t>(item)]; }

using Runner = std::function<void(const std::function<void(SupportContext&)>&)>;

// Joins the helpers inherited through PropertyWindowOps to the SupportWindow interface that the
// commands see. An object lives for one command, so nothing that outlasts the command may hold a
// pointer to it.
class SupportWindowOps : public PropertyWindowOps, public SupportWindow {
 public:
  SupportWindowOps(TFormDane& window, Settings& settings, Runner run)
      : PropertyWindowOps(window, settings), run_(std::move(run)) {}

  // The MainWindowOps:: qualifier matters here and in the forwarders below: an unqualified call
  // would find this override again and recurse without end.
  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  bool fullMenus() const override { return w_.state.fullOptions; }
  void setItemVisible(SupportItem item, bool visible) override { setMenuItemVisible(nameOf(item), visible); }
  void setItemChecked(SupportItem item, bool checked) override { setMenuItemChecked(nameOf(item), checked); }
  // Both submenus get the same captions, but a row of the first picks the type while the same row
  // of the second shows it.
  void fillTypeItems(const std::vector<std::string>& captions) override {
    fillSubmenu("MiejscePodpMenu", captions, PickSupportTypeFromMenu);
    fillSubmenu("PokazOpisPodpMenu", captions, ShowSupportTypeFromMenu);
  }
  void fillPickList(const std::vector<std::string>& lines) override { fillListBox(lines); }
  void showPickList(std::string_view caption) override { showListBox(caption); }
  void hidePickList() override { hideListBox(); }
  int pickListRow() const override { return listBoxRow(); }
  void setSupportButtonPurple(bool purple) override { markButton(MainButton::Supports, purple); }
  // Copies the display flag from the state to the check mark, so the flag has to be changed before
  // this call.
  void checkSupportIcons() override {
    if (QAction* a = w_.menuItem(MenuItem::PokazIkonyPodpor)) a->setChecked(w_.state.display.PokazIkonyPodpor);
  }
  void showUndoItem(std::string_view caption) override {
    if (QAction* a = w_.menuItem(MenuItem::CofnijKrok)) {
      a->setText(utf8(caption));
      a->setVisible(true);
    }
  }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void drawNodePickMarks() override { MainWindowOps::drawNodePickMarks(); }
  void redraw() override { MainWindowOps::redraw(); }
  void finishCommand() override { w_.ZakonczWyborClick(); }

  // A cancelled dialog and a request value outside the listed cases both come back as an empty
  // optional, so a caller can't tell them apart.
  std::optional<SupportDialogAnswer> EditSupportType(const SupportDialogRequest& request) override {
    const MaterialDialogContext context = materialDialogContext();
    switch (request.dialog) {
      case SupportDialog::Rigid: return run<TFormSztywna>(context, request);
      case SupportDialog::Elastic: return run<TFormPodatna>(context, request);
      case SupportDialog::Foundation: return run<TFormFund>(context, request);
    }
    return std::nullopt;
  }
  std::optional<DeleteComponentsAnswer> ChooseComponentsToDelete(const DeleteComponentsRequest& request) override {
    return run<TFormUsunPod>(materialDialogContext(), request);
  }
  // Borrows the general replace dialog: title, label and check box text are set for supports, and
  // CheckBoxAll is hidden because the answer has no field for it. The lines must be set before the
  // dialog is shown.
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& lines) override {
    DialogContext c{&settings_, &w_, topicShower(), prompterShown()};
    TFormZamien form(c);
    form.setWindowTitle(QString::fromUtf8("Zamiana typu podpory"));
    form.Label2->setText(QString::fromUtf8("Podporę"));
    form.CheckBoxUsun->setText(QString::fromUtf8("Usunąć opis zbędnych podpór"));
    form.CheckBoxAll->hide();
    std::vector<QString> shown;
    for (const std::string& line : lines) shown.push_back(utf8(line));
    form.setLines(shown);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    const ReplaceChoice choice = form.choice();
    return ReplaceAnswer{choice.from, choice.to, choice.removeUnused};
  }

 private:
  // The return type follows the form's answer(): TFormSztywna gives an optional
  // SupportDialogAnswer, TFormUsunPod an optional DeleteComponentsAnswer. A new dialog needs just
  // a constructor taking context and request, showModalAt and answer().
  template <typename Form, typename Request>
  auto run(const MaterialDialogContext& context, const Request& request) -> std::optional<decltype(std::declval<Form>().answer())> {
    Form form(context, request);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    // The controls are read while the form still exists; it is destroyed on return.
    return form.answer();
  }

  using Pick = void (*)(SupportContext&, int);
  // The item handler captures a copy of run_ and the routine, not this, because the adapter is
  // gone by the time an item is clicked. A click with number 2 runs pick(c, 2) on a newly built
  // context.
  void fillSubmenu(const char* name, const std::vector<std::string>& captions, Pick pick) {
    fillNumberedSubmenu("PopupMenuPodpory", name, captions, [run = run_, pick](int number) {
      run([pick, number](SupportContext& c) { pick(c, number); });
    });
  }

  // Holds a weak link to the shared runner, so the copies kept by menu items don't prolong its
  // life.
  Runner run_;
};

}  // namespace

// state, settings and ui are captured by reference and must outlive the registered slots. The
// window is passed as a function, so it may be created or replaced after registration.
void registerSupportServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui) {
  // The runner outlives this call: the submenus keep it for their items.
  auto run = std::make_shared<Runner>();
  *run = [&state, window, &settings, &ui, weak = std::weak_ptr<Runner>(run)](
             const std::function<void(SupportContext&)>& routine) {
    TFormDane* w = window();
    // Without a window the command is dropped silently.
    if (!w) return;
    // A shared pointer stored inside the function it owns would form a cycle and never be freed.
    // With the weak one the slots are the owners; once they are gone, lock() fails and a menu item
    // does nothing.
    Runner self = [weak](const std::function<void(SupportContext&)>& r) {
      if (auto strong = weak.lock()) (*strong)(r);
    };
    SupportWindowOps ops(*w, settings, self);
    SupportContext c{state, ops, ui, settings};
    routine(c);
  };
  // Each slot made here shares ownership of the runner, which keeps it alive after this function
  // returns.
  const auto slot = [run](void (*routine)(SupportContext&)) {
    return [run, routine] { (*run)([routine](SupportContext& c) { routine(c); }); };
  };
  // Turns the integer mode of the slot into the routine's bool: with newMode 1, mode 1 passes
  // true, and 0 or 2 passes false.
  const auto withMode = [run](void (*routine)(SupportContext&, bool), int newMode) {
    return [run, routine, newMode](int mode) { (*run)([routine, mode, newMode](SupportContext& c) { routine(c, mode == newMode); }); };
  };
  PropertyServices& p = state.propertyServices;
  p.BuildSupportsMenu = slot(BuildSupportsMenu);
  p.DefineRigidSupport = withMode(DefineRigidSupport, 1);
  p.DefineElasticSupport = withMode(DefineElasticSupport, 1);
  p.DefineFoundationSupport = withMode(DefineFoundationSupport, 1);
  p.RestartSupportDialog = slot(RestartSupportDialog);
  p.SelectSupportTypeFromList = slot(SelectSupportTypeFromList);
  p.DeleteSupports = withMode(DeleteSupports, 1);
  p.DeleteUnusedSupportTypes = slot(DeleteUnusedSupportTypes);
  p.ReplaceSupportType = slot(ReplaceSupportType);
  p.StartSupportReadout = slot(StartSupportReadout);
  p.StartSupportListing = slot(StartSupportListing);
  // Depends on the type record alone, so it bypasses the runner and works even when there is no
  // window.
  p.ComputeFoundationStiffness = [](const TSupportTypeRec& type) { return ComputeFoundationStiffness(type); };
  p.FinishSupportPick = slot(FinishSupportPick);
  p.DeleteSupportsOfPicked = slot(DeleteSupportsOfPicked);
  p.EditSupportOfPickedNode = slot(EditSupportOfPickedNode);
}

}  // namespace tarvo
