// loads_benchmark <job>: loads a copy of a job as the model editor opens it
// and times the load editor's steps on it, each as its command runs: opening
// scheme 1, putting a concentrated force on every node through the force
// pick's apply routine, a weight line load on every horizontal bar through
// the line-load pick's, saving the scheme, opening it again (its kind files
// read back), summing its loads and generating the position schemes of a
// road vehicle driven 60 m along the top deck's edge. The job itself is left as it was: the
// run works on a copy in a temporary folder.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/editor_job.h"
#include "common/core/user_interface.h"
#include "vavez/loads/force_commands.h"
#include "vavez/loads/line_load_commands.h"
#include "vavez/loads/moving_generation.h"
#include "vavez/loads/vehicle_loads.h"
#include "vavez/state/pick_dispatcher.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

constexpr int kWidth = 1600, kHeight = 1000;

// The main window of the load commands without a screen: nothing is drawn
// and no dialog is opened.
class BenchWindow : public LoadWindow, public ForceWindow, public LineLoadWindow {
 public:
  explicit BenchWindow(EditorState& state) : state_(state) {}
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  bool fullMenus() const override { return true; }
  bool panelFullRange() const override { return false; }
  void setPanelFullRange(bool) override {}
  bool decimalPointChosen() const override { return false; }
  std::string startCaption() const override { return "DANE"; }
  void setWindowCaption(const std::string&) override {}
  void applyLoadsMenu(const LoadsMenuContent&) override {}
  void applyKindButtons(const KindButtons&) override {}
  void applyToolbarState(const ToolbarState&) override {}
  void showLoadsPanel(bool shown) override { panel_ = shown; }
  bool loadsPanelShown() const override { return panel_; }
  void setNewButtonVisible(bool) override {}
  void setSchemeNumberLabel(const std::string&) override {}
  void hideSchemeStepper() override {}
  void setMainMenuButtonVisible(bool) override {}
  void setCloseEnabled(bool) override {}
  void setLoadsButtonPurple(bool) override {}
  void setMenuItemChecked(std::string_view, bool) override {}
  void focusEndButton() override {}
  void hidePickList() override {}
  void EnableMainButtons(bool, bool) override {}
  void redraw() override {}
  void finishPick() override {}
  void startPick(const PickStart& start) override { beginPick(state_, start); }
  void SetPickMenuItems(bool) override {}
  void drawElementPickMarks() override {}
  bool editOneLineText(std::string_view, std::string&) override { return false; }
  SelfWeightAnswer editSelfWeight(const SelfWeightRequest&) override { return {}; }
  std::optional<DeleteSchemesAnswer> chooseSchemesToDelete(const DeleteSchemesRequest&) override { return {}; }
  std::optional<ForceDialogAnswer> editForces(const ForceDialogRequest&) override { return std::nullopt; }
  bool replaceComponentValues(ComponentReplacer&, ModelKind) override { return false; }
  void fillPickList(const std::vector<std::string>&) override {}
  void showPickList(std::string_view) override {}
  int pickListRow() const override { return -1; }
  void showRestartItem(std::string_view) override {}
  void drawNodePickMarks() override {}
  void showPrompt(std::string_view) override {}
  std::optional<TLineLoadTypeRec> editLineLoadType(const LineTypeDialogRequest&) override { return std::nullopt; }
  std::optional<TLineLoadTypeRec> editIceType(const LineTypeDialogRequest&) override { return std::nullopt; }
  std::optional<PressureSettings> editPressure(const PressureSettings&, ModelKind) override { return std::nullopt; }
  std::optional<LineLoadReplaceChoice> chooseLineLoadReplacement(const std::vector<std::string>&) override {
    return std::nullopt;
  }
  void applyLineLoadMenu(const LineLoadMenu&) override {}
  void setMenuItemVisible(std::string_view, bool) override {}

 private:
  EditorState& state_;
  bool panel_ = false;
};

// The start of the deck line: the corner of the top level nearest the
// origin, from which the vehicle drives along +X.
Vec3 deckStart(const ModelStore& store) {
  double top = -1e300;
  for (const TNodeRec& n : store.NodeTable()) top = std::max(top, n.z);
  Vec3 start{1e300, 1e300, top};
  for (const TNodeRec& n : store.NodeTable())
    if (n.z == top) start.x = std::min(start.x, n.x), start.y = std::min(start.y, n.y);
  return start;
}

double timed(const std::function<void()>& step) {
  const Timer::time_point start = Timer::now();
  step();
  return std::chrono::duration<double>(Timer::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "użycie: loads_benchmark <zadanie>\n");
    return 2;
  }
  const JobFiles original(std::filesystem::path(bench::editorJobBase(argv[1])));
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("loads-benchmark-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::create_directories(work, ec);
  const JobFiles copy(work, original.name());
  if (Status s = copyJobFileSet(original, copy); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  EditorState state{copy};
  int status = bench::loadEditorJob(state, kWidth, kHeight) ? 0 : 1;
  ScriptedUserInterface ui;
  BenchWindow window(state);
  ForceContext c{state, window, window, ui};
  LineLoadContext lines{state, window, window, window, ui};
  SchemeContext schemes = c.scheme();
  const auto nodes = static_cast<std::int32_t>(state.store.NodeTable().size());
  // Every node in one window pick, as the selection tool would give them.
  state.selectionServices.ApplySelectionTool = [&state, nodes] {
    state.pick.PickedItems.resize(static_cast<std::size_t>(nodes));
    for (std::int32_t n = 1; n <= nodes; ++n) state.pick.PickedItems[static_cast<std::size_t>(n - 1)] = n;
  };
  const bool isNew = state.store.header.schemeCount < 1;
  LoadTotals totals{};
  std::int32_t movingSchemes = 0;
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"otwarcie schematu 1", [&] { SelectScheme(schemes, 1, isNew); }},
      {"siła w każdym węźle", [&] {
         state.data.ForceTemplate = TNodalForceRec{};
         state.data.ForceTemplate.pz = -10;
         state.data.ForceDistance = 0;
         AssignNodalForces(c);
       }},
      {"obciążenie liniowe belek", [&] {
         // The horizontal bars, in one pick.
         const ModelStore& store = state.store;
         state.selectionServices.ApplySelectionTool = [&state, &store] {
           state.pick.PickedItems.clear();
           for (std::size_t b = 0; b < store.BarTable().size(); ++b) {
             const TBarRec& bar = store.BarTable()[b];
             if (store.node(bar.firstNodeNumber()).z == store.node(bar.secondNode).z)
               state.pick.PickedItems.push_back(static_cast<std::int32_t>(b + 1));
           }
         };
         TLineLoadTypeRec& type = state.data.CurrentLineLoadType;
         type = TLineLoadTypeRec{};
         type.kind = static_cast<std::uint8_t>(LineLoadKind::Weight);
         type.name = "Stropy";
         type.startForce[2] = type.endForce[2] = -5;
         auto number = FindOrAddLineLoadType(state.store.job, state.store.header, type);
         if (!number) {
           status = 1;
           return;
         }
         state.data.CurrentLineLoadTypeNo = *number;
         AssignLineLoads(lines);
       }},
      {"zapis schematu", [&] {
         if (!EndLoadEditing(schemes)) status = 1;
       }},
      {"ponowne otwarcie", [&] { SelectScheme(schemes, 1, false); }},
      {"sumy obciążeń", [&] { totals = SumSchemeLoads(state, ui); }},
      {"pojazd drogowy na 60 m", [&] {
         TMovingLoadRec set;
         std::uint8_t movingState = 0;
         RoadValues road;
         road.loadFactor = road.dynamicFactor = 1;
         road.step = 1;
         if (roadVehicleOk(set, movingState, road, {true, 0.05, 0, 0}, state.store.header.kind()) !=
             SetRefusal::None) {
           status = 1;
           return;
         }
         state.store.header.movingLoadKind = movingState;
         const Vec3 start = deckStart(state.store);
         auto added = generateMovingLoadSchemes(state.store, set, {start, start + Vec3{60, 0, 0}}, true);
         if (!added) {
           std::fprintf(stderr, "%s\n", added.message().c_str());
           status = 1;
           return;
         }
         movingSchemes = added->added;
       }},
  };
  std::printf("węzły %d, pręty %zu\n", nodes, state.store.BarTable().size());
  for (const Step& s : steps) {
    if (status) break;
    std::printf("%-30s %8.3f ms\n", s.name, 1000 * timed(s.run));
  }
  if (!status) {
    std::printf("siły w schemacie: %zu, obciążenia liniowe: %zu, PZ = %.1f kN\n", state.scheme.SchemeNodalForces.size(),
                state.scheme.SchemeBeamLineLoads.size(), totals[2]);
    std::printf("schematy pojazdu: %d\n", movingSchemes);
    if (!ui.messages().empty()) std::printf("komunikat: %s\n", ui.messages().back().text.c_str());
  }
  std::filesystem::remove_all(work, ec);
  return status;
}
