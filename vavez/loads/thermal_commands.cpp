/*
 * Runs the temperature commands of the loads panel on the current load scheme: a field is entered
 * in a dialog, kept in the shared template and put on nodes or bars. The entry commands raise a
 * pending flag and begin a pick; AssignTemperatureField later reads the flag and the template, so
 * the start has to come first. Deletion works the same way for picked items, while deleting
 * everything in the scheme needs a confirmation but no pick. registerThermalSlots ties these
 * routines, and those for shrinkage and tensioning, to the service slots.
 */
#include "vavez/loads/thermal_commands.h"

#include "jobfiles/bound_files.h"
#include "vavez/loads/thermal_steps.h"
#include "vavez/loads/value_fields.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

using namespace thermal_steps;

namespace {

ModelKind modelKind(const EditorState& s) { return s.store.header.kind(); }
// Compares the numeric values of ModelKind, so the number lists in this code depend on the
// numbering of that enum. Renumbering it would change menus and deletions without a compile error.
bool kindIn(ModelKind k, std::initializer_list<int> kinds) {
  for (int n : kinds)
    if (static_cast<int>(k) == n) return true;
  return false;
}
// Increments of bars belong to the bar model kinds; the others' are of plate elements.
bool barIncrements(ModelKind k) { return kindIn(k, {3, 4, 5, 6}); }

// Looks at both tables, because a solid model keeps a pair of temperatures per node and the other
// kinds a single one. The menu can thus ask without knowing the kind.
bool nodeTemperaturesPresent(const EditorState& s) {
  return !s.scheme.SchemeNodeTemperatures.empty() || !s.scheme.SchemeNodeTemperaturePairs.empty();
}
// Takes the table that AssignTemperatureField writes for this model kind: pairs for Solid, single
// temperatures otherwise.
std::vector<std::int32_t> nodesWithTemperatures(const EditorState& s) {
  if (modelKind(s) == ModelKind::Solid)
    return itemsWithEntries(s.scheme.SchemeNodeTemperaturePairs, &TNodeTemperaturePairRec::node);
  return itemsWithEntries(s.scheme.SchemeNodeTemperatures, &TNodeTemperatureRec::node);
}

// Constant leaves the switch and gets the window tool, since a constant value needs no geometry.
// The Plane answer for Reference is a default that StartNodeTemperatures replaces for kinds whose
// reference is a line.
SelectionTool fieldTool(FieldMode mode) {
  switch (mode) {
    case FieldMode::Segment: return SelectionTool::Segment;
    case FieldMode::Arc: return SelectionTool::Arc;
    case FieldMode::Reference: return SelectionTool::Plane;
    case FieldMode::Constant: break;
  }
  return SelectionTool::Window;
}

}  // namespace

// Works out the visibility of the menu items anew from the scheme's record, its entries and the
// model. Browse mode hides the items that enter, delete or scale, but leaves readout and list as
// long as there are entries.
void ShowThermalMenu(ThermalContext& c) {
  EditorState& s = c.state;
  const SchemeState& sc = s.scheme;
  const TLoadSchemeRec& rec = sc.CurrentSchemeRecord;
  const ModelKind k = modelKind(s);
  const bool browse = sc.BrowseMode;
  const bool plates = s.store.header.planeElementCount > 0;
  const bool nodes = nodeTemperaturesPresent(s);
  const bool increments = !sc.SchemeBeamIncrements.empty() || !sc.SchemePlateIncrements.empty();
  // True for a solid model with plane elements and no bars, outside browse mode. The shell item
  // then replaces the ordinary entries for node temperatures and increments, which test !shell
  // below.
  const bool shell = k == ModelKind::Solid && plates && s.store.header.barCount == 0 && !browse;
  c.window.hidePickList();
  const auto show = [&](const char* name, bool visible) { c.thermal.setMenuItemVisible(name, visible); };
  show("TermikaPowloki", shell);
  show("TempWezlow", !browse && !shell && k != ModelKind::Grillage && k != ModelKind::Plate);
  for (const char* name : {"UsunWszedzieT", "UsunWybraneT", "SkalujT1"}) show(name, !browse && nodes);
  for (const char* name : {"OdczytTemperatur", "ListaTemperatur"}) show(name, nodes);
  show("StronaPlus", false);
  show("StronaMinus", false);
  show("PrzyrostTemp", !browse && !shell && kindIn(k, {3, 4, 5, 6, 9, 10}));
  for (const char* name : {"UsunAllTerm", "UsunWybraneTerm", "SkalujdT1"}) show(name, !browse && increments);
  for (const char* name : {"OdczytdT", "ListadT"}) show(name, increments);
  // The check marks of these two display items are input here: they decide below whether the mesh
  // and description items make sense.
  const bool colours = c.thermal.menuItemChecked("KoloryTer");
  const bool columns = c.thermal.menuItemChecked("SlupkiTer");
  const bool anyFlag = rec.hasLoadKind(LoadKind::NodeTemperatures) ||
                       rec.hasLoadKind(LoadKind::BarTemperatureIncrements) ||
                       rec.hasLoadKind(LoadKind::PlateTemperatureIncrements);
  // This item goes by the load kinds flagged in the scheme record, while the vectors item below
  // goes by the plate increments actually loaded.
  show("JakPokazacTer", plates && (rec.hasLoadKind(LoadKind::NodeTemperatures) ||
                                   rec.hasLoadKind(LoadKind::PlateTemperatureIncrements)));
  show("WektoryTer", !sc.SchemePlateIncrements.empty());
  show("BezOpisuT", plates && !colours);
  show("DodajSiatkeT", plates && (colours || columns) && anyFlag);
  c.window.setMenuItemChecked("DodajSiatkeT", s.loads.meshShown);
}

// Opens the dialog on the field last entered, stores the answer in the template and starts the
// pick for it. Leaving the dialog keeps the old template and undoes the preparations through
// endWithoutPick, which also lowers the pending flag.
void StartNodeTemperatures(ThermalContext& c) {
  EditorState& s = c.state;
  ThermalTemplate& t = c.templates.thermal;
  s.flags.NodeTemperaturesPending = true;
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  const ModelKind k = modelKind(s);
  const auto answer = c.thermal.editValueField({ValueFieldUse::NodeTemperatures, k, t.start1, t.end1, t.mode});
  if (!answer) {
    endWithoutPick(c, s.flags.NodeTemperaturesPending);
    return;
  }
  // Resets the template first, so nothing from an earlier field, such as a reference height, stays
  // behind. Both value pairs then get the same start and end: 20 to 40 is stored as 20/40 twice,
  // and a node of a solid model ends up with two equal temperatures.
  t = ThermalTemplate{};
  t.start1 = t.start2 = answer->start;
  t.end1 = t.end2 = answer->end;
  t.mode = answer->mode;
  // A reference field without a given H uses 1.
  if (t.mode == FieldMode::Reference) t.H = answer->H.value_or(1);

  const NumberFormat format = formatOf(c);
  std::string prompt;
  SelectionTool tool = fieldTool(t.mode);
  switch (t.mode) {
    case FieldMode::Constant: prompt = "Stałe pole temperatur (" + valueText(t.start1, format) + "°C)"; break;
    case FieldMode::Segment:
    case FieldMode::Arc:
      prompt = "Zmienne pole temperatur (" + valueText(t.start1, format) + "/" + valueText(t.end1, format) + "°C)";
      break;
    case FieldMode::Reference:
      // The reference here is a line with a direction, so the tool changes to Arc.
      // AssignTemperatureField asks the same predicate when it builds the geometry, and the two
      // must agree.
      if (referenceTurnsIntoPlane(k)) {
        tool = SelectionTool::Arc;
        prompt = "Wybierz linię odniesienia i kierunek zmian";
      } else {
        prompt = "Wybierz płaszczyznę odniesienia";
      }
      break;
  }
  startFieldPick(c, {&s.flags.NodeTemperaturesPending, t.mode, PickTarget::Nodes, tool, prompt, "Nowa temperatura.."});
}

// Works like StartNodeTemperatures, but the template keeps separate values for the two sides of
// the section, and the dialog also decides whether increments are meant per metre.
void StartTemperatureIncrements(ThermalContext& c) {
  EditorState& s = c.state;
  ThermalTemplate& t = c.templates.thermal;
  TJobHeaderRec& header = s.store.header;
  s.flags.TemperatureIncrementsPending = true;
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  const ModelKind k = modelKind(s);
  const auto answer = c.thermal.editGradient({k, t, header.temperatureGradient != 0});
  if (!answer) {
    endWithoutPick(c, s.flags.TemperatureIncrementsPending);
    return;
  }
  // The mode reaches the header only with "Zadaj": a dialog left otherwise
  // changes no unit of the job's increments.
  if ((header.temperatureGradient != 0) != answer->gradient) {
    // The flag sits in the job header and so holds for the whole job, not just this scheme. It is
    // written only when the choice differs, so confirming the same mode does not mark the model as
    // changed at this point.
    header.temperatureGradient = answer->gradient ? 1 : 0;
    s.store.setModelChanged();
  }
  t = answer->field;
  // H has a meaning for the reference mode alone; in the other modes it is zeroed so that no old
  // height travels on in the template.
  if (t.mode != FieldMode::Reference) t.H = 0;

  const NumberFormat format = formatOf(c);
  // The unit brings the closing bracket of the prompt with it: values 10 and 5 in gradient mode
  // read "(10/5°C/m)".
  const std::string unit = std::string("°C") + (answer->gradient ? "/m" : "") + ")";
  std::string prompt;
  switch (t.mode) {
    case FieldMode::Constant:
      prompt = "Stały przyrost na wysokości (" + valueText(t.start1, format) + "/" + valueText(t.start2, format) + unit;
      break;
    case FieldMode::Segment:
    case FieldMode::Arc:
      // The order is start/end of the first value, a dash, then start/end of the second, unlike
      // the constant prompt, which shows first/second.
      prompt = "Zmienny po elementach przyrost na wysokości (" + valueText(t.start1, format) + "/" +
               valueText(t.end1, format) + "-" + valueText(t.start2, format) + "/" + valueText(t.end2, format) + unit;
      break;
    case FieldMode::Reference:
      prompt = k == ModelKind::Plate ? "Wybierz linię odniesienia i kierunek zmian" : "Wybierz płaszczyznę odniesienia";
      break;
  }
  // A reference is given by points, so that mode picks nodes even though the increments go on
  // bars. AssignTemperatureField switches the pick back to elements.
  startFieldPick(c, {&s.flags.TemperatureIncrementsPending, t.mode,
                     t.mode == FieldMode::Reference ? PickTarget::Nodes : PickTarget::Elements, fieldTool(t.mode),
                     prompt, "Nowa termika.."});
}

// Turns the finished pick and the template into entries of the current scheme. The steps are:
// choose the items, find their places, get a share of the field for each place, and write the
// values. An empty pick changes nothing.
void AssignTemperatureField(ThermalContext& c) {
  EditorState& s = c.state;
  if (pickedItems(s).empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  const ThermalTemplate& t = c.templates.thermal;
  const bool nodes = s.flags.NodeTemperaturesPending;
  const ModelKind k = modelKind(s);
  // Increments entered from a reference were picked through nodes; the pick goes back to elements
  // before bars are handled.
  if (!nodes && s.pick.PickNodes) {
    s.pick.PickNodes = false;
    s.pick.PickElements = true;
  }
  FieldGeometry g;
  g.H = t.H;
  g.turnIntoPlane = referenceTurnsIntoPlane(k);
  std::vector<std::int32_t> items;
  std::vector<Vec3> places;
  // In the reference mode every node shown or bar on the screen takes the
  // field, picked or not.
  if (t.mode == FieldMode::Reference) items = nodes ? shownNodes(s) : barsOnScreenList(s);
  else items = s.pick.PickedItems;
  // Places run parallel to items, and the shares computed from them are read by the same index i
  // when values are written. Reordering or skipping an item here would shift values onto the wrong
  // nodes or bars.
  for (std::int32_t item : items) places.push_back(nodes ? nodePlace(s, item) : barMidpoint(s, item));
  if (t.mode == FieldMode::Segment) {
    if (nodes) {
      // For nodes the field runs between the first two pick points, and without both of them
      // nothing is written.
      const auto a = pickPointPlace(s, 0), b = pickPointPlace(s, 1);
      if (!a || !b) return;
      g.segmentStart = *a, g.segmentEnd = *b;
    } else {
      // For bars it runs from the midpoint of the first picked bar to that of the last, so the
      // order of picking sets the direction. front and back rely on the check for an empty pick
      // above.
      g.segmentStart = places.front(), g.segmentEnd = places.back();
    }
  }
  const auto shares = pickedFieldShares(c, t.mode, places, g);
  // No shares means that a reference point was missing or the geometry was refused;
  // pickedFieldShares has already reported the latter.
  if (!shares) return;
  // Both values of an item use the same share but their own start and end, and are narrowed to
  // float for the records.
  const auto value1 = [&](std::size_t i) { return static_cast<float>(fieldValue(t.start1, t.end1, (*shares)[i])); };
  const auto value2 = [&](std::size_t i) { return static_cast<float>(fieldValue(t.start2, t.end2, (*shares)[i])); };
  const std::int32_t scheme = s.data.CurrentScheme;
  SchemeState& sc = s.scheme;
  bool written = false;
  if (nodes && k == ModelKind::Solid) {
    written = putOnItems(sc.SchemeNodeTemperaturePairs, &TNodeTemperaturePairRec::node, items, scheme,
                         [&](TNodeTemperaturePairRec& r, std::size_t i) {
                           r.temperature1 = value1(i);
                           r.temperature2 = value2(i);
                         });
  } else if (nodes) {
    written = putOnItems(sc.SchemeNodeTemperatures, &TNodeTemperatureRec::node, items, scheme,
                         [&](TNodeTemperatureRec& r, std::size_t i) { r.temperature = value1(i); });
  } else {
    written = putOnItems(sc.SchemeBeamIncrements, &TTemperatureIncrementRec::bar, items, scheme,
                         [&](TTemperatureIncrementRec& r, std::size_t i) {
                           r.increment1 = value1(i);
                           r.increment2 = value2(i);
                         });
  }
  if (written)
    sc.CurrentSchemeRecord.setLoadKind(nodes ? LoadKind::NodeTemperatures : LoadKind::BarTemperatureIncrements, true);
  nameAndRefresh(c, nodes ? "Pole temperatur" : "Przyrosty temperatur");
  c.window.redraw();
}

// Has two paths. All asks for confirmation and removes the scheme's entries at once; Picked only
// starts a pick, and DeletePickedTemperatures does the removal later.
void DeleteTemperatures(ThermalContext& c, DeleteWhich which, bool nodeTemperatures) {
  EditorState& s = c.state;
  SchemeState& sc = s.scheme;
  const ModelKind k = modelKind(s);
  if (which == DeleteWhich::All) {
    if (nodeTemperatures) {
      prompterTopic(c, "Temperatura/Usuń wszystko");
      if (!askQuestion(c.ui, "Usunąć całe pole temperatur?", "(W tym schemacie)")) return;
      // The file records go first, and a failure returns before the load kind and the tables in
      // memory are touched.
      if (!dropSchemeRecords(c, kNodeTemperatureFile) || !dropSchemeRecords(c, kNodeTemperaturePairFile)) return;
      sc.CurrentSchemeRecord.setLoadKind(LoadKind::NodeTemperatures, false);
      sc.SchemeNodeTemperatures.clear();
      sc.SchemeNodeTemperaturePairs.clear();
    } else {
      prompterTopic(c, "Przyrosty temperatury/Usuń wszystkie");
      if (!askQuestion(c.ui, "Usunąć wszystkie przyrosty temperatur?", "(W tym schemacie)")) return;
      // This one choice selects the file, the load kind and the table together, so the three stay
      // in step.
      const bool bars = barIncrements(k);
      if (!dropSchemeRecords(c, bars ? kBarTemperatureFile : kPlateTemperatureFile)) return;
      sc.CurrentSchemeRecord.setLoadKind(
          bars ? LoadKind::BarTemperatureIncrements : LoadKind::PlateTemperatureIncrements, false);
      (bars ? sc.SchemeBeamIncrements : sc.SchemePlateIncrements).clear();
    }
    afterDeleteAll(c);
    return;
  }
  std::string prompt;
  PickTarget target = PickTarget::Elements;
  // Points at the increments flag until node temperatures are asked for. The flag handed to the
  // pick is what DeletePickedTemperatures tests.
  bool* flag = &s.flags.DeleteIncrementsPending;
  if (nodeTemperatures) {
    prompterTopic(c, "Temperatura/Usuń");
    flag = &s.flags.DeleteTemperaturesPending;
    target = PickTarget::Nodes;
    prompt = "Usuwanie temperatur - Wybierz węzły";
  } else {
    prompterTopic(c, "Przyrosty temperatury/Usuń");
    if (kindIn(k, {3, 4, 6})) prompt = "Usuwanie przyrostów - Wybierz belki";
  }
  c.window.SetPickMenuItems(true);
  c.window.startPick({flag, target, PickPurpose::Edit, SelectionTool::Window, prompt});
  // Narrows the pick to nodes or bars that have an entry, and passes the current flags of the
  // other sort on unchanged.
  if (nodeTemperatures)
    setPickable(s, flagsOf(s.store.NodeTable().size(), nodesWithTemperatures(s)), s.store.BarPickable());
  else if (kindIn(k, {3, 4, 6}))
    setPickable(s, s.store.NodePickable(),
                flagsOf(s.store.BarTable().size(), itemsWithEntries(sc.SchemeBeamIncrements, &TTemperatureIncrementRec::bar)));
  toolbar(c, false);
  s.pick.PickedItems.clear();
  c.window.redraw();
}

void DeletePickedTemperatures(ThermalContext& c) {
  EditorState& s = c.state;
  // Copies the list, although pickedItems returns a reference to the live one.
  const std::vector<std::int32_t> items = pickedItems(s);
  if (items.empty()) return;
  SchemeState& sc = s.scheme;
  sc.SchemeChanged = true;
  s.store.setModelChanged();
  // The pending flag tells what the pick was for. For nodes both tables are passed, so no check of
  // the model kind is needed.
  if (s.flags.DeleteTemperaturesPending) {
    dropFirstEntries(sc.SchemeNodeTemperatures, &TNodeTemperatureRec::node, items);
    dropFirstEntries(sc.SchemeNodeTemperaturePairs, &TNodeTemperaturePairRec::node, items);
  } else {
    dropFirstEntries(barIncrements(modelKind(s)) ? sc.SchemeBeamIncrements : sc.SchemePlateIncrements,
                     &TTemperatureIncrementRec::bar, items);
  }
  c.window.redraw();
}

// Starts a pick for reading out or listing values, with the pickable items narrowed to those that
// have something to show. Nothing in the scheme's entries changes.
void StartReadTemperatures(ThermalContext& c, bool nodeTemperatures, Reading reading) {
  EditorState& s = c.state;
  const bool list = reading == Reading::List;
  s.pickData.ReadoutMarks.clear();
  s.scheme.temperatureReadout =
      nodeTemperatures ? TemperatureReadoutKind::NodeTemperatures : TemperatureReadoutKind::Increments;
  // The lists have a flag each, but the two readouts share one; temperatureReadout, set just
  // above, tells those apart.
  bool* flag = list ? (nodeTemperatures ? &s.flags.TemperatureListPending : &s.flags.IncrementListPending)
                    : &s.flags.TemperatureReadoutPending;
  std::string prompt;
  PickTarget target = PickTarget::Nodes;
  std::vector<std::uint8_t> nodes = s.store.NodePickable(), bars = s.store.BarPickable();
  if (nodeTemperatures) {
    prompterTopic(c, list ? "Temperatura/Lista" : "Temperatura/Odczyt");
    nodes = flagsOf(s.store.NodeTable().size(), nodesWithTemperatures(s));
    const auto& visible = s.store.NodeVisible();
    // A node must have a temperature and be visible to be picked. The loop ends at the shorter of
    // the two lists.
    for (std::size_t n = 0; n < nodes.size() && n < visible.size(); ++n) nodes[n] = nodes[n] && visible[n];
    prompt = list ? "Lista temperatur węzłowych - wybierz węzły" : "Odczyt temperatur węzłowych - wybierz węzły";
  } else {
    prompterTopic(c, list ? "Przyrosty temperatury/Lista" : "Przyrosty temperatury/Odczyt");
    if (!s.scheme.SchemeBeamIncrements.empty()) {
      target = PickTarget::Elements;
      std::vector<std::int32_t> withEntry;
      // The range test has to come before the table access, since bar numbers count from 1: with
      // 12 bars, entries for 0 or 13 are skipped. Bars whose first node is not above 0 are left
      // out too.
      for (const TTemperatureIncrementRec& r : s.scheme.SchemeBeamIncrements)
        if (r.bar > 0 && static_cast<std::size_t>(r.bar) <= s.store.BarTable().size() &&
            s.store.BarTable()[static_cast<std::size_t>(r.bar - 1)].firstNode > 0)
          withEntry.push_back(r.bar);
      bars = flagsOf(s.store.BarTable().size(), withEntry);
    }
    prompt = list ? "Lista przyrostów termicznych - wybierz elementy"
                  : "Odczyt przyrostow termicznych - wybierz elementy";
  }
  c.window.SetPickMenuItems(true);
  c.window.startPick({flag, target, list ? PickPurpose::List : PickPurpose::Readout, SelectionTool::Window, prompt});
  setPickable(s, std::move(nodes), std::move(bars));
  toolbar(c, false);
  s.pick.PickedItems.clear();
  // The marks follow the new pickable flags, so drawing comes after setPickable. A straight beam
  // gets a full redraw instead of marks.
  if (modelKind(s) == ModelKind::StraightBeam) c.window.redraw();
  else if (target == PickTarget::Nodes) c.forces.drawNodePickMarks();
  else c.window.drawElementPickMarks();
  c.forces.showPrompt(prompt);
}

// Wraps the routines so that the services can call them without a context; run supplies one for
// each call. The lambdas hold copies of run, because they outlive this function and its reference
// parameter.
void registerThermalSlots(LoadServices& l, const ThermalRunner& run) {
  const auto slot = [run](void (*routine)(ThermalContext&)) {
    return [run, routine] { run([routine](ThermalContext& c) { routine(c); }); };
  };
  // Exactly 1 means All here, or List in the converter below; other numbers give Picked or
  // Readout.
  const auto which = [](int mode) { return mode == 1 ? DeleteWhich::All : DeleteWhich::Picked; };
  const auto reading = [](int mode) { return mode == 1 ? Reading::List : Reading::Readout; };
  l.ShowThermalMenu = slot(ShowThermalMenu);
  l.StartNodeTemperatures = slot(StartNodeTemperatures);
  l.StartTemperatureIncrements = slot(StartTemperatureIncrements);
  l.AssignTemperatureField = slot(AssignTemperatureField);
  // The order is all, then nodes, while StartReadTemperatures below takes nodes first. Both are
  // plain ints, so a swap compiles: (1, 0) here deletes all increments, but there it reads out
  // node temperatures.
  l.DeleteTemperatures = [run, which](int all, int nodes) {
    run([=](ThermalContext& c) { DeleteTemperatures(c, which(all), nodes != 0); });
  };
  l.DeletePickedTemperatures = slot(DeletePickedTemperatures);
  l.StartReadTemperatures = [run, reading](int nodes, int list) {
    run([=](ThermalContext& c) { StartReadTemperatures(c, nodes != 0, reading(list)); });
  };
  l.ShowShrinkageMenu = slot(ShowShrinkageMenu);
  l.StartShrinkage = slot(StartShrinkage);
  l.AssignShrinkage = slot(AssignShrinkage);
  l.DeleteShrinkage = [run, which](int mode) { run([=](ThermalContext& c) { DeleteShrinkage(c, which(mode)); }); };
  l.DeletePickedShrinkage = slot(DeletePickedShrinkage);
  l.StartReadShrinkage = [run, reading](int mode) {
    run([=](ThermalContext& c) { StartReadShrinkage(c, reading(mode)); });
  };
  l.ShowTensioningMenu = slot(ShowTensioningMenu);
  l.StartTensioning = slot(StartTensioning);
  l.AssignTensioning = slot(AssignTensioning);
  l.DeleteTensioning = [run, which](int mode) { run([=](ThermalContext& c) { DeleteTensioning(c, which(mode)); }); };
  l.DeletePickedTensioning = slot(DeletePickedTensioning);
  l.StartReadTensioning = [run, reading](int mode) {
    run([=](ThermalContext& c) { StartReadTensioning(c, reading(mode)); });
  };
}

}  // namespace tarvo
