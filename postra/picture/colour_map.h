#pragma once
// Colour maps of bar results: every shown bar drawn as a thick line whose
// colour follows the shown value through ten bands, with the legend of the
// bands, on the screen as a panel of the window (the layer fills its
// content and the window shows it), off the screen drawn on the canvas.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>

#include "postra/core/results/bar_values.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

// The content of the legend panel of the window: the unit, the eleven
// limits (largest first) and the ten band colours (highest band first).
struct LegendPanelContent {
  bool visible = false;
  std::string unit;
  std::vector<std::string> levels;
  std::array<ColourRef, 10> colours{};
};

void DrawColourMap(ResultsDrawContext& c);
// "Mapa" of a plate model's deflection: every shown node a square in the
// colour of its value's band, with the legend of the bands.
void DrawNodeValueMap(ResultsDrawContext& c);
// On the screen fills the context's legend content; off the screen draws
// the legend on the canvas.
void DrawLegendPanel(ResultsDrawContext& c, const ColourBands& bands);
void DrawLegendOnCanvas(ResultsDrawContext& c, const std::vector<std::string>& levels, const ColourBands& bands);

// One piece of a segment that lies in one band.
struct BandPiece {
  ScreenPoint from, to;
  int band = 0;  // 1..10
};
// The end of the piece of band `band` of a segment from S (value a) to E
// (value b) that starts at `from`, for a rising or flat segment and for a
// falling one; `finished` tells that the piece reaches E.
ScreenPoint BandPieceUp(ScreenPoint S, ScreenPoint E, int band, double a, double b,
                        const std::array<double, 11>& levels, bool& finished);
ScreenPoint BandPieceDown(ScreenPoint S, ScreenPoint E, int band, double a, double b,
                          const std::array<double, 11>& levels, bool& finished);
// The pieces of a segment in band order along it; the parts beyond the
// outer limits are left out.
std::vector<BandPiece> bandPieces(ScreenPoint S, ScreenPoint E, double a, double b,
                                  const std::array<double, 11>& levels);

// The hatch pattern of legend box u (1..10, from the top) for raster
// output, from the installation's "BMP" folder; a null image when missing.
QImage legendPattern(const std::filesystem::path& installFolder, int box);

}  // namespace tarvo
