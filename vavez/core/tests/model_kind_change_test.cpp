/*
 * Checks two ways a job changes in place: ChangeModelKind, which turns one kind of model into
 * another, and ConvertPlaneJobToXZ, which moves an old plane job from XY into XZ. Each case builds
 * a small job in a temporary folder, writes it, fills a store from the written files and then
 * calls the function under test. The results are read back from the files as well as from the
 * store, because both must change together. For refusals and failed writes the folder is compared
 * with a snapshot taken after the job was written, so a partial change shows up too.
 */
#include "vavez/core/model_kind_change.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vavez/core/model_kind_change_rotation.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

using K = ModelKind;

// The store of a job as the editor holds it after opening.
ModelStore storeOf(const JobFiles& job) {
  ModelStore store = openStore(job);
  // The tables are filled straight from the records. The job must therefore be written before this
  // is called.
  store.replaceGeometry(records<TNodeRec>(job, "WEZ"), records<TBarRec>(job, "BEL"));
  // Both point files are optional, and of the jobs of kindJob only the space frame has them.
  if (job.exists("KIE")) store.setDirectionPoints(records<TDirectionPointRec>(job, "KIE"));
  if (job.exists("KIZ")) store.setTaperPoints(records<TDirectionPointRec>(job, "KIZ"));
  return store;
}

TBarRec bar(int a, int b, std::uint8_t turns, std::uint8_t end1 = 0) {
  TBarRec r;
  r.firstNode = a;
  r.secondNode = b;
  // Material 1 and section 1 are the single ones that kindJob adds to its job.
  r.material = r.section = 1;
  r.quarterTurns = turns;
  r.firstEndCode = end1;
  return r;
}

// Three nodes in the kind's own plane (XY for the grillage, else XZ): a
// horizontal bar 1-2 with quarter turn 0 and a hinge at its first end, a
// vertical (or, in XY, crosswise) bar 2-3 with quarter turn 3, a hidden bar
// 3-1 with quarter turn 1; node 1 supported.
JobBuilder kindJob(const TempFolder& folder, K kind) {
  JobBuilder b(folder.path(), "JOB", kind);
  // With 0 here a plane frame would count as an old job in XY, as oldPlaneJob shows.
  b.header().planeInXZ = 1;
  b.material();
  b.section("S", 10, 100);
  const bool xy = kind == K::Grillage;
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(4, xy ? 3 : 0, xy ? 0 : 3);
  b.bar(bar(1, 2, 0, 1));
  b.bar(bar(2, 3, 3));
  TBarRec hidden = bar(3, 1, 1);
  // Hiding keeps the bar in the table and in .BEL, so its quarter turn must be converted like
  // those of the shown bars, while it gets no default axis code.
  hidden.hide();
  b.bar(hidden);
  THingeTypeRec hinge;
  hinge.releases[4] = 1;
  b.append("TYG", hinge);
  // The flags run UX, UY, UZ, RX, RY, RZ. The grillage support fixes UZ, RX and RY, the others fix
  // UX, UZ and RY, which are the movements within each model's own behaviour.
  b.rigidSupport(1, xy ? ComponentFlags{0, 0, 1, 1, 1, 0} : ComponentFlags{1, 0, 1, 0, 1, 0});
  b.nodalForce(b.scheme("S1"), 2, 0, 0, -10);
  // Only the space frame gets direction and taper points, so that its change to a space truss can
  // be seen to remove both files.
  if (kind == K::SpaceFrame) {
    TDirectionPointRec p;
    p.x = 0, p.y = 5, p.z = 0;
    b.append("KIE", p);
    b.append("KIZ", p);
  }
  return b;
}

// Runs every row on a fresh job, since a change rewrites the files and would spoil the next row.
// The expectations are read from disk, which proves that the change reached the files and not just
// the store.
TEST(ModelKindChange, ConversionTable) {
  struct Row {
    K from, to;
    bool supportsKept;
    bool hingesKept;
    std::array<int, 3> turns;  // quarter turns of the three bars after
    bool axisCodes;            // default axis codes given (hidden bar skipped)
    bool turned;               // the model moved to the other plane
  };
  // Quarter turns change in two rows only. From plane frame to grillage each goes up by one modulo
  // 4, so 0, 3, 1 become 1, 0, 2; from grillage to plane frame each goes down by one, giving 3, 2,
  // 0. Supports are lost in both changes from a plane kind to the grillage, and hinges in the
  // changes from plane frame or grillage to a truss.
  const Row rows[] = {
      {K::PlaneTruss, K::SpaceTruss, true, true, {0, 3, 1}, false, false},
      {K::PlaneTruss, K::PlaneFrame, true, true, {0, 3, 1}, false, false},
      {K::PlaneTruss, K::Grillage, false, true, {0, 3, 1}, false, true},
      {K::PlaneTruss, K::SpaceFrame, true, true, {0, 3, 1}, true, false},
      {K::SpaceTruss, K::SpaceFrame, true, true, {0, 3, 1}, true, false},
      {K::PlaneFrame, K::PlaneTruss, true, false, {0, 3, 1}, false, false},
      {K::PlaneFrame, K::SpaceTruss, true, false, {0, 3, 1}, false, false},
      {K::PlaneFrame, K::Grillage, false, true, {1, 0, 2}, false, true},
      {K::PlaneFrame, K::SpaceFrame, true, true, {0, 3, 1}, true, false},
      {K::Grillage, K::PlaneTruss, true, false, {0, 3, 1}, false, true},
      {K::Grillage, K::SpaceTruss, true, false, {0, 3, 1}, false, false},
      {K::Grillage, K::PlaneFrame, true, true, {3, 2, 0}, false, true},
      {K::Grillage, K::SpaceFrame, true, true, {0, 3, 1}, true, false},
      {K::SpaceFrame, K::SpaceTruss, true, true, {0, 3, 1}, false, false},
  };
  for (const Row& r : rows) {
    TempFolder folder;
    JobBuilder b = kindJob(folder, r.from);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = storeOf(b.job());
    const std::string at = std::to_string(static_cast<int>(r.from)) + "->" + std::to_string(static_cast<int>(r.to));
    ASSERT_TRUE(ChangeModelKind(store, r.to).isOk()) << at;
    EXPECT_TRUE(tablesInStep(store)) << at;

    const TJobHeaderRec h = headerOf(b.job());
    EXPECT_EQ(h.modelKind, static_cast<std::uint8_t>(r.to)) << at;
    EXPECT_EQ(h.modelChanged, 1) << at;
    // The support records, their types and the count in the header must go or stay together.
    EXPECT_EQ(b.job().exists("POD"), r.supportsKept) << at;
    EXPECT_EQ(b.job().exists("TYP"), r.supportsKept) << at;
    EXPECT_EQ(h.supportCount, r.supportsKept ? 1 : 0) << at;
    EXPECT_EQ(b.job().exists("TYG"), r.hingesKept) << at;
    const auto bars = records<TBarRec>(b.job(), "BEL");
    ASSERT_EQ(bars.size(), 3u) << at;
    // A bar may not keep an end code that points to a hinge type once .TYG is gone, so the code
    // falls back to 0.
    EXPECT_EQ(bars[0].firstEndCode, r.hingesKept ? 1 : 0) << at;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bars[i].quarterTurns, r.turns[i]) << at << " bar " << i + 1;
    // These are the rows that lead to the space frame.
    if (r.axisCodes) {
      EXPECT_EQ(bars[0].axisCode, 3) << at;  // horizontal
      // In XZ the second bar is vertical; in XY it is horizontal.
      EXPECT_EQ(bars[1].axisCode, r.from == K::Grillage ? 3 : 1) << at;
      EXPECT_EQ(bars[2].axisCode, 0) << at;  // hidden
    }
    // Node 3 lies in XY for the grillage and in XZ for every other kind.
    const TNodeRec n3 = records<TNodeRec>(b.job(), "WEZ")[2];
    // A turned model lies in the plane of its new kind, any other stays in the plane of its old
    // one. Grillage to space truss is not turned, so node 3 keeps y = 3; grillage to plane frame
    // is turned, so it ends with z = 3.
    const bool inXY = r.turned ? r.to == K::Grillage : r.from == K::Grillage;
    EXPECT_EQ(n3.y, inXY ? 3.0 : 0.0) << at;
    EXPECT_EQ(n3.z, inXY ? 0.0 : 3.0) << at;
    // Both conditions hold only for the grillage changed to a plane truss or plane frame, so one
    // expected set of flags serves.
    if (r.turned && r.supportsKept) {
      // Turned from XY to XZ: the support fixed in UZ, RX, RY now fixes UY, RX, RZ.
      EXPECT_EQ(records<TSupportRec>(b.job(), "POD")[0].fixed, (ComponentFlags{0, 1, 0, 1, 0, 1})) << at;
      EXPECT_EQ(h.viewProjection, 2) << at;
    }
    if (r.from == K::SpaceFrame) {
      EXPECT_FALSE(b.job().exists("KIE"));
      EXPECT_FALSE(b.job().exists("KIZ"));
    }
  }
}

// The step up and the step down of the quarter turns must cancel for every value, including the
// wrap: 3 becomes 0 and then 3 again, while 1 goes through 2 and back.
TEST(ModelKindChange, PlaneFrameToGrillageAndBackRestoresTheBars) {
  TempFolder folder;
  JobBuilder b = kindJob(folder, K::PlaneFrame);
  ASSERT_TRUE(b.write().isOk());
  const auto barsBefore = records<TBarRec>(b.job(), "BEL");
  const auto nodesBefore = records<TNodeRec>(b.job(), "WEZ");
  ModelStore store = storeOf(b.job());
  ASSERT_TRUE(ChangeModelKind(store, K::Grillage).isOk());
  ASSERT_TRUE(ChangeModelKind(store, K::PlaneFrame).isOk());
  const auto bars = records<TBarRec>(b.job(), "BEL");
  for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i].quarterTurns, barsBefore[i].quarterTurns);
  const auto nodes = records<TNodeRec>(b.job(), "WEZ");
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].y, nodesBefore[i].y);
    EXPECT_EQ(nodes[i].z, nodesBefore[i].z);
  }
  // The way to the grillage drops the supports, and the way back has nothing from which to restore
  // them.
  EXPECT_FALSE(b.job().exists("POD"));
  EXPECT_FALSE(b.job().exists("TYP"));
  // The force PZ = -10 of the frame lay in the plane; it turns with the
  // model to -PY of the grillage and back.
  EXPECT_FLOAT_EQ(records<TNodalForceRec>(b.job(), "SKU")[0].pz, -10.0f);
}

TEST(ModelKindChange, KindsWithoutAChangeAndUnofferedTargetsAreRefused) {
  // A kind without choices gives an empty result.
  EXPECT_FALSE(modelKindChoices(K::StraightBeam));
  EXPECT_FALSE(modelKindChoices(K::Plate));
  TempFolder folder;
  JobBuilder b = kindJob(folder, K::SpaceTruss);
  ASSERT_TRUE(b.write().isOk());
  const auto before = folderContents(folder.path());
  ModelStore store = storeOf(b.job());
  // The space truss has choices, but the grillage is not among them. The refusal must come before
  // anything is written, hence the comparison of the whole folder.
  EXPECT_FALSE(ChangeModelKind(store, K::Grillage).isOk());
  EXPECT_EQ(folderContents(folder.path()), before);
}

// An old plane frame in XY with every file the turn changes.
JobBuilder oldPlaneJob(const TempFolder& folder) {
  JobBuilder b(folder.path(), "STARA", K::PlaneFrame);
  // This zero is what makes isOldPlaneJob accept the plane frame.
  b.header().planeInXZ = 0;
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(2, 5, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 0, 0, 0, 1});
  const int s1 = b.scheme("S1");
  b.gravity(s1, 0, -1, 0);
  b.nodalForce(s1, 2, 1, 3, 0, 0, 0, 10);
  TLoadSchemeRec kept;
  kept.name = "S2";
  // Gravity without a Y part is expected to stay as it is, unlike that of S1. Turning it would
  // move the 0.5 from Z to Y.
  kept.gravity = {0, 0, 0.5f};
  b.scheme(kept);
  TRemovedDofRec removed;
  removed.node = 2;
  // UY and RZ are removed here, so both a translation and a rotation have to change place.
  removed.removed = {0, 1, 0, 0, 0, 1};
  b.append("WIE", removed);
  TInitialDisplacementRec prw;
  prw.node = 1;
  prw.uy = 4;
  prw.rz = 2;
  b.load(kInitialDisplacementFile, s1, prw);
  b.lineLoadType("q", 0, -2, 0);
  TDirectionPointRec p;
  p.x = 1, p.y = 2, p.z = 0;
  b.append("KIE", p);
  TImperfectionRec imp;
  imp.node = 2;
  imp.vector = 1;
  imp.entered = {0, 0.01, 0};
  imp.displacement = {0, 0.01, 0};
  b.append("IMP", imp);
  TMovingForceRec moving;
  moving.scheme = s1;
  moving.force = {0, -7, 0};
  moving.point = {1, 2, 0};
  b.load(kFileForceFile, s1, moving);
  return b;
}

TEST(PlaneJobConversion, OldXYJobMovesIntoXZWithSignedMoments) {
  TempFolder folder;
  JobBuilder b = oldPlaneJob(folder);
  ASSERT_TRUE(b.write().isOk());
  // Two combination sets: every block of .WAR is turned.
  auto war = records<TLoadSchemeRec>(b.job(), "WAR");
  war.insert(war.end(), war.begin(), war.end());
  ASSERT_TRUE(b.job().typed(files::kWAR).rewrite(war).isOk());
  // The sets count from 0, so 1 as the highest means two blocks of schemes in .WAR.
  editHeader(b.job(), [](TJobHeaderRec& h) { h.highestCombinationSet = 1; });
  ModelStore store = storeOf(b.job());
  ASSERT_TRUE(isOldPlaneJob(store.header));

  ASSERT_TRUE(ConvertPlaneJobToXZ(store).isOk());
  EXPECT_TRUE(tablesInStep(store));
  const auto nodes = records<TNodeRec>(b.job(), "WEZ");
  EXPECT_EQ(nodes[1].x, 2.0);
  EXPECT_EQ(nodes[1].y, 0.0);
  // A turn by +90 degrees about X takes (x, y, z) to (x, -z, y), and -z of a zero is -0.0. That
  // compares equal to 0.0, so only the sign bit shows whether a negative zero was left in the
  // node.
  EXPECT_FALSE(std::signbit(nodes[1].y));
  EXPECT_EQ(nodes[1].z, 5.0);
  // The table in memory must move along with .WEZ.
  EXPECT_EQ(store.NodeTable()[1].z, 5.0);
  const auto kie = records<TDirectionPointRec>(b.job(), "KIE");
  EXPECT_EQ(kie[0].z, 2.0);

  const auto schemes = records<TLoadSchemeRec>(b.job(), "WAR");
  ASSERT_EQ(schemes.size(), 4u);
  // Each set holds S1 and then S2, so set 1 has them at indices 2 and 3.
  for (std::size_t set = 0; set < 2; ++set) {
    EXPECT_EQ(schemes[2 * set].gravity, (std::array<float, 3>{0, 0, -1})) << set;
    EXPECT_EQ(schemes[2 * set + 1].gravity, (std::array<float, 3>{0, 0, 0.5f})) << set;  // gy 0: kept
  }
  const TNodalForceRec force = records<TNodalForceRec>(b.job(), "SKU")[0];
  EXPECT_EQ(force.px, 1.0f);
  EXPECT_EQ(force.py, 0.0f);
  EXPECT_EQ(force.pz, 3.0f);
  EXPECT_EQ(force.mz, 0.0f);
  EXPECT_EQ(force.my, -10.0f);  // +90 degrees about X: a moment about Z turns to -Y
  // Flags swap places without a sign: fixed UY becomes UZ and fixed RZ becomes RY. The record and
  // its type must agree afterwards.
  EXPECT_EQ(records<TSupportRec>(b.job(), "POD")[0].fixed, (ComponentFlags{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(records<TSupportTypeRec>(b.job(), "TYP")[0].fixed, (ComponentFlags{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(records<TRemovedDofRec>(b.job(), "WIE")[0].removed, (ComponentFlags{0, 0, 1, 0, 1, 0}));
  const TInitialDisplacementRec prw = records<TInitialDisplacementRec>(b.job(), "PRW")[0];
  EXPECT_EQ(prw.uz, 4.0f);
  // The rotation takes the sign that the moment takes, so rz = 2 becomes ry = -2.
  EXPECT_EQ(prw.ry, -2.0f);
  EXPECT_EQ(records<TLineLoadTypeRec>(b.job(), "TYL")[0].startForce, (std::array<float, 3>{0, 0, -2}));
  const TImperfectionRec imp = records<TImperfectionRec>(b.job(), "IMP")[0];
  EXPECT_EQ(imp.entered, (std::array<double, 3>{0, 0, 0.01}));
  const TMovingForceRec moving = records<TMovingForceRec>(b.job(), "SPR")[0];
  EXPECT_EQ(moving.force, (std::array<double, 3>{0, 0, -7}));
  EXPECT_EQ(moving.point, (std::array<double, 3>{1, 0, 2}));

  const TJobHeaderRec h = headerOf(b.job());
  EXPECT_EQ(h.planeInXZ, 1);
  EXPECT_EQ(h.modelChanged, 1);
  EXPECT_EQ(h.viewProjection, 2);
  // The header now marks the job as lying in XZ, so it no longer qualifies for a second turn.
  EXPECT_FALSE(isOldPlaneJob(h));
}

TEST(PlaneJobConversion, FilesThatCannotTurnRefuseItAndNothingIsWritten) {
  TempFolder folder;
  JobBuilder b = oldPlaneJob(folder);
  // One segment in .CAD is enough to stop the conversion. The message has to name the file so that
  // the user knows what stands in the way.
  TCadSegmentRec line;
  line.x2 = 1;
  b.append("CAD", line);
  ASSERT_TRUE(b.write().isOk());
  const auto before = folderContents(folder.path());
  ModelStore store = storeOf(b.job());
  const Status s = ConvertPlaneJobToXZ(store);
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find(".CAD"), std::string::npos);
  EXPECT_EQ(folderContents(folder.path()), before);
  // Node 2 still has y = 5 in memory too, so the store agrees with the untouched files.
  EXPECT_EQ(store.NodeTable()[1].y, 5.0);
}

TEST(PlaneJobConversion, FailedWriteLeavesTheJobAsItWas) {
  TempFolder folder;
  JobBuilder b = oldPlaneJob(folder);
  ASSERT_TRUE(b.write().isOk());
  const auto before = folderContents(folder.path());
  ModelStore store = storeOf(b.job());
  FaultInjectingFileSystem fs;
  // Installed after the store has been filled, so the fault meets only the conversion. Being
  // declared after fs, it is destroyed before it.
  ScopedFileSystem use(fs);
  fs.failWhen(writesOf("SKU"));
  EXPECT_FALSE(ConvertPlaneJobToXZ(store).isOk());
  // Shows that the call failed at the write of .SKU and was not refused earlier for some other
  // reason.
  EXPECT_TRUE(fs.failedAny());
  EXPECT_EQ(folderContents(folder.path()), before);
  EXPECT_EQ(store.NodeTable()[1].y, 5.0);
  EXPECT_EQ(store.header.planeInXZ, 0);
}

}  // namespace
}  // namespace tarvo::test
