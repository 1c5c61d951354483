// properties_benchmark <job> [repeats]: loads a copy of a job as the model
// editor opens it and times the property operations on it, each as the
// command runs after its dialog or pick: the assignment of a material to
// every bar in one pick, the deletion of unused materials with the bars
// renumbered, the replacement of one material by another, the assignment of
// a section to every bar in one pick, the y′ axis of every bar set to +Z in
// one pick, the compaction of 200 sections of
// which every other is unused, with their section files, the placement of a
// support type on 1 000 picked nodes, the removal of unused support types
// with the supports renumbered, the replacement of a type at every
// support, beam hinges put at both ends of every bar (the bars picked, then
// every node), the removal of unused hinge types with the bar ends
// renumbered, "Zastąp" at every hinged bar, a condition of symmetry
// about the plane of the 100 nodes of one storey, X removed at every
// node in one pick with the table flushed, one component of 1 000
// supports switched off in a scheme and saved, and every bar laid on one
// Winkler subsoil type with a maximum element length of 1 m (the division
// included). Every
// operation writes its files, as the editor does. The job itself is left
// as it was: the runs work on a copy in a temporary folder.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/editor_job.h"
#include "common/core/user_interface.h"
#include "jobfiles/section_file.h"
#include "platform/core/record_file.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/properties/constraints.h"
#include "vavez/properties/hinges.h"
#include "vavez/properties/materials.h"
#include "vavez/properties/scheme_supports.h"
#include "vavez/properties/section_orientation.h"
#include "vavez/properties/sections.h"
#include "vavez/properties/subsoil.h"
#include "vavez/properties/supports.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

constexpr int kWidth = 1600, kHeight = 1000;

// The window of a command without a screen: the dialogs answer what the run
// asks for.
class BenchWindow : public MaterialWindow {
 public:
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  bool fullMenus() const override { return true; }
  void setItemVisible(MaterialItem, bool) override {}
  bool itemChecked(MaterialItem) const override { return false; }
  void setItemChecked(MaterialItem, bool) override {}
  void fillDatabaseItems(const std::vector<std::string>&) override {}
  void fillAssignItems(const std::vector<std::string>&) override {}
  void fillPickList(const std::vector<std::string>&) override {}
  void showPickList(std::string_view) override {}
  void hidePickList() override {}
  int pickListRow() const override { return -1; }
  void setMaterialButtonPurple(bool) override {}
  void updateSubsoilButton(bool) override {}
  void EnableMainButtons(bool, bool) override {}
  void startPick(const PickStart&) override {}
  void SetPickMenuItems(bool) override {}
  void drawElementPickMarks() override {}
  void redraw() override {}
  std::optional<OfferChoice> ShowMaterialDialog(const MaterialReport&) override { return std::nullopt; }
  std::optional<OfferedMaterial> DefineOtherMaterial(const OfferRadios&,
                                                     std::function<Status(const TMaterialRec&)>) override {
    return std::nullopt;
  }
  std::optional<OfferedMaterial> ChooseConcrete(const OfferRadios&) override { return std::nullopt; }
  std::optional<OfferedMaterial> ChooseTimber(const OfferRadios&) override { return std::nullopt; }
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>&) override { return replace; }
  std::optional<std::vector<int>> EditDatabase(const std::vector<TMaterialRec>&) override { return std::nullopt; }
  void setDrawButtonEnabled(bool) override {}
  ReplaceAnswer replace;
};

// The support commands' window: the replace dialog answers what the run asks.
class BenchSupportWindow : public SupportWindow {
 public:
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  bool fullMenus() const override { return true; }
  void setItemVisible(SupportItem, bool) override {}
  void setItemChecked(SupportItem, bool) override {}
  void fillTypeItems(const std::vector<std::string>&) override {}
  void fillPickList(const std::vector<std::string>&) override {}
  void showPickList(std::string_view) override {}
  void hidePickList() override {}
  int pickListRow() const override { return -1; }
  void setSupportButtonPurple(bool) override {}
  void checkSupportIcons() override {}
  void showUndoItem(std::string_view) override {}
  void EnableMainButtons(bool, bool) override {}
  void startPick(const PickStart&) override {}
  void SetPickMenuItems(bool) override {}
  void drawNodePickMarks() override {}
  void redraw() override {}
  void finishCommand() override {}
  std::optional<SupportDialogAnswer> EditSupportType(const SupportDialogRequest&) override { return std::nullopt; }
  std::optional<DeleteComponentsAnswer> ChooseComponentsToDelete(const DeleteComponentsRequest&) override {
    return std::nullopt;
  }
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>&) override { return replace; }
  ReplaceAnswer replace;
};

struct BenchHingeWindow : HingeWindow {
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  bool fullMenus() const override { return false; }
  void setItemVisible(HingeItem, bool) override {}
  void setItemCaption(HingeItem, std::string_view) override {}
  void fillTypeItems(const std::vector<std::string>&) override {}
  void hidePickList() override {}
  void setHingesButtonPurple(bool) override {}
  void showHingeChecks() override {}
  void showEndZoneChecks() override {}
  void EnableMainButtons(bool, bool) override {}
  void startPick(const PickStart&) override {}
  void SetPickMenuItems(bool) override {}
  void setHingePickItems(bool, bool) override {}
  void openPickPopup() override {}
  void drawNodePickMarks() override {}
  void drawElementPickMarks() override {}
  void redraw() override {}
  void finishCommand() override {}
  std::optional<THingeTypeRec> EditHingeType(const HingeDialogRequest&) override { return std::nullopt; }
  std::optional<TBarEndRec> EditBarEnd(const BarEndDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> askOneValue(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
};

struct BenchConstraintWindow : ConstraintWindow {
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  void setItemVisible(ConstraintItem, bool) override {}
  void showConstraintChecks() override {}
  void setConstraintsButtonPurple(bool) override {}
  void EnableMainButtons(bool, bool) override {}
  void startPick(const PickStart&) override {}
  void SetPickMenuItems(bool) override {}
  void offerPlaneTool() override {}
  void drawNodePickMarks() override {}
  void redraw() override {}
  std::optional<ComponentFlags> EditRemovedDofs(ModelKind, const ComponentFlags&) override { return std::nullopt; }
  std::optional<ComponentFlags> EditCommonComponents(ModelKind, const ComponentFlags&) override {
    return std::nullopt;
  }
};

THingeTypeRec hingeType(HingeKind kind, std::array<std::uint8_t, 6> releases) {
  THingeTypeRec t;
  t.hingeKind = static_cast<std::uint8_t>(kind);
  t.releases = releases;
  return t;
}

// The window of the switched-off and subsoil supports: the component
// dialog switches Z, the Winkler dialog gives C = 10 MPa/m and elements of
// at most 1 m.
class BenchBoundaryWindow : public BoundaryWindow {
 public:
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  void setVariableItemVisible(VariableStructureItem, bool) override {}
  void setSubsoilItemVisible(SubsoilItem, bool) override {}
  void setSubsoilItemChecked(SubsoilItem, bool) override {}
  void fillSubsoilTypeItems(const std::vector<std::string>&) override {}
  void showPickList(std::string_view) override {}
  void hidePickList() override {}
  int pickListRow() const override { return -1; }
  void setSubsoilButtonPurple(bool) override {}
  void checkSupportIcons() override {}
  void checkShowSubsoil() override {}
  void EnableMainButtons(bool, bool) override {}
  void startPick(const PickStart&) override {}
  void SetPickMenuItems(bool) override {}
  void drawNodePickMarks() override {}
  void drawElementPickMarks() override {}
  void redraw() override {}
  std::optional<ComponentFlags> ChooseSwitchedComponents(const ComponentFlags&) override {
    return ComponentFlags{0, 0, 1, 0, 0, 0};
  }
  std::optional<TNonlinearSupportRec> EditNonlinearSupport(const NonlinearSupportRequest&) override {
    return std::nullopt;
  }
  std::optional<TSubsoilTypeRec> EditWinklerSubsoil(const WinklerRequest&) override {
    TSubsoilTypeRec t;
    t.bedding = 10;
    t.maxElementLength = 1;
    return t;
  }
};

TSupportTypeRec rigidSupportType(const ComponentFlags& fixed) {
  TSupportTypeRec t;
  t.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  t.fixed = fixed;
  return t;
}

TMaterialRec material(const char* name) {
  TMaterialRec m = defaultSteelMaterial();
  m.name = name;
  return m;
}

// The job's files copied into `into`, named as they were.
bool copyJob(const std::filesystem::path& base, const std::filesystem::path& into) {
  std::error_code ec;
  std::filesystem::create_directories(into, ec);
  const std::string stem = base.filename().string() + ".";
  for (const auto& entry : std::filesystem::directory_iterator(base.parent_path().empty() ? "." : base.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.rfind(stem, 0) == 0)
      std::filesystem::copy_file(entry.path(), into / name, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: properties_benchmark <zadanie> [powtórzenia]\n");
    return 2;
  }
  const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
  const std::filesystem::path base = bench::editorJobBase(argv[1]);
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("properties-benchmark-" + std::to_string(::getpid()));
  if (!copyJob(base, work)) {
    std::fprintf(stderr, "nie można skopiować zadania do %s\n", work.string().c_str());
    return 1;
  }
  EditorState state{JobFiles(work / base.filename())};
  const bool loaded = bench::loadEditorJob(state, kWidth, kHeight);
  if (loaded) bench::projectEditorJob(state);
  ScriptedUserInterface ui{true, true, true, true, true, true, true, true, true, true, true, true};
  BenchWindow window;
  MaterialContext c{state, window, ui};
  ModelStore& store = state.store;
  const auto bars = static_cast<std::int32_t>(store.BarTable().size());
  MemorySettings settings;
  BenchSupportWindow supportWindow;
  SupportContext sc{state, supportWindow, ui, settings};
  state.selectionServices.ApplySelectionTool = [] {};
  const auto nodes = static_cast<std::int32_t>(store.NodeTable().size());
  BenchHingeWindow hingeWindow;
  HingeContext hc{state, hingeWindow, ui, settings};
  const auto writeHingeTypes = [&](const std::vector<THingeTypeRec>& types) {
    std::error_code ec;
    std::filesystem::remove(store.job.path("KON"), ec);
    (void)TypedFile<THingeTypeRec>(store.job.path("TYG")).rewrite(types);
  };
  const auto setEndCodes = [&](std::uint8_t odd, std::uint8_t even) {
    auto edit = store.editableBars();
    for (std::size_t i = 0; i < edit.size(); ++i) edit[i].firstEndCode = edit[i].secondEndCode = i % 2 ? even : odd;
  };
  const THingeTypeRec beam = hingeType(HingeKind::Beam, {0, 0, 0, 0, 1, 1});
  BenchConstraintWindow constraintWindow;
  ConstraintContext cc{state, constraintWindow, ui, settings};
  // No removed components, no condition, no nodal system.
  const auto clearConstraints = [&] {
    std::error_code ec;
    for (const char* extension : {"WIE", "KIW"}) std::filesystem::remove(store.job.path(extension), ec);
    state.boundary.RemovedDofs.reset();
    store.setNodalSystems({});
    store.header.symmetryConditionCount = 0;
  };
  // Up to 100 nodes of the top storey, and three of them spanning its plane
  // as the defining points.
  const auto pickStorey = [&] {
    double top = -1e20;
    for (const TNodeRec& n : store.NodeTable()) top = std::max(top, n.z);
    state.pick.PickedItems.clear();
    state.view.PickPoints.clear();
    for (std::int32_t n = 1; n <= nodes && state.pick.PickedItems.size() < 100; ++n)
      if (std::abs(store.NodeTable()[static_cast<std::size_t>(n - 1)].z - top) < 1e-6)
        state.pick.PickedItems.push_back(n);
    for (std::int32_t n : state.pick.PickedItems) {
      const TNodeRec& r = store.NodeTable()[static_cast<std::size_t>(n - 1)];
      const Vec3 p{r.x, r.y, r.z};
      auto& points = state.view.PickPoints;
      if (points.size() == 1 && norm(p - points[0].model) < 1e-6) continue;
      if (points.size() == 2) {
        const Vec3 a = points[1].model - points[0].model, b = p - points[0].model;
        if (norm(cross(a, b)) < 1e-6) continue;
      }
      PickPoint pp;
      pp.number = n;
      pp.model = p;
      points.push_back(pp);
      if (points.size() == 3) break;
    }
  };
  BenchBoundaryWindow boundaryWindow;
  BoundaryContext bc{state, boundaryWindow, ui, settings};
  SelectionWindow selectionWindow;
  test::QuietPickWindow pickWindow;
  UndoState undo;
  BarDivisionCommand division(state, selectionWindow, pickWindow, ui, undo);
  state.geometryServices.DivideBars = [&](bool picked) { division.DivideBars(picked); };
  // The types given and a support at every node (every `step`-th when
  // larger), of type 1 or, at every other node, of `other`.
  const auto writeSupports = [&](const std::vector<TSupportTypeRec>& types, int step, std::uint8_t other) {
    std::vector<TSupportRec> supports;
    for (std::int32_t n = 1; n <= nodes; n += step) {
      TSupportRec r;
      r.node = n;
      r.supportType = (n / step) % 2 == 0 ? 1 : other;
      r.fixed = types[r.supportType - 1u].fixed;
      supports.push_back(r);
    }
    (void)TypedFile<TSupportTypeRec>(store.job.path("TYP")).rewrite(types);
    (void)TypedFile<TSupportRec>(store.job.path("POD")).rewrite(supports);
    store.header.supportCount = static_cast<std::int32_t>(supports.size());
  };

  // Three materials, every bar of material 1.
  const auto reset = [&] {
    for (TBarRec& b : store.editableBars()) b.material = 1, b.secondMaterial = 0;
    while (store.header.materialCount < 3)
      if (!StoreMaterialRecord(store, store.header.materialCount + 1, material("Stal"))) return false;
    return true;
  };
  // `count` sections, each with a section file of one figure when `files`.
  const auto writeSections = [&](int count, bool files) {
    TSectionRec record;
    record.name = "Przekrój";
    record.area = record.torsionConstant = record.inertiaY = record.inertiaZ = 1;
    record.hasOutline = files ? 1 : 0;
    if (!TypedFile<TSectionRec>(store.job.path("PRZ")).rewrite(std::vector<TSectionRec>(count, record))) return false;
    store.header.sectionCount = count;
    if (!files) return true;
    TSectionFileRec head, figure;
    head.FigureCount = 1;
    figure.OutlineCount = 4;
    figure.Outline[1] = {100, 0}, figure.Outline[2] = {100, 100}, figure.Outline[3] = {0, 100};
    for (int n = 1; n <= count; ++n)
      if (!TypedFile<TSectionFileRec>(MakeSectionFileName(store.job.base(), n)).rewrite({head, figure})) return false;
    return true;
  };
  struct Run {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> operation;
  };
  const Run runs[] = {
      {"zadanie materiału wszystkim prętom", [&] {
         state.data.CurrentMaterial = 2;
         state.pick.PickElements = true;
         state.pick.PickedItems.resize(static_cast<std::size_t>(bars));
         for (std::int32_t b = 1; b <= bars; ++b) state.pick.PickedItems[static_cast<std::size_t>(b - 1)] = b;
       },
       [&] { ApplyMaterialToPicked(c); }},
      {"usunięcie zbędnych z przenumerowaniem", [&] {
         // Material 2 unused, every other bar of material 3.
         auto edit = store.editableBars();
         for (std::size_t i = 0; i < edit.size(); i += 2) edit[i].material = 3;
       },
       [&] { (void)removeUnusedMaterials(store); }},
      {"zamiana materiału", [&] { window.replace = {0, 2, false}; }, [&] { ReplaceMaterial(c); }},
      {"zadanie przekroju wszystkim prętom", [&] {
         (void)writeSections(2, false);
         for (TBarRec& b : store.editableBars()) b.section = 1;
         state.pick.PickedItems.resize(static_cast<std::size_t>(bars));
         for (std::int32_t b = 1; b <= bars; ++b) state.pick.PickedItems[static_cast<std::size_t>(b - 1)] = b;
       },
       [&] { (void)assignSectionToBars(store, 2, state.pick.PickedItems, std::nullopt); }},
      {"oś y` wszystkich prętów na +Z", [&] {
         for (TBarRec& b : store.editableBars()) b.axisCode = 1, b.directionPoint = 0, b.quarterTurns = 1;
         state.pick.PickedItems.resize(static_cast<std::size_t>(bars));
         for (std::int32_t b = 1; b <= bars; ++b) state.pick.PickedItems[static_cast<std::size_t>(b - 1)] = b;
       },
       [&] { applySectionAxis(store, state.pick.PickedItems, 3, std::nullopt); }},
      {"porządkowanie 200 przekrojów z plikami", [&] {
         // Sections 1, 3, 5, ... are used, the even ones by no bar.
         (void)writeSections(200, true);
         auto edit = store.editableBars();
         for (std::size_t i = 0; i < edit.size(); ++i) {
           edit[i].section = static_cast<std::uint8_t>(2 * (i % 100) + 1);
           edit[i].secondSection = 0;
         }
       },
       [&] { (void)compactSections(store); }},
      {"zadanie podpory 1000 wybranym węzłom", [&] {
         // Supports at every other node; the pick takes the first 1 000.
         writeSupports({rigidSupportType({1, 1, 1, 0, 0, 0}), rigidSupportType({0, 0, 1, 0, 0, 0})}, 2, 1);
         state.data.CurrentTypeNumber = 2;
         state.data.CurrentSupportType = rigidSupportType({0, 0, 1, 0, 0, 0});
         state.pick.PickedItems.clear();
         for (std::int32_t n = 1; n <= std::min(nodes, 1000); ++n) state.pick.PickedItems.push_back(n);
       },
       [&] { FinishSupportPick(sc); }},
      {"usunięcie zbędnych typów podpór", [&] {
         // Types 1 and 3 used, type 2 by no support.
         writeSupports({rigidSupportType({1, 1, 1, 0, 0, 0}), rigidSupportType({0, 0, 1, 0, 0, 0}),
                        rigidSupportType({1, 0, 1, 0, 0, 0})},
                       1, 3);
       },
       [&] { DeleteUnusedSupportTypes(sc); }},
      {"zamiana typu we wszystkich podporach", [&] {
         writeSupports({rigidSupportType({1, 1, 1, 0, 0, 0}), rigidSupportType({0, 0, 1, 0, 0, 0})}, 1, 1);
         supportWindow.replace = {0, 1, false};
       },
       [&] { ReplaceSupportType(sc); }},
      {"przeguby belkowe na obu końcach każdego pręta", [&] {
         writeHingeTypes({beam});
         setEndCodes(0, 0);
         state.data.CurrentHingeType = 1;
         StartHingePick(hc);
       },
       [&] {
         state.pick.PickedItems.resize(static_cast<std::size_t>(bars));
         for (std::int32_t b = 1; b <= bars; ++b) state.pick.PickedItems[static_cast<std::size_t>(b - 1)] = b;
         PickHingeNodes(hc);
         state.pick.PickedItems.resize(static_cast<std::size_t>(nodes));
         for (std::int32_t n = 1; n <= nodes; ++n) state.pick.PickedItems[static_cast<std::size_t>(n - 1)] = n;
         FinishHingePick(hc);
       }},
      {"usunięcie zbędnych typów przegubów", [&] {
         // Types 1 and 3 used, type 2 by no bar end.
         writeHingeTypes({beam, hingeType(HingeKind::Ball, {0, 0, 0, 1, 1, 1}),
                          hingeType(HingeKind::Telescopic, {1, 0, 0, 0, 0, 0})});
         setEndCodes(1, 3);
         ui.addAnswer(true);
       },
       [&] { DeleteUnusedHingeTypes(hc); }},
      {"Zastąp przy każdym pręcie z przegubem", [&] {
         writeHingeTypes({beam});
         setEndCodes(1, 1);
         ui.addAnswer(true);
       },
       [&] { ReplaceBeamHingesWithElastic(hc); }},
      {"symetria względem płaszczyzny 100 węzłów kondygnacji", [&] {
         clearConstraints();
         pickStorey();
       },
       [&] { ApplySymmetryConstraints(cc); }},
      {"odebranie X we wszystkich węzłach i zapis", [&] {
         clearConstraints();
         state.data.DofTemplate = {1, 0, 0, 0, 0, 0};
         state.pick.PickedItems.resize(static_cast<std::size_t>(nodes));
         for (std::int32_t n = 1; n <= nodes; ++n) state.pick.PickedItems[static_cast<std::size_t>(n - 1)] = n;
       },
       [&] {
         FinishConstraintsPick(cc);
         UpdateConstraintsButtonColour(cc);
       }},
      {"wyłączenie składowej 1000 podpór w schemacie", [&] {
         writeSupports({rigidSupportType({1, 0, 1, 0, 0, 0})}, 1, 1);
         state.data.CurrentScheme = 1;
         state.scheme.SchemeSupportFlags.clear();
         StartSwitchOffSupports(bc);
         state.pick.PickedItems.clear();
         for (std::int32_t n = 1; n <= std::min(nodes, 1000); ++n) state.pick.PickedItems.push_back(n);
       },
       [&] {
         RemoveSupportComponents(bc);
         SaveSwitchedOffSupports(bc);
       }},
      // Last: the division adds bars, so the job is opened afresh for each run.
      {"podłoże pod każdym prętem, element 1 m", [&] {
         std::error_code gone;
         for (const char* extension : {"EGR", "TGR"}) std::filesystem::remove(store.job.path(extension), gone);
         if (!copyJob(base, work) || !bench::loadEditorJob(state, kWidth, kHeight)) return;
         bench::projectEditorJob(state);
         state.boundary.SubsoilElements.reset();
         DefineWinklerSubsoil(bc);
         state.pick.PickedItems.resize(static_cast<std::size_t>(store.header.barCount));
         for (std::int32_t b = 1; b <= store.header.barCount; ++b) state.pick.PickedItems[static_cast<std::size_t>(b - 1)] = b;
       },
       [&] { AssignSubsoilToPicked(bc); }},
  };
  std::printf("węzły %zu, pręty %d, powtórzenia %d\n", store.NodeTable().size(), bars, repeats);
  int status = loaded ? 0 : 1;
  for (const Run& r : runs) {
    if (status) break;
    double seconds = 0;
    for (int i = 0; i < repeats; ++i) {
      if (!reset()) {
        std::fprintf(stderr, "nie można zapisać materiałów\n");
        status = 1;
        break;
      }
      r.prepare();
      const Timer::time_point start = Timer::now();
      r.operation();
      seconds += std::chrono::duration<double>(Timer::now() - start).count();
    }
    if (!status) std::printf("%-40s %8.3f ms\n", r.name, 1000 * seconds / repeats);
  }
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
  return status;
}
