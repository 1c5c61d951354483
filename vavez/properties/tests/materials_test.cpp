// The material commands on small jobs: the offer outcome, the assignment
// through the dispatcher, replacement and deletion with renumbering, the
// menu as it opens and the materials database.

#include "vavez/properties/materials.h"

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/properties/tests/material_fixture.h"

namespace tarvo::test {
namespace {

using Choice = OfferChoice;
constexpr Choice kAddNew{true, false};
constexpr Choice kReplaceOld{false, true};

TEST_F(MaterialTest, OfferOutcomeByMaterialsAndRadioButton) {
  struct Case {
    const char* name;
    std::vector<std::string> materials;
    Choice choice;
    std::vector<std::string> filed;  // names in <job>.MAT afterwards
    std::vector<int> bars;           // bar materials afterwards
    bool picking;                    // the assignment pick runs
  };
  const Case cases[] = {
      {"first, add", {}, kAddNew, {"Nowy"}, {1, 1, 1}, false},
      {"first, replace", {}, kReplaceOld, {"Nowy"}, {1, 1, 1}, false},
      {"one, replace", {"A"}, kReplaceOld, {"Nowy"}, {1, 1, 1}, false},
      {"one, add", {"A"}, kAddNew, {"A", "Nowy"}, {1, 1, 1}, true},
      {"two, add", {"A", "B"}, kAddNew, {"A", "B", "Nowy"}, {1, 1, 1}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    window = RecordingMaterialWindow{&raw};
    load(3, k.materials);
    auto c = context();
    applyMaterialOffer(c, namedMaterial("Nowy", 210000), k.choice);
    EXPECT_EQ(filedNames(), k.filed);
    EXPECT_EQ(filedCount(), static_cast<int>(k.filed.size()));
    EXPECT_EQ(state->store.header.materialCount, static_cast<int>(k.filed.size()));
    EXPECT_EQ(filedMaterials(), k.bars);
    EXPECT_EQ(state->flags.MaterialPending, k.picking);
    EXPECT_EQ(state->pick.PickActive, k.picking);
    if (k.picking) {
      EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie materiału (Nowy)");
      EXPECT_EQ(state->data.CurrentMaterial, static_cast<int>(k.filed.size()));
      EXPECT_TRUE(state->pick.PickElements);
      EXPECT_FALSE(window.mainButtons);
    } else {
      EXPECT_TRUE(window.mainButtons);
    }
    if (k.materials.empty()) {
      EXPECT_EQ(window.purple, true);
    }
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(MaterialTest, DatabaseEntryOfAJobWithoutMaterialsGoesToEveryBar) {
  load(2, {});
  ASSERT_TRUE(appendToMaterialsDatabase(state->store, namedMaterial("Aluminium", 70000)));
  auto c = context();
  TakeMaterialFromDatabase(c, 1);
  EXPECT_EQ(filedNames(), std::vector<std::string>{"Aluminium"});
  EXPECT_EQ(filedMaterials(), (std::vector<int>{1, 1}));
  EXPECT_FALSE(state->pick.PickActive);
  // With materials present the entry is added and assigned by a pick.
  TakeMaterialFromDatabase(c, 1);
  EXPECT_EQ(filedNames(), (std::vector<std::string>{"Aluminium", "Aluminium"}));
  EXPECT_TRUE(state->flags.MaterialPending);
}

TEST_F(MaterialTest, TwoPicksThroughTheDispatcherAssignAndZakonczResets) {
  load(4, {"A", "B"});
  state->pick.PickElements = true;
  auto c = context();
  state->propertyServices.ApplyMaterialToPicked = [this] {
    auto c = context();
    ApplyMaterialToPicked(c);
  };
  PickMaterialFromMenu(c, 2);
  ASSERT_TRUE(state->flags.MaterialPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie materiału (B)");
  EXPECT_EQ(state->data.CurrentMaterial, 2);

  state->pick.PickedItems = {1, 3};
  PickFinished(*state, window.pick, ui);
  EXPECT_EQ(filedMaterials(), (std::vector<int>{2, 1, 2, 1}));
  EXPECT_TRUE(state->pick.PickedItems.empty());
  state->pick.PickedItems = {4, 9};  // a number past the bars is left alone
  PickFinished(*state, window.pick, ui);
  EXPECT_EQ(filedMaterials(), (std::vector<int>{2, 1, 2, 2}));
  EXPECT_EQ(readJobHeader(job().path("OGL"))->modelChanged, 1);
  EXPECT_EQ(window.shownWhenDrawn.back(), 2);

  ZakonczWybor(*state, window.pick, ui);
  EXPECT_EQ(state->data.CurrentMaterial, 0);
  EXPECT_EQ(state->data.ShownMaterial, 0);
  EXPECT_FALSE(state->flags.MaterialPending);
}

TEST_F(MaterialTest, TheListsDoubleClickAndAStaleMenuNumber) {
  load(2, {"A", "B", "C"});
  window.listRow = 2;
  auto c = context();
  SelectMaterialFromList(c);
  EXPECT_EQ(state->data.CurrentMaterial, 3);
  EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie materiału (C)");
  ZakonczWybor(*state, window.pick, ui);
  PickMaterialFromMenu(c, 4);  // no such material: nothing happens
  EXPECT_FALSE(state->flags.MaterialPending);
  EXPECT_EQ(state->data.CurrentMaterial, 0);
}

TEST_F(MaterialTest, DeletingUnusedRenumbersMaterialsAndSecondMaterials) {
  customise = [](JobBuilder&) {};
  load(3, {"A", "B", "C"});
  auto bars = state->store.editableBars();
  bars[1].material = 3;
  bars[2].material = 3;
  bars[0].secondMaterial = 3;
  ASSERT_TRUE(WriteBarFile(state->store));
  ui.addAnswer(true);
  auto c = context();
  DeleteUnusedMaterials(c);
  EXPECT_EQ(ui.messages().at(0).text, "Usunąć opis zbędnych materiałów");
  EXPECT_EQ(filedNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(filedMaterials(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(records<TBarRec>(job(), "BEL")[0].secondMaterial, 2);
  EXPECT_EQ(filedCount(), 2);
  EXPECT_EQ(window.purple, true);
}

TEST_F(MaterialTest, ReplacingAMaterialByItselfChangesNothing) {
  load(3, {"A", "B"});
  state->store.editableBars()[1].material = 2;
  ASSERT_TRUE(WriteBarFile(state->store));
  const auto before = folderContents(temp.path());
  window.replaceAnswer = ReplaceAnswer{1, 1, false};
  auto c = context();
  ReplaceMaterial(c);
  EXPECT_EQ(window.replaceLines, (std::vector<std::string>{"1.A", "2.B"}));
  EXPECT_EQ(folderContents(temp.path()), before);
  // One list without a choice is no replacement either.
  window.replaceAnswer = ReplaceAnswer{1, std::nullopt, false};
  ReplaceMaterial(c);
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_TRUE(window.mainButtons);
}

TEST_F(MaterialTest, ReplacingWithDeletionAsksAndRenumbers) {
  load(3, {"A", "B", "C"});
  auto bars = state->store.editableBars();
  bars[1].material = 2;
  bars[2].material = 3;
  bars[2].secondMaterial = 2;
  ASSERT_TRUE(WriteBarFile(state->store));
  window.replaceAnswer = ReplaceAnswer{1, 2, true};  // 2 -> 3, then drop what is unused
  ui.addAnswer(true);
  auto c = context();
  ReplaceMaterial(c);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Usunąć opis zbędnych materiałów");
  EXPECT_EQ(filedNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(filedMaterials(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(records<TBarRec>(job(), "BEL")[2].secondMaterial, 2);
}

TEST_F(MaterialTest, DeleteAllOnTakDropsTheFileAndOnNieRewritesAlone) {
  load(2, {"A", "B"});
  auto c = context();
  ui.addAnswer(false);
  DeleteAllMaterials(c);
  EXPECT_EQ(filedNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(filedMaterials(), (std::vector<int>{1, 1}));
  ui.addAnswer(true);
  DeleteAllMaterials(c);
  EXPECT_FALSE(job().exists("MAT"));
  EXPECT_EQ(filedMaterials(), (std::vector<int>{0, 0}));
  EXPECT_EQ(filedCount(), 0);
  EXPECT_EQ(window.purple, false);
}

TEST_F(MaterialTest, The256thMaterialIsRefused) {
  std::vector<std::string> names;
  for (int i = 1; i <= kMaxMaterials; ++i) names.push_back("M" + std::to_string(i));
  load(1, names);
  const auto before = folderContents(temp.path());
  auto c = context();
  applyMaterialOffer(c, namedMaterial("Nowy"), kAddNew);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Najwyżej 255 materiałów");
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_FALSE(StoreMaterialRecord(state->store, 256, namedMaterial("X")));
}

TEST_F(MaterialTest, AFailedWriteLeavesFilesAndBarsAsTheyWere) {
  load(3, {"A", "B", "C"});
  state->store.editableBars()[2].material = 3;
  ASSERT_TRUE(WriteBarFile(state->store));
  const auto before = folderContents(temp.path());
  const auto barsBefore = barMaterials();
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // Any of the three files failing to be written, or the first to be put in
  // place, leaves the set as it was.
  const std::pair<FileOperation, int> faults[] = {
      {FileOperation::Write, 1}, {FileOperation::Write, 2}, {FileOperation::Write, 3}, {FileOperation::Rename, 1}};
  for (const auto& [operation, n] : faults) {
    SCOPED_TRACE(n);
    fs.failNth(operation, n);
    EXPECT_FALSE(removeUnusedMaterials(state->store));
    EXPECT_EQ(folderContents(temp.path()), before);
    EXPECT_EQ(barMaterials(), barsBefore);
    EXPECT_EQ(state->store.header.materialCount, 3);
  }
  fs.failNth(FileOperation::Write, 1);
  EXPECT_FALSE(StoreMaterialRecord(state->store, 4, namedMaterial("D")));
  EXPECT_EQ(state->store.header.materialCount, 3);
  EXPECT_EQ(folderContents(temp.path()), before);
}

TEST_F(MaterialTest, FailedWritesOfAPickAndOfTheDatabaseKeepWhatWasThere) {
  load(3, {"A", "B"});
  ASSERT_TRUE(appendToMaterialsDatabase(state->store, namedMaterial("Stal")));
  const auto before = folderContents(temp.path());
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  auto c = context();

  state->data.CurrentMaterial = 2;
  state->pick.PickElements = true;
  state->pick.PickedItems = {1, 2};
  fs.failNth(FileOperation::Rename, 1);
  ApplyMaterialToPicked(c);
  EXPECT_EQ(barMaterials(), (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);

  window.databaseAnswer = std::vector<int>{};
  fs.failNth(FileOperation::Remove, 1);
  EditMaterialsDatabase(c);
  window.databaseAnswer = std::vector<int>{0, 0};
  fs.failNth(FileOperation::Write, 1);
  EditMaterialsDatabase(c);
  EXPECT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(folderContents(temp.path()), before);
}

struct MenuCase {
  const char* name;
  int materials;
  bool m;
  bool readOnly;
  bool selfWeight;
  bool unused;  // material 2 of 3 is used by no bar
  std::map<MaterialItem, bool> shown;
};

TEST_F(MaterialTest, MenuVisibilityByCountMenusReadOnlyAndSelfWeight) {
  using I = MaterialItem;
  const MenuCase cases[] = {
      {"none", 0, true, false, false, false,
       {{I::MatStal, true}, {I::MatInny, true}, {I::MiejsceMat, false}, {I::ZamienMat, false}, {I::ListaMat, false},
        {I::UsunAllMat, false}, {I::UsunZbedneMat, false}, {I::PokazMat, false}}},
      {"one", 1, true, false, false, false,
       {{I::MiejsceMat, false}, {I::ZamienMat, false}, {I::UsunAllMat, false}, {I::PokazMat, false},
        {I::ListaMat, true}}},
      {"two", 2, true, false, false, false,
       {{I::MiejsceMat, true}, {I::ZamienMat, true}, {I::UsunAllMat, true}, {I::PokazMat, true},
        {I::UsunZbedneMat, true}, {I::ListaMat, true}}},
      {"two without M", 2, false, false, false, false,
       {{I::MatInny, false}, {I::MiejsceMat, false}, {I::ZamienMat, false}, {I::UsunAllMat, false},
        {I::UsunZbedneMat, false}, {I::ListaMat, true}, {I::MatStal, true}}},
      {"self weight", 2, true, false, true, false, {{I::UsunAllMat, false}, {I::ZamienMat, true}}},
      {"read-only", 2, true, true, false, false,
       {{I::MatStal, false}, {I::MatBeton, false}, {I::MatInny, false}, {I::MiejsceMat, false},
        {I::UsunAllMat, false}, {I::ZamienMat, false}, {I::PokazMat, true}, {I::ListaMat, true}}},
      {"three, all used", 3, true, false, false, false, {{I::UsunZbedneMat, false}}},
      {"three, one unused", 3, true, false, false, true, {{I::UsunZbedneMat, true}}},
  };
  for (const MenuCase& k : cases) {
    SCOPED_TRACE(k.name);
    window = RecordingMaterialWindow{&raw};
    window.menus = k.m;
    std::vector<std::string> names;
    for (int i = 1; i <= k.materials; ++i) names.push_back("M" + std::to_string(i));
    customise = [&k](JobBuilder& b) {
      b.header().readOnly = k.readOnly ? 1 : 0;
      if (k.selfWeight) b.gravity(b.scheme("G"), 0, 0, -1);
    };
    load(3, names);
    if (k.materials == 3) {
      auto bars = state->store.editableBars();
      bars[1].material = k.unused ? 3 : 2;
      bars[2].material = 3;
    }
    auto c = context();
    BuildMaterialsMenu(c);
    for (const auto& [item, visible] : k.shown) {
      SCOPED_TRACE(static_cast<int>(item));
      ASSERT_TRUE(window.visible.count(item));
      EXPECT_EQ(window.visible[item], visible);
    }
    if (k.materials > 1 && k.m) {
      EXPECT_EQ(window.assignItems, names);
    }
    EXPECT_EQ(window.pickListCaption, "Materiał");
  }
}

TEST_F(MaterialTest, BarsWithoutMaterialGetMaterialOneWithAWarning) {
  load(2, {"A", "B"});
  state->store.editableBars()[1].material = 0;
  auto c = context();
  BuildMaterialsMenu(c);
  EXPECT_EQ(filedMaterials(), (std::vector<int>{1, 1}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Sprawdz lokalizację materiału");
}

TEST_F(MaterialTest, AnUnreadableMaterialFileChangesNoBarAndNoFile) {
  load(3, {"A", "B"});
  state->store.editableBars()[2].material = 0;  // would be repaired
  // A damaged file: one and a half records.
  std::vector<std::uint8_t> bytes = readBytes(job().path("MAT"));
  bytes.resize(TMaterialRec::kSize * 3 / 2);
  writeBytes(job().path("MAT"), bytes);
  const auto before = folderContents(temp.path());
  auto c = context();
  BuildMaterialsMenu(c);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_EQ(ui.messages()[0].text, "Błędy w opisie materiału");
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_EQ(barMaterials(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(state->store.header.materialCount, 2);
  EXPECT_FALSE(window.visible[MaterialItem::MiejsceMat]);
  EXPECT_FALSE(window.visible[MaterialItem::MatStal]);
}

TEST_F(MaterialTest, DatabaseAddKeepsEntriesOfOneNameAndAnEmptyListDeletes) {
  load(1, {"A"});
  const auto db = [this] { return job().materialsDatabase(); };
  EXPECT_FALSE(std::filesystem::exists(db()));
  window.addToDatabase = namedMaterial("Stal", 205000);
  auto c = context();
  DefineOtherMaterial(c);  // "Anuluj" after adding
  EXPECT_TRUE(std::filesystem::exists(db()));
  window.addToDatabase = namedMaterial("Stal", 190000);
  DefineOtherMaterial(c);
  EXPECT_TRUE(window.mainButtons);

  // "Anuluj" leaves the file byte for byte.
  const auto bytes = readBytes(db());
  EditMaterialsDatabase(c);
  EXPECT_EQ(readBytes(db()), bytes);
  ASSERT_EQ(window.databaseShown.size(), 2u);

  // Both entries named "Stal" come back each with its own modulus.
  window.databaseAnswer = std::vector<int>{1, 0};
  EditMaterialsDatabase(c);
  auto entries = readMaterialsDatabase(state->store);
  ASSERT_TRUE(entries.isOk());
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].elasticModulus, 190000.0f);
  EXPECT_EQ((*entries)[1].elasticModulus, 205000.0f);

  window.databaseAnswer = std::vector<int>{};
  EditMaterialsDatabase(c);
  EXPECT_FALSE(std::filesystem::exists(db()));
}

TEST_F(MaterialTest, TheDatabaseIsFoundWhateverTheCaseOfItsName) {
  load(1, {"A"});
  TypedFile<TMaterialRec> lower(temp.path() / "bazamaterialow");
  ASSERT_TRUE(lower.rewrite({namedMaterial("Drewno C24"), namedMaterial("Aluminium")}));
  window.menus = true;
  auto c = context();
  BuildMaterialsMenu(c);
  EXPECT_TRUE(window.visible[MaterialItem::ZbazyM]);
  EXPECT_EQ(window.databaseItems, (std::vector<std::string>{"1.Drewno C24", "2.Aluminium"}));
}

TEST_F(MaterialTest, SteelOffersItsDefaultRecordAndListingShowsEachInTurn) {
  load(2, {"A", "B"});
  auto c = context();
  ChooseSteelMaterial(c);  // "Anuluj"
  ASSERT_EQ(window.reports.size(), 1u);
  const MaterialReport& r = window.reports[0];
  EXPECT_EQ(r.number, 3);
  EXPECT_EQ(r.record.name, "Stal");
  EXPECT_EQ(r.record.elasticModulus, 205000.0f);
  EXPECT_EQ(r.mode, ReportMode::Offer);
  EXPECT_TRUE(r.radios.newVisible);
  EXPECT_FALSE(r.radios.oldVisible);
  EXPECT_TRUE(window.mainButtons);

  window.reports.clear();
  window.shownWhenDrawn.clear();
  ListMaterials(c);
  ASSERT_EQ(window.reports.size(), 2u);
  EXPECT_EQ(window.reports[1].number, 2);
  EXPECT_EQ(window.reports[1].record.name, "B");
  EXPECT_EQ(window.reports[1].mode, ReportMode::Show);
  EXPECT_EQ(window.shownWhenDrawn, (std::vector<std::int32_t>{1, 2, 0}));
}

TEST_F(MaterialTest, TimberRadiosIgnoreTheElements) {
  load(0, {"A"});
  EXPECT_FALSE(offerRadios(state->store).oldVisible);
  const OfferRadios timber = timberOfferRadios(state->store);
  EXPECT_TRUE(timber.oldVisible);
  EXPECT_TRUE(timber.oldChecked);
}


TEST_F(MaterialTest, TheSampleDatabaseListsItsEntriesInZBazy) {
  load(2, {"A"});
  std::filesystem::copy_file(TARVO_MATERIALS_DATABASE, temp.path() / "BazaMaterialow");
  auto c = context();
  BuildMaterialsMenu(c);
  EXPECT_EQ(window.databaseItems,
            (std::vector<std::string>{"1.Stal S235", "2.Stal S355", "3.Stal nierdzewna 1.4301",
                                      "4.Aluminium EN AW-6082", "5.Beton C30/37", "6.Drewno C24"}));
  auto entries = readMaterialsDatabase(state->store);
  ASSERT_TRUE(entries.isOk());
  const TMaterialRec& aluminium = (*entries)[3];
  EXPECT_EQ(aluminium.standard, "PN-EN 1999-1-1");
  EXPECT_EQ(aluminium.elasticModulus, 70000.0f);
  EXPECT_FLOAT_EQ(aluminium.poissonOrShearModulus, 0.3f);
  EXPECT_FLOAT_EQ(aluminium.unitWeight, 27);
  EXPECT_FLOAT_EQ(aluminium.thermalExpansion, 23e-6f);
  EXPECT_EQ(aluminium.thermalExpansion2, aluminium.thermalExpansion);
  EXPECT_EQ(aluminium.materialKind, 0);
}

}  // namespace
}  // namespace tarvo::test
