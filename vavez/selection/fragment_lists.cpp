// The fragments chosen in a dialog: a box of coordinates, materials and
// sections, with the section browser that steps through the sections one by
// one. The dialogs are the window's; these routines fill their requests and
// apply what comes back.

#include <algorithm>

#include "common/core/number_text.h"
#include "jobfiles/bound_files.h"
#include "vavez/selection/fragment_steps.h"
#include "vavez/selection/fragments.h"

namespace tarvo {

using namespace fragment;

namespace {

std::int32_t checkedCount(const Flags& checks) {
  return static_cast<std::int32_t>(std::count_if(checks.begin(), checks.end(), [](std::uint8_t f) { return f != 0; }));
}

std::int32_t lastChecked(const Flags& checks) {
  for (std::size_t i = checks.size(); i > 0; --i)
    if (checks[i - 1]) return static_cast<std::int32_t>(i);
  return 0;
}

template <typename Rec>
Result<std::vector<std::string>> itemTexts(const JobFiles& job, const JobFile<Rec>& file, std::int32_t count) {
  auto records = job.readFirstRequired(file, count);
  if (!records) return records.status();
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < records->size(); ++i) texts.push_back(std::to_string(i + 1) + "." + (*records)[i].name);
  return texts;
}

void applyChosenBars(FragmentContext& c, FragmentListKind kind, const Flags& checks);

// One dialog for materials and sections. The kind is set before the dialog
// opens, so a cancelled dialog leaves it set.
void fragmentByList(FragmentContext& c, FragmentListKind kind) {
  EditorState& s = c.s;
  const ModelStore& st = s.store;
  const bool sections = kind == FragmentListKind::Sections;
  s.data.FragmentKind = sections ? 8 : 7;
  c.window.EnableMainButtons(false, false);
  auto texts = sections ? itemTexts(st.job, files::kPRZ, st.header.sectionCount)
                        : itemTexts(st.job, files::kMAT, st.header.materialCount);
  if (!texts) {
    showError(c.ui, texts.message());
    c.window.EnableMainButtons(true, true);
    return;
  }
  const Flags& last = sections ? s.fragment.SectionFragmentChecks : s.fragment.MaterialFragmentChecks;
  FragmentListChoice choice;
  choice.kind = kind;
  choice.items = std::move(*texts);
  choice.checks.assign(choice.items.size(), 0);
  if (last.empty()) {
    if (sections && !choice.checks.empty()) choice.checks[0] = 1;
    if (!sections) std::fill(choice.checks.begin(), choice.checks.end(), 1);
  } else {
    std::copy_n(last.begin(), std::min(last.size(), choice.checks.size()), choice.checks.begin());
  }
  choice.keep = s.fragment.ZostawFrag;
  if (c.window.chooseFragmentItems(choice)) {
    s.fragment.ZostawFrag = choice.keep;
    applyChosenBars(c, kind, choice.checks);
  }
  c.window.EnableMainButtons(true, true);
}

void applyChosenBars(FragmentContext& c, FragmentListKind kind, const Flags& checks) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  const bool sections = kind == FragmentListKind::Sections;
  pushView(c);
  (sections ? s.fragment.SectionFragmentChecks : s.fragment.MaterialFragmentChecks) = checks;
  const auto& barTable = st.BarTable();
  Flags bars(barTable.size(), 0);
  for (std::size_t i = 0; i < barTable.size(); ++i) {
    // Only the first material or section of a bar decides.
    const std::int32_t item = sections ? barTable[i].section : barTable[i].material;
    bars[i] = barTable[i].isActive() && isSet(checks, item);
  }
  if (!s.fragment.ZostawFrag)
    for (std::uint8_t& b : bars) b = !b;
  Flags nodes = nodesFromBars(st, bars);
  if (sections) {
    Flags pickable(barTable.size(), 0);
    for (std::size_t i = 0; i < barTable.size(); ++i) pickable[i] = barTable[i].isActive() && bars[i];
    st.setElementFlags({std::move(nodes), std::move(bars), st.NodePickable(), std::move(pickable)});
  } else {
    setShown(st, std::move(nodes), std::move(bars));
  }
  s.data.FragmentKind = sections ? 8 : 7;
  markFragment(c);
  zoomReset(c);
  refit(c);
  if (sections && s.fragment.ZostawFrag) {
    s.fragment.FragmentSection = lastChecked(checks);
    if (checkedCount(checks) == 1) {
      ShowSectionBars(c);
      return;
    }
  }
  if (sections) {
    s.data.SectionBrowsing = false;
    c.window.setSectionBrowser(false, {});
  }
  c.window.redraw();
  const auto& shown = st.BarVisible();
  if (std::none_of(shown.begin(), shown.end(), [](std::uint8_t f) { return f != 0; }))
    showInformation(c.ui, sections ? "Przekroje nie używane" : "Materiały nie używane");
}

}  // namespace

std::array<bool, 3> coordinateRowsFor(const TJobHeaderRec& header) {
  const ModelKind kind = header.kind();
  if (kind == ModelKind::StraightBeam) return {true, false, false};
  // Plane trusses and frames lie in XZ unless an old job keeps them in XY.
  if (isPlaneBarModel(kind))
    return header.planeInXZ == 1 ? std::array<bool, 3>{true, false, true} : std::array<bool, 3>{true, true, false};
  if (liesInXY(kind)) return {true, true, false};
  return {true, true, true};
}

void FragmentByCoordinates(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  c.window.EnableMainButtons(false, false);
  const ModelExtents& e = s.view.extents;
  CoordinateBoxChoice choice;
  choice.minimum = {e.xmin, e.ymin, e.zmin};
  choice.maximum = {e.xmax, e.ymax, e.zmax};
  choice.rowShown = coordinateRowsFor(st.header);
  choice.radialFirstRow = st.header.kind() == ModelKind::Axisymmetric;
  choice.keep = s.fragment.ZostawFrag;
  if (c.window.chooseCoordinateBox(choice)) {
    s.fragment.ZostawFrag = choice.keep;
    pushView(c);
    s.data.FragmentKind = 3;
    markFragment(c);
    std::array<double, 3> low{}, high{};
    for (int a = 0; a < 3; ++a) {
      const double d = ParseReal(choice.toleranceText[a]);
      low[a] = ParseReal(choice.minimumText[a]) - d;
      high[a] = ParseReal(choice.maximumText[a]) + d;
    }
    Flags nodes = st.NodeVisible();
    Flags marks(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const TNodeRec& n = st.NodeTable()[i];
      const std::array<double, 3> p{n.x, n.y, n.z};
      bool inside = true;
      for (int a = 0; a < 3; ++a) inside = inside && low[a] <= p[a] && p[a] <= high[a];
      if (!inside) nodes[i] = 0;
      marks[i] = inside;
    }
    if (s.fragment.ZostawFrag)
      setShown(st, std::move(nodes), st.BarVisible());
    else
      RemoveMarkedFromView(c, marks);
    zoomReset(c);
    refit(c);
    c.window.showPrompt({});
    c.window.redraw();
  }
  c.window.EnableMainButtons(true, true);
}

void FragmentByMaterials(FragmentContext& c) { fragmentByList(c, FragmentListKind::Materials); }

void FragmentBySections(FragmentContext& c) { fragmentByList(c, FragmentListKind::Sections); }

void StepFragmentSection(FragmentContext& c, SectionStep step) {
  EditorState& s = c.s;
  const std::int32_t count = s.store.header.sectionCount;
  if (count < 1) return;
  s.pick.PickedItems.clear();
  std::int32_t& n = s.fragment.FragmentSection;
  n += step == SectionStep::Next ? 1 : -1;
  if (n > count) n = 1;
  if (n < 1) n = count;
  s.fragment.SectionFragmentChecks.assign(static_cast<std::size_t>(count), 0);
  s.fragment.SectionFragmentChecks[n - 1] = 1;
  ShowSectionBars(c);
}

void ShowSectionBars(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  const Flags& checks = s.fragment.SectionFragmentChecks;
  const auto& barTable = st.BarTable();
  Flags bars(barTable.size(), 0);
  for (std::size_t i = 0; i < barTable.size(); ++i)
    bars[i] = barTable[i].isActive() && isSet(checks, barTable[i].section);
  Flags nodes = nodesFromBars(st, bars);
  Flags pickable = bars;
  st.setElementFlags({std::move(nodes), std::move(bars), st.NodePickable(), std::move(pickable)});
  s.data.FragmentKind = 8;
  const std::int32_t k = checkedCount(checks);
  s.fragment.FragmentSection = lastChecked(checks);
  s.data.SectionBrowsing = k == 1;
  std::string label;
  if (k == 1) {
    const std::int32_t n = s.fragment.FragmentSection;
    auto record = st.job.typed(files::kPRZ).read(static_cast<std::size_t>(n - 1));
    if (record)
      label = std::to_string(n) + "." + record->name;
    else
      showError(c.ui, record.message());
    s.data.ShownSection = n;
    c.window.setMenuItemChecked("PokazPrz", true);
    s.pick.WorkingNodes.clear();
    for (std::size_t i = 0; i < barTable.size(); ++i)
      if (barTable[i].section == n) s.pick.WorkingNodes.push_back(static_cast<std::int32_t>(i + 1));
  }
  c.window.setSectionBrowser(k == 1, label);
  markFragment(c);
  zoomReset(c);
  refit(c);
  c.window.redraw();
}

}  // namespace tarvo
