/*
 * Connects the load commands to the main window. Registration fills the service slots with
 * runners; each call of a runner asks for the current window, builds a short-lived SchemeWindowOps
 * and a context around it, and passes that to the routine. The routine then works through the
 * interfaces SchemeWindowOps implements: menus, the loads panel, picks and modal dialogs. Submenu
 * items outlive that object, so they keep a runner and start a fresh round when clicked. What must
 * last between commands sits in the editor state or in shared objects made at registration.
 */
#include "vavez/window/loads/scheme_window_ops.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "common/ui/replace_dialog.h"
#include "vavez/loads/force_commands.h"
#include "vavez/loads/load_distribution.h"
#include "vavez/loads/line_load_commands.h"
#include "vavez/loads/moving_schemes.h"
#include "vavez/loads/schemes.h"
#include "vavez/loads/thermal_commands.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/loads/displacement_mass_window_ops.h"
#include "vavez/window/loads/distribution_window_ops.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/window/loads/force_dialogs.h"
#include "vavez/window/loads/line_load_dialogs.h"
#include "vavez/window/loads/scheme_dialogs.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/loads/thermal_window_ops.h"

namespace tarvo {

namespace {

using Runner = SchemeRunner;

// One object stands behind several interfaces, so a context can take it more than once. In C++ a
// method inherited from MainWindowOps does not implement a virtual of another base, which is why
// many overrides here only forward to it. An object serves a single command, so no callback that
// outlives the command may capture this.
class SchemeWindowOps : public MainWindowOps, public LoadWindow, public ForceWindow, public LineLoadWindow {
 public:
  // Without a line runner the object still works, but fillTypes then creates its items disabled.
  SchemeWindowOps(TFormDane& window, const Settings& settings, UserInterface& ui, Runner run,
                  LineLoadRunner lineRun = {})
      : MainWindowOps(window, settings), ui_(ui), run_(std::move(run)), lineRun_(std::move(lineRun)) {}

  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  bool fullMenus() const override { return w_.state.fullOptions; }
  bool panelFullRange() const override { return panel().SpeedButtonObc->isChecked(); }
  void setPanelFullRange(bool down) override { panel().SpeedButtonObc->setChecked(down); }
  bool decimalPointChosen() const override { return MainWindowOps::decimalPointChosen(); }
  std::string startCaption() const override { return w_.MainCaption.toStdString(); }
  void setWindowCaption(const std::string& caption) override { w_.setWindowTitle(utf8(caption)); }

  void applyLoadsMenu(const LoadsMenuContent& m) override {
    const std::pair<const char*, bool> shown[] = {
        {"StarySchematObc", m.editOld},     {"UsunObc", m.deleteSchemes},        {"PokazObc", m.showLoads},
        {"ListaSumSil", m.sumsList},        {"RozlozSchemat", m.distribute},     {"SumujRozlozone", m.sumDistributed},
        {"PokazRozlozone", m.showDistributed}, {"ObcRuchome", m.movingLoads},    {"ListaRuchu", m.movingDescription},
        {"NowyTorJazdy", m.newTrack},       {"ListaRuchuDow", m.userDescriptions}, {"NowyTorDow", m.userTracks},
        {"PokazTory", m.showTracks},        {"UsunRuchome", m.deleteMoving},
    };
    // Visibility is set by item name first; the submenus below are then rebuilt from the same
    // content, whether or not their head item is shown.
    for (const auto& [name, visible] : shown) setMenuItemVisible(name, visible);
    fill("StarySchematObc", m.schemes, OpenSchemeFromMenu);
    // With a null routine the items carry their number as data but get no click handler from fill;
    // the same holds for PokazRozlozone below.
    fill("PokazObc", m.schemes, nullptr);
    fill("RozlozSchemat", m.distributable, StartLoadDistribution);
    fill("SumujRozlozone", m.groups, SumDistributedSchemes);
    fill("PokazRozlozone", m.groups, nullptr);
    fillUserSets("ListaRuchuDow", m.userSets, &LoadServices::ShowUserSetDefinition);
    fillUserSets("NowyTorDow", m.userTrackSets, &LoadServices::StartUserSetTrack);
  }
  void applyKindButtons(const KindButtons& buttons) override {
    panel().applyKindButtons(buttons);
    // Browsing only reads the scheme: the items that change its forces go.
    for (const char* name : {"ZadajSilyS", "UsunSilySAll", "UsunSilySWyb", "EdytujSilyS", "ZamienSilyS", "SkalujSilyS"})
      setMenuItemVisible(name, buttons.forceEditItems);
  }
  void applyToolbarState(const ToolbarState& state) override { panel().applyToolbarState(state); }
  void showLoadsPanel(bool shown) override {
    panel().showLoadsPanel(shown);
    // The state keeps a copy of the panel's visibility, so both must change together here;
    // loadsPanelShown() asks the widget instead.
    w_.state.output.loadsPanelShown = shown;
  }
  // isVisibleTo tells whether the panel would show inside the window, so the answer stays true
  // while the window itself is hidden, where isVisible would say false.
  bool loadsPanelShown() const override { return w_.PanelObc->isVisibleTo(&w_); }
  void setNewButtonVisible(bool visible) override { panel().setNewButtonVisible(visible); }
  void setSchemeNumberLabel(const std::string& text) override { panel().setSchemeNumberLabel(text); }
  void hideSchemeStepper() override {
    w_.UpDownNrObc->hide();
    // Hiding the stepper also ends browse mode, as the flag is cleared in the same call.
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
    if (panel().ButtonKoniecObc->isVisible()) panel().ButtonKoniecObc->setFocus();
  }
  void hidePickList() override { w_.Panel1->hide(); }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void redraw() override { MainWindowOps::redraw(); }
  void finishPick() override {
    // Ending a pick is a click on the window's own finish routine, so it is sent only while a pick
    // is active; otherwise the call does nothing.
    if (w_.state.pick.PickActive) w_.ZakonczWyborClick();
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  void drawElementPickMarks() override { MainWindowOps::drawElementPickMarks(); }

  std::optional<ForceDialogAnswer> editForces(const ForceDialogRequest& request) override {
    TFormSilyS form(context(), request, numberFormat());
    // The pattern of the dialogs below: the form lives on the stack, runs modally at the
    // remembered place, and is read before it is destroyed. An ending other than OK gives nullopt,
    // which the caller must take as no change.
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  bool replaceComponentValues(ComponentReplacer& replacer, ModelKind kind) override {
    // The dialog gets the replacer by reference and a redraw callback it can use while open. The
    // return value only says whether it ended with OK.
    TFormZamienSS form(context(), replacer, kind, numberFormat(), [this] { redraw(); });
    return form.showModalAt(w_.dialogPlace) == ModalResult::OK;
  }
  void fillPickList(const std::vector<std::string>& lines) override { fillListBox(lines); }
  void showPickList(std::string_view caption) override { showListBox(caption); }
  int pickListRow() const override { return listBoxRow(); }
  void showRestartItem(std::string_view caption) override {
    setMenuItemCaption("CofnijKrok", caption);
    setMenuItemVisible("CofnijKrok", true);
  }
  void drawNodePickMarks() override { MainWindowOps::drawNodePickMarks(); }
  void showPrompt(std::string_view text) override { MainWindowOps::showPrompt(text); }

  std::optional<TLineLoadTypeRec> editLineLoadType(const LineTypeDialogRequest& request) override {
    // The callback lets the open dialog switch the bar axes in the main window: a set of three
    // flags shows those axes, and nullopt turns the display off.
    TFormTypLin form(context(), request, numberFormat(), [this](std::optional<std::array<bool, 3>> axes) {
      showBarAxes(axes);
    });
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<TLineLoadTypeRec> editIceType(const LineTypeDialogRequest& request) override {
    TFormTypLod form(context(), request, numberFormat());
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<PressureSettings> editPressure(const PressureSettings& settings, ModelKind) override {
    TFormCisRama form(context(), settings, numberFormat(), [this](bool on) {
      // This dialog reports a plain on or off, so on becomes all three axes and off becomes
      // nullopt.
      showBarAxes(on ? std::optional<std::array<bool, 3>>(std::array<bool, 3>{true, true, true}) : std::nullopt);
    });
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<LineLoadReplaceChoice> chooseLineLoadReplacement(const std::vector<std::string>& lines) override {
    TFormZamien form(context());
    form.setWindowTitle(utf8("Zamiana obc.liniowych"));
    form.Label2->setText(utf8("Obc.liniowe"));
    form.CheckBoxUsun->setText(utf8("Usuń opis zbędnych obciążeń"));
    form.CheckBoxAll->show();
    std::vector<QString> shown;
    for (const std::string& line : lines) shown.push_back(utf8(line));
    form.setLines(shown);
    // The extra row stands for a load yet to be made and takes the next number: with three lines
    // it reads "4.Nowe". It is added after setLines so that it comes last.
    form.ListBoxZam->addItem(utf8(std::to_string(lines.size() + 1) + ".Nowe"));
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    const ReplaceChoice choice = form.choice();
    return LineLoadReplaceChoice{choice.from, choice.to, choice.removeUnused, choice.allSchemes};
  }
  void applyLineLoadMenu(const LineLoadMenu& menu) override {
    for (const auto& [name, visible] : menu.shown) setMenuItemVisible(name, visible);
    setMenuItemCaption("TypuWiatr", menu.windCaption);
    // Missing captions mean the type submenus stay as they are, while an empty list would clear
    // them. Visibility and the wind caption have been applied by then in both cases.
    if (!menu.typeCaptions) return;
    fillTypes("ZadajL", *menu.typeCaptions, StartLineLoadsOfType);
    fillTypes("PokazTypL", *menu.typeCaptions, ShowLineLoadTypeFromMenu);
  }
  void setMenuItemVisible(std::string_view name, bool visible) override {
    MainWindowOps::setMenuItemVisible(name, visible);
  }

  bool editOneLineText(std::string_view caption, std::string& text) override {
    return MainWindowOps::editOneLineText(caption, text);
  }
  SelfWeightAnswer editSelfWeight(const SelfWeightRequest& request) override {
    NumberFormat format;
    format.decimalPoint = decimalPointChosen();
    TFormCW form(context(), request, format);
    // The result goes into the answer instead of becoming nullopt, because removing the weight is
    // an outcome the caller must tell apart from closing the window.
    const ModalResult result = form.showModalAt(w_.dialogPlace);
    return form.answer(result);
  }
  std::optional<DeleteSchemesAnswer> chooseSchemesToDelete(const DeleteSchemesRequest& request) override {
    TFormUsunObc form(context(), request, ui_);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }

 private:
  // Dereferences loadCommands without a check. The runners in registerSchemeServices return early
  // when it is null, and a new place that builds this object must do the same.
  LoadCommands& panel() const { return *w_.loadCommands; }
  NumberFormat numberFormat() const { return loadDialogFormat(w_, decimalPointChosen()); }
  DialogContext context() { return loadDialogContext(w_, settings_, prompterShown()); }
  // The submenu of item `name` gets one item per entry, carrying its number
  // as the item's data; `pick` runs with the number when it is given.
  void fill(const char* name, const std::vector<NumberedItem>& items, void (*pick)(SchemeContext&, std::int32_t),
            bool enabled = true) {
    QAction* head = w_.menuItemNamed(name);
    QMenu* menu = head ? head->menu() : nullptr;
    // An unknown name or an item without a submenu is skipped quietly.
    if (!menu) return;
    // Clearing first removes the items of the previous fill along with their handlers, so repeated
    // calls do not pile up duplicates.
    menu->clear();
    for (const NumberedItem& item : items) {
      QAction* action = menu->addAction(utf8(item.caption));
      action->setData(item.number);
      action->setEnabled(enabled);
      if (!pick) continue;
      // The handler copies the runner, routine and number because this object is gone by the time
      // the user clicks. The click then runs the routine with a new context.
      QObject::connect(action, &QAction::triggered, menu, [run = run_, pick, number = item.number] {
        run([pick, number](SchemeContext& c) { pick(c, number); });
      });
    }
  }

  // The user sets' items run `routine` with their caption; "Nowy układ sił"
  // (number 0) starts a new set.
  void fillUserSets(const char* name, const std::vector<NumberedItem>& items,
                    std::function<void(const std::string&)> LoadServices::*routine) {
    QAction* head = w_.menuItemNamed(name);
    QMenu* menu = head ? head->menu() : nullptr;
    if (!menu) return;
    menu->clear();
    LoadServices& l = w_.state.loadServices;
    for (const NumberedItem& item : items) {
      QAction* action = menu->addAction(utf8(item.caption));
      action->setData(item.number);
      // Whether an item is enabled is settled now, from the slot it would call:
      // StartUserMovingLoad for number 0, the given routine for the rest.
      action->setEnabled(item.number == 0 ? static_cast<bool>(l.StartUserMovingLoad) : static_cast<bool>(l.*routine));
      // The services are held by reference, so a click uses the slot as it is then and tests it
      // again. They belong to the editor state, which must outlive the menu.
      QObject::connect(action, &QAction::triggered, menu, [&l, routine, action, number = item.number] {
        if (number == 0) {
          if (l.StartUserMovingLoad) l.StartUserMovingLoad();
        } else if (l.*routine) {
          (l.*routine)(action->text().toStdString());
        }
      });
    }
  }

  // The main window's "Układy wsp.belek" ticked with `axes` shown, or unticked.
  void showBarAxes(std::optional<std::array<bool, 3>> axes) {
    EditorState& s = w_.state;
    // Turning the axes off leaves the last chosen set in BarAxesShown; only the display flag and
    // the menu tick go.
    if (axes) s.overlays.BarAxesShown = *axes;
    s.display.UkladyBelek = axes.has_value();
    setMenuItemChecked("UkladyBelek", axes.has_value());
    redraw();
  }
  // One item per type, "n.name", placing or showing type n.
  void fillTypes(const char* name, const std::vector<std::string>& captions, void (*pick)(LineLoadContext&, std::int32_t)) {
    QAction* head = w_.menuItemNamed(name);
    QMenu* menu = head ? head->menu() : nullptr;
    if (!menu) return;
    menu->clear();
    for (std::size_t i = 0; i < captions.size(); ++i) {
      QAction* action = menu->addAction(utf8(captions[i]));
      action->setEnabled(static_cast<bool>(lineRun_));
      // Types count from 1, so the second caption passes 2. The runner is copied, as in fill, and
      // tested because it may be empty.
      QObject::connect(action, &QAction::triggered, menu, [run = lineRun_, pick, number = static_cast<std::int32_t>(i + 1)] {
        if (run) run([pick, number](LineLoadContext& c) { pick(c, number); });
      });
    }
  }

  UserInterface& ui_;
  Runner run_;
  LineLoadRunner lineRun_;
};

}  // namespace

// The slots keep references to state, settings and ui, so all three must outlive the registered
// services.
void registerSchemeServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui) {
  // The runner outlives this call: the submenus keep it for their items.
  auto run = std::make_shared<Runner>();
  *run = [&state, window, &settings, &ui, weak = std::weak_ptr<Runner>(run)](
             const std::function<void(SchemeContext&)>& routine) {
    // The window is looked up on each run, not at registration, as it may not exist yet or may
    // have gone. Without a window or its load commands the routine is not run, and the caller gets
    // no sign of it.
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    // The runner refers to itself weakly. A strong copy inside its own closure would be a cycle
    // that is never freed; the registered slots hold the strong reference, and once they are gone
    // an item's click does nothing.
    Runner self = [weak](const std::function<void(SchemeContext&)>& r) {
      if (auto strong = weak.lock()) (*strong)(r);
    };
    SchemeWindowOps ops(*w, settings, ui, self);
    // The context holds references to ops, which ends with this call, so a routine must not store
    // the context for later.
    SchemeContext c{state, ops, ui};
    routine(c);
  };
  registerSchemeSlots(state.loadServices, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
  registerMovingSchemeSlots(state.loadServices, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
  registerForceSlots(state.loadServices, [&state, window, &settings, &ui, run](
                                             const std::function<void(ForceContext&)>& routine) {
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    SchemeWindowOps ops(*w, settings, ui, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
    // The same ops is passed twice, once as the load window and once as the force window, so both
    // act on one object.
    ForceContext c{state, ops, ops, ui};
    routine(c);
  });
  // Made once and captured by the slot, so what distribution remembers carries over from one
  // command to the next, though its context is new each time.
  auto memory = std::make_shared<DistributionMemory>();
  registerDistributionSlots(state.loadServices, [&state, window, &settings, &ui, run, memory](
                                                    const std::function<void(DistributionContext&)>& routine) {
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    SchemeWindowOps ops(*w, settings, ui, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
    DistributionWindowOps dialogs(*w, settings, ops.prompterShown());
    DistributionContext c{state, *memory, ops, dialogs, ui};
    routine(c);
  });
  // The type submenus keep the runner for their items.
  auto lineRun = std::make_shared<LineLoadRunner>();
  *lineRun = [&state, window, &settings, &ui, run, weak = std::weak_ptr<LineLoadRunner>(lineRun)](
                 const std::function<void(LineLoadContext&)>& routine) {
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    LineLoadRunner self = [weak](const std::function<void(LineLoadContext&)>& r) {
      if (auto strong = weak.lock()) (*strong)(r);
    };
    // Only this runner passes a line runner to its ops, so the type submenus come out enabled when
    // a line-load command fills them.
    SchemeWindowOps ops(*w, settings, ui, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); }, self);
    LineLoadContext c{state, ops, ops, ops, ui};
    routine(c);
  };
  registerLineLoadSlots(state.loadServices, [lineRun](const std::function<void(LineLoadContext&)>& r) { (*lineRun)(r); });
  // Shared by all thermal commands in the same way as the distribution memory, so the templates
  // last as long as the registered slots.
  auto templates = std::make_shared<LoadTemplates>();
  registerThermalSlots(state.loadServices, [&state, window, &settings, &ui, run, templates](
                                               const std::function<void(ThermalContext&)>& routine) {
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    SchemeWindowOps ops(*w, settings, ui, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
    ThermalWindowOps thermal(*w, settings, ui);
    ThermalContext c{state, ops, ops, thermal, *templates, ui};
    routine(c);
  });
  registerDisplacementMassServices(state, window, settings, ui, [window, &settings, &ui, run](const SchemeWindowBody& body) {
    TFormDane* w = window();
    if (!w || !w->loadCommands) return;
    SchemeWindowOps ops(*w, settings, ui, [run](const std::function<void(SchemeContext&)>& r) { (*run)(r); });
    // The body gets one object under both of its parameters and must finish with it before
    // returning, as ops is destroyed right after.
    body(ops, ops);
  });
}

}  // namespace tarvo
