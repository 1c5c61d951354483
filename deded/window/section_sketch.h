#pragma once
// Painting the section's sketch on a canvas (the sketch box, or the
// library picture) from the fitted pixels, and the values of the summary
// panel. The fit itself is deded/engine's FitSketchScale.

#include <QImage>
#include <string>

#include "deded/engine/sketch_geometry.h"
#include "platform/widgets/canvas.h"

namespace tarvo::deded {

struct SketchPaintOptions {
  int width = 0, height = 0;
  int activeFigure = 0;
  bool figureDrawingMode = false;
};

// The contours of the drawn records, the blue world axes on the composite
// and arbitrary pages, and the principal axes through the centroid.
void paintSketch(Canvas& canvas, const SketchState& sketch, const SectionState& section,
                 const SketchPaintOptions& options);

// The four principal-axis rays from the centroid pixel: each ends at the
// first point past the inner box. Index 0 the +x ray, 1 −x, 2 −y, 3 +y.
struct AxisRay {
  PixelPoint from, to;
};
std::array<AxisRay, 4> principalAxisRays(PixelPoint centroid, double alpha, int width, int height, int margin);

// The library entry's picture: 100 × 100, the section fitted with the
// picture's own fit (moved 4 pixels down), outlines and holes in black,
// the name centred at the top. The sketch state is the caller's scratch.
QImage libraryPicture(SketchState& sketch, const SectionState& section);

// The density a material caption gives: the number after its first blank
// ("dla 7850 kg/m^3" gives 7850).
double densityOfCaption(const std::string& caption);

// kg/m for an area in cm² and a density in kg/m³.
inline double massPerMetre(double areaCm2, double density) { return density * areaCm2 / 10000; }

}  // namespace tarvo::deded
