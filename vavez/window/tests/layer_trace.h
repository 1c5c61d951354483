#pragma once
// What one layer of the standard redraw drew on a recording canvas, the
// model drawn whole as the screen draws it, so a menu item's test can show
// that the layer it switches on really draws.

#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/widgets/canvas.h"
#include "vavez/window/drawing/redraw_model.h"

namespace tarvo::test {

// The shapes (not the pens, brushes and fonts) that the layer row `id` drew;
// empty when its condition did not hold.
inline std::vector<RecordingCanvas::Call> drawnByLayer(EditorState& state, const std::string& id, int width = 900,
                                                       int height = 640) {
  using Kind = RecordingCanvas::Call::Kind;
  RecordingCanvas canvas;
  std::size_t from = 0, to = 0;
  RedrawTables tables = standardRedrawTables();
  for (std::vector<LayerRow>* rows : {&tables.overlays, &tables.layers})
    for (LayerRow& row : *rows)
      if (row.id == id && row.layer)
        row.layer = [&from, &to, &canvas, inner = row.layer](DrawContext& c) {
          from = canvas.calls().size();
          inner(c);
          to = canvas.calls().size();
        };
  MemorySettings settings;
  DrawContext c = makeDrawContext(canvas, state, &settings, width, height);
  RedrawModel(c, tables);
  std::vector<RecordingCanvas::Call> shapes;
  for (std::size_t k = from; k < to; ++k) {
    const RecordingCanvas::Call& call = canvas.calls()[k];
    switch (call.kind) {
      case Kind::Pen: case Kind::Brush: case Kind::FontColour: case Kind::PenStyle: case Kind::BrushStyle:
      case Kind::Font:
        break;
      default:
        shapes.push_back(call);
    }
  }
  return shapes;
}

inline bool drewText(const std::vector<RecordingCanvas::Call>& calls, const std::string& text) {
  for (const RecordingCanvas::Call& c : calls)
    if (c.kind == RecordingCanvas::Call::Kind::Text && c.text == text) return true;
  return false;
}

}  // namespace tarvo::test
