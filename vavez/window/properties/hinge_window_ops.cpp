/*
 * Connects the hinge and end-zone commands to the main window. registerHingeServices fills slots
 * in state.propertyServices; a slot that runs a command goes through a shared runner, which asks
 * for the current window, builds a HingeWindowOps and a HingeContext on the stack and hands the
 * context to the routine. The routine reaches menus, dialogs and redraws through the HingeWindow
 * interface, and the adapter passes those calls on to the window. The adapter ends with the run,
 * so anything that must last belongs in EditorState or the window. Items of the type submenus come
 * back through the same runner when clicked.
 */
#include "vavez/window/properties/hinge_window_ops.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <array>
#include <memory>

#include "platform/widgets/form_controls.h"
#include "vavez/properties/hinges.h"
#include "vavez/window/properties/hinge_dialogs.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/property_window_ops.h"

namespace tarvo {

namespace {

// The menu rows of the items, by HingeItem.
constexpr std::array<const char*, kHingeItemCount> kItemNames{
    "PokazPrzeguby", "BelkowyPrg",  "KulowyPrg",   "TeleskopowyPrg", "PlatwiowyPrg", "DefiniowanyPrg",
    "ObiektowyPrg",  "ZadajPrg",    "UsunAllPrg",  "UsunWybPrg",     "PokazTypPrg",  "UsunZbednePrg",
    "OdczytPrg",     "ListaPrg1",   "OdlMinPrg",   "IkonaPrzegubu"};

// The value is used as an index without a range check, so the enumerators must run from 0 in the
// order of the table above.
const char* nameOf(HingeItem item) { return kItemNames[static_cast<std::size_t>(item)]; }

using Runner = std::function<void(const std::function<void(HingeContext&)>&)>;

class HingeWindowOps : public PropertyWindowOps, public HingeWindow {
 public:
  HingeWindowOps(TFormDane& window, Settings& settings, UserInterface& ui, Runner run)
      : PropertyWindowOps(window, settings), ui_(ui), run_(std::move(run)) {}

  // The base name is spelled out here and in the similar forwarders below because the plain name
  // would find this override and call itself without end.
  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  bool fullMenus() const override { return w_.state.fullOptions; }
  void setItemVisible(HingeItem item, bool visible) override { setMenuItemVisible(nameOf(item), visible); }
  void setItemCaption(HingeItem item, std::string_view caption) override {
    setMenuItemCaption(nameOf(item), caption);
  }
  void fillTypeItems(const std::vector<std::string>& captions) override {
    fillSubmenu("ZadajPrgMenu", captions, AssignHingeType);
    fillSubmenu("PokazTypPrgMenu", captions, ShowHingeType);
  }
  void hidePickList() override { hideListBox(); }
  void setHingesButtonPurple(bool purple) override { markButton(MainButton::Hinges, purple); }
  void showHingeChecks() override {
    for (MenuItem item : {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby})
      if (QAction* a = w_.menuItem(item)) a->setChecked(w_.state.display.PrzegubyPokaz);
  }
  void showEndZoneChecks() override {
    for (MenuItem item : {MenuItem::PokazKonce, MenuItem::IkonaKoncow})
      if (QAction* a = w_.menuItem(item)) a->setChecked(w_.state.display.PokazKonce);
  }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void setHingePickItems(bool running, bool nodeStep) override {
    // "Dalsze węzły" only closes the popup, so the node step goes on.
    if (QAction* next = w_.menuItem(MenuItem::Nastepny)) {
      next->setText(QString::fromUtf8("Dalsze węzły"));
      next->setVisible(running);
      next->setChecked(false);
      // A null action clears the default, so the popup keeps none once the pick has stopped.
      w_.PopupMenuWybor->setDefaultAction(running ? next : nullptr);
    }
    if (QAction* back = w_.menuItem(MenuItem::CofnijKrok)) {
      back->setText(QString::fromUtf8("Nowe belki"));
      back->setVisible(running && nodeStep);
    }
  }
  void openPickPopup() override { w_.PopupMenuWybor->popup(QCursor::pos()); }
  void drawNodePickMarks() override { MainWindowOps::drawNodePickMarks(); }
  void drawElementPickMarks() override { MainWindowOps::drawElementPickMarks(); }
  void redraw() override { MainWindowOps::redraw(); }
  void finishCommand() override { w_.ZakonczWyborClick(); }

  // The answer is read while the form still exists; any result but OK gives nullopt, so a
  // cancelled edit differs from one accepted unchanged.
  std::optional<THingeTypeRec> EditHingeType(const HingeDialogRequest& request) override {
    TFormOpisPrg form(materialDialogContext(), request, ui_);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<TBarEndRec> EditBarEnd(const BarEndDialogRequest& request) override {
    MaterialDialogContext context = materialDialogContext();
    // The context is a local copy, so the request's minimumNumber applies to this form alone.
    context.format.minimumNumber = request.format.minimumNumber;
    TFormKonce form(context, request, ui_);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<std::string> askOneValue(std::string_view caption, std::string_view label,
                                         std::string_view text) override {
    return MainWindowOps::askOneValue({std::string(caption), std::string(label), std::string(text)});
  }

 private:
  using Pick = void (*)(HingeContext&, int);
  void fillSubmenu(const char* name, const std::vector<std::string>& captions, Pick pick) {
    // The item keeps copies of the runner and the function pointer, not this, because the adapter
    // is gone by the time the user clicks. The click then gets a new adapter and context.
    fillNumberedSubmenu("PopupMenuPrzeg", name, captions, [run = run_, pick](int number) {
      run([pick, number](HingeContext& c) { pick(c, number); });
    });
  }

  UserInterface& ui_;
  Runner run_;
};

}  // namespace

// state, settings and ui are captured by reference and must outlive the slots. window is copied
// and called again for each run, so a window created or replaced later is picked up.
void registerHingeServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                           UserInterface& ui) {
  // The runner outlives this call: the submenus keep it for their items.
  auto run = std::make_shared<Runner>();
  *run = [&state, window, &settings, &ui, weak = std::weak_ptr<Runner>(run)](
             const std::function<void(HingeContext&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    // The slots own the runner, and the runner knows itself only weakly: a strong pointer inside
    // it would form a cycle that is never freed. If a menu item outlives the slots, lock() returns
    // null and the click does nothing.
    Runner self = [weak](const std::function<void(HingeContext&)>& r) {
      if (auto strong = weak.lock()) (*strong)(r);
    };
    HingeWindowOps ops(*w, settings, ui, self);
    HingeContext c{state, ops, ui, settings};
    routine(c);
  };
  const auto slot = [run](void (*routine)(HingeContext&)) {
    return [run, routine] { (*run)([routine](HingeContext& c) { routine(c); }); };
  };
  PropertyServices& p = state.propertyServices;
  p.BuildHingesMenu = slot(BuildHingesMenu);
  p.DefineHingeType = [run](int kind) {
    (*run)([kind](HingeContext& c) { DefineHingeType(c, static_cast<HingeKind>(kind), true); });
  };
  // Mode 1 passes true; 0, 2 or another value passes false.
  p.DeleteHinges = [run](int mode) { (*run)([mode](HingeContext& c) { DeleteHinges(c, mode == 1); }); };
  p.DeleteUnusedHingeTypes = slot(DeleteUnusedHingeTypes);
  p.StartHingeReadout = slot(StartHingeReadout);
  p.SetHingeMinDistance = slot(SetHingeMinDistance);
  p.SetHingeIconSize = slot(SetHingeIconSize);
  p.StartHingePick = slot(StartHingePick);
  p.PickHingeNodes = slot(PickHingeNodes);
  p.FinishHingePick = slot(FinishHingePick);
  p.FinishHingeDeletePick = slot(FinishHingeDeletePick);
  p.UpdateHingesButtonColour = slot(UpdateHingesButtonColour);
  p.DefineBarEnds = slot(DefineBarEnds);
  p.ReplaceBeamHingesWithElastic = slot(ReplaceBeamHingesWithElastic);
  // The hinge and end-zone layers are drawn by the redraw while shown.
  const auto repaint = [window] {
    if (TFormDane* w = window()) w->RedrawModel();
  };
  p.DrawHinges = repaint;
  p.DrawBarEnds = repaint;
}

}  // namespace tarvo
