// The section record made from a section file: the extreme-fibre points on
// contours built here, the constants and marks taken from record 0.

#include <gtest/gtest.h>

#include "jobfiles/section_file.h"

namespace tarvo {
namespace {

// A section of one figure per outline, in its principal axes already
// (centroid 0, angle 0); each outline gets the closing repetition the
// section files store.
SectionFileData sectionOf(const std::vector<std::vector<SectionPoint>>& outlines, std::int32_t page = 0) {
  SectionFileData d;
  d.page = page;
  d.record.Page = page;
  for (const auto& outline : outlines) {
    SectionFigure f;
    f.outline = outline;
    f.outline.push_back(outline.front());
    d.figures.push_back(f);
  }
  d.figureCount = static_cast<int>(d.figures.size());
  return d;
}

std::vector<SectionPoint> extremePoints(const TSectionRec& r) {
  std::vector<SectionPoint> points;
  for (int i = 0; i < r.outlinePointCount; ++i)
    points.push_back({r.outline[static_cast<std::size_t>(i)].x, r.outline[static_cast<std::size_t>(i)].y});
  return points;
}

TEST(SectionConversion, RectangleGivesItsFourCornersOnce) {
  // 200 x 100 mm about its centroid.
  const auto r = ConvertSectionFileToRecord(sectionOf({{{-100, -50}, {100, -50}, {100, 50}, {-100, 50}}}));
  // Axis 1 maximum gives B (100,-50) then A (100,50); axis 2 maximum adds
  // (-100,50); axis 1 minimum adds (-100,-50); the rest are there already.
  const std::vector<SectionPoint> expected{{100, -50}, {100, 50}, {-100, 50}, {-100, -50}};
  EXPECT_EQ(extremePoints(r), expected);
}

TEST(SectionConversion, ExtremeFibrePointsOfAnIAndOfAOneSidedEdge) {
  // A symmetric I, 200 wide flanges of 20, 300 high, web 10: the upper
  // flange's edge runs along axis 1 at y = 150.
  const std::vector<SectionPoint> ibeam{{-100, -150}, {100, -150}, {100, -130}, {5, -130}, {5, 130},   {100, 130},
                                        {100, 150},   {-100, 150}, {-100, 130}, {-5, 130}, {-5, -130}, {-100, -130}};
  const SectionContours i{{ibeam, {}}};
  const auto top = FindExtremeFibrePoints(i, FibreAxis::Axis2, FibreSide::Maximum);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->a, (SectionPoint{100, 150}));
  EXPECT_EQ(top->b, (SectionPoint{-100, 150}));

  // An edge at y = 40 from x = 10 to x = 60, wholly right of axis 2: only
  // its far end counts, as both points.
  const SectionContours oneSided{{{{10, -40}, {60, -40}, {60, 40}, {10, 40}, {-50, 0}}, {}}};
  const auto edge = FindExtremeFibrePoints(oneSided, FibreAxis::Axis2, FibreSide::Maximum);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->a, (SectionPoint{60, 40}));
  EXPECT_EQ(edge->b, (SectionPoint{60, 40}));
  // A single extreme point is both ends.
  const auto left = FindExtremeFibrePoints(oneSided, FibreAxis::Axis1, FibreSide::Minimum);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->a, (SectionPoint{-50, 0}));
  EXPECT_EQ(left->b, (SectionPoint{-50, 0}));
  // Nothing reaches below 0 along axis 2 of a contour lying above it.
  EXPECT_FALSE(FindExtremeFibrePoints({{{{0, 10}, {10, 10}, {10, 20}}, {}}}, FibreAxis::Axis2, FibreSide::Minimum));
}

TEST(SectionConversion, OctagonGivesTwoPointsPerSide) {
  // Every extreme of this octagon is an edge crossing the other axis, so
  // each of the four searches adds both of its ends: eight points, B first.
  const double a = 50, b = 20;
  const auto r = ConvertSectionFileToRecord(
      sectionOf({{{a, -b}, {a, b}, {b, a}, {-b, a}, {-a, b}, {-a, -b}, {-b, -a}, {b, -a}}}));
  const std::vector<SectionPoint> expected{{a, -b}, {a, b}, {-b, a}, {b, a}, {-a, -b}, {-a, b}, {-b, -a}, {b, -a}};
  EXPECT_EQ(extremePoints(r), expected);
}

TEST(SectionConversion, ConstantsComeFromRecordZeroWithTheFileNaming) {
  SectionFileData d = sectionOf({{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}});
  TSectionPropsRec& p = d.record.Props;
  p.Name = "ABCDEFGHIJKLMNOPQRST";  // 20 characters, the whole field
  p.A = 12.5;
  p.Avx = 3;
  p.Avy = 4;
  p.J1 = 100;
  p.J2 = 200;
  p.Jt = 7;
  p.Wt = 9;
  p.Wcx = 11, p.Wtx = 10, p.Wcy = 20, p.Wty = 21;
  p.PerimeterOuter = 800;  // mm
  p.Xc = 1.5, p.Yc = 2.5, p.Alpha = 0.25;
  p.AuxValue = 33;
  const TSectionRec r = ConvertSectionFileToRecord(d);
  EXPECT_EQ(r.name, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(r.area, 12.5);
  EXPECT_EQ(r.shearAreaY, 4);
  EXPECT_EQ(r.shearAreaZ, 3);
  EXPECT_EQ(r.inertiaY, 200);
  EXPECT_EQ(r.inertiaZ, 100);
  EXPECT_EQ(r.torsionConstant, 7);
  EXPECT_EQ(r.furtherConstant96, 9);
  // Wcx >= Wtx takes Wty; Wcy < Wty takes Wcx.
  EXPECT_EQ(r.furtherConstant104, 21);
  EXPECT_EQ(r.furtherConstant112, 11);
  EXPECT_EQ(r.perimeter, 80);  // cm
  EXPECT_EQ(r.furtherConstants128, (std::array<double, 3>{1.5, 2.5, 0.25}));
  EXPECT_EQ(r.furtherConstant160, 33);
  EXPECT_EQ(r.hasOutline, 1);
  EXPECT_EQ(r.varying, 0);
  EXPECT_EQ(r.slope, 0);

  d.record.Props.HeightGradient = -0.5;
  const TSectionRec tapered = ConvertSectionFileToRecord(d);
  EXPECT_EQ(tapered.varying, 1);
  EXPECT_EQ(tapered.slope, -0.5);
}

TEST(SectionConversion, JointedTimberByShapeAndFasteners) {
  struct Case {
    const char* name;
    std::int32_t page, shape, fasteners;
    std::uint8_t jointed;
  };
  const Case cases[] = {
      {"T with fasteners", 8, 2, 1, 1},  {"T without", 8, 2, 0, 0},          {"rectangle", 8, 0, 1, 0},
      {"last jointed shape", 8, 6, 1, 1}, {"beyond the jointed shapes", 8, 7, 1, 0}, {"steel page", 0, 2, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SectionFileData d = sectionOf({{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}, k.page);
    d.choice1 = k.shape;
    d.choice2 = k.fasteners;
    EXPECT_EQ(ConvertSectionFileToRecord(d).timberKind, k.jointed);
  }
}

}  // namespace
}  // namespace tarvo
