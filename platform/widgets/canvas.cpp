#include "platform/widgets/canvas.h"

#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPolygon>
#include <QString>
#include <QTextLayout>

#include "platform/widgets/covered_pixels.h"

namespace tarvo {

namespace {

QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Long enough for a name or a unit, short enough that the distinct texts of
// one picture stay few.
constexpr std::size_t kShapedTextBytes = 8;
constexpr std::size_t kShapedTexts = 256;

// The pixels the glyph runs cover, from the pen point on the baseline, found
// by drawing them aside with a margin of a line height all round. Nothing
// when a pixel is only partly covered or the margin is too small: such text
// is left to the painter.
std::optional<std::vector<QPoint>> coveredPixels(const QList<QGlyphRun>& runs, int width, int lineHeight,
                                                 int ascent) {
  const QPoint origin(2 * lineHeight, lineHeight + ascent);
  QImage aside(width + 4 * lineHeight, 3 * lineHeight, QImage::Format_ARGB32_Premultiplied);
  aside.fill(Qt::transparent);
  {
    QPainter p(&aside);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(Qt::black);
    for (const QGlyphRun& run : runs) p.drawGlyphRun(origin, run);
  }
  return opaquePixelsAside(aside, origin);
}

Qt::PenStyle qtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Dash: return Qt::DashLine;
  }
  return Qt::SolidLine;
}

bool digitsOnly(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

QPolygon toPolygon(std::span<const QPoint> points) { return QPolygon(QList<QPoint>(points.begin(), points.end())); }

// Angle of the ray from the box's centre towards (x, y), degrees
// counter-clockwise from the right as the screen shows it.
double rayAngle(double cx, double cy, int x, int y) {
  return std::atan2(cy - y, x - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

PainterCanvas::PainterCanvas(QPaintDevice& device)
    : owned_(std::make_unique<QPainter>(&device)), painter_(owned_.get()) {
  prepare();
}

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(&painter) { prepare(); }

PainterCanvas::~PainterCanvas() {
  // A painter someone else owns gets its pen back as the canvas left it.
  showShapePen();
}

void PainterCanvas::prepare() {
  rasterDevice_ = painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
  if (rasterDevice_ && painter_->device() && painter_->device()->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(painter_->device());
    const QImage::Format format = image->format();
    if ((format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied) &&
        image->devicePixelRatio() == 1.0) {
      // The painter has detached the image when it began, so this is the
      // memory it paints, shared with any copy made since just as it is.
      imageBits_ = const_cast<uchar*>(image->constBits());
      imageStride_ = image->bytesPerLine();
      imageWidth_ = image->width();
      imageHeight_ = image->height();
      stamps_.emplace(imageStride_ / static_cast<qsizetype>(sizeof(QRgb)));
    }
  }
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, false);
  QFont font = painter_->font();
  font.setStyleStrategy(QFont::NoAntialias);
  painter_->setFont(font);
  applyPen();
  applyBrush();
}

void PainterCanvas::applyPen() {
  QPen pen(penColour_);
  pen.setWidth(penWidth_);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setStyle(qtPenStyle(penStyle_));
  painter_->setPen(pen);
  textPenShown_ = false;
  penStale_ = false;
}

const QFontMetrics& PainterCanvas::metrics() const {
  // Fonts share their data until changed, so an unchanged font compares
  // equal by a pointer.
  if (!metrics_ || !(painter_->font() == metricsFont_)) {
    metricsFont_ = painter_->font();
    metrics_.emplace(painter_->fontMetrics());
  }
  return *metrics_;
}

void PainterCanvas::applyBrush() {
  switch (brushStyle_) {
    case BrushStyle::Solid: painter_->setBrush(QBrush(brushColour_)); break;
    case BrushStyle::Clear: painter_->setBrush(Qt::NoBrush); break;
    case BrushStyle::BackDiagonal: painter_->setBrush(QBrush(brushColour_, Qt::BDiagPattern)); break;
  }
}

void PainterCanvas::setFontPixelSize(int pixels) {
  QFont font = painter_->font();
  font.setPixelSize(pixels);
  painter_->setFont(font);
}

void PainterCanvas::setPen(const QColor& colour, int width) {
  penColour_ = colour;
  penWidth_ = width;
  penStale_ = true;
}

void PainterCanvas::setPenStyle(PenStyle style) {
  penStyle_ = style;
  penStale_ = true;
}

void PainterCanvas::setBrush(const QColor& colour) {
  brushColour_ = colour;
  brushStyle_ = BrushStyle::Solid;
  applyBrush();
}

void PainterCanvas::setBrushStyle(BrushStyle style) {
  brushStyle_ = style;
  applyBrush();
}

void PainterCanvas::setFontColour(const QColor& colour) {
  if (textPenShown_ && colour != fontColour_) applyPen();
  fontColour_ = colour;
}

void PainterCanvas::setFont(const CanvasFont& font) {
  QFont qfont = painter_->font();
  if (!font.name.empty()) qfont.setFamily(QString::fromStdString(font.name));
  if (font.pixelSize > 0)
    qfont.setPixelSize(font.pixelSize);
  else if (font.pointSize > 0)
    qfont.setPointSize(font.pointSize);
  qfont.setBold(font.bold);
  qfont.setStyleStrategy(QFont::NoAntialias);
  painter_->setFont(qfont);
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
  const std::array<QPoint, 2> ends{QPoint(x1, y1), QPoint(x2, y2)};
  if (stampShape(ends)) return;
  showShapePen();
  painter_->drawLine(x1, y1, x2, y2);
}

void PainterCanvas::polyline(std::span<const QPoint> points) {
  if (points.size() < 2) return;
  if (stampShape(points)) return;
  showShapePen();
  painter_->drawPolyline(toPolygon(points));
}

void PainterCanvas::polygon(std::span<const QPoint> points) {
  if (points.size() < 2) return;
  showShapePen();
  painter_->drawPolygon(toPolygon(points));
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  // The brush fills the interior and a one-pixel pen outlines the last
  // pixel row and column inside (x2, y2), so the pixels covered are exactly
  // x1..x2-1 and y1..y2-1.
  fill(x1, y1, x2, y2);
  showShapePen();
  const QBrush brush = painter_->brush();
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  painter_->setBrush(brush);
}

void PainterCanvas::fill(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1 || brushStyle_ == BrushStyle::Clear) return;
  painter_->fillRect(x1, y1, x2 - x1, y2 - y1, painter_->brush());
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  showShapePen();
  painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void PainterCanvas::arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY) {
  if (x2 <= x1 || y2 <= y1) return;
  const double cx = (x1 + x2 - 1) / 2.0;
  const double cy = (y1 + y2 - 1) / 2.0;
  const double start = rayAngle(cx, cy, startX, startY);
  double span = rayAngle(cx, cy, endX, endY) - start;
  while (span <= 0) span += 360.0;
  showShapePen();
  painter_->drawArc(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), static_cast<int>(std::lround(start * 16)),
                    static_cast<int>(std::lround(span * 16)));
}

void PainterCanvas::pixel(int x, int y, const QColor& colour) {
  const QPen pen = painter_->pen();
  painter_->setPen(QPen(colour, 1));
  painter_->drawPoint(x, y);
  painter_->setPen(pen);
}

void PainterCanvas::image(int x, int y, const QImage& picture) { painter_->drawImage(QPoint(x, y), picture); }

void PainterCanvas::image(int x1, int y1, int x2, int y2, const QImage& picture) {
  if (x2 <= x1 || y2 <= y1) return;
  painter_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), picture);
}

const PainterCanvas::DigitGlyphs* PainterCanvas::digitGlyphs() const {
  const QFont& font = painter_->font();
  if (digitsLooked_ && font == digitFont_) return digits_ ? &*digits_ : nullptr;
  digitFont_ = font;
  digitsLooked_ = true;
  digits_.reset();
  digitMasks_.clear();
  QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return nullptr;
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("0123456789"));
  if (glyphs.size() != 10 || glyphs.contains(0u)) return nullptr;
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  if (advances.size() != 10) return nullptr;
  DigitGlyphs d;
  d.font = raw;
  for (int k = 0; k < 10; ++k) {
    const auto i = static_cast<std::size_t>(k);
    d.glyph[i] = glyphs[k];
    d.advance[i] = advances[k].x();
  }
  digits_ = std::move(d);
  return &*digits_;
}

const PainterCanvas::ShapedText* PainterCanvas::shapedText(std::string_view utf8) const {
  if (!rasterDevice_ || utf8.empty() || utf8.size() > kShapedTextBytes) return nullptr;
  const QFont& font = painter_->font();
  if (!(font == shapedFont_)) {
    shapedFont_ = font;
    shaped_.clear();
  }
  if (auto found = shaped_.find(utf8); found != shaped_.end()) return &found->second;
  if (shaped_.size() >= kShapedTexts) shaped_.clear();
  QTextLayout layout(toQString(utf8), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  shaped.runs = layout.glyphRuns();
  const QPointF baseline(line.x(), line.y() + line.ascent());
  for (QGlyphRun& run : shaped.runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& at : positions) at -= baseline;
    run.setPositions(positions);
  }
  shaped.width = metrics().horizontalAdvance(toQString(utf8));
  if (imageBits_)
    if (auto mask = coveredPixels(shaped.runs, shaped.width, metrics().height(), metrics().ascent())) {
      shaped.masked = true;
      shaped.mask = std::move(*mask);
    }
  return &shaped_.emplace(std::string(utf8), std::move(shaped)).first->second;
}

bool PainterCanvas::plainPainter() const {
  return !painter_->hasClipping() && !painter_->viewTransformEnabled() && painter_->worldTransform().isIdentity() &&
         painter_->compositionMode() == QPainter::CompositionMode_SourceOver && painter_->opacity() == 1.0;
}

QRgb* PainterCanvas::directPixels() const {
  if (!imageBits_ || fontColour_.alpha() != 255 || !plainPainter()) return nullptr;
  return reinterpret_cast<QRgb*>(imageBits_);
}

bool PainterCanvas::stampShape(std::span<const QPoint> points) {
  if (!stamps_ || penColour_.alpha() != 255 || painter_->testRenderHint(QPainter::Antialiasing) || !plainPainter())
    return false;
  const ShapeStamps::Stamp* stamp = stamps_->find(points, penWidth_, qtPenStyle(penStyle_));
  if (!stamp) return false;
  // Along the picture's edges the painter cuts the shape, which a stamp
  // would not reproduce.
  const QPoint at = points[0];
  if (at.x() + stamp->left < 0 || at.y() + stamp->top < 0 || at.x() + stamp->right >= imageWidth_ ||
      at.y() + stamp->bottom >= imageHeight_)
    return false;
  QRgb* origin = reinterpret_cast<QRgb*>(imageBits_ + at.y() * imageStride_) + at.x();
  const QRgb colour = 0xff000000u | penColour_.rgb();
  for (const qsizetype offset : stamp->offsets) origin[offset] = colour;
  return true;
}

void PainterCanvas::setPixels(const std::vector<QPoint>& mask, int x, int y, QRgb colour) {
  for (const QPoint& at : mask) {
    const int px = x + at.x(), py = y + at.y();
    if (px < 0 || py < 0 || px >= imageWidth_ || py >= imageHeight_) continue;
    reinterpret_cast<QRgb*>(imageBits_ + py * imageStride_)[px] = colour;
  }
}

const std::vector<QPoint>* PainterCanvas::digitMask(const DigitGlyphs& digits, int k, qreal fraction) const {
  auto [at, added] = digitMasks_.try_emplace({k, fraction});
  if (added) {
    QGlyphRun run;
    run.setRawFont(digits.font);
    run.setGlyphIndexes({digits.glyph[static_cast<std::size_t>(k)]});
    run.setPositions({QPointF(fraction, 0)});
    const int width = static_cast<int>(std::ceil(digits.advance[static_cast<std::size_t>(k)])) + 1;
    at->second = coveredPixels({run}, width, metrics().height(), metrics().ascent());
  }
  return at->second ? &*at->second : nullptr;
}

bool PainterCanvas::setDigits(const DigitGlyphs& digits, int x, int y, std::string_view utf8) {
  // Every digit's pixels are found before any is set, so a number is either
  // set whole or left whole to the painter.
  constexpr std::size_t kLongest = 24;
  if (utf8.size() > kLongest || !directPixels()) return false;
  std::array<std::pair<int, const std::vector<QPoint>*>, kLongest> placed;
  qreal at = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const int k = utf8[i] - '0';
    const qreal whole = std::floor(at);
    placed[i] = {static_cast<int>(whole), digitMask(digits, k, at - whole)};
    if (!placed[i].second) return false;
    at += digits.advance[static_cast<std::size_t>(k)];
  }
  const int baseline = y + metrics().ascent();
  const QRgb colour = 0xff000000u | fontColour_.rgb();
  for (std::size_t i = 0; i < utf8.size(); ++i) setPixels(*placed[i].second, x + placed[i].first, baseline, colour);
  return true;
}

void PainterCanvas::text(int x, int y, std::string_view utf8) {
  const DigitGlyphs* digits = digitsOnly(utf8) ? digitGlyphs() : nullptr;
  if (digits && setDigits(*digits, x, y, utf8)) return;
  const ShapedText* shaped = digits ? nullptr : shapedText(utf8);
  if (shaped && shaped->masked && directPixels()) {
    setPixels(shaped->mask, x, y + metrics().ascent(), 0xff000000u | fontColour_.rgb());
    return;
  }
  if (!textPenShown_) {
    painter_->setPen(fontColour_);
    textPenShown_ = true;
  }
  const QPointF baseline(x, y + metrics().ascent());
  if (digits) {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(utf8.size()));
    positions.reserve(static_cast<qsizetype>(utf8.size()));
    qreal at = 0;
    for (char ch : utf8) {
      const auto k = static_cast<std::size_t>(ch - '0');
      glyphs.append(digits->glyph[k]);
      positions.append(QPointF(at, 0));
      at += digits->advance[k];
    }
    QGlyphRun run;
    run.setRawFont(digits->font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_->drawGlyphRun(baseline, run);
    return;
  }
  if (shaped) {
    for (const QGlyphRun& run : shaped->runs) painter_->drawGlyphRun(baseline, run);
    return;
  }
  painter_->drawText(x, y + metrics().ascent(), toQString(utf8));
}

int PainterCanvas::textWidth(std::string_view utf8) const {
  if (digitsOnly(utf8))
    if (const DigitGlyphs* d = digitGlyphs()) {
      qreal width = 0;
      for (char ch : utf8) width += d->advance[static_cast<std::size_t>(ch - '0')];
      return qRound(width);
    }
  if (const ShapedText* shaped = shapedText(utf8)) return shaped->width;
  return metrics().horizontalAdvance(toQString(utf8));
}

int PainterCanvas::textHeight(std::string_view) const { return metrics().height(); }

void RecordingCanvas::setPen(const QColor& colour, int width) {
  calls_.push_back({Call::Kind::Pen, width, 0, 0, 0, colour, {}, {}});
}

void RecordingCanvas::setPenStyle(PenStyle style) {
  calls_.push_back({Call::Kind::PenStyle, static_cast<int>(style), 0, 0, 0, {}, {}, {}});
}

void RecordingCanvas::setBrush(const QColor& colour) {
  calls_.push_back({Call::Kind::Brush, 0, 0, 0, 0, colour, {}, {}});
}

void RecordingCanvas::setBrushStyle(BrushStyle style) {
  calls_.push_back({Call::Kind::BrushStyle, static_cast<int>(style), 0, 0, 0, {}, {}, {}});
}

void RecordingCanvas::setFontColour(const QColor& colour) {
  calls_.push_back({Call::Kind::FontColour, 0, 0, 0, 0, colour, {}, {}});
}

void RecordingCanvas::setFont(const CanvasFont& font) {
  calls_.push_back({Call::Kind::Font, font.pixelSize, font.pointSize, font.bold ? 1 : 0, 0, {}, font.name, {}});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
  calls_.push_back({Call::Kind::Line, x1, y1, x2, y2, {}, {}, {}});
}

void RecordingCanvas::polyline(std::span<const QPoint> points) {
  calls_.push_back({Call::Kind::Polyline, 0, 0, 0, 0, {}, {}, {points.begin(), points.end()}});
}

void RecordingCanvas::polygon(std::span<const QPoint> points) {
  calls_.push_back({Call::Kind::Polygon, 0, 0, 0, 0, {}, {}, {points.begin(), points.end()}});
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
  calls_.push_back({Call::Kind::Rectangle, x1, y1, x2, y2, {}, {}, {}});
}

void RecordingCanvas::fill(int x1, int y1, int x2, int y2) {
  calls_.push_back({Call::Kind::Fill, x1, y1, x2, y2, {}, {}, {}});
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
  calls_.push_back({Call::Kind::Ellipse, x1, y1, x2, y2, {}, {}, {}});
}

void RecordingCanvas::arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY) {
  calls_.push_back({Call::Kind::Arc, x1, y1, x2, y2, {}, {}, {QPoint(startX, startY), QPoint(endX, endY)}});
}

void RecordingCanvas::pixel(int x, int y, const QColor& colour) {
  calls_.push_back({Call::Kind::Pixel, x, y, 0, 0, colour, {}, {}});
}

void RecordingCanvas::image(int x, int y, const QImage& picture) {
  calls_.push_back({Call::Kind::Image, x, y, x + picture.width(), y + picture.height(), {}, {}, {}});
}

void RecordingCanvas::image(int x1, int y1, int x2, int y2, const QImage&) {
  calls_.push_back({Call::Kind::Image, x1, y1, x2, y2, {}, {}, {}});
}

void RecordingCanvas::text(int x, int y, std::string_view utf8) {
  calls_.push_back({Call::Kind::Text, x, y, 0, 0, {}, std::string(utf8), {}});
}

int RecordingCanvas::textWidth(std::string_view utf8) const {
  return kCharWidth * static_cast<int>(toQString(utf8).size());
}

int RecordingCanvas::textHeight(std::string_view) const { return kTextHeight; }

std::vector<RecordingCanvas::Call> RecordingCanvas::callsOf(Call::Kind kind) const {
  std::vector<Call> out;
  for (const Call& call : calls_)
    if (call.kind == kind) out.push_back(call);
  return out;
}

}  // namespace tarvo
