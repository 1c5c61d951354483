/*
 * Connects the material commands with the main window. An adapter turns what a command asks for
 * into menu changes, button colours, a pick list or a modal dialog, and the registration puts the
 * commands into the editor's service slots. Calling a slot looks up the window, builds an adapter
 * and a context on the stack and runs one command with them, so submenu items, which are clicked
 * later, keep a runner of their own. The dialogs are built per call too and give an empty optional
 * unless confirmed, so a command can tell a cancel from an answer.
 */
#include "vavez/window/properties/material_window_ops.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <array>

#include "common/ui/one_value_dialog.h"
#include "common/ui/replace_dialog.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/properties/materials.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/material_dialogs.h"
#include "vavez/window/properties/property_window_ops.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

// The menu rows of the items, by MaterialItem.
constexpr std::array<const char*, kMaterialItemCount> kItemNames{
    "PokazMat", "JakPokazacMat", "MatStal",      "MatBeton",       "MatDrewno", "MatInny",  "ZbazyM",
    "EdycjaBazyM", "MiejsceMat", "UsunAllMat", "UsunZbedneMat", "ZamienMat", "ListaMat"};

// The enumerator's value is the index, so kItemNames must keep the order of MaterialItem. A name
// left out at the end would still compile and give a null pointer here.
const char* nameOf(MaterialItem item) { return kItemNames[static_cast<std::size_t>(item)]; }

using Runner = std::function<void(const std::function<void(MaterialContext&)>&)>;

class MaterialWindowOps : public PropertyWindowOps, public MaterialWindow {
 public:
  MaterialWindowOps(TFormDane& window, const Settings& settings, Runner run)
      : PropertyWindowOps(window, settings), run_(std::move(run)) {}

  // The qualified calls here and below reach the base class; without the qualifier each name would
  // find this override again and recurse without end.
  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  bool fullMenus() const override { return w_.state.fullOptions; }
  void setItemVisible(MaterialItem item, bool visible) override { setMenuItemVisible(nameOf(item), visible); }
  bool itemChecked(MaterialItem item) const override { return menuItemChecked(nameOf(item)); }
  void setItemChecked(MaterialItem item, bool checked) override { setMenuItemChecked(nameOf(item), checked); }
  void fillDatabaseItems(const std::vector<std::string>& captions) override {
    // The item number counts from 1, as fillNumberedSubmenu hands it out. The lambda captures
    // nothing, which is what lets it pass as the plain function pointer fillSubmenu takes.
    fillSubmenu("ZbazyMMenu", captions, [](MaterialContext& c, int n) { TakeMaterialFromDatabase(c, n); });
  }
  void fillAssignItems(const std::vector<std::string>& names) override {
    fillSubmenu("MiejsceMatMenu", names, [](MaterialContext& c, int n) { PickMaterialFromMenu(c, n); });
  }
  void fillPickList(const std::vector<std::string>& lines) override { fillListBox(lines); }
  void showPickList(std::string_view caption) override { showListBox(caption); }
  void hidePickList() override { hideListBox(); }
  int pickListRow() const override { return listBoxRow(); }
  void setMaterialButtonPurple(bool purple) override { markButton(MainButton::Material, purple); }
  void updateSubsoilButton(bool visible) override { showSubsoilButton(visible); }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void drawElementPickMarks() override { MainWindowOps::drawElementPickMarks(); }
  void redraw() override { MainWindowOps::redraw(); }
  void setDrawButtonEnabled(bool enabled) override { MainWindowOps::setDrawButtonEnabled(enabled); }

  std::optional<OfferChoice> ShowMaterialDialog(const MaterialReport& report) override {
    TFormMatZwykly form(context(), report);
    form.onDraw = [this] { w_.SavePicture(); };
    // Only the report of a listed material keeps where it was moved to.
    DialogPlace place = w_.dialogPlace;
    // Both branches are lvalues, so the dialog works on the remembered place itself in Show mode
    // and on the local copy otherwise.
    const ModalResult result = form.showModalAt(report.mode == ReportMode::Show ? w_.dialogPlace : place);
    // Pressing OK counts as a choice only for an offer; a report that is merely shown gives an
    // empty result however it is closed.
    if (report.mode == ReportMode::Offer && result == ModalResult::OK) return form.radios.choice();
    return std::nullopt;
  }
  std::optional<OfferedMaterial> DefineOtherMaterial(const OfferRadios& radios,
                                                     std::function<Status(const TMaterialRec&)> add) override {
    TFormMatInny form(context(), radios);
    form.addToDatabase = std::move(add);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return OfferedMaterial{form.record(), form.radios.choice()};
  }
  std::optional<OfferedMaterial> ChooseConcrete(const OfferRadios& radios) override {
    TFormBeton form(context(), radios);
    // The concrete dialog calls this while it is itself open, so the question is a second modal
    // dialog on top of it.
    form.askFreeModulus = [this]() -> std::optional<QString> {
      TFormOdchylka ask(&settings_, {}, &w_);
      ask.setWindowTitle(QString::fromUtf8("Moduł sprężystości"));
      ask.Label1->setText("E");
      ask.EditOdchylka->setText("20000 MPa");
      // The question opens 50 to the right of and below the remembered place, (200, 100) giving
      // (250, 150). A local place keeps w_.dialogPlace, still in use by the dialog beneath, from
      // being moved along.
      DialogPlace place{w_.dialogPlace.left + 50, w_.dialogPlace.top + 50};
      if (ask.showModalAt(place) != ModalResult::OK) return std::nullopt;
      return ask.EditOdchylka->text();
    };
    // The dialog computed its first class before the question could be
    // asked; "Inny" is never the first class, so nothing was missed.
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.offered();
  }
  std::optional<OfferedMaterial> ChooseTimber(const OfferRadios& radios) override {
    TFormDrewno form(context(), radios);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.offered();
  }
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& lines) override {
    DialogContext c{&settings_, &w_, topicShower(), prompterShown()};
    TFormZamien form(c);
    std::vector<QString> shown;
    for (const std::string& line : lines) shown.push_back(utf8(line));
    form.setLines(shown);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    const ReplaceChoice choice = form.choice();
    return ReplaceAnswer{choice.from, choice.to, choice.removeUnused};
  }
  std::optional<std::vector<int>> EditDatabase(const std::vector<TMaterialRec>& records) override {
    TFormBazaMat form(context(), records);
    // Each entry shown opens its own report over the list; it works on a copy of the place because
    // the list dialog below holds the remembered one.
    form.showEntry = [this](const TMaterialRec& record) {
      TFormMatZwykly report(context(), {0, record, false, ReportMode::Show, {}});
      report.setWindowTitle(QString::fromUtf8("Materiał"));
      DialogPlace place = w_.dialogPlace;
      (void)report.showModalAt(place);
    };
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.keptRows();
  }

 private:
  MaterialDialogContext context() { return materialDialogContext(); }
  void fillSubmenu(const char* name, const std::vector<std::string>& captions, void (*pick)(MaterialContext&, int)) {
    // The item keeps copies of the runner and of the function pointer, not of this object, which
    // lives only as long as the command that filled the menu.
    fillNumberedSubmenu("PopupMenuMat", name, captions, [run = run_, pick](int number) {
      run([pick, number](MaterialContext& c) { pick(c, number); });
    });
  }

  Runner run_;
};

}  // namespace

void registerMaterialServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                              UserInterface& ui) {
  // State, settings and user interface are captured by reference and have to outlive the slots.
  // The window is looked up at each call because it may not exist, in which case the command is
  // dropped.
  Runner run = [&state, window, &settings, &ui](const std::function<void(MaterialContext&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    // The runner outlives this call: the submenus keep it for their items.
    Runner self = [&state, window, &settings, &ui](const std::function<void(MaterialContext&)>& r) {
      // Looked up again, since the window may be gone by the time an item is clicked.
      TFormDane* inner = window();
      if (!inner) return;
      MaterialWindowOps ops(*inner, settings, {});
      MaterialContext c{state, ops, ui};
      r(c);
    };
    MaterialWindowOps ops(*w, settings, self);
    MaterialContext c{state, ops, ui};
    routine(c);
  };
  const auto slot = [run](void (*routine)(MaterialContext&)) {
    return [run, routine] { run([routine](MaterialContext& c) { routine(c); }); };
  };
  PropertyServices& p = state.propertyServices;
  p.BuildMaterialsMenu = slot(BuildMaterialsMenu);
  p.ChooseSteelMaterial = slot(ChooseSteelMaterial);
  p.ChooseConcreteMaterial = slot(ChooseConcreteMaterial);
  p.ChooseTimberMaterial = slot(ChooseTimberMaterial);
  p.DefineOtherMaterial = slot(DefineOtherMaterial);
  p.ApplyMaterialToPicked = slot(ApplyMaterialToPicked);
  p.SelectMaterialFromList = slot(SelectMaterialFromList);
  p.ReplaceMaterial = slot(ReplaceMaterial);
  // This slot is called with an int that the command has no use for, so slot(), whose result takes
  // no argument, does not fit.
  p.DeleteAllMaterials = [run](int) { run([](MaterialContext& c) { DeleteAllMaterials(c); }); };
  p.DeleteUnusedMaterials = slot(DeleteUnusedMaterials);
  p.ListMaterials = slot(ListMaterials);
  p.EditMaterialsDatabase = slot(EditMaterialsDatabase);
}

}  // namespace tarvo
