// Printing of the results picture into the slots of an A4 page, and the
// clipboard picture, with the value block of the active page beside it.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "common/ui/message_box.h"
#include "common/ui/printer_link.h"
#include "deded/engine/engine_messages.h"
#include "deded/engine/number_text.h"
#include "deded/window/drewno_page.h"
#include "deded/window/radio_group.h"
#include "deded/window/t_form_druk.h"
#include "deded/window/t_form_lista.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kPictureSize = 403;
constexpr int kClipboardWidth = 800, kClipboardHeight = 380;
constexpr int kClipboardNameX = 10, kClipboardNameY = 12, kClipboardTextY = 20;
constexpr int kFrameEndMm = 200;
constexpr double kA4WidthMm = 210;
// The page's "Arial" and "Times New Roman": the sans and serif faces that
// tools/setup installs, both with the Polish letters.
constexpr char kSansFace[] = "DejaVu Sans";
constexpr char kSerifFace[] = "DejaVu Serif";

int pictureSideMm(int perPage) {
  switch (perPage) {
    case 2: return 120;
    case 3: return 88;
    case 4: return 65;
    default: return 51;
  }
}

// Lines of a value block at their columns (mm from `base`), kept until
// layOutColumn places them.
struct TextLines {
  struct Entry {
    std::string label;
    std::optional<std::string> value;
    double columnMm;
    int y;
  };
  Canvas& canvas;
  double pixelsPerMm;
  int base;
  int step;
  int y;
  std::vector<Entry> entries;
  void line(const std::string& label, const std::optional<std::string>& value, double columnMm) {
    entries.push_back({label, value, columnMm, y});
    y += step;
  }
  void heading(const std::string& text) { line(text, std::nullopt, 3); }
};

// The kept lines drawn between `base` and `right` (pixels), on paper and in
// the clipboard picture alike: a value line's label ends at its column and
// its value follows. A column is moved right when one of its labels would
// reach back over the frame, and the face is made smaller, step by step,
// until the longest line ends inside the frame.
void layOutColumn(TextLines& t, const CanvasFont& face, int right) {
  const int pad = static_cast<int>(std::lround(t.pixelsPerMm));
  const int room = right - t.base - pad;
  CanvasFont font = face;
  if (font.pixelSize <= 0) font.pixelSize = static_cast<int>(std::lround(face.pointSize * 25.4 / 72 * t.pixelsPerMm));
  const int smallest = font.pixelSize / 2;
  std::map<double, int> columns;
  for (;;) {
    t.canvas.setFont(font);
    columns.clear();
    for (const auto& e : t.entries) {
      if (!e.value) continue;
      int& at = columns.try_emplace(e.columnMm, static_cast<int>(std::lround(e.columnMm * t.pixelsPerMm))).first->second;
      at = std::max(at, t.canvas.textWidth(e.label) + pad);
    }
    int widest = 0;
    for (const auto& e : t.entries) {
      const int end = e.value ? columns[e.columnMm] + t.canvas.textWidth(*e.value)
                              : static_cast<int>(std::lround(e.columnMm * t.pixelsPerMm)) + t.canvas.textWidth(e.label);
      widest = std::max(widest, end);
    }
    if (widest <= room || font.pixelSize <= smallest) break;
    font.pixelSize = std::max(smallest, font.pixelSize * 19 / 20);
  }
  for (const auto& e : t.entries) {
    if (e.value) {
      const int column = t.base + columns[e.columnMm];
      t.canvas.text(column - t.canvas.textWidth(e.label), e.y, e.label + *e.value);
    } else {
      t.canvas.text(t.base + static_cast<int>(std::lround(e.columnMm * t.pixelsPerMm)), e.y, e.label);
    }
  }
  t.entries.clear();
}

std::string joined(std::initializer_list<double> values, int decimals, const char* unit) {
  std::string text;
  const std::size_t n = values.size();
  std::size_t k = 0;
  for (double v : values) text += FormatValue(decimals, ++k == n ? unit : "/", v);
  return text;
}

}  // namespace

struct ResultsBlocks {
  const TSectionPropsRec& p;
  const SectionState& s;
  bool jtByStandard;
  int perPage;
  QString masa, gamma, jx, jy, jxy;

  void statics(TextLines& t) const {
    const int a = kAutomaticDecimals;
    const bool noTorsion = s.ResultFlags.flags[SectionResultFlags::kNoTorsionValues] != 0;
    t.heading(s.PageState == pageCode(SectionPage::RibbedPlate) ? "Pola przekroju żebra" : "Pola przekroju");
    t.line("  poprzecz.A: ", FormatValue(a, " cm^2", p.A), 25);
    t.line("  Ay/Az: ", joined({p.Avy, p.Avx}, a, " cm^2"), 25);
    t.heading("Momenty bezwładności");
    t.line("  skręcanie Js: ", noTorsion ? "-" : FormatValue(a, " cm^4", jtByStandard ? p.Jt : p.JtRefined), 32);
    t.line("  zginanie Jy: ", FormatValue(a, " cm^4", p.J2), 32);
    t.line("  zginanie Jz: ", FormatValue(a, " cm^4", p.J1), 32);
    t.heading("Wskaźniki przekroju");
    t.line("  na skręcanie Ws: ", noTorsion ? "-" : FormatValue(a, " cm^3", jtByStandard ? p.Wt : p.WtRefined), 32);
    t.line("  na zginanie Wy: ", FormatValue(a, " cm^3", std::min(p.Wcy, p.Wty)), 32);
    t.line("  na zginanie Wz: ", FormatValue(a, " cm^3", std::min(p.Wcx, p.Wtx)), 32);
    t.line("Obw.zewnętrzny: ", FormatValue(a, " cm", p.PerimeterOuter / 10), 32);
  }

  std::string centroid() const {
    return FormatValue(2, "/", p.Xc) + FormatValue(2, "mm/", p.Yc) + FormatValue(1, "°", p.Alpha * 180 / std::numbers::pi);
  }

  void design(TextLines& t, const TBattenRec& battens) const {
    const int a = kAutomaticDecimals;
    t.heading("Pola przekroju");
    t.line("  A/Avx/Avy: ", joined({p.A, p.Avx, p.Avy}, a, " cm^2"), 25);
    if (p.Ivx > 0 || p.Ivy > 0) {
      t.heading("Momenty bezwładności (ścinanie)");
      t.line("  Ivx/Ivy: ", joined({p.Ivx, p.Ivy}, a, " cm^4"), 25);
    }
    t.heading("Wskaźniki przekroju");
    t.line("   Wcx/Wcy: ", joined({p.Wcx, p.Wcy}, a, " cm^3"), 25);
    t.line("   Wtx/Wty: ", joined({p.Wtx, p.Wty}, a, " cm^3"), 25);
    t.line("  Wplx/Wply: ", joined({p.Wplx, p.Wply}, a, " cm^3"), 25);
    t.heading("Momenty bezwładności");
    t.line("   Jx/Jy: ", joined({p.J1, p.J2}, a, " cm^4"), 25);
    t.heading("Środek ciężkości");
    t.line("  xS/yS/al: ", centroid(), 25);
    if (p.PlasticU != 0 || p.PlasticV != 0) {
      if (perPage < 5) t.heading("Osie zginania plastycznego");
      t.line("  xpl/ypl: ", joined({p.PlasticU, p.PlasticV}, 2, " mm"), 25);
    }
    if (perPage < 4 && (p.XT != 0 || p.YT != 0)) {
      t.heading("Środek ścinania");
      t.line("  xT/yT: ", joined({p.XT, p.YT}, 2, " mm"), 25);
    }
    if (perPage < 4) {
      t.heading("Promienie bezwładności");
      const double ix = p.A > 0 ? std::sqrt(p.J1 / p.A) : 0, iy = p.A > 0 ? std::sqrt(p.J2 / p.A) : 0;
      t.line("  ix/iy: ", joined({ix, iy}, 2, " cm"), 20);
    }
    if (battens.kind == 1) {
      t.heading("Przewiązki typ a (PN,rys.8)");
      t.line("  L1/b/t: ",
             FormatValue(2, "m/", battens.spacing) + FormatValue(2, "/", battens.width) +
                 FormatValue(2, " mm", battens.thickness),
             20);
    } else if (battens.kind >= 2 && battens.kind <= 4) {
      const char* names[] = {"Przewiązki typ b (PN,rys.8)", "Przewiązki typ c (PN,rys.8)", "Przewiązki typ d (PN,rys.8)"};
      t.heading(names[battens.kind - 2]);
      t.line("  a/A: ", FormatValue(2, "°/", battens.spacing) + FormatValue(2, "cm^2", battens.width), 20);
    }
  }

  void geometry(TextLines& t) const {
    const int a = kAutomaticDecimals;
    t.line("Pole przekroju A: ", FormatValue(a, " cm^2", p.A), 35);
    t.heading("Środek ciężkości");
    t.line("  xS/yS/al: ", centroid(), 25);
    t.heading("Momenty statyczne");
    t.line("  Sx/Sy: ", joined({p.A * p.Yc / 10, p.A * p.Xc / 10}, a, " cm^3"), 25);
    t.heading("Główne momenty bezwładności");
    t.line("   J1/J2: ", joined({p.J1, p.J2}, a, " cm^4"), 25);
    t.heading("Momenty bezwładności");
    t.line("   Jx: ", jx.toStdString(), 25);
    t.line("   Jy: ", jy.toStdString(), 25);
    t.line("  Jxy: ", jxy.toStdString(), 25);
    t.line(" Masa: ", masa.toStdString(), 25);
    t.line("   ro: ", gamma.toStdString(), 25);
  }
};

namespace {

void drawValueBlock(const ResultsBlocks& blocks, int page, TextLines& lines, const TBattenRec& battens) {
  if (page == 0) blocks.statics(lines);
  else if (page == 1) blocks.design(lines, battens);
  else blocks.geometry(lines);
}

// The timber page's fasteners, as its controls stand.
void PrintFastenerBlock(const ResultsOwner& window, const SectionState& s, TextLines& lines) {
  const DrewnoPage& main = window.drewnoPage();
  if (s.PageState != pageCode(SectionPage::Timber)) return;
  if (!main.CheckBoxGwozdzie->isChecked()) return;
  auto fastenerLine = [&](const QCheckBox* holes, const QLineEdit* spacing, const QLineEdit* diameter) {
    std::string text = holes->isChecked() ? "Otwory/" : "";
    text += spacing->text().toStdString() + "/" + diameter->text().toStdString();
    lines.line(" ", "      s/d: " + text, 3);
  };
  lines.heading("Łączniki mechaniczne");
  fastenerLine(main.CheckBoxOtw1, main.EditS1, main.EditD1);
  const int family = main.RadioGroupDrewno->itemIndex();
  if (family >= 3 && family <= 6) fastenerLine(main.CheckBoxOtw3, main.EditS3, main.EditD3);
}

// The window's dimensions moved onto a picture of side `side` at (x0, y0).
TSectionDimRec scaledDimension(TSectionDimRec d, int side, int x0, int y0) {
  for (auto* point : {&d.PointA, &d.LineA, &d.PointB, &d.LineB, &d.TextAt}) {
    (*point)[0] = static_cast<int>(std::lround(static_cast<double>((*point)[0]) * side / kPictureSize)) + x0;
    (*point)[1] = static_cast<int>(std::lround(static_cast<double>((*point)[1]) * side / kPictureSize - 2)) + y0;
  }
  return d;
}

}  // namespace

void TFormLista::LabelDrukujClick() {
  clipboardMode_ = false;
  ResultsPrintJob& job = results_.print;
  TFormDruk dialog(owner_.settingsStore(), this);
  dialog.centreOn(owner_.dialogParent());
  dialog.EditGorny->setText(QString::number(job.MarginTop));
  dialog.EditLewy->setText(QString::number(job.MarginLeft));
  dialog.RadioGroupLiczba->setItemIndex(job.PicturesPerPage - 2);
  dialog.RadioGroupRysunek->setItemIndex(job.PictureSlot);
  dialog.RadioGroupParam->setItemIndex(PageControlLista->currentIndex());
  dialog.SpeedButtonDrStrone->setEnabled(job.PictureSlot != job.PicturesPerPage - 1);
  dialog.CheckBoxDoPliku->setChecked(job.printToFile);
  dialog.onConfigure = [&] {
    QPrinter printer;
    printer.setOutputFormat(dialog.CheckBoxDoPliku->isChecked() ? QPrinter::PdfFormat : QPrinter::NativeFormat);
    QPrintDialog platform(&printer, &dialog);
    platform.setOption(QAbstractPrintDialog::PrintToFile);
    if (platform.exec() == QDialog::Accepted) {
      const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
      job.printerName = printer.printerName().toStdString();
      if (toFile && !printer.outputFileName().isEmpty()) job.outputFile = printer.outputFileName().toStdString();
      dialog.CheckBoxDoPliku->setChecked(toFile);
    }
  };
  if (dialog.showModal() == ModalResult::OK) {
    job.printToFile = dialog.CheckBoxDoPliku->isChecked();
    job.PicturesPerPage = dialog.RadioGroupLiczba->itemIndex() + 2;
    job.PictureSlot = std::max(0, dialog.RadioGroupRysunek->itemIndex());
    job.EndPageNow = job.EndPageNow || dialog.endPageNow();
    auto takeMargin = [&](NumericEdit* edit, int& margin, const char* key) {
      const int value = static_cast<int>(std::lround(ParseReal(edit->text().toStdString())));
      if (value == margin) return;
      margin = value;
      owner_.settingsStore().RegWriteString(setup_key::kDeded, key, std::to_string(value));
    };
    takeMargin(dialog.EditGorny, job.MarginTop, "Gorny");
    takeMargin(dialog.EditLewy, job.MarginLeft, "Lewy");
    PageControlLista->setCurrentIndex(dialog.RadioGroupParam->itemIndex());
    renderToPrinter();
  }
  PaintBox1Paint();
}

void TFormLista::renderToPrinter() {
  ResultsPrintJob& job = results_.print;
  if (job.JobClosed()) {
    if (!job.surface || job.ownSurface) {
      job.surface.reset();
      if (job.printToFile) {
        // Each document asks for its file, offering a name no file has, so
        // a printout never replaces another unasked.
        std::error_code ec;
        std::filesystem::path offered = std::filesystem::absolute(job.outputFile, ec);
        if (ec) offered = job.outputFile;
        const auto file = askPrintFile(freeFileName(offered),
                                       {SuiteProgram::Deded, this, nullptr});
        if (!file) return;
        job.outputFile = file->string();
        // The file's page canvas starts where a printer's would, and its
        // width is the width the millimetres of the layout are taken on, so
        // the margins and the frames' end are measured from the sheet's edge.
        job.printer = makePdfPrinter(job.outputFile);
        job.printer->setFullPage(false);
        const double right = std::max(0.0, kA4WidthMm - job.PrinterOffsetLeft - job.PrintWidthMm);
        job.printer->setPageMargins(QMarginsF(job.PrinterOffsetLeft, job.PrinterOffsetTop, right, 0),
                                    QPageLayout::Millimeter);
      } else {
        job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!job.printerName.empty()) job.printer->setPrinterName(QString::fromStdString(job.printerName));
      }
      job.surface = std::make_unique<QtPrintSurface>(*job.printer);
      job.ownSurface = true;
    }
    if (!job.surface->begin()) {
      const MessageText& m = messageText(MessageId::PrinterNotReady);
      ShowMessageBox({SuiteProgram::Deded, &owner_.settingsStore(), this},
                     utf8(m.title), utf8(m.text),
                     QString::fromStdString(job.surface->printerName()), "OK", QString());
      return;
    }
  }
  PrintSurface& surface = *job.surface;
  const double ppm = static_cast<double>(surface.pageSize().width()) / job.PrintWidthMm;
  const int h = pictureSideMm(job.PicturesPerPage);
  const int side = static_cast<int>(std::lround(h * ppm));
  const int gap = job.PicturesPerPage == 2 ? 10 : 5;
  const int x0 = static_cast<int>(std::lround((job.MarginLeft - job.PrinterOffsetLeft) * ppm));
  const int y0 = static_cast<int>(std::lround((job.MarginTop - job.PrinterOffsetTop + job.PictureSlot * h) * ppm)) +
                 static_cast<int>(std::lround(job.PictureSlot * gap * ppm));
  printing_ = true;
  SectionState& s = owner_.state();
  SketchState& sketch = owner_.sketch();
  FitSketchScale(sketch, s, side, side, 0, s.CurrentProps.Xc, s.CurrentProps.Yc);

  Canvas& canvas = surface.canvas();
  canvas.setPen(clBlack, 1);
  canvas.setFontColour(clBlack);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.setFont({kSansFace, 0, 8, false});
  canvas.rectangle(x0, y0, x0 + side, y0 + side);
  canvas.rectangle(x0 + side, y0, x0 + static_cast<int>(std::lround((kFrameEndMm - job.MarginLeft) * ppm)), y0 + side);
  DrawSectionPicture(canvas, sketch, s, {side, side, 30, x0, y0}, Surface::Paper);
  canvas.setPen(clBlack, 1);
  canvas.setFontColour(clBlack);
  DrawReferenceMarks(canvas, sketch, s, userAxes_, side, x0, y0, 50, Surface::Paper);
  for (const TSectionDimRec& d : s.SectionDimensions) {
    TSectionDimRec copy = scaledDimension(d, side, x0, y0);
    if (copy.Horizontal) DrawHorizontalDimension(canvas, copy, side, side, y0, Surface::Paper);
    else DrawVerticalDimension(canvas, copy, side, side, x0, Surface::Paper);
  }
  const int frameRight = x0 + static_cast<int>(std::lround((kFrameEndMm - job.MarginLeft) * ppm));
  const CanvasFont nameFace{kSansFace, 0, 10, false};
  canvas.setFont(nameFace);
  TextLines name{canvas, ppm, x0, 0, y0 + 2, {}};
  name.line(s.CurrentProps.Name, std::nullopt, 1);
  layOutColumn(name, nameFace, x0 + side);
  const CanvasFont valueFace{kSerifFace, 0, 10, false};
  canvas.setFont(valueFace);
  canvas.setBrushStyle(BrushStyle::Clear);
  const int base = job.PicturesPerPage == 2 ? x0 + side : static_cast<int>(std::lround(120 * ppm));
  TextLines lines{canvas, ppm, base, static_cast<int>(std::lround(3.9 * ppm)), y0 + 10, {}};
  const ResultsBlocks blocks{s.CurrentProps, s, CheckBoxJs->isChecked(), job.PicturesPerPage,
                             valueText("LabelMasa"), valueText("LabelGamma"), valueText("LabelGJx"),
                             valueText("LabelGJy"), valueText("LabelGJxy")};
  drawValueBlock(blocks, PageControlLista->currentIndex(), lines, owner_.battens());
  PrintFastenerBlock(owner_, s, lines);
  layOutColumn(lines, valueFace, frameRight);

  // "HP4L" keeps a printer's document open from page to page; a file, and
  // a page ended on request, end the document, so what was asked for is
  // printed now.
  if (job.PictureSlot == job.PicturesPerPage - 1 || job.EndPageNow) {
    if (job.KeepJobOpen && !job.printToFile && !job.EndPageNow) surface.newPage();
    else surface.end();
    job.EndPageNow = false;
    job.PictureSlot = 0;
  } else {
    ++job.PictureSlot;
  }
  fitPicture();
  printing_ = false;
}

QImage TFormLista::clipboardPicture() {
  QImage image(kClipboardWidth, kClipboardHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    drawClipboardPicture(canvas, image.dotsPerMeterX() / 1000.0);
  }
  return image;
}

void TFormLista::drawClipboardPicture(Canvas& canvas, double pixelsPerMm) {
  SectionState& s = owner_.state();
  SketchState& sketch = owner_.sketch();
  const double zoom = sketch.SketchZoom;
  sketch.SketchZoom = 1;
  FitSketchScale(sketch, s, kClipboardHeight, kClipboardHeight, 0, s.CurrentProps.Xc, s.CurrentProps.Yc);
  canvas.setPen(clBlack, 1);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.rectangle(0, 0, kClipboardWidth, kClipboardHeight);
  DrawSectionPicture(canvas, sketch, s, {370, 360, 10, 0, 0}, Surface::Screen);
  canvas.setPen(clBlack, 1);
  canvas.setFontColour(clBlack);
  DrawReferenceMarks(canvas, sketch, s, userAxes_, kClipboardHeight, 0, 0, 0, Surface::Screen);
  for (const TSectionDimRec& d : s.SectionDimensions) {
    TSectionDimRec copy = scaledDimension(d, kClipboardHeight, 0, 0);
    if (copy.Horizontal) DrawHorizontalDimension(canvas, copy, kClipboardHeight, kClipboardHeight, 0, Surface::Screen);
    else DrawVerticalDimension(canvas, copy, kClipboardHeight, kClipboardHeight, 0, Surface::Screen);
  }
  // The values are laid out as on paper, in the picture's own millimetres,
  // in the column right of the section's square.
  const CanvasFont nameFace{kSansFace, 0, 10, false};
  canvas.setFont(nameFace);
  canvas.setFontColour(clBlack);
  TextLines name{canvas, pixelsPerMm, kClipboardNameX, 0, kClipboardNameY, {}};
  name.line(s.CurrentProps.Name, std::nullopt, 0);
  layOutColumn(name, nameFace, kClipboardHeight);
  const CanvasFont valueFace{kSerifFace, 0, 10, false};
  canvas.setFont(valueFace);
  TextLines lines{canvas, pixelsPerMm, kClipboardHeight, canvas.textHeight("1"), kClipboardTextY, {}};
  const ResultsBlocks blocks{s.CurrentProps, s, CheckBoxJs->isChecked(), results_.print.PicturesPerPage,
                             valueText("LabelMasa"), valueText("LabelGamma"), valueText("LabelGJx"),
                             valueText("LabelGJy"), valueText("LabelGJxy")};
  drawValueBlock(blocks, PageControlLista->currentIndex(), lines, owner_.battens());
  PrintFastenerBlock(owner_, s, lines);
  layOutColumn(lines, valueFace, kClipboardWidth - 1);
  sketch.SketchZoom = zoom;
  fitPicture();
}

void TFormLista::SpeedButtonSchowekClick() {
  clipboardMode_ = true;
  QApplication::clipboard()->setImage(clipboardPicture());
  clipboardMode_ = false;
  SpeedButtonSchowek->setEnabled(false);
}

}  // namespace tarvo::deded
