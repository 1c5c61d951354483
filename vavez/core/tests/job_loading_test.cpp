/*
 * Builds small jobs in a temporary folder, damages some of them, loads them through LoadJobModel
 * and compares what comes out with worked numbers. A load has two results that are checked
 * separately: the tables in the ModelStore, and the job files, which a repair rewrites during the
 * load itself. Damage therefore has to be done after the builder's write() and before the load, or
 * it would be overwritten or missed. ScriptedUserInterface collects the messages, so a test can
 * also tell a silent repair from a reported one. The support tests share a fixture that splits
 * this into build() and load().
 */
#include "vavez/core/job_loading.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/switched_records.h"
#include "vavez/core/model_writers.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

using Messages = std::vector<std::string>;

// Only the bar number differs between the records made here, so after a renumbering it is the one
// value that tells which loads survived.
TLineLoadRec lineLoad(int bar) {
  TLineLoadRec r;
  r.bar = bar;
  r.type = 1;
  r.a = r.b = 1;
  return r;
}

TEST(LoadJobModel, CleanJobLoadsWithoutMessagesAndWritesBackByteIdentical) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  // Gives nodes (0, 0, 3), (2.5, 0.25, 3), (5, 0.5, 3) and (7.5, 0.75, 3); all values are exact in
  // binary, so the write-back can be compared byte by byte.
  for (int i = 0; i < 4; ++i) b.node(i * 2.5, 0.25 * i, 3);
  TBarRec withPoint;
  withPoint.firstNode = 2;
  withPoint.secondNode = 3;
  withPoint.material = 1;
  withPoint.section = 1;
  withPoint.directionPoint = 1;
  b.bar(1, 2);
  b.bar(withPoint);
  b.bar(-3, 4);  // hidden
  b.append("KIE", TDirectionPointRec{7, 8, 9});
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 0, 0, 0});
  ASSERT_TRUE(b.write().isOk());
  // Taken before the load, so the final comparison covers changes made by loading as well as by
  // writing back.
  const auto before = folderContents(folder.path());

  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  EXPECT_TRUE(tablesInStep(store));
  // The streamed text is evaluated only when the check fails, that is when there is a message, so
  // front() is not called on an empty list.
  EXPECT_TRUE(ui.messages().empty()) << texts(ui).front();
  EXPECT_FALSE(store.modelChanged());
  EXPECT_EQ(store.HiddenBarCount(), 1);
  EXPECT_EQ(store.BarVisible(), (std::vector<std::uint8_t>{1, 1, 0}));
  // Node 4 is hidden because the hidden bar is the only one that uses it; node 3 belongs to that
  // bar too but stays visible through bar 2.
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 1, 0}));
  EXPECT_EQ(store.NodePickable(), store.NodeVisible());
  // The midpoint of bar 1 between (0, 0, 3) and (2.5, 0.25, 3).
  EXPECT_DOUBLE_EQ(store.BarCentres()[0][0], 1.25);
  EXPECT_DOUBLE_EQ(store.BarCentres()[0][1], 0.125);

  ASSERT_TRUE(WriteBarFile(store).isOk());
  ASSERT_TRUE(CompactSupportFile(store).isOk());
  ASSERT_TRUE(WriteNodeFiles(store).isOk());
  ASSERT_TRUE(writeJobHeader(store.job.path("OGL"), store.header).isOk());
  EXPECT_EQ(folderContents(folder.path()), before);
}

TEST(LoadJobModel, FewerNodesThanTheHeaderSaysAndTinyCoordinates) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  // The x and z here are expected to load as exactly 0, while y keeps its 2.
  b.node(1e-12, 2, -1e-11);
  for (int i = 1; i < 10; ++i) b.node(i, 0, 0);
  b.bar(1, 2);
  ASSERT_TRUE(b.write().isOk());
  // The file holds 1 + 9 = 10 nodes against the 12 written here; the file wins, and the header is
  // lowered to 10.
  editHeader(b.job(), [](TJobHeaderRec& h) { h.nodeCount = 12; });

  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  EXPECT_TRUE(tablesInStep(store));
  // Each entry is a message's title and text joined by a space; comparing the whole list also
  // proves that no other message came.
  EXPECT_EQ(texts(ui), (Messages{"BŁĄD Zmieniono liczbę węzłów"}));
  EXPECT_EQ(store.NodeTable().size(), 10u);
  // Read from the disk again, not from the store: the corrected count has already been saved by
  // the load, and the model is marked as changed as well.
  EXPECT_EQ(headerOf(b.job()).nodeCount, 10);
  EXPECT_TRUE(store.modelChanged());
  EXPECT_EQ(store.NodeTable()[0].x, 0.0);
  EXPECT_EQ(store.NodeTable()[0].y, 2.0);
  EXPECT_EQ(store.NodeTable()[0].z, 0.0);
}

TEST(LoadJobModel, ShortLastNodeRecordIsANodeAtTheOrigin) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  b.node(1, 1, 1);
  b.node(2, 2, 2);
  ASSERT_TRUE(b.write().isOk());
  auto bytes = readBytes(b.job().path("WEZ"));
  // Leaves 10 bytes of a third record. The filler is not zero, so an x of 0 below shows that the
  // partial bytes were not taken as coordinates.
  bytes.resize(bytes.size() + 10, 0x7f);
  writeBytes(b.job().path("WEZ"), bytes);

  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  EXPECT_TRUE(tablesInStep(store));
  ASSERT_EQ(store.NodeTable().size(), 3u);
  EXPECT_EQ(store.NodeTable()[2].x, 0.0);
  EXPECT_EQ(texts(ui), (Messages{"BŁĄD Zmieniono liczbę węzłów"}));
}

TEST(LoadJobModel, UnreadableJobsGiveFalse) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  b.bar(1, 2);
  ASSERT_TRUE(b.write().isOk());
  auto bel = readBytes(b.job().path("BEL"));
  // One missing byte in the last bar record is enough to refuse the job, whereas a short last node
  // record is accepted as a node.
  bel.pop_back();
  writeBytes(b.job().path("BEL"), bel);
  {
    ModelStore store = openStore(b.job());
    ScriptedUserInterface ui;
    EXPECT_FALSE(LoadJobModel(store, ui));
    EXPECT_EQ(texts(ui), (Messages{"BŁĄD Błędy w opisie prętów"}));
  }
  ASSERT_TRUE(b.job().remove("WEZ").isOk());
  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  EXPECT_FALSE(LoadJobModel(store, ui));
}

// Four nodes and four bars, bar 2 naming node 9 of 4; loads, a switched bar,
// subsoil elements and their switches on the bars.
JobBuilder jobWithABarOnAMissingNode(const TempFolder& folder) {
  auto b = spaceFrameJob(folder);
  for (int i = 0; i < 4; ++i) b.node(i, 0, 0);
  b.bar(1, 2);
  b.bar(1, 9);
  b.bar(2, 3);
  b.bar(3, 4);
  const int s = b.scheme("G");
  for (int bar = 1; bar <= 4; ++bar) b.load(kBarLineLoadFile, s, lineLoad(bar));
  b.load(kBarTemperatureFile, s, TTemperatureIncrementRec{4, 0, 10, 20});
  b.append("ZMB", TSwitchedBarRec{3, s});
  TSubsoilElementRec onBar2, onBar4;
  onBar2.bar = 2;
  onBar4.bar = 4;
  onBar4.nodeA = 3;
  b.append("EGR", onBar2);
  b.append("EGR", onBar4);
  // The element numbers are positions in EGR counted from 1: element 1 lies on bar 2 and element 2
  // on bar 4. Dropping bar 2 must therefore renumber the elements as well as the bars.
  b.append("ZMG", TSwitchedElementRec{1, s});
  b.append("ZMG", TSwitchedElementRec{2, s});
  return b;
}

// Bar 2 is dropped; the later bars move down and every file that names bars
// follows them, so no load moves to another bar.
TEST(LoadJobModel, DroppedBarRenumbersEveryFileThatNamesBars) {
  TempFolder folder;
  auto b = jobWithABarOnAMissingNode(folder);
  ASSERT_TRUE(b.write().isOk());

  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  EXPECT_TRUE(tablesInStep(store));
  EXPECT_EQ(texts(ui), (Messages{"BŁĄD Zmieniono liczbę prętów"}));
  const auto bars = records<TBarRec>(b.job(), "BEL");
  ASSERT_EQ(bars.size(), 3u);
  // The old bars 1, 3 and 4 are now 1, 2 and 3. Their first nodes 2 and 3 show that the records
  // moved down whole, with the node numbers unchanged.
  EXPECT_EQ(bars[1].firstNode, 2);
  EXPECT_EQ(bars[2].firstNode, 3);
  EXPECT_EQ(headerOf(b.job()).barCount, 3);

  std::vector<int> lib;
  for (const auto& r : records<TLineLoadRec>(b.job(), "LIB")) lib.push_back(r.bar);
  // The loads were on bars 1, 2, 3 and 4: the one on bar 2 goes with its bar, and those on 3 and 4
  // now name 2 and 3.
  EXPECT_EQ(lib, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(records<TTemperatureIncrementRec>(b.job(), "TEB").at(0).bar, 3);
  EXPECT_EQ(records<TSwitchedBarRec>(b.job(), "ZMB").at(0).bar, 2);
  const auto egr = records<TSubsoilElementRec>(b.job(), "EGR");
  ASSERT_EQ(egr.size(), 1u);
  EXPECT_EQ(egr[0].bar, 3);
  EXPECT_EQ(egr[0].nodeA, 3);  // nodes keep their numbers
  const auto zmg = records<TSwitchedElementRec>(b.job(), "ZMG");
  ASSERT_EQ(zmg.size(), 1u);
  // The switch of element 1 went with that element; the one left named element 2, which is now the
  // first in EGR.
  EXPECT_EQ(zmg[0].element, 1);
}

// The repair is written as one set: whichever write of it fails, the load
// ends as a job that cannot be written, with the file named, and every file
// stays as it was.
TEST(LoadJobModel, ARepairThatCannotBeWrittenLeavesEveryFileAsItWas) {
  // Each fault stops the repair at a different place: at its first write, at one particular file,
  // or once a byte budget is used up. A repair that replaced files one by one could pass the first
  // case and still fail the others.
  const std::vector<std::pair<const char*, std::function<void(FaultInjectingFileSystem&)>>> faults = {
      {"first write", [](FaultInjectingFileSystem& fs) { fs.failNth(FileOperation::Write, 1); }},
      {"line loads", [](FaultInjectingFileSystem& fs) { fs.failWhen(writesOf("LIB")); }},
      {"disk full", [](FaultInjectingFileSystem& fs) { fs.fillDiskAfter(100); }},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    TempFolder folder;
    auto b = jobWithABarOnAMissingNode(folder);
    ASSERT_TRUE(b.write().isOk());
    const auto before = folderContents(folder.path());
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // Armed only after the job is built and its contents recorded, so the builder's own writes
    // neither fail nor count towards the fault.
    fault(fs);
    ModelStore store = openStore(b.job());
    ScriptedUserInterface ui;
    EXPECT_EQ(LoadJobModel(store, ui).end, LoadEnd::NotWritten);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, kJobNotWritten);
    // rfind with position 0 matches only at the start of the text, so the rest of the line, which
    // varies with the fault, is left open.
    EXPECT_EQ(ui.messages().back().secondLine.rfind("Nie można zapisać pliku", 0), 0u)
        << ui.messages().back().secondLine;
    EXPECT_EQ(folderContents(folder.path()), before);
  }
}

// The point of bar 1 stands straight above its first node: the bar takes
// axis code 3 instead, point 2 goes and point 3 becomes 2 in every bar.
TEST(LoadJobModel, DirectionPointOnAnAxisLineBecomesAnAxisCode) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  b.node(0, 0, 0);
  b.node(5, 0, 0);
  b.node(5, 5, 0);
  b.node(0, 5, 0);
  b.append("KIE", TDirectionPointRec{1, 1, 1});
  b.append("KIE", TDirectionPointRec{0, 0, 3});
  b.append("KIE", TDirectionPointRec{2, 3, 4});
  for (auto [first, second, point] : {std::tuple{1, 2, 2}, {2, 3, 1}, {3, 4, 3}}) {
    TBarRec bar;
    bar.firstNode = first;
    bar.secondNode = second;
    bar.material = bar.section = 1;
    bar.directionPoint = point;
    b.bar(bar);
  }
  ASSERT_TRUE(b.write().isOk());

  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  EXPECT_TRUE(tablesInStep(store));
  EXPECT_TRUE(ui.messages().empty());
  const auto bars = records<TBarRec>(b.job(), "BEL");
  EXPECT_EQ(bars[0].directionPoint, 0);
  EXPECT_EQ(bars[0].axisCode, 3);
  EXPECT_EQ(bars[1].directionPoint, 1);
  EXPECT_EQ(bars[2].directionPoint, 2);
  const auto points = records<TDirectionPointRec>(b.job(), "KIE");
  ASSERT_EQ(points.size(), 2u);
  // An x of 2 identifies the old point 3, (2, 3, 4), now in second place; bar 3 follows it from 3
  // to 2, while bar 2 keeps point 1.
  EXPECT_EQ(points[1].x, 2.0);
  EXPECT_EQ(store.DirectionPoints().size(), 2u);
  EXPECT_TRUE(store.modelChanged());
  EXPECT_EQ(headerOf(b.job()).modelChanged, 1);
}

TEST(LoadJobModel, MaterialCountAboveItsFileIsLoweredAndReferencesRepaired) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  b.node(0, 0, 0);
  b.node(1, 0, 0);
  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  bar.material = 3;
  bar.secondMaterial = 2;
  bar.section = 1;
  b.bar(bar);
  ASSERT_TRUE(b.write().isOk());
  // Only the count is raised, to 3; no material records are added, so the bar's references 3 and 2
  // both point past the end of the file.
  editHeader(b.job(), [](TJobHeaderRec& h) { h.materialCount = 3; });

  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  ASSERT_TRUE(LoadJobModel(store, ui));
  EXPECT_TRUE(tablesInStep(store));
  EXPECT_EQ(texts(ui), (Messages{"BŁĄD Błędy w opisie materiału"}));
  EXPECT_EQ(store.header.materialCount, 1);
  EXPECT_EQ(store.BarTable()[0].material, 1);
  // The two references are repaired differently: the main material falls back to 1, while the
  // second one is cleared to 0.
  EXPECT_EQ(store.BarTable()[0].secondMaterial, 0);
}

// The support repairs, each on a two-node job with supports at both nodes.
class SupportRepair : public ::testing::Test {
 protected:
  // Must run before load(), which dereferences job_. The extra step runs before the write, so it
  // can add records or set header counts. A failed ASSERT here leaves only build(), with job_
  // still empty.
  void build(const std::function<void(JobBuilder&)>& extra = {}) {
    auto b = spaceFrameJob(folder_);
    b.node(0, 0, 0);
    b.node(4, 0, 0);
    b.bar(1, 2);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
    if (extra) extra(b);
    ASSERT_TRUE(b.write().isOk());
    job_ = b.job();
  }
  bool load() {
    store_ = openStore(*job_);
    return LoadJobModel(*store_, ui_);
  }
  // Declared first and so destroyed last: the store and the job files are gone before the folder
  // is.
  TempFolder folder_;
  std::optional<JobFiles> job_;
  std::optional<ModelStore> store_;
  ScriptedUserInterface ui_;
};

TEST_F(SupportRepair, SecondSupportOfANodeIsDroppedWithoutAMessage) {
  build([](JobBuilder& b) {
    TSupportRec again;
    again.node = 1;
    // Differs from the type 1 of the node's first support, so the type found afterwards tells
    // which of the two records was kept.
    again.supportType = 2;
    b.support(again);
  });
  ASSERT_TRUE(load());
  EXPECT_TRUE(ui_.messages().empty());
  const auto pod = records<TSupportRec>(*job_, "POD");
  ASSERT_EQ(pod.size(), 2u);
  EXPECT_EQ(pod[0].supportType, 1);
  EXPECT_EQ(headerOf(*job_).supportCount, 2);
  EXPECT_TRUE(store_->modelChanged());
}

TEST_F(SupportRepair, MissingSupportTypesAreCopiesOfTheFirst) {
  build();
  // Node 2's support names type 4 while .TYP holds 2 records.
  auto pod = records<TSupportRec>(*job_, "POD");
  pod[1].supportType = 4;
  ASSERT_TRUE(job_->typed(files::kPOD).rewrite(pod).isOk());
  const auto before = records<TSupportTypeRec>(*job_, "TYP");
  ASSERT_EQ(before.size(), 2u);
  ASSERT_TRUE(load());
  EXPECT_EQ(texts(ui_), (Messages{"BŁĄD Błędy w opisie podparcia"}));
  const auto typ = readBytes(job_->path("TYP"));
  // Type 4 is named but two records exist, so records 3 and 4 are added. Both must equal record 1
  // byte for byte, including the unused record 3.
  ASSERT_EQ(typ.size(), 4 * TSupportTypeRec::kSize);
  const std::vector<std::uint8_t> first(typ.begin(), typ.begin() + TSupportTypeRec::kSize);
  for (std::size_t r : {2u, 3u})
    EXPECT_EQ(std::vector<std::uint8_t>(typ.begin() + r * TSupportTypeRec::kSize,
                                        typ.begin() + (r + 1) * TSupportTypeRec::kSize),
              first);
}

TEST_F(SupportRepair, WithoutSupportTypesTheSupportsAndOldDirectionPointsGo) {
  build([](JobBuilder& b) {
    b.append("KIS", TDirectionPointRec{1, 2, 3});
    // Makes the count agree with the one KIS record, so that the missing TYP file is the only
    // damage.
    b.header().kisCount = 1;
  });
  ASSERT_TRUE(job_->remove("TYP").isOk());
  ASSERT_TRUE(load());
  EXPECT_EQ(texts(ui_), (Messages{"BŁĄD Błędy w opisie podparcia"}));
  const auto h = headerOf(*job_);
  EXPECT_EQ(h.supportCount, 0);
  EXPECT_EQ(h.kisCount, 0);
  EXPECT_FALSE(job_->exists("KIS"));
}

TEST_F(SupportRepair, MissingOldDirectionPointsKeepTheSupports) {
  // The header counts two old direction points but no KIS file is written. Unlike a missing TYP,
  // this costs only the count: the supports and their types must stay byte for byte.
  build([](JobBuilder& b) { b.header().kisCount = 2; });
  const auto podBefore = readBytes(job_->path("POD"));
  const auto typBefore = readBytes(job_->path("TYP"));
  ASSERT_TRUE(load());
  EXPECT_EQ(texts(ui_), (Messages{"BŁĄD Błędy w opisie podparcia"}));
  const auto h = headerOf(*job_);
  EXPECT_EQ(h.kisCount, 0);
  EXPECT_EQ(h.supportCount, 2);
  EXPECT_EQ(readBytes(job_->path("POD")), podBefore);
  EXPECT_EQ(readBytes(job_->path("TYP")), typBefore);
}

}  // namespace
}  // namespace tarvo::test
