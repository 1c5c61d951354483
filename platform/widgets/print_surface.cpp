#include "platform/widgets/print_surface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace tarvo {

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(printer) {}

QtPrintSurface::~QtPrintSurface() { end(); }

bool QtPrintSurface::begin() {
  if (active()) return true;
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer_)) return false;
  painter_ = std::move(painter);
  canvas_ = std::make_unique<PainterCanvas>(*painter_);
  return true;
}

void QtPrintSurface::newPage() {
  if (active()) printer_.newPage();
}

void QtPrintSurface::end() {
  if (!active()) return;
  canvas_.reset();
  painter_->end();
  painter_.reset();
}

QSize QtPrintSurface::pageSize() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).size(); }

int QtPrintSurface::dotsPerInch() const { return printer_.resolution(); }

std::string QtPrintSurface::printerName() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat) return printer_.outputFileName().toStdString();
  return printer_.printerName().toStdString();
}

std::unique_ptr<QPrinter> makePdfPrinter(const std::string& path, int dotsPerInch) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  printer->setResolution(dotsPerInch);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  printer->setFullPage(true);
  return printer;
}

RecordingPrintSurface::RecordingPrintSurface(QSize page, int dotsPerInch) : page_(page), dotsPerInch_(dotsPerInch) {}

bool RecordingPrintSurface::begin() {
  if (active_) return true;
  if (refuse_) return false;
  active_ = true;
  ++jobsBegun_;
  pages_.emplace_back();
  return true;
}

void RecordingPrintSurface::newPage() {
  if (active_) pages_.emplace_back();
}

void RecordingPrintSurface::end() {
  if (!active_) return;
  active_ = false;
  ++jobsEnded_;
}

}  // namespace tarvo
