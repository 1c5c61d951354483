// "Skurcz" and "Montażowe": shrinkage as a value field over bars and
// tensioning by a force or a difference of length.

#include "jobfiles/bound_files.h"
#include "vavez/loads/thermal_commands.h"
#include "vavez/loads/thermal_steps.h"
#include "vavez/loads/value_fields.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

using namespace thermal_steps;

namespace {

ModelKind modelKind(const EditorState& s) { return s.store.header.kind(); }
// The kinds below 7 put shrinkage on bars; the others' entries are plate elements'.
bool barModel(const EditorState& s) { return static_cast<int>(modelKind(s)) < 7; }
// The kinds whose prompt asks for a reference line.
bool lineReference(ModelKind k) {
  // Goes by the numeric values of ModelKind, so renumbering the kinds would change which models
  // get this prompt.
  const int n = static_cast<int>(k);
  return n == 1 || n == 3 || n == 4 || n == 7 || n == 8;
}

// Turns the list of bar numbers into one flag per bar of the table, so that bars without an entry
// cannot be picked; the node flags are handed back unchanged.
void barsWithEntriesPickable(EditorState& s, const std::vector<std::int32_t>& bars) {
  setPickable(s, s.store.NodePickable(), flagsOf(s.store.BarTable().size(), bars));
}

std::vector<std::int32_t> shrunkBars(const EditorState& s) {
  return itemsWithEntries(s.scheme.SchemeBeamShrinkage, &TShrinkageRec::bar);
}
std::vector<std::int32_t> tensionedBars(const EditorState& s) {
  return itemsWithEntries(s.scheme.SchemeTensioning, &TTensioningRec::bar);
}

}  // namespace

// Browsing hides the items that change the scheme. The JakPokazacSkurcz item goes by the model
// kind alone and stays while browsing.
void ShowShrinkageMenu(ThermalContext& c) {
  const bool browse = c.state.scheme.BrowseMode;
  for (const char* name : {"ZadajSkurcz", "UsunAllSkurcz", "UsunWybraneSkurcz"})
    c.thermal.setMenuItemVisible(name, !browse);
  const ModelKind k = modelKind(c.state);
  c.thermal.setMenuItemVisible("JakPokazacSkurcz", k == ModelKind::Axisymmetric || k == ModelKind::Disc);
}

// Stores the dialog's answer in the template and starts a pick to match. AssignShrinkage later
// reads the same template, which also gives the next dialog its starting values.
void StartShrinkage(ThermalContext& c) {
  EditorState& s = c.state;
  ShrinkageTemplate& t = c.templates.shrinkage;
  toolbar(c, false);
  s.flags.ShrinkagePending = true;
  c.window.EnableMainButtons(false, false);
  const ModelKind k = modelKind(s);
  const auto answer = c.thermal.editValueField({ValueFieldUse::Shrinkage, k, t.start, t.end, t.mode});
  if (!answer) {
    // The pending flag was raised before the dialog, so a cancelled dialog has to go through here
    // with that flag and not simply return.
    endWithoutPick(c, s.flags.ShrinkagePending);
    return;
  }
  t.start = answer->start;
  t.end = answer->end;
  t.mode = answer->mode;
  // An answer without H leaves the template's earlier H in place.
  if (answer->H) t.H = *answer->H;

  const NumberFormat format = formatOf(c);
  std::string prompt;
  SelectionTool tool = SelectionTool::Window;
  switch (t.mode) {
    case FieldMode::Constant: prompt = "Skurcz (" + valueText(t.start, format) + "%)"; break;
    case FieldMode::Segment:
    case FieldMode::Arc:
      tool = t.mode == FieldMode::Segment ? SelectionTool::Segment : SelectionTool::Arc;
      prompt = "Skurcz zmienny po elementach (" + valueText(t.start, format) + "/" + valueText(t.end, format) + "%)";
      break;
    // The reference is given by nodes, so this mode picks nodes, whereas the other modes pick the
    // elements that take the shrinkage.
    case FieldMode::Reference:
      tool = SelectionTool::Plane;
      prompt = lineReference(k) ? "Wybierz linię odniesienia i kierunek zmian" : "Wybierz płaszczyznę odniesienia";
      break;
  }
  startFieldPick(c, {&s.flags.ShrinkagePending, t.mode,
                     t.mode == FieldMode::Reference ? PickTarget::Nodes : PickTarget::Elements, tool, prompt,
                     "Nowy skurcz.."});
}

// Works out a place for each bar, turns the places into shares of the field and writes a strain
// for each. An empty pick changes nothing and does not mark the scheme.
void AssignShrinkage(ThermalContext& c) {
  EditorState& s = c.state;
  if (pickedItems(s).empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  // A reference pick was made on nodes, but the entries belong to bars, so the pick is switched to
  // elements from here on.
  if (s.pick.PickNodes) {
    s.pick.PickNodes = false;
    s.pick.PickElements = true;
  }
  const ShrinkageTemplate& t = c.templates.shrinkage;
  FieldGeometry g;
  g.H = t.H;
  g.turnIntoPlane = referenceTurnsIntoPlane(modelKind(s));
  // In the reference mode every bar on the screen takes the field, picked or not.
  const std::vector<std::int32_t> bars = t.mode == FieldMode::Reference ? barsOnScreenList(s) : s.pick.PickedItems;
  // Places follow the order of bars, and the shares are used by the same index below; sorting or
  // filtering one list without the other would give bars each other's strain.
  std::vector<Vec3> places;
  for (std::int32_t b : bars) places.push_back(barMidpoint(s, b));
  // The segment runs from the midpoint of the first bar in the list to that of the last, so order
  // matters: with bars 7, 3 and 9 it goes from bar 7 to bar 9, wherever bar 3 lies.
  if (t.mode == FieldMode::Segment && !places.empty()) g.segmentStart = places.front(), g.segmentEnd = places.back();
  const auto shares = pickedFieldShares(c, t.mode, places, g);
  if (!shares) return;
  // The record's kind flag is raised only if putOnItems reports true, so the scheme does not claim
  // shrinkage it was not given.
  if (putOnItems(s.scheme.SchemeBeamShrinkage, &TShrinkageRec::bar, bars, s.data.CurrentScheme,
                 [&](TShrinkageRec& r, std::size_t i) {
                   r.strain = static_cast<float>(fieldValue(t.start, t.end, (*shares)[i]));
                 }))
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarShrinkage, true);
  nameAndRefresh(c, "Skurcz");
  c.window.redraw();
}

void DeleteShrinkage(ThermalContext& c, DeleteWhich which) {
  EditorState& s = c.state;
  SchemeState& sc = s.scheme;
  if (which == DeleteWhich::All) {
    prompterTopic(c, "Skurcze/Usuń wszystkie");
    if (!askQuestion(c.ui, "Usunąć wszystkie skurcze?", "(W tym schemacie)")) return;
    // The files go first: if either drop fails, the routine returns before the flags and lists in
    // memory are cleared. Bars and plates have separate files, and both are emptied whatever the
    // model kind.
    if (!dropSchemeRecords(c, kBarShrinkageFile) || !dropSchemeRecords(c, kPlateShrinkageFile)) return;
    sc.CurrentSchemeRecord.setLoadKind(LoadKind::BarShrinkage, false);
    sc.CurrentSchemeRecord.setLoadKind(LoadKind::PlateShrinkage, false);
    sc.SchemeBeamShrinkage.clear();
    sc.SchemePlateShrinkage.clear();
    afterDeleteAll(c);
    return;
  }
  // This branch removes nothing yet; it starts the pick whose items DeletePickedShrinkage takes
  // out.
  prompterTopic(c, "Skurcze/Usuń wybrane");
  const std::string prompt = "Usuwanie skurczów - wybierz elementy";
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.DeleteShrinkagePending, PickTarget::Elements, PickPurpose::Edit,
                      SelectionTool::Window, prompt});
  // Flags are set before the marks are drawn, so the marks show the narrowed choice. Other models
  // do not have their choice narrowed here.
  if (barModel(s)) {
    barsWithEntriesPickable(s, shrunkBars(s));
    c.window.drawElementPickMarks();
  }
  toolbar(c, false);
  c.forces.showPrompt(prompt);
}

void DeletePickedShrinkage(ThermalContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> items = pickedItems(s);
  if (items.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  // Both lists hold the same record type, so the choice yields the list itself and not a copy, and
  // the entries are dropped from the scheme.
  dropFirstEntries(barModel(s) ? s.scheme.SchemeBeamShrinkage : s.scheme.SchemePlateShrinkage, &TShrinkageRec::bar,
                   items);
  c.window.redraw();
}

// Leaves the scheme unmarked, since reading changes no load. Listing and readout share the pick
// and differ in the pending flag and the purpose, which tell the two apart when it ends.
void StartReadShrinkage(ThermalContext& c, Reading reading) {
  EditorState& s = c.state;
  const bool list = reading == Reading::List;
  // Marks left by an earlier readout would otherwise mix with those of this one.
  s.pickData.ReadoutMarks.clear();
  const std::string prompt = list ? "Lista skurczy - wybierz elementy" : "Odczyt skurczy - wybierz elementy";
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  c.window.startPick({list ? &s.flags.ShrinkageListPending : &s.flags.ShrinkageReadoutPending, PickTarget::Elements,
                      list ? PickPurpose::List : PickPurpose::Readout, SelectionTool::Window, prompt});
  if (barModel(s)) {
    barsWithEntriesPickable(s, shrunkBars(s));
    c.window.drawElementPickMarks();
  }
  toolbar(c, false);
  c.forces.showPrompt(prompt);
  if (!list) prompterTopic(c, "Skurcze/Odczyt");
}

// The four items hidden while browsing change the scheme; nothing here depends on the model kind.
void ShowTensioningMenu(ThermalContext& c) {
  const bool browse = c.state.scheme.BrowseMode;
  for (const char* name : {"ZadajNaciag", "UsunAllNaciag", "UsunWybraneNaciag", "SkalujMont"})
    c.thermal.setMenuItemVisible(name, !browse);
}

void StartTensioning(ThermalContext& c) {
  EditorState& s = c.state;
  TensioningTemplate& t = c.templates.tensioning;
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  const auto answer = c.thermal.editTensioning(t);
  if (answer) t = *answer;
  // The answer is stored before this test, so a value of 0 is kept in the template but starts no
  // pick, just like a cancelled dialog.
  if (!answer || t.value == 0) {
    endWithoutPick(c, s.flags.TensioningPending);
    return;
  }
  // The kind settles what the value means: 20 is shown with kN for a force and with mm for a
  // difference of length.
  const bool force = t.kind == TTensioningRec::kForce;
  const std::string text = "Naciągi (" + valueText(t.value, formatOf(c)) + (force ? " kN)" : " mm)");
  const std::string prompt = text + " - wybierz elementy";
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.TensioningPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                      prompt});
  c.forces.showRestartItem("Nowy naciąg..");
  // A new tensioning may go on a bar without an entry, so the bars on the screen are offered here,
  // unlike in the deleting and reading picks.
  setPickable(s, s.store.NodePickable(), flagsOf(s.store.BarTable().size(), barsOnScreenList(s)));
  TLoadSchemeRec& rec = s.scheme.CurrentSchemeRecord;
  // An unnamed scheme is named after the tensioning as soon as the pick starts, before a bar is
  // chosen. The text without the request to pick elements is used, cut to 40 characters.
  if (rec.name.empty()) rec.name = cutToCharacters(text, kSchemeNameLength);
  SchemeContext sc = c.scheme();
  ShowSchemeCaption(sc);
  c.window.drawElementPickMarks();
  c.forces.showPrompt(prompt);
}

void AssignTensioning(ThermalContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> bars = pickedItems(s);
  if (bars.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  const TensioningTemplate& t = c.templates.tensioning;
  // Kind and value are written together, since the value alone does not tell a force from a
  // length.
  putOnItems(s.scheme.SchemeTensioning, &TTensioningRec::bar, bars, s.data.CurrentScheme,
             [&](TTensioningRec& r, std::size_t) {
               r.kind = t.kind;
               r.value = t.value;
             });
  // Needs no test as the shrinkage has: the early return above makes sure that at least one bar
  // was picked. The flag must be set before the buttons are refreshed, because they are worked out
  // from the record.
  s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::Tensioning, true);
  SchemeContext sc = c.scheme();
  RefreshLoadKindButtons(sc);
  c.window.redraw();
}

void DeleteTensioning(ThermalContext& c, DeleteWhich which) {
  EditorState& s = c.state;
  if (which == DeleteWhich::All) {
    prompterTopic(c, "Naciągi/Usuń wszystkie");
    if (!askQuestion(c.ui, "Usunąć wszystkie naciągi?", "(W tym schemacie)")) return;
    // As with shrinkage, a file that could not be changed leaves the flag and the list in memory
    // untouched.
    if (!dropSchemeRecords(c, kTensioningFile)) return;
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::Tensioning, false);
    s.scheme.SchemeTensioning.clear();
    afterDeleteAll(c);
    return;
  }
  prompterTopic(c, "Naciągi/Usuń wybrane");
  const std::string prompt = "Usuwanie naciągów - wybierz elementy";
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.DeleteTensioningPending, PickTarget::Elements, PickPurpose::Edit,
                      SelectionTool::Window, prompt});
  // No test of the model kind is made here, as tensioning entries are kept for bars only.
  barsWithEntriesPickable(s, tensionedBars(s));
  c.window.drawElementPickMarks();
  toolbar(c, false);
  c.forces.showPrompt(prompt);
}

// Ends the pick begun by DeleteTensioning. An empty pick returns before the scheme and the model
// are marked as changed.
void DeletePickedTensioning(ThermalContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> items = pickedItems(s);
  if (items.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  dropFirstEntries(s.scheme.SchemeTensioning, &TTensioningRec::bar, items);
  c.window.redraw();
}

void StartReadTensioning(ThermalContext& c, Reading reading) {
  EditorState& s = c.state;
  const bool list = reading == Reading::List;
  s.pickData.ReadoutMarks.clear();
  const std::string prompt = list ? "Lista naciągów - wybierz elementy" : "Odczyt naciagów - wybierz elementy";
  c.window.SetPickMenuItems(true);
  c.window.startPick({list ? &s.flags.TensioningListPending : &s.flags.TensioningReadoutPending,
                      PickTarget::Elements, list ? PickPurpose::List : PickPurpose::Readout, SelectionTool::Window,
                      prompt});
  // Only bars with a tensioning entry can be picked, so each picked bar has something to read.
  barsWithEntriesPickable(s, tensionedBars(s));
  c.window.drawElementPickMarks();
  toolbar(c, false);
  c.forces.showPrompt(prompt);
  if (!list) prompterTopic(c, "Naciagi/Odczyt");
}

}  // namespace tarvo
