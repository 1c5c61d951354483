#include "platform/widgets/canvas.h"

#include <QFontMetrics>
#include <QString>

namespace tarvo {

namespace {

QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

ImageCanvas::ImageCanvas(QImage& image) : painter_(&image) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  QFont font = painter_.font();
  font.setStyleStrategy(QFont::NoAntialias);
  painter_.setFont(font);
  setPen(Qt::black, 1);
  setBrush(Qt::white);
}

void ImageCanvas::setFontPixelSize(int pixels) {
  QFont font = painter_.font();
  font.setPixelSize(pixels);
  painter_.setFont(font);
}

void ImageCanvas::setPen(const QColor& colour, int width) {
  QPen pen(colour);
  pen.setWidth(width);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
}

void ImageCanvas::setBrush(const QColor& colour) { painter_.setBrush(QBrush(colour)); }

void ImageCanvas::setFontColour(const QColor& colour) { fontColour_ = colour; }

void ImageCanvas::line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  // The brush fills the interior and a one-pixel pen outlines the last
  // pixel row and column inside (x2, y2), so the pixels covered are exactly
  // x1..x2-1 and y1..y2-1.
  painter_.fillRect(x1, y1, x2 - x1, y2 - y1, painter_.brush());
  painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void ImageCanvas::text(int x, int y, std::string_view utf8) {
  const QFontMetrics metrics(painter_.font());
  const QPen pen = painter_.pen();
  painter_.setPen(fontColour_);
  painter_.drawText(x, y + metrics.ascent(), toQString(utf8));
  painter_.setPen(pen);
}

int ImageCanvas::textWidth(std::string_view utf8) const {
  return QFontMetrics(painter_.font()).horizontalAdvance(toQString(utf8));
}

void RecordingCanvas::setPen(const QColor& colour, int width) {
  calls_.push_back({Call::Kind::Pen, width, 0, 0, 0, colour, {}});
}

void RecordingCanvas::setBrush(const QColor& colour) { calls_.push_back({Call::Kind::Brush, 0, 0, 0, 0, colour, {}}); }

void RecordingCanvas::setFontColour(const QColor& colour) {
  calls_.push_back({Call::Kind::FontColour, 0, 0, 0, 0, colour, {}});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
  calls_.push_back({Call::Kind::Line, x1, y1, x2, y2, {}, {}});
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
  calls_.push_back({Call::Kind::Rectangle, x1, y1, x2, y2, {}, {}});
}

void RecordingCanvas::text(int x, int y, std::string_view utf8) {
  calls_.push_back({Call::Kind::Text, x, y, 0, 0, {}, std::string(utf8)});
}

int RecordingCanvas::textWidth(std::string_view utf8) const {
  return kCharWidth * static_cast<int>(toQString(utf8).size());
}

std::vector<RecordingCanvas::Call> RecordingCanvas::callsOf(Call::Kind kind) const {
  std::vector<Call> out;
  for (const Call& call : calls_)
    if (call.kind == kind) out.push_back(call);
  return out;
}

}  // namespace tarvo
