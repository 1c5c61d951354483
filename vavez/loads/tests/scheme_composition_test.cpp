// The composition of a derived job against sums derived by hand.

#include "vavez/loads/scheme_composition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

using Sum = std::array<double, 3>;

// A test calls load() with a callback that adds its schemes and loads to the shared frame. load()
// then writes the job, reads it back into a new editor state and leaves the composition in
// `result`, so the sums come from the files and not from the builder.
class Composition : public ::testing::Test {
 protected:
  // A 3 m bar along X and a 4 m bar along Z from the origin; steel of
  // 78.5 kN/m³, sections of 10 cm². `source` is the header's derived-job field.
  void load(std::int32_t source, const std::function<void(JobBuilder&)>& more) {
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    TMaterialRec m;
    m.name = "M";
    m.unitWeight = 78.5f;
    b.material(m);
    b.section("S", 10, 100);
    // The origin becomes node 1, the end along X node 2 and the end along Z node 3; the bars are 1
    // and 2 in that order.
    const int o = b.node(0, 0, 0);
    b.bar(o, b.node(3, 0, 0));
    b.bar(o, b.node(0, 0, 4));
    b.header().readOnly = 1;
    // A negative value means a base variant made of the schemes up to that number, so -3 takes
    // schemes 1 to 3. A positive value is the number of an added variant.
    b.header().derivedFromVariant = source;
    b.header().listDecimals = 255;
    // Runs after the shared frame, so sections and bars added by a test are numbered from 2 and 3
    // on.
    more(b);
    ASSERT_TRUE(b.write());
    // A new state for each call, so a test that loads twice carries nothing over from its first
    // job.
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    state->store.header = test::headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    result = composeSchemeLoads(*state, ui, NumberFormat{});
  }
  // at() throws when the sums were left out, which fails the test instead of reading past the end.
  Sum row(CompositionRow r) const { return result.sums.at(static_cast<std::size_t>(r)); }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  SchemeComposition result;
};

TEST_F(Composition, BaseVariantHasNoList) {
  load(-3, [](JobBuilder& b) {
    b.scheme("Kombinacja");
    for (int scheme : {1, 2, 3, 4}) b.nodalForce(scheme, 2, 0, 0, -1);
  });
  EXPECT_EQ(result.variantLine, "Był to wariant bazowy: 3");
  EXPECT_FALSE(result.listShown);
  EXPECT_EQ(result.schemeName, "Kombinacja");
  // Schemes 1-3 with 1; scheme 4 lies beyond the variant and takes no part.
  EXPECT_DOUBLE_EQ(row(CompositionRow::NodalForces)[2], -3);
}

TEST_F(Composition, AddedVariantListsItsNonZeroMultipliersAndSumsWithThem) {
  load(2, [](JobBuilder& b) {
    b.scheme("W");
    b.nodalForce(1, 2, 10, 0, -10);
    b.nodalForce(2, 2, 0, 0, -100);
    b.nodalForce(3, 3, 0, 0, -2);
    // The multipliers go by position: scheme 1 gets 1.35, scheme 2 gets 0 and scheme 3 gets 1.5.
    for (double f : {1.35, 0.0, 1.5}) b.append("DEF", TDerivedLoadFactorRec{f});
  });
  EXPECT_EQ(result.variantLine, "Był to war.dodany: 2 złożony z:");
  EXPECT_TRUE(result.listShown);
  EXPECT_EQ(result.factorLines, (std::vector<std::string>{"1/1,35", "3/1,5"}));
  EXPECT_EQ(result.kinds, (std::array<bool, 8>{false, true, false, false, false, false, false, false}));
  const Sum forces = row(CompositionRow::NodalForces);
  EXPECT_DOUBLE_EQ(forces[0], 13.5);
  // Scheme 1 gives -13.5 and scheme 3 gives -3, together -16.5. The -100 of scheme 2 is there to
  // spoil the sum if a zero multiplier were ignored.
  EXPECT_DOUBLE_EQ(forces[2], -10 * 1.35 - 2 * 1.5);
  EXPECT_EQ(compositionSumText(forces[2], NumberFormat{}), "-16,5000 kN");
  EXPECT_EQ(compositionSumText(0, NumberFormat{}), "");
}

TEST_F(Composition, AddedVariantWithoutFactorsShowsAnEmptyListAndNoSums) {
  load(4, [](JobBuilder& b) {
    b.scheme("W");
    b.nodalForce(1, 2, 0, 0, -1);
  });
  EXPECT_EQ(result.variantLine, "Był to war.dodany: 4 złożony z:");
  EXPECT_TRUE(result.factorLines.empty());
  // Left out altogether, not filled with zeros.
  EXPECT_TRUE(result.sums.empty());
}

TEST_F(Composition, LineLoadsByKind) {
  load(-1, [](JobBuilder& b) {
    b.scheme("L");
    TLineLoadTypeRec weight;
    weight.kind = TLineLoadTypeRec::kPerLength;
    weight.startForce = {0, 0, -2};
    weight.endForce = {0, 0, -4};
    b.lineLoadType(weight);
    TLineLoadTypeRec snow;
    snow.kind = TLineLoadTypeRec::kPerProjectedLength;
    snow.startForce = snow.endForce = {0, 0, -1};
    b.lineLoadType(snow);
    TLineLoadRec l;
    l.bar = 1, l.type = 1, l.a = 0, l.b = 1;
    b.load(kBarLineLoadFile, 1, l);
    l.bar = 2, l.type = 2, l.a = l.b = 1;  // a vertical bar has no horizontal projection
    b.load(kBarLineLoadFile, 1, l);
  });
  // q = -2 + (0 + 1)(-4 + 2)/2 = -3 kN/m over 3 m.
  const Sum lines = row(CompositionRow::LineLoads);
  // The vertical bar adds nothing: had its 4 m counted, the snow would bring -4 and the sum would
  // be -13.
  EXPECT_DOUBLE_EQ(lines[2], -9);
  EXPECT_DOUBLE_EQ(lines[0], 0);
}

TEST_F(Composition, SelfWeightOnlyWithAGravityZ) {
  load(-1, [](JobBuilder& b) {
    TLoadSchemeRec r;
    r.name = "G";
    r.gravity = {0, 0, -1};
    b.scheme(r);
  });
  ASSERT_TRUE(result.kinds[0]);
  // 78.5 kN/m³ · 0.001 m² · 7 m.
  EXPECT_NEAR(row(CompositionRow::SelfWeight)[2], -78.5 * 0.001 * 7, 1e-9);

  load(-1, [](JobBuilder& b) {
    TLoadSchemeRec r;
    r.name = "G";
    r.gravity = {1, 0, 0};
    b.scheme(r);
  });
  EXPECT_FALSE(result.kinds[0]);
  // The row is still there with zeros, unlike the cases where the sums are left out.
  EXPECT_EQ(row(CompositionRow::SelfWeight), (Sum{0, 0, 0}));
}

TEST_F(Composition, UnreadableTaperedSectionLeavesTheSumsOut) {
  load(-1, [](JobBuilder& b) {
    TLoadSchemeRec r;
    r.name = "G";
    r.gravity = {0, 0, -1};
    b.scheme(r);
    TSectionRec p;
    p.name = "zbieżny";
    p.area = 10;
    p.varying = 1;
    p.slope = 5;
    b.section(p);
    b.append("KIZ", TDirectionPointRec{});
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    // Section 2 is the tapered one, because load() has already added "S" as section 1. The bar
    // lies on the same nodes as bar 1.
    bar.material = 1, bar.section = 2, bar.taperPoint = 1;
    b.bar(bar);
  });
  EXPECT_TRUE(result.sums.empty());
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_NE(ui.messages().back().text.find("JOB.002"), std::string::npos) << ui.messages().back().text;
}

}  // namespace
}  // namespace tarvo
