#pragma once
// The composition of the results picture: one table of layers, each a
// condition and a layer, walked in order. The result layers, read-outs,
// courses, the buckling line and the course inset are rows whose layer does
// nothing until their subsystems draw them. The cross-hair and the rubber
// bands are not rows, nor is the loading message: the window draws them
// over the kept picture.

#include <span>
#include <string_view>
#include <vector>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

struct PictureLayer {
  std::string_view name;
  bool (*when)(const ResultsDrawContext&);
  void (*draw)(ResultsDrawContext&);
  // The picture ends after this layer when it was drawn and this holds.
  bool (*endsPicture)(const ResultsDrawContext&) = nullptr;
};

// Every layer in the order they are drawn.
std::span<const PictureLayer> pictureLayers();
// The layers the context's picture draws, in order.
std::vector<const PictureLayer*> composedLayers(const ResultsDrawContext& c);

// Draws the whole picture with the context's canvas and output.
void DrawResultsPicture(ResultsDrawContext& c);

}  // namespace tarvo
