// The main window's side of the group and axes-and-levels commands: their
// dialogs, menu checks and fragment marks.

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "common/ui/fragment_choice_dialog.h"
#include "common/ui/one_line_text_dialog.h"
#include "platform/widgets/colours.h"
#include "vavez/selection/element_groups.h"
#include "vavez/selection/fragment_axes_groups.h"
#include "vavez/window/group_commands.h"
#include "vavez/window/group_manager_dialog.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

class GroupsWindow : public SelectionWindow {
 public:
  GroupsWindow(TFormDane& w, const Settings& settings) : w_(w), settings_(settings) {}

  void checkSelectionTool(int tool) override {
    static constexpr const char* kTools[] = {"OknoWybor", "OdcinekWybor", "LamanaWybor",
                                             "LukWybor",  "WielokatWybor", "PlaszczWybor"};
    if (tool >= 1 && tool <= 6)
      if (QAction* item = w_.menuItem(kTools[tool - 1])) item->setChecked(true);
  }
  bool prompterShown() const override {
    const QAction* item = w_.menuItem("PokazSuflera");
    return item && item->isChecked();
  }
  void setFinishVisible(bool visible) override {
    w_.SpeedButtonZakoncz->setVisible(visible);
    if (QAction* item = w_.menuItem("ZakonczWybor")) item->setVisible(visible);
  }
  void SetPickMenuItems(bool shown) override { w_.SetPickMenuItems(shown); }
  void EnableMainButtons(bool enabled, bool drawEnabled) override { w_.EnableMainButtons(enabled, drawEnabled); }
  void redraw() override { w_.RedrawModel(); }

  void showGroupManager(GroupManager& manager) override {
    TFormGrupyElem form(&w_, manager);
    form.applyDialogColour(settings_);
    form.setHelpHandler([this] { w_.showPrompterTopic(PrompterMode::OnRequest, "Grupy elementów"); });
    w_.showPrompterTopic(PrompterMode::Automatic, "Grupy elementów");
    (void)form.showModalAt(w_.dialogPlace);
  }
  bool editOneLineText(std::string_view caption, std::string& text) override {
    return tarvo::editOneLineText(&w_, w_.dialogPlace, QString::fromUtf8(caption.data(), static_cast<int>(caption.size())),
                                  text, &settings_);
  }
  bool chooseFragmentItems(FragmentChoice& choice) override {
    w_.showPrompterTopic(PrompterMode::Automatic, "Fragment/Osie i poziomy");
    return tarvo::chooseFragmentItems(
        &w_, w_.dialogPlace, choice,
        [this] { w_.showPrompterTopic(PrompterMode::OnRequest, "Fragment/Osie i poziomy"); }, &settings_);
  }
  bool keepFragmentChecked() const override {
    const QAction* keep = w_.menuItem("ZostawFrag");
    return !keep || keep->isChecked();
  }
  void setKeepFragmentChecked(bool keep) override {
    if (QAction* item = w_.menuItem(keep ? "ZostawFrag" : "UsunFrag")) item->setChecked(true);
  }
  void markFragment() override {
    QToolButton* button = w_.mainButton(MainButton::Fragment);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, clPurple);
    button->setPalette(palette);
    w_.statusPanels[7]->setText("Fragment");
  }
  void resetZoomAndRefit() override {
    ProjectModel(w_.view, ViewTables{w_.store.NodeTable(), w_.store.BarTable(), w_.store.NodeVisible(), w_.store.BarVisible()},
                 w_.store.header, {}, {});
    w_.Zoom1_1Click();
  }

 private:
  TFormDane& w_;
  const Settings& settings_;
};

}  // namespace

void registerGroupServices(EditorState& state, std::function<TFormDane&()> window, const Settings& settings,
                           UserInterface& ui) {
  auto run = [&state, window, &settings, &ui](void (*command)(EditorState&, SelectionWindow&, UserInterface&)) {
    return [&state, window, &settings, &ui, command] {
      GroupsWindow w(window(), settings);
      command(state, w, ui);
    };
  };
  state.services.StartGroupPick = run(&StartGroupPick);
  state.services.FragmentByGroups = run(&FragmentByGroups);
  state.services.FragmentByAxesLevels = run(&FragmentByAxesLevels);
  state.pickServices.ApplyGroupPick = run(&ApplyGroupPick);
  state.services.TFormOpis = [window, &settings](std::string& title) {
    TFormDane& w = window();
    return editOneLineText(&w, w.dialogPlace, QString::fromUtf8(kJobTitleCaption), title, &settings);
  };
}

}  // namespace tarvo
