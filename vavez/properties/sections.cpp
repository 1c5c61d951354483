// The section commands of the "Przekrój" menu: the menu as it opens, the
// parameter dialog's outcome, the assignment pick, replacement, compaction
// and deletion.

#include "vavez/properties/sections.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/picture/view_section_outline.h"
#include "jobfiles/section_file.h"
#include "platform/core/file_system.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

constexpr const char* kListCaption = "Przekrój";

int sectionCount(const SectionContext& c) { return c.state.store.header.sectionCount; }

// Passes over success silently, so the result of a store call can be handed in directly.
void reportFailure(SectionContext& c, const Status& s) {
  if (!s) showError(c.ui, s.message());
}

void startWithRecord(SectionContext& c, int number) {
  c.window.hidePickList();
  if (makeSectionCurrent(c, number, 0)) StartSectionAssignment(c);
}

// An empty name falls back to kUserSectionName, so a section stored after an edit of its constants
// has a name to show in the lists.
std::string cutName(const std::string& text) {
  const std::string name = cutToCharacters(text, 40);
  return name.empty() ? std::string(kUserSectionName) : name;
}

// The constants of the answer go into the record: every one shown for a new
// section, only those typed into for an existing one, so that the constants
// the section program computed keep their full value.
void takeConstants(TSectionRec& r, const SectionDialogAnswer& a, bool isNew, ModelKind kind) {
  // The order must follow SectionField, because the answer's values and typed flags are indexed by
  // it.
  double* fields[kSectionFieldCount] = {&r.area,            &r.shearAreaY, &r.shearAreaZ, &r.torsionConstant,
                                        &r.inertiaY,        &r.inertiaZ,   &r.perimeter};
  for (int f = 0; f < kSectionFieldCount; ++f) {
    const auto i = static_cast<std::size_t>(f);
    // For an existing section where just the edit Jy was typed into, inertiaY changes and the
    // other six fields stay as they were.
    if (a.values[i] && (isNew || a.typed[i])) *fields[i] = *a.values[i];
  }
  // For the kinds up to PlaneFrame that are not trusses, the torsion constant is set to 1 whatever
  // the dialog returned.
  if (!isTruss(kind) && kind <= ModelKind::PlaneFrame) r.torsionConstant = 1;
}

}  // namespace

// Loads the record and its outline into CommandData. An out-of-range number returns false
// silently, a failed read shows the error, and both leave the current section as it was. A failed
// contour read still returns true, with the contours empty.
bool makeSectionCurrent(SectionContext& c, int number, int quarterTurns) {
  if (number < 1 || number > sectionCount(c)) return false;
  auto records = readSections(c.state.store);
  if (!records) {
    showError(c.ui, records.status().message());
    return false;
  }
  CommandData& d = c.state.data;
  d.CurrentSection = number;
  d.CurrentSectionRecord = asCurrentSection((*records)[static_cast<std::size_t>(number - 1)]);
  // Cleared before the outline test, or a section without an outline would keep the contours of
  // the one before it.
  d.SectionContours.clear();
  d.OutlinePoints.clear();
  if (!d.CurrentSectionRecord.hasOutline) return true;
  if (auto read = ReadSectionContours(c.state.store.job.base(), number, quarterTurns, c.ui)) {
    d.SectionContours = std::move(read->contours);
    d.OutlinePoints = FitSectionOutline(d.SectionContours, c.window.outlinePanelSize());
  }
  return true;
}

// Clears the slope of a constant section, or of a varying one whose slope is below the minimum. An
// edit starts from this copy, so the cleared slope reaches the stored record when the edit is
// saved.
TSectionRec asCurrentSection(TSectionRec r) {
  if (!r.varying || std::fabs(r.slope) < TSectionRec::kMinVaryingSlope) r.slope = 0;
  return r;
}

// Gathers 1-based numbers of the bars on screen whose first section is CurrentSection, so that
// must be set beforehand. A bar that has it only as secondSection is left out.
void CollectSectionBars(EditorState& s) {
  s.data.SectionBars.clear();
  const auto on = barsOnScreen(s);
  const auto& bars = s.store.BarTable();
  for (std::size_t b = 0; b < bars.size(); ++b)
    if (on[b] && bars[b].section == s.data.CurrentSection) s.data.SectionBars.push_back(static_cast<std::int32_t>(b + 1));
}

// Sets the menu items from the state of the job, refills the section lists and makes the bars on
// screen pickable. It also edits the bar table, as noted below, without committing any file.
void BuildSectionsMenu(SectionContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  SectionWindow& w = c.window;
  const bool m = w.fullMenus();
  const int count = store.header.sectionCount;
  const ModelKind kind = store.header.kind();
  const auto show = [&w](SectionItem item, bool visible) { w.setItemVisible(item, visible); };

  const bool shown = s.data.ShownSection > 0 && !s.data.SectionBars.empty();
  show(SectionItem::PokazPrz, count > 0);
  w.setItemChecked(SectionItem::PokazPrz, shown);
  s.display.PokazPrz = shown;
  show(SectionItem::ObliczanyNowy, count == 0);
  show(SectionItem::ObliczanyPrz, count > 0);
  show(SectionItem::CzytanyPrz, true);
  show(SectionItem::ParametryPrz, m);
  show(SectionItem::MiejscePrz, count > 0);
  show(SectionItem::ZamienPrz, count > 1);
  show(SectionItem::UsunAllPrz, count > 0);
  show(SectionItem::OdczytPrz, count > 0);
  show(SectionItem::ListaPrzek, count > 0);
  show(SectionItem::ObrocPrz, count > 0 && kind > ModelKind::SpaceTruss);
  show(SectionItem::UstawPrz, count > 0 && (kind == ModelKind::SpaceFrame || kind == ModelKind::Solid) && m);

  // Bars without a section take section 1 in memory; the rest mark theirs.
  std::vector<std::uint8_t> used(static_cast<std::size_t>(count) + 1, 0);
  if (count > 0) {
    for (TBarRec& b : store.editableBars()) {
      if (b.section == 0) b.section = 1;
      if (b.section <= count) used[b.section] = 1;
      if (b.secondSection != 0 && b.secondSection <= count) used[b.secondSection] = 1;
    }
  }
  // Slot 0 stands for no section and is skipped. With three sections and bars on 1 and 3, used is
  // 0, 1, 0, 1; the zero in slot 2 offers the removal, provided the full menus are on.
  const bool unused = count > 0 && std::find(used.begin() + 1, used.end(), 0) != used.end();
  show(SectionItem::UsunZbednePrz, unused && m);

  std::vector<std::string> lines;
  bool jointed = false;
  if (count > 0) {
    auto records = readSections(store);
    if (!records) {
      showError(c.ui, "Błędy w opisie przekrojów");
    } else {
      for (std::size_t i = 0; i < records->size(); ++i) {
        lines.push_back(std::to_string(i + 1) + "." + (*records)[i].name);
        // A timber section counts only when a bar uses it, so an unused one does not bring up the
        // length items.
        if ((*records)[i].timberKind && used[i + 1]) jointed = true;
      }
    }
  }
  // The extra entry is numbered one past the last section, "3.Nowy" for a job with two. If the
  // records could not be read, it is the only entry and the other two lists are empty.
  std::vector<std::string> compute = lines;
  compute.push_back(std::to_string(count + 1) + ".Nowy");
  w.fillComputeItems(compute);
  w.fillAssignItems(lines);
  w.fillPickList(lines);
  w.showPickList(kListCaption);

  const bool lengths = std::any_of(store.BarTable().begin(), store.BarTable().end(),
                                   [](const TBarRec& b) { return b.designLengthOrLimit > 0; });
  show(SectionItem::DlugosciBelek, jointed);
  show(SectionItem::OdczytDlDrewna, jointed && lengths);
  show(SectionItem::UsunDlDrewna, jointed && lengths);

  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), barsOnScreen(s)});
}

// Opens the dialog on the current record and acts on one of three outcomes: a cancel drops the
// current section, an unedited existing section stores at most a new name, and otherwise the whole
// record is stored. A new section then goes on to its assignment.
void EditSectionParameters(SectionContext& c, bool isNew) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  const ModelKind kind = s.store.header.kind();
  // Only the name is emptied; the constants left in the current record are what the dialog of a
  // new section starts from.
  if (isNew) {
    d.CurrentSectionRecord.name.clear();
    d.SectionFullRange = true;
  }
  SectionDialogRequest request;
  request.record = d.CurrentSectionRecord;
  request.isNew = isNew;
  request.kind = kind;
  request.count = sectionCount(c);
  request.number = d.CurrentSection;
  request.hasContours = !d.SectionContours.empty();
  request.readout = s.flags.SectionReadoutPending;
  request.showChecked = s.display.PokazPrz;
  request.oneByOne = d.OneByOneMode;
  request.fullRange = d.SectionFullRange;
  request.scale = d.SectionMagnification;
  request.drawAxes = d.SectionAxesShown;
  if (request.readout && !s.pick.PickedItems.empty()) {
    const auto bar = static_cast<std::size_t>(s.pick.PickedItems.front());
    // Odd turns, 1 or 3, swap the axes; 0 and 2 do not. The first picked bar decides.
    if (bar >= 1 && bar <= s.store.BarTable().size()) request.swapAxes = s.store.BarTable()[bar - 1].quarterTurns % 2 == 1;
  }

  c.window.EnableMainButtons(false, true);
  const auto answer = c.window.EditSection(request);
  if (!answer) {
    d.CurrentSection = 0;
    // Ends the loop of ShowSectionsOneByOne, which tests this flag before each section.
    d.OneByOneMode = false;
    c.window.EnableMainButtons(true, true);
    return;
  }
  d.SectionFullRange = answer->fullRange;
  if (!isNew && !answer->edited) {
    d.SectionMagnification = answer->scale;
    if (answer->name != d.CurrentSectionRecord.name) {
      TSectionRec renamed = d.CurrentSectionRecord;
      // Unlike cutName, a rename keeps an empty name empty.
      renamed.name = cutToCharacters(answer->name, 40);
      reportFailure(c, StoreSectionRecord(s.store, d.CurrentSection, renamed));
      if (s.store.header.sectionCount > 0) d.CurrentSectionRecord = renamed;
    }
    if (!d.OneByOneMode) c.window.redraw();
    c.window.EnableMainButtons(true, true);
    return;
  }

  // An existing section keeps the fields the dialog does not return, such as its outline flag; a
  // new one starts blank and takes just the name and the constants shown.
  TSectionRec r = isNew ? TSectionRec{} : d.CurrentSectionRecord;
  r.name = cutName(answer->name);
  takeConstants(r, *answer, isNew, kind);
  if (isNew) {
    // Checked before a number is given out, because the bars are assigned the section number cast
    // to one byte.
    if (sectionCount(c) >= kMaxSections) {
      showWarning(c.ui, "Najwyżej 255 przekrojów");
      d.CurrentSection = 0;
      return c.window.EnableMainButtons(true, true);
    }
    // One past the count makes StoreSectionRecord append: with four sections the number is 5,
    // beyond the four records read, and the count becomes 5.
    d.CurrentSection = sectionCount(c) + 1;
  }
  const std::filesystem::path file = MakeSectionFileName(s.store.job.base(), d.CurrentSection);
  // A section file may not exist, for instance when the constants were typed by hand. A failed
  // write of the name is reported but does not stop the record from being stored; the file takes
  // 20 characters of the name, the record 40.
  if (fileSystem().isFile(file)) reportFailure(c, WriteSectionFileName(file, r.name));
  if (const Status stored = StoreSectionRecord(s.store, d.CurrentSection, r); !stored) {
    showError(c.ui, stored.message());
    if (isNew) d.CurrentSection = 0;
    return c.window.EnableMainButtons(true, true);
  }
  d.CurrentSectionRecord = asCurrentSection(r);
  c.window.setSectionButtonPurple(true);
  c.window.updateSubsoilButton(c.window.fullMenus() && s.store.header.materialCount > 0);
  if (isNew) return StartSectionAssignment(c);
  c.window.EnableMainButtons(true, true);
  c.window.redraw();
}

// Expects the current section and its record to be set. The first section of a job goes to the
// bars at once; with more sections a pick is started, and AssignSectionToPickedBars writes its
// result.
void StartSectionAssignment(SectionContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  CommandData& d = s.data;
  const TSectionRec& record = d.CurrentSectionRecord;
  if (store.header.sectionCount == 1) {
    reportFailure(c, assignFirstSection(store));
    d.CurrentSection = 0;
    // A varying section needs the start point of a picked segment, and no pick took place here, so
    // the user is told it was taken as constant.
    if (record.varying)
      showInformation(c.ui, "Pierwszy przekroj przyjęto jako stały", "Wywołaj opcję Zadaj przekrój");
    c.window.EnableMainButtons(true, true);
    c.window.redraw();
    return;
  }
  if (c.window.prompterShown()) c.window.showPrompterTopic("Przekrój/Zadaj");
  if (record.hasOutline) c.window.showOutlinePanel(true);
  if (store.header.kind() > ModelKind::SpaceTruss && !d.SectionDirectionDeclined) d.AskSectionDirection = true;
  s.pending.GeometryChanged = true;
  c.window.EnableMainButtons(false, true);
  const bool variable = record.varying != 0;
  // A varying section is assigned by segment, since the start node of the segment becomes its
  // taper point.
  if (variable)
    c.window.offerSegmentTool();
  else
    c.window.SetPickMenuItems(true);

  // The end nodes of the visible bars and the bars on screen may be picked.
  std::vector<std::uint8_t> nodes = store.NodePickable();
  nodes.resize(store.NodeTable().size(), 0);
  const auto& bars = store.BarTable();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (b >= store.BarVisible().size() || !store.BarVisible()[b]) continue;
    // The end nodes take over their visibility flag, so a hidden node at the end of a visible bar
    // is not pickable.
    for (std::int32_t n : {bars[b].firstNodeNumber(), bars[b].secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= nodes.size() && static_cast<std::size_t>(n) <= store.NodeVisible().size())
        nodes[static_cast<std::size_t>(n - 1)] = store.NodeVisible()[static_cast<std::size_t>(n - 1)];
  }
  std::vector<std::uint8_t> pickable = barsOnScreen(s);
  // A bar must be both on screen and visible to be picked; one beyond the end of the visibility
  // flags counts as hidden.
  for (std::size_t b = 0; b < pickable.size(); ++b)
    pickable[b] = pickable[b] && b < store.BarVisible().size() && store.BarVisible()[b];
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), std::move(pickable)});

  c.window.startPick({&s.flags.SectionPending, PickTarget::Elements, PickPurpose::Edit,
                      variable ? SelectionTool::Segment : SelectionTool::Window,
                      "Zadawanie przekroju (" + record.name + ")"});
  s.display.PokazPrz = true;
  c.window.setItemChecked(SectionItem::PokazPrz, true);
  d.ShownSection = d.CurrentSection;
  d.SectionAxesShown = false;
  CollectSectionBars(s);
  c.window.redraw();
  c.window.drawPickMarks(!variable);
}

// An empty pick returns true with nothing written; false means the write failed. The current
// section is kept, so further bars can be given the same one.
bool AssignSectionToPickedBars(SectionContext& c) {
  EditorState& s = c.state;
  if (s.pick.PickedItems.empty()) return true;
  std::optional<Vec3> taper;
  const std::int32_t start = s.pickData.SegmentStartNode;
  // Without a valid start node, or for a constant section, no taper point is passed and the picked
  // bars get taperPoint 0.
  if (s.data.CurrentSectionRecord.varying && start >= 1 && static_cast<std::size_t>(start) <= s.store.NodeTable().size()) {
    const TNodeRec& n = s.store.node(start);
    taper = Vec3{n.x, n.y, n.z};
  }
  const Status written = assignSectionToBars(s.store, s.data.CurrentSection, s.pick.PickedItems, taper);
  reportFailure(c, written);
  s.data.SectionAxesShown = true;
  // Collected after the write, so the drawing shows the new assignment, or the old one when
  // changeSections has put the tables back.
  CollectSectionBars(s);
  c.window.redraw();
  return static_cast<bool>(written);
}

void ChooseSectionFromMenu(SectionContext& c, int number) { startWithRecord(c, number); }

// With no row chosen the list gives -1, which becomes section 0 and is refused by
// makeSectionCurrent.
void SelectSectionFromList(SectionContext& c) { startWithRecord(c, c.window.pickListRow() + 1); }

// Kind 1 removes the unused sections, any other value removes them all; both ask first.
void DeleteSections(SectionContext& c, int kind) {
  ModelStore& store = c.state.store;
  c.window.hidePickList();
  if (kind == 1) {
    if (askQuestion(c.ui, "Usunąć opis zbędnych przekrojów?")) CompactSections(c);
    return;
  }
  if (!askQuestion(c.ui, "Usunąć opis wszystkich przekrojów?")) return;
  if (const Status deleted = deleteAllSections(store); !deleted) return showError(c.ui, deleted.message());
  c.state.data.CurrentSection = 0;
  c.window.setSectionButtonPurple(false);
  c.window.updateSubsoilButton(false);
}

void CompactSections(SectionContext& c) {
  ModelStore& store = c.state.store;
  reportFailure(c, compactSections(store));
  // Read again after the compaction: if no bar uses a section the count has dropped to 0, and
  // after a failed write it is back at its former value.
  const bool remain = store.header.sectionCount > 0;
  c.window.setSectionButtonPurple(remain);
  c.window.updateSubsoilButton(c.window.fullMenus() && store.header.materialCount > 0 && remain);
}

void ReplaceSection(SectionContext& c) {
  c.window.hidePickList();
  c.window.EnableMainButtons(false, false);
  auto records = readSections(c.state.store);
  if (!records) {
    showError(c.ui, records.status().message());
    return c.window.EnableMainButtons(true, true);
  }
  std::vector<std::string> from, to;
  for (std::size_t i = 0; i < records->size(); ++i) {
    const std::string number = std::to_string(i + 1);
    from.push_back(number + "." + (*records)[i].name);
    // A varying section keeps its place in the list under another caption, so that an index still
    // equals the section number less one. It can still be chosen, hence the test of the answer
    // below.
    to.push_back((*records)[i].varying ? number + ".Nie można" : from.back());
  }
  if (auto answer = c.window.ChooseReplacement(from, to)) {
    if (answer->from && answer->to && *answer->from != *answer->to) {
      const auto replacement = static_cast<std::size_t>(*answer->to);
      if (replacement < records->size() && (*records)[replacement].varying)
        showWarning(c.ui, "Nie zmieniono przekrojów", "Wybrano zmienny");
      else
        reportFailure(c, replaceSectionOfBars(c.state.store, *answer->from + 1, *answer->to + 1));
    }
    // Runs after the replacement so that a section which has just lost its last bar is dropped
    // too: with 2 replaced by 1, section 2 goes and a used section 3 becomes 2. It does not depend
    // on a replacement having been made.
    if (answer->deleteUnused) CompactSections(c);
  }
  c.window.EnableMainButtons(true, true);
}

}  // namespace tarvo
