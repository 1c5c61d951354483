/*
 * Runs the line load commands of the main window: the menu, entering and placing a type, viewing,
 * deleting, replacing and reading out. Placing, deleting and reading take two steps: a start
 * routine opens a pick with its own pending flag and marks what may be picked, and a later routine
 * works on the picked items. Between the steps the current type and its number in the editor state
 * carry the choice. Loads refer to types by their 1-based record number in .TYL, so records there
 * must not shift without the loads being renumbered. registerLineLoadSlots binds the routines to
 * the service slots.
 */
#include "vavez/loads/line_load_commands.h"

#include <cmath>

#include "jobfiles/bound_files.h"
#include "vavez/loads/command_context.h"
#include "vavez/loads/line_load_files.h"
#include "vavez/loads/line_load_steps.h"
#include "vavez/state/bars_on_screen.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

using namespace line_load_steps;

namespace {

void prompterTopic(LineLoadContext& c, std::string_view topic) { commandPrompterTopic(c, topic); }

// Model kinds numbered above 6 pick line loads by nodes, and the others by bars. The start
// routines and the routines that handle the pick must agree on this, as the picked numbers mean
// nodes in one case and bars in the other.
bool pickNodes(const EditorState& s) { return static_cast<int>(modelKind(s)) > 6; }
LineLoadKind kindOf(const TLineLoadTypeRec& t) { return static_cast<LineLoadKind>(t.kind); }

// Only an empty name is filled, so a name already given to the scheme stays.
void nameScheme(EditorState& s) {
  if (s.scheme.CurrentSchemeRecord.name.empty()) s.scheme.CurrentSchemeRecord.name = "Siły liniowe";
}

// A missing .TYL counts as success with an empty list, while a failed read gives its error back.
// The callers differ: the menu then goes on with no types, readCurrentType and ReplaceLineLoads
// show the message.
Result<std::vector<TLineLoadTypeRec>> readTypes(const EditorState& s) {
  // A .TYL that cannot be read is treated as holding no type.
  if (!s.store.job.exists(files::kTYL.extension())) return std::vector<TLineLoadTypeRec>{};
  return s.store.job.readAll(files::kTYL);
}

std::string typeDialogCaption(LineLoadKind kind, ModelKind model) {
  // These two models show the same caption whatever the kind is.
  if (model == ModelKind::Grillage || model == ModelKind::Plate) return "Typu ciężar";
  switch (kind) {
    case LineLoadKind::Weight: return "Typu ciężar";
    case LineLoadKind::Snow: return "Typu śnieg";
    case LineLoadKind::Wind: return "Typu wiatr";
    case LineLoadKind::Ice: return "Oblodzenie";
    default: return "Liniowe";
  }
}

// The text of the current type; the type takes it as its name when it has none.
std::string ComposeLineLoadPrompt(LineLoadContext& c) {
  EditorState& s = c.state;
  TLineLoadTypeRec& t = s.data.CurrentLineLoadType;
  const std::string text = lineLoadTypeText(t, modelKind(s), formatOf(c));
  // The prompt is made while the type may still be unnamed; the name is filled in on the next
  // line. The text returned is the full one, not cut to the length of a name.
  s.pick.CurrentPrompt = lineLoadPrompt(text, t, modelKind(s));
  if (t.name.empty()) t.name = cutLineLoadName(text);
  return text;
}

struct PlacingPick {
  bool segmentOnly = false;  // a varying type goes along a chain of bars
  bool tickWindow = true;
};

// The pick that places the current type, CurrentLineLoadTypeNo set.
void startPlacingPick(LineLoadContext& c, const PlacingPick& how) {
  EditorState& s = c.state;
  const bool nodes = pickNodes(s);
  ComposeLineLoadPrompt(c);
  const std::string prompt = s.pick.CurrentPrompt;
  // A type that varies overrides the other choices, since it needs bars in the order of a chain.
  // Otherwise the window tool is set, or the tool the user has now is kept.
  const SelectionTool tool = how.segmentOnly ? SelectionTool::Segment
                             : how.tickWindow ? SelectionTool::Window
                                              : s.display.tool;
  c.window.startPick({&s.flags.LineLoadsPending, nodes ? PickTarget::Nodes : PickTarget::Elements, PickPurpose::Edit,
                      tool, prompt});
  c.window.SetPickMenuItems(true);
  c.forces.showRestartItem("Nowa siła..");
  // Hides the other selection tools, so the user cannot leave the segment tool that a chain needs.
  if (how.segmentOnly) hideTools(c, {"OknoWybor", "WielokatWybor", "PlaszczWybor"});
  toolbar(c, false);
  // With node picks each node may be picked and the bars' marks stay as they are; with bar picks
  // only the bars on screen may be, and the nodes' marks stay.
  if (nodes)
    setPickable(s, std::vector<std::uint8_t>(s.store.NodeTable().size(), 1), s.store.BarPickable());
  else
    setPickable(s, s.store.NodePickable(), barsOnScreen(s));
  c.window.redraw();
}

// Reads type `n` into the current type; false, with the user told, when
// .TYL does not hold it.
bool readCurrentType(LineLoadContext& c, std::int32_t n) {
  EditorState& s = c.state;
  auto types = readTypes(s);
  if (!types) {
    showError(c.ui, types.message());
    return false;
  }
  // A number beyond the stored records gives false without a message, and the current type and its
  // number keep their old values.
  if (n < 1 || static_cast<std::size_t>(n) > types->size()) return false;
  s.data.CurrentLineLoadType = (*types)[static_cast<std::size_t>(n - 1)];
  s.data.CurrentLineLoadTypeNo = n;
  return true;
}

// Where the type to place was chosen: the in-place list keeps the tool as it
// is and asks for a chain on node picks too.
enum class TypeChoice { Menu, List };

void placeType(LineLoadContext& c, std::int32_t n, TypeChoice choice) {
  const bool fromList = choice == TypeChoice::List;
  EditorState& s = c.state;
  if (!readCurrentType(c, n)) return;
  const TLineLoadTypeRec& t = s.data.CurrentLineLoadType;
  // Ice is never taken as varying here, so it does not force the segment tool.
  const bool varying = kindOf(t) != LineLoadKind::Ice && forcesVary(t);
  // The first value asks for a chain, the second for the window tool. A choice from the list
  // passes false for the second, which keeps the user's tool unless a chain is needed.
  startPlacingPick(c, {varying || (fromList && pickNodes(s)), !fromList});
  // The bar axes are shown while a wind type is placed on bars; FinishLineLoadStep takes them away
  // again when the current type is wind.
  if (kindOf(t) == LineLoadKind::Wind && !pickNodes(s) && modelKind(s) != ModelKind::Grillage) {
    tickBarAxes(c, true);
    c.window.redraw();
  }
}

// Saves the open lists and drops the types nothing uses; the lists are
// empty afterwards and the drawing reloads them.
void removeUnusedTypes(LineLoadContext& c) {
  EditorState& s = c.state;
  s.store.setModelChanged();
  SchemeState& sc = s.scheme;
  // The open scheme is saved first because its loads may not be in the files yet. The removal is
  // given no lists, so a type used only by unsaved loads could otherwise be taken for unused. It
  // does not run when the save fails.
  Status st = saveLineLoadLists(s.store.job, s.data.CurrentScheme, sc.CurrentSchemeRecord, sc.SchemeBeamLineLoads,
                                sc.SchemePlateLineLoads);
  if (st) st = RemoveUnusedLineLoadTypes(s.store.job, s.store.header, {s.data.CurrentScheme, &sc.CurrentSchemeRecord});
  if (!st) showError(c.ui, st.message());
}

}  // namespace

void ShowLineLoadsMenu(LineLoadContext& c) {
  EditorState& s = c.state;
  // The lists must be loaded before the items below ask whether the scheme holds any loads.
  loadLists(c);
  const int k = static_cast<int>(modelKind(s));
  const bool browse = s.scheme.BrowseMode;
  LineLoadMenu menu;
  auto show = [&menu](const char* name, bool visible) { menu.shown.emplace_back(name, visible); };
  // Which kinds are offered depends on the model's number, and ice also needs at least one
  // section. In browse mode none of the entry items is shown.
  show("TypuCiezar", !browse && k != 5 && k != 9);
  show("TypuSnieg", !browse && k != 3 && k != 5 && k != 9);
  show("TypuLod", !browse && k <= 6 && s.store.header.sectionCount > 0);
  show("TypuWiatr", !browse && (k == 1 || k == 4 || k == 5 || k == 6));
  show("NoweLin", !browse && k == 9);
  menu.windCaption = k == 5 ? "Typu Ciężar.." : "Typu wiatr..";

  std::vector<TLineLoadTypeRec> types;
  if (auto read = readTypes(s); read) types = std::move(*read);
  if (!types.empty()) {
    std::vector<std::string> captions, list;
    for (std::size_t i = 0; i < types.size(); ++i) {
      // The number shown is the record's position in .TYL plus one. PickLineLoadTypeFromList
      // relies on the same order when it turns a row back into a type.
      const auto n = static_cast<std::int32_t>(i + 1);
      captions.push_back(std::to_string(n) + "." + types[i].name);
      list.push_back(lineLoadListText(n, types[i].name));
    }
    menu.typeCaptions = captions;
    c.forces.fillPickList(list);
    c.forces.showPickList("Liniowe");
  }
  const bool haveTypes = !types.empty();
  const bool loads = !s.scheme.SchemeBeamLineLoads.empty() || !s.scheme.SchemePlateLineLoads.empty();
  bool unused = false;
  // The open lists are passed along, so a type used only by loads not saved yet still counts as
  // used.
  auto marks = lineLoadTypesInUse(s.store.job, s.store.header,
                                  {s.data.CurrentScheme, &s.scheme.CurrentSchemeRecord, &s.scheme.SchemeBeamLineLoads,
                                   &s.scheme.SchemePlateLineLoads},
                                  types.size());
  // When the use of the types cannot be found out, `unused` stays false and the item for deleting
  // them stays hidden.
  if (marks)
    for (bool used : *marks) unused = unused || !used;
  show("ZadajL", !browse && haveTypes);
  show("UsunAllLin", !browse && loads);
  show("UsunWybraneLin", !browse && loads);
  show("UsunZbedneLin", !browse && unused);
  show("ZamienL", !browse && haveTypes);
  show("ObrocUklad", !browse && (k == 6 || k == 10) && !s.scheme.SchemeBeamLineLoads.empty());
  // From here on the items do not depend on browse mode, only on there being types or loads.
  show("SkalujSilyL", haveTypes);
  show("PokazTypL", haveTypes);
  show("ListaTypowL", haveTypes);
  show("WartosciL", loads);
  show("ListaMiejscL", loads);
  c.lines.applyLineLoadMenu(menu);
}

void StartLineLoads(LineLoadContext& c, LineLoadKind kind) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  const ModelKind model = modelKind(s);
  const int k = static_cast<int>(model);
  nameScheme(s);
  c.window.hidePickList();
  if (kind == LineLoadKind::Wind && (k <= 4 || k == 6 || k == 10)) {
    // The third bar axis is shown for models 6 and 10 only; the others get the first two.
    const bool all = k == 6 || k == 10;
    s.overlays.BarAxesShown = {true, true, all};
    tickBarAxes(c, true);
    c.window.redraw();
  }
  // The "Opis" offered is the last type's name. One the program gave from
  // that type's kind and values describes that type only: unless the user
  // types another, the new type is named from its own.
  const bool offeredNameGiven =
      nameGivenByValues(d.CurrentLineLoadType.name, d.CurrentLineLoadType, model, formatOf(c));
  prepareLineLoadTemplate(d.CurrentLineLoadType, kind, model);
  c.window.EnableMainButtons(false, false);
  // The request holds its own copy of the prepared type. Its name is compared with the answer
  // further down, after the current type has been overwritten.
  LineTypeDialogRequest request{LineTypeDialogMode::Entry, model, d.CurrentLineLoadType, typeDialogCaption(kind, model)};
  const auto answer = kind == LineLoadKind::Ice ? c.lines.editIceType(request) : c.lines.editLineLoadType(request);
  if (!answer) {
    c.window.EnableMainButtons(true, true);
    // A dialog reopened by "Cofnij" during a pick ends that pick too.
    if (s.pick.PickActive) c.window.finishPick();
    FinishLineLoadStep(c);
    return;
  }
  d.CurrentLineLoadType = *answer;
  d.CurrentLineLoadType.name = cutLineLoadName(answer->name);
  // The answer replaced the whole record, so the kind is set again from the command and does not
  // depend on what the dialog gave back.
  d.CurrentLineLoadType.kind = static_cast<std::uint8_t>(kind);
  // The name on offer came from the previous type's values and was not changed, so it is dropped
  // and ComposeLineLoadPrompt builds one from the new values. A name the user typed differs from
  // the offered one and is kept.
  if (offeredNameGiven && d.CurrentLineLoadType.name == cutLineLoadName(request.type.name))
    d.CurrentLineLoadType.name.clear();
  // Ice has its own test; another kind is refused when its values are zero, before anything is
  // written to .TYL.
  const bool accepted =
      kind == LineLoadKind::Ice ? iceTypeAccepted(d.CurrentLineLoadType) : !lineLoadValuesZero(d.CurrentLineLoadType);
  if (!accepted) {
    refuseType(c);
    return;
  }
  // The name is given before the type is looked up, so a new type is stored named.
  ComposeLineLoadPrompt(c);
  auto number = FindOrAddLineLoadType(s.store.job, s.store.header, d.CurrentLineLoadType);
  if (!number) {
    showError(c.ui, number.message());
    refuseType(c);
    return;
  }
  d.CurrentLineLoadTypeNo = *number;
  // A varying type is placed along a chain, and ice keeps the tool the user has set.
  startPlacingPick(c, {kind != LineLoadKind::Ice && valuesVary(d.CurrentLineLoadType), kind != LineLoadKind::Ice});
}

void StartLineLoadsOfType(LineLoadContext& c, std::int32_t type) {
  nameScheme(c.state);
  prompterTopic(c, "Liniowe/Zadaj");
  placeType(c, type, TypeChoice::Menu);
}

void PickLineLoadTypeFromList(LineLoadContext& c) {
  // Rows count from 0 and types from 1, so row 2 places type 3; -1 means that no row is chosen.
  const int row = c.forces.pickListRow();
  if (row < 0) return;
  placeType(c, row + 1, TypeChoice::List);
}

void AssignLineLoads(LineLoadContext& c) {
  EditorState& s = c.state;
  // The slot may be unset, hence the test. It is called before the picked items are read, so that
  // they include what the tool selects.
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  const std::vector<std::int32_t> picked = s.pick.PickedItems;
  // With nothing picked the scheme is not marked as changed.
  if (picked.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  if (!pickNodes(s)) {
    // The lists can be empty after a command that saved and dropped them, so they are loaded
    // before loads are added.
    loadLists(c);
    const ModelStore& store = s.store;
    std::vector<ChainBar> bars;
    for (std::int32_t b : picked) {
      if (b < 1 || static_cast<std::size_t>(b) > store.BarTable().size()) continue;
      const TBarRec& bar = store.BarTable()[static_cast<std::size_t>(b - 1)];
      const std::int32_t first = bar.firstNodeNumber(), second = bar.secondNode;
      const TNodeRec& p = store.node(first);
      const TNodeRec& q = store.node(second);
      // The bar's length from the coordinates of its two nodes: differences of 3, 4 and 0 give 5.
      // The chain needs it to share a varying load out over the bars.
      bars.push_back({b, first, second, std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) +
                                                  (q.z - p.z) * (q.z - p.z))});
    }
    const TLineLoadTypeRec& t = s.data.CurrentLineLoadType;
    // The chain starts from the node where the segment was begun, which gives a varying load its
    // direction. The last argument is true for a type whose forces are the same at both ends.
    const auto factors = lineLoadChainFactors(bars, s.pickData.SegmentStartNode, !forcesVary(t));
    (void)assignLineLoads(s.scheme.SchemeBeamLineLoads, bars, s.data.CurrentScheme, s.data.CurrentLineLoadTypeNo,
                          factors, store.BarTable().size());
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, true);
    c.window.redraw();
  }
  s.view.PickPoints.clear();
}

void FinishLineLoadStep(LineLoadContext& c) {
  EditorState& s = c.state;
  SchemeContext sc = c.scheme();
  RefreshLoadKindButtons(sc);
  toolbar(c, true);
  // The current type must still be the one just placed, as its kind decides whether the bar axes
  // are switched off. StartLineLoads also calls this routine when its dialog is cancelled.
  if (kindOf(s.data.CurrentLineLoadType) == LineLoadKind::Wind) {
    tickBarAxes(c, false);
    c.window.redraw();
  }
  s.flags.LineLoadsPending = false;
}

void ShowLineLoadTypeFromMenu(LineLoadContext& c, std::int32_t type) {
  // ShowLineLoadType takes the type from this number, so it is set first. That routine also turns
  // the toolbar back on at its end.
  c.state.data.CurrentLineLoadTypeNo = type;
  toolbar(c, false);
  ShowLineLoadType(c);
}

void ShowLineLoadType(LineLoadContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  d.LineLoadTypeViewMode = true;
  const std::int32_t n = d.CurrentLineLoadTypeNo;
  // The bars of the type are marked while it is shown.
  s.scheme.ChosenTypeNumber = n;
  c.window.redraw();
  // If the type cannot be read the dialog is skipped, but the resets at the end still run, so the
  // view mode and the marking do not stay on.
  if (readCurrentType(c, n)) {
    c.window.EnableMainButtons(false, false);
    const TLineLoadTypeRec shown = d.CurrentLineLoadType;
    const LineLoadKind kind = kindOf(shown);
    std::string caption = "Obc.liniowe nr: " + std::to_string(n) + " /";
    switch (kind) {
      case LineLoadKind::Weight: caption += "Typu ciężar"; break;
      case LineLoadKind::Snow: caption += "Typu śnieg"; break;
      case LineLoadKind::Wind: caption += "Typu wiatr"; break;
      case LineLoadKind::Ice: caption += "Oblodzenie"; break;
      // A kind without a name of its own gets a caption with only the number, replacing the text
      // begun above.
      default: caption = "Obc liniowe nr: " + std::to_string(n); break;
    }
    const LineTypeDialogRequest request{LineTypeDialogMode::View, modelKind(s), shown, caption, n};
    const auto answer = kind == LineLoadKind::Ice ? c.lines.editIceType(request) : c.lines.editLineLoadType(request);
    // The answer is cut before it is compared, so closing the dialog with the name unchanged
    // writes nothing to the file.
    if (answer && cutLineLoadName(answer->name) != shown.name) {
      // Only the name changes; the values stay as stored.
      TLineLoadTypeRec renamed = shown;
      renamed.name = cutLineLoadName(answer->name);
      // Type n is record n - 1. It is overwritten in place, so the numbers that the loads refer to
      // stay valid.
      if (Status st = s.store.job.typed(files::kTYL).write(static_cast<std::size_t>(n - 1), renamed); !st)
        showError(c.ui, st.message());
      else
        d.CurrentLineLoadType = renamed;
    }
    c.window.EnableMainButtons(true, true);
  }
  d.LineLoadTypeViewMode = false;
  s.scheme.ChosenTypeNumber = 0;
  toolbar(c, true);
  c.window.redraw();
}

void DeleteLineLoads(LineLoadContext& c, DeleteLineLoadsMode mode) {
  EditorState& s = c.state;
  c.window.hidePickList();
  switch (mode) {
    case DeleteLineLoadsMode::All: {
      prompterTopic(c, "Liniowe/Usuń wszystkie");
      // The user can still back out here, as nothing has been changed yet.
      if (!askQuestion(c.ui, "Usunąć wszystkie siły liniowe?", "(W tym schemacie)")) return;
      // The other schemes' records are written first: a failed write
      // leaves the files and the scheme as they were.
      if (Status st = deleteSchemeLineLoadRecords(s.store.job, s.data.CurrentScheme); !st) {
        showError(c.ui, st.message());
        return;
      }
      s.scheme.SchemeChanged = true;
      s.store.setModelChanged();
      // Both kinds are cleared together with both lists, before the buttons that show the load
      // kinds are refreshed.
      s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, false);
      s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::PlateLineLoads, false);
      s.scheme.SchemeBeamLineLoads.clear();
      s.scheme.SchemePlateLineLoads.clear();
      SchemeContext sc = c.scheme();
      RefreshLoadKindButtons(sc);
      c.window.redraw();
      return;
    }
    // Only opens the pick, limited to places that carry a load; the loads themselves go in
    // DeletePickedLineLoads.
    case DeleteLineLoadsMode::Picked: {
      prompterTopic(c, "Liniowe/Usuń wybrane");
      loadLists(c);
      const bool nodes = pickNodes(s);
      std::vector<std::uint8_t> pickableNodes(s.store.NodeTable().size(), 0), pickableBars(s.store.BarTable().size(), 0);
      // Puts a mark at n - 1 for item n and ignores numbers outside the table, so a load with a
      // stale number cannot write past the end.
      auto set = [](std::vector<std::uint8_t>& v, std::int32_t n) {
        if (n >= 1 && static_cast<std::size_t>(n) <= v.size()) v[static_cast<std::size_t>(n - 1)] = 1;
      };
      if (nodes) {
        for (const TLineLoadRec& r : s.scheme.SchemePlateLineLoads)
          if (r.edge[0] > 0) set(pickableNodes, r.edge[0]), set(pickableNodes, r.edge[1]);
      } else {
        for (const TLineLoadRec& r : s.scheme.SchemeBeamLineLoads)
          if (r.bar > 0) set(pickableBars, r.bar);
      }
      c.window.startPick({&s.flags.DeleteLineLoadsPending, nodes ? PickTarget::Nodes : PickTarget::Elements,
                          PickPurpose::Edit, SelectionTool::Window, {}});
      setPickable(s, std::move(pickableNodes), std::move(pickableBars));
      c.window.SetPickMenuItems(true);
      toolbar(c, false);
      if (nodes) c.forces.drawNodePickMarks();
      else c.window.drawElementPickMarks();
      return;
    }
    // Works on the whole job and not only on the open scheme, so it asks first.
    case DeleteLineLoadsMode::UnusedTypes:
      prompterTopic(c, "Liniowe/Usuń zbędne");
      if (askQuestion(c.ui, "Usunąć zbędne typy sił liniowych?", "(W całym zadaniu)")) {
        removeUnusedTypes(c);
        c.window.redraw();
      }
      return;
  }
}

void DeletePickedLineLoads(LineLoadContext& c) {
  EditorState& s = c.state;
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  if (s.pick.PickedItems.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  // Each picked item removes the first live record found for it: a bar is matched by its number, a
  // plate load by the first node of its edge. The record stays in the list with 0 in that field,
  // which the other loops here skip as deleted.
  for (std::int32_t item : s.pick.PickedItems) {
    if (pickNodes(s)) {
      for (TLineLoadRec& r : s.scheme.SchemePlateLineLoads)
        if (r.edge[0] == item) {
          r.edge[0] = 0;
          break;
        }
    } else {
      for (TLineLoadRec& r : s.scheme.SchemeBeamLineLoads)
        if (r.bar == item) {
          r.bar = 0;
          break;
        }
    }
  }
  c.window.redraw();
}

void ReplaceLineLoads(LineLoadContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  std::vector<TLineLoadTypeRec> types;
  if (auto read = readTypes(s); read) types = std::move(*read);
  else showError(c.ui, read.message());
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < types.size(); ++i) lines.push_back(std::to_string(i + 1) + "." + types[i].name);
  const auto choice = c.lines.chooseLineLoadReplacement(lines);
  // Without a choice the dialog was cancelled, and only the toolbar and the buttons are restored
  // below.
  if (choice) {
    s.scheme.SchemeChanged = true;
    s.store.setModelChanged();
    // Rows may be missing or equal, and the source must be a stored type. The target may lie one
    // past the end: with 3 types, rows 0 to 2 are types and row 3 is the new one.
    if (choice->from && choice->to && *choice->from != *choice->to &&
        static_cast<std::size_t>(*choice->from) < types.size()) {
      const auto from = static_cast<std::int32_t>(*choice->from + 1);
      auto to = static_cast<std::int32_t>(*choice->to + 1);
      bool replace = true;
      if (static_cast<std::size_t>(*choice->to) >= types.size()) {
        // ".Nowe": a type entered from the source's values.
        const TLineLoadTypeRec source = types[static_cast<std::size_t>(from - 1)];
        d.CurrentLineLoadType = source;
        d.CurrentLineLoadType.name.clear();
        const LineLoadKind kind = kindOf(source);
        // The plane frame is passed so that the caption follows the kind; a grillage or plate
        // would get the same caption for each kind.
        const LineTypeDialogRequest request{LineTypeDialogMode::Replace, modelKind(s), d.CurrentLineLoadType,
                                            typeDialogCaption(kind, ModelKind::PlaneFrame)};
        const auto answer = kind == LineLoadKind::Ice ? c.lines.editIceType(request) : c.lines.editLineLoadType(request);
        // Stays false until the new type has been stored, so cancelling, a refused type or a
        // failed write leaves the loads with the source type.
        replace = false;
        if (answer) {
          TLineLoadTypeRec fresh = *answer;
          // The kind is the source's, and for all but ice the moments too, whatever the dialog
          // gave back.
          fresh.kind = source.kind;
          if (kind != LineLoadKind::Ice) fresh.startMoment = source.startMoment, fresh.endMoment = source.endMoment;
          fresh.name = cutLineLoadName(fresh.name);
          d.CurrentLineLoadType = fresh;
          if (fresh.name.empty()) {
            d.CurrentLineLoadType.name = cutLineLoadName(ComposeLineLoadPrompt(c));
            // The prompt was composed only to get a name. No pick follows here, so it must not be
            // left behind.
            s.pick.CurrentPrompt.clear();
          }
          // Other than for ice the forces alone decide: one component different from zero at
          // either end is enough, and the moments are not looked at.
          const bool accepted = kind == LineLoadKind::Ice ? iceTypeAccepted(fresh)
                                                          : fresh.startForce != std::array<float, 3>{} ||
                                                                fresh.endForce != std::array<float, 3>{};
          if (accepted) {
            // The append puts the new type after the existing ones, so with 3 types stored it gets
            // number 4.
            to = static_cast<std::int32_t>(types.size() + 1);
            Status st = s.store.job.typed(files::kTYL).append(d.CurrentLineLoadType);
            if (st) st = writeJobHeader(s.store.job.path("OGL"), s.store.header);
            if (!st) showError(c.ui, st.message());
            replace = static_cast<bool>(st);
          }
        }
      }
      if (replace) {
        // An empty value means the replacement runs through the files of every scheme; otherwise
        // it is limited to the open one.
        const std::optional<std::int32_t> only =
            choice->allSchemes ? std::nullopt : std::optional<std::int32_t>(d.CurrentScheme);
        if (Status st = replaceLineLoadTypeInFiles(s.store.job, from, to, only); !st) showError(c.ui, st.message());
        // The open scheme's lists are changed as well as the files, since they are what gets drawn
        // and saved next.
        loadLists(c);
        replaceLineLoadType(s.scheme.SchemeBeamLineLoads, from, to);
        replaceLineLoadType(s.scheme.SchemePlateLineLoads, from, to);
      }
    }
    // Comes after the replacement, so the source type is dropped too when no load uses it any
    // more.
    if (choice->removeUnused) removeUnusedTypes(c);
  }
  toolbar(c, true);
  c.window.EnableMainButtons(true, true);
  c.window.redraw();
}

void StartReadLineLoads(LineLoadContext& c, LineLoadReading reading) {
  EditorState& s = c.state;
  const bool list = reading == LineLoadReading::List;
  prompterTopic(c, list ? "Liniowe/Lista" : "Liniowe/Odczyt");
  // Marks left by an earlier readout are cleared before the new pick begins.
  s.pickData.ReadoutMarks.clear();
  loadLists(c);
  const bool nodes = pickNodes(s);
  const ModelStore& store = s.store;
  std::vector<std::uint8_t> pickableNodes(store.NodeTable().size(), 0), pickableBars(store.BarTable().size(), 0);
  auto set = [](std::vector<std::uint8_t>& v, std::int32_t n, bool on = true) {
    if (on && n >= 1 && static_cast<std::size_t>(n) <= v.size()) v[static_cast<std::size_t>(n - 1)] = 1;
  };
  // A node number outside the table counts as not visible, so a bad number in a load marks
  // nothing.
  auto visible = [&store](std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) <= store.NodeVisible().size() &&
           store.NodeVisible()[static_cast<std::size_t>(n - 1)] != 0;
  };
  std::string prompt = list ? "Lista obciążenia liniowego - wybierz " : "Odczyt obciążenia liniowego - wybierz ";
  if (nodes) {
    const std::vector<std::uint8_t> onScreen = barsOnScreen(s);
    // In node models the loads on bars are reached through the bars' end nodes. The bar must be on
    // screen, and each end is then judged by itself, so a bar with one hidden end can still be
    // picked at the other.
    for (const TLineLoadRec& r : s.scheme.SchemeBeamLineLoads)
      if (r.bar > 0 && static_cast<std::size_t>(r.bar) <= onScreen.size() && onScreen[static_cast<std::size_t>(r.bar - 1)]) {
        const TBarRec& bar = store.BarTable()[static_cast<std::size_t>(r.bar - 1)];
        set(pickableNodes, bar.firstNodeNumber(), visible(bar.firstNodeNumber()));
        set(pickableNodes, bar.secondNode, visible(bar.secondNode));
      }
    for (const TLineLoadRec& r : s.scheme.SchemePlateLineLoads)
      if (r.edge[0] > 0) {
        set(pickableNodes, r.edge[0], visible(r.edge[0]));
        set(pickableNodes, r.edge[1], visible(r.edge[1]));
      }
    prompt += "węzły";
  } else {
    // A bar needs a load and a positive first node to be pickable; being on screen is not asked
    // for here.
    for (const TLineLoadRec& r : s.scheme.SchemeBeamLineLoads)
      if (r.bar > 0 && static_cast<std::size_t>(r.bar) <= store.BarTable().size() &&
          store.BarTable()[static_cast<std::size_t>(r.bar - 1)].firstNode > 0)
        set(pickableBars, r.bar);
    prompt += "elementy";
  }
  // The pending flag and the purpose tell the list from the readout; the rest of the pick is the
  // same for both.
  c.window.startPick({list ? &s.flags.LineLoadListPending : &s.flags.LineLoadReadoutPending,
                      nodes ? PickTarget::Nodes : PickTarget::Elements,
                      list ? PickPurpose::List : PickPurpose::Readout, SelectionTool::Window, prompt});
  setPickable(s, std::move(pickableNodes), std::move(pickableBars));
  // Placing a varying type hides the window tool, so it is made visible again here.
  c.lines.setMenuItemVisible("OknoWybor", true);
  c.lines.setMenuItemVisible("OdcinekWybor", true);
  if (nodes) c.forces.drawNodePickMarks();
  else c.window.drawElementPickMarks();
  c.forces.showPrompt(prompt);
  toolbar(c, false);
  s.pick.PickedItems.clear();
}

void registerLineLoadSlots(LoadServices& l, const LineLoadRunner& run) {
  // Turns a routine that takes only the context into a slot without arguments. The runner is
  // copied into each slot, so the slots stay valid after this function returns, and it supplies
  // the context anew at each call.
  const auto slot = [run](void (*routine)(LineLoadContext&)) {
    return [run, routine] { run([routine](LineLoadContext& c) { routine(c); }); };
  };
  l.ShowLineLoadsMenu = slot(ShowLineLoadsMenu);
  l.StartLineLoadsOfKind = [run](int kind) {
    // The kind comes in as a plain number, and one outside 1 to 5 is dropped before the cast, so
    // nothing runs.
    if (kind < 1 || kind > 5) return;
    run([kind](LineLoadContext& c) { StartLineLoads(c, static_cast<LineLoadKind>(kind)); });
  };
  // "Cofnij" repeats the dialog of the kind being placed.
  l.StartLineLoads = [run] {
    run([](LineLoadContext& c) {
      const auto kind = static_cast<LineLoadKind>(c.state.data.CurrentLineLoadType.kind);
      // The stored kind may be none of the known ones, for instance 0, and the dialog for weight
      // is then opened.
      StartLineLoads(c, kind >= LineLoadKind::Weight && kind <= LineLoadKind::Linear ? kind : LineLoadKind::Weight);
    });
  };
  l.PickLineLoadTypeFromList = slot(PickLineLoadTypeFromList);
  l.AssignLineLoads = slot(AssignLineLoads);
  l.FinishLineLoadStep = slot(FinishLineLoadStep);
  l.DeleteLineLoads = [run](int mode) {
    // Modes other than 0 to 2 are ignored, so a wrong number cannot start a deletion.
    if (mode < 0 || mode > 2) return;
    run([mode](LineLoadContext& c) { DeleteLineLoads(c, static_cast<DeleteLineLoadsMode>(mode)); });
  };
  l.DeletePickedLineLoads = slot(DeletePickedLineLoads);
  l.ReplaceLineLoads = slot(ReplaceLineLoads);
  l.StartReadLineLoads = [run](int mode) {
    // Mode 1 gives the list and any other number the readout, so no value is refused here.
    run([mode](LineLoadContext& c) { StartReadLineLoads(c, mode == 1 ? LineLoadReading::List : LineLoadReading::Readout); });
  };
  l.StartPressureLoad = slot(StartPressureLoad);
  l.AssignPressureLoad = slot(AssignPressureLoad);
}

}  // namespace tarvo
