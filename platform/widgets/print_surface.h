#pragma once
// A print job as the drawing code sees it: begin, draw a page on a canvas,
// start the next page, end. The Qt surface prints through QPrinter (a real
// printer or a PDF file); the recording surface keeps each page's calls for
// tests and can refuse to start, as a printer that is off does.

#include <memory>
#include <string>
#include <vector>

#include <QSize>

#include "platform/widgets/canvas.h"

class QPrinter;

namespace tarvo {

class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // False when the printer cannot start; the caller reports it.
  virtual bool begin() = 0;
  virtual bool active() const = 0;
  virtual void newPage() = 0;
  // Ends the job; the pages drawn so far are printed. Nothing when not active.
  virtual void end() = 0;
  // The printable area in the surface's pixels.
  virtual QSize pageSize() const = 0;
  virtual int dotsPerInch() const = 0;
  virtual std::string printerName() const = 0;
  // The canvas of the current page, valid while the job is active.
  virtual Canvas& canvas() = 0;
};

class QtPrintSurface : public PrintSurface {
 public:
  // The printer is not owned and must outlive the surface; a job still
  // active when the surface goes is ended, so no page is lost.
  explicit QtPrintSurface(QPrinter& printer);
  ~QtPrintSurface() override;

  bool begin() override;
  bool active() const override { return canvas_ != nullptr; }
  void newPage() override;
  void end() override;
  QSize pageSize() const override;
  int dotsPerInch() const override;
  std::string printerName() const override;
  Canvas& canvas() override { return *canvas_; }

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterCanvas> canvas_;
};

// A printer that writes an A4 PDF file at the given resolution: "print to
// file", and the way tests read printed pages back.
std::unique_ptr<QPrinter> makePdfPrinter(const std::string& path, int dotsPerInch = 600);

class RecordingPrintSurface : public PrintSurface {
 public:
  // A4 at 600 dots per inch unless told otherwise.
  explicit RecordingPrintSurface(QSize page = QSize(4960, 7016), int dotsPerInch = 600);

  // The next begin() fails, as a printer that cannot start.
  void refuseToStart(bool refuse) { refuse_ = refuse; }

  bool begin() override;
  bool active() const override { return active_; }
  void newPage() override;
  void end() override;
  QSize pageSize() const override { return page_; }
  int dotsPerInch() const override { return dotsPerInch_; }
  std::string printerName() const override { return "Drukarka testowa"; }
  Canvas& canvas() override { return pages_.back(); }

  // Every page of every job, in order.
  const std::vector<RecordingCanvas>& pages() const { return pages_; }
  int jobsBegun() const { return jobsBegun_; }
  int jobsEnded() const { return jobsEnded_; }

 private:
  QSize page_;
  int dotsPerInch_;
  bool refuse_ = false;
  bool active_ = false;
  int jobsBegun_ = 0;
  int jobsEnded_ = 0;
  std::vector<RecordingCanvas> pages_;
};

}  // namespace tarvo
