#pragma once
// What every layer of the model picture draws with: the canvas, the editor's
// state, the colour slots and the area. A layer reads the state and never a
// widget, so the same layer draws on the screen, into a picture and on paper.

#include <QColor>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/settings.h"
#include "platform/widgets/canvas.h"
#include "vavez/state/editor_state.h"
#include "vavez/window/drawing/drawing_palette.h"

namespace tarvo {

struct DrawContext {
  Canvas& canvas;
  EditorState& state;
  const Settings* settings = nullptr;  // none: every value takes its default
  int width = 0, height = 0;           // the drawing area
  QColor background;                   // BackgroundColour
  QColor crossHair;                    // CrossHairColour
  DrawingPalette colours;              // DrawColours 1..8
  QColor penColour;                    // the pen's colour as last set
  int penWidth = 1;                    // the pen's width as last set
  // Turns a label term (+ suffix) into the output's language; empty: the
  // Polish term as it is.
  std::function<std::string(std::string_view term, std::string_view suffix)> translateLabel;

  bool offScreen() const { return state.output.target != OutputTarget::Screen; }
  bool onPaper() const { return state.output.target >= OutputTarget::Printer; }
  const QColor& slot(int k) const { return colours[static_cast<std::size_t>(k)]; }
};

// The colour tables of "KolorTla", "KolorNici" and "KolorCad"; an index
// outside a table gives nothing.
QColor backgroundColourOf(int index);  // white outside 0..7
QColor crossHairColourOf(int index);   // black outside 0..7
std::optional<QColor> cadColourOf(int number);  // 1..16

// A context for the state's output: colours from the background index and,
// on paper, the printer's colour setting.
DrawContext makeDrawContext(Canvas& canvas, EditorState& state, const Settings* settings, int width, int height);

struct FontStyle {
  bool bold = false;
};

// Sets pen, font and brush for the next drawing element. On paper the font
// size is the drawing font size (8 when 0), pen widths are multiplied by
// DRUKARKA "GrLini" and, unless "Kolorowa" is set, pen and text are black;
// both values are read at every call on paper.
void SetDrawStyle(DrawContext& c, int penWidth, const QColor& penColour, PenStyle penStyle, int fontSize,
                  const QColor& fontColour, FontStyle fontStyle, const QColor& brushColour, BrushStyle brushStyle);

// The pen of slot k with width w, solid, font slot 2 and a solid brush of the
// background, as most layers set it.
void setSlotPen(DrawContext& c, int slot, int width);

// The size of a symbol of s screen pixels on the output: on paper
// rnd(s × OutputPixelsPerMm / divisor).
int symbolSize(const DrawContext& c, int pixels, int divisor);
// The labels of the local axes x', y', z' of bars and nodal systems.
inline constexpr std::array<const char*, 3> kAxisNames{"x`", "y`", "z`"};

// The model tables the view routines take.
ViewTables tablesOf(const ModelStore& store);
ViewTables tablesOf(const EditorState& s);
// The length of a bar in the model, m.
double barLength(const EditorState& s, const TBarRec& bar);
// Reference lengths on the output: Lf of forces, Ll of line loads.
int forceSymbolLength(const DrawContext& c);
int lineLoadSymbolLength(const DrawContext& c);

}  // namespace tarvo
