// Elements switched off per load scheme: the marks the picks change and the
// records of .ZMB and .ZME they leave, the current scheme's first.

#include "vavez/geometry/variable_structure.h"

#include <gtest/gtest.h>

#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

using Records = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Drives the switching commands through scripted picks and compares whole record lists, so the
// order of the records is checked too. A record is a pair of element and scheme.
class VariableStructure : public GeometryJob {
 protected:
  // A row of eight bars; .ZMB holds `records`; scheme 2 is current.
  void loadBars(const Records& records) {
    std::vector<Vec3> nodes;
    std::vector<std::pair<int, int>> bars;
    for (int i = 0; i <= 8; ++i) nodes.push_back({static_cast<double>(i), 0, 0});
    for (int i = 1; i <= 8; ++i) bars.emplace_back(i, i + 1);
    load(ModelKind::PlaneFrame, nodes, bars);
    write("ZMB", records);
    state->data.CurrentScheme = 2;
  }
  void write(const char* extension, const Records& records) {
    // An empty list writes no file at all, which lets a test start from a job without one.
    if (records.empty()) return;
    std::vector<TSwitchedBarRec> out;
    for (auto [e, s] : records) out.push_back({e, s});
    ASSERT_TRUE(job().typed<TSwitchedBarRec>(extension).rewrite(out));
  }
  std::optional<Records> fileOf(const char* extension) {
    // A missing file gives nullopt and an empty one gives an empty list; the tests rely on telling
    // these apart.
    if (!job().exists(extension)) return std::nullopt;
    auto records = job().readAll<TSwitchedBarRec>(extension);
    EXPECT_TRUE(records.isOk());
    Records out;
    for (const TSwitchedBarRec& r : *records) out.emplace_back(r.bar, r.scheme);
    return out;
  }
  void pickOn(std::vector<std::int32_t> items) {
    state->selectionServices.ApplySelectionTool = [this, items] { state->pick.PickedItems = items; };
  }
  VariableStructureCommands commands() { return {*state, window, pickWindow, ui}; }
  QuietPickWindow pickWindow;
};

TEST_F(VariableStructure, SwitchingOffAndBackOnRewritesTheCurrentScheme) {
  loadBars({{5, 1}});
  auto c = commands();
  c.StartSwitchOffElements();
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz zbędne elementy");
  pickOn({7, 3});
  c.MarkElementsSwitchedOff();
  EXPECT_EQ(store().BarPickable()[2], 0) << "a switched-off bar is not picked again";
  c.SaveSwitchedOffElements();
  // The picks 7 and 3 come out in ascending order, ahead of the record that scheme 1 already had.
  EXPECT_EQ(fileOf("ZMB"), (Records{{3, 2}, {7, 2}, {5, 1}}));

  c.StartSwitchOffElements();
  EXPECT_EQ(store().BarPickable()[2], 0);
  EXPECT_EQ(store().BarPickable()[3], 1);
  c.StartRestoreElements();
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz potrzebne elementy");
  // Restoring turns the choice round: only the bars that are off, 3 and 7, can be picked.
  EXPECT_EQ(store().BarPickable(), (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0, 1, 0}));
  // No new pick is set, so the hook still gives 7 and 3 and both come back on. Only the record of
  // scheme 1 is left.
  c.MarkElementsSwitchedOn();
  c.SaveSwitchedOffElements();
  EXPECT_EQ(fileOf("ZMB"), (Records{{5, 1}}));
}

TEST_F(VariableStructure, AllBackOnLeavesAnEmptyFile) {
  loadBars({{4, 2}});
  // One mark per bar, counted from 0, so the fourth entry is bar 4. It is set by hand to match the
  // record just written for scheme 2.
  state->data.BarSwitchedOffInScheme = {0, 0, 0, 1, 0, 0, 0, 0};
  auto c = commands();
  c.StartRestoreElements();
  pickOn({4});
  c.MarkElementsSwitchedOn();
  c.SaveSwitchedOffElements();
  EXPECT_EQ(fileOf("ZMB"), Records{}) << "rewritten, and kept though empty";
}

TEST_F(VariableStructure, ABarMadeAfterTheSchemeWasChosenCanBeSwitchedOff) {
  loadBars({});
  // Eight marks for what will soon be nine bars. Starting the command has to cover the new bar
  // while keeping the mark of bar 1.
  state->data.BarSwitchedOffInScheme = {1, 0, 0, 0, 0, 0, 0, 0};
  // A ninth bar drawn since the marks were read.
  EditJournal journal;
  const std::int32_t extra = StoreBar(store(), journal, store().header.barCount + 1, 1, 9, {});
  ASSERT_EQ(extra, 9);
  auto c = commands();
  c.StartSwitchOffElements();
  EXPECT_EQ(store().BarPickable().size(), 9u);
  pickOn({9});
  c.MarkElementsSwitchedOff();
  c.SaveSwitchedOffElements();
  EXPECT_EQ(fileOf("ZMB"), (Records{{1, 2}, {9, 2}}));
}

TEST_F(VariableStructure, WholeSchemeAndWholeJob) {
  loadBars({{3, 2}, {5, 1}});
  write("ZMC", {{3, 2}});
  write("ZME", {{1, 1}});
  state->data.BarSwitchedOffInScheme = {0, 0, 1, 0, 0, 0, 0, 0};
  auto c = commands();
  // The argument is the answer to the question: false for "Nie". A new object also clears the
  // earlier messages, so index 0 is the question of the next call.
  ui = ScriptedUserInterface{false};
  c.RestoreElementsInScheme();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Przywrócić stałą strukture modelu?");
  EXPECT_EQ(ui.messages()[0].secondLine, "Tylko w tym schemacie");
  EXPECT_EQ(fileOf("ZMB"), (Records{{3, 2}, {5, 1}})) << "\"Nie\" keeps everything";
  ui = ScriptedUserInterface{true};
  c.RestoreElementsInScheme();
  // Only the record of the current scheme 2 goes; bar 5 stays off in scheme 1.
  EXPECT_EQ(fileOf("ZMB"), (Records{{5, 1}}));
  EXPECT_TRUE(state->data.BarSwitchedOffInScheme.empty());

  ui = ScriptedUserInterface{true};
  c.ClearVariableStructure();
  EXPECT_EQ(ui.messages()[0].text, "Usunąć zmienną strukturę modelu?");
  // Clearing the whole job removes the files themselves, unlike a restore, which leaves a file
  // behind even when it is empty.
  for (const char* extension : {"ZMB", "ZMC", "ZME"}) EXPECT_FALSE(job().exists(extension)) << extension;
}

TEST_F(VariableStructure, PlaneElementsGoToTheirOwnFile) {
  load(ModelKind::Plate, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {});
  // The count is set directly because load() was given no elements; it tells the commands how many
  // can be picked.
  store().header.planeElementCount = 4;
  state->data.CurrentScheme = 1;
  write("ZME", {{2, 3}});
  auto c = commands();
  c.StartSwitchOffElements();
  pickOn({4, 1});
  c.MarkElementsSwitchedOff();
  c.SaveSwitchedOffElements();
  // The current scheme is 1 here, so its elements 1 and 4 come first and the record of scheme 3
  // follows.
  EXPECT_EQ(fileOf("ZME"), (Records{{1, 1}, {4, 1}, {2, 3}}));
  EXPECT_FALSE(job().exists("ZMB"));
}

}  // namespace
}  // namespace tarvo::test
