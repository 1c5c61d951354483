#pragma once
// The controls the pages "Złożone" and "Dowolne" both have, once per page:
// the figure list commands, the move, turn and mirror edits of the active
// figure, the sketch tools and the position panels. Object names carry the
// page's suffix ("EditX" on "Złożone", "EditXD" on "Dowolne").

#include <vector>

#include "deded/engine/arbitrary_figures.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {
class NumericEdit;
class UpDown;
}  // namespace tarvo

namespace tarvo::deded {

struct FigurePageControls {
  QLabel* Heading = nullptr;
  QGroupBox* GroupBoxNowa = nullptr;
  QToolButton *SpeedButtonNowy = nullptr, *SpeedButtonAktywna = nullptr, *SpeedButtonZmiana = nullptr,
              *SpeedButtonUsun = nullptr, *SpeedButtonUsunCaly = nullptr;
  QGroupBox* GroupBoxEdit = nullptr;
  NumericEdit *EditX = nullptr, *EditY = nullptr, *EditObrot = nullptr;
  UpDown *UpDownX = nullptr, *UpDownY = nullptr, *UpDownA = nullptr;
  QComboBox* ComboBoxKrok = nullptr;
  QPushButton *ButtonLustroX = nullptr, *ButtonLustroY = nullptr, *Button90 = nullptr, *Button_90 = nullptr;
  // One group, one of them down.
  QToolButton *SpeedButton1_1 = nullptr, *SpeedButtonZoom = nullptr, *SpeedButtonOdczyt = nullptr;
  QToolButton* SpeedButtonZmianaD = nullptr;  // "Dowolne" only: change of coordinates
  QLabel *PanelX = nullptr, *PanelY = nullptr, *PanelAl = nullptr;
};

// What the figure pages and the sketch's mouse tools keep between events.
struct FigurePageState {
  // The one move of the active figure the running command asks for; every
  // other rebuild sums the figures where they are.
  bool commandRunning = false;
  bool MirrorXRequest = false, MirrorYRequest = false;
  // Drawing a polygon.
  std::vector<DrawnPoint> DrawnPoints;
  DrawingGrid grid;
  PixelPoint SketchCursor;
  bool DrawOuterContour = true;
  bool AddingNewFigure = true;
  EntryMode entryMode = EntryMode::Absolute;
  EntryAxes entryAxes = EntryAxes::Cartesian;
  // The rectangle of the zoom and the read-out.
  bool RectangleDragging = false, ReadoutAddMode = false;
  PixelPoint rectangleEnd;
};

}  // namespace tarvo::deded
