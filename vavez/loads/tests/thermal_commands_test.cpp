// The temperature, shrinkage and tensioning commands without windows:
// fields put on picked nodes and bars, the kind files they leave, the
// deletions, and the solver computing bars under what was written.

#include "vavez/loads/thermal_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/tests/recording_thermal_window.h"
#include "tests/support/editor_solved_job.h"

namespace tarvo {
namespace {

using test::records;

// Each test takes the same path: load writes a job to a temporary folder and reads it into an
// EditorState, open selects a scheme, an answer is queued in window, a Start command consumes it,
// step hands over the picked items, and end saves the scheme. Results are then read from
// state->scheme while editing, or from the kind files after end.
class ThermalCommands : public ::testing::Test {
 protected:
  // A job of `kind` with the nodes, bars and schemes `build` adds, steel
  // and one section; without schemes of its own, S1 and S2.
  void load(ModelKind kind, const std::function<void(JobBuilder&)>& build, bool ownSchemes = false) {
    JobBuilder b(folder.path(), "JOB", kind);
    b.header().planeInXZ = 1;
    b.material();
    b.section("IPE", 50, 3000);
    build(b);
    // Tests whose build attaches loads add their own schemes there and pass ownSchemes; adding S1
    // and S2 again here would give the job four schemes.
    if (!ownSchemes) {
      b.scheme("S1");
      b.scheme("S2");
    }
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    // The window holds the address of raw, not of the editor, so this line leads it to the new
    // EditorState. A test may call load more than once, and without the update the window would
    // still point at the editor destroyed by the line before.
    raw = state.get();
    state->store.header = test::headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    // The pick result comes from the test instead of from a search of the screen. The lambda reads
    // picked when it is called, so step has to fill it before running the command.
    state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = picked; };
    everyNodeOnScreen();
  }
  // Every node and bar is shown, and the drawing stands so that all are on the screen.
  void everyNodeOnScreen() {
    ModelStore& store = state->store;
    // The pickable flags go back in as they were, so a restriction set by a command survives. The
    // two shown vectors take their length from the tables, which is why this has to run again
    // after a node is appended.
    store.setElementFlags({std::vector<std::uint8_t>(store.NodeTable().size(), 1),
                           std::vector<std::uint8_t>(store.BarTable().size(), 1), store.NodePickable(),
                           store.BarPickable()});
    state->view.area = {0, 0, 100, 100};
    // The points all fall on (50, 50), inside the drawing area of 0 to 100, so no node is left out
    // for being off the screen.
    state->view.NodeScreenPoints.assign(state->store.NodeTable().size(), ScreenPoint{50, 50});
  }
  // Four nodes along X, 0, 2, 6 and 12 m, joined by three bars (midpoints
  // 1, 4 and 9 m: 3 and 5 m apart).
  void beam(ModelKind kind = ModelKind::PlaneFrame) {
    load(kind, [](JobBuilder& b) {
      for (double x : {0.0, 2.0, 6.0, 12.0}) b.node(x, 0, 0);
      for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    });
  }
  // One recording window plays three window roles. The context refers to the current editor, so
  // take a new one after each load.
  ThermalContext context() { return {*state, window, window, window, templates, ui}; }
  void open(int scheme) {
    SchemeContext c{*state, window, ui};
    SelectScheme(c, scheme, false);
  }
  // Editing has to end before the kind files are compared, since fields and picks change the open
  // scheme's lists in memory first. The function returns void because ASSERT_TRUE needs that; a
  // failure leaves this helper, not the calling test.
  void end() {
    SchemeContext c{*state, window, ui};
    ASSERT_TRUE(EndLoadEditing(c));
  }
  // One pick step: the items found and the points clicked (nodes).
  void step(void (*assign)(ThermalContext&), std::vector<std::int32_t> items, std::vector<std::int32_t> points = {}) {
    picked = std::move(items);
    // Points of an earlier step are dropped, so a reference or segment is measured from the nodes
    // given to this step alone.
    state->view.PickPoints.clear();
    for (std::int32_t n : points) state->view.PickPoints.push_back({n, {}, {}});
    auto c = context();
    assign(c);
  }
  // Queues the answer for the next Start command that asks for a field, so it must be called
  // before that command. H stays empty unless the reference mode needs its distance.
  void field(FieldMode mode, double start, double end, std::optional<double> H = std::nullopt) {
    window.fieldAnswers.push_back(ValueFieldAnswer{start, end, mode, H});
  }
  const JobFiles& job() const { return state->store.job; }
  // The size is dereferenced unchecked, so ask only for a file already known to exist.
  std::uint64_t fileSize(const char* ext) { return *posixFileSystem().fileSize(job().path(ext)); }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  test::RecordingThermalWindow window{&raw};
  LoadTemplates templates;
  std::vector<std::int32_t> picked;
};

TEST_F(ThermalCommands, ConstantTemperatureReplacesAndAppendsAndIsSavedPerModelKind) {
  for (ModelKind kind : {ModelKind::PlaneFrame, ModelKind::Solid}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A solid keeps two temperatures per node in TEO, a plane frame one in TEW; the two branches
    // below follow this split.
    const bool pairs = kind == ModelKind::Solid;
    load(kind, [pairs](JobBuilder& b) {
      for (int i = 0; i < 3; ++i) b.node(i, 0, 0);
      b.scheme("S1");
      b.scheme("S2");
      // Node 2 gets an entry of 5 °C beforehand. Since it is also among the picked nodes, the test
      // sees both a replacement (node 2) and additions (nodes 1 and 3).
      if (pairs) b.load(kNodeTemperaturePairFile, 1, TNodeTemperaturePairRec{2, 1, 5, 5});
      else b.load(kNodeTemperatureFile, 1, TNodeTemperatureRec{2, 1, 5});
    }, true);
    open(1);
    field(FieldMode::Constant, 20, 0);
    auto c = context();
    StartNodeTemperatures(c);
    ASSERT_EQ(window.fieldRequests.back().use, ValueFieldUse::NodeTemperatures);
    EXPECT_TRUE(state->flags.NodeTemperaturesPending);
    EXPECT_EQ(state->display.tool, SelectionTool::Window);
    EXPECT_EQ(state->pick.CurrentPrompt, "Stałe pole temperatur (20°C)");
    EXPECT_EQ(window.restartCaption, "Nowa temperatura..");
    step(AssignTemperatureField, {1, 2, 3});
    // A scheme that already has a name keeps it; the tensioning test clears the name to see one
    // given.
    EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "S1");
    end();
    if (pairs) {
      const auto teo = records<TNodeTemperaturePairRec>(job(), "TEO");
      ASSERT_EQ(teo.size(), 3u);
      // Two integers and two floats make 16 bytes, so three records fill 48 bytes and the file has
      // room for nothing else.
      EXPECT_EQ(fileSize("TEO"), 3u * 16);
      // The entry that held 5 °C is rewritten in place; the others follow.
      EXPECT_EQ((std::vector<int>{teo[0].node, teo[1].node, teo[2].node}), (std::vector<int>{2, 1, 3}));
      for (const auto& r : teo) EXPECT_EQ(std::make_pair(r.temperature1, r.temperature2), std::make_pair(20.f, 20.f));
      // Both passes use the same folder and job name, so in the second one this also shows that
      // the TEW file of the first is gone.
      EXPECT_FALSE(job().exists("TEW"));
    } else {
      const auto tew = records<TNodeTemperatureRec>(job(), "TEW");
      ASSERT_EQ(tew.size(), 3u);
      EXPECT_EQ(fileSize("TEW"), 3u * 12);
      // Node 2 stays first because its old entry was overwritten in place; sorting or deleting and
      // appending would give another order.
      EXPECT_EQ((std::vector<int>{tew[0].node, tew[1].node, tew[2].node}), (std::vector<int>{2, 1, 3}));
      for (const auto& r : tew) EXPECT_EQ(r.temperature, 20.f);
      EXPECT_FALSE(job().exists("TEO"));
    }
    EXPECT_TRUE(records<TLoadSchemeRec>(job(), "WAR")[0].hasLoadKind(LoadKind::NodeTemperatures));
  }
}

TEST_F(ThermalCommands, NodeFieldAlongASegmentAnArcAndFromAReferenceLine) {
  load(ModelKind::PlaneFrame, [](JobBuilder& b) {
    b.node(0, 0, 0);     // 1
    b.node(10, 0, 0);    // 2
    b.node(5, 5, 0);     // 3, off the segment
    b.node(0, 0, 5);     // 4
    b.node(3, 0, 2.5);   // 5
    b.node(3, 0, -2.5);  // 6
  });
  open(1);
  auto c = context();
  // A node without an entry gives NaN, which fails any EXPECT_NEAR, so a missing value cannot pass
  // for 0.
  const auto temperature = [&](std::int32_t node) {
    for (const auto& r : state->scheme.SchemeNodeTemperatures)
      if (r.node == node) return static_cast<double>(r.temperature);
    return std::nan("");
  };

  field(FieldMode::Segment, 0, 10);
  StartNodeTemperatures(c);
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  EXPECT_EQ(state->pick.CurrentPrompt, "Zmienne pole temperatur (0/10°C)");
  EXPECT_TRUE(window.shown("OdchylkaWybor") && window.shown("ZakonczWybor"));
  // The field runs from node 1 to node 2, 10 m apart. Node 3 lies √50 = 7.07 m from node 1, so it
  // takes 10 · 7.07 / 10 = 7.07 °C.
  step(AssignTemperatureField, {3}, {1, 2});
  EXPECT_NEAR(temperature(3), std::sqrt(50.0), 1e-5);
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "S1");

  // The reference line of a plane frame: every shown node takes a value.
  field(FieldMode::Reference, 0, 10, 5);
  StartNodeTemperatures(c);
  // Reference mode needs three clicked points, two for the line and one for the direction, and
  // here the arc tool collects them.
  EXPECT_EQ(state->display.tool, SelectionTool::Arc);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz linię odniesienia i kierunek zmian");
  EXPECT_EQ(templates.thermal.H, 5);
  // Nodes 1 and 2 give the line along X, node 4 the direction +Z. With H = 5 m the value is 10 · z
  // / 5: node 5 at z = 2.5 gets 5, node 6 at z = -2.5 gets -5.
  step(AssignTemperatureField, {1, 2, 4}, {1, 2, 4});
  EXPECT_NEAR(temperature(5), 5, 1e-6);
  EXPECT_NEAR(temperature(6), -5, 1e-6);
  EXPECT_NEAR(temperature(4), 10, 1e-6);
  EXPECT_NEAR(temperature(3), 0, 1e-6);  // in the frame's plane at z = 0
  // Node 3 already had 7.07 °C from the segment; its entry is replaced, so six nodes leave six
  // entries and no duplicate.
  EXPECT_EQ(state->scheme.SchemeNodeTemperatures.size(), 6u);

  // Three nodes on one line: the message, and nothing assigned.
  const auto before = state->scheme.SchemeNodeTemperatures.size();
  // Emptied first, so that an entry written despite the message would show.
  state->scheme.SchemeNodeTemperatures.clear();
  // The reference mode of the last start is still in force. Node 1 clicked twice leaves no
  // direction away from the line.
  step(AssignTemperatureField, {1, 2, 3}, {1, 2, 1});
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(ui.messages().back().text, "Trzy węzły na prostej");
  EXPECT_TRUE(state->scheme.SchemeNodeTemperatures.empty());
  EXPECT_GT(before, 0u);
}

TEST_F(ThermalCommands, IncrementsTakeTheGradientModeOnlyWithZadaj) {
  beam();
  open(1);
  auto c = context();
  ASSERT_EQ(state->store.header.temperatureGradient, 0);
  // Left without "Zadaj": no pick, and the header's mode stays.
  window.gradientAnswers.push_back(std::nullopt);
  StartTemperatureIncrements(c);
  EXPECT_FALSE(state->flags.TemperatureIncrementsPending);
  EXPECT_EQ(state->store.header.temperatureGradient, 0);

  ThermalTemplate t;
  t.start1 = 5, t.start2 = 3;
  window.gradientAnswers.push_back(GradientAnswer{t, true});
  StartTemperatureIncrements(c);
  // The accepted answer switches the header to increments per metre at the start command, before a
  // bar is picked; the prompt's °C/m follows from it.
  EXPECT_EQ(state->store.header.temperatureGradient, 1);
  EXPECT_TRUE(state->pick.PickElements);
  EXPECT_EQ(state->pick.CurrentPrompt, "Stały przyrost na wysokości (5/3°C/m)");
  EXPECT_EQ(window.restartCaption, "Nowa termika..");
  step(AssignTemperatureField, {1, 3});
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "S1");
  // Deleted by picking, bar 1 is not written.
  window.gradientAnswers.clear();
  // The last argument chooses bar increments rather than node temperatures, as the pending flag
  // below shows.
  DeleteTemperatures(c, DeleteWhich::Picked, false);
  EXPECT_TRUE(state->flags.DeleteIncrementsPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie przyrostów - Wybierz belki");
  // Only bars that carry an increment can be picked for deletion, so bar 2 is closed.
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{1, 0, 1}));
  step(DeletePickedTemperatures, {1});
  end();
  const auto teb = records<TTemperatureIncrementRec>(job(), "TEB");
  ASSERT_EQ(teb.size(), 1u);
  EXPECT_EQ(teb[0].bar, 3);
  EXPECT_EQ(std::make_pair(teb[0].increment1, teb[0].increment2), std::make_pair(5.f, 3.f));
  // Read back from disk: the mode changed in memory has reached the saved header too.
  EXPECT_EQ(test::headerOf(job()).temperatureGradient, 1);
}

TEST_F(ThermalCommands, ShrinkageConstantArcAndReference) {
  beam();
  open(1);
  // Bar 2 holds 0.01 % already.
  state->scheme.SchemeBeamShrinkage = {{2, 1, 0.01f}};
  auto c = context();
  // As with the temperatures, NaN marks a bar without an entry and fails the comparison.
  const auto strain = [&](std::int32_t bar) {
    for (const auto& r : state->scheme.SchemeBeamShrinkage)
      if (r.bar == bar) return static_cast<double>(r.strain);
    return std::nan("");
  };
  field(FieldMode::Constant, 0.03, 0);
  StartShrinkage(c);
  ASSERT_EQ(window.fieldRequests.back().use, ValueFieldUse::Shrinkage);
  EXPECT_EQ(state->pick.CurrentPrompt, "Skurcz (0,03%)");
  EXPECT_EQ(window.restartCaption, "Nowy skurcz..");
  step(AssignShrinkage, {1, 2});
  // Bar 2 had an entry and is overwritten, bar 1 is appended; a count of three would mean a
  // duplicate.
  EXPECT_EQ(state->scheme.SchemeBeamShrinkage.size(), 2u);
  EXPECT_FLOAT_EQ(strain(1), 0.03f);
  EXPECT_FLOAT_EQ(strain(2), 0.03f);
  EXPECT_TRUE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::BarShrinkage));

  // Midpoints at 1, 4 and 9 m: 3 and 5 m apart along the pick order.
  field(FieldMode::Arc, 0, 8);
  StartShrinkage(c);
  EXPECT_EQ(state->display.tool, SelectionTool::Arc);
  EXPECT_EQ(state->pick.CurrentPrompt, "Skurcz zmienny po elementach (0/8%)");
  // The order of the items is the path of the arc. The running lengths are 0, 3 and 3 + 5 = 8 m of
  // 8 m in total, so with an end value of 8 each strain equals its length in metres.
  step(AssignShrinkage, {1, 2, 3});
  EXPECT_NEAR(strain(1), 0, 1e-6);
  EXPECT_NEAR(strain(2), 3, 1e-6);
  EXPECT_NEAR(strain(3), 8, 1e-6);

  // A segment whose first and last bar are one: the start value.
  field(FieldMode::Segment, 0.5, 2);
  StartShrinkage(c);
  step(AssignShrinkage, {2});
  EXPECT_FLOAT_EQ(strain(2), 0.5f);

  // The reference line of a plane frame measures along the frame's plane:
  // a line through node 1 and a point at X = 0 above it, H = 4 m.
  TNodeRec above;
  above.z = 3;
  (void)state->store.appendNode(above);  // 5
  TNodeRec up;
  up.x = 1;
  (void)state->store.appendNode(up);  // 6 on the beam's line
  // The two appended nodes have no shown flag or screen point yet, and the reference mode works on
  // what is shown.
  everyNodeOnScreen();
  field(FieldMode::Reference, 0, 1, 4);
  StartShrinkage(c);
  // Shrinkage collects its three reference points with the plane tool, where node temperatures use
  // the arc tool, though the prompt is the same.
  EXPECT_EQ(state->display.tool, SelectionTool::Plane);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz linię odniesienia i kierunek zmian");
  EXPECT_EQ(templates.shrinkage.H, 4);
  // I = node 1, J = node 5 (the line X = 0), K = node 6 on the side of +X.
  step(AssignShrinkage, {1}, {1, 5, 6});
  // The midpoints at X = 1, 4 and 9 m are divided by H = 4 m: 0.25, 1 and 2.25. The last is not
  // cut off at the end value 1, and bars 2 and 3 take values though only bar 1 was picked.
  EXPECT_NEAR(strain(1), 0.25, 1e-6);
  EXPECT_NEAR(strain(2), 1, 1e-6);
  EXPECT_NEAR(strain(3), 2.25, 1e-6);
  // The reference points are nodes, but the command goes on picking bars.
  EXPECT_TRUE(state->pick.PickElements);
}

TEST_F(ThermalCommands, ShrinkageKeepsItsHOutsideTheReferenceMode) {
  beam();
  open(1);
  auto c = context();
  templates.shrinkage.H = 2.5;
  templates.thermal.H = 2.5;
  field(FieldMode::Segment, 1, 2);
  StartShrinkage(c);
  // The answer carries no H, and the two commands treat that differently: shrinkage keeps the 2.5
  // of its template, node temperatures reset theirs to 0.
  EXPECT_EQ(templates.shrinkage.H, 2.5);
  field(FieldMode::Segment, 1, 2);
  StartNodeTemperatures(c);
  EXPECT_EQ(templates.thermal.H, 0);
}

TEST_F(ThermalCommands, TensioningReplacesTheFirstEntryAndNamesTheScheme) {
  beam();
  open(2);
  // With the name empty, the command can show that it names the scheme, and that a cancelled one
  // does not.
  state->scheme.CurrentSchemeRecord.name.clear();
  auto c = context();
  // Both edits 0: as cancelled.
  window.tensioningAnswers.push_back(TensioningTemplate{0, TTensioningRec::kElongation});
  StartTensioning(c);
  EXPECT_FALSE(state->flags.TensioningPending);
  EXPECT_TRUE(state->scheme.CurrentSchemeRecord.name.empty());

  window.tensioningAnswers.push_back(TensioningTemplate{5, TTensioningRec::kElongation});
  StartTensioning(c);
  EXPECT_TRUE(state->flags.TensioningPending);
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "Naciągi (5 mm)");
  EXPECT_EQ(state->pick.CurrentPrompt, "Naciągi (5 mm) - wybierz elementy");
  EXPECT_EQ(window.restartCaption, "Nowy naciąg..");

  window.tensioningAnswers.push_back(TensioningTemplate{20, TTensioningRec::kForce});
  StartTensioning(c);
  // The dialog opens with the last accepted value, 5, before the new answer of 20 replaces it.
  EXPECT_EQ(window.tensioningShown.back().value, 5);
  step(AssignTensioning, {1, 2});
  window.tensioningAnswers.push_back(TensioningTemplate{50, TTensioningRec::kForce});
  StartTensioning(c);
  // Bar 2 already holds 20, so its entry becomes 50 in place and the list still has two entries.
  step(AssignTensioning, {2});
  // Deleted by picking, then tensioned again: a new entry.
  StartTensioning(c);  // no answer: left
  DeleteTensioning(c, DeleteWhich::Picked);
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie naciągów - wybierz elementy");
  // Deletion by picking sets the entry's bar to 0 and leaves the entry in the list, so the
  // positions of the others do not shift.
  step(DeletePickedTensioning, {1});
  window.tensioningAnswers.push_back(TensioningTemplate{7, TTensioningRec::kForce});
  StartTensioning(c);
  step(AssignTensioning, {1});
  const auto& list = state->scheme.SchemeTensioning;
  ASSERT_EQ(list.size(), 3u);
  // The emptied slot is not used again: bar 1 comes back as a third entry at the end.
  EXPECT_EQ(list[0].bar, 0);
  EXPECT_EQ(std::make_pair(list[1].bar, list[1].value), std::make_pair(2, 50.f));
  EXPECT_EQ(std::make_pair(list[2].bar, list[2].value), std::make_pair(1, 7.f));
  end();
  const auto mon = records<TTensioningRec>(job(), "MON");
  // Saving drops the entry with bar 0, so three entries in memory become two records, in list
  // order.
  ASSERT_EQ(mon.size(), 2u);
  EXPECT_EQ(mon[0].bar, 2);
  EXPECT_EQ(mon[0].kind, TTensioningRec::kForce);
  EXPECT_EQ(mon[0].value, 50);
  EXPECT_EQ(mon[1].bar, 1);
}

// "Usuwanie wszystko" rewrites the kind files at once: the open scheme's
// records go, the other schemes' stay; a failed write changes nothing.
TEST_F(ThermalCommands, DeleteAllRewritesTheKindFilesAtOnce) {
  load(ModelKind::PlaneFrame, [](JobBuilder& b) {
    for (double x : {0.0, 2.0, 6.0}) b.node(x, 0, 0);
    for (int i = 1; i < 3; ++i) b.bar(i, i + 1);
    b.scheme("S1");
    b.scheme("S2");
    // Both schemes get the same three loads, so the scheme number alone tells whose records a
    // deletion removed.
    for (int scheme : {1, 2}) {
      b.load(kBarShrinkageFile, scheme, TShrinkageRec{1, scheme, 0.1f});
      b.load(kPlateShrinkageFile, scheme, TShrinkageRec{4, scheme, 0.2f});
      TTensioningRec t;
      t.bar = 2;
      t.scheme = scheme;
      t.kind = TTensioningRec::kForce;
      t.value = 10;
      b.load(kTensioningFile, scheme, t);
    }
  }, true);
  const auto schemesOf = [&](const char* ext) {
    std::vector<int> schemes;
    // MON holds records of another type than the shrinkage files, so the extension decides how the
    // file is read.
    if (std::string(ext) == "MON")
      for (const auto& r : records<TTensioningRec>(job(), ext)) schemes.push_back(r.scheme);
    else
      for (const auto& r : records<TShrinkageRec>(job(), ext)) schemes.push_back(r.scheme);
    return schemes;
  };
  open(2);
  auto c = context();
  {
    // The braces limit the failing writes to this one deletion; the deletion of the same file
    // further down has to succeed.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("MON"));
    ui.addAnswer(true);
    DeleteTensioning(c, DeleteWhich::All);
    EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  }
  EXPECT_EQ(schemesOf("MON"), (std::vector<int>{1, 2}));
  // The list in memory must survive as well, otherwise the editor and the file would disagree
  // after the failed write.
  EXPECT_FALSE(state->scheme.SchemeTensioning.empty());

  // A refused question leaves the files as they are; the answer is queued first because the
  // command asks while it runs.
  ui.addAnswer(false);
  DeleteShrinkage(c, DeleteWhich::All);
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie skurcze?");
  EXPECT_EQ(schemesOf("SKB"), (std::vector<int>{1, 2}));
  ui.addAnswer(true);
  DeleteShrinkage(c, DeleteWhich::All);
  EXPECT_EQ(ui.messages().back().secondLine, "(W tym schemacie)");
  EXPECT_EQ(schemesOf("SKB"), (std::vector<int>{1}));
  // One command clears both shrinkage files, SKB for bars and SKP for plates.
  EXPECT_EQ(schemesOf("SKP"), (std::vector<int>{1}));
  ui.addAnswer(true);
  DeleteTensioning(c, DeleteWhich::All);
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie naciągi?");
  EXPECT_EQ(schemesOf("MON"), (std::vector<int>{1}));
  // The kind flags of the open scheme go with the records, before editing ends; the scheme table
  // is checked after end.
  EXPECT_FALSE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::Tensioning));
  EXPECT_FALSE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::BarShrinkage));
  end();
  const auto war = records<TLoadSchemeRec>(job(), "WAR");
  EXPECT_FALSE(war[1].hasLoadKind(LoadKind::Tensioning));
  EXPECT_TRUE(war[0].hasLoadKind(LoadKind::Tensioning));
}

TEST_F(ThermalCommands, ReadAndListStartersPickTheLoadedItems) {
  beam();
  open(1);
  // Each kind is loaded on a different set of items and tensioning on none, so the pickable flags
  // below show which list a starter read.
  state->scheme.SchemeBeamShrinkage = {{3, 1, 0.1f}};
  state->scheme.SchemeNodeTemperatures = {{2, 1, 10}};
  state->scheme.SchemeBeamIncrements = {{1, 1, 5, 0}};
  auto c = context();
  const struct {
    std::function<void()> start;
    bool PickFlags::*flag;
    const char* prompt;
    std::vector<std::uint8_t> nodes, bars;  // empty: not checked
  } rows[] = {
      {[&] { StartReadTemperatures(c, true, Reading::List); }, &PickFlags::TemperatureListPending,
       "Lista temperatur węzłowych - wybierz węzły", {0, 1, 0, 0}, {}},
      {[&] { StartReadTemperatures(c, false, Reading::Readout); }, &PickFlags::TemperatureReadoutPending,
       "Odczyt przyrostow termicznych - wybierz elementy", {}, {1, 0, 0}},
      {[&] { StartReadTemperatures(c, false, Reading::List); }, &PickFlags::IncrementListPending,
       "Lista przyrostów termicznych - wybierz elementy", {}, {1, 0, 0}},
      {[&] { StartReadShrinkage(c, Reading::Readout); }, &PickFlags::ShrinkageReadoutPending,
       "Odczyt skurczy - wybierz elementy", {}, {0, 0, 1}},
      {[&] { StartReadTensioning(c, Reading::List); }, &PickFlags::TensioningListPending,
       "Lista naciągów - wybierz elementy", {}, {0, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.prompt);
    // Cleared for each row, so a flag raised by an earlier starter cannot satisfy this one.
    state->flags = PickFlags{};
    row.start();
    EXPECT_TRUE(state->flags.*row.flag);
    EXPECT_EQ(state->pick.CurrentPrompt, row.prompt);
    if (!row.nodes.empty()) EXPECT_EQ(state->store.NodePickable(), row.nodes);
    if (!row.bars.empty()) EXPECT_EQ(state->store.BarPickable(), row.bars);
  }
  // The increments readout raises TemperatureReadoutPending, so this kind is what says that
  // increments are being read.
  EXPECT_EQ(state->scheme.temperatureReadout, TemperatureReadoutKind::Increments);
}

TEST_F(ThermalCommands, MenusFollowTheSchemeAndBrowsing) {
  beam();
  open(1);
  auto c = context();
  ShowThermalMenu(c);
  EXPECT_TRUE(window.shown("TempWezlow") && window.shown("PrzyrostTemp"));
  // With no temperature load in the scheme there is nothing to delete or list, so those buttons
  // stay hidden.
  EXPECT_FALSE(window.shown("UsunWszedzieT") || window.shown("ListadT") || window.shown("StronaPlus"));
  state->scheme.SchemeBeamIncrements = {{1, 1, 5, 0}};
  state->scheme.BrowseMode = true;
  ShowThermalMenu(c);
  // Browsing hides the commands that change the scheme, even though it now has an increment;
  // listing and reading it stay available.
  EXPECT_FALSE(window.shown("TempWezlow") || window.shown("UsunAllTerm"));
  EXPECT_TRUE(window.shown("ListadT") && window.shown("OdczytdT"));
  ShowTensioningMenu(c);
  EXPECT_FALSE(window.shown("ZadajNaciag") || window.shown("SkalujMont"));
  state->scheme.BrowseMode = false;
  ShowShrinkageMenu(c);
  EXPECT_TRUE(window.shown("ZadajSkurcz"));
  EXPECT_FALSE(window.shown("JakPokazacSkurcz"));
}

// What the editor wrote, prepared and computed by the solver, against the
// closed forms of a 4 m steel bar of a plane frame in XZ.
class ThermalSolved : public ThermalCommands {
 protected:
  static constexpr double kL = 4;
  const double alpha = static_cast<double>(1.2e-5f);
  // The section of load, 50 cm² and 3000 cm⁴, in metres: EA = 205e6 · 50e-4 = 1 025 000 kN and,
  // below, EI = 205e6 · 3000e-8 = 6150 kNm².
  const double EA = 205e6 * 50e-4;
  const double EI = 205e6 * 3000e-8;

  void bar(const ComponentFlags& start, const ComponentFlags& end) {
    load(ModelKind::PlaneFrame, [&](JobBuilder& b) {
      b.node(0, 0, 0);
      b.node(kL, 0, 0);
      b.bar(1, 2);
      b.rigidSupport(1, start);
      b.rigidSupport(2, end);
      b.scheme("S1");
    }, true);
    open(1);
  }
  TBarForcesRec solve() {
    // The solver reads the job's files, so the open scheme has to be saved first.
    end();
    EXPECT_EQ(test::prepareAndSolve(job()).end, RunEnd::Computed);
    const auto forces = records<TBarForcesRec>(job(), "SWB");
    // EXPECT instead of ASSERT, since the function returns a value; an empty result then yields a
    // blank record rather than a read past the end.
    EXPECT_EQ(forces.size(), 1u);
    return forces.empty() ? TBarForcesRec{} : forces[0];
  }
};

TEST_F(ThermalSolved, ClampedBarHeatedUniformlyCarriesMinusEAAlphaDT) {
  bar({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1});
  field(FieldMode::Constant, 30, 0);
  auto c = context();
  StartNodeTemperatures(c);
  step(AssignTemperatureField, {1, 2});
  const TBarForcesRec f = solve();
  // 1 025 000 · 1.2e-5 · 30 gives 369 kN, negative as compression. Index 6 is the first of the six
  // components at the bar's second end, the axial one.
  const double N = -EA * alpha * 30;
  EXPECT_NEAR(f.endForces[6], N, std::fabs(N) * 1e-4);
}

// Increments per metre of height (gradient mode), so h = 1 m: a clamped
// beam carries M = EI·α·ΔT, a simply supported one turns freely.
TEST_F(ThermalSolved, GradientMomentOfAClampedBeamAndNoneOfASimpleOne) {
  for (bool clamped : {true, false}) {
    SCOPED_TRACE(clamped);
    // The simple beam is held along X at one end and along Z at both, with no rotation held, so it
    // can bend without a moment.
    bar(clamped ? ComponentFlags{1, 1, 1, 1, 1, 1} : ComponentFlags{1, 0, 1, 0, 0, 0},
        clamped ? ComponentFlags{1, 1, 1, 1, 1, 1} : ComponentFlags{0, 0, 1, 0, 0, 0});
    ThermalTemplate t;
    t.start1 = 20;
    window.gradientAnswers.push_back(GradientAnswer{t, true});
    // Taken inside the loop, because bar() replaces the editor on each pass.
    auto c = context();
    StartTemperatureIncrements(c);
    step(AssignTemperatureField, {1});
    const TBarForcesRec f = solve();
    const double M = clamped ? EI * alpha * 20 : 0;
    // For the clamped beam M = 6150 · 1.2e-5 · 20 = 1.476 kNm at both ends, compared without its
    // sign. The added 1e-6 keeps the tolerance above zero when M is 0.
    EXPECT_NEAR(std::fabs(f.endForces[5]), M, M * 1e-4 + 1e-6);
    EXPECT_NEAR(std::fabs(f.endForces[11]), M, M * 1e-4 + 1e-6);
  }
}

}  // namespace
}  // namespace tarvo
