#include "postra/window/list_picture.h"

#include <algorithm>
#include <cmath>

#include "common/ui/descriptions_files.h"
#include "postra/core/lists/list_outputs.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/state/results_view.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

namespace {
constexpr int kPaperFontSize = 8;

// The N of the whole scale 1:N nearest above a fit of `fit` pixels per
// metre on paper of `pixelsPerMm`; 0 when either is not positive.
int wholeScaleOf(double fit, double pixelsPerMm) {
  if (!(fit > 0) || !(pixelsPerMm > 0)) return 0;
  const double n = 1000 * pixelsPerMm / fit;
  return static_cast<int>(std::min(std::ceil(n - 1e-9 * n), 2e9));
}
}  // namespace

NumberedDrawing resultsPictureOnPaper(ResultsState& state, ResultsContext& context) {
  return [&state, &context](Canvas& page, ScreenPoint at, int width, int height) {
    const ResultsViewState screen = state.picture;
    const double deflectionScale = state.DeflectionScale;
    const double zoom = state.ZoomFactor;
    const bool icons = state.options.supportIcons;
    state.options.supportIcons = true;
    ViewState& view = state.picture.view;
    view.area = {at.x, at.y, width, height};
    FitViewToModel(state);
    const double p = state.lists.printerPixelsPerMm;
    const int scale = wholeScaleOf(view.FitScale, p);
    // Drawn at the whole 1:N printed over it, unzoomed: the scale the page
    // shows is the scale of this drawing, and it still fits its box.
    state.ZoomFactor = 1.0;
    if (scale > 0) view.FitScale = 1000 * p / scale;
    (void)CentreView(state, context.ui, at.x + width / 2, at.y + height / 2, view.ViewCentre.u, view.ViewCentre.v);
    PictureOutput output;
    output.target = OutputTarget::Printer;
    output.PictureOrigin = at;
    output.PixelsPerMm = p;
    output.PaperFontSize = kPaperFontSize;
    output.PrintScale = scale;
    // The title block's date, as every printed figure carries it.
    output.date = shortDate(localDateTime());
    // The labels of what the page shows now, not of the screen's last repaint.
    PrepareReadouts(state, context.ui);
    // "Tylko model": the model's sketch without results.
    state.drawing.modes.SketchOnly = state.lists.PrintModelOnly;
    ResultsDrawContext c = makeResultsDrawContext(page, state, output, &context.settings, width, height);
    DrawResultsPicture(c);
    state.drawing.modes.SketchOnly = false;
    state.picture = screen;
    state.ZoomFactor = zoom;
    state.DeflectionScale = deflectionScale;
    state.options.supportIcons = icons;
    state.lists.PrintPictureWithList = false;
    state.lists.PrintModelOnly = false;
    context.view.repaint();
  };
}

LabelTranslator resultsOutputTranslator(const ResultsState& state, ResultsContext& context, bool& missing) {
  const auto language = state.JobHeader.descriptionLanguage;
  auto files = std::make_shared<DescriptionFiles>(state.InstallFolder, defaultUserDataFolder());
  // A Polish job's labels still pass the Polish file, which learns the
  // terms it lacks, when the installation has one.
  const bool known = language >= 1 || files->exists(DescriptionLanguage::Polish);
  if (language < 0 || language > 3 || !known)
    return [](std::string_view term, std::string_view suffix) { return std::string(term) + std::string(suffix); };
  ResultsContext* c = &context;
  return [files, language, c, &missing](std::string_view term, std::string_view suffix) {
    DescriptionContext d;
    d.language = static_cast<DescriptionLanguage>(language);
    d.OutputTarget = 1;
    d.program = SuiteProgram::Postra;
    d.ui = &c->ui;
    std::string out;
    (void)TranslateLabel(*files, d, term, suffix, out);
    missing = missing || d.MissingTranslation;
    return out;
  };
}

Status printResultsHelpTopic(ResultsState& state, ResultsContext& context, PrinterLink& printer,
                             const std::string& caption, const std::vector<std::string>& lines) {
  ListState& l = state.lists;
  readPrinterSettings(context.settings, l.printerPage);
  const LabelTranslator polish = [](std::string_view term, std::string_view suffix) {
    return std::string(term) + std::string(suffix);
  };
  PrintedLines out{state.JobHeader, l.printerPage, printer, l.printerPixelsPerMm, {}, {},
                   resultsProductLine(state.JobHeader.kind(), polish)};
  return printHelpTopic(out, caption, lines, 1);
}

PrinterLink& listPrinter() {
  static PrinterLink printer;
  return printer;
}

}  // namespace tarvo
