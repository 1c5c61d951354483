/*
 * Fills the editor state's property services with closures that run the section commands against
 * the main window. Each call asks for the window, stops if there is none, and otherwise builds a
 * SectionWindowOps on the stack, puts it in a context with the state, the user interface and the
 * settings, and calls a free routine. The routine reaches menus, lists, modal dialogs and
 * redrawing through that ops object, which dies when the call ends. Submenu items live longer, so
 * they hold a copy of a runner that builds a fresh ops object on each click. The wait for the
 * section program is a nested event loop that polls a condition.
 */
#include "vavez/window/properties/section_window_ops.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QEventLoop>
#include <QFileDialog>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <array>

#include "common/ui/replace_dialog.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/input_block.h"
#include "vavez/properties/section_orientation.h"
#include "vavez/properties/sections.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/drawing/section_outlines.h"
#include "vavez/window/geometry_menus.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/property_window_ops.h"
#include "vavez/window/properties/section_dialog.h"
#include "vavez/window/properties/section_orientation_dialogs.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

// Also the longest the editor normally lags behind the end of the section program, as the
// condition is tested once per tick.
constexpr int kPollMs = 100;

// The menu rows of the items, by SectionItem.
constexpr std::array<const char*, kSectionItemCount> kItemNames{
    "PokazPrz",   "ObliczanyNowy", "ObliczanyPrz", "CzytanyPrz", "ParametryPrz", "MiejscePrz",
    "ZamienPrz",  "UsunAllPrz",    "UsunZbednePrz", "OdczytPrz", "ListaPrzek",   "ObrocPrz",
    "UstawPrz",   "DlugosciBelek", "OdczytDlDrewna", "UsunDlDrewna"};

// The enumerator's value is the index, unchecked, so kItemNames has to keep the order of
// SectionItem. A name left out at the end would still compile and give a null pointer here.
const char* nameOf(SectionItem item) { return kItemNames[static_cast<std::size_t>(item)]; }

using Runner = std::function<void(const std::function<void(SectionContext&)>&)>;

// Joins two bases: the window operations it inherits and the interface the section routines call.
// A function inherited from one base does not override a function of the same name in the other,
// hence the many one-line forwards to MainWindowOps.
class SectionWindowOps : public PropertyWindowOps, public SectionOrientationWindow {
 public:
  SectionWindowOps(TFormDane& window, Settings& settings, Runner run)
      : PropertyWindowOps(window, settings), run_(std::move(run)) {}

  bool prompterShown() const override { return MainWindowOps::prompterShown(); }
  void showPrompterTopic(std::string_view topic) override { MainWindowOps::showPrompterTopic(topic); }
  bool fullMenus() const override { return w_.state.fullOptions; }
  void setItemVisible(SectionItem item, bool visible) override { setMenuItemVisible(nameOf(item), visible); }
  void setItemChecked(SectionItem item, bool checked) override { setMenuItemChecked(nameOf(item), checked); }
  void fillComputeItems(const std::vector<std::string>& captions) override {
    // The caption is passed on: the command reads the number from it.
    fillSubmenu("ObliczanyPrzMenu", captions, [](SectionContext& c, const std::string& caption, int) {
      ComputeNumberedSection(c, caption);
    });
  }
  // Here the command gets the item's position counted from 1, so the first caption arrives as n =
  // 1; the caption itself is dropped.
  void fillAssignItems(const std::vector<std::string>& captions) override {
    fillSubmenu("MiejscePrzMenu", captions,
                [](SectionContext& c, const std::string&, int n) { ChooseSectionFromMenu(c, n); });
  }
  void fillPickList(const std::vector<std::string>& lines) override { fillListBox(lines); }
  void showPickList(std::string_view caption) override { showListBox(caption); }
  void hidePickList() override { hideListBox(); }
  int pickListRow() const override { return listBoxRow(); }
  void setSectionButtonPurple(bool purple) override { markButton(MainButton::Section, purple); }
  void updateSubsoilButton(bool visible) override { showSubsoilButton(visible); }
  void showOutlinePanel(bool shown) override {
    if (auto* panel = w_.findChild<QFrame*>("PanelPrz")) {
      panel->setVisible(shown);
      panel->update();
    }
  }
  // Without the paint box the width falls back to 97, so a caller gets a usable size even then.
  int outlinePanelSize() const override {
    auto* box = w_.findChild<QWidget*>("PaintBoxPrz");
    return box ? box->width() : 97;
  }
  void EnableMainButtons(bool enabled, bool drawEnabled) override {
    MainWindowOps::EnableMainButtons(enabled, drawEnabled);
  }
  void startPick(const PickStart& start) override { w_.startPick(start); }
  void SetPickMenuItems(bool shown) override { MainWindowOps::SetPickMenuItems(shown); }
  // The order matters: every selection tool is hidden first, then the two that fit are shown
  // again, and the segment tool is ticked as the current one.
  void offerSegmentTool() override {
    setSelectionToolItemsVisible(false);
    for (MenuItem item : {MenuItem::OdcinekWybor, MenuItem::OdchylkaWybor})
      if (QAction* a = w_.menuItem(item)) a->setVisible(true);
    if (QAction* a = w_.menuItem(MenuItem::OdcinekWybor)) a->setChecked(true);
  }
  void drawPickMarks(bool elements) override {
    if (elements)
      MainWindowOps::drawElementPickMarks();
    else
      MainWindowOps::drawNodePickMarks();
  }
  void redraw() override { MainWindowOps::redraw(); }

  // Runs the section dialog modally. The callbacks hold references to the state and to this
  // object, which is sound because the form is a local and goes before either of them. ui_ is
  // dereferenced at once, so it has to be set before this call.
  std::optional<SectionDialogAnswer> EditSection(const SectionDialogRequest& request) override {
    TFormPrzekroj form(materialDialogContext(), request, *ui_);
    EditorState& s = w_.state;
    // The dialog borrows OutlinePoints for its own drawing. After the first swap the state holds
    // the fitted outline and `points` keeps the main panel's; the second swap reverses that, so
    // the main panel finds its points unchanged. The fit uses the smaller side: a panel of 200 by
    // 120 gives 120.
    form.drawOutline = [&s](Canvas& canvas, int width, int height) {
      // The outline fitted to the dialog's panel, then the panel's points back.
      std::vector<ScreenPoint> points = FitSectionOutline(s.data.SectionContours, std::min(width, height));
      std::swap(s.data.OutlinePoints, points);
      DrawContext c = makeDrawContext(canvas, s, nullptr, width, height);
      DrawSectionOutline(c, width, height, 0, 0);
      std::swap(s.data.OutlinePoints, points);
    };
    // The state is written before the redraw, so the sketch behind the open dialog already uses
    // the new magnification.
    form.onScale = [this, &s](std::uint8_t scale) {
      s.data.SectionMagnification = scale;
      w_.RedrawModel();
    };
    form.onAxes = [this, &s](bool axes) {
      s.data.SectionAxesShown = axes;
      w_.RedrawModel();
    };
    form.onDraw = [this] { w_.SavePicture(); };
    // The main window's draw button is off exactly while the dialog is up; it is switched on again
    // before the result is looked at, so leaving without OK restores it too.
    setDrawButtonEnabled(false);
    const ModalResult result = form.showModalAt(w_.dialogPlace);
    setDrawButtonEnabled(true);
    if (result != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  // Reuses the general replacement dialog with captions for sections. The answer carries the
  // choices as the form reports them, and nothing is returned unless OK closed it.
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& from,
                                                 const std::vector<std::string>& to) override {
    DialogContext c{&settings_, &w_, topicShower(), prompterShown()};
    TFormZamien form(c);
    form.setWindowTitle(QString::fromUtf8("Zamiana przekrojów"));
    form.Label2->setText(QString::fromUtf8("Przekrój"));
    form.CheckBoxUsun->setText(QString::fromUtf8("Usuń opis zbędnych przekrojów"));
    std::vector<QString> shown;
    for (const std::string& line : from) shown.push_back(utf8(line));
    form.setLines(shown);
    // setLines has already filled this list, so its rows are relabelled in place from `to`. The
    // loop stops at the shorter of the two: with 5 rows and 3 texts, rows 0 to 2 change and rows 3
    // and 4 keep what setLines gave them.
    for (int i = 0; i < form.ListBoxZam->count() && static_cast<std::size_t>(i) < to.size(); ++i)
      form.ListBoxZam->item(i)->setText(utf8(to[static_cast<std::size_t>(i)]));
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    const ReplaceChoice choice = form.choice();
    return ReplaceAnswer{choice.from, choice.to, choice.removeUnused};
  }
  std::optional<std::filesystem::path> chooseLibrarySketch(const std::filesystem::path& folder) override {
    QFileDialog dialog(&w_, QString(), QString::fromStdString(folder.string()),
                       QString::fromUtf8("Szkice przekrojów (*.bmp *.BMP)"));
    dialog.setObjectName("OpenPictureDialogPrz");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog with an empty selection counts as a cancel, which also keeps front() from
    // being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
  }
  // The wait belongs to this object, so the reference must not be kept beyond the command that
  // asked for it.
  ProgramWait& sectionProgramWait() override { return wait_; }

  std::optional<SectionDirectionAnswer> ChooseSectionDirection(const SectionDirectionRequest& request) override {
    TFormKierPrz form(materialDialogContext(), request);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  // The modal result is ignored: the turns are made through the request while the dialog is open,
  // so nothing is left to apply afterwards.
  void TurnSections(const SectionTurnRequest& request) override {
    TFormObrocPrz form(materialDialogContext(), request);
    form.showModalAt(w_.dialogPlace);
  }
  std::optional<std::uint8_t> ChooseSectionAxis(const SectionAxisRequest& request) override {
    TFormUstawPrz form(materialDialogContext(), request);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.choice();
  }
  std::optional<ShowSectionsAnswer> ChooseShownSections(const ShowSectionsRequest& request) override {
    TFormPokazPrz form(materialDialogContext(), request);
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  void setFinishVisible(bool visible) override { MainWindowOps::setFinishVisible(visible); }
  void hidePickPanel() override { hideListBox(); }
  void showUndoItem(std::string_view caption) override {
    if (QAction* undo = w_.menuItem(MenuItem::CofnijKrok)) {
      undo->setText(utf8(caption));
      undo->setVisible(true);
    }
  }
  // The display flag and both menu items stand for one setting, so they are cleared together;
  // otherwise a tick would contradict what the state says.
  void uncheckNodeIcons() override {
    w_.state.display.IkonyWezlow = false;
    for (MenuItem item : {MenuItem::IkonyWezlow, MenuItem::PokazIkonyWezlow})
      if (QAction* a = w_.menuItem(item)) a->setChecked(false);
  }
  // Triggers the menu action instead of turning the view directly, so the menu's own handler does
  // the work. Axis 2 picks PionowaY and every other value PionowaZ.
  void turnView(int verticalAxis) override {
    if (QAction* view = w_.menuItem(verticalAxis == 2 ? MenuItem::PionowaY : MenuItem::PionowaZ)) view->trigger();
  }

  // Not owned. It is set right after construction, before a routine gets the object.
  UserInterface* ui_ = nullptr;

 private:
  using Pick = void (*)(SectionContext&, const std::string&, int);
  // Rebuilds a submenu from scratch, so old items do not pile up between calls; an empty list
  // leaves it empty, and a missing submenu is passed over. Items are numbered from 1 in the order
  // of the captions.
  void fillSubmenu(const char* name, const std::vector<std::string>& captions, Pick pick) {
    QMenu* menu = w_.popupMenu("PopupMenuPrz")->findChild<QMenu*>(name);
    if (!menu) return;
    menu->clear();
    for (std::size_t i = 0; i < captions.size(); ++i) {
      QAction* action = menu->addAction(utf8(captions[i]));
      const int number = static_cast<int>(i) + 1;
      // Everything is captured by value because the click comes after this ops object and the
      // captions are gone. The menu is the connection's context, so the connection ends with it.
      QObject::connect(action, &QAction::triggered, menu, [run = run_, pick, number, caption = captions[i]] {
        run([pick, number, caption](SectionContext& c) { pick(c, caption, number); });
      });
    }
  }

  Runner run_;
  EventLoopWait wait_;
};

}  // namespace

// Tests the condition once before any looping, so a program that has already ended costs no tick.
// The cursor and the input block are held by locals and are released on every way out.
bool EventLoopWait::waitUntil(const std::function<bool()>& ended) {
  WaitCursor hourglass;
  UserInputBlock noCommands;
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(kPollMs);
  bool done = ended();
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    // Once the condition has held it is not asked again, and `done` tells a normal end from a loop
    // that was stopped from outside, which returns false.
    if (!done && ended()) done = true;
    if (done) loop.quit();
  });
  if (!done) {
    timer.start();
    loop.exec();
  }
  return done;
}

// The closures are stored in the state and keep references to the state, settings, user interface
// and undo data, so these must outlive the services. The window is fetched through a function on
// each call, so it may appear or go after registration.
void registerSectionServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui, const UndoState& undo) {
  // Two runners with the same steps. The outer one serves the registered commands and gives its
  // ops object `self` as the runner for submenu items; `self` has its own copy of the window
  // getter and so needs nothing from the outer call's frame.
  Runner run = [&state, window, &settings, &ui](const std::function<void(SectionContext&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    // The runner outlives this call: the submenus keep it for their items.
    Runner self = [&state, window, &settings, &ui](const std::function<void(SectionContext&)>& r) {
      TFormDane* inner = window();
      if (!inner) return;
      SectionWindowOps ops(*inner, settings, {});
      ops.ui_ = &ui;
      SectionContext c{state, ops, ui, settings};
      r(c);
    };
    SectionWindowOps ops(*w, settings, self);
    ops.ui_ = &ui;
    SectionContext c{state, ops, ui, settings};
    routine(c);
  };
  // Turns a plain routine that takes just the context into a service without arguments.
  const auto slot = [run](void (*routine)(SectionContext&)) {
    return [run, routine] { run([routine](SectionContext& c) { routine(c); }); };
  };
  PropertyServices& p = state.propertyServices;
  p.BuildSectionsMenu = slot(BuildSectionsMenu);
  // Mode 1 becomes true and any other number false.
  p.EditSectionParameters = [run](int mode) { run([mode](SectionContext& c) { EditSectionParameters(c, mode == 1); }); };
  p.DeleteSections = [run](int kind) { run([kind](SectionContext& c) { DeleteSections(c, kind); }); };
  p.ReplaceSection = slot(ReplaceSection);
  p.SelectSectionFromList = slot(SelectSectionFromList);
  p.ComputeNumberedSection = [run](const std::string& caption) {
    run([caption](SectionContext& c) { ComputeNumberedSection(c, caption); });
  };
  // The result comes back through a local captured by reference, which works because run finishes
  // before returning. If there is no window the routine is not called and the answer stays false.
  p.RunSectionProgram = [run](bool isNew) {
    bool made = false;
    run([&made, isNew](SectionContext& c) { made = RunSectionProgram(c, isNew); });
    return made;
  };
  p.ReadSectionFromProfileBase = slot(ReadSectionFromProfileBase);

  // The orientation, show and read-out commands.
  using Orientation = std::function<void(SectionOrientationContext&)>;
  // The counterpart of run for the orientation commands: their context also carries the undo data,
  // and the ops object gets an empty runner, as submenu items are not filled on this path.
  const auto orient = [&state, window, &settings, &ui, &undo](const Orientation& routine) {
    TFormDane* w = window();
    if (!w) return;
    SectionWindowOps ops(*w, settings, {});
    ops.ui_ = &ui;
    SectionOrientationContext c{state, ops, ui, settings, &undo};
    routine(c);
  };
  const auto orientSlot = [orient](void (*routine)(SectionOrientationContext&)) {
    return [orient, routine] { orient(routine); };
  };
  p.FinishSectionDirectionPick = orientSlot(FinishSectionDirectionPick);
  p.StartSectionRotation = orientSlot(StartSectionRotation);
  p.RotatePickedSections = orientSlot(RotatePickedSections);
  p.SetSectionAxisDirection = orientSlot(SetSectionAxisDirection);
  // "Cofnij" while the bars are picked opens the axis dialog again.
  p.RestartSectionAxisCommand = orientSlot(SetSectionAxisDirection);
  p.StartSectionAxisPick = orientSlot(StartSectionAxisPick);
  p.ApplySectionAxisToPicked = orientSlot(ApplySectionAxisToPicked);
  // As with the parameters, the number is reduced to a flag: 1 is true, the rest false.
  p.ShowSections = [orient](int mode) { orient([mode](SectionOrientationContext& c) { ShowSections(c, mode == 1); }); };
  p.StartSectionReadout = orientSlot(StartSectionReadout);
  p.FinishSectionReadoutPick = orientSlot(FinishSectionReadoutPick);
}

}  // namespace tarvo
