/*
 * Carries the load-scheme commands from a menu choice to the job's files: a scheme is read into
 * the editor state, edited there in memory and written back when it is left. SelectScheme fills
 * the current record, the load lists and the switched-off structure, later edits raise
 * SchemeChanged, and EndLoadEditing saves on that flag before closeScheme empties the state.
 * CurrentScheme is the 1-based number these routines share, and closeScheme sets it to 0.
 * SelectScheme returns nothing, so routines that go on after it compare CurrentScheme with the
 * number they asked for.
 */
#include "vavez/loads/schemes.h"

#include "common/core/number_format.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_deletion.h"
#include "jobfiles/scheme_support_states.h"
#include "jobfiles/scheme_table.h"
#include "vavez/loads/moving_sets.h"
#include "vavez/loads/scheme_files.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

const JobFiles& jobOf(SchemeContext& c) { return c.state.store.job; }
TJobHeaderRec& headerOf(SchemeContext& c) { return c.state.store.header; }

// The questions before a command that renumbers or adds schemes: the added
// variants and the combination sets name schemes by number and go first.
// False when the user declined; what an earlier answer dropped stays dropped.
struct ResultQuestions {
  const char* variants;
  const char* sets;
};
constexpr ResultQuestions kWillBeDeleted{"Dodatkowe warianty zostaną usunięte", "Zestawy atrybutów zostaną usunięte"};
constexpr ResultQuestions kWillGo{"Warianty dodane będą usunięte", "Zestawy atrybutów będą usunięte"};

// Goes through variants first and sets second, asking only about what the header says is present:
// with addedVariantCount 2 and highestCombinationSet 0 one question appears, with both 0 none does
// and the answer is true. A drop that fails also gives false, so callers stop just as they do when
// the user declines.
bool dropResultsAsked(SchemeContext& c, const ResultQuestions& q) {
  TJobHeaderRec& h = headerOf(c);
  for (const bool variants : {true, false}) {
    const bool present = variants ? h.addedVariantCount > 0 : h.highestCombinationSet != 0;
    if (!present) continue;
    if (!askQuestion(c.ui, variants ? q.variants : q.sets, "Kontynuować?")) return false;
    // A fresh request in each pass with the one flag just agreed to, so a yes about the variants
    // is not carried over to the sets.
    DroppedResults drop;
    (variants ? drop.variants : drop.sets) = true;
    if (Status st = dropAddedResults(jobOf(c), h, drop); !st) {
      showError(c.ui, st.message());
      return false;
    }
  }
  return true;
}

// Changes the topic only while the prompter is already shown; a command does not open it by
// itself.
void prompterTopic(SchemeContext& c, std::string_view topic) {
  if (c.window.prompterShown()) c.window.showPrompterTopic(topic);
}

// The first `count` records of .WAR; none when the file is missing.
Result<std::vector<TLoadSchemeRec>> schemeRecords(SchemeContext& c) {
  const std::int32_t count = headerOf(c).schemeCount;
  // The count is tested before the file is read, so a job without schemes gives an empty list and
  // not an error.
  if (count <= 0 || !jobOf(c).exists(files::kWAR.extension())) return std::vector<TLoadSchemeRec>{};
  return jobOf(c).readFirst(files::kWAR, count);
}

// What the scheme holds to be shown, as the menus test it.
bool holdsNothing(const TLoadSchemeRec& r) {
  for (std::uint8_t flag : r.loadKinds)
    if (flag != 0) return false;
  // Self weight, rotation and forces from a file have fields of their own outside loadKinds: a
  // scheme whose kind flags are all 0 but whose rotationSpeed is 5 still holds something.
  return !holdsGravity(r) && r.rotationSpeed == 0 && r.angularAcceleration == 0 && r.forcesFromFile == 0;
}

// The scheme's structure and its lists go; the panel closes without a save.
void closeScheme(SchemeContext& c) {
  EditorState& s = c.state;
  clearSchemeLists(s.scheme);
  // Edits not written by now are given up here, so a caller that wants to keep them runs
  // saveScheme first, as EndLoadEditing does.
  s.scheme.SchemeChanged = false;
  s.scheme.BrowseMode = false;
  s.scheme.SchemeHasSwitchedOff = false;
  s.pick.CurrentPrompt.clear();
  // 0 stands for no open scheme; EndLoadEditing tests for a number above 0 before it saves.
  s.data.CurrentScheme = 0;
  s.pick.PickedItems.clear();
  s.data.BarSwitchedOffInScheme.clear();
  s.scheme.SchemeElementsOff.clear();
  s.scheme.SubsoilSwitchStates.clear();
  s.scheme.SchemeSupportFlags.clear();
  c.window.setMenuItemChecked("PodlozePokaz", false);
  c.window.setSchemeNumberLabel("");
  c.window.hideSchemeStepper();
  // Undoes what SelectScheme did to the window while the panel was open: there the close button
  // was disabled and the main menu button hidden.
  c.window.setCloseEnabled(true);
  c.window.setWindowCaption(c.window.startCaption());
  c.window.finishPick();
  c.window.showLoadsPanel(false);
  c.window.setMainMenuButtonVisible(true);
  c.window.EnableMainButtons(true, true);
}

// Writes the open scheme; the message names what failed and the scheme
// stays open and changed.
bool saveScheme(SchemeContext& c) {
  EditorState& s = c.state;
  if (Status st = saveOpenScheme(jobOf(c), headerOf(c), s.data.CurrentScheme, s.scheme); !st) {
    showError(c.ui, st.message());
    return false;
  }
  // The count is read after the write, so the button follows whatever the save left in the header.
  c.window.setLoadsButtonPurple(headerOf(c).schemeCount > 0);
  s.scheme.SchemeSupportFlags.clear();
  // The menu tick and the display flag are turned off together so that they keep agreeing.
  c.window.setMenuItemChecked("UkladyBelek", false);
  s.display.UkladyBelek = false;
  return true;
}

// Needs CurrentScheme set beforehand, since both reads go by that number. When the support states
// fail, the switched-off lists have already been moved into the state; SelectScheme answers false
// with closeScheme, which empties them again.
bool readStructure(SchemeContext& c) {
  EditorState& s = c.state;
  auto structure = readSchemeStructure(jobOf(c), headerOf(c), s.data.CurrentScheme);
  if (!structure) {
    showError(c.ui, structure.message());
    return false;
  }
  s.data.BarSwitchedOffInScheme = std::move(structure->barsOff);
  s.scheme.SchemeElementsOff = std::move(structure->elementsOff);
  s.scheme.SubsoilSwitchStates = std::move(structure->subsoilOff);
  s.scheme.SchemeHasSwitchedOff = structure->hasSwitchedOff;
  // The support states of the scheme that becomes current.
  const TJobHeaderRec& h = headerOf(c);
  auto supports = jobOf(c).readFirst(files::kPOD, h.supportCount);
  // A failed read of the supports is passed on as the status of the states, so the one test below
  // reports either failure.
  auto states = supports ? schemeSupportStates(jobOf(c), s.data.CurrentScheme, *supports, h.nodeCount)
                         : Result<std::optional<SupportStates>>(supports.status());
  if (!states) {
    showError(c.ui, states.message());
    return false;
  }
  // A successful read may still bring no states, hence the second test on the optional; only
  // states that exist are moved in.
  if (*states) s.scheme.SchemeSupportFlags = std::move(**states);
  // The slot is tested before the call because it may not have been filled.
  if (structure->hasSwitchedOff && s.selectionServices.ShowSchemeStructure) s.selectionServices.ShowSchemeStructure();
  return true;
}

}  // namespace

// Collects facts from the header, .WAR and the moving-load sets, and lets loadsMenuContent turn
// them into the menu. A failed read returns before applyLoadsMenu, so no menu is built from half
// the facts.
void BuildLoadsMenu(SchemeContext& c) {
  EditorState& s = c.state;
  TJobHeaderRec& h = headerOf(c);
  // A count without its file would offer schemes that cannot be read, so the header is put right
  // before anything uses it.
  if (!jobOf(c).exists(files::kWAR.extension())) h.schemeCount = 0;
  c.window.hidePickList();
  auto schemes = schemeRecords(c);
  if (!schemes) {
    showError(c.ui, schemes.message());
    return;
  }
  LoadsMenuFacts facts;
  facts.schemes = std::move(*schemes);
  facts.readOnly = h.readOnly != 0;
  facts.kind = h.kind();
  facts.movingLoadState = h.movingLoadKind;
  facts.fullMenus = c.window.fullMenus();
  if (h.movingLoadKind != 0) {
    // A missing <job>.DRU (a track pick left before generation) is no set.
    auto sets = readMovingLoadSets(jobOf(c));
    if (!sets) {
      showError(c.ui, sets.message());
      return;
    }
    for (const TMovingLoadRec& set : *sets) {
      // Kind 3 needs the name and track count of each set, pushed in step so that the same index
      // means the same set in both lists; kind 1 needs only the track count of the first set.
      if (h.movingLoadKind == 3) {
        facts.userSetNames.push_back(set.name);
        facts.userSetTrackCounts.push_back(set.trackCount);
      }
    }
    if (h.movingLoadKind == 1 && !sets->empty()) facts.vehicleSetTrackCount = sets->front().trackCount;
  }
  c.window.applyLoadsMenu(loadsMenuContent(facts));
  // A job without schemes goes straight to a new one. The 1 passed here is not used, as
  // SelectScheme works out the number itself when isNew is true.
  if (h.schemeCount <= 0) SelectScheme(c, 1, true);
  (void)s;
}

// Sets the number and record first, then the lists, then the structure, and touches the panel only
// when all of them are there, because the caption, label and buttons are built from that state. A
// failed read of an existing scheme or of the structure ends in closeScheme, so no half-read
// scheme stays open.
void SelectScheme(SchemeContext& c, std::int32_t scheme, bool isNew) {
  EditorState& s = c.state;
  TJobHeaderRec& h = headerOf(c);
  TLoadSchemeRec& rec = s.scheme.CurrentSchemeRecord;
  // A scheme just being opened has no edits to write. Whoever leaves a changed scheme must save it
  // before coming here, as NewScheme does through EndLoadEditing.
  s.scheme.SchemeChanged = false;
  if (isNew) {
    if (!dropResultsAsked(c, kWillBeDeleted)) return;
    rec = TLoadSchemeRec{};
    rec.plusFactor = rec.minusFactor = rec.participationMultiplier = 1.0f;
    rec.attribute = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
    clearSchemeLists(s.scheme);
    // With 3 schemes the new one gets number 4; a negative count is taken as 0 and gives 1. The
    // header's count is not raised here, so until it is saved the new scheme exists only in
    // memory.
    s.data.CurrentScheme = std::max(h.schemeCount, 0) + 1;
  } else {
    s.data.CurrentScheme = scheme;
    // Scheme numbers start at 1 and records at 0, so scheme 3 reads index 2. The max keeps 0 or a
    // negative number from wrapping round to a huge unsigned index; both read the first record.
    auto read = jobOf(c).typed(files::kWAR).read(static_cast<std::size_t>(std::max(scheme, 1)) - 1);
    if (!read) {
      showError(c.ui, read.message());
      closeScheme(c);
      return;
    }
    rec = *read;
    if (!s.scheme.BrowseMode) {
      // The first match wins: a scheme in a group is announced as variable even if it also holds
      // moving forces. Forces from a file count only while the .SPR file exists, and browsing
      // skips the question altogether.
      const char* special = rec.group > 0                                   ? "Schemat obciążeń zmiennych"
                            : rec.hasLoadKind(LoadKind::MovingForces)       ? "Schemat obciążeń ruchomych"
                            : rec.forcesFromFile != 0 && jobOf(c).exists(files::kSPR.extension()) ? "Schemat sił z pliku"
                                                                                                   : nullptr;
      if (special) {
        if (!askQuestion(c.ui, special, "Edytować?")) {
          // SchemeChanged was cleared above, so this closes the scheme without writing anything.
          EndLoadEditing(c);
          return;
        }
        if (rec.group <= 0) c.window.setPanelFullRange(true);
      }
    }
    // Until the load sums say more, a scheme that holds nothing is empty.
    s.scheme.ShownSchemeEmpty = holdsNothing(rec);
    if (Status st = loadSchemeLists(jobOf(c), h, scheme, s.scheme); !st) {
      // A kind file that cannot be read would lose its loads at the next
      // save: the scheme is not opened.
      showError(c.ui, st.message());
      closeScheme(c);
      return;
    }
  }
  // Runs for new and existing schemes alike, and only after CurrentScheme has its final value.
  if (!readStructure(c)) {
    closeScheme(c);
    return;
  }
  ShowSchemeCaption(c);
  c.window.setMainMenuButtonVisible(false);
  std::string label = "Nr: " + std::to_string(s.data.CurrentScheme);
  // Scheme 4 in group 2 is labelled "Nr: 4.2", and without a group "Nr: 4".
  if (rec.group > 0) label += "." + std::to_string(rec.group);
  c.window.setSchemeNumberLabel(label);
  c.window.setCloseEnabled(false);
  // Must come before SetLoadsToolbarState, which asks the window whether the panel is shown when
  // it works out the toolbar.
  c.window.showLoadsPanel(true);
  RefreshLoadKindButtons(c);
  SetLoadsToolbarState(c, true);
  c.window.setNewButtonVisible(isNew);
  c.window.redraw();
  if (!s.scheme.BrowseMode) prompterTopic(c, isNew ? "Obciążenia/Nowy schemat" : "Obciążenia/Edycja schematu");
  c.window.focusEndButton();
}

bool EndLoadEditing(SchemeContext& c) {
  EditorState& s = c.state;
  c.window.hidePickList();
  // Saving is tried only for a changed scheme with a number. A failed save returns before
  // closeScheme, which would otherwise throw the unsaved lists away.
  if (s.scheme.SchemeChanged && s.data.CurrentScheme > 0 && !saveScheme(c)) return false;
  closeScheme(c);
  c.window.redraw();
  return true;
}

// A scheme that could not be written stays open, and the new one is not started over it. The 0 is
// a filler, since isNew makes SelectScheme choose the number.
void NewScheme(SchemeContext& c) {
  if (EndLoadEditing(c)) SelectScheme(c, 0, true);
}

// Builds the caption from the record in memory, not from the file, so it has to be called again
// after a change of name or self weight to show it.
void ShowSchemeCaption(SchemeContext& c) {
  const EditorState& s = c.state;
  NumberFormat format;
  format.decimalPoint = c.window.decimalPointChosen();
  format.minimumNumber = s.store.header.minimumNumber;
  c.window.setWindowCaption(
      schemeCaption(s.data.CurrentScheme, s.scheme.CurrentSchemeRecord, c.window.startCaption(), format));
}

void EditSchemeDescription(SchemeContext& c) {
  EditorState& s = c.state;
  SetLoadsToolbarState(c, false);
  c.window.EnableMainButtons(false, false);
  std::string text = s.scheme.CurrentSchemeRecord.name;
  if (c.window.editOneLineText("Słowny opis schematu", text)) {
    s.scheme.CurrentSchemeRecord.name = cutToCharacters(text, kSchemeNameLength);
    // The record is written at once only if .WAR already reaches this number: with 3 records
    // scheme 3 is written, while a new scheme 4 keeps its text in memory until it is saved. The
    // whole record goes to the file, so other fields changed in memory are written with the name.
    auto count = jobOf(c).typed(files::kWAR).count();
    if (count && *count >= static_cast<std::size_t>(s.data.CurrentScheme)) {
      if (Status st = writeSchemeRecord(jobOf(c), headerOf(c), s.data.CurrentScheme, s.scheme.CurrentSchemeRecord);
          !st)
        showError(c.ui, st.message());
    }
  }
  c.window.EnableMainButtons(true, true);
  SetLoadsToolbarState(c, true);
  ShowSchemeCaption(c);
}

void EditSelfWeight(SchemeContext& c) {
  EditorState& s = c.state;
  TLoadSchemeRec& rec = s.scheme.CurrentSchemeRecord;
  SetLoadsToolbarState(c, false);
  c.window.EnableMainButtons(false, false);
  SelfWeightRequest request{rec, headerOf(c).kind(), jobOf(c).exists("MAS"), s.scheme.BrowseMode};
  const SelfWeightAnswer answer = c.window.editSelfWeight(request);
  // Marks both the scheme, so that EndLoadEditing writes it, and the model.
  const auto changed = [&] {
    s.scheme.SchemeChanged = true;
    headerOf(c).modelChanged = 1;
  };
  switch (answer.end) {
    case SelfWeightEnd::OK:
      // Outside browsing OK counts as a change; while browsing it does so only if something was
      // edited, so that merely looking does not make EndLoadEditing rewrite the scheme.
      if (!s.scheme.BrowseMode || answer.edited) changed();
      rec.gravity = answer.versor;
      rec.addMassWeight = answer.addMassWeight ? 1 : 0;
      // The default name is given only when there is self weight and no name yet, so a text typed
      // by the user is kept.
      if (holdsGravity(rec)) {
        if (rec.name.empty()) rec.name = "Ciężar własny";
        ShowSchemeCaption(c);
      }
      c.window.redraw();
      RefreshLoadKindButtons(c);
      break;
    case SelfWeightEnd::Removed:
      changed();
      rec.gravity = {0, 0, 0};
      c.window.redraw();
      RefreshLoadKindButtons(c);
      break;
    case SelfWeightEnd::Closed:
      // Closing the window is no answer: the scheme stays as it was.
      break;
  }
  // Reached from all three endings, so the buttons disabled at the start come back even when the
  // window was just closed.
  c.window.EnableMainButtons(true, true);
  SetLoadsToolbarState(c, true);
}

void RefreshLoadKindButtons(SchemeContext& c) {
  const EditorState& s = c.state;
  const TJobHeaderRec& h = s.store.header;
  KindButtonFacts f;
  f.record = s.scheme.CurrentSchemeRecord;
  f.kind = h.kind();
  f.materialCount = h.materialCount;
  f.sectionCount = h.sectionCount;
  f.supportsOrEgr = h.supportCount > 0 || s.store.job.exists("EGR");
  f.schemeCount = h.schemeCount;
  f.currentScheme = s.data.CurrentScheme;
  f.browse = s.scheme.BrowseMode;
  f.fullRange = c.window.panelFullRange();
  const KindButtons buttons = loadKindButtons(f);
  // Works one way only: the kinds a scheme holds may widen the panel to the full range, but this
  // routine does not narrow it again.
  if (buttons.fullRange && !f.fullRange) c.window.setPanelFullRange(true);
  c.window.applyKindButtons(buttons);
}

// Commands call this with false before a dialog or pick and with true when done. The segment nodes
// and the pick list are reset both ways, so a half-chosen segment does not reach the next command;
// the prompt is cleared only when the toolbar comes back.
void SetLoadsToolbarState(SchemeContext& c, bool on) {
  EditorState& s = c.state;
  s.pickData.SegmentStartNode = s.pickData.SegmentEndNode = 0;
  c.window.hidePickList();
  c.window.applyToolbarState(loadsToolbarState(s.scheme.CurrentSchemeRecord, on, c.window.loadsPanelShown()));
  if (on) {
    s.pick.CurrentPrompt.clear();
    c.window.focusEndButton();
  }
}

// Copies into the lists of the open scheme in memory, which reach the files with its save. Buttons
// and caption are refreshed afterwards because both are derived from the record.
void CopySchemeFromMenu(SchemeContext& c, std::int32_t scheme) {
  EditorState& s = c.state;
  if (Status st = copySchemeLoads(jobOf(c), headerOf(c).kind(), scheme, s.data.CurrentScheme, s.scheme); !st) {
    showError(c.ui, st.message());
    return;
  }
  SetLoadsToolbarState(c, true);
  RefreshLoadKindButtons(c);
  ShowSchemeCaption(c);
  c.window.redraw();
}

void OpenSchemeFromMenu(SchemeContext& c, std::int32_t scheme) {
  SelectScheme(c, scheme, false);
  const EditorState& s = c.state;
  // SelectScheme may have been declined or have failed, which leaves CurrentScheme at 0 after
  // closeScheme; the warning is given only for a scheme that did open, and it stays open.
  if (s.data.CurrentScheme == scheme && c.window.loadsPanelShown() && holdsNothing(s.scheme.CurrentSchemeRecord))
    showWarning(c.ui, "Schemat nr: " + std::to_string(scheme), "Brak obciążeń");
}

// Reads the record on its own first, so that a scheme with loads that cannot be distributed is
// turned away before it is opened.
void StartLoadDistribution(SchemeContext& c, std::int32_t scheme) {
  EditorState& s = c.state;
  if (!dropResultsAsked(c, kWillGo)) return;
  prompterTopic(c, "Rozkład obciążenia");
  s.data.CurrentScheme = scheme;
  auto read = jobOf(c).typed(files::kWAR).read(static_cast<std::size_t>(std::max(scheme, 1)) - 1);
  if (!read) {
    showError(c.ui, read.message());
    return;
  }
  const TLoadSchemeRec& r = *read;
  const auto kind = static_cast<int>(headerOf(c).kind());
  // For kinds 1 to 6 one load from this list is enough to refuse the scheme; bar line loads are
  // not in the list and pass.
  const bool frameKinds = kind >= 1 && kind <= 6 &&
                          (holdsGravity(r) || r.hasLoadKind(LoadKind::NodalForces) ||
                           r.hasLoadKind(LoadKind::NodeTemperatures) || r.hasLoadKind(LoadKind::BarTemperatureIncrements) ||
                           r.hasLoadKind(LoadKind::BarShrinkage) || r.hasLoadKind(LoadKind::Tensioning) ||
                           r.hasLoadKind(LoadKind::InitialDisplacements));
  // For a plate only the third gravity component counts: {0, 0, -1} refuses the scheme, {1, 0, 0}
  // does not.
  const bool plate = headerOf(c).kind() == ModelKind::Plate &&
                     (r.gravity[2] != 0 || r.hasLoadKind(LoadKind::NodalForces) ||
                      r.hasLoadKind(LoadKind::PlateLineLoads) || r.hasLoadKind(LoadKind::PlateTemperatureIncrements) ||
                      r.hasLoadKind(LoadKind::InitialDisplacements));
  if (frameKinds || plate) {
    showWarning(c.ui, "Można rozłożyć tylko obc.ciągłe");
    return;
  }
  // The pick below has a single target, bars or nodes, so a solid with both line loads on bars and
  // pressure cannot be served.
  if (headerOf(c).kind() == ModelKind::Solid && r.hasLoadKind(LoadKind::BarLineLoads) &&
      r.hasLoadKind(LoadKind::PressureLoads)) {
    showWarning(c.ui, "Może być tylko ciągłe", "lub liniowe na prętach");
    return;
  }
  SelectScheme(c, scheme, false);
  if (s.data.CurrentScheme != scheme) return;
  c.window.showLoadsPanel(false);
  c.window.setCloseEnabled(true);
  ModelStore& store = s.store;
  // Relies on the line loads that SelectScheme has just read; for a solid they decide between
  // picking bars and picking nodes.
  const bool bars = kind < 7 || (headerOf(c).kind() == ModelKind::Solid && !s.scheme.SchemeBeamLineLoads.empty());
  s.pickData.ReadoutMarks.clear();
  if (bars) {
    // Only bars carrying a line load become pickable. Bar numbers start at 1, so bar 5 sets index
    // 4, and a number outside the bar table is skipped instead of writing past the end.
    std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
    for (const TLineLoadRec& l : s.scheme.SchemeBeamLineLoads)
      if (l.bar >= 1 && static_cast<std::size_t>(l.bar) <= pickable.size()) pickable[static_cast<std::size_t>(l.bar) - 1] = 1;
    // The four lists are set together, so visibility and the node flags are handed back as they
    // are.
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  }
  c.window.SetPickMenuItems(true);
  c.window.EnableMainButtons(false, false);
  c.window.startPick({&s.pending.LoadDistributionPending, bars ? PickTarget::Elements : PickTarget::Nodes,
                      PickPurpose::Edit, SelectionTool::Window, "Wybierz miejsca"});
  if (bars) c.window.drawElementPickMarks();
}

// Tells apart a failed read or write, a refusal of the group and a finished merge. Only the last
// goes on, opening the scheme whose number equals the group's.
void SumDistributedSchemes(SchemeContext& c, std::int32_t group) {
  EditorState& s = c.state;
  if (!dropResultsAsked(c, kWillGo)) return;
  prompterTopic(c, "Sumuj obciążenia");
  auto merged = sumDistributedSchemes(jobOf(c), headerOf(c), group);
  if (!merged) {
    showError(c.ui, merged.message());
    return;
  }
  if (*merged == MergeOutcome::Refused) {
    showError(c.ui, "Tych schematów nie można sumować");
    return;
  }
  c.window.setLoadsButtonPurple(headerOf(c).schemeCount > 0);
  (void)s;
  SelectScheme(c, group, false);
}

void DeleteSchemes(SchemeContext& c) {
  if (!dropResultsAsked(c, kWillBeDeleted)) return;
  auto schemes = schemeRecords(c);
  if (!schemes) {
    showError(c.ui, schemes.message());
    return;
  }
  DeleteSchemesRequest request;
  // Texts and attributes are pushed in step, so index i in both belongs to scheme i + 1.
  for (std::size_t i = 0; i < schemes->size(); ++i) {
    request.items.push_back(schemeItemText(static_cast<std::int32_t>(i + 1), (*schemes)[i]));
    request.attributes.push_back((*schemes)[i].attribute);
  }
  c.window.EnableMainButtons(false, false);
  const auto answer = c.window.chooseSchemesToDelete(request);
  if (answer) {
    TJobHeaderRec& h = headerOf(c);
    // Set before deleting, so the mark stays even if the deletion fails.
    h.modelChanged = 1;
    Status st;
    if (answer->all) {
      st = deleteAllSchemes(jobOf(c), h);
    } else {
      std::vector<std::int32_t> marked = answer->ticked;
      // A chosen category replaces the ticked list, and the lowest one wins: with 2 and 3 both set
      // only the schemes with attribute 2 are deleted. Without a category the ticked numbers
      // stand.
      for (std::uint8_t a = 1; a <= 4; ++a)
        if (answer->categories[a]) {
          marked = schemesWithAttribute(*schemes, a);
          break;
        }
      st = deleteSchemes(jobOf(c), h, marked);
    }
    if (!st) showError(c.ui, st.message());
    c.window.setLoadsButtonPurple(h.schemeCount > 0);
  }
  c.window.EnableMainButtons(true, true);
  c.window.redraw();
}

void registerSchemeSlots(LoadServices& l, const SchemeRunner& run) {
  // Each slot keeps its own copy of run, so it can be called long after this routine has returned,
  // and the context is made anew at each call.
  const auto slot = [run](void (*routine)(SchemeContext&)) {
    return [run, routine] { run([routine](SchemeContext& c) { routine(c); }); };
  };
  l.BuildLoadsMenu = slot(BuildLoadsMenu);
  l.SelectScheme = [run](std::int32_t scheme, bool isNew) {
    run([scheme, isNew](SchemeContext& c) { SelectScheme(c, scheme, isNew); });
  };
  l.NewScheme = slot(NewScheme);
  l.EditSchemeDescription = slot(EditSchemeDescription);
  l.EditSelfWeight = slot(EditSelfWeight);
  // The slot has no result, so the false of a failed save is dropped here; the user has already
  // seen the error.
  l.EndLoadEditing = [run] { run([](SchemeContext& c) { (void)EndLoadEditing(c); }); };
  l.ShowSchemeCaption = slot(ShowSchemeCaption);
  l.RefreshLoadKindButtons = slot(RefreshLoadKindButtons);
  l.SetLoadsToolbarState = [run](int on) { run([on](SchemeContext& c) { SetLoadsToolbarState(c, on != 0); }); };
  l.CopySchemeLoads = [run](int scheme) { run([scheme](SchemeContext& c) { CopySchemeFromMenu(c, scheme); }); };
  l.DeleteSchemes = slot(DeleteSchemes);
}

}  // namespace tarvo
