/*
 * Paints a section from contour points already converted to pixels, either on the page's sketch or
 * as a small library picture. SketchState holds the pixels, the spans that divide them into
 * outlines and holes, and the scale, zoom and pan; SectionState supplies the records, the page and
 * the computed properties. paintSketch uses the pixels as they are, so they must have been fitted
 * beforehand, while libraryPicture does its own fitting and changes the SketchState it is given.
 * On the composite and arbitrary pages the painting adds coordinate axes, highlighting of the
 * active figure and contour readouts.
 */
#include "deded/window/section_sketch.h"

#include <cmath>

#include "deded/engine/number_text.h"
#include "deded/window/contour_readouts.h"
#include "platform/widgets/colours.h"

namespace tarvo::deded {

namespace {
constexpr int kLibraryPictureSize = 100;
constexpr int kLibraryPictureShift = 4;
constexpr int kSketchTextHeight = 13;  // of the sketch's 11-pixel font

bool figurePage(std::int32_t page) {
  return page == pageCode(SectionPage::Composite) || page == pageCode(SectionPage::Arbitrary);
}

// The modulo joins the last point to the first: with count 4 the lines are 0-1, 1-2, 2-3 and 3-0.
// A count of 0 draws nothing.
void closedLine(Canvas& canvas, const std::vector<PixelPoint>& pixels, int first, int count) {
  for (int k = 0; k < count; ++k) {
    const PixelPoint& a = pixels[static_cast<std::size_t>(first + k)];
    const PixelPoint& b = pixels[static_cast<std::size_t>(first + (k + 1) % count)];
    canvas.line(a.X, a.Y, b.X, b.Y);
  }
}

void drawContours(Canvas& canvas, const SketchState& sketch, const SectionState& section,
                  const SketchPaintOptions& options) {
  const bool figures = figurePage(section.PageState);
  for (const SketchRecordSpan& span : sketch.spans) {
    // The span's record number indexes SectionFigures directly, so sketch and section must
    // describe the same figures.
    const TSectionFileRec& rec = section.SectionFigures[static_cast<std::size_t>(span.record)];
    const bool active = figures && span.record == options.activeFigure;
    QColor colour = clBlack;
    const int width = active ? 2 : 1;
    // The closing slot n is not drawn: the line goes back to slot 1.
    if (span.outlineCount > 1) {
      if (active && !options.figureDrawingMode) colour = clRed;
      canvas.setPen(colour, width);
      closedLine(canvas, sketch.SketchPixels, span.firstPixel, span.outlineCount - 1);
    }
    // The hole's pixels start after the full outline, closing slot included, and all of them are
    // drawn. With outlineCount 5 and holeCount 4 the outline has 4 edges and the hole takes the
    // slots from firstPixel + 5 to firstPixel + 8.
    if (span.holeCount > 0) {
      // If neither case applies, the hole keeps the colour its outline had.
      if (active && figurePage(rec.Page) && !options.figureDrawingMode) colour = clGreen;
      else if (rec.Page == pageCode(SectionPage::Arbitrary) && !active) colour = clBlue;
      canvas.setPen(colour, width);
      closedLine(canvas, sketch.SketchPixels, span.firstPixel + span.outlineCount, span.holeCount);
    }
  }
}

}  // namespace

// Pixel y grows downwards, hence the subtracted sine in the first ray. At alpha 0 the rays run
// right, left, down and up, in that order; paintSketch relies on it when it letters rays 0 and 3.
std::array<AxisRay, 4> principalAxisRays(PixelPoint c, double alpha, int width, int height, int margin) {
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  auto ray = [&](int l0, int e, auto point) {
    // Walks outwards one step at a time and ends at the first point beyond the margin: from X =
    // 100 in a width of 200 with margin 10, a level ray ends at X = 190. The limit on l ends the
    // walk even if no point leaves the frame.
    for (int l = l0;; ++l) {
      const PixelPoint p = point(l);
      if (!(p.X >= e && p.X < width - e && p.Y >= e && p.Y <= height - e) || l > 100000) return AxisRay{c, p};
    }
  };
  return {
      ray(11, margin, [&](int l) { return PixelPoint{c.X + roundPixel(l * ca), c.Y - roundPixel(l * sa)}; }),
      ray(2, 5, [&](int l) { return PixelPoint{c.X - roundPixel(l * ca), c.Y + roundPixel(l * sa)}; }),
      ray(2, 5, [&](int l) { return PixelPoint{c.X + roundPixel(l * sa), c.Y + roundPixel(l * ca)}; }),
      ray(2, margin, [&](int l) { return PixelPoint{c.X - roundPixel(l * sa), c.Y - roundPixel(l * ca)}; }),
  };
}

void paintSketch(Canvas& canvas, const SketchState& sketch, const SectionState& section,
                 const SketchPaintOptions& options) {
  // The white rectangle wipes the previous sketch, so it has to come before everything else.
  canvas.setPen(clWhite, 1);
  canvas.setBrush(clWhite);
  canvas.rectangle(0, 0, options.width, options.height);
  drawContours(canvas, sketch, section, options);

  canvas.setPen(clBlack, 1);
  if (figurePage(section.PageState) && section.FigureCount > 0) {
    const double f = sketch.SketchScale * sketch.SketchZoom;
    // Finds the pixel of coordinate zero. With an origin of -50, a factor of 2, centring 10 and no
    // pan, x is 100 + 10 = 110; y is counted up from the bottom edge, so at height 200 it is 200 -
    // 100 - 10 = 90.
    const int x = roundPixel(-sketch.SketchOrigin[0] * f) + sketch.SketchCentring[0] + sketch.SketchPan[0];
    const int y = options.height + sketch.SketchPan[1] - roundPixel(-sketch.SketchOrigin[1] * f) -
                  sketch.SketchCentring[1];
    canvas.setPen(clBlue, 1);
    canvas.line(x, 0, x, options.height);
    canvas.line(0, y, options.width, y);
  }
  if (!options.figureDrawingMode) {
    canvas.setPen(clBlack, 1);
    const std::int32_t page = section.PageState;
    const int margin = figurePage(page) || page == pageCode(SectionPage::RibbedPlate) ? 10 : 5;
    // Slot 0 holds the point from which the axes start, so SketchPixels must not be empty here.
    const auto rays = principalAxisRays(sketch.SketchPixels[0], section.CurrentProps.Alpha, options.width,
                                        options.height, margin);
    for (int k = 0; k < 4; ++k) {
      canvas.line(rays[k].from.X, rays[k].from.Y, rays[k].to.X, rays[k].to.Y);
      if (k == 0) canvas.text(rays[k].to.X, rays[k].to.Y - 8, "x");
      if (k == 3) canvas.text(rays[k].to.X, rays[k].to.Y - 8, "y");
    }
  }
  if (figurePage(section.PageState))
    DrawContourReadouts(canvas, sketch, section, options.width, options.height, kSketchTextHeight);
}

QImage libraryPicture(SketchState& sketch, const SectionState& section) {
  QImage image(kLibraryPictureSize, kLibraryPictureSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  // These resets and the fit to 100 pixels stay in the caller's sketch, which has to be fitted
  // again before it is painted at another size.
  sketch.SketchZoom = 1;
  sketch.SketchPan = {0, 0};
  FitSketchScale(sketch, section, kLibraryPictureSize, kLibraryPictureSize, kLibraryPictureShift, 0, 0);
  ImageCanvas canvas(image);
  canvas.setFontPixelSize(11);
  canvas.setPen(clBlack, 1);
  for (const SketchRecordSpan& span : sketch.spans) {
    if (span.outlineCount > 1) closedLine(canvas, sketch.SketchPixels, span.firstPixel, span.outlineCount - 1);
    if (span.holeCount > 0) closedLine(canvas, sketch.SketchPixels, span.firstPixel + span.outlineCount, span.holeCount);
  }
  const std::string& name = section.CurrentProps.Name;
  // Centres the name: a text 40 pixels wide starts at 50 - 20 = 30.
  canvas.text(kLibraryPictureSize / 2 - canvas.textWidth(name) / 2, 0, name);
  return image;
}

double densityOfCaption(const std::string& caption) {
  // The number is taken from behind the first blank, so "A 7850" parses "7850"; a caption without
  // a blank gives 0.
  const auto blank = caption.find(' ');
  return blank == std::string::npos ? 0 : ParseReal(std::string_view(caption).substr(blank + 1));
}

}  // namespace tarvo::deded
