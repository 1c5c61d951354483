#include "deded/engine/section_build.h"

#include <gtest/gtest.h>

#include "tests/support/section_fixtures.h"

namespace tarvo::deded {
namespace {

using enum GeneratorId;

// Many rows sit at the edge of a variant range, so a bound moved by one fails here: 0/0/13 is
// still a tapered I-beam, while 0/0/14 gives no generator.
TEST(DispatchTable, EveryRowMapsToItsGenerator) {
  // An expected std::nullopt means that the triple has no generator.
  struct Case {
    int page, family, variant;
    std::optional<GeneratorId> expected;
  };
  const Case cases[] = {
      {0, 0, 0, RolledIBeamTapered},     {0, 0, 13, RolledIBeamTapered},   {0, 0, 1, RolledIBeamParallel},
      {0, 0, 12, RolledIBeamParallel},   {0, 0, 14, std::nullopt},         {0, 1, 0, RolledChannelTapered},
      {0, 1, 1, RolledChannelTapered},   {0, 1, 4, RolledChannelTapered},  {0, 1, 2, RolledChannelParallel},
      {0, 1, 3, RolledChannelParallel},  {0, 1, 5, std::nullopt},          {0, 2, 7, RolledEqualAngle},
      {0, 3, 0, RolledUnequalAngle},     {0, 4, 3, RolledTee},             {0, 5, 0, RolledTee},
      {0, 6, 0, HalfIBeamTapered},       {0, 6, 13, HalfIBeamTapered},     {0, 6, 5, HalfIBeamParallel},
      {0, 6, 14, std::nullopt},          {0, 7, 2, RolledZee},             {0, 8, 0, RoundTube},
      {0, 9, 0, std::nullopt},           {1, 0, 0, WeldedSection},         {1, 4, 9, WeldedSection},
      {1, 5, 0, RolledIBeamTapered},     {1, 5, 1, RolledIBeamParallel},   {1, 5, 2, RolledIBeamParallel},
      {1, 5, 3, std::nullopt},           {1, 6, 1, RoundTube},             {1, 7, 0, std::nullopt},
      {2, 0, 0, ColdChannel},            {2, 3, 1, ColdChannel},           {2, 0, 2, ColdLippedChannel},
      {2, 0, 3, ColdAngle},              {2, 0, 6, ColdAngle},             {2, 0, 7, ColdLippedAngle},
      {2, 0, 8, ColdZee},                {2, 0, 9, ColdHat},               {2, 0, 10, RectTube},
      {2, 0, 11, RectTube},              {2, 0, 12, std::nullopt},         {3, 0, 4, IBeamSet},
      {3, 1, 0, ChannelSet},             {3, 2, 0, EqualAngleSet},         {3, 3, 0, UnequalAngleSet},
      {3, 4, 0, RoundTubeSet},           {3, 5, 0, SquareTubeSet},         {3, 6, 0, RectTubeSet},
      {3, 7, 0, std::nullopt},           {4, 0, 3, Rectangle},             {4, 1, 0, Circle},
      {4, 1, 1, Ellipse},                {4, 1, 2, std::nullopt},          {4, 2, 0, RoundTube},
      {4, 2, 1, EllipticTube},           {4, 2, 2, RectTube},              {4, 2, 3, RectTube},
      {4, 2, 4, std::nullopt},           {4, 3, 1, Arc},                   {4, 4, 0, PlateIBeam},
      {4, 5, 2, PlateBox},               {4, 6, 0, PlateChannel},          {4, 7, 0, PlateTee},
      {4, 8, 0, PlateCross},             {4, 9, 0, std::nullopt},          {5, 3, 2, CompositeSection},
      {6, 0, 0, CompositeSection},       {7, 1, 1, RibbedPlate},           {8, 0, 0, Rectangle},
      {8, 1, 0, Circle},                 {8, 2, 0, TimberTee},             {8, 3, 0, TimberIBeam3},
      {8, 4, 0, TimberIBeam5},           {8, 5, 0, TimberBox},             {8, 6, 0, TimberBox2},
      {8, 7, 0, TimberDouble},           {8, 8, 0, TimberTriple},          {8, 9, 0, TimberQuadruple},
      {8, 10, 0, std::nullopt},          {9, 0, 0, Circle},                {9, 1, 0, Rectangle},
      {9, 2, 0, Rectangle},              {9, 3, 0, ConcreteFlanged},       {9, 6, 0, ConcreteFlanged},
      {9, 7, 0, std::nullopt},           {10, 0, 0, std::nullopt},         {-1, 0, 0, std::nullopt},
  };
  // A single check serves the whole table, so the printed page/family/variant is what tells which
  // row failed.
  for (const Case& c : cases)
    EXPECT_EQ(dispatchGenerator(c.page, c.family, c.variant), c.expected)
        << c.page << "/" << c.family << "/" << c.variant;
}

// A generator that counts its calls and leaves a rectangle and a name.
class CountingGenerator final : public SectionGenerator {
 public:
  // The counter belongs to the caller and must outlive the generator; several generators may share
  // one counter.
  explicit CountingGenerator(int& calls) : calls_(calls) {}
  BuildResult build(const TSectionDefRec&, SectionState& state, const BuildInputs&) const override {
    ++calls_;
    // One recognisable point is enough to find this outline again after the pipeline has put it in
    // another record.
    state.SectionFigures[0].Outline[0] = {1, 2};
    state.SectionFigures[0].OutlineCount = 1;
    // Name and area go into CurrentProps alone. When a test finds them in SavedProps or in record
    // 0, BuildSection has copied them there.
    state.CurrentProps.Name = "Prostokąt 100x200";
    state.CurrentProps.A = 200;
    return {.built = true};
  }

 private:
  // Held by reference because build is const and could not change an int member of its own.
  int& calls_;
};

// Only Rectangle is registered here, so another generator id counts as missing until a test adds
// it.
class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    generators.add(Rectangle, std::make_unique<CountingGenerator>(calls));
    // The page is set both in the state and in the definition. Family keeps its default, which on
    // this page dispatches to Rectangle.
    state.PageState = pageCode(SectionPage::Shapes);
    state.CurrentDefinition.Page = state.PageState;
    state.CurrentDefinition.Params[0] = "200";
    state.CurrentDefinition.Params[1] = "100";
  }
  BuildOutcome build() { return BuildSection(state, generators, BuildInputs{}); }
  // Declared before generators, so it is destroyed after the generators that refer to it.
  int calls = 0;
  GeneratorSet generators;
  SectionState state;
};

// The second build must not reach the generator, which the call count proves; the third must,
// because a dimension text has changed.
TEST_F(Pipeline, UnchangedDefinitionIsSkippedAndRestoresTheSavedProps) {
  const BuildOutcome first = build();
  EXPECT_TRUE(first.rebuilt);
  EXPECT_EQ(first.generator, Rectangle);
  EXPECT_TRUE(first.result.built);
  EXPECT_TRUE(state.SectionChanged);
  EXPECT_EQ(state.SavedProps.A, 200);
  EXPECT_EQ(state.SectionFigures[0].Props.Name, "Prostokąt 100x200");
  EXPECT_EQ(state.SectionFigures[0].Params[0], "200");

  state.CurrentProps.A = 999;  // a value overwritten since
  // A different list index alone does not make the definition a new one, so the next build is
  // still skipped.
  state.CurrentDefinition.ListIndex1 = 5;
  EXPECT_FALSE(build().rebuilt);
  EXPECT_FALSE(state.SectionChanged);
  EXPECT_EQ(calls, 1);
  // The skipped build puts SavedProps back, so the 999 written above gives way to 200.
  EXPECT_EQ(state.CurrentProps, state.SavedProps);

  state.CurrentDefinition.Params[0] = "300";
  EXPECT_TRUE(build().rebuilt);
  EXPECT_EQ(calls, 2);
}

// The definition stays the same throughout, so each rebuild in the loop comes from the flag alone.
// One ordinary build and two forced ones make three calls.
TEST_F(Pipeline, ForceRebuildRebuildsEveryTime) {
  ASSERT_TRUE(build().rebuilt);
  for (int k = 0; k < 2; ++k) {
    state.CurrentDefinition.ForceRebuild = 1;
    EXPECT_TRUE(build().rebuilt) << k;
    // A build uses the flag up, in the current and in the previous definition, so it has to be set
    // again for every forced rebuild.
    EXPECT_EQ(state.CurrentDefinition.ForceRebuild, 0);
    EXPECT_EQ(state.PreviousDefinition.ForceRebuild, 0);
  }
  EXPECT_EQ(calls, 3);
}

TEST_F(Pipeline, NoRowOrNoGeneratorLeavesZeroProps) {
  // A successful build comes first, so that there are properties and an outline for the failed
  // ones to clear.
  ASSERT_TRUE(build().rebuilt);
  for (int family : {9, 4}) {  // no row; a row whose generator is not there yet
    state.CurrentDefinition.Family = family;
    const BuildOutcome outcome = build();
    // rebuilt says that the new definition was processed, built that a generator produced
    // something; here the first is true without the second.
    EXPECT_TRUE(outcome.rebuilt);
    EXPECT_FALSE(outcome.result.built);
    EXPECT_EQ(outcome.result.message, MessageId::None);
    EXPECT_EQ(state.CurrentProps, TSectionPropsRec{});
    EXPECT_EQ(state.SavedProps, TSectionPropsRec{});
    EXPECT_EQ(state.SectionFigures[0].OutlineCount, 0);
    // The new family reaches record 0 even though nothing was built.
    EXPECT_EQ(state.SectionFigures[0].Family, family);
  }
  EXPECT_EQ(calls, 1);
}

// Family 0 of the timber page also dispatches to Rectangle, so the counting generator serves this
// page too. It writes its outline to record 0, and the pipeline has to turn that into figure 1.
TEST_F(Pipeline, TimberBoardBecomesFigureOneAndSetsGetTheirFlags) {
  state.PageState = state.CurrentDefinition.Page = pageCode(SectionPage::Timber);
  ASSERT_TRUE(build().rebuilt);
  EXPECT_EQ(state.FigureCount, 1);
  ASSERT_EQ(state.SectionFigures.size(), 2u);
  EXPECT_EQ(state.SectionFigures[1].Outline[0], (SectionPoint{1, 2}));

  generators.add(IBeamSet, std::make_unique<CountingGenerator>(calls));
  generators.add(RoundTubeSet, std::make_unique<CountingGenerator>(calls));
  state.PageState = state.CurrentDefinition.Page = pageCode(SectionPage::Sets);
  // Each pair is a family of the sets page and the last flag expected for it: 1 for the I-beam
  // set, 0 for the round tubes.
  for (const auto& [family, innerPerimeter] : {std::pair{0, 1}, std::pair{4, 0}}) {
    state.CurrentDefinition.Family = family;
    ASSERT_TRUE(build().rebuilt);
    // The cast is needed because a plain int in a braced list of std::uint8_t would be a narrowing
    // conversion.
    EXPECT_EQ(state.ResultFlags.flags, (std::array<std::uint8_t, 8>{0, 0, 0, 1, 1, 1, 0,
                                                                   static_cast<std::uint8_t>(innerPerimeter)}))
        << family;
  }
}

// Three 10 × 100 bars: at x 0..10, 30..40 (to be moved 15 mm right) and
// 90..100, each with its own properties as a generator leaves them.
SectionState threeBars() {
  SectionState state;
  state.PageState = pageCode(SectionPage::Composite);
  for (double x0 : {0.0, 30.0, 90.0}) {
    TSectionFileRec bar = test::figureRecord(test::rectangle(x0, 0, x0 + 10, 100));
    bar.Props.Name = "Prostokąt";
    bar.Props.A = 10;
    // Lengths are in mm and moments in cm⁴, hence the division by 1e4: 10 · 100³ / 12 = 833333 mm⁴
    // = 83.33 cm⁴, and 0.8333 cm⁴ about the other axis.
    bar.Props.J1 = 10.0 * 100 * 100 * 100 / 12 / 1e4;
    bar.Props.J2 = 100.0 * 10 * 10 * 10 / 12 / 1e4;
    bar.Props.Xc = x0 + 5;
    bar.Props.Yc = 50;
    bar.Props.Jt = 1;
    bar.InsertX = x0 + 5;
    bar.InsertY = 50;
    bar.ThicknessG = 1;
    // Record 0 stands for the whole section and already exists, so the bars become records 1 to 3.
    state.SectionFigures.push_back(bar);
  }
  state.FigureCount = 3;
  state.ActiveFigure = 2;
  state.CurrentDefinition.Page = state.PageState;
  // The shift along x is the third text of the definition; the two texts after it are zero, so the
  // bar only slides sideways.
  state.CurrentDefinition.Params[2] = "15";
  state.CurrentDefinition.Params[3] = "0";
  state.CurrentDefinition.Params[4] = "0";
  return state;
}

TEST(CompositeSection, OnlyTheActiveFigureMovesAndAllThreeCount) {
  SectionState state = threeBars();
  // Kept for comparison, since the build moves the active figure in place.
  const SectionState before = state;
  const BuildOutcome outcome = BuildSection(state, standardGenerators(), BuildInputs{});
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(state.SectionFigures[1].Outline, before.SectionFigures[1].Outline);
  EXPECT_EQ(state.SectionFigures[3].Outline, before.SectionFigures[3].Outline);
  // The left edge goes from 30 to 45 and the centroid from 35 to 50, which makes the three bars
  // symmetric about x = 50.
  EXPECT_NEAR(state.SectionFigures[2].Outline[0].x, 45, 1e-9);
  EXPECT_NEAR(state.SectionFigures[2].Props.Xc, 50, 1e-9);

  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Złożona");
  EXPECT_NEAR(p.A, 30, 1e-9);
  EXPECT_NEAR(p.Xc, 50, 1e-9);
  EXPECT_NEAR(p.Yc, 50, 1e-9);
  EXPECT_NEAR(p.Alpha, 0, 1e-12);
  EXPECT_NEAR(p.J1, 3 * 83.3333333333, 1e-6);                     // cm⁴
  // The outer bars lie 45 mm = 4.5 cm from the common centroid, each with 10 cm²: 2.5 + 10 · 40.5
  // = 407.5 cm⁴. J1 above needs no such term, as all three centroids share y = 50.
  EXPECT_NEAR(p.J2, 3 * 0.8333333333 + 10 * (4.5 * 4.5 * 2), 1e-6);  // cm⁴
  EXPECT_NEAR(p.Wcx, p.J1 / 5, 1e-6);                                // 50 mm to either face
  EXPECT_NEAR(p.Wcy, p.J2 / 5, 1e-6);
  EXPECT_NEAR(p.Wplx, 3 * 10 * 100 * 100 / 4 / 1e3, 1e-6);          // cm³
  // The middle bar is cut in half by the axis and gives 2500 mm³; each outer bar gives 1000 mm² ·
  // 45 mm. Together that is 92.5 cm³.
  EXPECT_NEAR(p.Wply, (10 * 10 * 100 / 4 + 2 * 1000 * 45) / 1e3, 1e-6);
  // The torsion constants of the bars, 1 each, are added up.
  EXPECT_EQ(p.Jt, 3);
  EXPECT_EQ(p.Wt, 3);
  EXPECT_EQ(state.SectionFigures[0].Props, p);
  EXPECT_TRUE(state.SectionUnsaved);
  EXPECT_EQ(state.ResultFlags.flags, (std::array<std::uint8_t, 8>{1, 0, 0, 1, 1, 1, 0, 0}));

  // The same texts again move nothing more; Enter (ForceRebuild) moves again.
  ASSERT_FALSE(BuildSection(state, standardGenerators(), BuildInputs{}).rebuilt);
  state.CurrentDefinition.ForceRebuild = 1;
  ASSERT_TRUE(BuildSection(state, standardGenerators(), BuildInputs{}).rebuilt);
  // The shift applies to the outline as the first build left it, so 45 + 15 = 60 and not 45 again.
  EXPECT_NEAR(state.SectionFigures[2].Outline[0].x, 60, 1e-9);
}

TEST(CompositeSection, DefinitionDimensionsAreTextsThreeToFive) {
  TSectionDefRec def;
  // The first two texts are numbers as well, so reading from the wrong position would show. The
  // third has a decimal comma and a unit, and must still give 12.5.
  def.Params = {"1", "2", "12,5 mm", "-3", "45", "", "", "", ""};
  const DefinitionDimensions d = ReadDefinitionDimensions(def);
  EXPECT_EQ(d.first, 12.5);
  EXPECT_EQ(d.second, -3);
  EXPECT_EQ(d.third, 45);
}

}  // namespace
}  // namespace tarvo::deded
