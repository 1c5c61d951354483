#pragma once
// The one routine that draws the model: background, bars, then every layer
// whose condition holds, in a fixed order, and the footer off the screen.
// The layers are rows of tables (condition, layer), so each later drawing
// unit adds its row without touching this one; a row whose layer is not
// there yet is skipped.

#include <functional>
#include <string>
#include <vector>

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

struct LayerRow {
  std::string id;  // the row's number in its table ("25", "8.2")
  std::function<bool(const DrawContext&)> condition;
  std::function<void(DrawContext&)> layer;  // empty: drawn by a later unit
};

struct RedrawTables {
  std::vector<LayerRow> emptyModel;  // a model without nodes, after the background
  std::vector<LayerRow> overlays;    // over the bars, skipped while dragging
  std::vector<LayerRow> layers;      // whenever the model has nodes
};

// The rows this editor draws, in their order.
const RedrawTables& standardRedrawTables();

// What the screen does after a redraw.
struct RedrawOutcome {
  bool showCounts = false;   // the status bar shows the model counts again
  bool crossCursor = false;  // the polygon tool is picking
};

// Draws into PaperOffset + (width, height) of the context. Side effects of a
// redraw (the timed copy) are the caller's, before it paints.
RedrawOutcome RedrawModel(DrawContext& c);
RedrawOutcome RedrawModel(DrawContext& c, const RedrawTables& tables);

// The footer of a picture or a printout.
void DrawFooter(DrawContext& c);
// The sums line of the loads of the current scheme ("Sumy: PX=...kN/..."),
// empty when no sum exceeds the minimum number.
std::string schemeSumsLine(const EditorState& s);

}  // namespace tarvo
