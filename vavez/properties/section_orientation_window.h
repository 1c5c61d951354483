#pragma once
// What the orientation, show and read-out commands of sections need of the
// main window beyond the section menu: the direction dialog of an
// assignment, the dialog turning sections, the dialog of the y′ axis, the
// dialog choosing what to show, "Zakończ", the undo item and the view turn.
// The commands run without widgets; the main window implements this, a test
// records the calls and answers the dialogs. The dialogs' magnification and
// axes controls act at once through the callbacks given with each request.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "vavez/properties/section_window.h"

namespace tarvo {

// The dialog controls that act on the sketch while a dialog is open.
struct SectionViewActions {
  std::function<void(std::uint8_t scale)> scale;  // a magnification chosen
  std::function<void(bool shown)> axes;           // the axes check box
};

// "Ustawienie przekroju" / "Zmienny przekroj".
struct SectionDirectionRequest {
  bool variableCaption = false;  // "Zmienny przekroj" (model kinds below 6)
  bool axisShown = false;        // the axis buttons (kinds 6 and 10)
  std::uint8_t axis = 0;         // 0 "Bez zmiany", 1..6 as the axis code
  bool lengthShown = false;      // a variable or jointed timber section
  bool timber = false;           // the length is the design length
  std::optional<double> length;  // m; nothing leaves the design text "1 m"
  bool scaleShown = false;       // a section with outline
  std::uint8_t scale = 1;
  bool drawAxes = false;         // "Układ wsp."
  SectionViewActions actions;
};
struct SectionDirectionAnswer {
  bool askAgain = true;  // "Nie pytaj więcej" not ticked
  std::uint8_t axis = 0;
  double length = 0;     // m, as ParseReal reads the edit
  std::uint8_t scale = 1;
};

// "Obracanie przekrojów": every action works on the picked bars at once.
struct SectionTurnRequest {
  std::uint8_t scale = 1;
  double angleDegrees = 0;   // shown in "O kąt"
  bool drawAxes = false;     // "Rysuj układy wsp."
  bool spatial = false;      // model kind 6 or above: "Razem z ukł.wsp." and "O kąt"
  SectionViewActions actions;
  std::function<void(bool withSystems)> turnQuarter;  // "O 90 stopni"
  std::function<void(double degrees)> turnByAngle;    // "O kąt"
  std::function<void()> reverseAboutY;                // "Wokół osi y`"
  std::function<void()> reverseAboutZ;                // "Wokół osi z`"
};

// "Oś y' ": the chosen node or axis, nothing after "Anuluj".
struct SectionAxisRequest {
  std::uint8_t choice = 0;  // 0 "Węzła", 1..6 as the axis code
  std::uint8_t scale = 1;
  bool drawAxes = false;
  SectionViewActions actions;
};

// "Pokaż przekrój".
struct ShowSectionsRequest {
  std::vector<std::string> lines;  // "n.name" per section
  ModelKind kind = ModelKind::SpaceFrame;
  bool verticalAxisSet = false;    // the header has a vertical axis
  bool chosenOnly = false;
  std::uint8_t scale = 1;
  bool drawAxes = false;
};
struct ShowSectionsAnswer {
  enum class Mode { Chosen, OneByOne, Together };
  Mode mode = Mode::Chosen;
  int index = 0;           // of the chosen line
  bool turnView = false;   // "Pokaż model w widoku"
  std::uint8_t scale = 1;  // with "razem"
  bool drawAxes = false;
};

class SectionOrientationWindow : public SectionWindow {
 public:
  virtual std::optional<SectionDirectionAnswer> ChooseSectionDirection(const SectionDirectionRequest& request) = 0;
  virtual void TurnSections(const SectionTurnRequest& request) = 0;
  virtual std::optional<std::uint8_t> ChooseSectionAxis(const SectionAxisRequest& request) = 0;
  virtual std::optional<ShowSectionsAnswer> ChooseShownSections(const ShowSectionsRequest& request) = 0;
  virtual void setFinishVisible(bool visible) = 0;  // menu item and button
  virtual void hidePickPanel() = 0;                 // Panel1
  // The pick menu's undo item shown under `caption`.
  virtual void showUndoItem(std::string_view caption) = 0;
  virtual void uncheckNodeIcons() = 0;  // "Ikony węzłów"
  // The view with the vertical axis 2 (Y) or 3 (Z), refitted and redrawn.
  virtual void turnView(int verticalAxis) = 0;
};

}  // namespace tarvo
