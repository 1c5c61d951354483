#pragma once
// A small job on disk loaded into a fresh editor state, with a window and a
// pick window that record what the fragment routines ask of them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/temp_folder.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/selection/fragments.h"

namespace tarvo::test {

struct RecordingFragmentWindow : SelectionWindow {
  std::map<std::string, bool, std::less<>> visible, checked;
  std::map<std::string, std::string, std::less<>> captions;
  std::map<int, std::string> panels;
  std::vector<ScreenPoint> menusOpened;
  ScreenPoint cursor{40, 50};
  bool fragmentMarked = false;
  bool browserShown = false;
  std::string browserLabel;
  std::function<bool(CoordinateBoxChoice&)> coordinateDialog;
  std::function<bool(FragmentListChoice&)> listDialog;
  std::vector<FragmentListChoice> listsShown;

  ScreenPoint cursorScreenPosition() const override { return cursor; }
  void openFragmentMenu(ScreenPoint at) override { menusOpened.push_back(at); }
  void setMenuItemVisible(std::string_view n, bool v) override { visible[std::string(n)] = v; }
  void setMenuItemCaption(std::string_view n, std::string_view t) override { captions[std::string(n)] = t; }
  void setMenuItemChecked(std::string_view n, bool v) override { checked[std::string(n)] = v; }
  void setFragmentButtonMarked(bool m) override { fragmentMarked = m; }
  void setStatusPanel(int p, std::string_view t) override { panels[p] = t; }
  void setSectionBrowser(bool v, std::string_view label) override {
    browserShown = v;
    browserLabel = label;
  }
  bool chooseCoordinateBox(CoordinateBoxChoice& c) override { return coordinateDialog && coordinateDialog(c); }
  bool chooseFragmentItems(FragmentListChoice& c) override {
    listsShown.push_back(c);
    return listDialog && listDialog(c);
  }
};

// Loads the job the builder wrote: header, nodes and bars, every active bar
// shown, the view fitted to an 800 x 600 area.
class FragmentTest : public ::testing::Test {
 protected:
  FragmentTest() : s(JobFiles(temp.path(), "RAMA")) {}

  void load(JobBuilder& b) {
    ASSERT_TRUE(b.write().isOk());
    auto header = readJobHeader(s.store.job.path("OGL"));
    ASSERT_TRUE(header.isOk()) << header.message();
    s.store.header = *header;
    auto nodes = s.store.job.readAll(files::kWEZ);
    auto bars = s.store.job.readAll(files::kBEL);
    ASSERT_TRUE(nodes.isOk() && bars.isOk());
    s.store.replaceGeometry(*nodes, *bars);
    s.view.area = {0, 0, 800, 600};
    ComputeModelExtents(s.view, tables(), s.store.header);
    ProjectModel(s.view, tables(), s.store.header, {}, {});
    (void)CentreView(s.view, tables(), viewMatrixOf(s.store.header), {}, {}, ui, 400, 300, s.view.ViewCentre.u,
                     s.view.ViewCentre.v);
  }
  ViewTables tables() const {
    return {s.store.NodeTable(), s.store.BarTable(), s.store.NodeVisible(), s.store.BarVisible()};
  }
  // The numbers of the shown nodes, and of the bars drawn (shown with both
  // ends shown).
  std::set<int> shownNodes() const {
    std::set<int> out;
    for (std::size_t i = 0; i < s.store.NodeVisible().size(); ++i)
      if (s.store.NodeVisible()[i]) out.insert(static_cast<int>(i + 1));
    return out;
  }
  std::set<int> drawnBars() const {
    std::set<int> out;
    const auto& bars = s.store.BarTable();
    const auto& nodes = s.store.NodeVisible();
    for (std::size_t i = 0; i < bars.size(); ++i)
      if (s.store.BarVisible()[i] && bars[i].isActive() && nodes[bars[i].firstNode - 1] && nodes[bars[i].secondNode - 1])
        out.insert(static_cast<int>(i + 1));
    return out;
  }
  void pickNodes(std::initializer_list<int> numbers) {
    s.view.PickPoints.clear();
    for (int n : numbers) {
      const TNodeRec& node = s.store.node(n);
      s.view.PickPoints.push_back({n, {}, {node.x, node.y, node.z}});
    }
  }

  TempFolder temp;
  EditorState s;
  RecordingFragmentWindow window;
  QuietPickWindow pick;
  ScriptedUserInterface ui;
  FragmentContext c{s, window, pick, ui};
};

}  // namespace tarvo::test
