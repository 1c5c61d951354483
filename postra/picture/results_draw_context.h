#pragma once
// What every layer of the results picture draws with: the canvas, the
// program's state, the output (screen, picture in memory, printer page) with
// its origin and paper measures, the palette for that output and the label
// translation. A layer reads the context and the state and never a widget,
// so one layer draws on the screen, into a picture file and on paper.

#include <QColor>
#include <cstdint>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture/view_state.h"
#include "platform/core/settings.h"
#include "platform/widgets/canvas.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

struct LegendPanelContent;

// Where the picture goes: the screen, a picture in memory (for a file or
// the clipboard), or the printer page. "Off screen" is any target past the
// screen, "on paper" the printer.
enum class OutputTarget : std::uint8_t { Screen = 0, Bitmap = 1, Printer = 2 };

// The output a picture is drawn for.
struct PictureOutput {
  OutputTarget target = OutputTarget::Screen;
  ScreenPoint PictureOrigin;   // left and top of the picture on the canvas
  double PixelsPerMm = 5.0;    // paper pixels per millimetre; 5 for a picture in memory
  int PaperFontSize = 8;       // every text on paper
  int PrintScale = 197;        // 1:n of a printed projection
  int ThickPenWidth = 3;       // thick lines: 3 on the screen, "GrMapa" on paper
  std::string figureCaption;   // the caption under a picture put out
  std::string date;            // the short date of the title block
  bool RasterOutput = false;   // black and white with hatch patterns ("Rastry", a PCX file)
};

// The colours of the picture for one output, as the layers name them.
struct PicturePalette {
  QColor background, crossHair, iconFill, iconFrame, model, text, undeformed, highlight, silver, fuchsia, purple,
      green, lime;
};

// The palette for a background and colour (true) or black-and-white output.
PicturePalette picturePaletteOf(ColourRef background, ColourRef crossHair, bool colourOutput);

struct ResultsDrawContext {
  Canvas& canvas;
  const ResultsState& state;
  PictureOutput output;
  int width = 0, height = 0;           // the picture in device pixels
  const Settings* settings = nullptr;  // none: printer settings take their defaults
  PicturePalette colours;
  int penWidth = 1;  // the pen as last set
  QColor penColour;
  // The term and suffix in the job's description language; unset: as given.
  std::function<std::string(std::string_view term, std::string_view suffix)> translateLabel;
  // Filled by a colour map on the screen for the window's legend panel.
  LegendPanelContent* legend = nullptr;
  // Parts of the screen picture that the window's panels cover, in the
  // picture's pixels; value labels keep out from under them.
  std::vector<ScreenRect> covered;
  // The sums of the reactions the reaction layer drew in this picture, in
  // global axes: the variant or the maxima in 0-5, the minima in 6-11; the
  // diagram title writes them.
  std::array<double, 12> ReactionSums{};
  // The strokes of the diagrams drawn in this picture so far (ordinates
  // and the lines joining their tips), in the picture's pixels: the bars'
  // numbers drawn after them keep clear of them.
  std::vector<ScreenLine> DiagramStrokes;

  bool offScreen() const { return output.target != OutputTarget::Screen; }
  bool onPaper() const { return output.target == OutputTarget::Printer; }
  int left() const { return output.PictureOrigin.x; }
  int top() const { return output.PictureOrigin.y; }
  ModelKind kind() const { return state.JobHeader.kind(); }
  std::string label(std::string_view term, std::string_view suffix = {}) const;
  // Sets the pen and remembers it, for layers that change only the pen.
  void setPen(const QColor& colour, int width);
};

// A context for the output: on the screen the state's background and
// palette; off the screen always white, in colour for a picture in memory
// and as "Kolorowa" says on the printer.
ResultsDrawContext makeResultsDrawContext(Canvas& canvas, const ResultsState& state, const PictureOutput& output,
                                          const Settings* settings, int width, int height);

struct TextStyle {
  bool bold = false;
};

// Pen, font and brush for the next element. On the printer the font size is
// PaperFontSize, a pen of width 1 takes DRUKARKA "GrLini" (default 1) and,
// unless "Kolorowa" is set, pens and texts are black; brushes keep their
// colour.
void SetDrawStyle(ResultsDrawContext& c, int penWidth, const QColor& penColour, PenStyle penStyle, int fontSize,
                  const QColor& fontColour, TextStyle textStyle, const QColor& brushColour, BrushStyle brushStyle);

// Points of the picture. Nodes are 0-based calculation nodes; a point out
// of the tables is none.
std::optional<ScreenPoint> nodePoint(const ResultsState& state, std::size_t node);
bool nodeShown(const ResultsState& state, std::size_t node);
// The deflected point while the deflected shape is shown (first set: the
// variant or the envelope's maxima), else the undeformed one.
std::optional<ScreenPoint> shownNodePoint(const ResultsState& state, std::size_t node, bool displaced);
// Whether the picture shows the nodes displaced: a variant's deflected view.
bool displacedView(const ResultsState& state);
// The end points of calculation bar k (0-based), undeformed or displaced.
std::optional<ScreenLine> barEnds(const ResultsState& state, std::size_t bar, bool displaced = false);
// The model node number of a calculation node (0-based), 0 when none.
std::int32_t modelNodeNumber(const ResultsState& state, std::size_t node);
// The screen direction of a model direction under the header's view.
struct ScreenDirection {
  double x = 0, y = 0;
};
ScreenDirection screenDirectionOf(const ResultsState& state, const Vec3& direction);

// A line of a diagram, drawn and kept in the context's DiagramStrokes.
void drawDiagramStroke(ResultsDrawContext& c, ScreenPoint from, ScreenPoint to);

// The tick of an item of a result-mode menu or of "Różne"; false for an id
// that is not a row of the menu.
bool ticked(const ResultsState& state, ResultMenu menu, ModeItem item);

// The size of a symbol of `pixels` screen pixels: on paper
// round(pixels × PixelsPerMm / divisor).
int paperSize(const ResultsDrawContext& c, double pixels, double divisor);
// The height of the text "1" in the current font.
int lineHeight(const ResultsDrawContext& c);

}  // namespace tarvo
