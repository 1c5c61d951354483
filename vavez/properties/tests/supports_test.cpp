// The support commands: storing a type and its texts, placement through the
// dispatcher, deletion of supports and components, unused types,
// replacement, the foundation's springs and the read-outs.

#include <cmath>
#include <numbers>

#include "kalkor/engine/elements/support_springs.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/properties/tests/support_fixture.h"

namespace tarvo::test {
namespace {

// The flags run through the translations X, Y, Z and then the rotations about X, Y, Z, so index 4
// in kXZYy is the rotation about Y, written Yy in the texts.
constexpr ComponentFlags kXZ{1, 0, 1, 0, 0, 0};
constexpr ComponentFlags kZ{0, 0, 1, 0, 0, 0};
constexpr ComponentFlags kX{1, 0, 0, 0, 0, 0};
constexpr ComponentFlags kXZYy{1, 0, 1, 0, 1, 0};

// A component counts as fixed when its stiffness is above zero: {0, 0, 5} sets only the Z flag,
// and all zeros set none.
TSupportTypeRec elasticType(std::array<float, 3> translation, std::array<float, 3> rotation = {}) {
  TSupportTypeRec t;
  t.supportKind = static_cast<std::uint8_t>(SupportKind::Elastic);
  t.translationStiffness = translation;
  t.rotationStiffness = rotation;
  for (std::size_t i = 0; i < 3; ++i) {
    t.fixed[i] = translation[i] > 0;
    t.fixed[i + 3] = rotation[i] > 0;
  }
  return t;
}

// Leaves the fixed flags at their defaults, because DefineFoundationSupport fills them in from the
// model kind, as a test below checks.
TSupportTypeRec foundationType(double c, double x, double y, double z) {
  TSupportTypeRec t;
  t.supportKind = static_cast<std::uint8_t>(SupportKind::Foundation);
  t.beddingModulus = c;
  t.blockDimensions = {x, y, z};
  return t;
}

// The list row is made from the numbered caption alone, not from the record: "1." and "Sztywna "
// are cut off, while the other kinds shrink to "P.", "Fu." and "Sł.". A change to the prompt texts
// therefore also affects the rows.
TEST(SupportTexts, PromptAndListRowOfEachKind) {
  const NumberFormat format;
  TSupportTypeRec column;
  column.supportKind = static_cast<std::uint8_t>(SupportKind::Column);
  column.value1 = 0.3, column.value2 = 0.4, column.value3 = 3;
  const struct {
    TSupportTypeRec type;
    const char* text;
    const char* row;  // of type 1
  } rows[] = {
      {rigidType(kXZYy), "Sztywna X/Z/Yy", "X/Z/Yy"},
      {elasticType({0, 0, 5}), "Podatna Z", "P.Z"},
      {foundationType(10, 2, 3, 1), "Fundament 2/3/1", "Fu.2/3/1"},
      {foundationType(10, 1.2575, 1, 1), "Fundament 1,258/1/1", "Fu.1,258/1/1"},  // four digits
      {column, "Słup 0,3/0,4/3", "Sł.0,3/0,4/3"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(supportTypeText(r.type, format), r.text);
    EXPECT_EQ(supportListRow(std::string("1.") + r.text), r.row);
  }
}

// The description is not part of the comparison, so "druga" finds type 1 and the stored "pierwsza"
// stays. kZ has other flags and is added as type 2.
TEST_F(SupportTest, AnEqualTypeIsStoredOnceWithItsFirstDescription) {
  load(3);
  auto c = context();
  ASSERT_TRUE(StoreSupportType(c, rigidType(kXZ, "pierwsza")));
  EXPECT_EQ(state->data.CurrentTypeNumber, 1);
  EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie podpór (Sztywna X/Z)");
  ASSERT_TRUE(StoreSupportType(c, rigidType(kXZ, "druga")));
  EXPECT_EQ(state->data.CurrentTypeNumber, 1);
  ASSERT_TRUE(StoreSupportType(c, rigidType(kZ)));
  EXPECT_EQ(state->data.CurrentTypeNumber, 2);
  const auto types = filedTypes();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].description, "pierwsza");
  // An empty description takes the prompt's text.
  EXPECT_EQ(types[1].description, "Sztywna Z");

  // Column data the suite does not name still tell two types apart.
  TSupportTypeRec a = rigidType(kX), b = rigidType(kX);
  b.raw[90] = 7;
  EXPECT_FALSE(sameSupportType(a, b));
  // Puts the first difference back, so that byte 180 alone decides the next comparison.
  b.raw[90] = 0;
  b.raw[180] = 7;  // unused bytes do not
  EXPECT_TRUE(sameSupportType(a, b));
}

TEST_F(SupportTest, MenuListsTypesBySubmenuAndInPlaceRow) {
  load(3, {rigidType(kXZ, "Sztywna X/Z"), elasticType({0, 0, 5}), foundationType(10, 1, 1, 1)},
       {supportAt(1, 1, kXZ)});
  // Types 2 and 3 were built without descriptions. They are written to the file here because the
  // menu takes its captions from there.
  std::vector<TSupportTypeRec> types = filedTypes();
  types[1].description = "Podatna Z";
  types[2].description = "Fundament 1/1/1";
  ASSERT_TRUE(job().typed(files::kTYP).rewrite(types));
  auto c = context();
  BuildSupportsMenu(c);
  EXPECT_EQ(window.typeItems, (std::vector<std::string>{"1.Sztywna X/Z", "2.Podatna Z", "3.Fundament 1/1/1"}));
  EXPECT_EQ(window.pickList, (std::vector<std::string>{"X/Z", "P.Z", "Fu.1/1/1"}));
  EXPECT_EQ(window.pickListCaption, "Podpory");
  EXPECT_TRUE(window.visible[SupportItem::UsunZbednePdp]);  // types 2 and 3 unused
  EXPECT_TRUE(window.visible[SupportItem::ZamienPodp]);

  // With reduced menus these items must be hidden actively: `visible` still holds the values of
  // the first build, where ZamienPodp was true, so a call that left it alone would fail.
  window.menus = false;
  BuildSupportsMenu(c);
  for (SupportItem item : {SupportItem::UsunAllPodp, SupportItem::OdczytPodp, SupportItem::OdczytSztywPodp,
                           SupportItem::PokazListaTypPdp, SupportItem::ZamienPodp, SupportItem::Podatne,
                           SupportItem::Fundamenty})
    EXPECT_FALSE(window.visible[item]) << static_cast<int>(item);
}

// The job starts full, with 255 elastic types that differ only in their X stiffness. A new rigid
// type is refused with one warning, while the elastic type with stiffness 7 is found as number 7
// and starts a pick.
TEST_F(SupportTest, A256thTypeIsRefusedAndStartsNoPick) {
  customise = [](JobBuilder& b) {
    for (int i = 1; i <= kMaxSupportTypes; ++i) b.supportType(elasticType({float(i), 0, 0}));
  };
  load(3);
  window.answers.push_back(okWith(rigidType(kXZ)));
  auto c = context();
  DefineRigidSupport(c, true);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Najwyżej 255 typów podpór");
  EXPECT_EQ(filedTypes().size(), 255u);
  EXPECT_FALSE(state->flags.SupportPending);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
  // An equal type is still found.
  window.answers.push_back(okWith(elasticType({7, 0, 0})));
  DefineElasticSupport(c, true);
  EXPECT_EQ(state->data.CurrentTypeNumber, 7);
  EXPECT_TRUE(state->flags.SupportPending);
}

TEST_F(SupportTest, PlacementReplacesAddsAndAppendsThroughTheDispatcher) {
  load(4, {rigidType(kZ), rigidType(kX), rigidType(kXZYy)}, {supportAt(2, 1, kZ)});
  auto c = context();
  PickSupportTypeFromMenu(c, 3);
  EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie podpór (" + filedTypes()[2].description + ")");
  EXPECT_EQ(window.undoCaption, "Nowa podpora");
  // Node 2 carries type 1; node 4 none.
  pickNodes({2, 4});
  auto supports = filedSupports();
  ASSERT_EQ(supports.size(), 2u);
  EXPECT_EQ(supports[0].node, 2);
  EXPECT_EQ(supports[0].supportType, 3);
  EXPECT_EQ(supports[0].fixed, kXZYy);
  EXPECT_EQ(supports[1].node, 4);
  EXPECT_EQ(supports[1].supportType, 3);
  EXPECT_EQ(filedHeader().supportCount, 2);
  EXPECT_EQ(window.purple, true);

  // Adding type 2 (X) to the support of node 2: only supported nodes are
  // pickable, the flags are the union and the number is the new type's.
  ZakonczWybor(*state, window.pick, ui);
  TSupportRec onlyZ = supportAt(2, 1, kZ);
  // Rewriting the file goes past the commands, so the count in the loaded header is set by hand to
  // agree with the one support left.
  ASSERT_TRUE(job().typed(files::kPOD).rewrite({onlyZ}));
  state->store.header.supportCount = 1;
  window.answers.push_back(okWith(rigidType(kX), true));
  DefineRigidSupport(c, true);
  EXPECT_TRUE(state->data.AddToExistingSupport);
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{0, 1, 0, 0}));
  pickNodes({2});
  supports = filedSupports();
  ASSERT_EQ(supports.size(), 1u);
  EXPECT_EQ(supports[0].supportType, 2);
  EXPECT_EQ(supports[0].fixed, kXZ);

  // "Cofnij" reopens the dialog of the current kind in new mode.
  window.requests.clear();
  // No answer is queued any more, so the dialog closes without one and only the request itself is
  // checked.
  state->propertyServices.RestartSupportDialog();
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_EQ(window.requests[0].dialog, SupportDialog::Rigid);
  EXPECT_TRUE(window.requests[0].isNew);
  ZakonczWybor(*state, window.pick, ui);
  EXPECT_FALSE(state->data.AddToExistingSupport);
}

// Placing a support writes two files. When the header fails at n = 2, .POD has already been
// written and must be put back, or the file would hold two supports while the header counts one.
// Each failure gives one message.
TEST_F(SupportTest, AFailedPlacementLeavesEveryFileAsItWas) {
  load(3, {rigidType(kZ)}, {supportAt(1, 1, kZ)});
  auto c = context();
  PickSupportTypeFromMenu(c, 1);
  const auto before = folderContents(temp.path());
  // The write of .POD, then of the header.
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    FaultInjectingFileSystem fs;
    {
      ScopedFileSystem use(fs);
      fs.failNth(FileOperation::Write, n);
      pickNodes({3});
    }
    ASSERT_TRUE(fs.failedAny());
    ASSERT_EQ(ui.messages().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(ui.messages().back().title, kTitleError);
    EXPECT_NE(ui.messages().back().text.find(temp.path().string()), std::string::npos);
    EXPECT_EQ(folderContents(temp.path()), before);
    EXPECT_EQ(state->store.header.supportCount, 1);
  }
  // A type that cannot be stored starts no pick.
  ZakonczWybor(*state, window.pick, ui);
  FaultInjectingFileSystem fs;
  {
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Write, 1);
    window.answers.push_back(okWith(rigidType(kX)));
    DefineRigidSupport(c, true);
  }
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
}

// The translations 5, 20 and 5 give the list 5, 20: repeats and zeros are left out, and the rigid
// type adds nothing. No stored type has a rotation stiffness, so that list holds just 10. The
// all-zero answer adds no type and starts no pick.
TEST_F(SupportTest, ElasticListsComeFromStoredTypesAndNothingTickedStoresNothing) {
  load(3, {elasticType({5, 0, 0}), elasticType({20, 0, 5}), rigidType(kZ)});
  window.answers.push_back(okWith(elasticType({0, 0, 0})));
  auto c = context();
  DefineElasticSupport(c, true);
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_EQ(window.requests[0].translationList, (std::vector<double>{5, 20}));
  EXPECT_EQ(window.requests[0].rotationList, (std::vector<double>{10}));
  EXPECT_EQ(filedTypes().size(), 3u);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
}

// Each translation is the bedding modulus times the block face it presses on. With C = 10 and a
// block of 2 by 3 by 1, X gives 10 * 3 * 1 = 30, Y gives 10 * 2 * 1 = 20 and the base gives 10 * 2
// * 3 = 60.
TEST(FoundationStiffness, BlockOnWinklerBedByHandAndAsTheSolverTakesIt) {
  const TSupportTypeRec t = foundationType(10, 2, 3, 1);
  const auto k = ComputeFoundationStiffness(t);
  EXPECT_DOUBLE_EQ(k[0], 30);
  EXPECT_DOUBLE_EQ(k[1], 20);
  EXPECT_DOUBLE_EQ(k[2], 60);
  // The cubes of both plan sides, 8 + 27, enter here; 1000 turns MN into kN and pi / 180 makes the
  // value hold per degree, not per radian.
  EXPECT_NEAR(k[5], 10.0 * 1 * (8 + 27) / 12 * 1000 * std::numbers::pi / 180, 1e-9);
  EXPECT_NEAR(k[5], 509.05, 0.005);
  // The solver's springs in kN/m and kNm per radian are the same springs.
  const auto solver = supportTypeStiffness(t, {1, 1, 1, 1, 1, 1});
  // The two sides use different units, so the translations are divided by 1000 and the rotations
  // multiplied by pi / 180 before they are compared.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(solver[i] / 1000, k[i], 1e-9);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_NEAR(solver[i] * std::numbers::pi / 180, k[i], 1e-9);
}

// The dialog's record carries no flags, so those in the file come from the command. A space truss
// gets the three translations, a grillage Z and the rotations about X and Y. Fixing a component
// that the model lacks would fail here.
TEST_F(SupportTest, FoundationFixesTheComponentsOfItsModelKind) {
  const struct {
    ModelKind kind;
    ComponentFlags fixed;
  } rows[] = {{ModelKind::SpaceTruss, {1, 1, 1, 0, 0, 0}}, {ModelKind::Grillage, {0, 0, 1, 1, 1, 0}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    // Gives each model kind its own files, since both jobs are written to the same folder.
    jobName = "F" + std::to_string(static_cast<int>(r.kind));
    load(2, {}, {}, r.kind);
    window.answers = {okWith(foundationType(10, 2, 3, 1))};
    auto c = context();
    DefineFoundationSupport(c, true);
    const auto types = filedTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].fixed, r.fixed);
    EXPECT_EQ(types[0].description, "Fundament 2/3/1");
    EXPECT_TRUE(state->flags.SupportPending);
  }
}

TEST_F(SupportTest, DeletingComponentsAskWhichWhenThereAreSeveral) {
  load(3, {rigidType(kXZ), rigidType(kZ)}, {supportAt(1, 1, kXZ), supportAt(2, 2, kZ)});
  auto c = context();
  DeleteSupports(c, false);
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 1, 0}));
  // X and Z: the dialog offers both; Z unticked removes only X.
  window.deleteAnswer = DeleteComponentsAnswer{kX, false};
  // The answer names the components to remove, not those to keep: with kX the X flag goes, and the
  // support stays in the file with Z.
  pickNodes({1});
  ASSERT_EQ(window.deleteRequests.size(), 1u);
  EXPECT_EQ(window.deleteRequests[0].offered, kXZ);
  auto supports = filedSupports();
  ASSERT_EQ(supports.size(), 2u);
  EXPECT_EQ(supports[0].fixed, kZ);
  // Only Z: no dialog, the support goes.
  pickNodes({2});
  // The count is still 1 from node 1, so no dialog was opened for node 2.
  EXPECT_EQ(window.deleteRequests.size(), 1u);
  supports = filedSupports();
  ASSERT_EQ(supports.size(), 1u);
  EXPECT_EQ(supports[0].node, 1);
  EXPECT_EQ(state->store.NodePickable()[1], 0);
  EXPECT_EQ(filedHeader().supportCount, 1);
}

// Taking away the only support by a pick removes the files that depend on supports and clears both
// header counts, but the types stay for later use.
TEST_F(SupportTest, DeletingTheLastSupportDeletesItsFiles) {
  customise = [](JobBuilder& b) {
    b.append("NPD", TNonlinearSupportRec{});
    b.append("KIS", TDirectionPointRec{});
    b.header().kisCount = 1;
  };
  load(3, {rigidType(kZ)}, {supportAt(1, 1, kZ)});
  // Only the presence of .TPD matters here, so a copy of the header serves as its content.
  std::filesystem::copy_file(job().path("OGL"), job().base().string() + ".TPD");
  auto c = context();
  DeleteSupports(c, false);
  pickNodes({1});
  for (const char* extension : {"POD", "NPD", "TPD", "KIS"}) EXPECT_FALSE(job().exists(extension)) << extension;
  EXPECT_TRUE(job().exists("TYP"));
  EXPECT_EQ(filedHeader().supportCount, 0);
  EXPECT_EQ(filedHeader().kisCount, 0);
  EXPECT_EQ(window.purple, false);
}

// Goes further than removing the last support by a pick: the types and the ZMP records go as well.
// The answer is queued because the command asks first.
TEST_F(SupportTest, DeletingAllSupportsDeletesTypesAndSwitchings) {
  customise = [](JobBuilder& b) { b.append("ZMP", TSchemeSupportSwitchRec{}); };
  load(3, {rigidType(kZ)}, {supportAt(1, 1, kZ)});
  ui.addAnswer(true);
  auto c = context();
  DeleteSupports(c, true);
  for (const char* extension : {"POD", "TYP", "ZMP"}) EXPECT_FALSE(job().exists(extension)) << extension;
  EXPECT_EQ(filedHeader().supportCount, 0);
}

// Deleting everything has three files to lose, .POD, .TYP and .ZMP, and all must still be there
// when the header cannot be written. Deleting one of two supports rewrites .POD first, so a failed
// header has to bring the old .POD back. The count in memory stays 2 throughout.
TEST_F(SupportTest, AFailedDeletionLeavesEveryFileAndTheHeader) {
  customise = [](JobBuilder& b) { b.append("ZMP", TSchemeSupportSwitchRec{}); };
  load(3, {rigidType(kZ)}, {supportAt(1, 1, kZ), supportAt(2, 1, kZ)});
  const auto before = folderContents(temp.path());
  // "Usuń wszystkie" writes the header only; the deletion at a pick writes
  // .POD and the header.
  ui.addAnswer(true);
  FaultInjectingFileSystem all;
  {
    ScopedFileSystem use(all);
    all.failNth(FileOperation::Write, 1);
    auto c = context();
    DeleteSupports(c, true);
  }
  ASSERT_TRUE(all.failedAny());
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_EQ(state->store.header.supportCount, 2);
  auto c = context();
  DeleteSupports(c, false);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    FaultInjectingFileSystem fs;
    {
      ScopedFileSystem use(fs);
      fs.failNth(FileOperation::Write, n);
      pickNodes({1});
    }
    ASSERT_TRUE(fs.failedAny());
    EXPECT_EQ(folderContents(temp.path()), before);
    EXPECT_EQ(state->store.header.supportCount, 2);
  }
}

// The model has three nodes, so the support at node 9 does not keep type 2 in use. Once that type
// is gone, type 3 becomes 2, and the support at node 3 must be renumbered with it.
TEST_F(SupportTest, UnusedTypesGoAndSupportsAreRenumbered) {
  load(3, {rigidType(kX), rigidType(kZ), rigidType(kXZ)},
       {supportAt(1, 1, kX), supportAt(3, 3, kXZ), supportAt(9, 2, kZ)});
  auto c = context();
  DeleteUnusedSupportTypes(c);
  // Type 2 is used only beyond the last node: that support is dropped.
  const auto types = filedTypes();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1].fixed, kXZ);
  const auto supports = filedSupports();
  ASSERT_EQ(supports.size(), 2u);
  EXPECT_EQ(supports[0].supportType, 1);
  EXPECT_EQ(supports[1].supportType, 2);
  EXPECT_EQ(filedHeader().supportCount, 2);
}

// The new type's flags replace kX, the second type number becomes 0 and the last two reference
// nodes are cleared, while the first two stay. The support of type 3 must not change, as only type
// 1 is being replaced.
TEST_F(SupportTest, ReplacementGivesTheNewTypesFlagsAndClearsTheReferences) {
  TSupportRec turned = supportAt(1, 1, kX);
  turned.secondSupportType = 3;
  turned.referenceNodes = {5, 6, 7, 8};
  load(3, {rigidType(kX), rigidType(kXZYy), rigidType(kZ)}, {turned, supportAt(2, 3, kZ)});
  // The answer gives list rows counted from 0, so 0 and 1 stand for types 1 and 2.
  window.replaceAnswer = ReplaceAnswer{0, 1, false};
  auto c = context();
  ReplaceSupportType(c);
  EXPECT_EQ(window.replaceLines.size(), 3u);
  const auto supports = filedSupports();
  ASSERT_EQ(supports.size(), 2u);
  EXPECT_EQ(supports[0].supportType, 2);
  EXPECT_EQ(supports[0].fixed, kXZYy);
  EXPECT_EQ(supports[0].secondSupportType, 0);
  EXPECT_EQ(supports[0].referenceNodes, (std::array<std::int32_t, 4>{5, 6, 0, 0}));
  EXPECT_EQ(supports[1].supportType, 3);
  EXPECT_TRUE(window.mainButtons);

  // A wall type changes only the numbers, in both bytes.
  std::vector<TSupportRec> list = {supportAt(1, 1, kX)};
  list[0].secondSupportType = 1;
  TSupportTypeRec wall;
  wall.supportKind = static_cast<std::uint8_t>(SupportKind::Wall);
  wall.fixed = kXZ;
  // Turns number 1 into 4 in both type fields. The support keeps its own kX although the wall type
  // has kXZ, unlike the replacement above.
  replaceSupportTypeOf(list, 1, 4, wall);
  EXPECT_EQ(list[0].supportType, 4);
  EXPECT_EQ(list[0].secondSupportType, 4);
  EXPECT_EQ(list[0].fixed, kX);
}

// A column's type has no dialog to open, so the pick must leave the requests, the files and the
// current type number untouched. The read-out goes on afterwards, which lets the next pick open
// the rigid type.
TEST_F(SupportTest, TypeReadoutOfAColumnOpensNothingAndWritesNothing) {
  TSupportTypeRec column;
  column.description = "Słup";
  column.supportKind = static_cast<std::uint8_t>(SupportKind::Column);
  column.fixed = kXZ;
  load(3, {rigidType(kZ, "Sztywna Z"), column}, {supportAt(1, 1, kZ), supportAt(2, 2, kXZ)});
  auto c = context();
  StartSupportReadout(c);
  EXPECT_TRUE(state->flags.SupportTypeReadPending);
  EXPECT_FALSE(state->pending.ReadoutMode);
  const auto before = folderContents(temp.path());
  pickNodes({2});
  EXPECT_TRUE(window.requests.empty());
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_EQ(state->data.CurrentTypeNumber, 0);

  // A rigid one opens its dialog in edit mode; a new description is kept.
  SupportDialogAnswer renamed = okWith(rigidType(kXZYy, "nowy opis"));
  // The answer also carries other flags, kXZYy, but only its description may reach the file; the
  // stored type keeps kZ.
  window.answers.push_back(renamed);
  pickNodes({1});
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_FALSE(window.requests[0].isNew);
  const auto types = filedTypes();
  EXPECT_EQ(types[0].description, "nowy opis");
  EXPECT_EQ(types[0].fixed, kZ);
}

// The queued nullopt closes the dialog without a change. Exactly one redraw must happen while the
// read-out is pending, with type 2 chosen, which framedTypes shows as {2}. Afterwards the flag and
// the chosen number are reset, so later redraws frame nothing.
TEST_F(SupportTest, ShowTypeFramesItsSupportsThenEnds) {
  load(3, {rigidType(kZ, "Sztywna Z"), rigidType(kX, "Sztywna X")}, {supportAt(1, 1, kZ), supportAt(2, 2, kX)});
  window.answers.push_back(std::nullopt);
  auto c = context();
  ShowSupportTypeFromMenu(c, 2);
  EXPECT_EQ(window.framedTypes, (std::vector<int>{2}));
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_FALSE(window.requests[0].isNew);
  EXPECT_EQ(window.requests[0].type.fixed, kX);
  EXPECT_FALSE(state->flags.SupportTypeReadPending);
  EXPECT_EQ(state->scheme.ChosenTypeNumber, 0);
}

}  // namespace
}  // namespace tarvo::test
