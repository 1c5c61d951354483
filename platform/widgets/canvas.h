#pragma once
// The drawing surface every picture of the suite is drawn on: the screen, a
// picture file, the printer, and a recording surface for tests. Drawing code
// is written once against Canvas and does not know which surface it has.
//
// Coordinates are integer pixels from the top-left corner, as the drawing
// routines compute them. A rectangle runs from (x1, y1) up to but not
// including (x2, y2): it is outlined with the pen and filled with the brush.
// An ellipse fills the same box. A line joins both end points. Text is
// placed by its top-left corner.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRawFont>

#include "platform/widgets/canvas_stamps.h"

namespace tarvo {

enum class PenStyle { Solid, Dot, Dash };
// Clear leaves the inside of a shape as it was; BackDiagonal hatches it with
// lines of the brush colour rising from the bottom left to the top right.
enum class BrushStyle { Solid, Clear, BackDiagonal };

// A pixel size wins over a point size; a point size follows the surface's
// resolution, so printed text keeps its size on paper.
struct CanvasFont {
  std::string name;  // empty: the surface's default face
  int pixelSize = 0;
  int pointSize = 0;
  bool bold = false;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The pen keeps its style across colour and width changes.
  virtual void setPen(const QColor& colour, int width) = 0;
  virtual void setPenStyle(PenStyle style) = 0;
  // A colour makes the brush solid again.
  virtual void setBrush(const QColor& colour) = 0;
  virtual void setBrushStyle(BrushStyle style) = 0;
  // The colour of text, apart from the pen (black until set).
  virtual void setFontColour(const QColor& colour) = 0;
  virtual void setFont(const CanvasFont& font) = 0;

  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // Joins the points in order; fewer than two draw nothing.
  virtual void polyline(std::span<const QPoint> points) = 0;
  // Closed outline with the pen, filled with the brush.
  virtual void polygon(std::span<const QPoint> points) = 0;
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  // The box filled with the brush, without an outline.
  virtual void fill(int x1, int y1, int x2, int y2) = 0;
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  // The part of the box's ellipse from the ray towards (startX, startY) to
  // the ray towards (endX, endY), counter-clockwise on the screen; equal
  // rays draw the whole ellipse.
  virtual void arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY) = 0;
  virtual void pixel(int x, int y, const QColor& colour) = 0;
  virtual void image(int x, int y, const QImage& picture) = 0;
  // The picture stretched over the box.
  virtual void image(int x1, int y1, int x2, int y2, const QImage& picture) = 0;

  // Text in UTF-8 in the current font, with no background.
  virtual void text(int x, int y, std::string_view utf8) = 0;
  virtual int textWidth(std::string_view utf8) const = 0;
  virtual int textHeight(std::string_view utf8) const = 0;
};

// Draws through QPainter on any paint device (an image, a widget in its paint
// event, a printer), without antialiasing, so a line or a square covers
// exactly the pixels its coordinates name.
class PainterCanvas : public Canvas {
 public:
  // Paints on the device from construction to destruction.
  explicit PainterCanvas(QPaintDevice& device);
  // Paints through a painter someone else began and ends (a print job kept
  // open across pages).
  explicit PainterCanvas(QPainter& painter);
  ~PainterCanvas() override;

  void setFontPixelSize(int pixels);
  // The painter with the canvas's own pen in place.
  QPainter& painter() {
    showShapePen();
    return *painter_;
  }

  void setPen(const QColor& colour, int width) override;
  void setPenStyle(PenStyle style) override;
  void setBrush(const QColor& colour) override;
  void setBrushStyle(BrushStyle style) override;
  void setFontColour(const QColor& colour) override;
  void setFont(const CanvasFont& font) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polyline(std::span<const QPoint> points) override;
  void polygon(std::span<const QPoint> points) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void fill(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY) override;
  void pixel(int x, int y, const QColor& colour) override;
  void image(int x, int y, const QImage& picture) override;
  void image(int x1, int y1, int x2, int y2, const QImage& picture) override;
  void text(int x, int y, std::string_view utf8) override;
  int textWidth(std::string_view utf8) const override;
  int textHeight(std::string_view utf8) const override;

 private:
  void prepare();
  void applyPen();
  void applyBrush();
  // Text is drawn with a pen of the font colour that stays set until a
  // shape needs the canvas's pen again: numbers written one after another
  // then cost no pen changes.
  // A new pen, too, waits until a shape needs the painter: lines set
  // straight in the picture need none, and building one costs as much as
  // setting a short line's pixels.
  void showShapePen() {
    if (textPenShown_ || penStale_) applyPen();
  }
  // Metrics of the painter's current font, made again only when the font
  // changed: building them costs more than laying out a short number.
  const QFontMetrics& metrics() const;
  // Strings of digits only (node and bar numbers, thousands per picture)
  // skip the text layout: their glyphs and advances are looked up once per
  // font and drawn as one run. Null when the font lacks a digit.
  struct DigitGlyphs {
    QRawFont font;
    std::array<quint32, 10> glyph{};
    std::array<qreal, 10> advance{};
  };
  const DigitGlyphs* digitGlyphs() const;
  // The pixels of digit k placed `fraction` of a pixel right of a whole
  // pixel, for setting straight in a picture; null when it must be drawn.
  const std::vector<QPoint>* digitMask(const DigitGlyphs& digits, int k, qreal fraction) const;
  // Other short texts (the local axes' names, three on every bar) are shaped
  // once per font and kept as glyph runs, on raster surfaces only: a printer
  // is given the text itself, so its output keeps the characters.
  // On a picture in memory the label's pixels, found once by drawing it
  // aside, are set straight in the picture: the painter's set-up for each
  // glyph run costs far more than the few dozen pixels of a label.
  struct ShapedText {
    QList<QGlyphRun> runs;  // positions from the pen point on the baseline
    int width = 0;
    bool masked = false;       // every pixel the runs cover is wholly covered
    std::vector<QPoint> mask;  // those pixels from the pen point
  };
  // The picture's pixels as the painter writes them, when a label may be set
  // there directly; null otherwise.
  QRgb* directPixels() const;
  // Whether the painter's state lets pixels be set straight in the picture:
  // no clip, transform, blending or opacity.
  bool plainPainter() const;
  // Sets the pen's pixels of a line or a short open outline kept from an
  // earlier copy of the same shape; false when the painter must draw it.
  bool stampShape(std::span<const QPoint> points);
  void setPixels(const std::vector<QPoint>& mask, int x, int y, QRgb colour);
  // Sets a number's pixels in the picture; false when it must be drawn.
  bool setDigits(const DigitGlyphs& digits, int x, int y, std::string_view utf8);
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  const ShapedText* shapedText(std::string_view utf8) const;

  std::unique_ptr<QPainter> owned_;
  QPainter* painter_;
  QColor penColour_{Qt::black};
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  QColor brushColour_{Qt::white};
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QColor fontColour_{Qt::black};
  bool textPenShown_ = false;
  bool penStale_ = false;  // the painter's pen is not the canvas's pen yet
  mutable QFont metricsFont_;
  mutable std::optional<QFontMetrics> metrics_;
  mutable QFont digitFont_;
  mutable std::optional<DigitGlyphs> digits_;
  mutable bool digitsLooked_ = false;
  mutable std::map<std::pair<int, qreal>, std::optional<std::vector<QPoint>>> digitMasks_;
  bool rasterDevice_ = false;
  uchar* imageBits_ = nullptr;  // the picture's memory, as the painter writes it
  qsizetype imageStride_ = 0;
  int imageWidth_ = 0, imageHeight_ = 0;
  std::optional<ShapeStamps> stamps_;  // on a picture in memory only
  mutable QFont shapedFont_;
  mutable std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>> shaped_;
};

// The canvas of a picture held in memory.
class ImageCanvas : public PainterCanvas {
 public:
  // The image is not owned and must outlive the canvas.
  explicit ImageCanvas(QImage& image) : PainterCanvas(static_cast<QPaintDevice&>(image)) {}
};

// Keeps a list of the calls, for tests. Text width is a fixed number of
// pixels per character and text height a fixed line, so text placement can
// be checked by hand.
class RecordingCanvas : public Canvas {
 public:
  static constexpr int kCharWidth = 6;
  static constexpr int kTextHeight = 12;

  struct Call {
    enum class Kind {
      Pen,
      Brush,
      FontColour,
      Line,
      Rectangle,
      Text,
      PenStyle,
      BrushStyle,
      Font,
      Polyline,
      Polygon,
      Fill,
      Ellipse,
      Arc,
      Pixel,
      Image
    };
    Kind kind;
    // Pen: x1 = width. PenStyle, BrushStyle: x1 = the style's number.
    // Font: x1 = pixel size, y1 = point size, x2 = bold, text = name.
    // Arc: the box; points = start and end. Image: the box it covers.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor colour;              // Pen, Brush, FontColour, Pixel
    std::string text;           // Text, Font
    std::vector<QPoint> points; // Polyline, Polygon, Arc
  };

  void setPen(const QColor& colour, int width) override;
  void setPenStyle(PenStyle style) override;
  void setBrush(const QColor& colour) override;
  void setBrushStyle(BrushStyle style) override;
  void setFontColour(const QColor& colour) override;
  void setFont(const CanvasFont& font) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polyline(std::span<const QPoint> points) override;
  void polygon(std::span<const QPoint> points) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void fill(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY) override;
  void pixel(int x, int y, const QColor& colour) override;
  void image(int x, int y, const QImage& picture) override;
  void image(int x1, int y1, int x2, int y2, const QImage& picture) override;
  void text(int x, int y, std::string_view utf8) override;
  int textWidth(std::string_view utf8) const override;
  int textHeight(std::string_view utf8) const override;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<Call> callsOf(Call::Kind kind) const;

 private:
  std::vector<Call> calls_;
};

}  // namespace tarvo
