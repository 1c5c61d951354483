#include "vavez/window/job/picture_output.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>

#include "common/picture/view_math.h"
#include "common/picture/view_section_outline.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/bmp_writer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/pcx_writer.h"
#include "vavez/window/drawing/redraw_model.h"
#include "vavez/window/drawing/section_outlines.h"

namespace tarvo {

namespace {

constexpr int kOutlineSquare = 125;   // pixels of the section outline in a picture
constexpr double kPrintedOutlineMm = 27;
constexpr int kFreeAroundMm = 10;     // on every side of a printed model
constexpr int kGapBetweenFiguresMm = 5;

// Puts the screen's output state and view back however the output ends.
// The scale of the last printed figure stays for the page dialog, and a
// missing translation for the output's warning.
class ScreenRestore {
 public:
  explicit ScreenRestore(EditorState& s) : s_(s), output_(s.output), view_(s.view) {}
  ~ScreenRestore() {
    const std::int32_t scale = s_.output.DrawingScale;
    const bool missing = s_.output.MissingTranslation;
    s_.output = output_;
    s_.output.DrawingScale = scale;
    // A label missing in the drawing is still missing for the output it
    // was part of.
    s_.output.MissingTranslation = missing;
    s_.view = view_;
  }
  ScreenRestore(const ScreenRestore&) = delete;
  ScreenRestore& operator=(const ScreenRestore&) = delete;

 private:
  EditorState& s_;
  OutputState output_;
  ViewState view_;
};

// The view's area becomes the box at `corner` of the canvas, with the
// model's centre in its middle: the screen points then lie where the layers
// draw them, the box's corner (PaperOffset) included.
void centreOn(PictureOutput& out, ScreenPoint corner, int width, int height) {
  EditorState& s = out.state;
  s.view.area = {corner.x, corner.y, width, height};
  (void)CentreView(s.view, tablesOf(s.store), viewMatrixOf(s.store.header), s.data.CadUnderlay,
                   UnderlayOptions{s.display.PokazCAD, s.display.CalyCAD}, out.ui, corner.x + width / 2,
                   corner.y + height / 2, s.view.ViewCentre.u, s.view.ViewCentre.v);
}

// The outline of the section shown, fitted into a square of `size` pixels,
// drawn by the sketch's own outline routine with the state's contours and
// points lent for it. Nothing when no section is shown or its file cannot be
// read: an output never stops for a message.
class ShownSectionOutline {
 public:
  ShownSectionOutline(EditorState& s, int size) : s_(s) {
    if (s.data.ShownSection <= 0) return;
    const auto file = readSectionFile(MakeSectionFileName(s.store.job.base(), s.data.ShownSection));
    if (!file) return;
    contours_ = sectionContoursOf(*file, 0);
    points_ = FitSectionOutline(contours_, size);
  }
  bool empty() const { return points_.empty(); }
  void draw(DrawContext& c, int size, int left, int top) {
    std::swap(s_.data.SectionContours, contours_);
    std::swap(s_.data.OutlinePoints, points_);
    DrawSectionOutline(c, size, size, left, top);
    std::swap(s_.data.SectionContours, contours_);
    std::swap(s_.data.OutlinePoints, points_);
  }

 private:
  EditorState& s_;
  SectionContours contours_;
  std::vector<ScreenPoint> points_;
};

DrawContext contextFor(PictureOutput& out, Canvas& canvas, int width, int height, bool colour) {
  DrawContext c = makeDrawContext(canvas, out.state, out.settings, width, height);
  c.colours = SetDrawingColours(c.background, colour);
  return c;
}

// Below 20 mm the model has no room inside its free border.
constexpr int kSmallestFigureMm = 2 * kFreeAroundMm;

Status writeBitmap(PictureOutput& out) {
  EditorState& s = out.state;
  const PictureSettings& p = s.picture;
  if (p.Width <= 0 || p.Height <= 0) return Status::invalid("Rozdzielczość nie może być zerem");
  const std::filesystem::path path =
      std::filesystem::path(p.Folder) / (p.FileName + (p.Pcx ? ".PCX" : ".BMP"));
  ScreenRestore restore(s);

  // A direction without extent leaves the other one to set the scale.
  const double fill = s.store.header.fillFactor;
  const double du = s.view.projection.du, dv = s.view.projection.dv;
  const double sx = du > 0 ? (p.Width - 1) * fill / du : 1e20;
  const double sy = dv > 0 ? p.Height * fill / dv : 1e20;
  if (std::min(sx, sy) < 1e20) s.view.FitScale = std::min(sx, sy);
  s.output.OutputPixelsPerMm = 4.0;
  s.output.target = OutputTarget::Bitmap;
  s.output.PaperOffset = {};
  s.output.pictureToFile = true;
  s.output.pictureCaption = p.Caption;
  const bool colour = p.Clipboard ? p.ColourClipboard : !p.Pcx;

  QImage image(p.Width, p.Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    DrawContext c = contextFor(out, canvas, p.Width, p.Height, colour);
    centreOn(out, {}, p.Width, p.Height);
    (void)RedrawModel(c);
    ShownSectionOutline outline(s, kOutlineSquare);
    if (!outline.empty()) outline.draw(c, kOutlineSquare, p.Width - kOutlineSquare - 1, 0);
  }
  if (p.Clipboard) {
    if (out.clipboard)
      out.clipboard(image);
    else
      QGuiApplication::clipboard()->setImage(image);
    return Status::ok();
  }
  return p.Pcx ? writePcx(path, image) : writeBmp(path, image);
}

Status printFigure(PictureOutput& out) {
  EditorState& s = out.state;
  PrinterPageState& page = s.printer;
  const TJobHeaderRec& h = s.store.header;
  const FigureSize figure = figureSizeOf(h, page);
  if (figure.width <= kSmallestFigureMm || figure.height <= kSmallestFigureMm)
    return Status::invalid("Za mały rysunek");
  if (!out.printer.active()) return Status::ioError("Dokument drukarki nie jest otwarty");
  const SharedSettings printerSettings = out.settings ? readSharedSettings(*out.settings) : SharedSettings{};
  ScreenRestore restore(s);

  // Margins inside the printer's own are raised to them.
  const int top = std::max<int>(h.topMargin, page.PrinterMarginTop);
  const int left = std::max<int>(h.leftMargin, page.PrinterMarginLeft);
  const QSize paper = out.printer.pageSize();
  const int position = std::max(page.FiguresOnPage, 1);
  double p = 0;
  ScreenPoint offset;
  if (page.VerticalFigure) {
    p = static_cast<double>(paper.height()) / page.PrintableWidth;
    offset = {roundToScreen((top - page.PrinterMarginTop) * p), roundToScreen((left - page.PrinterMarginLeft) * p)};
  } else {
    p = static_cast<double>(paper.width()) / page.PrintableWidth;
    offset = {roundToScreen((left - page.PrinterMarginLeft) * p),
              roundToScreen((top - page.PrinterMarginTop + (position - 1) * (figure.height + kGapBetweenFiguresMm)) * p)};
  }
  s.output.OutputPixelsPerMm = p;

  // The scale 1:N keeps the model 10 mm inside the figure on every side.
  const double du = s.view.projection.du, dv = s.view.projection.dv;
  const long long nx = static_cast<long long>(du * 1000 / (figure.width - kSmallestFigureMm)) + 1;
  const long long ny = static_cast<long long>(dv * 1000 / (figure.height - kSmallestFigureMm)) + 1;
  const long long n = std::max(nx, ny);
  s.view.FitScale = 1000 * p / static_cast<double>(n);
  s.output.DrawingScale = static_cast<std::int32_t>(std::min<long long>(n, INT32_MAX));
  s.output.SymbolPenWidth = printerSettings.stressLineWidth;
  s.output.target = OutputTarget::Printer;
  s.output.pictureToFile = false;
  s.output.pictureCaption = s.picture.Caption;
  const int w = roundToScreen(figure.width * p), hgt = roundToScreen(figure.height * p);
  const int outlineSize = roundToScreen(kPrintedOutlineMm * p);

  Canvas& paperCanvas = out.printer.canvas();
  if (printerSettings.newerDrawingMode) {
    s.output.DrawingFontSize = 8;
    s.output.PaperOffset = offset;
    DrawContext c = contextFor(out, paperCanvas, w, hgt, page.ColourPrinter);
    centreOn(out, offset, w, hgt);
    (void)RedrawModel(c);
    ShownSectionOutline outline(s, outlineSize);
    if (!outline.empty()) outline.draw(c, outlineSize, offset.x + w - outlineSize - 1, offset.y);
  } else {
    // Through a bitmap for printers that draw lines and text of their own
    // badly; the figure lands at the same place.
    s.output.DrawingFontSize = static_cast<int>(1.7 * p);
    s.output.PaperOffset = {};
    QImage figureImage(w, hgt, QImage::Format_RGB32);
    figureImage.fill(Qt::white);
    {
      ImageCanvas canvas(figureImage);
      DrawContext c = contextFor(out, canvas, w, hgt, page.ColourPrinter);
      centreOn(out, {}, w, hgt);
      (void)RedrawModel(c);
    }
    paperCanvas.image(offset.x, offset.y, figureImage);
    ShownSectionOutline outline(s, outlineSize);
    if (!outline.empty()) {
      QImage outlineImage(outlineSize, outlineSize, QImage::Format_RGB32);
      outlineImage.fill(Qt::white);
      ImageCanvas canvas(outlineImage);
      DrawContext c = contextFor(out, canvas, outlineSize, outlineSize, page.ColourPrinter);
      outline.draw(c, outlineSize, 0, 0);
      paperCanvas.image(offset.x + w - outlineSize - 1, offset.y, outlineImage);
    }
  }
  return Status::ok();
}

// The output's labels missing in the description language are reported
// once, after the screen is back.
Status warnedOutput(PictureOutput& out, Status (*output)(PictureOutput&)) {
  out.state.output.MissingTranslation = false;
  const Status status = output(out);
  if (out.state.output.MissingTranslation) showWarning(out.ui, "Brak opisu niektórych haseł", "w obcym języku");
  out.state.output.MissingTranslation = false;
  return status;
}

}  // namespace

Status WriteBitmapPicture(PictureOutput& out) { return warnedOutput(out, writeBitmap); }
Status PrintPicture(PictureOutput& out) { return warnedOutput(out, printFigure); }

void DrawNumberedFigure(PictureOutput& out, Canvas& page, ScreenPoint offset, int widthPx, int heightPx) {
  EditorState& s = out.state;
  ScreenRestore restore(s);
  const SharedSettings printerSettings = out.settings ? readSharedSettings(*out.settings) : SharedSettings{};
  // A direction without extent leaves the other one to set the scale.
  const double fill = s.store.header.fillFactor > 0 ? s.store.header.fillFactor : 0.85;
  const double du = s.view.projection.du, dv = s.view.projection.dv;
  const double byWidth = du > 0 ? fill * widthPx / du : 1e20;
  const double byHeight = dv > 0 ? fill * heightPx / dv : 1e20;
  s.view.FitScale = std::min(byWidth, byHeight);
  s.output.SymbolPenWidth = printerSettings.stressLineWidth;
  s.output.target = OutputTarget::Printer;
  s.output.listPicture = true;
  s.output.pictureToFile = false;
  s.output.PaperOffset = offset;
  DrawContext c = contextFor(out, page, widthPx, heightPx, s.printer.ColourPrinter);
  centreOn(out, offset, widthPx, heightPx);
  (void)RedrawModel(c);
}

}  // namespace tarvo
