// "Masy" and "Masa i pole": concentrated masses entered, deleted, edited,
// replaced and read out on picked nodes, written to .MAS when the pick ends,
// the model's mass and bar surface, and the self-mass multiplier.

#include "vavez/loads/displacement_mass_commands.h"

#include "common/core/number_text.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/job_header.h"
#include "vavez/loads/command_context.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

NumberFormat formatOf(DMContext& c) { return commandNumberFormat(c); }
void prompterTopic(DMContext& c, std::string_view topic) { commandPrompterTopic(c, topic); }
std::vector<TMassRec>& masses(EditorState& s) { return s.scheme.ConcentratedMasses; }
bool massFileExists(const EditorState& s) { return s.store.job.exists(files::kMAS.extension()); }

// The mass list as .MAS holds it, unless it holds edits.
bool loadMasses(DMContext& c) {
  EditorState& s = c.state;
  if (s.pickData.MassListLoaded || !massFileExists(s)) return true;
  auto read = s.store.job.readAll(files::kMAS);
  if (!read) {
    showError(c.ui, read.message());
    return false;
  }
  masses(s) = std::move(*read);
  return true;
}

void setPickableNodes(EditorState& s, std::vector<std::uint8_t> pickable) {
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(pickable), store.BarPickable()});
}

void drawNodeMarks(DMContext& c) {
  if (c.state.store.header.kind() == ModelKind::StraightBeam) c.window.redraw();
  else c.forces.drawNodePickMarks();
}

std::vector<std::int32_t> pickedNodes(EditorState& s) {
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  return s.pick.PickedItems;
}

std::string massPrompt(DMContext& c) {
  NumberFormat two = formatOf(c);
  two.decimals = 2;
  return "Masa skupiona (" + FormatResultValue(2, c.state.displacementMass.LastMass, two) + " kg) - Wybierz węzły";
}

// TFormOdchylka for a mass with four decimals; after "OK" the value typed, or
// the mass shown itself when the user left its number as it was.
std::optional<double> askMass(DMContext& c, double shown) {
  const std::string shownText = massText(shown, formatOf(c));
  const auto text = c.extra.askMass(shownText);
  if (!text) return std::nullopt;
  return ParseRealKeeping(*text, shownText, shown);
}

// A mass pick over `pickable` nodes with the window tool.
void startMassPick(DMContext& c, bool* flag, PickPurpose purpose, std::vector<std::uint8_t> pickable,
                   const std::string& prompt) {
  EditorState& s = c.state;
  s.pickData.MassListLoaded = true;
  c.window.startPick({flag, PickTarget::Nodes, purpose, SelectionTool::Window, prompt});
  setPickableNodes(s, std::move(pickable));
  c.window.SetPickMenuItems(true);
  drawNodeMarks(c);
  c.forces.showPrompt(prompt);
}

std::vector<std::uint8_t> visibleMassNodes(EditorState& s, bool positiveOnly) {
  return nodesWithMasses(masses(s), s.store.NodeTable().size(), s.store.NodeVisible(), positiveOnly);
}

}  // namespace

void ShowMassesMenu(DMContext& c) {
  EditorState& s = c.state;
  const bool exists = massFileExists(s);
  if (exists && !s.pickData.MassListLoaded) {
    auto read = s.store.job.readAll(files::kMAS);
    if (!read) {
      showError(c.ui, read.message());
      return;
    }
    masses(s) = std::move(*read);
  }
  const std::pair<const char*, bool> shown[] = {
      {"PokazMasy", exists},      {"ZadajMasySkup", true},  {"UsunMasySkup", exists},
      {"UsunMasyWybrane", exists}, {"EdycjaMasSkup", exists}, {"ZamianaMasSkup", masses(s).size() > 1},
      {"OdczytMasSkup", exists},  {"ListaMasSkup", exists}, {"MasaWlasna", true},
  };
  for (const auto& [name, visible] : shown) c.extra.setMenuItemVisible(name, visible);
  if (exists) {
    s.display.PokazMasy = true;
    c.window.setMenuItemChecked("PokazMasy", true);
    c.window.setMenuItemChecked("IkonyMas", true);
    c.window.redraw();
  }
}

void StartConcentratedMasses(DMContext& c) {
  EditorState& s = c.state;
  DisplacementMassData& d = s.displacementMass;
  s.flags.MassesPending = true;
  c.window.EnableMainButtons(false, false);
  prompterTopic(c, "Zadaj masy");
  if (d.LastMass == 0) d.LastMass = 1;
  const auto mass = askMass(c, d.LastMass);
  if (!mass) {
    s.flags.MassesPending = false;
    c.window.SetPickMenuItems(false);
    c.window.EnableMainButtons(true, true);
    c.window.redraw();
    return;
  }
  d.LastMass = *mass;
  if (d.LastMass <= 0 || !loadMasses(c)) {
    s.flags.MassesPending = false;
    c.window.EnableMainButtons(true, true);
    commandToolbar(c, true);
    return;
  }
  s.display.PokazMasy = true;
  c.window.setMenuItemChecked("PokazMasy", true);
  c.window.setMenuItemChecked("IkonyMas", true);
  c.forces.showRestartItem("Nowa masa..");
  startMassPick(c, &s.flags.MassesPending, PickPurpose::Edit, std::vector<std::uint8_t>(s.store.NodeTable().size(), 1),
                massPrompt(c));
}

void RepeatConcentratedMasses(DMContext& c) {
  EditorState& s = c.state;
  DisplacementMassData& d = s.displacementMass;
  if (d.LastMass == 0) d.LastMass = 1;
  const auto mass = askMass(c, d.LastMass);
  if (!mass) return;
  d.LastMass = *mass;
  s.pick.CurrentPrompt = massPrompt(c);
  c.forces.showPrompt(s.pick.CurrentPrompt);
}

void AssignConcentratedMasses(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  if (nodes.empty()) return;
  assignMass(masses(s), nodes, static_cast<float>(s.displacementMass.LastMass));
  s.pickData.MassListLoaded = true;
  s.store.setModelChanged();
  c.window.redraw();
}

void DeleteMasses(DMContext& c, DeleteWhich which) {
  EditorState& s = c.state;
  prompterTopic(c, "Usuń masy");
  if (which == DeleteWhich::All) {
    if (!askQuestion(c.ui, "Usunąć wszystkie masy skupione?")) return;
    if (massFileExists(s))
      if (Status st = s.store.job.remove(files::kMAS.extension()); !st) {
        showError(c.ui, st.message());
        return;
      }
    masses(s).clear();
    s.pickData.MassListLoaded = false;
    s.store.setModelChanged();
    c.extra.markDataButtons();
    c.window.redraw();
    return;
  }
  if (!loadMasses(c)) return;
  c.window.EnableMainButtons(false, false);
  startMassPick(c, &s.flags.DeleteMassesPending, PickPurpose::Edit, visibleMassNodes(s, false),
                "Usuwanie mas skupionych");
}

void DeletePickedMasses(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  if (nodes.empty()) return;
  deleteMassesAt(masses(s), nodes);
  std::vector<std::uint8_t> pickable = s.store.NodePickable();
  for (std::int32_t n : nodes)
    if (n >= 1 && static_cast<std::size_t>(n) <= pickable.size()) pickable[static_cast<std::size_t>(n - 1)] = 0;
  setPickableNodes(s, std::move(pickable));
  s.store.setModelChanged();
  c.window.redraw();
}

void StartEditMass(DMContext& c) {
  EditorState& s = c.state;
  if (!loadMasses(c)) return;
  prompterTopic(c, "Edycja masy");
  startMassPick(c, &s.flags.EditMassPending, PickPurpose::Edit, visibleMassNodes(s, false), "Edycja mas skupionych");
}

void EditPickedMass(DMContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  if (nodes.empty()) return;
  TMassRec* entry = nullptr;
  for (TMassRec& m : masses(s))
    if (m.node == nodes.front()) entry = &m;
  if (!entry) return;
  if (const auto mass = askMass(c, entry->mass)) {
    entry->mass = static_cast<float>(*mass);
    s.store.setModelChanged();
  }
  c.window.redraw();
}

void ReplaceMasses(DMContext& c) {
  EditorState& s = c.state;
  if (!loadMasses(c)) return;
  s.pickData.MassListLoaded = true;
  c.window.EnableMainButtons(false, false);
  prompterTopic(c, "Zamień masy");
  const MassReplacement replacement{
      [&s] { return distinctMasses(masses(s), s.store.NodeVisible()); },
      [&s, &c](float oldValue, float newValue) {
        if (replaceMass(masses(s), s.store.NodeVisible(), oldValue, newValue) > 0) s.store.setModelChanged();
        c.window.redraw();
      }};
  c.extra.replaceMasses(replacement);
  c.window.EnableMainButtons(true, true);
  // Ending the pick writes the masses.
  SaveMasses(c);
  c.window.finishPick();
}

void StartReadMasses(DMContext& c) {
  EditorState& s = c.state;
  if (!loadMasses(c)) return;
  prompterTopic(c, "Odczyt masy");
  prompterTopic(c, "Masy skupione/Odczyt");
  s.pickData.ReadoutMarks.clear();
  s.pick.PickedItems.clear();
  startMassPick(c, &s.flags.MassReadoutPending, PickPurpose::Readout, visibleMassNodes(s, true),
                "Odczyt mas skupionych - Wybierz węzły");
  c.window.EnableMainButtons(false, true);
  c.window.redraw();
}

void SaveMasses(DMContext& c) {
  EditorState& s = c.state;
  if (!s.pickData.MassListLoaded) return;
  if (Status st = writeMasses(s.store.job, masses(s)); !st) {
    showError(c.ui, st.message());
    return;
  }
  s.pickData.MassListLoaded = false;
  masses(s).clear();
  // The picture keeps showing what was written while the masses are shown.
  if (s.display.PokazMasy && massFileExists(s))
    if (auto read = s.store.job.readAll(files::kMAS)) masses(s) = std::move(*read);
  c.extra.markDataButtons();
}

void ShowMassAndArea(DMContext& c) {
  EditorState& s = c.state;
  c.window.EnableMainButtons(false, false);
  const auto model = ComputeModelMass(s, c.ui, MassScope::ShownPart);
  if (model) {
    double concentrated = 0;
    if (massFileExists(s)) {
      auto read = s.store.job.readAll(files::kMAS);
      if (!read) {
        showError(c.ui, read.message());
        c.window.EnableMainButtons(true, true);
        return;
      }
      const auto& visible = s.store.NodeVisible();
      for (const TMassRec& m : *read)
        if (m.node >= 1 && static_cast<std::size_t>(m.node) <= visible.size() &&
            visible[static_cast<std::size_t>(m.node - 1)] && m.mass > 0)
          concentrated += m.mass;
    }
    s.displacementMass.ModelMass = model->mass + concentrated;
    c.extra.showMassSummary(massSummary(*model, concentrated, c.extra.wholeModelShown(), formatOf(c)));
  }
  c.window.EnableMainButtons(true, true);
}

void EditSelfMassMultiplier(DMContext& c) {
  EditorState& s = c.state;
  const auto model = ComputeModelMass(s, c.ui, MassScope::WholeModel);
  if (!model) return;
  s.displacementMass.ModelMass = model->mass;
  c.window.EnableMainButtons(false, false);
  const auto shown = c.extra.editSelfMassMultiplier(shownSelfMassMultiplier(s.store.header.selfWeightMassMultiplier),
                                                    model->mass);
  c.window.EnableMainButtons(true, true);
  if (!shown) return;
  TJobHeaderRec header = s.store.header;
  header.selfWeightMassMultiplier = storedSelfMassMultiplier(*shown);
  if (Status st = writeJobHeader(s.store.job.path("OGL"), header); !st) {
    showError(c.ui, st.message());
    return;
  }
  s.store.header = header;
}

}  // namespace tarvo
