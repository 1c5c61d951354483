// "Przemiesz.": initial displacements typed in per supported node, made from
// a ground-deformation type, deleted, edited, replaced and read out.

#include "vavez/loads/displacement_mass_commands.h"

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_savers.h"
#include "vavez/loads/command_context.h"
#include "vavez/loads/initial_displacements.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

NumberFormat formatOf(DMContext& c) { return commandNumberFormat(c); }
void prompterTopic(DMContext& c, std::string_view topic) { commandPrompterTopic(c, topic); }
void toolbar(DMContext& c, bool on) { commandToolbar(c, on); }
ModelKind kindOf(const EditorState& s) { return s.store.header.kind(); }
std::int32_t nodeCount(const EditorState& s) { return static_cast<std::int32_t>(s.store.NodeTable().size()); }
std::vector<TInitialDisplacementRec>& entries(EditorState& s) { return s.scheme.SchemeInitialDisplacements; }
// This mark on the scheme record, not the length of the list, decides whether loadEntries reads
// the file and which menu items show.
bool holdsDisplacements(const EditorState& s) {
  return s.scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::InitialDisplacements);
}

// The open scheme's entries as .PRW holds them, unless they hold edits.
bool loadEntries(DMContext& c) {
  EditorState& s = c.state;
  // A scheme without this kind has nothing to fetch; the list stays as it is and the call counts
  // as a success.
  if (!holdsDisplacements(s)) return true;
  if (Status st = fillSchemeList(s.store.job, files::kPRW, s.data.CurrentScheme, entries(s)); !st) {
    showError(c.ui, st.message());
    return false;
  }
  return true;
}

// The supports of .POD; nullopt, said, when the file cannot be read.
std::optional<std::vector<TSupportRec>> supports(DMContext& c) {
  const JobFiles& job = c.state.store.job;
  // A missing file means a job without supports, which is an empty list and no error. Callers must
  // keep that apart from nullopt, after which they stop.
  if (!job.exists(files::kPOD.extension())) return std::vector<TSupportRec>{};
  auto read = job.readAll(files::kPOD);
  if (!read) {
    showError(c.ui, read.message());
    return std::nullopt;
  }
  return std::move(*read);
}

void setPickableNodes(EditorState& s, std::vector<std::uint8_t> pickable) {
  ModelStore& store = s.store;
  // The flags are set as four tables together, so the other three are passed back as they stand
  // and only the pickable nodes change.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(pickable), store.BarPickable()});
}
// One byte per node, with node n at n - 1. When the supports cannot be read the message has
// already been shown, and the all-zero result leaves no node to pick.
std::vector<std::uint8_t> supportedNodes(DMContext& c) {
  std::vector<std::uint8_t> out(c.state.store.NodeTable().size(), 0);
  if (const auto list = supports(c))
    for (const TSupportRec& r : *list)
      if (r.node >= 1 && static_cast<std::size_t>(r.node) <= out.size()) out[static_cast<std::size_t>(r.node - 1)] = 1;
  return out;
}
std::vector<std::uint8_t> nodesWithEntries(EditorState& s) {
  std::vector<std::uint8_t> out(s.store.NodeTable().size(), 0);
  // An entry with node 0 is a deleted one and falls out through the range test; two entries on one
  // node simply set the same byte twice.
  for (const TInitialDisplacementRec& e : entries(s))
    if (e.node >= 1 && static_cast<std::size_t>(e.node) <= out.size()) out[static_cast<std::size_t>(e.node - 1)] = 1;
  return out;
}

void drawNodeMarks(DMContext& c) {
  // The straight beam's nodes lie on its axis: the marks come with a full redraw.
  if (kindOf(c.state) == ModelKind::StraightBeam) c.window.redraw();
  else c.forces.drawNodePickMarks();
}

// The pick of a start routine over `pickable` nodes with the window tool.
void startNodePick(DMContext& c, bool* flag, PickPurpose purpose, std::vector<std::uint8_t> pickable,
                   const std::string& prompt) {
  // Each caller passes the address of a field in s.flags, which outlives this call, as the mark of
  // its pending command. The toolbar is switched off here and not back on, so that is left to
  // whatever ends the pick.
  EditorState& s = c.state;
  toolbar(c, false);
  c.window.startPick({flag, PickTarget::Nodes, purpose, SelectionTool::Window, prompt});
  // The new table has to be in place before drawNodeMarks, so that the marks are drawn for this
  // pick's nodes and not for those of an earlier one.
  setPickableNodes(s, std::move(pickable));
  c.window.SetPickMenuItems(true);
  drawNodeMarks(c);
  c.forces.showPrompt(prompt);
}

std::vector<std::int32_t> pickedNodes(EditorState& s) {
  // The tool is a hook that may be unset. When it is set it runs first, so the list returned is
  // the one it leaves behind; the copy keeps a command's nodes steady if the pick is changed
  // later.
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  return s.pick.PickedItems;
}

// After entries changed: the kind buttons (purple, "Takie samo") and the picture.
void showChanged(DMContext& c) {
  SchemeContext sc = c.scheme();
  RefreshLoadKindButtons(sc);
  c.window.redraw();
}

// Undoes the switched-off toolbar and main buttons of StartGroundDeformation. Each early exit
// there after they are switched off has to pass through here, or the window would stay locked.
void endCommand(DMContext& c) {
  c.window.SetPickMenuItems(false);
  c.window.EnableMainButtons(true, true);
  toolbar(c, true);
}

}  // namespace

void ShowDisplacementMenu(DMContext& c) {
  EditorState& s = c.state;
  c.window.hidePickList();
  const std::int32_t supportCount = s.store.header.supportCount;
  const bool edit = !s.scheme.BrowseMode;
  const bool holds = holdsDisplacements(s);
  const bool types = s.store.header.displacementTypeCount > 0;
  const ModelKind kind = kindOf(s);
  // Items that change something need edit mode, while the three that read values remain when
  // browsing. The support count sets what can be made: with two supports in edit mode "PrzemWst"
  // and "Rozpelzanie" show, but the two curved shapes need a third.
  const std::pair<const char*, bool> shown[] = {
      {"PrzemWst", supportCount >= 1 && edit},   {"Rozpelzanie", supportCount >= 2 && edit},
      {"Wybrzuszenie", supportCount >= 3 && edit}, {"Wklesniecie", supportCount >= 3 && edit},
      {"UsunAllPrzem", holds && edit},           {"UsunWybranePrzem", holds && edit},
      {"UsunZbednePrzem", types && edit},        {"EdytujPrzem", holds && edit},
      {"ZamienPrzem", holds && edit},            {"SkalujPrzem", holds && edit},
      {"OdczytWartPrzem", holds},                {"OdczytTypuP", types && holds},
      {"ListaWarPrzem", holds},
  };
  for (const auto& [name, visible] : shown) c.extra.setMenuItemVisible(name, visible);
  c.extra.setMenuItemCaption("Rozpelzanie", deformationCaption(TDisplacementTypeRec::kLinear, kind) + "..");
}

void StartInitialDisplacements(DMContext& c) {
  EditorState& s = c.state;
  // The entries are loaded before anything on the screen changes, so a failed read leaves the
  // display and the tools as they were.
  if (!loadEntries(c)) return;
  prompterTopic(c, "Przemieszczenia wstępne");
  // The pick is of supported nodes, so the support icons are switched on; the state and the menu's
  // check mark are set together to stay in step.
  s.display.PokazIkonyPodpor = true;
  c.window.setMenuItemChecked("PokazIkonyPodpor", true);
  startNodePick(c, &s.flags.InitialDisplacementsPending, PickPurpose::Edit, supportedNodes(c),
                "Przemieszczenia wstępne - wybierz węzły podparte");
}

void AssignInitialDisplacements(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  // With nothing picked the command returns before the scheme or the model is marked as changed.
  if (nodes.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  const auto pod = supports(c);
  if (!pod || !loadEntries(c)) return;
  DisplacementMassData& d = s.displacementMass;
  c.window.EnableMainButtons(false, false);
  // The dialog starts from the values accepted last time and gets the components that the supports
  // of the picked nodes fix.
  const ForceDialogRequest request{ForceDialogMode::Displacement, kindOf(s), fixedComponentsAt(*pod, nodes),
                                   d.DisplacementTemplate};
  const auto answer = c.forces.editForces(request);
  // Cancelling ends the pick and clears its prompt. After an accepted answer this function does
  // not call finishPick.
  if (!answer) {
    c.window.SetPickMenuItems(false);
    s.pick.CurrentPrompt.clear();
    toolbar(c, true);
    c.window.finishPick();
    c.window.EnableMainButtons(true, true);
    return;
  }
  c.window.EnableMainButtons(true, true);
  d.DisplacementTemplate = answer->values;
  // The kind is marked only when the assignment reports success; a false result leaves the mark as
  // it was and does not clear it.
  if (assignDisplacements(entries(s), nodes, d.DisplacementTemplate, request.allowed, s.data.CurrentScheme,
                          nodeCount(s)))
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::InitialDisplacements, true);
  // The allowed components were worked out once for the whole pick. For a single node that is
  // exact; for several, the entries are checked against the supports again.
  if (nodes.size() > 1) cleanUpDisplacements(entries(s), *pod, CleanUp::AllComponents);
  if (s.scheme.CurrentSchemeRecord.name.empty()) s.scheme.CurrentSchemeRecord.name = "Przem.wstępne";
  showChanged(c);
}

void DeleteInitialDisplacements(DMContext& c, DeleteWhich which) {
  EditorState& s = c.state;
  if (which == DeleteWhich::All) {
    prompterTopic(c, "Przemieszczenia wstępne/Usuń wszystkie");
    if (!askQuestion(c.ui, "Usunąć wszystkie przemieszczenia?", "(W tym schemacie)")) return;
    // The other schemes' records are written at once; a failed write
    // leaves the file and the scheme as they were.
    TLoadSchemeRec rec = s.scheme.CurrentSchemeRecord;
    // The empty list stands for this scheme's records, and rec is a copy, so a failed write cannot
    // leave a half-changed CurrentSchemeRecord. Without the file there is nothing to rewrite.
    if (s.store.job.exists(files::kPRW.extension()))
      if (Status st = saveKindRecords(s.store.job, kInitialDisplacementFile, s.data.CurrentScheme, {}, rec); !st) {
        showError(c.ui, st.message());
        return;
      }
    // The scheme in memory follows only after the file has been dealt with. The kind mark and the
    // list are cleared together, so that loadEntries has nothing to fetch afterwards.
    s.store.setModelChanged();
    s.scheme.SchemeChanged = true;
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::InitialDisplacements, false);
    entries(s).clear();
    showChanged(c);
    return;
  }
  // Here only the pick is started; the entries go in DeletePickedDisplacements, once nodes have
  // been chosen.
  if (!loadEntries(c)) return;
  prompterTopic(c, "Przemieszczenia wstępne/Usuń wybrane");
  startNodePick(c, &s.flags.DeleteDisplacementsPending, PickPurpose::Edit, nodesWithEntries(s),
                "Usuwanie przemieszczeń - wybierz węzły podparte");
}

void DeletePickedDisplacements(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  if (nodes.empty()) return;
  deleteDisplacementsAt(entries(s), nodes);
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  c.window.redraw();
}

void StartEditDisplacement(DMContext& c) {
  EditorState& s = c.state;
  if (!loadEntries(c)) return;
  prompterTopic(c, "Przemieszczenia wstępne/Edycja");
  startNodePick(c, &s.flags.EditDisplacementPending, PickPurpose::Edit, nodesWithEntries(s),
                "Edycja przemieszczeń wstępnych - wybierz węzeł");
}

void EditPickedDisplacement(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  if (nodes.empty()) return;
  const std::vector<std::int32_t> index = displacementIndex(entries(s), nodeCount(s));
  // Only the first picked node is edited, however many were picked.
  const std::int32_t n = nodes.front();
  // The index is looked up by the node number itself, not by n - 1, and a negative value means the
  // node has no entry. The range tests must come first, as they guard the lookup.
  if (n < 1 || n > nodeCount(s) || index[static_cast<std::size_t>(n)] < 0) return;
  const auto pod = supports(c);
  if (!pod) return;
  // A reference into the list: nothing may add entries or rebuild the list until the dialog has
  // returned and its values are stored.
  TInitialDisplacementRec& entry = entries(s)[static_cast<std::size_t>(index[static_cast<std::size_t>(n)])];
  c.window.EnableMainButtons(false, false);
  const ForceDialogRequest request{ForceDialogMode::Displacement, kindOf(s), fixedComponentsAt(*pod, {n}),
                                   valuesOf(entry)};
  if (const auto answer = c.forces.editForces(request)) {
    setValues(entry, answer->values);
    // An entry set to all zeros becomes a deleted one by its node 0, and nodesWithEntries no
    // longer offers it. It stays in the list, so the places of the others do not shift.
    if (allZero(answer->values)) entry.node = 0;
    s.scheme.SchemeChanged = true;
    s.store.setModelChanged();
  }
  c.window.EnableMainButtons(true, true);
  c.window.redraw();
}

void ReplaceDisplacementComponent(DMContext& c) {
  EditorState& s = c.state;
  if (!loadEntries(c)) return;
  s.store.setModelChanged();
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  const auto& visible = s.store.NodeVisible();
  // Each row points straight at the six components of one entry, in the order ux, uy, uz, rx, ry,
  // rz, so the replacer writes into the scheme itself. The list must not grow while these pointers
  // are in use.
  std::vector<std::array<float*, 6>> taking;
  // Deleted entries and those of hidden nodes are left out, so a replacement never touches values
  // the user cannot see. An empty visibility table counts as all visible.
  for (TInitialDisplacementRec& e : entries(s))
    if (e.node > 0 && (visible.empty() || (static_cast<std::size_t>(e.node) <= visible.size() &&
                                           visible[static_cast<std::size_t>(e.node - 1)])))
      taking.push_back({&e.ux, &e.uy, &e.uz, &e.rx, &e.ry, &e.rz});
  ComponentReplacer replacer(ReplaceMode::Displacements, std::move(taking));
  if (c.forces.replaceComponentValues(replacer, kindOf(s))) s.scheme.SchemeChanged = true;
  c.window.EnableMainButtons(true, true);
  toolbar(c, true);
  c.window.redraw();
}

void StartReadDisplacements(DMContext& c, ReadWhat what) {
  EditorState& s = c.state;
  if (!loadEntries(c)) return;
  // The marks of an earlier readout are dropped, and the picked items are emptied at the end, so
  // the new readout starts from nothing.
  s.pickData.ReadoutMarks.clear();
  const bool list = what == ReadWhat::List;
  if (!list) prompterTopic(c, "Przemieszczenia wstępne/Odczyt");
  startNodePick(c, list ? &s.flags.DisplacementListPending : &s.flags.DisplacementReadoutPending,
                list ? PickPurpose::List : PickPurpose::Readout, nodesWithEntries(s),
                list ? "Lista przemieszczeń wstępnych - wybierz węzły"
                     : "Odczyt przemieszczeń wstępnych - wybierz węzły");
  s.pick.PickedItems.clear();
}

void StartGroundDeformation(DMContext& c, std::uint8_t shape) {
  EditorState& s = c.state;
  DisplacementMassData& d = s.displacementMass;
  const ModelKind kind = kindOf(s);
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  // The dialog gets a copy of the last type with the new shape put in, so cancelling leaves
  // CurrentDisplacementType untouched.
  TDisplacementTypeRec shown = d.CurrentDisplacementType;
  shown.shape = shape;
  const auto answer = c.extra.editGroundDeformation({kind, deformationCaption(shape, kind), shown, false});
  if (!answer) {
    endCommand(c);
    return;
  }
  TDisplacementTypeRec& t = d.CurrentDisplacementType;
  t.shape = shape;
  t.start = static_cast<float>(answer->start);
  if (shape == TDisplacementTypeRec::kLinear) t.end = static_cast<float>(answer->end);
  // With both values zero there is no deformation to make, and the command ends before a type is
  // saved.
  if (t.start == 0 && t.end == 0) {
    endCommand(c);
    return;
  }
  t.axis = answer->axis;
  d.PlanePick = answer->planePick;
  const std::string label = deformationLabel(t, kind, formatOf(c));
  // The user's description is preferred and the generated label fills in when it is empty. Either
  // is cut to 40 characters for the name, while the prompt below shows the label uncut.
  t.name = cutToCharacters(answer->description.empty() ? label : answer->description, 40);
  // Reading comes before saving, so entries that cannot be read do not leave a new type in the
  // job.
  if (!loadEntries(c)) {
    endCommand(c);
    return;
  }
  // The type is saved before any node is picked, because AssignGroundDeformation passes its number
  // on with the entries it stores.
  const auto number = SaveDisplacementType(s.store.job, s.store.header, t);
  if (!number) {
    showError(c.ui, number.message());
    endCommand(c);
    return;
  }
  s.store.setModelChanged();
  d.CurrentDisplacementTypeNo = *number;
  c.window.EnableMainButtons(true, true);
  const std::string prompt = label + (d.PlanePick ? " - wybierz trzy węzły" : " - wybierz węzły skrajne");
  // The tool has to match what AssignGroundDeformation reads: the arc tool for a plane through
  // three nodes, the segment tool for a line between two end nodes. Only that tool is then
  // offered.
  c.window.startPick({&s.flags.GroundDeformationPending, PickTarget::Nodes, PickPurpose::Edit,
                      d.PlanePick ? SelectionTool::Arc : SelectionTool::Segment, prompt});
  setPickableNodes(s, supportedNodes(c));
  c.extra.offerOnlyTool(d.PlanePick ? "LukWybor" : "OdcinekWybor");
  c.extra.setMenuItemVisible("OdchylkaWybor", true);
  drawNodeMarks(c);
  c.forces.showPrompt(prompt);
}

void AssignGroundDeformation(DMContext& c) {
  EditorState& s = c.state;
  DisplacementMassData& d = s.displacementMass;
  const TDisplacementTypeRec& t = d.CurrentDisplacementType;
  std::vector<std::int32_t> picked = pickedNodes(s);
  const auto& points = s.view.PickPoints;
  // For a plane the nodes are the clicked points in their order, not the selected items. Fewer
  // than three returns without a change and keeps the points, so the pick can go on.
  if (d.PlanePick) {
    picked.clear();
    for (std::size_t i = 0; i < points.size() && i < 3; ++i) picked.push_back(points[i].number);
    if (picked.size() < 3) return;
  }
  if (picked.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  const auto pod = supports(c);
  if (!pod || !loadEntries(c)) return;
  const auto& nodes = s.store.NodeTable();
  PlanePickInput plane;
  if (d.PlanePick) {
    for (std::size_t i = 0; i < 3; ++i) {
      const std::int32_t n = picked[i];
      // The clicked numbers are checked before they are used as indexes into the node table.
      if (n < 1 || n > nodeCount(s)) return;
      const TNodeRec& r = nodes[static_cast<std::size_t>(n - 1)];
      plane.clicked[i] = {r.x, r.y, r.z};
    }
    for (const TSupportRec& r : *pod) plane.supported.push_back(r.node);
    plane.tolerance = s.store.header.pickTolerance;
  }
  // Stays empty when a curve cannot be made, in which case nothing is stored. The linear shape
  // takes both start and end; the curved ones take start alone, and hollow tells the two apart.
  std::optional<std::vector<DeformationValue>> values;
  if (t.shape == TDisplacementTypeRec::kLinear) {
    values = d.PlanePick ? linearInPlane(plane, nodes, t.start, t.end) : linearAlongSegment(picked, nodes, t.start, t.end);
  } else {
    const bool hollow = t.shape == TDisplacementTypeRec::kHollow;
    values = d.PlanePick ? arcInPlane(plane, nodes, t.start, hollow) : arcAlongSegment(picked, nodes, t.start, hollow);
    if (!values) showError(c.ui, "Za mały promień krzywizny");
  }
  if (values) {
    if (storeDeformation(entries(s), *values, t.axis, s.data.CurrentScheme, d.CurrentDisplacementTypeNo,
                         nodeCount(s)))
      s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::InitialDisplacements, true);
    if (s.scheme.CurrentSchemeRecord.name.empty())
      s.scheme.CurrentSchemeRecord.name = deformationSchemeName(t.shape, kindOf(s));
  }
  // Runs even when no values were made, and is limited to the translations, unlike the clean-up
  // after typed values, which covers all components.
  cleanUpDisplacements(entries(s), *pod, CleanUp::Translations);
  // The loop above reads the first three points, so old ones left here would be taken again for
  // the next plane.
  s.view.PickPoints.clear();
  showChanged(c);
}

void DeleteDisplacementTypes(DMContext& c) {
  EditorState& s = c.state;
  prompterTopic(c, "Przemieszczenia wstępne/Usuń opis typu");
  if (!askQuestion(c.ui, "Usunąć opis przemieszczeń wstępnych?", "(W całym zadaniu)")) return;
  // The open scheme's entries are handed to the deletion along with the job, so the list has to be
  // loaded by then.
  if (!loadEntries(c)) return;
  if (Status st = deleteDisplacementTypes(s.store.job, s.store.header, entries(s)); !st) {
    showError(c.ui, st.message());
    return;
  }
  s.store.setModelChanged();
  s.scheme.SchemeChanged = true;
  // Reset only after the deletion has succeeded; 0 names no type, since stored types are numbered
  // from 1.
  s.displacementMass.CurrentDisplacementTypeNo = 0;
}

void StartReadDisplacementType(DMContext& c) {
  EditorState& s = c.state;
  if (!loadEntries(c)) return;
  prompterTopic(c, "Przemieszczenia wstępne/Odczyt typu");
  startNodePick(c, &s.flags.DisplacementTypePending, PickPurpose::Edit, nodesWithEntries(s),
                "Odczyt typu przemieszczenia wstępnego - wybierz węzły");
}

void ReopenGroundDeformation(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  s.pick.CurrentPrompt.clear();
  if (nodes.empty()) return;
  std::int32_t type = 0;
  // The first entry of the first picked node decides. Without one the type stays 0 and the dialog
  // is not opened.
  for (const TInitialDisplacementRec& e : entries(s))
    if (e.node == nodes.front()) {
      type = e.displacementType;
      break;
    }
  // An entry typed in, or one naming a type no longer stored, shows nothing.
  if (type >= 1 && type <= s.store.header.displacementTypeCount) {
    // Types count from 1 and records in the file from 0, so type 3 is record 2.
    auto read = s.store.job.typed(files::kTYW).read(static_cast<std::size_t>(type - 1));
    if (!read) {
      showError(c.ui, read.message());
    } else {
      DisplacementMassData& d = s.displacementMass;
      d.CurrentDisplacementType = *read;
      d.CurrentDisplacementTypeNo = type;
      // The dialog gets a copy and its answer is dropped, so nothing changed there reaches the
      // stored type. For a curved shape the copy shows start without its sign, while
      // CurrentDisplacementType keeps the sign.
      TDisplacementTypeRec shown = *read;
      if (shown.shape != TDisplacementTypeRec::kLinear) shown.start = std::fabs(shown.start);
      (void)c.extra.editGroundDeformation({kindOf(s), deformationCaption(shown.shape, kindOf(s)), shown, true});
    }
  }
  // Reached after a failed read or an entry without a stored type as well, so the toolbar comes
  // back and the pick ends in those cases too.
  toolbar(c, true);
  c.window.finishPick();
}

}  // namespace tarvo
