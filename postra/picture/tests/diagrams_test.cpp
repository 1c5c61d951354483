// The result layers of the picture: colour maps with their bands and
// legends, the diagram titles, and on computed beams and frames the
// diagrams and the deformed shape against the closed forms.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/chart_jobs.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/model/working_distance.h"
#include "postra/core/results/bar_values.h"
#include "postra/core/results/course_data.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/picture/bar_diagrams.h"
#include "postra/picture/colour_map.h"
#include "postra/picture/deformed_shape.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/tests/picture_fixture.h"
#include "tests/support/postra/mode_items.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

struct DrawnLine {
  int x1, y1, x2, y2;
  QColor colour;
  int width;
};

// Every line with the pen it was drawn with.
std::vector<DrawnLine> linesOf(const RecordingCanvas& canvas) {
  std::vector<DrawnLine> out;
  QColor pen;
  int width = 1;
  for (const auto& call : canvas.calls()) {
    if (call.kind == Kind::Pen) pen = call.colour, width = call.x1;
    if (call.kind == Kind::Line) out.push_back({call.x1, call.y1, call.x2, call.y2, pen, width});
  }
  return out;
}

// A value label: its number and the place its leader starts from.
struct Label {
  double value = 0;
  std::string text;
  ScreenPoint place;
};
std::vector<Label> labelsOf(const RecordingCanvas& canvas, const std::string& unit) {
  std::vector<Label> out;
  const auto& calls = canvas.calls();
  for (std::size_t k = 0; k < calls.size(); ++k) {
    const std::string& t = calls[k].text;
    if (calls[k].kind != Kind::Text || t.size() <= unit.size() || t.compare(t.size() - unit.size(), unit.size(), unit) != 0)
      continue;
    std::string number = t.substr(0, t.size() - unit.size());
    for (char& ch : number)
      if (ch == ',') ch = '.';
    Label l;
    l.text = t;
    try {
      l.value = std::stod(number);
    } catch (...) {
      continue;
    }
    for (std::size_t j = k; j-- > 0;)
      if (calls[j].kind == Kind::Line) {
        l.place = {calls[j].x1, calls[j].y1};
        break;
      }
    out.push_back(l);
  }
  return out;
}

// The portal with one value per bar end (no intermediate points) of the
// moment Mz and 20 distinct colours, colour i being (i, 0, 0).
ResultsState portalWithForces(const std::vector<std::pair<float, float>>& ends) {
  ResultsState s = portalInMemory();
  s.modes.ForceMode = true;
  s.modes.ForceComponent = 6;
  s.variants.CurrentVariant[0] = 1;
  for (const auto& [a, b] : ends) {
    std::array<float, 12> row{};
    row[5] = a;
    row[11] = b;
    s.shown.ShownBarEndValues.push_back(row);
  }
  s.model.IntermediatePointCounts.assign(3, 0);
  for (std::size_t k = 0; k < s.ColourScale.size(); ++k) s.ColourScale[k] = static_cast<ColourRef>(k + 1);
  s.JobHeader.minimumNumber = 1e-6f;
  ComputeScaleMaxima(s);
  return s;
}

// The same as a colour map with its legend shown.
ResultsState mapWithLegend(const std::vector<std::pair<float, float>>& ends) {
  ResultsState s = portalWithForces(ends);
  s.modes.forceColourDistribution = true;
  s.resultMenus.LegendShown = true;
  return s;
}

// The map drawn on the screen; what it puts in the legend panel.
LegendPanelContent mapOnScreen(const ResultsState& s, RecordingCanvas& canvas) {
  ResultsDrawContext c = contextOn(canvas, s);
  LegendPanelContent legend;
  c.legend = &legend;
  DrawColourMap(c);
  return legend;
}

QColor colourClass(int i) { return QColor(i, 0, 0); }

TEST(ColourMap, SegmentsArePiecedAtTheBandLimits) {
  // Bar 1 rises 0 -> 100 up the left column, bar 2 runs 5 -> 35 along the
  // beam at y = 150, bar 3 stays at 50: the range is 0 .. 100, bands of 10.
  ResultsState s = portalWithForces({{0, 100}, {5, 35}, {50, 50}});
  s.modes.forceColourDistribution = true;
  const RecordingCanvas canvas = drawnBy(s, DrawColourMap);
  std::vector<DrawnLine> beam, left, right;
  for (const DrawnLine& l : linesOf(canvas)) {
    if (l.width != 5) continue;
    if (l.y1 == 150 && l.y2 == 150) beam.push_back(l);
    else if (l.x1 == 100 && l.x2 == 100) left.push_back(l);
    else if (l.x1 == 300 && l.x2 == 300) right.push_back(l);
  }
  // 5 -> 35 over 200 pixels crosses 10, 20 and 30 at 33, 100 and 167
  // pixels from the start: four pieces meeting there, in bands 1 to 4.
  ASSERT_EQ(beam.size(), 4u);
  const int joints[] = {100, 133, 200, 267, 300};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(beam[k].x1, joints[k]);
    EXPECT_EQ(beam[k].x2, joints[k + 1]);
    EXPECT_EQ(beam[k].colour, colourClass(11 + static_cast<int>(k)));
  }
  // The values at the range's ends are coloured: the rising column is
  // drawn whole, from 300 up to 150, in all ten bands.
  ASSERT_EQ(left.size(), 10u);
  EXPECT_EQ(left.front().y1, 300);
  EXPECT_EQ(left.back().y2, 150);
  EXPECT_EQ(left.front().colour, colourClass(11));
  EXPECT_EQ(left.back().colour, colourClass(20));
  // A segment inside one band is one piece of one colour.
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].colour, colourClass(15));
}

TEST(ColourMap, FallingSegmentsAndPartsBeyondTheLimits) {
  std::array<double, 11> levels{};
  for (std::size_t k = 0; k <= 10; ++k) levels[k] = 10.0 * static_cast<double>(k);
  // Falling from 25 to 5: bands 3, 2, 1 from the start.
  auto pieces = bandPieces({0, 0}, {200, 0}, 25, 5, levels);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].band, 3);
  EXPECT_EQ(pieces[0].to.x, 50);
  EXPECT_EQ(pieces[1].to.x, 150);
  EXPECT_EQ(pieces[2].to.x, 200);
  // From 110 down to 90 the part above the top limit is left out.
  pieces = bandPieces({0, 0}, {200, 0}, 110, 90, levels);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].from.x, 100);
  EXPECT_EQ(pieces[0].band, 10);
  // Wholly below the bottom limit: nothing.
  EXPECT_TRUE(bandPieces({0, 0}, {200, 0}, -20, -10, levels).empty());
}

TEST(ColourMap, AConstantValueShowsItsMessageAndNoLegend) {
  ResultsState s = mapWithLegend({{7, 7}, {7, 7}, {7, 7}});
  RecordingCanvas canvas;
  const LegendPanelContent legend = mapOnScreen(s, canvas);
  EXPECT_TRUE(hasText(canvas, " Stała wartość: 7 "));
  EXPECT_FALSE(legend.visible);
  ResultsState zero = portalWithForces({{0, 0}, {0, 0}, {0, 0}});
  zero.modes.forceColourDistribution = true;
  EXPECT_TRUE(hasText(drawnBy(zero, DrawColourMap), " Zerowe wartości "));
}

TEST(ColourMap, TheLegendOnTheScreenPanelAndOnPaper) {
  ResultsState s = mapWithLegend({{-10, 90}, {0, 0}, {0, 0}});
  RecordingCanvas screen;
  const LegendPanelContent legend = mapOnScreen(s, screen);
  EXPECT_TRUE(legend.visible);
  EXPECT_EQ(legend.unit, "kNm");
  ASSERT_EQ(legend.levels.size(), 11u);
  EXPECT_EQ(legend.levels.front(), "90");
  EXPECT_EQ(legend.levels.back(), "-10");
  // The highest band (colour 19) at the top, the one below zero (10) last.
  EXPECT_EQ(legend.colours.front(), 19u);
  EXPECT_EQ(legend.colours.back(), 10u);
  EXPECT_FALSE(hasText(screen, "90"));

  // Off the screen the legend is drawn at the lower left of the picture.
  const RecordingCanvas file = drawnBy(s, DrawColourMap, OutputTarget::Bitmap);
  EXPECT_TRUE(hasText(file, "kNm"));
  EXPECT_TRUE(hasText(file, "90"));
  EXPECT_TRUE(hasText(file, "-10"));
  const int h = RecordingCanvas::kTextHeight;
  const int top = kPictureSize - 13 * h - h / 2;
  bool frame = false;
  for (const auto& r : file.callsOf(Kind::Rectangle)) frame |= r.x1 == 0 && r.y1 == top && r.y2 == top + 13 * h;
  EXPECT_TRUE(frame);
}

// Keeps the pictures drawn, to compare the legend boxes with the patterns.
class PictureKeeper : public RecordingCanvas {
 public:
  using RecordingCanvas::image;
  void image(int x, int y, const QImage& picture) override {
    kept.push_back(picture);
    RecordingCanvas::image(x, y, picture);
  }
  std::vector<QImage> kept;
};

TEST(ColourMap, RasterLegendBoxesCarryThePatternsFromTheTop) {
  ResultsState s = mapWithLegend({{0, 100}, {0, 0}, {0, 0}});
  s.InstallFolder = TARVO_DATA_FOLDER;
  PictureKeeper canvas;
  PictureOutput output;
  output.target = OutputTarget::Bitmap;
  output.RasterOutput = true;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, kPictureSize, kPictureSize);
  DrawColourMap(c);
  ASSERT_EQ(canvas.kept.size(), 10u);
  double previousDark = -1;
  for (int u = 1; u <= 10; ++u) {
    SCOPED_TRACE(u);
    const QImage pattern = legendPattern(s.InstallFolder, u);
    ASSERT_FALSE(pattern.isNull());
    const QImage& box = canvas.kept[static_cast<std::size_t>(u - 1)];
    int dark = 0;
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x) {
        ASSERT_EQ(box.pixel(x, y), pattern.pixel(x % pattern.width(), y % pattern.height()));
        dark += qGray(box.pixel(x, y)) < 128;
      }
    // From sparse at the top to dense at the bottom.
    const double fraction = static_cast<double>(dark) / (box.width() * box.height());
    EXPECT_GT(fraction, previousDark);
    previousDark = fraction;
  }
  // A missing pattern leaves a grey box.
  s.InstallFolder = "/nonexistent";
  PictureKeeper grey;
  ResultsDrawContext g = makeResultsDrawContext(grey, s, output, nullptr, kPictureSize, kPictureSize);
  DrawColourMap(g);
  ASSERT_EQ(grey.kept.size(), 10u);
  const QRgb p = grey.kept[0].pixel(0, 0);
  EXPECT_EQ(qRed(p), qGreen(p));
  EXPECT_EQ(qGreen(p), qBlue(p));
}

TEST(DiagramTitle, QuantityComponentAndUnit) {
  struct Case {
    const char* name;
    ModelKind kind;
    bool force;
    int component;
    bool envelope;
    const char* title;
  };
  const Case cases[] = {
      {"space frame shear", ModelKind::SpaceFrame, true, 2, false, "Siły poprzeczne Ty [kN]"},
      {"plane frame shear", ModelKind::PlaneFrame, true, 2, false, "Siły poprzeczne T [kN]"},
      {"plane frame Tz", ModelKind::PlaneFrame, true, 3, false, "Siły poprzeczne Tz [kN]"},
      {"plane frame moment", ModelKind::PlaneFrame, true, 6, false, "Momenty gnące Mg [kNm]"},
      {"space frame moment", ModelKind::SpaceFrame, true, 5, false, "Momenty gnące My [kNm]"},
      {"envelope stress", ModelKind::PlaneFrame, false, 1, true, "Naprężenia [MPa]"},
      {"variant stress", ModelKind::PlaneFrame, false, 1, false, "Naprężenia s+[MPa]"},
      {"truss stress", ModelKind::PlaneTruss, false, 1, false, "Naprężenia [MPa]"},
      {"shear stress", ModelKind::SpaceFrame, false, 4, false, "Naprężenia tnące od sił Tz[MPa]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResultsState s = portalInMemory();
    s.JobHeader.modelKind = static_cast<std::uint8_t>(k.kind);
    s.modes.ForceMode = k.force;
    s.modes.StressMode = !k.force;
    (k.force ? s.modes.ForceComponent : s.modes.StressComponent) = k.component;
    s.variants.CurrentVariant[0] = k.envelope ? 0 : 1;
    RecordingCanvas canvas;
    ResultsDrawContext c = contextOn(canvas, s);
    EXPECT_EQ(diagramTitleLines(c), std::vector<std::string>{k.title});
  }
  // The subgrade sums below the minimum number are "0".
  ResultsState s = portalInMemory();
  s.modes.SubgradeMode = true;
  s.JobHeader.minimumNumber = 1e-3f;
  s.shown.subgradeResultantMax = {1e-4, 0, -1e-4};
  s.resultMenus.item(ResultMenu::Subgrade, ModeItem::Odpor).checked = true;
  RecordingCanvas canvas;
  ResultsDrawContext c = contextOn(canvas, s);
  EXPECT_EQ(diagramTitleLines(c), std::vector<std::string>{"Odpór podłoża Winklera [kPa] (0kN)"});
  s.shown.subgradeResultantMax = {0, 0, -12.5};
  s.JobHeader.subsoilKind = 2;
  s.JobHeader.screenDecimals = 2;
  EXPECT_EQ(diagramTitleLines(c), std::vector<std::string>{"Odpór podłoża jednorodnego [kPa] (Z=-12.50kN)"});
}

TEST(Extremes, TheLaterEqualValueIsThePlaceAndNearValuesShareALabel) {
  ExtremePlaces e;
  UpdateExtremePlaces(e, {10, 10}, 5);
  UpdateExtremePlaces(e, {20, 20}, 5);
  UpdateExtremePlaces(e, {30, 30}, -2);
  UpdateExtremePlaces(e, {40, 40}, -2);
  EXPECT_EQ(e.maxPlace, (ScreenPoint{20, 20}));
  EXPECT_EQ(e.minPlace, (ScreenPoint{40, 40}));
  ResultsState s = portalInMemory();
  auto labels = [&](const ExtremePlaces& x) {
    RecordingCanvas canvas;
    ResultsDrawContext c = contextOn(canvas, s);
    labelExtremes(c, x, "kN", false);
    return textsOf(canvas);
  };
  EXPECT_EQ(labels(e), (std::vector<std::string>{"5kN", "-2kN"}));
  ExtremePlaces near;
  UpdateExtremePlaces(near, {10, 10}, 5);
  UpdateExtremePlaces(near, {20, 20}, 4.9995);
  EXPECT_EQ(labels(near), std::vector<std::string>{"5kN"});
}

TEST(BarDiagrams, OutOfPlaneComponentsAndShortBars) {
  // The beam of the portal (bar 2) along X; its local y' is Z, z' is -Y
  // or Y: in a grillage the moment My stands out of the x'y' plane.
  ResultsState s = portalWithForces({{0, 0}, {10, 10}, {0, 0}});
  auto beamOrdinates = [&] {
    std::vector<DrawnLine> out;
    for (const DrawnLine& l : linesOf(drawnBy(s, DrawBarDiagrams)))
      if (l.y1 == 150 && l.x1 > 100 && l.x1 < 300 && !(l.x1 != l.x2 && l.y1 == l.y2)) out.push_back(l);
    return out;
  };
  // In the plane frame the ordinates of Mz stand across the beam on the
  // screen, 30 pixels for the largest value.
  auto inPlane = beamOrdinates();
  ASSERT_FALSE(inPlane.empty());
  EXPECT_EQ(std::abs(inPlane[0].y2 - inPlane[0].y1), 30);
  EXPECT_EQ(inPlane[0].x2, inPlane[0].x1);
  // A grillage's My uses z', which the XZ view sees end on: no length.
  s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::Grillage);
  s.modes.ForceComponent = 5;
  s.shown.ShownBarEndValues[1][4] = s.shown.ShownBarEndValues[1][10] = 10;
  ComputeScaleMaxima(s);
  for (const DrawnLine& l : beamOrdinates()) EXPECT_EQ(l.y2, l.y1);
  // A bar no longer on the screen than half a step has no diagram.
  ResultsState shortBar = portalWithForces({{10, 10}, {10, 10}, {10, 10}});
  shortBar.picture.view.NodeScreenPoints[2] = {102, 150};
  shortBar.picture.view.NodeScreenPoints[1] = {100, 150};
  int across = 0;
  for (const DrawnLine& l : linesOf(drawnBy(shortBar, DrawBarDiagrams)))
    across += l.y1 == 150 && l.x1 == 102 && l.x2 == 102 && l.y2 != 150;
  EXPECT_EQ(across, 0);
}

// Under "Model ugięty" the ordinates stand on the deflected bars: the
// beam's ends moved 10 pixels down put every ordinate's foot on y = 160;
// without it they stand on the beam as drawn, y = 150.
TEST(BarDiagrams, StandOnTheDeflectedBarsUnderModelUgiety) {
  ResultsState s = portalWithForces({{0, 0}, {10, 10}, {0, 0}});
  auto feet = [&](const ResultsState& state) {
    std::set<int> out;
    for (const DrawnLine& l : linesOf(drawnBy(state, DrawBarDiagrams)))
      if (l.x1 == l.x2 && l.x1 > 100 && l.x1 < 300 && std::abs(l.y2 - l.y1) == 30) out.insert(l.y1);
    return out;
  };
  for (const ScreenPoint& p : s.picture.view.NodeScreenPoints)
    s.picture.DisplacedScreenPoints.push_back({p.x, p.y + 10});
  EXPECT_EQ(feet(s), std::set<int>{150});
  s.modes.DeflectedView = true;
  EXPECT_EQ(feet(s), std::set<int>{160});
  // The envelope has no deflected picture.
  s.variants.CurrentVariant[0] = 0;
  EXPECT_EQ(feet(s), std::set<int>{150});
}

TEST(SubgradeDiagrams, OrdinatesEveryFourPixelsWithTheEndValues) {
  ResultsState s = portalInMemory();
  s.modes.SubgradeMode = true;
  s.JobHeader.subsoilElementCount = 1;
  s.JobHeader.minimumNumber = 1e-6f;
  s.resultMenus.item(ResultMenu::Subgrade, ModeItem::Odpor).checked = true;
  // Bar 2 runs 200 pixels along the beam at y = 150; y' points up.
  s.shown.ShownSubgrade = {{2, 10, 20}};
  const RecordingCanvas canvas = drawnBy(s, DrawSubgradeDiagrams);
  std::vector<DrawnLine> ordinates;
  for (const DrawnLine& l : linesOf(canvas))
    if (l.y1 == 150 && l.x1 == l.x2 && l.y2 != 150 && std::abs(l.y2 - l.y1) <= 30) ordinates.push_back(l);
  ASSERT_EQ(ordinates.size(), 51u);  // t = 0, 4, ..., 200
  // 10 kPa is half of the largest: 15 of 30 pixels; 20 kPa the whole.
  EXPECT_EQ(ordinates.front().x1, 100);
  EXPECT_EQ(ordinates.front().y2, 165);
  EXPECT_EQ(ordinates[25].y2, 150 + 22);  // 15 kPa at the middle: 22.5 rounds to the even 22
  EXPECT_EQ(ordinates.back().x1, 300);
  EXPECT_EQ(ordinates.back().y2, 180);
  EXPECT_TRUE(hasText(canvas, "20 kPa"));
  EXPECT_TRUE(hasText(canvas, "10 kPa"));
  // Nothing above the minimum number: the message.
  s.shown.ShownSubgrade = {{2, 0, 0}};
  EXPECT_TRUE(hasText(drawnBy(s, DrawSubgradeDiagrams), " Zerowe wartości "));
}

TEST(MassCircles, ShownNodesOnlyScaledToTheLargestMass) {
  ResultsState s = portalInMemory();
  for (auto [node, mass] : {std::pair{2, 100.0f}, {3, 10.0f}, {4, 1000.0f}}) {
    TMassRec r;
    r.node = node;
    r.mass = mass;
    s.masses.push_back(r);
  }
  s.model.NodeVisible[3] = 0;  // node 4 is hidden
  const RecordingCanvas canvas = drawnBy(s, DrawMassCircles);
  const auto circles = canvas.callsOf(Kind::Ellipse);
  ASSERT_EQ(circles.size(), 2u);
  // Node 2 at (100, 150) holds the largest shown mass: 20 pixels; node 3
  // a tenth of it, at least 4 pixels.
  EXPECT_EQ(circles[0].x1, 80);
  EXPECT_EQ(circles[0].x2, 120);
  EXPECT_EQ(circles[1].x2 - circles[1].x1, 8);
}

// A beam of span L in XZ on a pin and a roller with a node at midspan,
// under q downwards (A = 50 cm², I = 3000 cm⁴), computed.
constexpr double kSpan = 8, kLoad = 10, kInertiaCm4 = 3000;
const double kEI = kSteelE * kInertiaCm4 / 1e8;

SolvedJob computedBeam(const std::filesystem::path& folder, bool cantilever) {
  JobBuilder b(folder, "BELKA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, kInertiaCm4);
  b.node(0, 0, 0);
  b.node(kSpan / 2, 0, 0);
  b.node(kSpan, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  if (cantilever) {
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  } else {
    b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
    b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
  }
  const int s = b.scheme("q");
  const int type = b.lineLoadType("q", 0, 0, static_cast<float>(-kLoad));
  b.barLineLoad(s, 1, type);
  b.barLineLoad(s, 2, type);
  return prepareAndSolve(b);
}

RecordingCanvas wholePicture(const ResultsState& s) {
  RecordingCanvas canvas;
  PictureOutput output;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 1000, 800);
  DrawResultsPicture(c);
  return canvas;
}

// The offset (pixels) from a level bar p1-p2 of its diagram's joined tips
// at fraction t of the bar, the largest where several lines pass there;
// the ordinates and the bar itself are left out.
double drawnOffsetAt(const std::vector<DrawnLine>& lines, ScreenPoint p1, ScreenPoint p2, double t) {
  const double X = p1.x + t * (p2.x - p1.x);
  double out = -1;
  for (const DrawnLine& l : lines) {
    if (l.x1 == l.x2 || (l.x1 == p1.x && l.y1 == p1.y && l.x2 == p2.x && l.y2 == p2.y)) continue;
    if (X < std::min(l.x1, l.x2) - 0.5 || X > std::max(l.x1, l.x2) + 0.5) continue;
    const double y = l.y1 + (l.y2 - l.y1) * std::clamp((X - l.x1) / (l.x2 - l.x1), 0.0, 1.0);
    out = std::max(out, std::fabs(y - p1.y));
  }
  return out;
}

// The whole picture to a PNG in the folder TARVO_PICTURE_PNG names, to be
// looked at.
void savePictureIfAsked(const ResultsState& s, const std::string& name) {
  const char* folder = std::getenv("TARVO_PICTURE_PNG");
  if (!folder) return;
  QImage image(1000, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageCanvas canvas(image);
  PictureOutput output;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 1000, 800);
  DrawResultsPicture(c);
  image.save(QString::fromStdString(std::string(folder) + "/" + name));
}

void chooseForce(ResultsRun& run, const char* item) {
  ShowForcesMenu(run.state, run.context);
  ASSERT_TRUE(resultItemClick(run.state, run.context, ResultMenu::Forces, modeItem(ResultMenu::Forces, item)));
  ASSERT_TRUE(run.state.modes.ForceMode);
}

TEST(ComputedDiagrams, SimplySupportedBeamUnderUniformLoad) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedBeam(dir.path(), false).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  const int middle = s.model.calcNodeOf(2);
  ASSERT_GE(middle, 0);
  const ScreenPoint mid = s.picture.view.NodeScreenPoints[static_cast<std::size_t>(middle)];
  const double q = kLoad, L = kSpan;

  // The deformed shape: the largest displacement at midspan, 5qL⁴/384EI.
  ShowDeflectionsMenu(s, run.context);
  ASSERT_TRUE(s.modes.DeflectionMode);
  if (!ticked(s, ResultMenu::Deflections, ModeItem::Widok)) {
    ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Deflections, ModeItem::Widok));
  }
  {
    const RecordingCanvas canvas = wholePicture(s);
    const auto labels = labelsOf(canvas, "mm");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].value, 5 * q * L * L * L * L / (384 * kEI) * 1000, 0.01);
    bool mark = false;
    for (const DrawnLine& l : linesOf(canvas)) mark |= l.width == 2 && l.x1 == mid.x && l.y1 == mid.y && l.y2 > mid.y;
    EXPECT_TRUE(mark) << "the mark runs down from the undeformed midspan node";
  }

  // The moment: qL²/8 at midspan.
  chooseForce(run, "Mg");
  {
    const auto labels = labelsOf(wholePicture(s), "kNm");
    bool found = false;
    for (const Label& l : labels)
      if (std::fabs(std::fabs(l.value) - q * L * L / 8) < 0.05) {
        found = true;
        EXPECT_EQ(l.place, mid) << l.text;
      }
    EXPECT_TRUE(found);
  }
  // The shear: +qL/2 and -qL/2 at the ends.
  chooseForce(run, "T");
  {
    const auto labels = labelsOf(wholePicture(s), "kN");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(std::max(labels[0].value, labels[1].value), q * L / 2, 0.05);
    EXPECT_NEAR(std::min(labels[0].value, labels[1].value), -q * L / 2, 0.05);
    for (const Label& l : labels) EXPECT_NE(l.place.x, mid.x);
  }
}

void ipeSection(JobBuilder& b) {
  b.material();
  b.section("IPE", 50, kInertiaCm4);
}

// One bar of the given length in XZ (span L unless told) without loads, on
// a pin and a roller or clamped at its start, of the IPE section unless
// told.
enum class BarEnds { PinAndRoller, ClampedStart };
void oneBarSpan(JobBuilder& b, double length = kSpan, BarEnds ends = BarEnds::PinAndRoller,
                void (*section)(JobBuilder&) = ipeSection) {
  b.header().planeInXZ = 1;
  section(b);
  b.node(0, 0, 0);
  b.node(length, 0, 0);
  b.bar(1, 2);
  if (ends == BarEnds::ClampedStart) {
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  } else {
    b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
    b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
  }
}

// The bar of `b` under a moving force P down at a, solved and opened in
// `run`.
void openUnderMovingForce(JobBuilder& b, const TempFolder& dir, ResultsRun& run, double a, double P) {
  movingForceDown(b, b.scheme("P"), a, P);
  SolveOptions options;
  options.checkEquilibrium = false;  // moving forces stay out of the load sums
  ASSERT_EQ(prepareAndSolve(b, options).outcome.end, RunEnd::Computed);
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
}

// One bar of span L on a pin and a roller under q: its midspan moment
// qL²/8 = 80 kNm lies at an intermediate point of the bar, between the
// samples of the drawing whenever their count is even. Every output labels
// it, at midspan: the screen's 4-pixel samples and paper of any
// resolution.
TEST(ComputedDiagrams, TheMidspanPeakIsLabelledWhateverTheSamples) {
  ensureApplication();
  TempFolder dir;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b);
  const int scheme = b.scheme("q");
  b.barLineLoad(scheme, 1, b.lineLoadType("q", 0, 0, static_cast<float>(-kLoad)));
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  chooseForce(run, "Mg");
  ASSERT_GT(s.model.IntermediatePointTotal, 0);
  const ScreenPoint a = s.picture.view.NodeScreenPoints[0], e = s.picture.view.NodeScreenPoints[1];
  const ScreenPoint mid{(a.x + e.x) / 2, (a.y + e.y) / 2};
  for (const double pixelsPerMm : {0.0, 3.0, 4.0, 5.0, 6.0, 7.0, 11.81}) {
    SCOPED_TRACE(pixelsPerMm);
    RecordingCanvas canvas;
    PictureOutput output;
    if (pixelsPerMm > 0) output.target = OutputTarget::Printer, output.PixelsPerMm = pixelsPerMm;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 1000, 800);
    DrawResultsPicture(c);
    bool found = false;
    for (const Label& l : labelsOf(canvas, "kNm")) {
      if (std::fabs(std::fabs(l.value) - kLoad * kSpan * kSpan / 8) > 0.0005) continue;
      found = true;
      EXPECT_NEAR(l.place.x, mid.x, 1) << l.text;
      EXPECT_NEAR(l.place.y, mid.y, 1) << l.text;
    }
    EXPECT_TRUE(found);
  }
}

// A bar end that carries no moment is the diagram's smallest value where
// nothing is smaller, and labelled so, at that end: a simple beam of 6 m
// under q = 10 kN/m down (M = q x (L - x) / 2, 0 at both supports) and a
// cantilever of 3 m clamped at its start under q = 4 kN/m up (M = q (L -
// x)² / 2, sagging positive, 0 at its free end). The minimum number of a
// real job rounds the value range's zero bound, so the ends' rounding
// noise is what shows whether they are taken.
TEST(ComputedDiagrams, AnEndCarryingNothingIsLabelledTheSmallestValue) {
  struct Case {
    const char* name;
    BarEnds ends;
    double length, load;
    int zeroNode;  // 0: either end
    double largest;
  };
  const Case cases[] = {
      {"simple beam", BarEnds::PinAndRoller, 6, -10, 0, 10 * 6 * 6 / 8.0},
      {"cantilever", BarEnds::ClampedStart, 3, 4, 2, 4 * 3 * 3 / 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ensureApplication();
    TempFolder dir;
    JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
    oneBarSpan(b, c.length, c.ends);
    b.barLineLoad(b.scheme("q"), 1, b.lineLoadType("q", 0, 0, static_cast<float>(c.load)));
    ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
    ResultsState& s = run.state;
    s.JobHeader.minimumNumber = 1e-6f;
    s.options.maxPlaces = true;
    s.JobHeader.screenDecimals = 3;
    chooseForce(run, "Mg");
    savePictureIfAsked(s, std::string("zero-end-") + c.name + ".png");
    const auto labels = labelsOf(wholePicture(s), "kNm");
    ASSERT_EQ(labels.size(), 2u);
    const auto smallest = std::min_element(labels.begin(), labels.end(),
                                           [](const Label& l, const Label& r) { return l.value < r.value; });
    const auto largest = std::max_element(labels.begin(), labels.end(),
                                          [](const Label& l, const Label& r) { return l.value < r.value; });
    EXPECT_EQ(smallest->value, 0) << smallest->text;
    EXPECT_NEAR(largest->value, c.largest, 0.0005) << largest->text;
    const ScreenPoint first = s.picture.view.NodeScreenPoints[0], second = s.picture.view.NodeScreenPoints[1];
    if (c.zeroNode == 2) EXPECT_EQ(smallest->place, second);
    else EXPECT_TRUE(smallest->place == first || smallest->place == second);
  }
}

// The envelope by summation of a beam of 6 m on a pin and a roller: the
// permanent q = 10 kN/m down (M1 = 5 x (6 - x)) and a variable pair of end
// moments, M2 = 8.7 (1 - x / 2.9), which enters the maximum left of 2.9 m
// only. Left of the kink the maximum 5 x (6 - x) + 8.7 - 3 x peaks at
// x = 2.7 m with 45.15 kNm; right of it M1 alone rises to 45 at 3 m, a
// lower peak on the other side of the kink. The label takes the true one.
TEST(ComputedDiagrams, TheEnvelopesLargestLabelIsItsPeakBesideAKink) {
  ensureApplication();
  TempFolder dir;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b, 6);
  b.barLineLoad(b.scheme(schemeOf("Stałe", kPermanent)), 1, b.lineLoadType("q", 0, 0, -10));
  const int pair = b.scheme(schemeOf("Zmienne", kVariable));
  b.nodalForce(pair, 1, 0, 0, 0, 0, 8.7f, 0);
  b.nodalForce(pair, 2, 0, 0, 0, 0, 9.3f, 0);
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  // The variable moments as drawn: 8.7 at the start, -9.3 at the end.
  s.variants.CurrentVariant[0] = 2;
  chooseForce(run, "Mg");
  ASSERT_NEAR(s.shown.ShownBarEndValues[0][5], 8.7, 1e-4);
  ASSERT_NEAR(s.shown.ShownBarEndValues[0][11], -9.3, 1e-4);
  ASSERT_EQ(SwitchToEnvelope(s, run.context), VariantLoad::Loaded);
  s.options.envelopeRule = EnvelopeRule::Summation;
  s.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
  chooseForce(run, "Mg");
  savePictureIfAsked(s, "envelope-kink.png");
  const double peak = 5 * 2.7 * 3.3 + 8.7 * (1 - 2.7 / 2.9);
  EXPECT_NEAR(peak, 45.15, 1e-9);
  const ScreenPoint p1 = s.picture.view.NodeScreenPoints[0], p2 = s.picture.view.NodeScreenPoints[1];
  const auto labels = labelsOf(wholePicture(s), "kNm");
  const auto largest = std::max_element(labels.begin(), labels.end(),
                                        [](const Label& l, const Label& r) { return l.value < r.value; });
  ASSERT_NE(largest, labels.end());
  EXPECT_NEAR(largest->value, peak, 0.001 * peak) << largest->text;
  EXPECT_NEAR(largest->place.x, p1.x + 2.7 / 6 * (p2.x - p1.x), 1) << largest->text;
}

// One bar of span L on a pin and a roller, a moving force P at a = 2.2 m,
// between the bar's intermediate points: the moment under it, P a (L - a)/L,
// is the diagram's largest, labelled where the force stands.
TEST(ComputedDiagrams, TheMomentUnderAMovingForceIsLabelledWhereItStands) {
  ensureApplication();
  TempFolder dir;
  const double a = 2.2, P = 10;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b);
  ResultsRun run(dir / "setup.ini");
  ASSERT_NO_FATAL_FAILURE(openUnderMovingForce(b, dir, run, a, P));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  chooseForce(run, "Mg");
  const ResultsModel& m = s.model;
  for (std::size_t j = m.calcNodeCount(); j < m.CalcNodes.size(); ++j) ASSERT_GT(std::fabs(m.CalcNodes[j].x - a), 0.1);
  const ScreenPoint p1 = s.picture.view.NodeScreenPoints[0], p2 = s.picture.view.NodeScreenPoints[1];
  const double t = a / kSpan, peak = P * a * (kSpan - a) / kSpan;
  EXPECT_NEAR(peak, 15.95, 1e-9);
  bool found = false;
  for (const Label& l : labelsOf(wholePicture(s), "kNm")) {
    if (std::fabs(std::fabs(l.value) - peak) > 0.0005) continue;
    found = true;
    EXPECT_NEAR(l.place.x, p1.x + t * (p2.x - p1.x), 1) << l.text;
    EXPECT_NEAR(l.place.y, p1.y + t * (p2.y - p1.y), 1) << l.text;
  }
  EXPECT_TRUE(found);
  savePictureIfAsked(s, "moving-force-moment.png");
  // The drawn tip stands under the force at the labelled value: the
  // largest ordinate, where the one at midspan shows P a (L - 4)/L.
  s.dialogs.DiagramScale = 5;
  s.options.maxPlaces = false;  // no leaders across the line
  const std::vector<DrawnLine> lines = linesOf(drawnBy(s, DrawBarDiagrams));
  const double unit = 30 * 5;
  EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, a / kSpan), unit, 1);
  EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, 0.5), unit * P * a * (kSpan - 4) / kSpan / peak, 1);
}

// A cantilever of one bar, 3 m, clamped at x = 0, under a moving force
// P = 10 kN at a = 2 m between its value points: M = -P (a - x) before the
// force and 0 beyond it. The drawn line runs from 20 kNm at the root to 0
// under the force and stays on the bar beyond it.
TEST(ComputedDiagrams, TheDrawnMomentKinksUnderAMovingForce) {
  ensureApplication();
  TempFolder dir;
  const double L = 3, a = 2, P = 10;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b, L, BarEnds::ClampedStart);
  ResultsRun run(dir / "setup.ini");
  ASSERT_NO_FATAL_FAILURE(openUnderMovingForce(b, dir, run, a, P));
  ResultsState& s = run.state;
  // Value points 0.75 m apart, the force between two of them.
  ASSERT_TRUE(SetWorkingDistance(s, run.context, 0.75, StepScope::ThisJob).isOk());
  chooseForce(run, "Mg");
  s.dialogs.DiagramScale = 5;
  const ResultsModel& m = s.model;
  ASSERT_GT(m.IntermediatePointTotal, 0);
  for (std::size_t j = m.calcNodeCount(); j < m.CalcNodes.size(); ++j) ASSERT_GT(std::fabs(m.CalcNodes[j].x - a), 0.1);
  const ScreenPoint p1 = s.picture.view.NodeScreenPoints[0], p2 = s.picture.view.NodeScreenPoints[1];
  savePictureIfAsked(s, "cantilever-moment.png");
  // The screen and paper of another sample step alike; no labels, whose
  // leaders would cross the line.
  s.options.maxPlaces = false;
  for (const double pixelsPerMm : {0.0, 11.81}) {
    SCOPED_TRACE(pixelsPerMm);
    RecordingCanvas canvas;
    PictureOutput output;
    if (pixelsPerMm > 0) output.target = OutputTarget::Printer, output.PixelsPerMm = pixelsPerMm;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 1000, 800);
    DrawBarDiagrams(c);
    const std::vector<DrawnLine> lines = linesOf(canvas);
    // The ordinate of the largest value, 20 kNm: 30 pixels or 10 mm, times
    // the scale.
    const double unit = (pixelsPerMm > 0 ? std::round(10 * pixelsPerMm) : 30) * 5;
    EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, 0), unit, 1);
    EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, 1 / L), unit / 2, 1);
    EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, a / L), 0, 1);
    for (double x = a + 0.05; x <= L; x += 0.05) {
      SCOPED_TRACE(x);
      EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, x / L), 0, 1);
    }
  }
}

// The normal stresses of the opened span shown: the largest label reads
// sigma (MPa) at the fraction t of the span.
void expectLargestStressAt(ResultsRun& run, double sigma, double t) {
  ResultsState& s = run.state;
  ShowStressesMenu(s, run.context);
  ASSERT_TRUE(s.modes.StressMode);
  ASSERT_EQ(s.modes.StressComponent, 1);
  s.modes.stressColourDistribution = false;
  const ScreenPoint p1 = s.picture.view.NodeScreenPoints[0], p2 = s.picture.view.NodeScreenPoints[1];
  double largest = 0;
  ScreenPoint place{};
  for (const Label& l : labelsOf(wholePicture(s), "MPa"))
    if (l.value > largest) largest = l.value, place = l.place;
  EXPECT_NEAR(largest, sigma, 0.0005);
  EXPECT_NEAR(place.x, p1.x + t * (p2.x - p1.x), 1);
}

// The span under the moving force of a section of W = 500 cm³ (two stress
// points 100 mm off the axis, no axial force): its largest normal stress,
// M/W under the force, is labelled though it lies between value points.
TEST(ComputedDiagrams, TheLargestStressUnderAMovingForceIsLabelled) {
  ensureApplication();
  TempFolder dir;
  const double a = 2.2, P = 10;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b, kSpan, BarEnds::PinAndRoller, steelOfEI10000);
  ResultsRun run(dir / "setup.ini");
  ASSERT_NO_FATAL_FAILURE(openUnderMovingForce(b, dir, run, a, P));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  const double W = 5000.0 / 10;  // cm³
  const double sigma = P * a * (kSpan - a) / kSpan / W * 1000;  // kNm / cm³ in MPa
  EXPECT_NEAR(sigma, 31.9, 1e-9);
  expectLargestStressAt(run, sigma, a / kSpan);
  savePictureIfAsked(s, "moving-force-stress.png");
}

// The same span under q, its value points 8/11 m apart so that midspan
// lies halfway between two: the largest normal stress, (qL²/8)/W, is
// labelled at midspan, found between the value points around it.
TEST(ComputedDiagrams, TheLargestStressUnderALineLoadIsFoundBetweenValuePoints) {
  ensureApplication();
  TempFolder dir;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b, kSpan, BarEnds::PinAndRoller, steelOfEI10000);
  b.barLineLoad(b.scheme("q"), 1, b.lineLoadType("q", 0, 0, static_cast<float>(-kLoad)));
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  ASSERT_TRUE(SetWorkingDistance(s, run.context, 0.75, StepScope::ThisJob).isOk());
  const ResultsModel& m = s.model;
  ASSERT_GT(m.IntermediatePointTotal, 0);
  for (std::size_t j = m.calcNodeCount(); j < m.CalcNodes.size(); ++j)
    ASSERT_GT(std::fabs(m.CalcNodes[j].x - kSpan / 2), 0.3);
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  const double W = 5000.0 / 10;  // cm³
  const double sigma = kLoad * kSpan * kSpan / 8 / W * 1000;  // kNm / cm³ in MPa
  EXPECT_NEAR(sigma, 160, 1e-9);
  expectLargestStressAt(run, sigma, 0.5);
}

// A simply supported beam of 6 m in one bar, a moving force P at 1.7, 3.2
// and 4.4 m (one scheme each, one excluding the others), none at a value
// point: the envelope's drawn maxima pass through the moment under each
// position, P x (L - x)/L, the largest at 3.2 m.
TEST(ComputedDiagrams, TheEnvelopeOverPositionsIsDrawnThroughEachWheel) {
  ensureApplication();
  TempFolder dir;
  const double L = 6, P = 10;
  const double places[] = {1.7, 3.2, 4.4};
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  oneBarSpan(b, L);
  constexpr auto kConditional = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
  for (const double x : places) movingForceDown(b, b.scheme(schemeOf("Poz", kConditional)), x, P);
  SolveOptions options;
  options.checkEquilibrium = false;  // moving forces stay out of the load sums
  ASSERT_EQ(prepareAndSolve(b, options).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  VariantInputs& v = s.variants;
  v.VariantAttributes = {kConditional, kConditional, kConditional};
  v.LoadMultipliers = v.PlusFactors = v.MinusFactors = {1, 1, 1};
  v.ExclusionGroups[0] = {1, 2, 3};
  ASSERT_EQ(SwitchToEnvelope(s, run.context), VariantLoad::Loaded);
  s.options.envelopeMode = EnvelopeMode::Characteristic;
  s.options.envelopeRule = EnvelopeRule::Summation;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  chooseForce(run, "Mg");
  s.options.envelopeExtent = EnvelopeExtent::Together;
  ASSERT_EQ(s.diagram.blocks, 2);
  savePictureIfAsked(s, "moving-force-envelope.png");
  const auto moment = [&](double x) { return P * x * (L - x) / L; };
  bool labelled = false;
  for (const Label& l : labelsOf(wholePicture(s), "kNm")) labelled |= std::fabs(std::fabs(l.value) - moment(3.2)) < 0.0005;
  EXPECT_TRUE(labelled);
  s.dialogs.DiagramScale = 5;
  s.options.maxPlaces = false;  // no leaders across the line
  const ScreenPoint p1 = s.picture.view.NodeScreenPoints[0], p2 = s.picture.view.NodeScreenPoints[1];
  const std::vector<DrawnLine> lines = linesOf(drawnBy(s, DrawBarDiagrams));
  for (const double x : places) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(drawnOffsetAt(lines, p1, p2, x / L), 30 * 5 * moment(x) / moment(3.2), 1);
  }
}

TEST(ComputedDiagrams, ACantileverDiagramIsFlippedByChangeOfSide) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedBeam(dir.path(), true).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  chooseForce(run, "Mg");
  const int y0 = s.picture.view.NodeScreenPoints[0].y;
  auto ordinates = [&] {
    std::vector<DrawnLine> out;
    for (const DrawnLine& l : linesOf(drawnBy(s, DrawBarDiagrams)))
      if (l.x1 == l.x2 && l.y1 == y0 && l.y2 != y0) out.push_back(l);
    return out;
  };
  const auto before = ordinates();
  ASSERT_GT(before.size(), 10u);
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Forces, ModeItem::ZmianaStrony));
  s.DiagramSideFlags[0] = -1;
  const auto after = ordinates();
  ASSERT_EQ(after.size(), before.size());
  // The first bar's ordinates turn over, the second bar's stay.
  const int middle = s.picture.view.NodeScreenPoints[static_cast<std::size_t>(s.model.calcNodeOf(2))].x;
  int flipped = 0, kept = 0;
  for (std::size_t k = 0; k < before.size(); ++k) {
    SCOPED_TRACE(before[k].x1);
    EXPECT_EQ(after[k].x1, before[k].x1);
    if (before[k].x1 < middle) {
      EXPECT_EQ(after[k].y2 - y0, -(before[k].y2 - y0));
      ++flipped;
    } else if (before[k].x1 > middle) {
      EXPECT_EQ(after[k].y2, before[k].y2);
      ++kept;
    }
  }
  EXPECT_GT(flipped, 5);
  EXPECT_GT(kept, 5);
}

// A column of one bar (I 80, L = 3 m), clamped at its foot, under H = 1 kN
// across and P = 20 kN down at its top, computed by second-order theory:
// the diagram shows the moments of the deformed column, H L + P delta at
// the foot (delta the computed sway of the top) and none at the free top,
// and between them the beam-column's M(z) = M(0) sin(k (L - z)) / sin(k L),
// k = sqrt(P / EI), EI = 205 GPa x 77.8 cm⁴: 2.94 kNm at mid-height, not
// half the foot's 5.07.
TEST(ComputedDiagrams, ASecondOrderColumnShowsTheMomentsOfItsDeformedShape) {
  ensureApplication();
  TempFolder dir;
  const double L = 3, H = 1, P = 20;
  JobBuilder b(dir.path(), "SLUP", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  b.header().staticIterationLimit = 10;
  b.header().iterationAccuracy = 0.1f;
  b.material();
  b.section("I 80", 7.57, 77.8);
  b.node(0, 0, 0);
  b.node(0, 0, L);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("P+H"), 2, static_cast<float>(H), 0, static_cast<float>(-P));
  const SolvedJob solved = prepareAndSolve(b);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  const double foot = H * L + P * solved.displacement(1, 2).values[0];
  // Well above the first-order H L.
  ASSERT_GT(foot, 1.6 * H * L);

  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "SLUP.PRS").string()));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  chooseForce(run, "Mg");
  ASSERT_EQ(s.shown.ShownBarEndValues.size(), 1u);
  EXPECT_NEAR(std::fabs(s.shown.ShownBarEndValues[0][5]), foot, 1e-5 * foot);
  EXPECT_NEAR(s.shown.ShownBarEndValues[0][11], 0, 1e-6);
  const double k = std::sqrt(P / (205e6 * 77.8e-8));
  auto moment = [&](double z) { return foot * std::sin(k * (L - z)) / std::sin(k * L); };
  EXPECT_NEAR(moment(L / 2), 2.94, 0.01);
  const ResultsModel& m = s.model;
  ASSERT_EQ(s.shown.ShownBarPointValues.size(), m.CalcNodes.size() - m.calcNodeCount());
  ASSERT_FALSE(s.shown.ShownBarPointValues.empty());
  for (std::size_t p = 0; p < s.shown.ShownBarPointValues.size(); ++p) {
    const double z = m.CalcNodes[m.calcNodeCount() + p].z;
    EXPECT_NEAR(std::fabs(s.shown.ShownBarPointValues[p][5]), moment(z), 1e-5 * foot) << z;
  }
  savePictureIfAsked(s, "second-order-column-moment.png");
  bool found = false;
  for (const Label& l : labelsOf(wholePicture(s), "kNm")) {
    SCOPED_TRACE(l.text);
    // The foot's label, at the foot; nothing labelled reaches beyond it.
    EXPECT_LE(std::fabs(l.value), foot + 0.0005);
    if (std::fabs(std::fabs(l.value) - foot) > 0.0005) continue;
    found = true;
    EXPECT_EQ(l.place, s.picture.view.NodeScreenPoints[0]);
  }
  EXPECT_TRUE(found);
}

// A pin-ended column of one bar (HEB 200, E I = 11 676.8 kNm², L = 4 m)
// under P = 3000 kN (0.42 of Euler's force) and 5 kN/m across: the
// beam-column's (q / k²)(sec(k L / 2) - 1) at mid-height, 17.6 kNm where
// the first order gives q L² / 8 = 10. The diagram's label of the largest
// value and the course along the column read it.
TEST(ComputedDiagrams, APinEndedSecondOrderColumnIsLabelledWithItsBeamColumnMoment) {
  ensureApplication();
  TempFolder dir;
  const double L = 4, P = 3000, q = 5, EI = 205e6 * 5696e-8;
  JobBuilder b = secondOrderJob(dir.path(), "SLUP");
  b.node(0, 0, 0);
  b.node(0, 0, L);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(2, {1, 1, 0, 1, 0, 1});
  const int scheme = b.scheme("P+q");
  b.barLineLoad(scheme, 1, b.lineLoadType("q", static_cast<float>(q), 0, 0));
  b.nodalForce(scheme, 2, 0, 0, static_cast<float>(-P));
  const SolvedJob solved = prepareAndSolve(b);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  const double k = std::sqrt(P / EI);
  const double middle = q / (k * k) * (1 / std::cos(k * L / 2) - 1);
  EXPECT_NEAR(P / (std::numbers::pi * std::numbers::pi * EI / (L * L)), 0.42, 0.005);
  EXPECT_GT(middle, 1.7 * q * L * L / 8);

  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "SLUP.PRS").string()));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  chooseForce(run, "Mg");
  savePictureIfAsked(s, "second-order-pin-ended-column.png");
  bool found = false;
  for (const Label& l : labelsOf(wholePicture(s), "kNm")) {
    SCOPED_TRACE(l.text);
    EXPECT_LE(std::fabs(l.value), middle + 0.001);
    found |= std::fabs(std::fabs(l.value) - middle) < 0.001;
  }
  EXPECT_TRUE(found);
  pickBarChain(s, {1}, 1);
  ASSERT_TRUE(BuildCourse(s, run.ui));
  EXPECT_NEAR(std::fabs(courseValueAt(s, L / 2, 6)), middle, 1e-3);
  EXPECT_NEAR(courseMagnitude(s, 6), middle, 1e-3);
  EXPECT_NEAR(std::fabs(courseValueAt(s, L / 4, 6)),
              q / (k * k) * (std::cos(k * L / 4) / std::cos(k * L / 2) - 1), 1e-3);
}

// The member the second-order mend was made for: a column of one bar
// clamped at both ends (HEB 200, L = 4 m), 10 kN/m across and a fifth of
// its critical force 4 pi² EI / L² along it. The beam-column's end moment
// (q L² / 12) 3 (tan u - u) / (u² tan u) = 15.499 kNm (u = k L / 2) is
// the largest label, where first order gives 13.333, and the course reads
// (q / k²)(sec u - 1) - M_end / cos u = 8.602 kNm at mid-height.
TEST(ComputedDiagrams, AClampedSecondOrderColumnOfOneBarShowsTheBeamColumnsEndMoments) {
  ensureApplication();
  TempFolder dir;
  const double L = 4, q = 10, EI = 205e6 * 5696e-8;
  const double P = static_cast<float>(0.2 * 4 * std::numbers::pi * std::numbers::pi * EI / (L * L));
  JobBuilder b = secondOrderJob(dir.path(), "SLUP");
  b.node(0, 0, 0);
  b.node(0, 0, L);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(2, {1, 1, 0, 1, 1, 1});
  const int scheme = b.scheme("P+q");
  b.barLineLoad(scheme, 1, b.lineLoadType("q", static_cast<float>(q), 0, 0));
  b.nodalForce(scheme, 2, 0, 0, static_cast<float>(-P));
  const SolvedJob solved = prepareAndSolve(b);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  const double k = std::sqrt(P / EI), u = k * L / 2;
  const double end = q * L * L / 12 * 3 * (std::tan(u) - u) / (u * u * std::tan(u));
  const double middle = q / (k * k) * (1 / std::cos(u) - 1) - end / std::cos(u);
  EXPECT_NEAR(end, 15.499, 0.001);
  EXPECT_NEAR(middle, 8.602, 0.001);

  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "SLUP.PRS").string()));
  ResultsState& s = run.state;
  s.options.maxPlaces = true;
  s.JobHeader.screenDecimals = 3;
  chooseForce(run, "Mg");
  savePictureIfAsked(s, "second-order-clamped-column.png");
  bool found = false;
  for (const Label& l : labelsOf(wholePicture(s), "kNm")) {
    SCOPED_TRACE(l.text);
    EXPECT_LE(std::fabs(l.value), end + 0.001);
    found |= std::fabs(std::fabs(l.value) - end) < 0.001;
  }
  EXPECT_TRUE(found);
  pickBarChain(s, {1}, 1);
  ASSERT_TRUE(BuildCourse(s, run.ui));
  EXPECT_NEAR(std::fabs(courseValueAt(s, L / 2, 6)), middle, 1e-3);
  EXPECT_NEAR(std::fabs(courseValueAt(s, 0, 6)), end, 1e-3);
}

TEST(ComputedDiagrams, TheEnvelopeShownTogether) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  ResultsState& s = run.state;
  ASSERT_EQ(SwitchToEnvelope(s, run.context), VariantLoad::Loaded);
  s.options.envelopeExtent = EnvelopeExtent::Together;
  ShowDeflectionsMenu(s, run.context);
  if (!ticked(s, ResultMenu::Deflections, ModeItem::Widok)) {
    ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Deflections, ModeItem::Widok));
  }
  {
    RecordingCanvas canvas;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, PictureOutput{}, nullptr, 1000, 800);
    DrawDeformedShape(c);
    int maxima = 0, minima = 0;
    for (const DrawnLine& l : linesOf(canvas)) {
      if (l.width != 1) continue;
      maxima += l.colour == c.colours.model;
      minima += l.colour == c.colours.highlight;
    }
    EXPECT_GT(maxima, 3);
    EXPECT_GT(minima, 3);
  }
  chooseForce(run, "Mg");
  s.options.envelopeExtent = EnvelopeExtent::Together;
  ASSERT_EQ(s.diagram.blocks, 2);
  // The beam (bar 2) runs level between nodes 2 and 3: its ordinates
  // stand on its axis, maxima at the samples, minima half a step on.
  const ScreenPoint p1 = s.picture.view.NodeScreenPoints[static_cast<std::size_t>(s.model.calcNodeOf(2))];
  const ScreenPoint p2 = s.picture.view.NodeScreenPoints[static_cast<std::size_t>(s.model.calcNodeOf(3))];
  ASSERT_EQ(p1.y, p2.y);
  RecordingCanvas canvas;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, PictureOutput{}, nullptr, 1000, 800);
  DrawBarDiagrams(c);
  std::vector<int> xs;
  for (const DrawnLine& l : linesOf(canvas))
    // Ordinates are at most 30 pixels long; the columns' outline is longer.
    if (l.x1 == l.x2 && l.y1 == p1.y && std::abs(l.y2 - l.y1) <= 30 && l.x1 >= std::min(p1.x, p2.x) &&
        l.x1 <= std::max(p1.x, p2.x) + 2)
      xs.push_back(l.x1);
  const int n = sampleCount(std::abs(p2.x - p1.x), 4);
  ASSERT_EQ(xs.size(), static_cast<std::size_t>(2 * n - 1));
  // The minima follow the maxima, each 2 pixels past its sample.
  for (int a = 0; a + 1 < n; ++a) EXPECT_EQ(std::abs(xs[static_cast<std::size_t>(n + a)] - xs[static_cast<std::size_t>(a)]), 2) << a;
}

}  // namespace
}  // namespace tarvo::test
