// The support commands of the "Podpory" menu: the menu as it opens, the type
// dialogs' outcome, placement, deletion, unused types, replacement and the
// read-outs.

#include "vavez/properties/supports.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "jobfiles/record_tables.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "platform/core/settings_values.h"
#include "vavez/core/model_writers.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

constexpr const char* kListCaption = "Podpory";
// The bracket opened here is closed by whoever builds the prompt: startWithType puts the type's
// description inside, StoreSupportType the text made from its values.
constexpr const char* kPlacementPrompt = "Zadawanie podpór (";

bool anyFixed(const ComponentFlags& flags) {
  return std::any_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f != 0; });
}

NumberFormat formatOf(const SupportContext& c) {
  NumberFormat f;
  f.decimalPoint = readSettingBool(c.settings, setup_key::kClose, "Kropka", false);
  f.minimumNumber = c.state.store.header.minimumNumber;
  return f;
}

// What one command writes. Each file it names is replaced by the list (an
// empty list deletes it); `removed` are deleted where they exist. The header
// goes with them, with the support count of the list written.
struct SupportChanges {
  // A null pointer leaves that file as it is, which differs from a pointer to an empty list. The
  // lists are borrowed, so they must live until commitChanges returns.
  const std::vector<TSupportRec>* supports = nullptr;
  const std::vector<TSupportTypeRec>* types = nullptr;
  const std::vector<TNonlinearSupportRec>* nonlinear = nullptr;
  std::vector<const char*> removed;
};

// Writes the set; on failure the header in memory is put back as `before`
// and the error, which names the file, is shown.
bool commitChanges(SupportContext& c, const TJobHeaderRec& before, const SupportChanges& changes) {
  // All files of a command and the job header go into one set, so types, supports and their count
  // are replaced together. Callers copy the header before they change it and pass that copy as
  // `before`; after a false result they only have to return, because the message has been shown.
  ModelStore& store = c.state.store;
  FileSetCommit set;
  if (changes.supports) {
    // Set before stageJobHeader, so the header staged with the list already carries its length.
    // readSupports relies on this count.
    store.header.supportCount = static_cast<std::int32_t>(changes.supports->size());
    set.replace(store.job.path("POD"), encodeRecords(*changes.supports));
  }
  if (changes.types) set.replace(store.job.path("TYP"), encodeRecords(*changes.types));
  if (changes.nonlinear) set.replace(store.job.path("NPD"), encodeRecords(*changes.nonlinear));
  for (const char* extension : changes.removed)
    if (store.job.exists(extension)) set.remove(store.job.path(extension));
  stageJobHeader(store, set);
  if (Status written = set.commit(); !written) {
    store.header = before;
    showError(c.ui, written.message());
    return false;
  }
  return true;
}

// The four flag lists are handed over together, so the three that do not change are passed back
// with their current contents.
void setPickableNodes(ModelStore& store, std::vector<std::uint8_t> nodes) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), store.BarPickable()});
}

void showSupportIcons(SupportContext& c) {
  c.state.display.PokazIkonyPodpor = true;
  c.window.checkSupportIcons();
}

void drawMarksOrModel(SupportContext& c) {
  if (c.state.store.header.kind() == ModelKind::StraightBeam)
    c.window.redraw();
  else
    c.window.drawNodePickMarks();
}

// The node picks of deletion and read-outs: only supported nodes.
void startSupportedNodePick(SupportContext& c, bool* flag, PickPurpose purpose, const std::string& prompt,
                            bool drawEnabled) {
  // The pickable nodes are set before the pick starts, and come from the support list as filed. If
  // that list cannot be read it counts as empty, and no node can be picked.
  EditorState& s = c.state;
  auto supports = readSupports(s.store);
  setPickableNodes(s.store, supportedNodes(supports ? *supports : std::vector<TSupportRec>{}, s.store.header.nodeCount));
  c.window.EnableMainButtons(false, drawEnabled);
  c.window.SetPickMenuItems(true);
  c.window.startPick({flag, PickTarget::Nodes, purpose, SelectionTool::Window, prompt});
  showSupportIcons(c);
  drawMarksOrModel(c);
}

std::string typeCaption(int number, const TSupportTypeRec& t) { return std::to_string(number) + "." + t.description; }

// Serves the three type dialogs in two modes. A new type goes from the dialog's answer through
// StoreSupportType into the type table and straight on to the node pick. In edit mode nothing is
// stored here: the description goes into EditedDescription, and showTypeForEditing, which called,
// compares and writes it.
void defineSupport(SupportContext& c, SupportDialog dialog, bool isNew) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  const ModelKind kind = s.store.header.kind();
  c.window.hidePickList();
  c.window.EnableMainButtons(false, false);
  // Only a blank current type, with kind 0 and no fixed component, is filled from the template.
  // Otherwise the dialog opens with the values of the type last used.
  if (d.CurrentSupportType.supportKind == 0 && !anyFixed(d.CurrentSupportType.fixed))
    d.CurrentSupportType = InitSupportTypeTemplate(kind);

  SupportDialogRequest request;
  request.dialog = dialog;
  request.isNew = isNew;
  request.kind = kind;
  request.type = d.CurrentSupportType;
  request.supportCount = s.store.header.supportCount;
  // The combo lists are needed only when a new elastic type is defined. An unreadable table is
  // treated as empty, and then each list offers just the value 10.
  if (dialog == SupportDialog::Elastic && isNew) {
    auto types = readSupportTypes(s.store);
    elasticStiffnessLists(types ? *types : std::vector<TSupportTypeRec>{}, request.translationList,
                          request.rotationList);
  }
  const auto answer = c.window.EditSupportType(request);
  if (!answer) {
    // A cancelled dialog puts the current description back, so that showTypeForEditing finds no
    // difference and writes nothing.
    d.EditedDescription = d.CurrentSupportType.description;
    if (isNew) c.window.EnableMainButtons(true, true);
    return;
  }
  if (!isNew) {
    d.EditedDescription = answer->description;
    return;
  }
  TSupportTypeRec record = answer->record;
  // An empty description is allowed at this point; StoreSupportType fills it with the text made
  // from the type's values.
  record.description = cutToCharacters(answer->description, 40);
  switch (dialog) {
    case SupportDialog::Rigid:
      record.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
      d.AddToExistingSupport = answer->addToExisting;
      break;
    case SupportDialog::Elastic: record.supportKind = static_cast<std::uint8_t>(SupportKind::Elastic); break;
    case SupportDialog::Foundation:
      record.supportKind = static_cast<std::uint8_t>(SupportKind::Foundation);
      // The model kind decides the fixed components of a foundation, whatever flags the dialog's
      // record carries.
      record.fixed = foundationFixedComponents(kind);
      break;
  }
  // A rigid or elastic type with nothing ticked stores nothing; a foundation
  // is stored whatever the model kind leaves fixed.
  if ((dialog != SupportDialog::Foundation && !anyFixed(record.fixed)) || !StoreSupportType(c, record)) {
    // Reached without a stored type, either because nothing was ticked or because StoreSupportType
    // gave up and has already shown why. The buttons are given back and no pick starts.
    c.window.EnableMainButtons(true, true);
    return;
  }
  StartSupportPick(c);
}

// Opens the type's dialog in edit mode and keeps a changed description in
// the type's record. Columns and walls have no dialog: nothing is shown and
// nothing is written.
void showTypeForEditing(SupportContext& c, int number) {
  CommandData& d = c.state.data;
  const auto kind = static_cast<SupportKind>(d.CurrentSupportType.supportKind);
  switch (kind) {
    case SupportKind::Rigid: defineSupport(c, SupportDialog::Rigid, false); break;
    case SupportKind::Elastic: defineSupport(c, SupportDialog::Elastic, false); break;
    case SupportKind::Foundation: defineSupport(c, SupportDialog::Foundation, false); break;
    default: return;
  }
  // Cut before the comparison: if the current description has 40 characters and the user only
  // typed more after them, the two are equal and no file is written.
  const std::string description = cutToCharacters(d.EditedDescription, 40);
  if (description == d.CurrentSupportType.description) return;
  // The table is read again and only the description of this one record is changed, so its values
  // and all other types are written back as filed.
  auto types = readSupportTypes(c.state.store);
  if (!types) return showError(c.ui, types.status().message());
  if (number < 1 || static_cast<std::size_t>(number) > types->size()) return;
  (*types)[static_cast<std::size_t>(number - 1)].description = description;
  SupportChanges changes;
  changes.types = &*types;
  // No header field is changed by this command, so the header itself can serve as `before`. The
  // description in memory follows only after the file is written.
  if (commitChanges(c, c.state.store.header, changes)) d.CurrentSupportType.description = description;
}

// Reads type `number` into CurrentSupportType; false when there is none.
bool loadType(SupportContext& c, int number) {
  // On false CurrentSupportType keeps its former contents. A read error is shown here, while a
  // number outside the table fails silently, which callers use for "no row chosen" and for
  // supports with type 0.
  auto types = readSupportTypes(c.state.store);
  if (!types) {
    showError(c.ui, types.status().message());
    return false;
  }
  if (number < 1 || static_cast<std::size_t>(number) > types->size()) return false;
  c.state.data.CurrentSupportType = (*types)[static_cast<std::size_t>(number - 1)];
  return true;
}

void startWithType(SupportContext& c, int number) {
  CommandData& d = c.state.data;
  d.CurrentTypeNumber = number;
  if (!loadType(c, number)) return;
  // Set before StartSupportPick, which shows CurrentPrompt as it finds it.
  c.state.pick.CurrentPrompt = kPlacementPrompt + cutToCharacters(d.CurrentSupportType.description, 40) + ")";
  StartSupportPick(c);
}

}  // namespace

Result<std::vector<TSupportTypeRec>> readSupportTypes(const ModelStore& store) {
  return store.job.readAll(files::kTYP);
}

Result<std::vector<TSupportRec>> readSupports(const ModelStore& store) {
  // Reads as many records as the header counts, not the whole file, so the count in the header and
  // the list must be kept in step; commitChanges does this whenever it writes the list.
  return store.job.readFirst(files::kPOD, store.header.supportCount);
}

// Sets the visibility of the menu items from the header's counts and from which files exist, then
// fills the type submenus and the in-place list from the type table. It can be called again at any
// time after a change, since it reads everything anew and writes no file.
void BuildSupportsMenu(SupportContext& c) {
  EditorState& s = c.state;
  const ModelStore& store = s.store;
  const TJobHeaderRec& h = store.header;
  SupportWindow& w = c.window;
  const auto show = [&w](SupportItem item, bool visible) { w.setItemVisible(item, visible); };
  const bool m = w.fullMenus();
  const int count = h.supportCount;
  const ModelKind kind = h.kind();
  const bool typesFiled = store.job.exists("TYP");
  const bool nonlinear = store.job.exists("NPD");

  s.pickData.ReadoutMarks.clear();
  // The icons are switched on or off with the presence of supports, so an earlier choice by the
  // user does not outlast the opening of the menu.
  s.display.PokazIkonyPodpor = count > 0;
  w.checkSupportIcons();
  show(SupportItem::PokazPodpory, count > 0);
  w.setItemChecked(SupportItem::PokazPodpory, s.display.PokazIkonyPodpor);
  show(SupportItem::OdczytPodpor, count > 0);
  show(SupportItem::MiejscePodp, typesFiled);
  show(SupportItem::PokazOpisPodp, typesFiled);
  show(SupportItem::NielinioweP, count > 0);
  w.setItemChecked(SupportItem::NielinioweP, nonlinear);
  for (SupportItem item : {SupportItem::PokazNielinP, SupportItem::OdczytNielinP, SupportItem::UsunNielinP})
    show(item, nonlinear);
  for (SupportItem item : {SupportItem::UsunAllPodp, SupportItem::OdczytPodp, SupportItem::OdczytSztywPodp,
                           SupportItem::PokazListaTypPdp})
    show(item, count > 0 && m);
  show(SupportItem::UsunPodp, count > 0);
  show(SupportItem::PokazListaPodp, count > 0);
  const bool barKindForFoundation = kind == ModelKind::PlaneTruss || kind == ModelKind::SpaceTruss ||
                                    kind == ModelKind::PlaneFrame || kind == ModelKind::SpaceFrame;
  show(SupportItem::Fundamenty, h.materialCount > 0 && h.sectionCount > 0 && barKindForFoundation && m);
  // Elastic supports need a material, and in the kinds up to SpaceFrame a section as well. The
  // comparisons rely on the numeric order of ModelKind, with the bar kinds before Axisymmetric.
  show(SupportItem::Podatne, h.materialCount > 0 &&
                                 ((kind <= ModelKind::SpaceFrame && h.sectionCount > 0) || kind >= ModelKind::Axisymmetric) &&
                                 m);
  show(SupportItem::Sztywne, true);

  std::vector<TSupportTypeRec> types;
  if (typesFiled) {
    auto read = readSupportTypes(store);
    if (!read) showError(c.ui, read.status().message());
    else types = std::move(*read);
  }
  // A replacement needs a type to replace and another to put in its place.
  show(SupportItem::ZamienPodp, types.size() >= 2 && m);
  std::vector<std::string> captions, rows;
  for (std::size_t i = 0; i < types.size(); ++i) {
    captions.push_back(typeCaption(static_cast<int>(i + 1), types[i]));
    // Captions and rows are built in the same order as the table. The row text no longer holds the
    // type number, so the position is the only link back to the type.
    rows.push_back(supportListRow(captions.back()));
  }
  w.fillTypeItems(captions);
  w.fillPickList(rows);
  if (typesFiled) w.showPickList(kListCaption);

  bool unused = false;
  if (store.job.exists("POD") && !types.empty()) {
    std::vector<std::uint8_t> used(types.size() + 1, 0);
    if (auto supports = readSupports(store))
      for (const TSupportRec& r : *supports)
        for (std::uint8_t t : {r.supportType, r.secondSupportType})
          if (t != 0 && t <= types.size()) used[t] = 1;
    // The search starts after slot 0, which stands for no type and is never marked; including it
    // would always report an unused type.
    unused = std::find(used.begin() + 1, used.end(), 0) != used.end();
  }
  show(SupportItem::UsunZbednePdp, unused);
  w.redraw();
  // Must come after the calls above, because the later call for an item wins: in a read-only model
  // these items are hidden even where the counts would show them.
  if (h.readOnly != 0)
    for (SupportItem item : {SupportItem::Sztywne, SupportItem::Podatne, SupportItem::Fundamenty,
                             SupportItem::NielinioweP, SupportItem::MiejscePodp, SupportItem::UsunAllPodp,
                             SupportItem::UsunPodp, SupportItem::ZamienPodp})
      show(item, false);
}

void DefineRigidSupport(SupportContext& c, bool isNew) { defineSupport(c, SupportDialog::Rigid, isNew); }
void DefineElasticSupport(SupportContext& c, bool isNew) { defineSupport(c, SupportDialog::Elastic, isNew); }
void DefineFoundationSupport(SupportContext& c, bool isNew) { defineSupport(c, SupportDialog::Foundation, isNew); }

// Opens the dialog for another new type with the values of the current one. Foundations, columns
// and walls have no restart, and the call does nothing for them.
void RestartSupportDialog(SupportContext& c) {
  switch (static_cast<SupportKind>(c.state.data.CurrentSupportType.supportKind)) {
    case SupportKind::Rigid: return DefineRigidSupport(c, true);
    case SupportKind::Elastic: return DefineElasticSupport(c, true);
    default: return;
  }
}

// Finds or adds the type and makes it the current one for the pick that follows. False means that
// nothing was stored, the state in memory is as before and the user has been told.
bool StoreSupportType(SupportContext& c, TSupportTypeRec type) {
  EditorState& s = c.state;
  const std::string text = supportTypeText(type, formatOf(c));
  if (type.description.empty()) type.description = cutToCharacters(text, 40);
  auto types = readSupportTypes(s.store);
  if (!types) {
    showError(c.ui, types.status().message());
    return false;
  }
  // The number found is 1-based, and 0 means that no equal type is filed. An equal type is used
  // again without any write.
  const int found = findRecordNumber(*types, type, sameSupportType);
  // A support keeps its type number in one byte.
  if (found == 0 && types->size() >= static_cast<std::size_t>(kMaxSupportTypes)) {
    // Only a new type is turned away: with 255 types filed, one that equals a filed type can still
    // be placed.
    showWarning(c.ui, "Najwyżej 255 typów podpór");
    return false;
  }
  int number = found;
  if (found == 0) {
    // The table is written whole with the header, so a failed write leaves
    // both as they were.
    const TJobHeaderRec before = s.store.header;
    // Changed after the copy in `before` and ahead of the commit, so the flag is written with the
    // header and taken back if the write fails.
    s.store.header.modelChanged = 1;
    types->push_back(type);
    SupportChanges changes;
    changes.types = &*types;
    if (!commitChanges(c, before, changes)) return false;
    number = static_cast<int>(types->size());
  }
  // Set only once the type is surely in the table. StartSupportPick takes the prompt from here,
  // and FinishSupportPick the number and the fixed components.
  s.data.CurrentTypeNumber = number;
  s.data.CurrentSupportType = type;
  s.pick.CurrentPrompt = kPlacementPrompt + text + ")";
  return true;
}

void StartSupportPick(SupportContext& c) {
  EditorState& s = c.state;
  // Normally every node can be picked, since placement creates missing supports. When the type is
  // added to existing supports, only nodes that already have one are offered.
  std::vector<std::uint8_t> pickable(static_cast<std::size_t>(std::max(s.store.header.nodeCount, 0)), 1);
  if (s.data.AddToExistingSupport) {
    auto supports = readSupports(s.store);
    pickable = supportedNodes(supports ? *supports : std::vector<TSupportRec>{}, s.store.header.nodeCount);
  }
  setPickableNodes(s.store, std::move(pickable));
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  // The prompt line keeps the type being placed.
  c.window.startPick({&s.flags.SupportPending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window,
                      s.pick.CurrentPrompt});
  c.window.showUndoItem("Nowa podpora");
  showSupportIcons(c);
  drawMarksOrModel(c);
}

// Places the current type on the picked nodes and writes the list. The list is a local copy, so
// after a failed write nothing of the placement remains in memory and the header is put back.
void FinishSupportPick(SupportContext& c) {
  EditorState& s = c.state;
  // The selection service, where one is set, runs before PickedItems is looked at; the same order
  // is kept in the other commands that end a pick.
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  if (s.pick.PickedItems.empty()) return;
  auto supports = s.store.job.readAll(files::kPOD);
  if (!supports) return showError(c.ui, supports.status().message());
  const TJobHeaderRec before = s.store.header;
  s.store.header.modelChanged = 1;
  // The cast to one byte loses nothing for numbers up to kMaxSupportTypes, the limit
  // StoreSupportType keeps when it adds types.
  placeSupportType(*supports, s.pick.PickedItems, static_cast<std::uint8_t>(s.data.CurrentTypeNumber),
                   s.data.CurrentSupportType.fixed,
                   s.data.AddToExistingSupport ? SupportPlacement::AddToExisting : SupportPlacement::Replace);
  SupportChanges changes;
  changes.supports = &*supports;
  if (!commitChanges(c, before, changes)) return;
  if (s.store.header.supportCount > 0) c.window.setSupportButtonPurple(true);
  c.window.redraw();
}

void PickSupportTypeFromMenu(SupportContext& c, int number) {
  c.window.hidePickList();
  if (c.window.prompterShown()) c.window.showPrompterTopic("Podpory/Zadaj");
  startWithType(c, number);
}

// The list's row is 0-based and type numbers start at 1. With no row chosen, -1 becomes 0,
// loadType finds no such type and no pick starts.
void SelectSupportTypeFromList(SupportContext& c) { startWithType(c, c.window.pickListRow() + 1); }

void DeleteSupports(SupportContext& c, bool all) {
  EditorState& s = c.state;
  if (!all)
    return startSupportedNodePick(c, &s.flags.DeleteSupportsPending, PickPurpose::Edit,
                                  "Usuwanie podpór - wybierz węzły", false);
  if (!askQuestion(c.ui, "Usunąć wszystkie podpory", "wraz z opisem typów?")) return;
  const TJobHeaderRec before = s.store.header;
  s.store.header.modelChanged = 1;
  // Set by hand, because commitChanges adjusts the count only when it is given a support list, and
  // here the file is removed instead.
  s.store.header.supportCount = 0;
  SupportChanges changes;
  changes.removed = {"POD", "TYP", "NPD", "ZMP"};
  if (!commitChanges(c, before, changes)) return;
  c.window.setSupportButtonPurple(false);
  c.window.redraw();
}

// Works on the nodes picked after DeleteSupports started the pick. Components are cleared first,
// then unused types and the nonlinear records are brought into line with the supports that remain,
// and all of it is written as one set.
void DeleteSupportsOfPicked(SupportContext& c) {
  EditorState& s = c.state;
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  if (s.pick.PickedItems.empty()) return;
  const TJobHeaderRec before = s.store.header;
  s.store.header.modelChanged = 1;
  auto supports = readSupports(s.store);
  if (!supports) return showError(c.ui, supports.status().message());
  // Copied, so the dialog, the removal and the clean-up of the marks all work from the same nodes.
  const std::vector<std::int32_t> picked = s.pick.PickedItems;

  // If one picked node is held in X and Z and another in Z only, the union is X and Z, two
  // components, and the user chooses. With a single component in the union there is nothing to
  // choose, so it is removed without the dialog.
  ComponentFlags removed = pickedSupportComponents(*supports, picked);
  const auto components = std::count_if(removed.begin(), removed.end(), [](std::uint8_t f) { return f != 0; });
  if (components == 0) return;
  bool dropUnusedTypes = false;
  if (components > 1) {
    c.window.EnableMainButtons(false, false);
    const auto answer = c.window.ChooseComponentsToDelete({removed, s.store.header.kind()});
    if (!answer) return c.window.EnableMainButtons(true, true);
    removed = answer->removed;
    dropUnusedTypes = answer->deleteUnusedTypes;
  }

  const std::vector<std::int32_t> dropped = removeSupportComponents(*supports, picked, removed);

  SupportChanges changes;
  std::vector<TNonlinearSupportRec> nonlinear;
  std::vector<TSupportTypeRec> types;
  if (dropUnusedTypes) {
    auto read = readSupportTypes(s.store);
    if (!read) return showError(c.ui, read.status().message());
    types = std::move(*read);
    // Runs after the components are removed, so a type held only by the supports just dropped
    // counts as unused. Types and supports are renumbered together and must both be written.
    removeUnusedSupportTypes(types, *supports, s.store.header.nodeCount);
    changes.types = &types;
  }
  changes.supports = &*supports;
  // Without supports the files that depend on them go too, and kisCount is cleared before the
  // commit so that the header written agrees. The empty list itself deletes the support file.
  if (supports->empty()) {
    s.store.header.kisCount = 0;
    changes.removed = {"KIS", "NPD", "TPD"};
  } else if (s.store.job.exists("NPD")) {
    auto read = s.store.job.readAll(files::kNPD);
    if (!read) return showError(c.ui, read.status().message());
    // Taken from the reduced list, so a nonlinear record stays only if its node still has a
    // support.
    const std::vector<std::uint8_t> supported = supportedNodes(*supports, s.store.header.nodeCount);
    for (const TNonlinearSupportRec& r : *read)
      if (r.node >= 1 && static_cast<std::size_t>(r.node) <= supported.size() && supported[static_cast<std::size_t>(r.node - 1)])
        nonlinear.push_back(r);
    changes.nonlinear = &nonlinear;
  }
  if (!commitChanges(c, before, changes)) return;
  // Nodes whose supports are gone can no longer be picked, which keeps the rule that this pick
  // offers supported nodes only.
  std::vector<std::uint8_t> pickable = s.store.NodePickable();
  for (std::int32_t n : dropped)
    if (n >= 1 && static_cast<std::size_t>(n) <= pickable.size()) pickable[static_cast<std::size_t>(n - 1)] = 0;
  setPickableNodes(s.store, std::move(pickable));
  if (supports->empty()) c.window.setSupportButtonPurple(false);
  std::vector<std::int32_t>& marked = s.data.MarkedSupportNodes;
  // Takes out the marks of all picked nodes, also of those that keep some components, together
  // with zero entries.
  marked.erase(std::remove_if(marked.begin(), marked.end(),
                              [&picked](std::int32_t n) {
                                return n == 0 || std::find(picked.begin(), picked.end(), n) != picked.end();
                              }),
               marked.end());
  c.window.redraw();
}

void DeleteUnusedSupportTypes(SupportContext& c) {
  EditorState& s = c.state;
  auto types = readSupportTypes(s.store);
  if (!types) return showError(c.ui, types.status().message());
  auto supports = readSupports(s.store);
  if (!supports) return showError(c.ui, supports.status().message());
  const TJobHeaderRec before = s.store.header;
  // Changes the numbers in both lists at once, so writing only one of them would leave supports
  // pointing at the wrong types.
  removeUnusedSupportTypes(*types, *supports, s.store.header.nodeCount);
  SupportChanges changes;
  changes.types = &*types;
  changes.supports = &*supports;
  if (!commitChanges(c, before, changes)) return;
  c.window.setSupportButtonPurple(!supports->empty());
  c.window.redraw();
}

void ReplaceSupportType(SupportContext& c) {
  EditorState& s = c.state;
  const TJobHeaderRec before = s.store.header;
  s.store.header.modelChanged = 1;
  c.window.hidePickList();
  c.window.EnableMainButtons(false, false);
  auto types = readSupportTypes(s.store);
  auto supports = readSupports(s.store);
  if (!types || !supports) {
    showError(c.ui, (!types ? types.status() : supports.status()).message());
    return c.window.EnableMainButtons(true, true);
  }
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < types->size(); ++i) lines.push_back(typeCaption(static_cast<int>(i + 1), (*types)[i]));
  if (const auto answer = c.window.ChooseReplacement(lines)) {
    bool changed = false;
    // The answer holds 0-based rows, either of which may be missing. Replacing a type by itself is
    // passed over, and `to` is checked because its record is read from the table below.
    if (answer->from && answer->to && *answer->from != *answer->to &&
        static_cast<std::size_t>(*answer->to) < types->size()) {
      // Rows become type numbers by adding 1: rows 0 and 2 replace type 1 by type 3.
      replaceSupportTypeOf(*supports, *answer->from + 1, *answer->to + 1,
                           (*types)[static_cast<std::size_t>(*answer->to)]);
      changed = true;
    }
    // Done after the replacement, so the type just replaced can go as well. If type 1 gave way to
    // 3 and 2 is in use, type 1 is dropped and 3 becomes 2.
    if (answer->deleteUnused) {
      removeUnusedSupportTypes(*types, *supports, s.store.header.nodeCount);
      changed = true;
    }
    if (changed) {
      SupportChanges changes;
      changes.supports = &*supports;
      changes.types = &*types;
      if (commitChanges(c, before, changes)) c.window.setSupportButtonPurple(!supports->empty());
    }
  }
  c.window.EnableMainButtons(true, true);
  c.window.redraw();
}

void StartSupportReadout(SupportContext& c) {
  EditorState& s = c.state;
  // The caller sets this flag beforehand; it selects the help topic, the prompt and the purpose of
  // one and the same node pick.
  const bool stiffness = s.flags.SupportStiffnessReadoutPending;
  c.window.hidePickList();
  if (c.window.prompterShown())
    c.window.showPrompterTopic(stiffness ? "Podpory/Odczyt sztywności" : "Podpory/Odczyt typu");
  startSupportedNodePick(c, &s.flags.SupportTypeReadPending, stiffness ? PickPurpose::Readout : PickPurpose::Edit,
                         stiffness ? "Odczyt sztywności podpory - wybierz węzły" : "Odczyt typu podpory - wybierz węzły",
                         true);
}

void EditSupportOfPickedNode(SupportContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  if (s.pick.PickedItems.empty()) return;
  // Only the first picked node is handled, and of its records only the first in the list.
  const std::int32_t node = s.pick.PickedItems.front();
  if (auto supports = readSupports(s.store)) {
    const auto found = std::find_if(supports->begin(), supports->end(), [node](const TSupportRec& r) { return r.node == node; });
    // A support without a type has number 0, for which loadType gives false, so no dialog opens.
    if (found != supports->end() && loadType(c, found->supportType)) {
      d.CurrentTypeNumber = found->supportType;
      c.window.redraw();
      showTypeForEditing(c, d.CurrentTypeNumber);
      c.window.EnableMainButtons(false, true);
    }
  } else {
    showError(c.ui, supports.status().message());
  }
  // Runs whether or not a dialog was shown, so the next pick starts with an empty list and no
  // current type.
  s.pick.PickedItems.clear();
  s.view.PickPoints.clear();
  d.CurrentTypeNumber = 0;
  c.window.redraw();
}

void ShowSupportTypeFromMenu(SupportContext& c, int number) {
  EditorState& s = c.state;
  c.window.hidePickList();
  s.data.CurrentTypeNumber = number;
  if (loadType(c, number)) {
    s.flags.SupportTypeReadPending = true;
    // The number is set for the redraw that follows and for the time the dialog is open; below,
    // both numbers go back to 0 before the command is ended.
    s.scheme.ChosenTypeNumber = number;
    c.window.redraw();
    showTypeForEditing(c, number);
  }
  s.data.CurrentTypeNumber = 0;
  s.scheme.ChosenTypeNumber = 0;
  c.window.finishCommand();
}

void StartSupportListing(SupportContext& c) {
  EditorState& s = c.state;
  c.window.hidePickList();
  c.window.showPrompterTopic("Podpory/Odczyt");
  // Offers supported nodes only, like the other read-outs; the pick is started for reading, and
  // nothing is written here.
  startSupportedNodePick(c, &s.flags.SupportReadoutPending, PickPurpose::Readout, "Odczyt podpór - wybierz węzły",
                         true);
}

}  // namespace tarvo
