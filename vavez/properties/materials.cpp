// The material commands of the "Materiał" menu and the assignment pick.

#include "vavez/properties/materials.h"

#include <algorithm>
#include <array>

#include "common/picture/view_state.h"
#include "platform/core/file_system.h"
#include "jobfiles/bound_files.h"
#include "vavez/properties/material_internal.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

constexpr const char* kListCaption = "Materiał";

int materialCount(const MaterialContext& c) { return c.state.store.header.materialCount; }

bool hasElements(const ModelStore& store) { return store.header.barCount > 0 || store.header.planeElementCount > 0; }

Result<std::vector<TMaterialRec>> jobMaterials(const MaterialContext& c) {
  return c.state.store.job.readFirstRequired(files::kMAT, materialCount(c));
}

void reportFailure(MaterialContext& c, const Status& s) {
  if (!s) showError(c.ui, s.message());
}

void everyBarMaterialOne(ModelStore& store) {
  for (TBarRec& b : store.editableBars()) b.material = 1;
  store.setModelChanged();
}

// The material is drawn thick while it is assigned or listed.
void setCurrentMaterial(EditorState& s, int number) {
  s.data.CurrentMaterial = number;
  s.data.ShownMaterial = number;
}

void startWithRecord(MaterialContext& c, int number) {
  c.window.hidePickList();
  if (number < 1 || number > materialCount(c)) return;
  auto records = jobMaterials(c);
  if (!records) return showError(c.ui, records.status().message());
  setCurrentMaterial(c.state, number);
  c.window.redraw();
  StartMaterialAssignment(c, (*records)[static_cast<std::size_t>(number - 1)].name);
}

void offerFromDialog(MaterialContext& c, const std::optional<OfferedMaterial>& offered) {
  if (offered)
    applyMaterialOffer(c, offered->record, offered->choice);
  else
    c.window.EnableMainButtons(true, true);
}

}  // namespace

OfferRadios offerRadios(const ModelStore& store) {
  const int count = store.header.materialCount;
  const bool elements = hasElements(store);
  return {count > 0 && elements, count == 1 && elements, count == 1};
}

OfferRadios timberOfferRadios(const ModelStore& store) {
  const int count = store.header.materialCount;
  return {count > 0, count == 1, count == 1};
}

void applyMaterialOffer(MaterialContext& c, const TMaterialRec& record, OfferChoice choice) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  const int count = store.header.materialCount;
  if (count == 0) {
    // The first material goes to every bar at once; the record, the bars and
    // the count are written as one set.
    std::vector<TMaterialRec> records{record};
    const Status written = changeMaterials(
        store,
        [&store] {
          everyBarMaterialOne(store);
          store.header.materialCount = 1;
        },
        &records, true);
    if (written) {
      if (c.window.fullMenus() && store.header.sectionCount > 0) c.window.updateSubsoilButton(true);
      c.window.setMaterialButtonPurple(true);
    }
    reportFailure(c, written);
    c.window.EnableMainButtons(true, true);
    return;
  }
  if (choice.replaceOld) {
    reportFailure(c, StoreMaterialRecord(store, 1, record));
    c.window.EnableMainButtons(true, true);
    return;
  }
  if (!choice.addNew) return c.window.EnableMainButtons(true, true);
  if (count >= kMaxMaterials) {
    showWarning(c.ui, "Najwyżej 255 materiałów");
    return c.window.EnableMainButtons(true, true);
  }
  if (const Status stored = StoreMaterialRecord(store, count + 1, record); !stored) {
    showError(c.ui, stored.message());
    return c.window.EnableMainButtons(true, true);
  }
  setCurrentMaterial(s, count + 1);
  StartMaterialAssignment(c, record.name);
}

void StartMaterialAssignment(MaterialContext& c, const std::string& name) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  if (store.header.materialCount == 1) {
    reportFailure(c, changeMaterials(store, [&store] { everyBarMaterialOne(store); }, nullptr, true));
    c.window.EnableMainButtons(true, true);
    return;
  }
  const bool bars = !store.BarTable().empty();
  const std::string prompt = "Zadawanie materiału (" + name + ")";
  // The bars on screen may be picked.
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
  for (std::size_t b = 0; b < pickable.size(); ++b)
    pickable[b] = IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(b + 1));
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.MaterialPending, bars ? PickTarget::Elements : PickTarget::Forces, PickPurpose::Edit,
                      SelectionTool::Window, prompt});
  if (s.pick.PickElements) c.window.drawElementPickMarks();
}

void ApplyMaterialToPicked(MaterialContext& c) {
  EditorState& s = c.state;
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  if (s.pick.PickedItems.empty()) return;
  ModelStore& store = s.store;
  const auto count = static_cast<std::int32_t>(store.BarTable().size());
  const auto material = static_cast<std::uint8_t>(s.data.CurrentMaterial);
  const Status written = changeMaterials(
      store,
      [&] {
        store.setModelChanged();
        if (!s.pick.PickElements) return;
        auto bars = store.editableBars();
        for (std::int32_t b : s.pick.PickedItems)
          if (b >= 1 && b <= count) bars[static_cast<std::size_t>(b - 1)].material = material;
      },
      nullptr, true);
  reportFailure(c, written);
  s.data.ShownMaterial = s.data.CurrentMaterial;
  c.window.redraw();
}

void BuildMaterialsMenu(MaterialContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  MaterialWindow& w = c.window;
  if (w.prompterShown()) w.showPrompterTopic("Materiał");
  const bool m = w.fullMenus();
  const auto show = [&w](MaterialItem item, bool visible) { w.setItemVisible(item, visible); };
  const int count = store.header.materialCount;

  // An unreadable <job>.MAT changes nothing: the bars keep their numbers
  // and the files stay as they are until the file can be read again.
  std::vector<TMaterialRec> records;
  if (count > 0) {
    auto read = jobMaterials(c);
    if (!read) {
      showError(c.ui, "Błędy w opisie materiału");
      for (int i = 0; i < kMaterialItemCount; ++i) show(static_cast<MaterialItem>(i), false);
      w.fillPickList({});
      return;
    }
    records = std::move(*read);
    bool repaired = false;
    const auto repair = [&] {
      for (TBarRec& b : store.editableBars())
        if (b.material == 0) b.material = 1, repaired = true;
    };
    const bool anyWithout = std::any_of(store.BarTable().begin(), store.BarTable().end(),
                                        [](const TBarRec& b) { return b.material == 0; });
    if (anyWithout) {
      reportFailure(c, changeMaterials(store, repair, nullptr, true));
      if (repaired && count > 1) showWarning(c.ui, "Sprawdz lokalizację materiału");
    }
  }

  const bool databaseExists = fileSystem().isFile(store.job.materialsDatabase());
  const bool several = count > 1 && m;
  show(MaterialItem::MatStal, true);
  show(MaterialItem::MatBeton, true);
  show(MaterialItem::MatDrewno, true);
  show(MaterialItem::MatInny, m);
  show(MaterialItem::ZbazyM, databaseExists && m);
  show(MaterialItem::EdycjaBazyM, databaseExists && m);
  show(MaterialItem::UsunAllMat,
       count > 1 && store.header.kind() < ModelKind::Axisymmetric && m && materialLoadsAbsent(store));
  bool unused = false;
  if (count > 1) {
    std::vector<std::uint8_t> marked(static_cast<std::size_t>(count) + 1, 0);
    for (const TBarRec& b : store.BarTable()) {
      if (b.material <= count) marked[b.material] = 1;
      if (b.secondMaterial <= count) marked[b.secondMaterial] = 1;
    }
    unused = std::find(marked.begin() + 1, marked.end(), 0) != marked.end();
  }
  show(MaterialItem::UsunZbedneMat, unused && m);
  for (MaterialItem item : {MaterialItem::ZamienMat, MaterialItem::MiejsceMat, MaterialItem::PokazMat})
    show(item, several);
  show(MaterialItem::JakPokazacMat, several && w.itemChecked(MaterialItem::PokazMat));
  show(MaterialItem::ListaMat, count > 0);

  std::vector<std::string> lines;
  if (databaseExists && m) {
    std::vector<std::string> captions;
    if (auto entries = readMaterialsDatabase(store))
      for (std::size_t i = 0; i < entries->size(); ++i)
        captions.push_back(std::to_string(i + 1) + "." + (*entries)[i].name);
    w.fillDatabaseItems(captions);
  }
  if (several) {
    for (const TMaterialRec& r : records) lines.push_back(r.name);
    w.fillAssignItems(lines);
  }
  if (store.header.readOnly)
    for (MaterialItem item : {MaterialItem::MatStal, MaterialItem::MatBeton, MaterialItem::MatDrewno,
                              MaterialItem::MatInny, MaterialItem::ZbazyM, MaterialItem::MiejsceMat,
                              MaterialItem::UsunAllMat, MaterialItem::UsunZbedneMat, MaterialItem::ZamienMat})
      show(item, false);
  w.fillPickList(lines);
  w.showPickList(kListCaption);
}

void PickMaterialFromMenu(MaterialContext& c, int number) { startWithRecord(c, number); }

void SelectMaterialFromList(MaterialContext& c) { startWithRecord(c, c.window.pickListRow() + 1); }

void TakeMaterialFromDatabase(MaterialContext& c, int number) {
  c.window.hidePickList();
  auto entries = readMaterialsDatabase(c.state.store);
  if (!entries) return showError(c.ui, entries.status().message());
  if (number < 1 || static_cast<std::size_t>(number) > entries->size()) return;
  applyMaterialOffer(c, (*entries)[static_cast<std::size_t>(number - 1)], {true, false});
}

void ChooseSteelMaterial(MaterialContext& c) {
  c.window.hidePickList();
  c.window.EnableMainButtons(false, false);
  MaterialReport report{materialCount(c) + 1, defaultSteelMaterial(), false, ReportMode::Offer,
                        offerRadios(c.state.store)};
  if (auto choice = c.window.ShowMaterialDialog(report))
    applyMaterialOffer(c, report.record, *choice);
  else
    c.window.EnableMainButtons(true, true);
}

void DefineOtherMaterial(MaterialContext& c) {
  c.window.hidePickList();
  c.window.EnableMainButtons(false, false);
  const ModelStore& store = c.state.store;
  offerFromDialog(c, c.window.DefineOtherMaterial(offerRadios(store), [&store](const TMaterialRec& record) {
    return appendToMaterialsDatabase(store, record);
  }));
}

void ChooseConcreteMaterial(MaterialContext& c) {
  c.window.EnableMainButtons(false, false);
  offerFromDialog(c, c.window.ChooseConcrete(offerRadios(c.state.store)));
}

void ChooseTimberMaterial(MaterialContext& c) {
  c.window.EnableMainButtons(false, false);
  offerFromDialog(c, c.window.ChooseTimber(timberOfferRadios(c.state.store)));
}

void ListMaterials(MaterialContext& c) {
  EditorState& s = c.state;
  if (c.window.prompterShown()) c.window.showPrompterTopic("Pokaż/Materiał/Lista");
  c.window.setItemChecked(MaterialItem::PokazMat, false);
  s.display.PokazMat = false;
  auto records = jobMaterials(c);
  if (!records) return showError(c.ui, records.status().message());
  for (std::size_t i = 0; i < records->size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    c.window.EnableMainButtons(false, false);
    setCurrentMaterial(s, number);
    c.window.redraw();
    c.window.ShowMaterialDialog({number, (*records)[i], true, ReportMode::Show, {}});
  }
  setCurrentMaterial(s, 0);
  c.window.redraw();
  c.window.EnableMainButtons(true, true);
}

void ReplaceMaterial(MaterialContext& c) {
  ModelStore& store = c.state.store;
  c.window.hidePickList();
  c.window.EnableMainButtons(false, false);
  auto records = jobMaterials(c);
  if (!records) {
    showError(c.ui, records.status().message());
    return c.window.EnableMainButtons(true, true);
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < records->size(); ++i) lines.push_back(std::to_string(i + 1) + "." + (*records)[i].name);
  if (auto answer = c.window.ChooseReplacement(lines)) {
    if (answer->from && answer->to && *answer->from != *answer->to) {
      const int from = *answer->from + 1, to = *answer->to + 1;
      reportFailure(c, changeMaterials(
                           store,
                           [&] {
                             replaceMaterialOfBars(store, from, to);
                             store.setModelChanged();
                           },
                           nullptr, true));
    }
    if (answer->deleteUnused) DeleteUnusedMaterials(c);
  }
  c.window.EnableMainButtons(true, true);
}

void DeleteAllMaterials(MaterialContext& c) {
  ModelStore& store = c.state.store;
  c.window.hidePickList();
  const bool yes = askQuestion(c.ui, "Usunąć opis wszystkich materiałów?");
  std::vector<TMaterialRec> none;
  const Status written = changeMaterials(
      store,
      [&] {
        if (!yes) return;
        for (TBarRec& b : store.editableBars()) b.material = b.secondMaterial = 0;
        store.header.materialCount = 0;
        store.setModelChanged();
      },
      yes ? &none : nullptr, true);
  reportFailure(c, written);
  if (yes && written) {
    c.window.setMaterialButtonPurple(false);
    setCurrentMaterial(c.state, 0);
  }
}

void DeleteUnusedMaterials(MaterialContext& c) {
  if (!askQuestion(c.ui, "Usunąć opis zbędnych materiałów")) return;
  ModelStore& store = c.state.store;
  c.window.hidePickList();
  reportFailure(c, removeUnusedMaterials(store));
  const bool remain = store.header.materialCount > 0;
  c.window.setMaterialButtonPurple(remain);
  c.window.updateSubsoilButton(c.window.fullMenus() && store.header.sectionCount > 0 && remain);
}

void EditMaterialsDatabase(MaterialContext& c) {
  c.window.EnableMainButtons(false, false);
  c.window.setDrawButtonEnabled(false);
  if (auto entries = readMaterialsDatabase(c.state.store); !entries) {
    showError(c.ui, entries.status().message());
  } else if (auto kept = c.window.EditDatabase(*entries)) {
    // Each line writes back its own entry, so two entries of one name keep
    // their own values.
    std::vector<TMaterialRec> records;
    for (int row : *kept)
      if (row >= 0 && static_cast<std::size_t>(row) < entries->size()) records.push_back((*entries)[static_cast<std::size_t>(row)]);
    reportFailure(c, rewriteMaterialsDatabase(c.state.store, records));
  }
  c.window.EnableMainButtons(true, true);
  c.window.setDrawButtonEnabled(true);
}

}  // namespace tarvo
