// Initial displacements and ground deformation without windows: the shapes
// against their closed forms, the clean-up by the supports, the commands
// from the menu to the written .PRW and .TYW.

#include "vavez/loads/initial_displacements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/loads/tests/displacement_mass_bench.h"

namespace tarvo {
namespace {

using test::records;

// Checks the deformation shapes first as plain functions over node lists, then the displacement
// commands on a job of four supported nodes. In the command tests load writes the job and fills
// the editor's state, a scheme is opened, and a command starts a pick that the matching assign
// command finishes with the nodes in picked. Entries live in the open scheme until it is saved to
// .PRW, whereas the descriptions of types go to .TYW as soon as they are entered. Node numbers
// count from 1, so node n is element n - 1 of a list made here.
std::vector<TNodeRec> nodesAt(std::initializer_list<std::array<double, 3>> points) {
  std::vector<TNodeRec> out;
  for (const auto& p : points) out.push_back({p[0], p[1], p[2]});
  return out;
}

// 1000 (√(R² − r²) − √(R² − (c/2)²)): the rise of a circle of radius R over
// a chord c at distance r from the chord's middle, mm.
double rise(double R, double c, double r) { return 1000 * (std::sqrt(R * R - r * r) - std::sqrt(R * R - c * c / 4)); }

TEST(GroundDeformationShapes, LinearSpreadsOverTheDistanceAlongTheNodes) {
  const auto nodes = nodesAt({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // One extreme node takes 10 and the other 30, and those between share the difference by
  // distance. Node 2 lies 1 m along the 3 m, so it gets 10 + 20 · 1/3 = 16.67.
  const auto values = linearAlongSegment({1, 2, 3, 4}, nodes, 10, 30);
  ASSERT_EQ(values.size(), 4u);
  const double expected[] = {10, 10 + 20.0 / 3, 10 + 40.0 / 3, 30};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(values[i].node, static_cast<int>(i + 1));
    EXPECT_NEAR(values[i].value, expected[i], 1e-12);
  }
  EXPECT_NEAR(values[1].value, 16.67, 0.005);
  // One node picked twice spans nothing: nothing is computed.
  EXPECT_TRUE(linearAlongSegment({2, 2}, nodes, 10, 30).empty());
}

TEST(GroundDeformationShapes, BulgeAndHollowOverAChord) {
  const auto nodes = nodesAt({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  for (const bool hollow : {false, true}) {
    SCOPED_TRACE(hollow ? "hollow" : "bulge");
    const auto values = arcAlongSegment({1, 2, 3, 4}, nodes, 100, hollow);
    ASSERT_TRUE(values);
    // The two extreme nodes are left as they are.
    ASSERT_EQ(values->size(), 2u);
    const double sign = hollow ? -1 : 1;
    EXPECT_EQ((*values)[0].node, 2);
    // Node 2 stands 5 m from the middle of the 20 m chord, where the rise is √9975 − √9900 m, or
    // 376.18 mm. A hollow has the same size with the sign turned.
    EXPECT_NEAR((*values)[0].value, sign * rise(100, 20, 5), 1e-9);
    EXPECT_EQ((*values)[1].node, 3);
    EXPECT_NEAR((*values)[1].value, sign * 1000 * (100 - std::sqrt(100.0 * 100 - 10 * 10)), 1e-9);
    EXPECT_NEAR((*values)[1].value, sign * 501.26, 0.005);
  }
}

// A circle of radius 100 m has chords up to 200 m, yet the shapes refuse one longer than the
// radius. 150 m would still fit the circle and is refused all the same; exactly 100 m is accepted.
TEST(GroundDeformationShapes, ChordUpToTheRadiusIsAccepted) {
  const struct {
    double far;  // the last node's X, m
    bool accepted;
  } rows[] = {{100, true}, {100.001, false}, {150, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.far);
    const auto nodes = nodesAt({{0, 0, 0}, {row.far / 2, 0, 0}, {row.far, 0, 0}});
    EXPECT_EQ(arcAlongSegment({1, 2, 3}, nodes, 100, false).has_value(), row.accepted);
    // The first two points lie on the line x = 0 and the third at x = far, so the width across the
    // plane equals the chord above. Both functions have to draw the limit at the same place.
    PlanePickInput plane{{Vec3{0, 1, 0}, Vec3{0, 0, 0}, Vec3{row.far, 0, 0}}, {1, 2, 3}, 0.01};
    EXPECT_EQ(arcInPlane(plane, nodes, 100, false).has_value(), row.accepted);
  }
  const auto nodes = nodesAt({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
  // At the limit itself the middle node rises by 100 − √7500 m, about 13397 mm. It is the first
  // value because the extreme nodes are not returned.
  EXPECT_NEAR(arcAlongSegment({1, 2, 3}, nodes, 100, false)->front().value, rise(100, 100, 0), 1e-9);
}

TEST(GroundDeformationShapes, LinearInAPlaneOfThreeNodes) {
  // The plane z = 0 through (0,0), (10,0) and (0,10): the value grows with y.
  const auto nodes = nodesAt({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {5, 5, 0}, {0, 5, 3}, {3, 2.5, 0.005}});
  // The line through the first two points takes the start value 0 and the third point the end
  // value 20, so node 4 at y = 5 gets 10. Node 5 lies 3 m off the plane and is left out. Node 6 is
  // off by 5 mm, within the 0.01 m allowed, and gets 5 for y = 2.5.
  const PlanePickInput plane{{Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{0, 10, 0}}, {1, 2, 3, 4, 5, 6}, 0.01};
  const auto values = linearInPlane(plane, nodes, 0, 20);
  std::map<int, double> at;
  for (const auto& v : values) at[v.node] = v.value;
  // The map orders the values by node, so the check does not depend on the order in which the
  // function returns them.
  EXPECT_EQ(at, (std::map<int, double>{{1, 0}, {2, 0}, {3, 20}, {4, 10}, {6, 5}}));
  // Three nodes in one line fix no plane.
  const PlanePickInput line{{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}}, {1}, 0.01};
  EXPECT_TRUE(linearInPlane(line, nodes, 0, 20).empty());
}

TEST(GroundDeformationShapes, StoringKeepsTheTypeAndTheOtherComponents) {
  std::vector<TInitialDisplacementRec> list(1);
  list[0].node = 2, list[0].displacementType = 1, list[0].ux = 4, list[0].uz = -7;
  // Node 2 already has an entry: its uz goes from -7 to 9, while ux = 4 and type 1 stay. The zero
  // for node 3 adds no entry, the flagged zero for node 4 does, and node 5 gets a new entry of
  // type 2.
  const std::vector<DeformationValue> values = {{2, 9, false}, {3, 0, false}, {4, 0, true}, {5, -1, false}};
  EXPECT_TRUE(storeDeformation(list, values, 3, 1, 2, 5));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].displacementType, 1);
  EXPECT_EQ(valuesOf(list[0]), (DisplacementValues{4, 0, 9, 0, 0, 0}));
  EXPECT_EQ(list[1].node, 4);  // a bulge stores its zeros
  EXPECT_EQ(list[2].node, 5);
  EXPECT_EQ(list[2].displacementType, 2);
  EXPECT_EQ(list[2].uz, -1);
}

// A plane frame along X: supports at nodes 1 (X, Z), 2 and 3 (Z), 4 (X, Z),
// 5 m apart; schemes "S1" and "Wiatr".
class DisplacementCommands : public ::testing::Test, protected test::DisplacementMassBench {
 protected:
  void load(bool withEntry = false) {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    for (int i = 0; i < 4; ++i) b.node(5.0 * i, 0, 0);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
    b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
    b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
    b.rigidSupport(4, {1, 0, 1, 0, 0, 0});
    b.scheme("S1");
    b.scheme("Wiatr");
    if (withEntry) {
      TInitialDisplacementRec e;
      // Node 1 is held in X and Z but not about Y, so ry = 2 is a value its support does not fix.
      // The test of a single node relies on it.
      e.node = 1, e.ux = 5, e.uz = -10, e.ry = 2;
      b.load(kInitialDisplacementFile, 2, e);
    }
    ASSERT_TRUE(b.write());
    openJob(folder.path(), "JOB");
  }
  void open(int scheme) { openScheme(scheme); }
  bool save() { return saveScheme(); }
  // Refers to the open scheme in memory, so it follows what the commands change. What was really
  // written is read from .PRW with records.
  std::vector<TInitialDisplacementRec>& entries() { return state->scheme.SchemeInitialDisplacements; }

  test::TempFolder folder;
};

TEST_F(DisplacementCommands, TypedValuesKeepOnlyWhatEachSupportFixes) {
  load();
  open(1);
  auto c = context();
  StartInitialDisplacements(c);
  EXPECT_TRUE(state->flags.InitialDisplacementsPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Przemieszczenia wstępne - wybierz węzły podparte");
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 1, 1, 1}));
  window.forceAnswers.push_back(ForceDialogAnswer{{5, 0, -10, 0, 0, 0}});
  picked = {1, 2};
  AssignInitialDisplacements(c);
  ASSERT_EQ(window.forceRequests.size(), 1u);
  EXPECT_EQ(window.forceRequests[0].mode, ForceDialogMode::Displacement);
  // For several nodes the dialog offers what at least one of the supports fixes: X and Z from node
  // 1, Z from node 2. Each entry is then cut to its own support, so node 2 loses the typed 5 in X.
  EXPECT_EQ(window.forceRequests[0].allowed, (std::array<std::uint8_t, 6>{1, 0, 1, 0, 0, 0}));
  ASSERT_EQ(entries().size(), 2u);
  EXPECT_EQ(valuesOf(entries()[0]), (DisplacementValues{5, 0, -10, 0, 0, 0}));
  EXPECT_EQ(valuesOf(entries()[1]), (DisplacementValues{0, 0, -10, 0, 0, 0}));
  EXPECT_TRUE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::InitialDisplacements));
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "S1");

  // Six zeros for node 2 remove its entry when the scheme is written.
  StartEditDisplacement(c);
  // For editing, a node must already have an entry; being supported is not enough, so nodes 3 and
  // 4 drop out.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 1, 0, 0}));
  window.forceAnswers.push_back(ForceDialogAnswer{});
  picked = {2};
  EditPickedDisplacement(c);
  EXPECT_EQ(window.forceRequests.back().allowed, (std::array<std::uint8_t, 6>{0, 0, 1, 0, 0, 0}));
  ASSERT_TRUE(save());
  const auto prw = records<TInitialDisplacementRec>(job(), "PRW");
  ASSERT_EQ(prw.size(), 1u);
  EXPECT_EQ(prw[0].node, 1);
  EXPECT_EQ(prw[0].scheme, 1);
  EXPECT_EQ(valuesOf(prw[0]), (DisplacementValues{5, 0, -10, 0, 0, 0}));
  // Saving also marks the kind of load in the scheme's own .WAR record; the first record is scheme
  // 1.
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[0].loadKinds[11], 1);
}

TEST_F(DisplacementCommands, OneNodeChangesOnlyTheShownComponents) {
  load(true);
  open(2);
  auto c = context();
  StartInitialDisplacements(c);
  // The fifth value, 9, belongs to RY, which the dialog did not offer. It must not reach the
  // entry.
  window.forceAnswers.push_back(ForceDialogAnswer{{7, 0, -3, 0, 9, 0}});
  picked = {1};
  AssignInitialDisplacements(c);
  ASSERT_EQ(entries().size(), 1u);
  // RY is not fixed there, so it was not shown: it keeps its value.
  EXPECT_EQ(valuesOf(entries()[0]), (DisplacementValues{7, 0, -3, 0, 2, 0}));
}

TEST_F(DisplacementCommands, DeletingAllOfTheOnlySchemeDeletesTheFile) {
  load(true);
  open(2);
  auto c = context();
  ui.addAnswer(true);
  // Acts on the file at once, without saving the scheme. The entry at node 1 was the only record,
  // so .PRW goes as a whole, and the scheme loses its mark for this kind of load.
  DeleteInitialDisplacements(c, DeleteWhich::All);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "PYTANIE");
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie przemieszczenia?");
  EXPECT_FALSE(job().exists("PRW"));
  EXPECT_TRUE(entries().empty());
  EXPECT_FALSE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::InitialDisplacements));
}

TEST_F(DisplacementCommands, GroundDeformationFromTypeToFiles) {
  load();
  open(1);
  auto c = context();
  extra.deformationAnswer = GroundDeformationAnswer{10, 30, 1, "", false};
  // The description is written to .TYW and counted in the header before a node is picked. Its name
  // is put together from the caption, the axis and the two values; a name typed by the user, such
  // as "Szkoda A" further down, is stored as typed.
  StartGroundDeformation(c, TDisplacementTypeRec::kLinear);
  ASSERT_EQ(extra.deformationRequests.size(), 1u);
  EXPECT_EQ(extra.deformationRequests[0].caption, "Rozpełzanie");
  EXPECT_EQ(state->store.header.displacementTypeCount, 1);
  EXPECT_EQ(state->pick.CurrentPrompt, "Rozpełzanie (X=10/30m) - wybierz węzły skrajne");
  // The linear shape needs two extreme nodes, so the selection is held to the segment tool.
  EXPECT_EQ(extra.onlyTool, "OdcinekWybor");
  const auto tyw = records<TDisplacementTypeRec>(job(), "TYW");
  ASSERT_EQ(tyw.size(), 1u);
  EXPECT_EQ(tyw[0].name, "Rozpełzanie (X=10/30m)");
  EXPECT_EQ(tyw[0].shape, 1);
  EXPECT_EQ(tyw[0].start, 10);
  EXPECT_EQ(tyw[0].end, 30);
  EXPECT_EQ(tyw[0].axis, 1);

  picked = {1, 2, 3, 4};
  // Over the 15 m the nodes would get 10, 16.67, 23.33 and 30. The clean-up takes the UX of nodes
  // 2 and 3 but leaves their entries and type, so there are still four.
  AssignGroundDeformation(c);
  // Nodes 2 and 3 are held in Z only: their UX is cleaned away.
  ASSERT_EQ(entries().size(), 4u);
  EXPECT_NEAR(entries()[0].ux, 10, 1e-5);
  EXPECT_EQ(entries()[1].ux, 0);
  EXPECT_EQ(entries()[2].ux, 0);
  EXPECT_NEAR(entries()[3].ux, 30, 1e-5);
  for (const auto& e : entries()) {
    EXPECT_EQ(e.displacementType, 1);
    EXPECT_EQ(e.uy, 0);
  }
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "S1");

  // "Odczyt typu" shows the stored type read-only.
  StartReadDisplacementType(c);
  picked = {4};
  ReopenGroundDeformation(c);
  ASSERT_EQ(extra.deformationRequests.size(), 2u);
  EXPECT_TRUE(extra.deformationRequests[1].readOnly);
  EXPECT_EQ(extra.deformationRequests[1].type.end, 30);

  // "Usuń opis typu" with the scheme open: nothing written afterwards
  // names the deleted type.
  ui.addAnswer(true);
  DeleteDisplacementTypes(c);
  EXPECT_EQ(ui.messages().back().text, "Usunąć opis przemieszczeń wstępnych?");
  EXPECT_FALSE(job().exists("TYW"));
  EXPECT_EQ(state->store.header.displacementTypeCount, 0);
  // Saving writes the entries held in memory. If the deletion had left type 1 in them, .PRW would
  // name a description that .TYW no longer has.
  ASSERT_TRUE(save());
  const auto prw = records<TInitialDisplacementRec>(job(), "PRW");
  ASSERT_EQ(prw.size(), 4u);
  for (const auto& e : prw) EXPECT_EQ(e.displacementType, 0);

  // "Odczyt typu" at an entry of type 0 shows nothing.
  open(1);
  picked = {1};
  ReopenGroundDeformation(c);
  EXPECT_EQ(extra.deformationRequests.size(), 2u);
}

TEST_F(DisplacementCommands, BulgeOnANewSchemeNamesItAndATooShortRadiusChangesNothing) {
  load();
  open(2);
  // The job calls this scheme "Wiatr". The name is cleared because a scheme that has one keeps it,
  // as "S1" does in the test above.
  state->scheme.CurrentSchemeRecord.name.clear();
  auto c = context();
  extra.deformationAnswer = GroundDeformationAnswer{10, 0, 3, "Szkoda A", false};
  StartGroundDeformation(c, TDisplacementTypeRec::kBulge);
  EXPECT_EQ(records<TDisplacementTypeRec>(job(), "TYW")[0].name, "Szkoda A");
  picked = {1, 2, 3, 4};  // a chord of 15 m over a radius of 10 m
  AssignGroundDeformation(c);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(ui.messages().back().text, "Za mały promień krzywizny");
  // The radius is checked before anything is stored, so the refused bulge leaves neither entries
  // nor a name on the scheme.
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(state->scheme.CurrentSchemeRecord.name.empty());

  extra.deformationAnswer = GroundDeformationAnswer{100, 0, 3, "", false};
  StartGroundDeformation(c, TDisplacementTypeRec::kBulge);
  // picked still holds the four nodes. The 15 m chord now fits the radius of 100 m, and the
  // extreme nodes 1 and 4 get no entry, which leaves two.
  AssignGroundDeformation(c);
  ASSERT_EQ(entries().size(), 2u);
  // Node 2 at 5 m is 2.5 m from the chord's middle at 7.5 m: √9993.75 − √9943.75 m, about 250.39
  // mm.
  EXPECT_NEAR(entries()[0].uz, rise(100, 15, 2.5), 1e-3);
  // The first description stayed in .TYW although its bulge was refused, so this one is number 2.
  EXPECT_EQ(entries()[0].displacementType, 2);
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "Wybrzuszanie");
}

TEST_F(DisplacementCommands, BothValuesZeroStoresNoType) {
  load();
  open(1);
  auto c = context();
  extra.deformationAnswer = GroundDeformationAnswer{0, 0, 1, "", false};
  StartGroundDeformation(c, TDisplacementTypeRec::kLinear);
  // A deformation of 0 to 0 moves nothing, so the command ends before it writes a description or
  // starts a pick.
  EXPECT_FALSE(job().exists("TYW"));
  EXPECT_FALSE(state->pick.PickActive);
}

TEST_F(DisplacementCommands, ATypeThatCannotBeWrittenIsNotCounted) {
  load();
  open(1);
  auto c = context();
  extra.deformationAnswer = GroundDeformationAnswer{10, 30, 1, "", false};
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("TYW"));
    StartGroundDeformation(c, TDisplacementTypeRec::kLinear);
  }
  // Had the count gone up despite the failed write, the header would promise a description that
  // .TYW does not hold.
  EXPECT_EQ(state->store.header.displacementTypeCount, 0);
  EXPECT_FALSE(job().exists("TYW"));
  EXPECT_FALSE(state->pick.PickActive);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
}

TEST_F(DisplacementCommands, DeletingTypesThatCannotBeWrittenKeepsThem) {
  load(true);
  open(2);
  auto c = context();
  extra.deformationAnswer = GroundDeformationAnswer{10, 30, 1, "", false};
  StartGroundDeformation(c, TDisplacementTypeRec::kLinear);
  // Node 1 has an entry from the job, which keeps the type it had. The entry of node 4 is new and
  // comes last, so back() below is the one that names type 1.
  picked = {1, 4};
  AssignGroundDeformation(c);
  ASSERT_TRUE(save());
  // Saving ended the editing of the scheme, so it is opened again to have its entries in memory
  // during the deletion.
  open(2);
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // Deleting types has to clear their numbers in .PRW too. When that write fails, the
    // description, the count and the entries must all stay, or the entries would name a type that
    // is gone.
    fs.failWhen(test::writesOf("PRW"));
    ui.addAnswer(true);
    DeleteDisplacementTypes(c);
  }
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(state->store.header.displacementTypeCount, 1);
  EXPECT_EQ(entries().back().displacementType, 1);
  EXPECT_TRUE(job().exists("TYW"));
  const auto prw = records<TInitialDisplacementRec>(job(), "PRW");
  ASSERT_FALSE(prw.empty());
  EXPECT_EQ(prw.back().displacementType, 1);
}

TEST_F(DisplacementCommands, MenuFollowsSupportsEntriesAndTypes) {
  load(true);
  auto c = context();
  open(1);
  ShowDisplacementMenu(c);
  EXPECT_EQ(extra.shownItems(),
            (std::vector<std::string>{"PrzemWst", "Rozpelzanie", "Wklesniecie", "Wybrzuszenie"}));
  EXPECT_EQ(extra.captions["Rozpelzanie"], "Rozpełzanie..");
  open(2);
  // The menu goes by the header's count, so setting it is enough here and no .TYW is needed. With
  // the entry of scheme 2 this brings in the commands for existing entries and types.
  state->store.header.displacementTypeCount = 1;
  ShowDisplacementMenu(c);
  EXPECT_EQ(extra.shownItems().size(), 13u);
  // Browsing leaves the commands that list or read; those that enter, change or delete are gone.
  state->scheme.BrowseMode = true;
  ShowDisplacementMenu(c);
  EXPECT_EQ(extra.shownItems(), (std::vector<std::string>{"ListaWarPrzem", "OdczytTypuP", "OdczytWartPrzem"}));
  // The kind of model changes the wording: in a grillage the linear deformation is called
  // "Liniowe..".
  state->store.header.setKind(ModelKind::Grillage);
  ShowDisplacementMenu(c);
  EXPECT_EQ(extra.captions["Rozpelzanie"], "Liniowe..");
}

}  // namespace
}  // namespace tarvo
