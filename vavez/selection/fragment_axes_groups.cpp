#include "vavez/selection/fragment_axes_groups.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"
#include "vavez/selection/element_groups.h"
#include "vavez/selection/fragment_steps.h"
#include "vavez/selection/fragments.h"

namespace tarvo {

namespace {

std::vector<TAxisLevelRec> readAxes(const EditorState& state, UserInterface& ui) {
  const auto osi = state.store.job.typed(files::kOSI);
  if (!osi.exists()) return {};
  auto axes = osi.readAll();
  if (!axes) {
    showError(ui, axes.message());
    return {};
  }
  return *axes;
}

// The pick tolerance is stored as f32; the test uses that value as it is.
double pickTolerance(const EditorState& state) { return static_cast<double>(state.store.header.pickTolerance); }

std::vector<std::uint8_t> axisNodeMarks(const EditorState& state, const std::vector<bool>& checks,
                                        const std::vector<TAxisLevelRec>& axes) {
  const auto& nodes = state.store.NodeTable();
  std::vector<std::uint8_t> marks(nodes.size(), 0);
  const double t = pickTolerance(state);
  for (std::size_t i = 0; i < checks.size() && i < axes.size(); ++i) {
    if (!checks[i]) continue;
    for (std::size_t n = 0; n < nodes.size(); ++n)
      if (inAxisLevel(axes[i], nodes[n], t, SlabBounds::Strict)) marks[n] = 1;
  }
  return marks;
}

std::vector<std::uint8_t> groupNodeMarks(const EditorState& state, const FragmentChoice& choice) {
  const ModelStore& store = state.store;
  std::vector<std::uint8_t> marks(store.NodeTable().size(), 0);
  std::vector<bool> chosen(256, false);
  for (std::size_t i = 0; i < choice.items.size() && i < choice.checks.size(); ++i)
    if (const int g = groupNumberOfItem(choice.items[i]); choice.checks[i] && g >= 0 && g <= 255)
      chosen[static_cast<std::size_t>(g)] = true;
  for (const TBarRec& bar : store.BarTable()) {
    if (bar.firstNode <= 0 || !chosen[bar.group]) continue;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= marks.size()) marks[static_cast<std::size_t>(n) - 1] = 1;
  }
  return marks;
}

bool endsMarked(const TBarRec& bar, const std::vector<std::uint8_t>& flags) {
  auto marked = [&flags](std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) <= flags.size() && flags[static_cast<std::size_t>(n) - 1] != 0;
  };
  return marked(bar.firstNode) && marked(bar.secondNode);
}

// The fragments' common removal: the bars with both ends marked leave the
// view, and a node stays shown only as an end of a bar still shown.
void removeMarkedFromView(ModelStore& store, const std::vector<std::uint8_t>& marks) {
  if (!isBarModel(store.header.kind())) return;
  const auto& bars = store.BarTable();
  std::vector<std::uint8_t> barVisible(bars.size(), 0);
  std::vector<std::uint8_t> nodeVisible(store.NodeTable().size(), 0);
  for (std::size_t b = 0; b < bars.size(); ++b)
    barVisible[b] = bars[b].firstNode > 0 && endsMarked(bars[b], store.NodeVisible()) && !endsMarked(bars[b], marks);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (!barVisible[b]) continue;
    for (std::int32_t n : {bars[b].firstNode, bars[b].secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= nodeVisible.size()) nodeVisible[static_cast<std::size_t>(n) - 1] = 1;
  }
  store.setElementFlags({nodeVisible, barVisible, store.NodePickable(), store.BarPickable()});
}

std::vector<std::uint8_t> asBytes(const std::vector<bool>& checks) { return {checks.begin(), checks.end()}; }

void endPreviews(EditorState& state) {
  state.data.AxesLevelsPreview = false;
  state.pick.PickedItems.clear();
  state.data.ChosenGroups.clear();
}

void fragmentBy(FragmentContext& c, FragmentChoiceMode mode) {
  EditorState& state = c.s;
  SelectionWindow& window = c.window;
  state.data.FragmentKind = mode == FragmentChoiceMode::AxesLevels ? 4 : 5;
  window.EnableMainButtons(false, false);
  const std::vector<TAxisLevelRec> axes =
      mode == FragmentChoiceMode::AxesLevels ? readAxes(state, c.ui) : std::vector<TAxisLevelRec>{};
  FragmentChoice choice = makeFragmentChoice(state, window, c.ui, mode, axes);
  if (window.chooseFragmentItems(choice)) {
    applyFragmentChoice(c, choice, axes);
    fragment::markFragment(c);
    fragment::zoomReset(c);
    fragment::refit(c);
  } else {
    // A preview left on after the dialog would mark a choice nobody made.
    endPreviews(state);
  }
  window.redraw();
  window.EnableMainButtons(true, true);
}

}  // namespace

FragmentChoice makeFragmentChoice(EditorState& state, SelectionWindow& window, UserInterface& ui,
                                  FragmentChoiceMode mode, const std::vector<TAxisLevelRec>& axes) {
  FragmentChoice choice;
  choice.mode = mode;
  const std::vector<std::uint8_t>* saved = nullptr;
  if (mode == FragmentChoiceMode::AxesLevels) {
    for (const TAxisLevelRec& axis : axes) choice.items.push_back(axisLevelItemText(axis, NumberFormat{}));
    saved = &state.fragmentChecks.AxisFragmentChecks;
  } else {
    const auto grp = state.store.job.typed(files::kGRP);
    if (grp.exists()) {
      auto groups = grp.readAll();
      if (!groups) showError(ui, groups.message());
      else {
        const auto& bars = state.store.BarTable();
        if (std::any_of(bars.begin(), bars.end(), [](const TBarRec& b) { return b.firstNode > 0 && b.group == 0; }))
          choice.items.push_back(kLooseItem);
        for (std::size_t k = 0; k < groups->size(); ++k)
          choice.items.push_back(std::to_string(k + 1) + "." + (*groups)[k].name);
      }
    }
    saved = &state.fragmentChecks.GroupFragmentChecks;
  }
  for (std::size_t i = 0; i < choice.items.size(); ++i) choice.checks.push_back(i < saved->size() && (*saved)[i] != 0);
  choice.keep = state.fragment.ZostawFrag;
  const std::vector<std::string> items = choice.items;
  choice.preview = [&state, &window, mode, items, axes](const std::vector<bool>& checks) {
    FragmentChoice clicked;
    clicked.mode = mode;
    clicked.items = items;
    clicked.checks = checks;
    previewFragmentChoice(state, window, clicked, axes);
  };
  if (mode == FragmentChoiceMode::Groups)
    choice.renamed = [&state, &ui, items](std::size_t item, const std::string& text) {
      if (item >= items.size()) return;
      const std::string number = items[item].substr(0, items[item].find('.'));
      if (Status s = renameGroupOfItem(state, number + "." + text); !s) showError(ui, s.message());
    };
  return choice;
}

void previewFragmentChoice(EditorState& state, SelectionWindow& window, const FragmentChoice& choice,
                           const std::vector<TAxisLevelRec>& axes) {
  if (choice.mode == FragmentChoiceMode::AxesLevels) {
    if (!state.store.job.exists("OSI")) return;
    const std::vector<std::uint8_t> marks = axisNodeMarks(state, choice.checks, axes);
    state.pick.PickedItems.assign(marks.begin(), marks.end());
    state.data.AxesLevelsPreview = true;
  } else {
    if (!state.store.job.exists("GRP")) return;
    state.data.ChosenGroups.clear();
    for (std::size_t i = 0; i < choice.items.size() && i < choice.checks.size(); ++i)
      if (choice.checks[i])
        state.data.ChosenGroups.push_back(static_cast<std::uint8_t>(std::clamp(groupNumberOfItem(choice.items[i]), 0, 255)));
  }
  window.redraw();
}

void applyFragmentChoice(FragmentContext& c, const FragmentChoice& choice, const std::vector<TAxisLevelRec>& axes) {
  EditorState& state = c.s;
  fragment::pushView(c);
  endPreviews(state);
  std::vector<std::uint8_t> marks;
  if (choice.mode == FragmentChoiceMode::AxesLevels) {
    state.fragmentChecks.AxisFragmentChecks = asBytes(choice.checks);
    marks = axisNodeMarks(state, choice.checks, axes);
  } else {
    state.fragmentChecks.GroupFragmentChecks = asBytes(choice.checks);
    marks = groupNodeMarks(state, choice);
  }
  ModelStore& store = state.store;
  if (choice.keep) {
    for (std::size_t n = 0; n < marks.size(); ++n) store.setNodeVisible(static_cast<std::int32_t>(n + 1), marks[n] != 0);
  } else {
    removeMarkedFromView(store, marks);
  }
  state.fragment.ZostawFrag = choice.keep;
  c.window.setMenuItemChecked("ZostawFrag", choice.keep);
  c.window.setMenuItemChecked("UsunFrag", !choice.keep);
}

Status renameGroupOfItem(EditorState& state, const std::string& itemText) {
  const int group = groupNumberOfItem(itemText);
  if (group <= 0) return Status::ok();
  const auto grp = state.store.job.typed(files::kGRP);
  auto groups = grp.readAll();
  if (!groups) return groups.status();
  if (static_cast<std::size_t>(group) > groups->size())
    return Status::damaged("Plik " + state.store.job.path("GRP").string() + ": brak rekordu " + std::to_string(group));
  (*groups)[static_cast<std::size_t>(group) - 1].name =
      cutToCharacters(nameOfItem(itemText), TElementGroupRec::kNameLimit);
  return grp.rewrite(*groups);
}

void FragmentByAxesLevels(FragmentContext& c) { fragmentBy(c, FragmentChoiceMode::AxesLevels); }

void FragmentByGroups(FragmentContext& c) { fragmentBy(c, FragmentChoiceMode::Groups); }

}  // namespace tarvo
