// The supports and loads of duplicated elements, on small files with the
// node and bar maps set by hand: which records are copied, where they go in
// their file, and what the copies point at.

#include "vavez/geometry/duplication_records.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// Drives the staging functions without the duplication itself: write() makes the job, the test
// fills the maps as a finished copy would, and run() stages and commits. The header is kept
// between these steps because the support count is brought up to date in it.
class DuplicationRecords : public ::testing::Test {
 protected:
  // A job with `schemes` load schemes and the records `more` adds.
  void write(int schemes, const std::function<void(JobBuilder&)>& more) {
    JobBuilder b(temp.path(), "REC", ModelKind::SpaceFrame);
    for (int i = 0; i < 14; ++i) b.node(i, 0, 0);
    for (int s = 1; s <= schemes; ++s) b.scheme("S" + std::to_string(s));
    more(b);
    // A failed assertion leaves this helper but not the test that called it, so job may still be
    // null when the test goes on.
    ASSERT_TRUE(b.write());
    job = std::make_unique<JobFiles>(b.job());
    auto h = readJobHeader(job->path("OGL"));
    ASSERT_TRUE(h.isOk());
    header = *h;
  }
  // Stages and commits the copies.
  void run() {
    // Supports and loads go into one commit, so that their files are replaced as a set. Nothing
    // reaches the disk before commit().
    FileSetCommit commit;
    ASSERT_TRUE(stageSupportCopies(*job, header, maps, commit));
    ASSERT_TRUE(stageLoadCopies(*job, header, maps, commit));
    ASSERT_TRUE(commit.commit());
  }
  template <typename T>
  std::vector<T> records(const JobFile<T>& file) {
    auto r = job->readAll(file);
    EXPECT_TRUE(r.isOk());
    return r ? *r : std::vector<T>{};
  }
  // A zero in linked means no node there, and it stays zero in the copies.
  static TSupportRec supportAt(std::int32_t node, std::array<std::int32_t, 4> linked = {}) {
    TSupportRec s;
    s.node = node;
    s.referenceNodes = linked;
    s.supportType = 1;
    s.fixed = {1, 1, 1, 0, 0, 0};
    return s;
  }
  static TNodalForceRec force(std::int32_t scheme, std::int32_t node, float pz) {
    TNodalForceRec f;
    f.scheme = scheme;
    f.node = node;
    f.pz = pz;
    return f;
  }

  TempFolder temp;
  std::unique_ptr<JobFiles> job;
  TJobHeaderRec header;
  MotifMaps maps;
};

TEST_F(DuplicationRecords, SupportCopiesFollowTheNodeMapInOrder) {
  write(0, [](JobBuilder& b) {
    b.support(supportAt(5));
    b.support(supportAt(1));
  });
  // The arguments are the copy, its original and the copy step. The nodes are mapped in reverse
  // here, yet the copies come out as 10 and then 12, behind the two supports already in the file.
  // Node 1 has no copy and adds nothing: 2 + 2 = 4.
  maps.mapNode(12, 5, 2);
  maps.mapNode(10, 5, 1);
  run();
  const auto pod = records(files::kPOD);
  ASSERT_EQ(pod.size(), 4u);
  EXPECT_EQ(pod[2].node, 10);
  EXPECT_EQ(pod[3].node, 12);
  EXPECT_EQ(pod[3].fixed, pod[0].fixed);
  EXPECT_EQ(header.supportCount, 4);
}

TEST_F(DuplicationRecords, ASupportedNodeKeepsItsOneSupport) {
  // A chain A(1)–B(2) copied once onto B–C(3): B is a copy of A, C of B.
  write(0, [](JobBuilder& b) {
    b.support(supportAt(1));
    TSupportRec own = supportAt(2);
    own.fixed = {0, 0, 1, 0, 0, 0};
    b.support(own);
  });
  // Node 2 counts as a copy of node 1 but already has a support, so none is added there. Node 3
  // still gets one, since its original, node 2, has a support to copy: 2 + 1 = 3.
  maps.mapNode(2, 1, 1);
  maps.mapNode(3, 2, 1);
  run();
  const auto pod = records(files::kPOD);
  ASSERT_EQ(pod.size(), 3u);
  EXPECT_EQ(pod[1].node, 2);
  EXPECT_EQ(pod[1].fixed, (ComponentFlags{0, 0, 1, 0, 0, 0})) << "B keeps its own";
  EXPECT_EQ(pod[2].node, 3);
  EXPECT_EQ(header.supportCount, 3);
}

TEST_F(DuplicationRecords, LinkedNodesFollowTheirOwnCopyStep) {
  write(0, [](JobBuilder& b) { b.support(supportAt(5, {6, 0, 7, 0})); });
  // Nodes 5 and 6 each have two copies, and the step tells which belong together. The support at
  // 10, made in step 1, links to 11 and the one at 12 to 13. Going by the original alone, 10 could
  // be tied to a node of the other copy.
  maps.mapNode(10, 5, 1);
  maps.mapNode(11, 6, 1);
  maps.mapNode(12, 5, 2);
  maps.mapNode(13, 6, 2);
  run();
  const auto pod = records(files::kPOD);
  ASSERT_EQ(pod.size(), 3u);
  EXPECT_EQ(pod[1].referenceNodes, (std::array<std::int32_t, 4>{11, 0, 7, 0}));
  EXPECT_EQ(pod[2].referenceNodes, (std::array<std::int32_t, 4>{13, 0, 7, 0})) << "7 has no copy: kept";
}

TEST_F(DuplicationRecords, LoadFilesAreRewrittenSchemeBySchemeWithTheCopiesBehind) {
  write(2, [](JobBuilder& b) {
    b.append("SKU", force(2, 5, -1));
    b.append("SKU", force(0, 5, -2));  // no such scheme: dropped
    b.append("SKU", force(1, 7, -3));
    b.append("SKU", force(9, 5, -4));  // above the count: dropped
    TTemperatureIncrementRec t;
    t.bar = 5;
    t.scheme = 2;
    b.append("TEP", t);
    t.scheme = 1;
    b.append("TEP", t);
  });
  maps.mapNode(12, 5, 2);
  maps.mapNode(10, 5, 1);
  maps.mapBar(9, 5);  // plate element 5 is no bar: .TEP gets no copies
  run();
  const auto sku = records(files::kSKU);
  ASSERT_EQ(sku.size(), 4u);
  // The file began with a record of scheme 2 and is written back with scheme 1 first. Node 7 has
  // no copy, so scheme 1 keeps its one record, while in scheme 2 the original at 5 is followed by
  // its copies at 10 and 12.
  const std::pair<std::int32_t, std::int32_t> want[] = {{1, 7}, {2, 5}, {2, 10}, {2, 12}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sku[i].scheme, want[i].first) << i;
    EXPECT_EQ(sku[i].node, want[i].second) << i;
  }
  // The copy carries the force of the record that was kept, -1, and not the -2 or -4 of the
  // dropped ones on the same node.
  EXPECT_EQ(sku[3].pz, -1.0f);
  const auto tep = records(files::kTEP);
  // No copies are added, but the file is still put in scheme order: it was written as 2, 1 and
  // comes back as 1, 2.
  ASSERT_EQ(tep.size(), 2u);
  EXPECT_EQ(tep[0].scheme, 1);
  EXPECT_EQ(tep[1].scheme, 2);
}

TEST_F(DuplicationRecords, EdgeLoadsPairTheirNodesCopyByCopy) {
  write(1, [](JobBuilder& b) {
    TLineLoadRec edge;
    edge.bar = 1;
    edge.edge = {3, 4};
    edge.scheme = 1;
    b.append("LIP", edge);
  });
  // No bar is mapped, so the copies come from the edge nodes alone. Step 1 gives the edge 20-21
  // and step 2 gives 30-31; a mix such as 20-31 would stretch the load between two copies.
  maps.mapNode(20, 3, 1);
  maps.mapNode(21, 4, 1);
  maps.mapNode(30, 3, 2);
  maps.mapNode(31, 4, 2);
  run();
  const auto lip = records(files::kLIP);
  ASSERT_EQ(lip.size(), 3u);
  EXPECT_EQ(lip[1].edge, (std::array<std::int32_t, 2>{20, 21}));
  EXPECT_EQ(lip[2].edge, (std::array<std::int32_t, 2>{30, 31}));
}

TEST_F(DuplicationRecords, BarLoadsOfReversedCopiesAreTurnedRound) {
  write(1, [](JobBuilder& b) {
    TLineLoadRec load;
    load.bar = 1;
    load.scheme = 1;
    load.type = 1;
    load.a = 0;
    load.b = 0.5f;
    b.append("LIB", load);
    TShrinkageRec s;
    s.bar = 1;
    s.scheme = 1;
    s.strain = 0.25f;
    b.append("SKB", s);
  });
  maps.mapBar(3, 1);
  // The flag stands for the whole set of maps. The load's end distances 0 and 0.5 come out as 0.5
  // and 0, while shrinkage has nothing tied to an end and is copied with just the bar number
  // changed.
  maps.reversed = true;
  run();
  const auto lib = records(files::kLIB);
  ASSERT_EQ(lib.size(), 2u);
  EXPECT_EQ(lib[1].bar, 3);
  EXPECT_EQ(lib[1].a, 0.5f);
  EXPECT_EQ(lib[1].b, 0.0f);
  const auto skb = records(files::kSKB);
  ASSERT_EQ(skb.size(), 2u);
  EXPECT_EQ(skb[1].bar, 3);
  EXPECT_EQ(skb[1].strain, 0.25f);
}

TEST_F(DuplicationRecords, AFailedCommitLeavesEveryFile) {
  write(1, [](JobBuilder& b) {
    b.support(supportAt(5));
    b.append("SKU", force(1, 5, -1));
    TTensioningRec t;
    t.bar = 2;
    t.scheme = 1;
    t.kind = TTensioningRec::kForce;
    t.value = 10;
    b.append("MON", t);
  });
  maps.mapNode(10, 5, 1);
  maps.mapBar(4, 2);
  auto bytes = [this](const char* e) { return *readWholeFile(job->path(e)); };
  const auto pod = bytes("POD"), sku = bytes("SKU"), mon = bytes("MON");
  // Every new content is written before any file is replaced.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // The set holds supports, nodal forces and tensioning, so failing writes 1 to 3 in turn stops
    // the commit at different points. A new file system in each round starts the count again.
    fs.failNth(FileOperation::Write, n);
    FileSetCommit commit;
    // Staging updates the support count in the header it is given, so each round works on its own
    // copy; otherwise the count would grow from one failed round to the next.
    TJobHeaderRec h = header;
    // Staging has to succeed although a write is set to fail, because the new contents are held
    // back until commit(), the one call expected to report the fault.
    ASSERT_TRUE(stageSupportCopies(*job, h, maps, commit));
    ASSERT_TRUE(stageLoadCopies(*job, h, maps, commit));
    EXPECT_FALSE(commit.commit());
    EXPECT_EQ(bytes("POD"), pod);
    EXPECT_EQ(bytes("SKU"), sku);
    EXPECT_EQ(bytes("MON"), mon);
  }
}

}  // namespace
}  // namespace tarvo::test
