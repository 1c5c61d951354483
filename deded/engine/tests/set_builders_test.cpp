#include "deded/engine/set_builders.h"

#include <gtest/gtest.h>

#include "deded/engine/number_text.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/section_build.h"
#include "deded/engine/tests/set_fixtures.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::plainAngle;
using test::plainChannel;
using test::plainIBeam;
using test::setState;

constexpr double kH = 200, kB = 100, kTw = 6, kTf = 10;

// Single-profile values in closed form, cm² and cm⁴ about the profile's
// own centroid.
struct Single {
  double A, Ix, Iy;
};
Single iBeam() {
  return {(2 * kB * kTf + (kH - 2 * kTf) * kTw) / 100,
          (kB * std::pow(kH, 3) - (kB - kTw) * std::pow(kH - 2 * kTf, 3)) / 12 / 1e4,
          (2 * kTf * std::pow(kB, 3) + (kH - 2 * kTf) * std::pow(kTw, 3)) / 12 / 1e4};
}

// Stand-ins for the rolled generators: "X" is not in the catalogue.
GeneratorSet plainProfiles() {
  GeneratorSet set = standardGenerators();
  auto add = [&](GeneratorId id, std::function<test::PlainProfile()> make) {
    set.add(id, std::make_unique<test::PlainProfileGenerator>(
                    [make](const TSectionDefRec& def) -> std::optional<test::PlainProfile> {
                      if (def.Params[0] == "X") return std::nullopt;
                      return make();
                    }));
  };
  add(GeneratorId::RolledIBeamParallel, [] { return plainIBeam(kH, kB, kTw, kTf); });
  add(GeneratorId::RolledChannelParallel, [] { return plainChannel(kH, kB, kTw, kTf); });
  add(GeneratorId::RolledEqualAngle, [] { return plainAngle(100, 100, 10); });
  add(GeneratorId::RolledUnequalAngle, [] { return plainAngle(60, 100, 8); });
  return set;
}

using Builder = BuildResult (*)(const TSectionDefRec&, SectionState&, const BuildInputs&, const GeneratorSet&);
BuildResult build(Builder builder, SectionState& state, const BuildInputs& inputs = {}) {
  static const GeneratorSet profiles = plainProfiles();
  return builder(state.CurrentDefinition, state, inputs, profiles);
}

TEST(IBeamSet, SpacingBelowTheFlangeWidthIsRaisedAndReported) {
  SectionState state = setState(0, 0, 1, 2, {"200", "", "50 mm", ""});
  state.SetSpacingV = "stale";
  ASSERT_TRUE(build(BuildIBeamSet, state).built);
  EXPECT_EQ(state.SetSpacingH, FormatValue(kAutomaticDecimals, "", kB));
  EXPECT_EQ(state.SetSpacingV, "");  // not tested here, so emptied
  EXPECT_EQ(state.CurrentProps.Name, "2xI200/50");
  ASSERT_EQ(state.SectionDimensions.size(), 5u);
  const TSectionDimRec& spacing = state.SectionDimensions[4];
  const int c = state.SectionFigures[0].OutlineCount;
  EXPECT_EQ(spacing.Value, kB);
  EXPECT_EQ((std::array{spacing.AnchorA1, spacing.AnchorA2, spacing.AnchorB1, spacing.AnchorB2}),
            (std::array{11, 12, 11 + c, 12 + c}));
  EXPECT_EQ(spacing.Offset, -15);

  const Single one = iBeam();
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(state.FigureCount, 2);
  EXPECT_NEAR(p.A, 2 * one.A, 1e-9);
  EXPECT_NEAR(p.J1, 2 * one.Ix, 1e-6);
  EXPECT_NEAR(p.J2, 2 * (one.Iy + one.A * 5 * 5), 1e-6);  // axes 5 cm from the centre
  EXPECT_NEAR(p.Jt, 2 * 12.5, 1e-6);
  EXPECT_NEAR(p.Ivy, 4 * std::pow(kB, 3) * kTf / 120000, 1e-9);
  EXPECT_EQ(p.JtRefined + p.WtRefined + p.XT + p.YT + p.Jw, 0);
}

TEST(IBeamSet, SpacingAtItsMinimumIsKeptAndItsTextEmptied) {
  SectionState state = setState(0, 0, 1, 2, {"200", "", "100 mm", ""});
  state.SetSpacingH = "stale";
  ASSERT_TRUE(build(BuildIBeamSet, state).built);
  EXPECT_EQ(state.SetSpacingH, "");
  EXPECT_EQ(state.SectionDimensions.back().Value, 100);
}

TEST(IBeamSet, DistanceWithoutUnitLeavesTheNameEndingInSlash) {
  SectionState state = setState(0, 0, 1, 2, {"200", "", "250", ""});
  ASSERT_TRUE(build(BuildIBeamSet, state).built);
  EXPECT_EQ(state.CurrentProps.Name, "2xI200/");
  EXPECT_NEAR(state.CurrentProps.J2, 2 * (iBeam().Iy + iBeam().A * 12.5 * 12.5), 1e-6);
}

TEST(RoundTubeSet, NameKeepsItsFirstTwentyCharacters) {
  SectionState state = setState(4, 0, 0, 3, {"100", "5", "1000,00000 mm", "2000,00000 mm"});
  ASSERT_TRUE(build(BuildRoundTubeSet, state, {.exactFormulas = true}).built);
  EXPECT_EQ(state.CurrentProps.Name, "3xR 100/5/1000,00000");
  EXPECT_NEAR(state.SectionFigures[3].Props.Yc, 2000, 1e-9);
}

TEST(IBeamSet, CrossCountsTheWebsCrossingOnce) {
  SectionState state = setState(0, 0, 1, 3, {"200", "", "", ""});
  ASSERT_TRUE(build(BuildIBeamSet, state).built);
  const Single one = iBeam();
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "+ I200");
  EXPECT_NEAR(p.A, 2 * one.A - kTw * kTw / 100, 1e-9);
  EXPECT_NEAR(p.Avx, 2 * kB * kTf / 100 + kH * kTw / 100, 1e-9);
  EXPECT_EQ(p.Avx, p.Avy);
  EXPECT_NEAR(p.Ivx, std::pow(kH, 3) * kTw / 120000, 1e-9);
  EXPECT_EQ(p.Ivy, p.Ivx);
  EXPECT_NEAR(p.J1, one.Ix + one.Iy, 1e-6);
  EXPECT_NEAR(p.J2, one.Ix + one.Iy, 1e-6);
  EXPECT_EQ(state.SectionDimensions.size(), 4u);
}

TEST(IBeamSet, BoxAgainstBredt) {
  SectionState state = setState(0, 0, 1, 1, {"200", "", "", ""});
  ASSERT_TRUE(build(BuildIBeamSet, state).built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Sk I200");
  // Webs b apart, flange mid-lines h - tf apart.
  const double jt = test::bredtConstant(kB * (kH - kTf), {{kH - kTf, kTw}, {kH - kTf, kTw}, {kB, kTf}, {kB, kTf}});
  EXPECT_NEAR(p.Jt, jt, 1e-9 * jt);
  EXPECT_NEAR(p.J2, 2 * (iBeam().Iy + iBeam().A * 5 * 5), 1e-6);
  const int c = state.SectionFigures[0].OutlineCount;
  EXPECT_EQ(state.SectionDimensions[0].AnchorA1, 1 + c);
  EXPECT_EQ(state.SectionDimensions[1].Value, 2 * 20.0);
}

TEST(ChannelSet, NegativeGapMakesTheWebsTouch) {
  SectionState state = setState(1, 0, 2, 3, {"200", "", "-5 mm", ""});
  ASSERT_TRUE(build(BuildChannelSet, state).built);
  EXPECT_EQ(state.SetSpacingH, FormatValue(kAutomaticDecimals, "", 0));
  const TSectionPropsRec& p = state.CurrentProps;
  const double area = (2 * kB * kTf + (kH - 2 * kTf) * kTw) / 100;
  const double xc = (2 * kB * kTf * kB / 2 + (kH - 2 * kTf) * kTw * kTw / 2) / (area * 100);  // mm
  const double iyOwn = (2 * kTf * std::pow(kB, 3) / 3 + (kH - 2 * kTf) * std::pow(kTw, 3) / 3) / 1e4 -
                       area * (xc / 10) * (xc / 10);
  EXPECT_NEAR(p.Xc, 0, 1e-9);
  EXPECT_NEAR(p.J2, 2 * (iyOwn + area * (xc / 10) * (xc / 10)), 1e-6);
  EXPECT_EQ(state.SectionDimensions.back().Value, 0);
  EXPECT_NEAR(p.Ivy, 4 * (std::pow(kB, 3) * kTf / 12 + std::pow(kB / 2 - xc, 2) * kB * kTf) / 1e4, 1e-4);
}

TEST(ChannelSet, BoxAgainstBredt) {
  SectionState state = setState(1, 0, 2, 1, {"200", "", "", ""});
  ASSERT_TRUE(build(BuildChannelSet, state).built);
  // Web mid-lines 2b - tw apart.
  const double w = 2 * kB - kTw;
  const double jt = test::bredtConstant(w * (kH - kTf), {{kH - kTf, kTw}, {kH - kTf, kTw}, {w, kTf}, {w, kTf}});
  EXPECT_NEAR(state.CurrentProps.Jt, jt, 1e-9 * jt);
  EXPECT_NEAR(state.CurrentProps.Xc, 0, 1e-9);
  const int c = state.SectionFigures[0].OutlineCount;
  EXPECT_EQ(state.SectionDimensions[0].AnchorB1, 2 * c - 1);
}

TEST(SetBuilders, FailedProfileBuildsNoSetAndLeavesNothingBehind) {
  SectionState state = setState(0, 0, 1, 2, {"200", "", "300 mm", ""});
  ASSERT_TRUE(build(BuildIBeamSet, state).built);
  state.SetSpacingH = state.SetSpacingV = "stale";
  state.CurrentDefinition.Params[0] = "X";
  state.SectionFigures[0] = TSectionFileRec{};
  state.CurrentProps = TSectionPropsRec{};
  const BuildResult result = build(BuildIBeamSet, state);
  EXPECT_FALSE(result.built);
  EXPECT_EQ(result.message, MessageId::ProfileNotFound);
  EXPECT_EQ(state.FigureCount, 0);
  EXPECT_EQ(state.SectionFigures.size(), 1u);
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 0);
  EXPECT_TRUE(state.SectionDimensions.empty());
  EXPECT_EQ(state.SetSpacingH + state.SetSpacingV, "");
  EXPECT_EQ(state.CurrentProps, TSectionPropsRec{});

  SectionState tube = setState(4, 0, 0, 1, {"100", "60", "300", ""});  // wall beyond the radius
  EXPECT_EQ(build(BuildRoundTubeSet, tube).message, MessageId::WallTooThick);
  EXPECT_EQ(tube.FigureCount, 0);
}

TEST(RoundTubeSet, ThreeTubesStandOnTheTriangle) {
  SectionState state = setState(4, 0, 0, 2, {"100", "5", "300 mm", "70 mm"});
  ASSERT_TRUE(build(BuildRoundTubeSet, state, {.exactFormulas = true}).built);
  EXPECT_EQ(state.FigureCount, 3);
  EXPECT_NEAR(state.SectionFigures[3].Props.Xc, 0, 1e-9);
  EXPECT_NEAR(state.SectionFigures[3].Props.Yc, 0.866 * 300, 1e-9);
  EXPECT_NEAR(state.CurrentProps.Yc, 0.866 * 300 / 3, 1e-9);
  ASSERT_EQ(state.SectionDimensions.size(), 2u);
  EXPECT_NEAR(state.SectionDimensions[1].Value, 0.866 * 300, 1e-12);
  EXPECT_EQ(state.CurrentProps.Name, "3xR 100/5/300/70");
  const double one = state.SectionFigures[1].Props.Ivx;
  EXPECT_NEAR(state.CurrentProps.Ivx, 3 * one, 1e-12);
  EXPECT_EQ(state.CurrentProps.Ivy, state.CurrentProps.Ivx);
}

TEST(RoundTubeSet, DimensionPointsFollowTheTubesCornerCount) {
  SectionState exact = setState(4, 0, 0, 4, {"100", "5", "300", "200"});
  ASSERT_TRUE(build(BuildRoundTubeSet, exact, {.exactFormulas = true}).built);
  const auto anchors = [](const TSectionDimRec& d) {
    return std::array{d.AnchorA1, d.AnchorA2, d.AnchorB1, d.AnchorB2};
  };
  EXPECT_EQ(anchors(exact.SectionDimensions[0]), (std::array{28, -156, 101, -229}));
  EXPECT_EQ(anchors(exact.SectionDimensions[1]), (std::array{1, -92, 147, -238}));

  // Twenty corners: 21 outline slots and 20 hole vertices per tube; corner
  // 28 of the 35-gon (at 277.7°) is corner 16 of the 20-gon (at 270°).
  SectionState polygon = setState(4, 0, 0, 4, {"100", "5", "300", "200"});
  ASSERT_TRUE(build(BuildRoundTubeSet, polygon, {.circlePointCount = 20}).built);
  EXPECT_EQ(anchors(polygon.SectionDimensions[0]), (std::array{1 + 15, -(82 + 1 + 7), 41 + 1 + 17, -(123 + 1 + 9)}));
}

class TubeCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TypedFile<TProfileRec>(folder / kCatalogueFileName)
                    .rewrite({tube("RKg", "100x100", 100, 100), tube("RPg", "200x100", 200, 100)}));
    inputs.installFolder = folder.path();
  }
  static TProfileRec tube(const std::string& code, const std::string& designation, float h, float b) {
    TProfileRec rec;
    rec.typeCode = code;
    rec.designation = designation + "x5";
    rec.real(1) = h;
    rec.real(2) = b;
    rec.real(3) = 5;
    rec.real(5) = 5;
    rec.real(10) = 20;  // A, as tabulated
    rec.real(11) = 1000;
    rec.real(12) = 400;
    return rec;
  }
  tarvo::test::TempFolder folder;
  BuildInputs inputs;
};

TEST_F(TubeCatalogue, FourSquareTubesMultiplyByFour) {
  SectionState state = setState(5, 0, 0, 2, {"100x100", "5 mm", "300 mm", "50 mm"});
  ASSERT_TRUE(build(BuildSquareTubeSet, state, inputs).built);
  EXPECT_EQ(state.SetSpacingH, "");
  EXPECT_EQ(state.SetSpacingV, "100");
  const TSectionPropsRec& one = state.SectionFigures[0].Props;
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "4xR 100x100x5/300/50");
  EXPECT_NEAR(p.A, 4 * 20, 1e-9);
  EXPECT_NEAR(p.J1, 4 * (1000 + 20 * 5 * 5), 1e-6);  // tubes 5 cm off the x axis
  EXPECT_NEAR(p.J2, 4 * (400 + 20 * 15 * 15), 1e-6);  // and 15 cm off the y axis
  for (auto field : {&TSectionPropsRec::Avx, &TSectionPropsRec::Avy, &TSectionPropsRec::Jt, &TSectionPropsRec::Wt,
                     &TSectionPropsRec::Ivx})
    EXPECT_NEAR(p.*field, 4 * (one.*field), 1e-12);
  EXPECT_EQ(p.Ivy, p.Ivx);
}

TEST_F(TubeCatalogue, TurnedRectangularTubesExchangeTheirValues) {
  SectionState state = setState(6, 0, 0, 2, {"200x100", "5 mm", "150 mm", ""});
  ASSERT_TRUE(build(BuildRectTubeSet, state, inputs).built);
  EXPECT_EQ(state.SetSpacingH, "200");  // the height, now along x
  const TSectionPropsRec& one = state.SectionFigures[0].Props;
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.Avx, 2 * one.Avy, 1e-12);
  EXPECT_NEAR(p.Avy, 2 * one.Avx, 1e-12);
  EXPECT_NEAR(p.Ivx, 2 * one.Ivy, 1e-12);
  EXPECT_NEAR(p.Ivy, 2 * one.Ivx, 1e-12);
  EXPECT_NEAR(p.J1, 2 * 400, 1e-6);  // turned: each tube's larger moment is about y
  EXPECT_NEAR(p.J2, 2 * (1000 + 20 * 10 * 10), 1e-6);  // 10 cm off the y axis
}

// Angle values in closed form: two legs b and a of thickness t about the
// centre lines through one angle's centroid.
struct AngleSums {
  double i1, i2;
};
AngleSums angleSums(double a, double b, double t) {
  const double area = (a + b - t) * t;
  const double xc = (b * t * b / 2 + (a - t) * t * t / 2) / area;
  const double yc = (a * t * a / 2 + (b - t) * t * t / 2) / area;
  return {2 * (t * b * b * b / 12 + b * t * (b / 2 - xc) * (b / 2 - xc)) / 1e4,
          2 * (t * a * a * a / 12 + a * t * (a / 2 - yc) * (a / 2 - yc)) / 1e4};
}

TEST(EqualAngleSet, FrameAtItsMinimumIsAClosedSquareBox) {
  SectionState state = setState(2, 0, 0, 6, {"100", "", "150 mm", "100 mm"});
  ASSERT_TRUE(build(BuildEqualAngleSet, state).built);
  EXPECT_EQ(state.SetSpacingH, "200");
  EXPECT_EQ(state.SetSpacingV, "200");
  const double side = 2 * 100 - 10;
  const TSectionPropsRec& p = state.CurrentProps;
  const double jt = test::bredtConstant(side * side, {{side, 10}, {side, 10}, {side, 10}, {side, 10}});
  EXPECT_NEAR(p.Jt, jt, 1e-9 * jt);
  EXPECT_NEAR(p.Wt, 2 * side * side * 10 / 1000, 1e-9);
  EXPECT_NEAR(p.Ivx, 2 * angleSums(100, 100, 10).i1, 1e-4);
  EXPECT_NEAR(p.Xc, 0, 1e-9);
  EXPECT_NEAR(p.Yc, 0, 1e-9);

  SectionState open = setState(2, 0, 0, 6, {"100", "", "150 mm", "250 mm"});
  ASSERT_TRUE(build(BuildEqualAngleSet, open).built);
  EXPECT_EQ(open.SetSpacingV, "");
  EXPECT_NEAR(open.CurrentProps.Jt, 4 * 3, 1e-12);
  EXPECT_NEAR(open.CurrentProps.Wt, 4 * 1.5, 1e-12);
}

TEST(UnequalAngleSet, FrameWithOneDistanceAboveItsMinimumIsFourAngles) {
  SectionState state = setState(3, 0, 0, 10, {"100x60", "", "120 mm", "250 mm"});
  ASSERT_TRUE(build(BuildUnequalAngleSet, state).built);
  EXPECT_EQ(state.SetSpacingH + state.SetSpacingV, "");
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.Jt, 4 * 3, 1e-12);
  EXPECT_NEAR(p.Wt, 4 * 1.5, 1e-12);
  EXPECT_NEAR(p.Avx, 4 * 1.0 * 8, 1e-12);
  EXPECT_EQ(state.FigureCount, 4);
}

TEST(UnequalAngleSet, StaggeredPairTakesMinusOneLeg) {
  SectionState state = setState(3, 0, 0, 6, {"100x60", "", "-60 mm", "-120 mm"});
  ASSERT_TRUE(build(BuildUnequalAngleSet, state).built);
  EXPECT_EQ(state.SetSpacingH, "");
  EXPECT_EQ(state.SetSpacingV, "-100");
  ASSERT_EQ(state.SectionDimensions.size(), 5u);
  EXPECT_EQ(state.SectionDimensions[3].Value, -60);
  EXPECT_EQ(state.SectionDimensions[4].Value, -100);
}

TEST(UnequalAngleSet, StaggeredPairSharesTheShearAreas) {
  SectionState state = setState(3, 0, 0, 7, {"100x60", "", "20 mm", "30 mm"});
  ASSERT_TRUE(build(BuildUnequalAngleSet, state).built);
  const AngleSums sums = angleSums(60, 100, 8);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.Avx, (100 * 8 + 60 * 8) / 100.0, 1e-12);
  EXPECT_EQ(p.Avy, p.Avx);
  EXPECT_NEAR(p.Ivx, (sums.i1 + sums.i2) / 2, 1e-4);
  EXPECT_EQ(p.Ivy, p.Ivx);
}

TEST(UnequalAngleSet, ClosedBox) {
  SectionState state = setState(3, 0, 0, 1, {"100x60", "", "300 mm", "300 mm"});
  ASSERT_TRUE(build(BuildUnequalAngleSet, state).built);
  const double a = 60, b = 100, t = 8;
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "2xL100x60");  // no distance
  EXPECT_NEAR(p.Jt, 4 * (a * b) * (a * b) * t / (2 * (a + b)) / 1e4, 1e-9);
  EXPECT_NEAR(p.Jt, test::bredtConstant(a * b, {{a, t}, {a, t}, {b, t}, {b, t}}), 1e-9);
  EXPECT_NEAR(state.SectionDimensions[0].Value, a + 2 * t / 3, 1e-12);
  EXPECT_NEAR(state.SectionDimensions[1].Value, b + 2 * t / 3, 1e-12);
  EXPECT_EQ(state.SectionDimensions.size(), 3u);
  // The second angle's heel at the far corner of the box.
  EXPECT_NEAR(p.Xc, (b + 2 * t / 3) / 2, 1e-9);
  EXPECT_NEAR(p.Yc, (a + 2 * t / 3) / 2, 1e-9);
}

TEST(SetBuilders, BuildSectionReachesTheSetsAndSetsTheirFlags) {
  SectionState state = setState(4, 0, 0, 1, {"100", "5", "300 mm", ""});
  state.SectionFigures.assign(3, TSectionFileRec{});
  const BuildOutcome outcome = BuildSection(state, standardGenerators(), {.exactFormulas = true});
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(outcome.generator, GeneratorId::RoundTubeSet);
  EXPECT_EQ(state.SectionFigures[0].Props.Name, "2xR 100/5/300");
  EXPECT_EQ(state.FigureCount, 2);
  EXPECT_EQ(state.ResultFlags.flags, (std::array<std::uint8_t, 8>{0, 0, 0, 1, 1, 1, 0, 0}));
}

}  // namespace
}  // namespace tarvo::deded
