#pragma once
// What the results window leaves behind for its next opening and for the
// rest of the program's run: the page it opens on, the main sketch's view
// saved while it is open, the print settings and the open print job, and
// the torsion tool's thicknesses.

#include <QPrinter>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "deded/engine/sketch_geometry.h"
#include "platform/widgets/print_surface.h"

namespace tarvo::deded {

struct SavedSketchView {
  double SketchScale = 1;
  double SketchZoom = 1;
  std::array<std::int32_t, 2> SketchPan{};
};

// The print job runs over the program's run; ending the program ends an
// open job, so the page drawn so far is printed (a PDF is complete).
struct ResultsPrintJob {
  int PicturesPerPage = 2;
  int PictureSlot = 0;
  int MarginTop = 10, MarginLeft = 25;
  int PrinterOffsetLeft = 7, PrinterOffsetTop = 7;
  int PrintWidthMm = 197;
  bool KeepJobOpen = false;
  bool EndPageNow = false;
  bool settingsRead = false;  // the values above taken from the settings once
  // "Zapis do pliku": print into this PDF file instead of the printer.
  bool printToFile = false;
  std::string outputFile = "deded.pdf";
  std::string printerName;  // chosen in the platform's dialog; empty the default
  std::unique_ptr<QPrinter> printer;
  // The surface the pictures go to; a test may put a recording one here.
  std::unique_ptr<PrintSurface> surface;
  bool ownSurface = false;  // made here over `printer`, remade for each document
  bool JobClosed() const { return !surface || !surface->active(); }
  ~ResultsPrintJob() {
    if (surface) surface->end();
  }
};

struct ResultsWindowState {
  std::int32_t ResultsPageIndex = 0;
  SavedSketchView savedView;
  ResultsPrintJob print;
  bool TorsionPickingMode = false;
  std::vector<PixelPoint> MidlinePoints;
  std::vector<double> ThicknessList;
  std::vector<double> SegmentThickness;  // mm, per segment of the midline
};

}  // namespace tarvo::deded
