// Draws the arrangement pictures of the sets page: every arrangement of
// every family built by the set builders from a representative profile,
// its copies placed as the arrangement places them, written as 24-bit
// bitmaps into the folder given (the BMP folder beside the programs).
//
//   make_set_pictures <folder>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/round_tube.h"
#include "deded/engine/set_builders.h"
#include "platform/widgets/bmp_writer.h"

namespace {

using namespace tarvo;
using namespace tarvo::deded;

constexpr int kPictureSize = 40;  // pixels, square
constexpr int kMargin = 4;

struct Shape {
  std::vector<SectionPoint> outline, hole;  // counter-clockwise, clockwise
  BuildResult out;
};

// A representative profile; its values matter only for the placement.
class ShapeGenerator final : public SectionGenerator {
 public:
  explicit ShapeGenerator(Shape shape) : shape_(std::move(shape)) {}
  BuildResult build(const TSectionDefRec&, SectionState& state, const BuildInputs&) const override {
    state.CurrentProps.Name = std::string(1, 'P');
    setOutline(state.SectionFigures[0], shape_.outline, shape_.outline[0]);
    if (!shape_.hole.empty()) setHole(state.SectionFigures[0], shape_.hole);
    if (ComputeFigureProperties(state, state.CurrentProps).failed) return {};
    BuildResult result = shape_.out;
    result.built = true;
    return result;
  }

 private:
  Shape shape_;
};

Shape iBeam(double h, double b, double tw, double tf) {
  const double y = h / 2 - tf;
  return {{{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, -y}, {tw / 2, -y}, {tw / 2, y}, {b / 2, y}, {b / 2, h / 2},
           {-b / 2, h / 2}, {-b / 2, y}, {-tw / 2, y}, {-tw / 2, -y}, {-b / 2, -y}},
          {},
          {.b = b}};
}

Shape channel(double h, double b, double tw, double tf) {
  const double y = h / 2 - tf;
  return {{{0, -h / 2}, {b, -h / 2}, {b, -y}, {tw, -y}, {tw, y}, {b, y}, {b, h / 2}, {0, h / 2}}, {}, {.b = b}};
}

Shape angle(double a, double b, double t) {
  return {{{0, 0}, {b, 0}, {b, t}, {t, t}, {t, a}, {0, a}}, {}, {.b = b, .a = a, .t = t}};
}

Shape rectTube(double b, double h, double t) {
  const double x = b / 2, y = h / 2;
  return {{{-x, -y}, {x, -y}, {x, y}, {-x, y}},
          {{-x + t, -y + t}, {-x + t, y - t}, {x - t, y - t}, {x - t, -y + t}},
          {.b = b, .h = h}};
}

// The round tube is drawn by its own generator.
class RoundTubeGenerator final : public SectionGenerator {
 public:
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) const override {
    return BuildRoundTube(def, state, inputs);
  }
};

// Rectangular tubes stand upright, so a turned pair differs from a plain one.
GeneratorSet representativeProfiles(bool rectangularTubes) {
  GeneratorSet set;
  using enum GeneratorId;
  set.add(RolledIBeamParallel, std::make_unique<ShapeGenerator>(iBeam(200, 100, 12, 16)));
  set.add(RolledChannelParallel, std::make_unique<ShapeGenerator>(channel(200, 75, 12, 16)));
  set.add(RolledEqualAngle, std::make_unique<ShapeGenerator>(angle(80, 80, 12)));
  set.add(RolledUnequalAngle, std::make_unique<ShapeGenerator>(angle(60, 100, 12)));
  set.add(RectTube, std::make_unique<ShapeGenerator>(rectangularTubes ? rectTube(40, 70, 6) : rectTube(60, 60, 8)));
  set.add(RoundTube, std::make_unique<RoundTubeGenerator>());
  return set;
}

using Builder = BuildResult (*)(const TSectionDefRec&, SectionState&, const BuildInputs&, const GeneratorSet&);

struct Family {
  int family;
  int variant;  // a series whose generator the representative profile stands for
  Builder builder;
  int arrangements;
  int firstNumber;  // the number of arrangement 1 in the file names
  std::string prefix;
  std::string first, second;  // distance texts that show the arrangement
};

// The figures' contours mapped into the picture, largest extent fitted.
QImage drawSet(const SectionState& state) {
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  for (int k = 1; k <= state.FigureCount; ++k)
    for (const SectionPoint& p : outlineVertices(state.SectionFigures[static_cast<std::size_t>(k)])) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  const double span = std::max(maxX - minX, maxY - minY);
  const double scale = (kPictureSize - 2 * kMargin) / span;
  const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  auto toPixel = [&](const SectionPoint& p) {
    return QPointF(kPictureSize / 2.0 + (p.x - cx) * scale, kPictureSize / 2.0 - (p.y - cy) * scale);
  };

  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(0, 0, 0));
  painter.setBrush(QColor(0, 0, 128));
  for (int k = 1; k <= state.FigureCount; ++k) {
    const TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(k)];
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    QPolygonF outline, hole;
    for (const SectionPoint& p : outlineVertices(rec)) outline << toPixel(p);
    for (const SectionPoint& p : holeVertices(rec)) hole << toPixel(p);
    path.addPolygon(outline);
    path.closeSubpath();
    if (!hole.isEmpty()) {
      path.addPolygon(hole);
      path.closeSubpath();
    }
    painter.drawPath(path);
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_set_pictures <folder>\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  const Family families[] = {
      {0, 1, BuildIBeamSet, 3, 1, "2T", "160 mm", "10 mm"},
      {1, 2, BuildChannelSet, 3, 1, "C", "200 mm", "10 mm"},
      {2, 0, BuildEqualAngleSet, 7, 0, "KR", "60 mm", "40 mm"},
      {3, 0, BuildUnequalAngleSet, 11, 0, "KN", "60 mm", "40 mm"},
      {4, 0, BuildRoundTubeSet, 4, 1, "R", "90 mm", "90 mm"},
      {5, 0, BuildSquareTubeSet, 2, 1, "PK", "90 mm", "90 mm"},
      {6, 0, BuildRectTubeSet, 3, 1, "PP", "90 mm", "90 mm"},
  };
  const GeneratorSet profiles = representativeProfiles(false);
  const GeneratorSet rectangular = representativeProfiles(true);
  const BuildInputs inputs{.circlePointCount = 24};
  int failures = 0;
  for (const Family& f : families) {
    for (int arrangement = 1; arrangement <= f.arrangements; ++arrangement) {
      SectionState state;
      state.PageState = pageCode(SectionPage::Sets);
      TSectionDefRec& def = state.CurrentDefinition;
      def.Page = pageCode(SectionPage::Sets);
      def.Family = f.family;
      def.Variant = f.variant;
      def.Option3 = arrangement;
      def.Params = {"60", "6", f.first, f.second};
      if (!f.builder(def, state, inputs, f.family == 6 ? rectangular : profiles).built) {
        std::fprintf(stderr, "make_set_pictures: family %d arrangement %d not built\n", f.family, arrangement);
        ++failures;
        continue;
      }
      const std::string name = f.prefix + std::to_string(arrangement - 1 + f.firstNumber) + ".BMP";
      if (const Status written = writeBmp(folder / name, drawSet(state)); !written) {
        std::fprintf(stderr, "make_set_pictures: %s\n", written.message().c_str());
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
