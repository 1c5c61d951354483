/*
 * Checks how the model check repairs job files whose records refer to items that do not exist, and
 * what it leaves alone. The usual path is to build a portal, load it, damage a file or the stored
 * header on disk, run the check, and then compare messages, remaining records, scheme flags and
 * header counts. Damage mostly comes after loading, because the fixture's open() expects loading
 * to pass without a message. Other tests cover a write that fails, a check that ends with an error
 * code, and the texts that belong to the codes.
 */
#include "vavez/core/model_check.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/switched_records.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/tests/model_check_fixture.h"

namespace tarvo::test {
namespace {

// Records of the load-kind files that refer to a node, bar, element or scheme
// that does not exist go; the scheme flags follow what is left.
TEST_F(ModelCheck, LoadRecordsWithReferencesOutOfRangeAreDropped) {
  // The portal has nodes 1 to 4, bars 1 to 3 and scheme 1 with a force at node 2; "W" becomes
  // scheme 2. These are the limits the references below are held against.
  auto b = portal();
  const int wind = b.scheme("W");
  b.nodalForce(wind, 3, 0, 0, -5);
  b.barLineLoad(wind, 2, b.lineLoadType("q", 0, 0, -1));
  b.load(kBarTemperatureFile, 1, TTemperatureIncrementRec{3, 0, 10, -10});
  ModelStore store = open(b);
  const JobFiles& job = b.job();
  // Appended after loading, as a damaged file would hold them.
  for (auto [node, scheme] : {std::pair{0, 1}, {-2, 1}, {5, 2}, {2, 0}, {2, 3}})
    appendToFile(job, "SKU", TNodalForceRec{node, scheme, 1, 0, 0, 0, 0, 0});
  TLineLoadRec beyond;
  // Bar 4 is one past the last bar while its scheme exists. If the flags were taken before this
  // record is dropped, scheme 1 would wrongly be marked as having line loads.
  beyond.bar = 4;
  beyond.scheme = 1;
  appendToFile(job, "LIB", beyond);
  // The temperature record is sound, so its file has to stay the same byte for byte while its
  // neighbours are mended.
  const auto tebBefore = readBytes(job.path("TEB"));

  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  // One message for each mended file, however many records it lost: five bad forces give a single
  // line.
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ sił skupionych",
                                                 "UWAGA Zmieniono układ sił liniowych"}));
  const auto sku = records<TNodalForceRec>(job, "SKU");
  // What remains is the portal's own force at node 2 and the one added at node 3, in their old
  // order.
  ASSERT_EQ(sku.size(), 2u);
  EXPECT_EQ(sku[0].node, 2);
  EXPECT_EQ(sku[1].node, 3);
  EXPECT_EQ(records<TLineLoadRec>(job, "LIB").size(), 1u);
  EXPECT_EQ(readBytes(job.path("TEB")), tebBefore);
  const auto schemes = records<TLoadSchemeRec>(job, "WAR");
  EXPECT_TRUE(schemes[0].hasLoadKind(LoadKind::NodalForces));
  EXPECT_FALSE(schemes[0].hasLoadKind(LoadKind::BarLineLoads));
  EXPECT_TRUE(schemes[1].hasLoadKind(LoadKind::BarLineLoads));
  EXPECT_TRUE(schemes[0].hasLoadKind(LoadKind::BarTemperatureIncrements));
}

// Every other load-kind file by its reference: one record that exists, one
// that does not.
TEST_F(ModelCheck, EveryLoadKindFileKeepsOnlyRecordsOfExistingItems) {
  struct Case {
    std::string_view extension;
    LoadKind kind;
    std::function<void(const JobFiles&, std::int32_t item)> append;
    std::string warning;
  };
  // A failed ASSERT_TRUE returns from the function it stands in, so these helpers must return
  // nothing, and a failure ends the helper but not the test.
  auto line = [](const JobFiles& job, std::string_view ext, std::int32_t item, std::int32_t edge) {
    TLineLoadRec r;
    r.bar = item;
    // For plate loads the number under test goes into the edge, while the bar stays at 1, so only
    // the plate reference can make the record bad.
    r.edge = {edge, 1};
    r.scheme = 1;
    ASSERT_TRUE(job.typed<TLineLoadRec>(ext).append(r).isOk());
  };
  auto increment = [](const JobFiles& job, std::string_view ext, std::int32_t item) {
    ASSERT_TRUE(job.typed<TTemperatureIncrementRec>(ext).append({item, 1, 5, -5}).isOk());
  };
  auto shrink = [](const JobFiles& job, std::string_view ext, std::int32_t item) {
    ASSERT_TRUE(job.typed<TShrinkageRec>(ext).append({item, 1, 0.01f}).isOk());
  };
  const std::vector<Case> cases = {
      {"LIP", LoadKind::PlateLineLoads, [&](auto& j, auto i) { line(j, "LIP", 1, i); },
       "UWAGA Zmieniono układ sił liniowych"},
      {"TEB", LoadKind::BarTemperatureIncrements, [&](auto& j, auto i) { increment(j, "TEB", i); },
       "UWAGA Zmieniono układ przyrostów temperatur"},
      {"TEP", LoadKind::PlateTemperatureIncrements, [&](auto& j, auto i) { increment(j, "TEP", i); },
       "UWAGA Zmieniono układ przyrostów temperatur"},
      {"SKB", LoadKind::BarShrinkage, [&](auto& j, auto i) { shrink(j, "SKB", i); },
       "UWAGA Zmieniono układ skurczów"},
      {"SKP", LoadKind::PlateShrinkage, [&](auto& j, auto i) { shrink(j, "SKP", i); },
       "UWAGA Zmieniono układ skurczów"},
      {"MON", LoadKind::Tensioning,
       [](auto& j, auto i) {
         TTensioningRec t;
         t.bar = i;
         t.scheme = 1;
         ASSERT_TRUE(j.template typed(files::kMON).append(t).isOk());
       },
       "UWAGA Zmieniono układ naciągów"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    // A folder of its own for each case keeps the load file of one case from being found by the
    // check in the next.
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    for (auto [x, z] : {std::pair{0, 0}, {0, 3}, {4, 3}, {4, 0}}) b.node(x, 0, z);
    b.bar(1, 2);
    b.bar(2, 3);
    b.bar(4, 3);
    b.rigidSupport(1, kFixed);
    b.rigidSupport(4, kFixed);
    b.header().planeElementCount = 2;  // carried along: plate loads refer to them
    b.scheme("G");
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    // Item 2 exists whether it is read as a bar or as a plate element, so the same pair of numbers
    // serves every case.
    c.append(b.job(), 2);
    c.append(b.job(), 5);  // beyond 3 bars, 2 plate elements and 4 nodes
    ScriptedUserInterface ui;
    EXPECT_EQ(check(store, ui).code, kCheckGoOn);
    EXPECT_EQ(texts(ui), (std::vector<std::string>{c.warning}));
    EXPECT_EQ(readBytes(b.job().path(c.extension)).size(), recordSizeOf(c.extension));  // one record left
    // The record went straight into its file after loading and the builder gave scheme "G" no
    // load, so the flag has to come from the check.
    EXPECT_TRUE(records<TLoadSchemeRec>(b.job(), "WAR")[0].hasLoadKind(c.kind));
  }
}

TEST_F(ModelCheck, AFailedWriteLeavesTheFilesAsTheyWere) {
  auto b = portal();
  ModelStore store = open(b);
  appendToFile(b.job(), "SKU", TNodalForceRec{40, 1, 1, 0, 0, 0, 0, 0});
  // Taken once the bad record is in place: the damaged force file itself must also survive the
  // failed repair.
  const auto before = folderContents(folder_.path());
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // With no room left from the start, the first attempt to write fails.
  fs.fillDiskAfter(0);
  ScriptedUserInterface ui;
  // Called directly, because the fixture's check() expects success and would report this intended
  // failure as an error.
  auto outcome = CheckModelForCalculation(store, ui);
  ASSERT_FALSE(outcome.isOk());
  EXPECT_NE(outcome.message().find("brak miejsca na dysku"), std::string::npos) << outcome.message();
  EXPECT_TRUE(ui.messages().empty());  // nothing announced that did not happen
  EXPECT_EQ(folderContents(folder_.path()), before);
}

TEST_F(ModelCheck, AForceFileLeftEmptyIsDeletedAndItsFlagCleared) {
  JobBuilder b = portal();
  ModelStore store = open(b);
  const JobFiles& job = b.job();
  // Replaces the portal's force with one at node 9, beyond the four nodes, so dropping it leaves
  // no record at all.
  ASSERT_TRUE(job.typed(files::kSKU).rewrite({TNodalForceRec{9, 1, 1, 0, 0, 0, 0, 0}}).isOk());
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ sił skupionych"}));
  // The file has to disappear, not stay behind with zero length.
  EXPECT_FALSE(job.exists("SKU"));
  EXPECT_FALSE(records<TLoadSchemeRec>(job, "WAR")[0].hasLoadKind(LoadKind::NodalForces));
}

TEST_F(ModelCheck, InitialDisplacementsNeedASupportedNode) {
  for (bool withSupports : {true, false}) {
    SCOPED_TRACE(withSupports ? "node 2 without support" : "no support file");
    JobBuilder b = portal();
    ModelStore store = open(b);
    const JobFiles& job = b.job();
    // The portal is supported at nodes 1 and 4, so the displacement at node 1 has a support to act
    // on and the one at node 2 has none.
    TInitialDisplacementRec atSupport, atFreeNode;
    atSupport.node = 1;
    atSupport.scheme = 1;
    atFreeNode.node = 2;
    atFreeNode.scheme = 1;
    ASSERT_TRUE(job.typed(files::kPRW).rewrite({atSupport, atFreeNode}).isOk());
    // The file and the count in memory are cleared together, so that they agree that there are no
    // supports. Then the record at node 1 loses its support too.
    if (!withSupports) {
      ASSERT_TRUE(job.remove("POD").isOk());
      store.header.supportCount = 0;
    }
    // The scripted "No" answers a question that may follow the repair. For that reason the result
    // code is not compared and only the first message is.
    ScriptedUserInterface ui{false};
    check(store, ui);
    ASSERT_GE(ui.messages().size(), 1u);
    EXPECT_EQ(texts(ui)[0], "UWAGA Zmieniono układ przemieszczeń wstępnych");
    const auto prw = records<TInitialDisplacementRec>(job, "PRW");
    // With supports one record stays, and with it the file and the scheme flag; without them both
    // records go, the file is deleted and the flag cleared.
    EXPECT_EQ(prw.size(), withSupports ? 1u : 0u);
    EXPECT_EQ(job.exists("PRW"), withSupports);
    EXPECT_EQ(records<TLoadSchemeRec>(job, "WAR")[0].hasLoadKind(LoadKind::InitialDisplacements), withSupports);
  }
}

// .TEW and .TEO both set the node-temperature flag: mending one file keeps
// the flags the other file's records give.
TEST_F(ModelCheck, NodeTemperatureFlagsFollowBothFiles) {
  auto b = portal();
  b.scheme("T");
  // Node 7 does not exist and stands under scheme 1; the sound pair record below stands under
  // scheme 2. Clearing the flag in every scheme, or in none, would fail one of the two flag
  // checks.
  b.load(kNodeTemperatureFile, 1, TNodeTemperatureRec{7, 0, 20});
  b.load(kNodeTemperaturePairFile, 2, TNodeTemperaturePairRec{2, 0, 20, 10});
  ModelStore store = open(b);
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ temperatur"}));
  const auto schemes = records<TLoadSchemeRec>(b.job(), "WAR");
  EXPECT_FALSE(schemes[0].hasLoadKind(LoadKind::NodeTemperatures));
  EXPECT_TRUE(schemes[1].hasLoadKind(LoadKind::NodeTemperatures));
  EXPECT_FALSE(b.job().exists("TEW"));
}

TEST_F(ModelCheck, TheCombinationSetsAfterTheSchemesStayAsTheyAre) {
  auto b = portal();
  b.header().highestCombinationSet = 1;
  ModelStore store = open(b);
  const JobFiles& job = b.job();
  // The copy is appended behind the only scheme, as the record of combination set 1. Its name
  // differs, so it cannot be mistaken for the scheme.
  TLoadSchemeRec setCopy = records<TLoadSchemeRec>(job, "WAR")[0];
  setCopy.name = "Zestaw 1";
  appendToFile(job, "WAR", setCopy);
  const auto setBytes = encodeRecord(setCopy);
  // A bad force gives the check a repair to make, so the set record is tested while scheme flags
  // are being brought up to date.
  appendToFile(job, "SKU", TNodalForceRec{12, 1, 1, 0, 0, 0, 0, 0});
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ sił skupionych"}));
  const auto war = readBytes(job.path("WAR"));
  // One scheme and one set, each kSize bytes; the set is compared from offset kSize on.
  ASSERT_EQ(war.size(), 2 * TLoadSchemeRec::kSize);
  EXPECT_TRUE(std::equal(setBytes.begin(), setBytes.end(), war.begin() + TLoadSchemeRec::kSize));
}

TEST_F(ModelCheck, ASupportOfANodeBeyondTheModelIsDropped) {
  auto b = portal();
  ModelStore store = open(b);
  const JobFiles& job = b.job();
  TSupportRec far;
  far.node = 120;
  far.supportType = 1;
  appendToFile(job, "POD", far);
  // Both counts are raised to 3 to match the file, so the only thing wrong is the node number 120
  // in the third record.
  store.header.supportCount = 3;
  editHeader(job, [](TJobHeaderRec& h) { h.supportCount = 3; });
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ podporowy"}));
  EXPECT_EQ(records<TSupportRec>(job, "POD").size(), 2u);
  EXPECT_EQ(store.header.supportCount, 2);
  EXPECT_EQ(headerOf(job).supportCount, 2);  // the stored count goes with the file
  // The support count in the store has changed, so the store must say that the model is no longer
  // as loaded.
  EXPECT_TRUE(store.modelChanged());
}

TEST_F(ModelCheck, SubsoilElementsOfMissingBarsGoAndTheSwitchesFollow) {
  auto b = portal();
  // Bar 7 is missing from the three-bar portal, and its record stands in the middle so that the
  // one after it has to move up.
  for (int bar : {1, 7, 2}) {
    TSubsoilElementRec e;
    e.bar = bar;
    e.subsoilType = 1;
    b.append("EGR", e);
  }
  // Elements are numbered by their place in .EGR from 1: element 2 is the record of bar 7, element
  // 3 that of bar 2.
  b.append("ZMG", TSwitchedElementRec{2, 1});
  b.append("ZMG", TSwitchedElementRec{3, 1});
  ModelStore store = open(b);
  ScriptedUserInterface ui;
  const auto outcome = check(store, ui);
  EXPECT_EQ(outcome.code, kCheckGoOn);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ elementów na podłożu"}));
  const auto egr = records<TSubsoilElementRec>(b.job(), "EGR");
  ASSERT_EQ(egr.size(), 2u);
  EXPECT_EQ(egr[1].bar, 2);
  // The outcome hands back the subsoil elements that remain after the repair, so its size must
  // match the file's two records.
  ASSERT_TRUE(outcome.subsoilElements.has_value());
  EXPECT_EQ(outcome.subsoilElements->size(), 2u);
  const auto zmg = records<TSwitchedElementRec>(b.job(), "ZMG");
  ASSERT_EQ(zmg.size(), 1u);  // element 2 is gone, element 3 is now 2
  EXPECT_EQ(zmg[0].element, 2);
}

// A check that ends the calculation leaves every file as it was, apart from
// the repairs it announced.
TEST_F(ModelCheck, AFailedCheckChangesOnlyTheAnnouncedFiles) {
  auto b = portal();
  // Only the name is filled in; the constants keep their defaults, which the check reports as zero
  // section constants.
  TSectionRec zero;
  zero.name = "Z";
  b.section(zero);
  ModelStore store = open(b);
  const JobFiles& job = b.job();
  appendToFile(job, "SKU", TNodalForceRec{40, 1, 1, 0, 0, 0, 0, 0});
  const auto before = folderContents(folder_.path());
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckZeroSectionConstants);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA Zmieniono układ sił skupionych"}));
  auto after = folderContents(folder_.path());
  auto expected = before;
  // The force file is the one announced repair, so it is taken out of both snapshots and
  // everything else must be equal.
  expected.erase("JOB.SKU");
  after.erase("JOB.SKU");
  EXPECT_EQ(after, expected);  // .WAR too: the scheme keeps its force
  EXPECT_EQ(records<TNodalForceRec>(job, "SKU").size(), 1u);

  // Without a repair to make, nothing at all changes.
  const auto clean = folderContents(folder_.path());
  // The force file is already mended, so the second run finds the same section error but has
  // nothing left to announce.
  ScriptedUserInterface again;
  EXPECT_EQ(check(store, again).code, kCheckZeroSectionConstants);
  EXPECT_TRUE(again.messages().empty());
  EXPECT_EQ(folderContents(folder_.path()), clean);
}

TEST(ModelCheckMessages, EveryCodeThatEndsTheCommandHasItsMessage) {
  const NumberFormat format;
  struct Case {
    std::uint8_t code;
    UserMessage message;
  };
  for (const Case& c : {
           // Code 7 alone carries a question with two answers. Its length comes from the second
           // argument: 0.03 is shown with a decimal comma as "0,03m".
           Case{3, {"BŁĄD", "Przekroje bez danych", "Zadaj je na nowo", "OK", ""}},
           Case{4, {"UWAGA", "Zerowe parametry przekrojów", "Zadaj je na nowo", "OK", ""}},
           Case{5, {"BŁĄD", "Belki są bez układu wsp.", "Zadaj na nowo przekroje", "OK", ""}},
           Case{6, {"BŁĄD", "Pręty o zerowej długości", "Popraw lub usuń zaznaczone pręty", "OK", ""}},
           Case{7, {"PYTANIE", "Minimalna długość pręta: 0,03m", "Kontynuować?", "Tak", "Nie"}},
           Case{8, {"BŁĄD", "Błędy w opisie materiałów", "Sprawdź lokalizację", "OK", ""}},
           Case{9, {"BŁĄD", "Błędy w opisie przekrojów", "Sprawdź lokalizację", "OK", ""}},
           Case{12, {"BŁĄD", "Błędy podparcia na ścianie", "Usuń i zadaj na nowo", "OK", ""}},
       }) {
    const auto message = ModelCheckMessage(c.code, 0.03, format);
    // Written as int, because a std::uint8_t would be streamed as a character.
    ASSERT_TRUE(message.has_value()) << int(c.code);
    EXPECT_EQ(*message, c.message);
  }
  // These three codes have no text, so the function returns an empty optional, and callers must
  // test for that before they read it.
  for (std::uint8_t silent : {0, 1, 2}) EXPECT_FALSE(ModelCheckMessage(silent, 0.03, format).has_value());
}

}  // namespace
}  // namespace tarvo::test
