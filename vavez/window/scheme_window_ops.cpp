/*
 * Connects the load scheme and force commands to the main window. One class answers the commands'
 * window interfaces by forwarding to the window's widgets, its loads panel, the editor state and
 * the inherited window operations. The registration at the end fills the load services with slots
 * that look the window up when they run, build this object and a context on the stack, and pass
 * both to the routine. Submenu items filled on the way keep a copy of the runner, so a later click
 * takes the same path with a new object.
 */
#include "vavez/window/scheme_window_ops.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "vavez/loads/force_commands.h"
#include "vavez/loads/schemes.h"
#include "vavez/window/load_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/force_dialogs.h"
#include "vavez/window/property_window_ops.h"
#include "vavez/window/scheme_dialogs.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

using Runner = SchemeRunner;

// Lives for one command, since the runners make it on the stack. It holds references to the
// window, the settings and the user interface, so nothing that stays behind after the command may
// keep a pointer to it. What has to survive, such as the runner for submenu items, is copied out.
class SchemeWindowOps : public PropertyWindowOps, public LoadWindow, public ForceWindow {
 public:
  SchemeWindowOps(TFormDane& window, const Settings& settings, UserInterface& ui, Runner run)
      : PropertyWindowOps(window, settings), ui_(ui), run_(std::move(run)) {}

  // The qualified call picks the inherited implementation. Without the `MainWindowOps::` prefix
  // this override would call itself without end, and the same holds for the other forwards of this
  // shape below.
  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  bool fullMenus() const override { return w_.state.fullOptions; }
  // The button's checked state is itself the stored choice, so the getter and the setter go to the
  // widget and no second copy can drift from it.
  bool panelFullRange() const override { return panel().SpeedButtonObc->isChecked(); }
  void setPanelFullRange(bool down) override { panel().SpeedButtonObc->setChecked(down); }
  bool decimalPointChosen() const override { return MainWindowOps::decimalPointChosen(); }
  std::string startCaption() const override { return w_.MainCaption.toStdString(); }
  void setWindowCaption(const std::string& caption) override { w_.setWindowTitle(utf8(caption)); }

  void applyLoadsMenu(const LoadsMenuContent& m) override {
    // Pairs the name of a menu item with its visibility. Visibility is set first and the submenus
    // are filled afterwards, whether or not their head item is shown.
    const std::pair<const char*, bool> shown[] = {
        {"StarySchematObc", m.editOld},     {"UsunObc", m.deleteSchemes},        {"PokazObc", m.showLoads},
        {"ListaSumSil", m.sumsList},        {"RozlozSchemat", m.distribute},     {"SumujRozlozone", m.sumDistributed},
        {"PokazRozlozone", m.showDistributed}, {"ObcRuchome", m.movingLoads},    {"ListaRuchu", m.movingDescription},
        {"NowyTorJazdy", m.newTrack},       {"ListaRuchuDow", m.userDescriptions}, {"NowyTorDow", m.userTracks},
        {"PokazTory", m.showTracks},        {"UsunRuchome", m.deleteMoving},
    };
    for (const auto& [name, visible] : shown) setMenuItemVisible(name, visible);
    fill("StarySchematObc", m.schemes, OpenSchemeFromMenu);
    // With no routine given, the entries are listed and enabled but get no click handler here. The
    // same goes for "PokazRozlozone" below.
    fill("PokazObc", m.schemes, nullptr);
    fill("RozlozSchemat", m.distributable, StartLoadDistribution);
    fill("SumujRozlozone", m.groups, SumDistributedSchemes);
    fill("PokazRozlozone", m.groups, nullptr);
    // The moving-load sets' items wait for their commands.
    fill("ListaRuchuDow", m.userSets, nullptr, false);
    // A copy, because the extra entry belongs to this submenu and not to the "ListaRuchuDow" list
    // filled above. It carries number 0 and comes last: sets numbered 1 and 2 give items with the
    // data 1, 2 and 0.
    std::vector<NumberedItem> tracks = m.userSets;
    tracks.push_back({0, "Nowy układ sił"});
    fill("NowyTorDow", tracks, nullptr, false);
  }
  void applyKindButtons(const KindButtons& buttons) override {
    panel().applyKindButtons(buttons);
    // "Edycja siły.." is shown by the force commands themselves; browsing hides it too.
    for (const char* name : {"ZadajSilyS", "UsunSilySAll", "UsunSilySWyb", "ZamienSilyS", "SkalujSilyS"})
      setMenuItemVisible(name, buttons.forceEditItems);
    if (!buttons.forceEditItems) setMenuItemVisible("EdytujSilyS", false);
  }
  void applyToolbarState(const ToolbarState& state) override { panel().applyToolbarState(state); }
  void showLoadsPanel(bool shown) override {
    panel().showLoadsPanel(shown);
    // The state flag is written together with the widget, so code that reads the state and not the
    // panel sees the same answer.
    w_.state.output.loadsPanelShown = shown;
  }
  // Asks whether the panel would show if the main window did. A plain `isVisible()` would be false
  // whenever the window itself is hidden, even with the panel switched on.
  bool loadsPanelShown() const override { return w_.PanelObc->isVisibleTo(&w_); }
  void setNewButtonVisible(bool visible) override { panel().setNewButtonVisible(visible); }
  void setSchemeNumberLabel(const std::string& text) override { panel().setSchemeNumberLabel(text); }
  // Hiding the stepper also ends browse mode; the two change together so that browsing does not go
  // on without its control.
  void hideSchemeStepper() override {
    w_.UpDownNrObc->hide();
    w_.state.scheme.BrowseMode = false;
  }
  void setMainMenuButtonVisible(bool visible) override { w_.mainButton(MainButton::Menu)->setVisible(visible); }
  void setCloseEnabled(bool enabled) override { w_.SpeedButtonZamknij->setEnabled(enabled); }
  void setLoadsButtonPurple(bool purple) override {
    setCaptionColour(w_.mainButton(MainButton::Loads), purple ? clPurple : clBlue);
  }
  void setMenuItemChecked(std::string_view name, bool checked) override {
    MainWindowOps::setMenuItemChecked(name, checked);
  }
  void focusEndButton() override {
    // `isVisible()` also needs the button's parents to be on screen, so with the panel hidden the
    // focus stays where it is.
    if (panel().ButtonKoniecObc->isVisible()) panel().ButtonKoniecObc->setFocus();
  }
  void hidePickList() override { w_.Panel1->hide(); }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void redraw() override { MainWindowOps::redraw(); }
  void finishPick() override {
    // Does nothing when no pick is running, so a command may call it without checking first.
    if (w_.state.pick.PickActive) w_.ZakonczWyborClick();
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void drawElementPickMarks() override { MainWindowOps::drawElementPickMarks(); }

  std::optional<ForceDialogAnswer> editForces(const ForceDialogRequest& request) override {
    TFormSilyS form(context(), request, numberFormat());
    // Any way of closing other than OK gives an empty result. The answer is taken while the form
    // still exists, as it is destroyed on return.
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  bool replaceComponentValues(ComponentReplacer& replacer, ModelKind kind) override {
    // The form gets a callback to redraw the window through this object. It may capture `this`
    // because the form is modal and is gone before this method returns.
    TFormZamienSS form(context(), replacer, kind, numberFormat(), [this] { redraw(); });
    return form.showModalAt(w_.dialogPlace) == ModalResult::OK;
  }
  void fillPickList(const std::vector<std::string>& lines) override { fillListBox(lines); }
  void showPickList(std::string_view caption) override { showListBox(caption); }
  int pickListRow() const override { return listBoxRow(); }
  void showRestartItem(std::string_view caption) override {
    // The item gets its caption before it is made visible, so it does not appear with the old
    // text.
    setMenuItemCaption("CofnijKrok", caption);
    setMenuItemVisible("CofnijKrok", true);
  }
  void drawNodePickMarks() override { MainWindowOps::drawNodePickMarks(); }
  void showPrompt(std::string_view text) override { MainWindowOps::showPrompt(text); }

  bool editOneLineText(std::string_view caption, std::string& text) override {
    return MainWindowOps::editOneLineText(caption, text);
  }
  SelfWeightAnswer editSelfWeight(const SelfWeightRequest& request) override {
    // This format takes the decimal sign alone; the job's minimum number, which `numberFormat()`
    // adds, keeps its default here.
    NumberFormat format;
    format.decimalPoint = decimalPointChosen();
    TFormCW form(context(), request, format);
    const ModalResult result = form.showModalAt(w_.dialogPlace);
    // The closing result goes to the form instead of being tested here, so the form decides what
    // each way of closing means and an answer is returned in every case.
    return form.answer(result);
  }
  std::optional<DeleteSchemesAnswer> chooseSchemesToDelete(const DeleteSchemesRequest& request) override {
    TFormUsunObc form(context(), request, ui_);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }

 private:
  LoadCommands& panel() const { return *w_.loadCommands; }
  NumberFormat numberFormat() const {
    NumberFormat format;
    format.decimalPoint = decimalPointChosen();
    format.minimumNumber = w_.state.store.header.minimumNumber;
    return format;
  }
  // The context points at the settings and the window, and its callback captures this object, so
  // it must not outlive the command. The modal forms above keep to that. Whether the prompter is
  // shown is read once, when the context is made.
  DialogContext context() {
    return {&settings_, &w_,
            [this](const QString& topic, int mode) {
              // Mode 2 asks for the topic on request; any other value counts as automatic.
              w_.showPrompterTopic(mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic,
                                   topic.toStdString());
            },
            prompterShown()};
  }
  // The submenu of item `name` gets one item per entry, carrying its number
  // as the item's data; `pick` runs with the number when it is given.
  void fill(const char* name, const std::vector<NumberedItem>& items, void (*pick)(SchemeContext&, std::int32_t),
            bool enabled = true) {
    QAction* head = w_.menuItemNamed(name);
    QMenu* menu = head ? head->menu() : nullptr;
    // An unknown item name, or an item without a submenu, leaves the menus as they are.
    if (!menu) return;
    // Clearing deletes the old items together with their click handlers, so filling the submenu
    // again does not pile up entries.
    menu->clear();
    for (const NumberedItem& item : items) {
      QAction* action = menu->addAction(utf8(item.caption));
      action->setData(item.number);
      action->setEnabled(enabled);
      if (!pick) continue;
      // The handler captures copies of the runner, the routine and the number, and not `this`,
      // since the object is gone by the time the user clicks. An item numbered 7 calls `pick` with
      // 7 on a context made at the click.
      QObject::connect(action, &QAction::triggered, menu, [run = run_, pick, number = item.number] {
        run([pick, number](SchemeContext& c) { pick(c, number); });
      });
    }
  }

  UserInterface& ui_;
  Runner run_;
};

}  // namespace

void registerSchemeServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui) {
  // The runner outlives this call: the submenus keep it for their items.
  auto run = std::make_shared<Runner>();
  *run = [&state, window, &settings, &ui, weak = std::weak_ptr<Runner>(run)](
             const std::function<void(SchemeContext&)>& routine) {
    TFormDane* w = window();
    // Without a window or its loads panel the command is dropped silently. The check has to come
    // before the object is built, because `panel()` dereferences `loadCommands` unchecked.
    if (!w || !w->loadCommands) return;
    // The runner passed on holds itself weakly. A shared pointer captured inside `*run` would make
    // it own itself and never be freed. Once the last strong holder has gone, the lock fails and a
    // click does nothing.
    Runner self = [weak](const std::function<void(SchemeContext&)>& r) {
      if (auto strong = weak.lock()) (*strong)(r);
    };
    SchemeWindowOps ops(*w, settings, ui, self);
    SchemeContext c{state, ops, ui};
    routine(c);
  };
  // The slots take a shared pointer by value, which keeps the runner alive after this function
  // returns.
  registerSchemeSlots(state.loadServices, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
  registerForceSlots(state.loadServices, [&state, window, &settings, &ui, run](
                                             const std::function<void(ForceContext&)>& routine) {
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    // A strong pointer makes no cycle here, since this routine is not stored inside `*run`.
    SchemeWindowOps ops(*w, settings, ui, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
    // The same object is passed twice, as it stands for both window interfaces that the force
    // commands work with.
    ForceContext c{state, ops, ops, ui};
    routine(c);
  });
}

}  // namespace tarvo
