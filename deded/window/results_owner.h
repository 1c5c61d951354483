#pragma once
// What the results window may reach of the main window: everything a page
// reaches, the printer settings read at the start, the results window's own
// state between its openings, the summary beside the sketch it reads and
// refreshes, and the library entry it saves. The main window implements it;
// the results window never sees the main window itself.

#include <QString>

#include "deded/window/page_context.h"
#include "deded/window/results_window_state.h"

namespace tarvo::deded {

class DrewnoPage;

// What the window reads at its creation from the printer key and its own.
struct SectionPrintSettings {
  bool KeepJobOpen = false;  // PRINTER "HP4L"
  int PrinterOffsetLeft = 7, PrinterOffsetTop = 7;
  int PrintWidthMm = 197;
  int MarginLeft = 25, MarginTop = 10;  // Deded "Lewy", "Gorny"
  bool operator==(const SectionPrintSettings&) const = default;
};

class ResultsOwner : public PageContext {
 public:
  virtual const SectionPrintSettings& printSettings() const = 0;
  virtual ResultsWindowState& resultsState() = 0;
  // The timber page, whose fasteners the printout lists as they stand.
  virtual const DrewnoPage& drewnoPage() const = 0;

  // The summary beside the sketch: the mass per metre and the material
  // button's caption as shown, and the area and name shown anew after an
  // edit.
  virtual QString massCaption() const = 0;
  virtual QString materialButtonCaption() const = 0;
  virtual void showArea(const QString& text) = 0;
  virtual void showSectionName(const QString& text) = 0;

  // Asks where and keeps the section as a library entry.
  virtual void SaveLibraryEntry(bool resetComposite) = 0;

 protected:
  ~ResultsOwner() = default;
};

}  // namespace tarvo::deded
