#pragma once
// What the results picture reads besides the model, the view and the shown
// results: the checks of the show and state menus (one value per item), the
// picture modes, and the plain lists the read-out and dimension commands
// fill. The commands set these values; the layers of the picture only read
// them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// The show-menu checks the layers of the picture are drawn by; the checks
// of the result-mode menus and of "Różne" are ResultsState::resultMenus.
struct PictureChecks {
  bool nodeNumbers = false;        // "Węzłów" of "Numeracje"
  bool barNumbers = false;         // "Belek"
  bool barSystems = false;         // "Układy wsp.belek"
  bool nodalSystems = false;       // "Układy węzłowe"
  bool nodeIcons = false;          // "Ikony węzłów"
  bool hinges = false;             // "Przeguby"
  bool overallDimensions = false;  // "Gabaryty"
  bool userDimensions = false;     // "Pokaż wymiary"
  bool coordinates = false;        // "Pokaż wsp."
  bool markersOnly = false;        // "Tylko Markery"
  bool listOwnNumbers = false;     // "Numery" of the list window
  bool operator==(const PictureChecks&) const = default;
};

// How much of the picture is drawn.
struct PictureModes {
  bool OutlineOnly = false;      // only the outline, while the view is dragged or turned
  bool wheelZoomOutline = false; // the repaint of a wheel zoom with Ctrl alone
  bool SketchOnly = false;       // a printed list's model sketch
  bool CourseOnPicture = false;
  bool PathShown = false;
  bool criticalForces = false;   // the buckling command's picture
  bool oneBarCourse = false;     // the course along one bar is shown
  bool axesPreview = false;      // axes or levels are being chosen for a fragment
  bool groupsPreview = false;    // element groups are being chosen for a fragment
};

// A place of a read-out: a calculation node, a calculation bar with the
// relative position along it, or for a distance the two nodes (1-based
// calculation numbers, 0 none).
struct ReadoutPlace {
  std::int32_t node = 0;
  std::int32_t bar = 0;
  double position = 0;
  std::uint8_t stacking = 0;
};

// A dimension between two calculation nodes (1-based) placed on a
// projection (1 YZ, 2 XZ, 3 XY): offset of its line from the first node and
// its value, m.
struct DimensionRec {
  std::uint8_t projection = 0;
  std::int32_t firstNode = 0;
  std::int32_t secondNode = 0;
  bool vertical = false;
  double offset = 0;
  double value = 0;
};

// The circular frequency (rad/s) and the accuracy (%) of the shown mode
// shape, read from <job>.ITD when the variant was chosen.
struct ModeShapeFigures {
  double omega = 0;
  double accuracy = 0;
};

struct PictureInputs {
  PictureChecks checks;
  PictureModes modes;
  std::vector<ReadoutPlace> ReadoutPlaces;
  std::vector<std::int32_t> CoordinateReadouts;  // 1-based calculation nodes
  std::vector<DimensionRec> DimensionList;
  std::vector<std::int32_t> PickedPath;         // 1-based calculation bars
  std::vector<std::int32_t> PickedPathNodes;    // first and last picked nodes
  // Per calculation node, per support direction X .. about Z: 1 when the
  // direction works in the shown variant; empty: every direction works.
  std::vector<std::array<std::uint8_t, 6>> SupportDirectionActive;
  // Empty when the line is missing or unreadable: the title then leaves the
  // figures out.
  std::optional<ModeShapeFigures> modeShape;
  // The last iteration's error of the shown variant from <job>.ITE (the
  // text after its number), read when the variant was chosen; empty when
  // the analysis does not iterate or the file or its line is missing.
  std::string iterationError;
};

}  // namespace tarvo
