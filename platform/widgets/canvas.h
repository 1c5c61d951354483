#pragma once
// The drawing surface every picture of the suite is drawn on: the screen, a
// picture file, the printer, and a recording surface for tests. Drawing code
// is written once against Canvas and does not know which surface it has.
//
// Coordinates are integer pixels from the top-left corner, as the drawing
// routines compute them. A rectangle runs from (x1, y1) up to but not
// including (x2, y2): it is outlined with the pen and filled with the brush.
// A line joins both end points. Text is placed by its top-left corner.

#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace tarvo {

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void setPen(const QColor& colour, int width) = 0;
  virtual void setBrush(const QColor& colour) = 0;
  // The colour of text, apart from the pen (black until set).
  virtual void setFontColour(const QColor& colour) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  // Text in UTF-8 in the current font, with no background.
  virtual void text(int x, int y, std::string_view utf8) = 0;
  virtual int textWidth(std::string_view utf8) const = 0;
};

// Draws into a QImage through QPainter, without antialiasing, so a line or a
// square covers exactly the pixels its coordinates name.
class ImageCanvas : public Canvas {
 public:
  // The image is not owned and must outlive the canvas; the canvas paints on
  // it from construction to destruction.
  explicit ImageCanvas(QImage& image);
  // The font of the text; a pixel size keeps text the same on every screen.
  void setFontPixelSize(int pixels);

  void setPen(const QColor& colour, int width) override;
  void setBrush(const QColor& colour) override;
  void setFontColour(const QColor& colour) override;
  void line(int x1, int y1, int x2, int y2) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void text(int x, int y, std::string_view utf8) override;
  int textWidth(std::string_view utf8) const override;

 private:
  QPainter painter_;
  QColor fontColour_{Qt::black};
};

// Keeps a list of the calls, for tests. Text width is a fixed number of
// pixels per character, so text placement can be checked by hand.
class RecordingCanvas : public Canvas {
 public:
  static constexpr int kCharWidth = 6;

  struct Call {
    enum class Kind { Pen, Brush, FontColour, Line, Rectangle, Text };
    Kind kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Pen: x1 = width
    QColor colour;                       // Pen, Brush, FontColour
    std::string text;                    // Text
  };

  void setPen(const QColor& colour, int width) override;
  void setBrush(const QColor& colour) override;
  void setFontColour(const QColor& colour) override;
  void line(int x1, int y1, int x2, int y2) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void text(int x, int y, std::string_view utf8) override;
  int textWidth(std::string_view utf8) const override;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<Call> callsOf(Call::Kind kind) const;

 private:
  std::vector<Call> calls_;
};

}  // namespace tarvo
