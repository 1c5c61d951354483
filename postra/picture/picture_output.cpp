#include "postra/picture/picture_output.h"

#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/settings_values.h"
#include "platform/widgets/canvas.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/state/results_view.h"
#include "postra/picture/results_composition.h"

namespace tarvo {

namespace {

constexpr double kNoExtentScale = 1e20;
constexpr int kFreeAroundMm = 10;  // on every side of a printed model
constexpr int kGapBetweenFiguresMm = 5;
constexpr double kBitmapPixelsPerMm = 5.0;
constexpr int kPaperFontSize = 8;
constexpr const char* kPrinterKey = "DRUKARKA";
constexpr ColourRef kWhite = 0xFFFFFF;

// Puts the screen's view back however an output ends: an error or an early
// return never leaves the screen at the printer's scale.
class ScreenViewKept {
 public:
  explicit ScreenViewKept(ResultsState& s) : s_(s), picture_(s.picture), zoom_(s.ZoomFactor) {}
  ~ScreenViewKept() {
    s_.picture = std::move(picture_);
    s_.ZoomFactor = zoom_;
  }
  ScreenViewKept(const ScreenViewKept&) = delete;
  ScreenViewKept& operator=(const ScreenViewKept&) = delete;

 private:
  ResultsState& s_;
  ResultsViewState picture_;
  double zoom_;
};

// The caption after its first "."-ended part, taken off twice: "Rys.7. Rama"
// leaves " Rama".
std::string captionRest(std::string caption) {
  for (int k = 0; k < 2; ++k)
    if (const auto dot = caption.find('.'); dot != std::string::npos) caption.erase(0, dot + 1);
  return caption;
}

void centreOn(ResultsPictureOutput& out, int x, int y) {
  const ViewState& v = out.state.picture.view;
  (void)CentreView(out.state, out.ui, x, y, v.ViewCentre.u, v.ViewCentre.v);
}

// Draws the composed picture with the output's labels; a label missing in
// the description language is told once, after the picture.
void drawWith(ResultsPictureOutput& out, ResultsDrawContext& c) {
  // The labels of what the page shows now, not of the screen's last repaint.
  PrepareReadouts(out.state, out.ui);
  c.translateLabel = out.translate;
  out.missingDescription = false;
  DrawResultsPicture(c);
}

void warnMissingDescription(ResultsPictureOutput& out) {
  if (out.missingDescription) showWarning(out.ui, "Brak opisu niektórych haseł", "w obcym języku");
  out.missingDescription = false;
}

PictureOutput outputFor(const ResultsPictureOutput& out, OutputTarget target) {
  PictureOutput o;
  o.target = target;
  o.figureCaption = out.state.PictureCaption.Caption;
  o.date = out.date;
  o.RasterOutput = out.state.PictureCaption.Rasters;
  return o;
}

}  // namespace

void advanceFigureSeries(PictureSettings& p) {
  if (!p.NoCaptionDialog || !p.NumberOn) return;
  ++p.FigureNumber;
  const std::string number = std::to_string(p.FigureNumber);
  if (p.PrefixOn)
    p.Caption = rebuildFigureCaption(p.Caption, p.CaptionPrefix, p.CaptionPrefix, number);
  else
    p.Caption += number + "." + captionRest(p.Caption);
}

double bitmapFitScale(int width, int height, double fill, double extentX, double extentY) {
  const double sx = extentX > 0 ? (width - 1) * fill / extentX : kNoExtentScale;
  const double sy = extentY > 0 ? height * fill / extentY : kNoExtentScale;
  return sx < sy ? sx : sy;
}

int printedScaleOf(double extentX, double extentY, FigureSize figure) {
  auto n = [](double extent, int side) {
    const double d = std::trunc(extent * 1000 / (side - 2 * kFreeAroundMm)) + 1;
    return d >= INT_MAX ? INT_MAX : static_cast<int>(d);
  };
  return std::max(n(extentX, figure.width), n(extentY, figure.height));
}

ScreenPoint figureOffsetOf(const PrinterPageState& page, const TJobHeaderRec& h, double p, int figureHeightMm) {
  // A margin inside the printer's own would put the figure off the page.
  const int top = std::max<int>(h.topMargin, page.PrinterMarginTop);
  const int left = std::max<int>(h.leftMargin, page.PrinterMarginLeft);
  if (page.VerticalFigure)
    return {roundToScreen((top - page.PrinterMarginTop) * p), roundToScreen((left - page.PrinterMarginLeft) * p)};
  const int slot = std::max(page.FiguresOnPage, 1);
  return {roundToScreen((left - page.PrinterMarginLeft) * p),
          roundToScreen((top + (slot - 1) * (figureHeightMm + kGapBetweenFiguresMm) - page.PrinterMarginTop) * p)};
}

bool pageSetupOffered(const PrinterPageState& page, const PictureSettings& p) {
  return !p.NoCaptionDialog && pageSetupOffered(page);
}

bool pageSetupOffered(const PrinterPageState& page) {
  return page.ShowPageSetup && (page.FiguresOnPage == 0 || page.FiguresOnPage < page.FigurePositionCount - 1);
}

void SavePictureBitmap(ResultsPictureOutput& out, Canvas& canvas) {
  ResultsState& s = out.state;
  const PictureSettings& p = s.PictureCaption;
  {
    ScreenViewKept kept(s);
    ViewState& v = s.picture.view;
    v.FitScale = bitmapFitScale(p.Width, p.Height, s.JobHeader.fillFactor, v.projection.du, v.projection.dv);
    centreOn(out, p.Width / 2, p.Height / 2);
    PictureOutput o = outputFor(out, OutputTarget::Bitmap);
    o.PixelsPerMm = kBitmapPixelsPerMm;
    // The picture's right column stays outside its frame.
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, o, out.settings, p.Width - 1, p.Height);
    const bool colour = p.Clipboard ? p.ColourClipboard : !p.Pcx;
    c.colours = picturePaletteOf(kWhite, s.CrossHairColour, colour);
    canvas.setBrush(Qt::white);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.fill(0, 0, p.Width, p.Height);
    drawWith(out, c);
  }
  warnMissingDescription(out);
}

Result<int> PrintPicture(ResultsPictureOutput& out, PrinterPageCanvas paper) {
  ResultsState& s = out.state;
  const PrinterPageState& page = s.lists.printerPage;
  const FigureSize figure = figureSizeOf(s.JobHeader, page);
  if (figure.width < kSmallestFigureSideMm || figure.height < kSmallestFigureSideMm)
    return Status::invalid("Za mały rysunek");
  int n = 0;
  {
    ScreenViewKept kept(s);
    const double p = static_cast<double>(page.VerticalFigure ? paper.height : paper.width) /
                     std::max(page.PrintableWidth, 1);
    const ScreenPoint offset = figureOffsetOf(page, s.JobHeader, p, figure.height);
    ViewState& v = s.picture.view;
    n = printedScaleOf(v.projection.du, v.projection.dv, figure);
    // At 1:n a metre of the model is 1000 / n mm of paper, unzoomed.
    s.ZoomFactor = 1.0;
    v.FitScale = p * 1000 / n;

    PictureOutput o = outputFor(out, OutputTarget::Printer);
    o.PixelsPerMm = p;
    o.PrintScale = n;
    o.ThickPenWidth = out.settings ? readSettingInt(*out.settings, kPrinterKey, "GrMapa", 5) : 5;
    const int w = roundToScreen(figure.width * p), h = roundToScreen(figure.height * p);
    // While a chart command runs its chart is printed instead, which only
    // the chart window draws; without it the figure stays empty.
    const bool chart = s.later.ChartPickActive || out.drawChart;
    // "XP" as every program of the suite and the launcher's box read it.
    const bool straight =
        out.settings ? readSharedSettings(*out.settings).newerDrawingMode : SharedSettings{}.newerDrawingMode;
    if (straight) {
      o.PictureOrigin = offset;
      o.PaperFontSize = kPaperFontSize;
      ResultsDrawContext c = makeResultsDrawContext(paper.canvas, s, o, out.settings, w, h);
      if (out.drawChart) {
        out.drawChart(c);
      } else if (!chart) {
        centreOn(out, offset.x + w / 2, offset.y + h / 2);
        drawWith(out, c);
      }
    } else {
      // Through a picture in memory, for printers that draw lines and texts
      // of their own badly; the figure lands at the same place.
      o.PaperFontSize = static_cast<int>(1.7 * p);
      QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        ImageCanvas canvas(image);
        ResultsDrawContext c = makeResultsDrawContext(canvas, s, o, out.settings, w, h);
        if (out.drawChart) {
          out.drawChart(c);
        } else if (!chart) {
          centreOn(out, w / 2, h / 2);
          drawWith(out, c);
        }
      }
      paper.canvas.image(offset.x, offset.y, image);
    }
  }
  warnMissingDescription(out);
  return n;
}

}  // namespace tarvo
